#include "UIMixChItem.h"
#include "ui_UIMixChItem.h"

#include "screenkit/CachedIcons.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/LogCategories.h"
#include "device/MixLevels.h"

#include <QRegExpValidator>
#include <QWheelEvent>

namespace {

// The inputs whose bytes a strip reaches: entries 0..15 of an output's mix.
constexpr int inputBytes = 16;

bool hasByte(int id)
{
    return id >= 0 && id < inputBytes;
}

} // namespace

UIMixChItem::UIMixChItem(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMixChItem)
{
    ui->setupUi(this);
    setCursor(Qt::PointingHandCursor);
    setSelected(false);
    ui->leVal->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[.0-9]+$")), this));
    ui->leVal->setContextMenuPolicy(Qt::NoContextMenu);
    ui->leVal->setMaxLength(3);
    ui->hsVal->setStyleSheet(mixStripSliderStyle);
    ui->hsVal->setMaximum(maxMixLevel);
    ui->btnINC->setIcon(cachedIcon(QStringLiteral(":/images/toning_mv_inc_press.png")));
    ui->btnSUB->setIcon(cachedIcon(QStringLiteral(":/images/toning_mv_sub_press.png")));
}

UIMixChItem::~UIMixChItem()
{
    delete ui;
}

void UIMixChItem::setPosition(int ch, int id)
{
    this->ch = ch;
    this->id = id;
    refresh();
}

void UIMixChItem::refresh()
{
    curValue = value();
    showLevel(curValue);
}

// Setting the slider runs its handler when the position moves, which stores
// what the slider can show (100 for a level above it) and keeps curValue:
// the edit then shows what the byte holds.
void UIMixChItem::showLevel(int level)
{
    ui->hsVal->setValue(level);
    ui->leVal->setText(QString::number(curValue));
}

void UIMixChItem::setSelected(bool selected)
{
    if (shownSelected == int(selected))
        return;
    shownSelected = selected;
    setStyleSheet(selected ? mixStripSelectedStyle : mixStripNormalStyle);
}

int UIMixChItem::value() const
{
    return hasByte(id) ? mixLevel(ch, id) : 0;
}

void UIMixChItem::setValue(int level)
{
    if (hasByte(id))
        setMixLevel(ch, id, level);
}

void UIMixChItem::changeLevel(int level)
{
    curValue = level;
    setValue(level);
    showLevel(level);
}

void UIMixChItem::on_btnSUB_clicked()
{
    if (pageInputBlocked())
        return;
    changeLevel(steppedMixLevel(value(), false));
    emit sendOpt(ch, id);
}

void UIMixChItem::on_btnINC_clicked()
{
    if (pageInputBlocked())
        return;
    changeLevel(steppedMixLevel(value(), true));
    emit sendOpt(ch, id);
}

void UIMixChItem::on_hsVal_valueChanged(int value)
{
    if (pageInputBlocked()) {
        // Refused: the slider goes back to the stored level.
        showValue(ui->hsVal, this->value());
        return;
    }
    curValue = value;
    ui->leVal->setText(QString::number(value));
    setValue(value);
}

void UIMixChItem::on_leVal_returnPressed()
{
    qCDebug(lcScreens).noquote() << "UIMixChItem::on_leVal_returnPressed()";
    const auto typed = typedMixLevel(ui->leVal->text());
    if (!typed || pageInputBlocked())
        return;
    setValue(*typed);
    refresh();
    emit sendOpt(ch, id);
}

void UIMixChItem::on_groupBox_clicked()
{
    emit sendOpt(ch, id);
}

void UIMixChItem::on_hsVal_sliderPressed()
{
    qCDebug(lcScreens).noquote() << "on_hsVal_sliderPressed";
    emit sendOpt(ch, id);
}

bool UIMixChItem::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}

// Accepted whatever it does: a turn over the strip never scrolls the
// dialog. One step per event, whatever the size of the turn.
void UIMixChItem::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (ctrlHeld(event) || pageInputBlocked())
        return;
    changeLevel(steppedMixLevel(value(), wheelDelta(event) > 0));
}
