/*
 * Binds one row of widgets to one band of the shared record in gMac. An accepted edit changes the
 * record under its lock, redraws the widget from the stored value and then emits
 * sendEQItem_singals_Update, so the listener finds the new value in place. Presses, keys and focus
 * losses of the three edits arrive through eventFilter, while the list, button, slider and wheel
 * have their own handlers. The rows share eqFocus and eqItemField in gMac.var, which decide who
 * owns the keys and which field is active. setBand and setChannel only choose the entry to work
 * on, so refresh has to follow them.
 */
#include "UIEQItem.h"
#include "ui_UIEQItem.h"

#include "screenkit/CachedIcons.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "screenkit/ValueEditEvents.h"
#include "device/EqTables.h"
#include "device/MacData.h"
#include "device/LogCategories.h"

#include <QRegExpValidator>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <optional>

namespace {

constexpr quint8 peakingType = 0;
constexpr quint8 allPassType = 3;
// Position in the list once the constructor has removed the two shelves; it differs from the
// stored code 3.
constexpr int allPassEntry = 1;
// Gains are stored in tenths of a dB with 600 added: 615 is +1.5 dB and 585 is -1.5 dB.
constexpr int unityGain = 600;
constexpr int lowestFrequency = 20;
constexpr int highestFrequency = 20000;
constexpr int lastQIndex = int(qTable.size()) - 1;

// The type list offers "PE" and "AP"; a code the pages never store shows
// no entry.
int typeEntry(quint8 type)
{
    if (type == peakingType)
        return 0;
    return type == allPassType ? allPassEntry : -1;
}

// Point size of the number, frequency and gain by the screen's scale.
int rowPointSize(double scale)
{
    // Must stay sorted by upTo, because the loop takes the first entry the scale does not exceed:
    // 1.3 passes over 1.25 and gets 6 points.
    static constexpr struct {
        double upTo;
        int points;
    } sizes[] = {{1.25, 7}, {1.5, 6}, {1.75, 5}, {2.0, 4}, {2.25, 3}};
    if (scale > 1.0) {
        for (const auto &size : sizes) {
            if (scale <= size.upTo)
                return size.points;
        }
    }
    return 8;
}

QFont rowFont(int pointSize)
{
    return QFont(QStringLiteral("Microsoft YaHei"), pointSize, 10);
}

QString gainText(int gain)
{
    return QString::asprintf("%.1f", (gain - unityGain) / 10.0);
}

// Walks the fields backwards in a ring: gain, Q, frequency, then gain again. NoField stays as it
// is.
int previousField(int field)
{
    return field == 0 ? 0 : field == UIEQItem::FrequencyField ? UIEQItem::GainField : field - 1;
}

int nextField(int field)
{
    return field == 0 ? 0 : field == UIEQItem::GainField ? UIEQItem::FrequencyField : field + 1;
}

} // namespace

UIEQItem::UIEQItem(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIEQItem)
    , keyboard(this)
{
    ui->setupUi(this);
    changedIcon = cachedIcon(QStringLiteral(":/images/eq_reset_press.png"));
    zeroIcon = cachedIcon(QStringLiteral(":/images/eq_reset_normal.png"));
    apIcon = cachedIcon(QStringLiteral(":/images/eq_reset_APnormal.png"));

    const QFont scaled = rowFont(rowPointSize(gMac.var.uiScale));
    ui->lbId->setFont(scaled);
    ui->lbId->setStyleSheet(eqItemIdStyle);
    ui->leF->setFont(scaled);
    ui->leG->setFont(scaled);
    ui->btnRG->setIconSize(QSize(12, 12));
    ui->cbType->setStyleSheet(eqItemTypeStyle);
    ui->leQ->setFont(rowFont(7));

    ui->leF->setMaxLength(5);
    ui->leQ->setMaxLength(6);
    ui->leG->setMaxLength(5);
    // The validators limit the characters, not the value: "1.2.3" can be typed for Q, fails to
    // convert on commit, and the stored Q is shown again.
    ui->leF->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), this));
    ui->leQ->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[.0-9]+$")), this));
    ui->leG->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[-.0-9]+$")), this));
    for (QLineEdit *edit : {ui->leF, ui->leQ, ui->leG}) {
        edit->installEventFilter(this);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
    }
    connect(ui->leF, &QLineEdit::returnPressed, this, &UIEQItem::leF_returnPress);
    connect(ui->leQ, &QLineEdit::returnPressed, this, &UIEQItem::leQ_returnPress);
    connect(ui->leG, &QLineEdit::returnPressed, this, &UIEQItem::leG_returnPress);
    connect(ui->leF, &QLineEdit::textChanged, this, &UIEQItem::leF_textChanged);
    connect(ui->leQ, &QLineEdit::textChanged, this, &UIEQItem::leQ_textChanged);
    connect(ui->leG, &QLineEdit::textChanged, this, &UIEQItem::leG_textChanged);

    ui->sbG->setStyleSheet(eqItemSliderStyle);
    // The slider counts from 0, so its position is the stored gain minus gainMin; showGainSlider
    // and on_sbG_valueChanged convert between the two.
    ui->sbG->setRange(0, gMac.gainSpan);
    ui->sbG->setSingleStep(1);
    ui->sbG->setPageStep(1);
    ui->sbG->hide();

    // The form lists "PE", "HS", "LS", "AP"; the shelves are not offered.
    ui->cbType->removeItem(2);
    // The higher index has to go first: with entry 1 removed before it, index 2 would be "AP".
    // What remains is "PE" at 0 and "AP" at 1, as typeEntry expects.
    ui->cbType->removeItem(1);
}

UIEQItem::~UIEQItem()
{
    delete ui;
}

// The band is a 0-based index into the EQ array, checked by assertion only, and the label shows it
// counted from 1.
void UIEQItem::setBand(int band)
{
    Q_ASSERT(band >= 0 && band < OutputCh::bandCount);
    qid = band;
    ui->lbId->setText(QString::number(band + 1));
}

void UIEQItem::setChannel(int ch)
{
    Q_ASSERT(ch >= 0 && ch < MacRec::channelCount);
    curChannel = ch;
}

// Returns a copy taken under the lock, so the caller can use it after the lock is gone. Two calls
// may see different states; take one copy when several members have to match.
EQBand UIEQItem::storedBand() const
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[curChannel].EQ[qid];
}

bool UIEQItem::graphicMode() const
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[curChannel].eqMode != 0;
}

// Runs the callable on the stored band with the lock held, so reading, deciding and writing form
// one step. The reference must not be kept beyond the call, and drawing and signals belong after
// it.
template<typename Edit>
void UIEQItem::editBand(Edit edit)
{
    const auto lock = gMac.lockRecords();
    edit(gMac.macRec.output[curChannel].EQ[qid]);
}

void UIEQItem::showFreq()
{
    showText(ui->leF, QString::number(storedBand().freq));
}

void UIEQItem::showQ()
{
    // The record holds an index into the Q table, not the Q itself, so the text is the table's
    // value to three decimals.
    showText(ui->leQ, QString::asprintf("%.3f", qOfIndex(storedBand().qIndex)));
}

void UIEQItem::showGain()
{
    showText(ui->leG, gainText(storedBand().gain));
}

void UIEQItem::showGainSlider()
{
    showValue(ui->sbG, storedBand().gain - gMac.gainMin);
}

void UIEQItem::showResetIcon()
{
    // One copy serves both tests, so the gain and the type belong to the same moment.
    const EQBand band = storedBand();
    if (band.gain == unityGain)
        ui->btnRG->setIcon(zeroIcon);
    else
        ui->btnRG->setIcon(band.type == allPassType ? apIcon : changedIcon);
}

// An all-pass band's gain is fixed at 0 dB and cannot be edited.
void UIEQItem::showAllPassGain()
{
    ui->btnRG->setIcon(apIcon);
    ui->leG->setEnabled(false);
    ui->sbG->setEnabled(false);
}

void UIEQItem::refreshGain()
{
    if (storedBand().type != allPassType) {
        ui->leG->setEnabled(true);
        ui->sbG->setEnabled(true);
        showGain();
        showGainSlider();
        showResetIcon();
        return;
    }
    // Only a gain edit that had the focus hands it on: every row refreshes
    // whenever the panel does, and must not take the keyboard from elsewhere.
    if (ui->leG->hasFocus())
        moveFocusToFrequency();
    // Repairs a record that holds another gain for an all-pass band; the text and slider drawn
    // next then show 0 dB.
    editBand([](EQBand &band) { band.gain = unityGain; });
    showGain();
    showGainSlider();
    showAllPassGain();
}

void UIEQItem::refresh()
{
    showQ();
    showFreq();
    // The stored code is translated to a list position: 3 selects entry 1, and an unknown code
    // gives -1, which selects nothing.
    showIndex(ui->cbType, typeEntry(storedBand().type));
    refreshGain();
}

void UIEQItem::setSelected(bool selected)
{
    // In graphic mode the gain is the one editable field, so selecting a row forces eqItemField to
    // it whatever was active before.
    if (graphicMode()) {
        showStyle(ui->leF, eqItemLockedEditStyle);
        showStyle(ui->leQ, eqItemLockedEditStyle);
        if (selected) {
            showStyle(ui->leG, eqItemActiveEditStyle);
            gMac.var.eqItemField = GainField;
            if (gMac.var.eqFocus == PAGE_FUN_EQ && keyboard.mayTake())
                takeFocus(ui->leG);
        } else {
            showStyle(ui->leG, eqItemEditStyle);
        }
        // Disabled after the gain edit had its chance to take the focus, since Qt passes the focus
        // on when a focused widget is disabled.
        ui->leQ->setEnabled(false);
        ui->leF->setEnabled(false);
        return;
    }

    // Undoes the disabling done in graphic mode, for unselected rows too.
    ui->leQ->setEnabled(true);
    ui->leF->setEnabled(true);
    const bool allPass = storedBand().type == allPassType;
    clearSelections();
    if (!selected) {
        showStyle(ui->leF, eqItemEditStyle);
        showStyle(ui->leQ, eqItemEditStyle);
        showStyle(ui->leG, allPass ? eqItemLockedEditStyle : eqItemEditStyle);
        return;
    }
    // The gain of an all-pass band is locked: the frequency takes over, and
    // the keyboard with it.
    const bool gainTakenOver = allPass && gMac.var.eqItemField == GainField;
    // activeEdit may rewrite eqItemField, so gainTakenOver has to be worked out before this call.
    QLineEdit *const active = activeEdit(allPass);
    // Each edit is dressed once, in its final look: a restyle costs a polish.
    for (QLineEdit *edit : {ui->leF, ui->leQ, ui->leG}) {
        const bool locked = allPass && edit == ui->leG;
        showStyle(edit, edit == active ? eqItemActiveEditStyle
                        : locked      ? eqItemLockedEditStyle
                                      : eqItemSelectedEditStyle);
    }
    // A takeover from the locked gain asks for the focus even when eqFocus names another owner,
    // but the keyboard object can still refuse.
    if ((gMac.var.eqFocus == PAGE_FUN_EQ || gainTakenOver) && keyboard.mayTake())
        takeFocus(active);
}

// The edit of the field the user works in, which the record names; a field
// the band cannot take moves on to one it can.
QLineEdit *UIEQItem::activeEdit(bool allPass)
{
    MacVar &var = gMac.var;
    switch (var.eqItemField) {
    case FrequencyField:
        return ui->leF;
    case QField:
        return ui->leQ;
    case GainField:
        if (!allPass)
            return ui->leG;
        // Written back to the shared state, so the wheel and the Left and Right keys go on from
        // the frequency as well.
        var.eqItemField = FrequencyField;
        return ui->leF;
    default:
        var.eqItemField = GainField;
        return ui->leG;
    }
}

void UIEQItem::takeFocus(QLineEdit *edit)
{
    if (!edit->isEnabled())
        return;
    edit->setFocus(Qt::OtherFocusReason);
    // Selecting waits for the next turn of the event loop, so that the event being handled cannot
    // undo it. With the edit as context, the call is dropped if the edit is destroyed first.
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
}

void UIEQItem::moveFocusToFrequency()
{
    ui->leG->clearFocus();
    ui->leF->setFocus(Qt::OtherFocusReason);
}

void UIEQItem::clearSelections()
{
    for (QLineEdit *edit : {ui->leF, ui->leQ, ui->leG})
        edit->deselect();
}

void UIEQItem::selectBandIfNotCurrent()
{
    // The cast turns a stored 0xFFFF into -1, which matches no band, so the row then asks to be
    // selected.
    if (qint16(gMac.var.curEQ) != qid)
        emit sendEQItem_singals_Update(SelectBand, qid);
}

// Frequency and Q: fixed in graphic EQ mode, where what was typed is dropped;
// text that does not read as a number (`typed` empty) keeps the value.
void UIEQItem::commitTyped(quint16 EQBand::*field, std::optional<int> typed, void (UIEQItem::*show)(), Update code)
{
    // A refused commit puts the stored value back in the edit and leaves eqFocus alone.
    if (pageInputBlocked()) {
        (this->*show)();
        return;
    }
    gMac.var.eqFocus = PAGE_FUN_EQ;
    if (graphicMode()) {
        (this->*show)();
        return;
    }
    if (typed)
        editBand([field, value = *typed](EQBand &band) { band.*field = quint16(value); });
    (this->*show)();
    // Comes after the write because the owner reads the record when told. It is emitted even if
    // the text was unreadable and the value stayed.
    emit sendEQItem_singals_Update(code, qid);
}

void UIEQItem::leF_returnPress()
{
    bool isNumber = false;
    const int typed = ui->leF->text().toInt(&isNumber, 10);
    // Out-of-range numbers are pulled in rather than refused: 5 becomes 20 and 99999 becomes
    // 20000. Empty text is not a number and keeps the stored frequency.
    commitTyped(&EQBand::freq, isNumber ? std::optional<int>(qBound(lowestFrequency, typed, highestFrequency)) : std::nullopt,
                &UIEQItem::showFreq, FrequencyChanged);
}

void UIEQItem::leQ_returnPress()
{
    bool isNumber = false;
    const double typed = ui->leQ->text().toDouble(&isNumber);
    // The typed number is turned into a table index, so the edit afterwards shows the Q of that
    // index, which may differ from what was typed.
    commitTyped(&EQBand::qIndex, isNumber ? std::optional<int>(qToIndex(typed)) : std::nullopt, &UIEQItem::showQ,
                QChanged);
}

void UIEQItem::leG_returnPress()
{
    // Does not go through commitTyped, because the gain stays editable in graphic mode and an
    // all-pass band needs its own rule.
    if (pageInputBlocked()) {
        showGain();
        return;
    }
    gMac.var.eqFocus = PAGE_FUN_EQ;
    const QString text = ui->leG->text();
    if (!text.isEmpty()) {
        // A lone sign or point reads as 0 dB.
        const double typed = text.toDouble();
        // Bounded before rounding, so the result fits a long of any size. Halves round away from
        // zero: -1.25 gives -12.5, then -13, stored as 587 if the limits allow it.
        const long tenths = std::lround(qBound(-1e6, typed * 10.0, 1e6));
        // The limits are in stored units, so 600 is taken off them to compare with the typed
        // tenths.
        const int gain = unityGain + int(qBound<long>(gMac.gainMin - unityGain, tenths, gMac.gainMax - unityGain));
        // An all-pass band stays at 0 dB, in the same write.
        editBand([gain](EQBand &band) { band.gain = quint16(band.type == allPassType ? unityGain : gain); });
    }
    refreshGain();
    emit sendEQItem_singals_Update(GainChanged, qid);
}

void UIEQItem::leF_textChanged(const QString &edit)
{
    qCDebug(lcScreens).noquote() << "leF_textChanged:" << edit;
    // Marks the text as touched; commitOnFocusLoss hands this flag to commitIfEdited.
    fEdited = true;
}

void UIEQItem::leQ_textChanged(const QString &edit)
{
    qCDebug(lcScreens).noquote() << "leQ_textChanged:" << edit;
    qEdited = true;
}

void UIEQItem::leG_textChanged(const QString &edit)
{
    qCDebug(lcScreens).noquote() << "leG_textChanged:" << edit;
    gEdited = true;
}

void UIEQItem::stepFreq(bool up)
{
    gMac.var.eqFocus = PAGE_FUN_EQ;
    editBand([up](EQBand &band) {
        // The sum is computed as int and limited before it is narrowed, so 20000 stays put going
        // up, and a stored 0 going down becomes 20 instead of wrapping.
        band.freq = quint16(up ? qMin(band.freq + 1, highestFrequency) : qMax(band.freq - 1, lowestFrequency));
    });
    showFreq();
    emit sendEQItem_singals_Update(FrequencyChanged, qid);
}

void UIEQItem::stepQ(bool up)
{
    gMac.var.eqFocus = PAGE_FUN_EQ;
    editBand([up](EQBand &band) {
        // Steps through table entries, not Q values. At index 0 a step down gives -1 as int, which
        // the limit brings back to 0.
        band.qIndex = quint16(up ? qMin(band.qIndex + 1, lastQIndex) : qMax(band.qIndex - 1, 0));
    });
    showQ();
    emit sendEQItem_singals_Update(QChanged, qid);
}

void UIEQItem::stepGain(bool up)
{
    gMac.var.eqFocus = PAGE_FUN_EQ;
    const int lowest = gMac.gainMin;
    const int steps = gMac.gainSteps;
    editBand([up, lowest, steps](EQBand &band) {
        // A stored gain below the range steps from its lower end.
        const int offset = qMax(band.gain - lowest, 0);
        // Works on the distance from the lower end: with a lowest gain of 400, 600 is offset 200,
        // and a step up stores 601. The top is lowest plus gainSteps.
        band.gain = quint16(lowest + (up ? qMin(offset + 1, steps) : qMax(offset - 1, 0)));
    });
    // Full refresh rather than showGain, because it returns an all-pass band to 0 dB after the
    // step.
    refreshGain();
    emit sendEQItem_singals_Update(GainChanged, qid);
}

void UIEQItem::on_cbType_currentIndexChanged(int index)
{
    // Index -1 means no entry is selected, as for an unknown code, and must not be stored as a
    // type.
    if (index < 0)
        return;
    if (pageInputBlocked()) {
        showIndex(ui->cbType, typeEntry(storedBand().type));
        return;
    }
    gMac.var.eqFocus = PAGE_FUN_EQ;
    // Only all-pass needs translating; entry 0 and the peaking code are both 0.
    const quint8 type = index == allPassEntry ? allPassType : quint8(index);
    // An all-pass band goes to 0 dB in the same write.
    editBand([type](EQBand &band) {
        band.type = type;
        if (type == allPassType)
            band.gain = unityGain;
    });
    qCDebug(lcScreens).noquote() << "gMac.macRec.output[curChannel].EQ[qid].type" << int(type) << "index" << index;
    showIndex(ui->cbType, index);
    gMac.var.curChannel = quint16(curChannel);
    if (type == allPassType)
        gMac.var.eqDirty[curChannel][qid] = 1;
    // The new type decides whether the gain is locked, so the whole row is redrawn.
    refresh();
    emit sendEQItem_singals_Update(GainChanged, qid);
}

void UIEQItem::on_btnRG_clicked()
{
    if (pageInputBlocked())
        return;
    // Held in a named variable so that it lives until the slot returns; an unnamed result would be
    // destroyed at once.
    const auto clicked = keyboard.clicked();
    gMac.var.eqFocus = PAGE_FUN_EQ;
    // There is no gain to toggle here, so the click only passes the focus to the frequency and
    // selects the band.
    if (storedBand().type == allPassType) {
        moveFocusToFrequency();
        showAllPassGain();
        selectBandIfNotCurrent();
        return;
    }
    int &kept = gMac.var.gainBackup[curChannel][qid];
    // Toggles between 0 dB and the kept gain: 630 is saved and becomes 600, and the next click
    // brings 630 back. Test and swap share one lock.
    editBand([&kept](EQBand &band) {
        if (band.gain == unityGain) {
            band.gain = quint16(kept & 0xFFFF);
        } else {
            kept = band.gain;
            band.gain = unityGain;
        }
    });
    showGain();
    showGainSlider();
    showResetIcon();
    selectBandIfNotCurrent();
    emit sendEQItem_singals_Update(GainChanged, qid);
}

void UIEQItem::on_sbG_valueChanged(int value)
{
    if (pageInputBlocked()) {
        showGainSlider();
        return;
    }
    gMac.var.eqFocus = PAGE_FUN_EQ;
    // The slider's range ends at gainSpan, while gains end at gainSteps; a position beyond that is
    // pushed back before it is stored.
    if (value > gMac.gainSteps) {
        value = gMac.gainSteps;
        showValue(ui->sbG, value);
    }
    const int gain = value + gMac.gainMin;
    editBand([gain](EQBand &band) { band.gain = quint16(gain); });
    showGain();
    showGainSlider();
    showResetIcon();
    // The slider can be moved without a press in an edit, so the band is selected here, ahead of
    // the gain report.
    selectBandIfNotCurrent();
    emit sendEQItem_singals_Update(GainChanged, qid);
}

bool UIEQItem::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *edit = nullptr;
    for (QLineEdit *own : {ui->leF, ui->leQ, ui->leG}) {
        if (watched == own)
            edit = own;
    }
    if (edit) {
        routeValueEditEvent(
            event, [this, edit] { pressEdit(edit); }, [this, edit](int key) { keyPressed(edit, key); },
            [this, edit] { commitOnFocusLoss(edit); });
    }
    // The base class returns false, so the edit still handles the event itself after the callbacks
    // ran.
    return QWidget::eventFilter(watched, event);
}

void UIEQItem::pressEdit(QLineEdit *edit)
{
    if (edit == ui->leG) {
        if (storedBand().type == allPassType)
            return;
        // Set before the signal, because the owner answers by calling setSelected, which reads
        // this field to choose the active edit.
        gMac.var.eqItemField = GainField;
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        gMac.var.eqFocus = PAGE_FUN_EQ;
        edit->setFocus(Qt::OtherFocusReason);
        emit sendEQItem_singals_Update(SelectBand, qid);
        return;
    }
    // Graphic mode locks frequency and Q but not gain, which is why this test comes after the gain
    // branch.
    if (graphicMode())
        return;
    gMac.var.eqItemField = edit == ui->leF ? FrequencyField : QField;
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    emit sendEQItem_singals_Update(SelectBand, qid);
    edit->setFocus(Qt::OtherFocusReason);
    gMac.var.eqFocus = PAGE_FUN_EQ;
}

void UIEQItem::commitOnFocusLoss(QLineEdit *edit)
{
    // Once another part of the page owns the keys, leaving the edit no longer commits its text.
    if (gMac.var.eqFocus != PAGE_FUN_EQ)
        return;
    if (edit == ui->leG) {
        commitIfEdited(gEdited, [this] { leG_returnPress(); });
        return;
    }
    if (graphicMode())
        return;
    if (edit == ui->leF)
        commitIfEdited(fEdited, [this] { leF_returnPress(); });
    else
        commitIfEdited(qEdited, [this] { leQ_returnPress(); });
}

void UIEQItem::keyPressed(QLineEdit *edit, int key)
{
    if (gMac.var.eqFocus != PAGE_FUN_EQ) {
        qCDebug(lcScreens).noquote().nospace() << "Not in PAGE_FUN_EQ!->" << gMac.var.eqFocus;
        return;
    }
    switch (key) {
    case Qt::Key_Left:
        moveToNeighbour(false);
        break;
    case Qt::Key_Right:
        moveToNeighbour(true);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // The step goes to the edit that received the key, unlike the wheel, which follows
        // eqItemField.
        const bool up = key == Qt::Key_Up;
        if (edit == ui->leG)
            stepGain(up);
        else if (!graphicMode())
            edit == ui->leF ? stepFreq(up) : stepQ(up);
        break;
    }
    default:
        break;
    }
}

// Left and Right walk through the bands of one field and, past either end,
// go on with the previous or next field.
void UIEQItem::moveToNeighbour(bool right)
{
    const int bands = gMac.EQMax;
    // With 10 bands, Left on band 0 of the gain goes to band 9 of Q, and Right on band 9 of the
    // gain goes to band 0 of the frequency.
    int target = qid + (right ? 1 : -1);
    if (target < 0) {
        target = bands - 1;
        gMac.var.eqItemField = previousField(gMac.var.eqItemField);
    } else if (target >= bands) {
        target = 0;
        gMac.var.eqItemField = nextField(gMac.var.eqItemField);
    }
    clearSelections();
    // Carries the target band, not this row's own; the row does not move the selection itself but
    // leaves that to the owner.
    emit sendEQItem_singals_Update(SelectBand, target);
}

void UIEQItem::wheelEvent(QWheelEvent *event)
{
    // Accepted before the checks, so that a wheel turn ignored here does not travel on to the
    // parent widget.
    event->accept();
    const int delta = event->angleDelta().y();
    if (ctrlHeld(event) || pageInputBlocked() || delta == 0)
        return;
    // Only the sign counts: each event moves one step, however large its delta.
    const bool up = delta > 0;
    switch (gMac.var.eqItemField) {
    case FrequencyField:
        if (!graphicMode())
            stepFreq(up);
        break;
    case QField:
        if (!graphicMode())
            stepQ(up);
        break;
    case GainField:
        stepGain(up);
        break;
    default:
        break;
    }
}
