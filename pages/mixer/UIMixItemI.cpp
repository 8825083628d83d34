#include "UIMixItemI.h"
#include "ui_UIMixItemI.h"

#include "screenkit/CachedIcons.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "screenkit/ValueEditEvents.h"

#include "device/MacData.h"
#include "device/LogCategories.h"
#include "device/MixLevels.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegExpValidator>
#include <QTimer>
#include <QWheelEvent>

namespace {

// The sources whose rows the mixer page keeps hidden; Left and Right step
// over them.
constexpr int firstHiddenSource = 12;
constexpr int lastHiddenSource = 17;

// The keys the level edit acts on (keyInValue); still its own while a
// transfer refuses them.
bool valueKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// The switch shows its state as a checked button with an icon of two
// pictures: 464 cells switch without a relayout of the page.
const QIcon &switchIcon()
{
    return cachedIcon(QStringLiteral(":/images/1switch_normal.png"), QStringLiteral(":/images/2switch_press.png"));
}

// The frame's sheet, drawn as the style draws it: the fill edge to edge
// under a one-pixel border.
void paintFrame(QWidget *frame, const QColor &border)
{
    QPainter painter(frame);
    const QRect r = frame->rect();
    painter.fillRect(r, mixCellFill);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), border);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), border);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), border);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), border);
}

// The switch at rest (enabled, neither focused nor held down, laid out left
// to right) is its picture centred on the frame's colour; in any other state
// the style draws it.
bool switchAtRest(const QPushButton *button)
{
    return button->isEnabled() && !button->hasFocus() && !button->isDown()
        && button->layoutDirection() == Qt::LeftToRight;
}

void paintSwitch(QPushButton *button)
{
    QPainter painter(button);
    painter.fillRect(button->rect(), mixCellFill);
    const QPixmap picture = button->icon().pixmap(button->window()->windowHandle(), button->iconSize(), QIcon::Normal,
                                                  button->isChecked() ? QIcon::On : QIcon::Off);
    const QSize size = picture.size() / picture.devicePixelRatio();
    const QPoint topLeft((button->width() - size.width()) / 2, (button->height() - size.height()) / 2);
    painter.drawPixmap(QRect(topLeft, size), picture);
}

} // namespace

UIMixItemI::UIMixItemI(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMixItemI)
{
    ui->setupUi(this);
    setCursor(Qt::PointingHandCursor);
    ui->leVal->setFrame(false);
    ui->leVal->setContextMenuPolicy(Qt::NoContextMenu);
    ui->leVal->setMaxLength(3);
    ui->btnSW->setCheckable(true);
    ui->btnSW->setIcon(switchIcon());
    ui->leVal->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), ui->leVal));
    // The cell's one sheet dresses its edit and switch too: three sheets a
    // cell would triple the cost of building the mixer page. The normal look
    // is set as the frame is first polished, where it is shown (hidden rows
    // never are), unless the cell was selected first.
    ui->groupBox->installEventFilter(this);
    ui->leVal->installEventFilter(this);
    ui->btnSW->installEventFilter(this);
    connect(ui->leVal, &QLineEdit::returnPressed, this, &UIMixItemI::leVal_returnPress);
    connect(ui->leVal, &QLineEdit::textChanged, this, &UIMixItemI::leVal_textChanged);
}

UIMixItemI::~UIMixItemI()
{
    delete ui;
}

void UIMixItemI::setPosition(int ch, int id)
{
    this->ch = ch;
    this->id = id;
    refresh();
}

void UIMixItemI::refresh()
{
    const int v = value();
    showValue(v);
    showSwitch(v);
}

void UIMixItemI::takeNormalLookFromHost()
{
    normalLookFromHost = true;
}

void UIMixItemI::setSelected(bool selected)
{
    if (shownSelected != int(selected)) {
        const bool unstyled = shownSelected < 0;
        shownSelected = selected;
        if (selected)
            ui->groupBox->setStyleSheet(mixCellSelectedStyle);
        else if (!normalLookFromHost)
            ui->groupBox->setStyleSheet(mixCellNormalStyle);
        else if (!unstyled)
            ui->groupBox->setStyleSheet(QString());
    }
    if (selected)
        ui->leVal->setFocus(Qt::OtherFocusReason);
}

int UIMixItemI::value() const
{
    return mixLevel(ch, id);
}

void UIMixItemI::setValue(int v)
{
    setMixLevel(ch, id, v);
    showSwitch(v);
}

void UIMixItemI::showValue(int v)
{
    const QString text = QString::number(v);
    if (ui->leVal->text() != text)
        showText(ui->leVal, text);
}

void UIMixItemI::increaseValue()
{
    stepValue(true);
}

void UIMixItemI::decreaseValue()
{
    stepValue(false);
}

void UIMixItemI::stepValue(bool up)
{
    const int v = steppedMixLevel(value(), up);
    setValue(v);
    showValue(v);
}

void UIMixItemI::showSwitch(int v)
{
    showChecked(ui->btnSW, v != 0);
}

void UIMixItemI::leVal_textChanged(const QString &edit)
{
    qCDebug(lcScreens).noquote() << "leVal_textChanged:" << edit;
    edited = true;
}

void UIMixItemI::leVal_returnPress()
{
    if (!pageInputBlocked()) {
        qCDebug(lcScreens).noquote() << "UIMixItemI::leVal_returnPress()";
        if (const auto typed = typedMixLevel(ui->leVal->text()))
            setValue(*typed);
    }
    refresh();
}

void UIMixItemI::on_btnSW_clicked()
{
    // The switch takes no keyboard, and the click would leave it to whatever
    // holds the cell (a scroll area scrolls on the arrow keys): the keys go
    // on to the level edit, as after a click there.
    ui->leVal->setFocus(Qt::MouseFocusReason);
    if (pageInputBlocked()) {
        // The click checked or unchecked the button: it shows the level again.
        showSwitch(value());
        return;
    }
    const int v = value() <= 0 ? maxMixLevel : 0;
    setValue(v);
    showValue(v);
    qCDebug(lcScreens).noquote() << "on_btnSW_clicked sendOpt";
    emit sendOpt(ch, id);
}

bool UIMixItemI::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && paintPart(watched))
        return true;
    if (watched == ui->groupBox) {
        // Set any earlier, while the cell itself is being polished, the sheet
        // leaves the frame's margins those of the plain style until the next
        // restyle, and the cell shrinks when it is first selected.
        if (event->type() == QEvent::Polish && shownSelected < 0)
            setSelected(false);
        // Each polish under a sheet with a border marks the frame as clear.
        if (event->type() == QEvent::StyleChange)
            paintFrameAlone();
    } else if (watched == ui->leVal) {
        routeValueEditEvent(
            event, [this] { pressInValue(); }, [this](int key) { keyInValue(key); },
            [this] { commitIfEdited(edited, [this] { leVal_returnPress(); }); });
    }
    return QWidget::eventFilter(watched, event);
}

// The frame took its margins when it was built, before the host's sheet
// dressed it: once polished under that sheet, it takes them afresh (a sheet
// of its own would do that, at the cost of a restyle).
void UIMixItemI::childEvent(QChildEvent *event)
{
    if (event->polished() && event->child() == ui->groupBox) {
        if (normalLookFromHost) {
            QEvent styleChanged(QEvent::StyleChange);
            QCoreApplication::sendEvent(ui->groupBox, &styleChanged);
        }
        paintFrameAlone();
    }
    QWidget::childEvent(event);
}

// Either look fills the frame edge to edge with opaque colours and square
// corners, and the edit and switch with the frame's colour: the rows, the
// cell and the page under a frame, and the frame under a changed edit or
// switch, are left out of its repaints, which are most of a refresh's.
void UIMixItemI::paintFrameAlone()
{
    ui->groupBox->setAttribute(Qt::WA_OpaquePaintEvent);
    ui->leVal->setAttribute(Qt::WA_OpaquePaintEvent);
    ui->btnSW->setAttribute(Qt::WA_OpaquePaintEvent);
}

// Paints the frame, or the switch at rest, with its sheet's pixels; false
// leaves the part to the style. Through the style sheet each of these
// repaints costs as much again, and a switch to the mixer page repaints
// some 280 frames and switches.
bool UIMixItemI::paintPart(QObject *watched)
{
    if (watched == ui->groupBox) {
        paintFrame(ui->groupBox, shownSelected > 0 ? mixCellSelectedBorder : mixCellBorder);
        return true;
    }
    if (watched == ui->btnSW && switchAtRest(ui->btnSW)) {
        paintSwitch(ui->btnSW);
        return true;
    }
    return false;
}

void UIMixItemI::pressInValue()
{
    const MacVar &var = gMac.var;
    if (var.curChannel == ch && var.curMixSource == id)
        return;
    ui->leVal->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, ui->leVal, &QLineEdit::selectAll);
    qCDebug(lcScreens).noquote() << "eventFilter MouseButtonPress sendOpt";
    emit sendOpt(ch, id);
}

void UIMixItemI::keyInValue(int key)
{
    switch (key) {
    case Qt::Key_Up:
        increaseValue();
        break;
    case Qt::Key_Down:
        decreaseValue();
        break;
    case Qt::Key_Left:
        moveCursor(false);
        break;
    case Qt::Key_Right:
        moveCursor(true);
        break;
    default:
        break;
    }
}

// The cursor moves from where the page has it, not from this cell: source by
// source over the shown rows, and on to the neighbouring output past the
// first or last source, wrapping round the outputs in use.
void UIMixItemI::moveCursor(bool right)
{
    MacVar &var = gMac.var;
    const int sourceCount = gMac.mixSourceCount;
    const int lastOutput = qMax(gMac.OutMaxCh - 1, 0);
    int source = qMin<int>(var.curMixSource, sourceCount);
    int output = var.curChannel;
    if (right) {
        if (source >= firstHiddenSource - 1 && source < lastHiddenSource)
            source = lastHiddenSource + 1;
        else
            ++source;
        if (source >= sourceCount) {
            source = 0;
            output = output >= lastOutput ? 0 : output + 1;
        }
    } else if (source > firstHiddenSource && source <= lastHiddenSource + 1) {
        source = firstHiddenSource - 1;
    } else if (source > 0) {
        --source;
    } else {
        source = sourceCount - 1;
        output = output <= 0 || output > lastOutput ? lastOutput : output - 1;
    }
    var.curMixSource = static_cast<quint16>(source);
    var.curChannel = static_cast<quint16>(output);
    emit sendOpt(output, source);
}

// The level edit leaves the keys it acts on unaccepted, and they would go on
// to the cell's host: a scroll area would scroll the grid under the pointer
// as the level steps, at its limits too.
void UIMixItemI::keyPressEvent(QKeyEvent *event)
{
    if (valueKey(event->key()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void UIMixItemI::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (pageInputBlocked() || ctrlHeld(event))
        return;
    if (wheelDelta(event) > 0)
        increaseValue();
    else
        decreaseValue();
    qCDebug(lcScreens).noquote() << "wheelEvent sendOpt";
    emit sendOpt(ch, id);
}
