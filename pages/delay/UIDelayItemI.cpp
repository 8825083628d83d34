/*
 * Shows and edits the delay, delay group, phase and mute of one output, all kept in the shared
 * device data rather than in the row. Buttons, slider, wheel and the filtered edits lead to
 * handlers that store a value, redraw from what is stored and, for most changes, signal the host.
 * One signal reports a picked output, the other changed data; the host answers by calling
 * setSelected() and refreshDelay() on its rows. The shown... members remember what was last drawn,
 * so style sheets and icons are set only on a change.
 */
#include "UIDelayItemI.h"
#include "ui_UIDelayItemI.h"

#include "screenkit/CachedIcons.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "screenkit/ValueEditEvents.h"

#include "device/DelayGroups.h"
#include "device/DelayUnits.h"
#include "device/MacData.h"
#include "device/OutputValues.h"
#include "device/SpeakerTypes.h"
#include "device/LogCategories.h"

#include <QRegExpValidator>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <iterator>

namespace {

// An output outside the table counts as being in no group, so callers may ask before a valid
// channel is set.
int delayGroup(int ch)
{
    return ch >= 0 && ch < int(std::size(gMac.var.delayGroup)) ? gMac.var.delayGroup[ch] : 0;
}

} // namespace

UIDelayItemI::UIDelayItemI(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIDelayItemI)
    , keyboard(this)
{
    ui->setupUi(this);
    setSelected(false);
    for (QWidget *clear : std::initializer_list<QWidget *>{ui->gbSB, ui->gbG, ui->leMS, ui->leCM, ui->leINCH,
                                                          ui->lbUnitMS, ui->lbUnitINCH, ui->lbUnitCM})
        clear->setStyleSheet(transparentStyle);
    ui->gbDelay->setStyleSheet(delayValuesStyle);
    ui->btnCH->setStyleSheet(delayOutputNameStyle);
    ui->btnSpeakType->setStyleSheet(delaySpeakerNameStyle);

    // The fine-phase edit is kept current but never shown.
    ui->lePhaseVal->hide();
    ui->lePhaseVal->setStyleSheet(finePhaseEditStyle);
    ui->lePhaseVal->setToolTipDuration(2000);
    // Four characters in the fine-phase edit leave room for three digits and the degree sign that
    // showFinePhase() appends.
    for (int field = FieldMS; field < fieldCount; ++field) {
        QLineEdit *edit = fieldEdit(field);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setFrame(false);
        edit->setMaxLength(field == FieldPhase ? 4 : 6);
    }
    // Takes "12.5", ".5" and a leading plus, but no minus. While the text is only "12.", Return
    // does not emit returnPressed, because QLineEdit holds it back until the validator accepts the
    // text.
    ui->leMS->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[+]?[0-9]*\\.?[0-9]+")), ui->leMS));
    auto *whole = new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), this);
    ui->leCM->setValidator(whole);
    ui->leINCH->setValidator(whole);
    ui->lePhaseVal->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[°0-9]+$")), ui->lePhaseVal));

    showPhase();
    ui->btnMute->setStyleSheet(phaseNormalStyle);
    ui->btnSub->setIcon(cachedIcon(QStringLiteral(":/images/delay_sub_button_press.png")));
    ui->btnInc->setIcon(cachedIcon(QStringLiteral(":/images/delay_inc_button_press.png")));
    ui->btnSub->setStyleSheet(delayStepButtonStyle);
    ui->btnInc->setStyleSheet(delayStepButtonStyle);
    showGroup();
    ui->slider->setStyleSheet(volumeSliderStyle);
    // The slider counts in samples, the unit setGroupedDelay() takes, so its value is stored
    // without conversion.
    ui->slider->setRange(0, gMac.maxDelay);
    ui->slider->setSingleStep(1);
    ui->slider->setPageStep(1);

    // Sends the edits' events through eventFilter() first, which is how presses, keys and commits
    // reach this row.
    for (int field = FieldMS; field < fieldCount; ++field)
        fieldEdit(field)->installEventFilter(this);
    const int base = gMac.var.fontPixelSize;
    for (QLabel *unit : {ui->lbUnitMS, ui->lbUnitINCH, ui->lbUnitCM})
        unit->setFont(yaHeiFont(base));
    ui->lbDelayTitle->setFont(yaHeiFont(base - 2));

    connect(ui->leMS, &QLineEdit::returnPressed, this, &UIDelayItemI::leMS_returnPress);
    connect(ui->leCM, &QLineEdit::returnPressed, this, &UIDelayItemI::leCM_returnPress);
    connect(ui->leINCH, &QLineEdit::returnPressed, this, &UIDelayItemI::leINCH_returnPress);
    connect(ui->lePhaseVal, &QLineEdit::returnPressed, this, &UIDelayItemI::lePhaseVal_returnPress);
    connect(ui->leMS, &QLineEdit::textChanged, this, &UIDelayItemI::leMS_textChanged);
    connect(ui->leCM, &QLineEdit::textChanged, this, &UIDelayItemI::leCM_textChanged);
    connect(ui->leINCH, &QLineEdit::textChanged, this, &UIDelayItemI::leINCH_textChanged);
    connect(ui->lePhaseVal, &QLineEdit::textChanged, this, &UIDelayItemI::lePhaseVal_textChanged);
}

UIDelayItemI::~UIDelayItemI()
{
    delete ui;
}

void UIDelayItemI::setChannel(int ch)
{
    this->ch = ch;
    refresh();
}

void UIDelayItemI::refresh()
{
    // Only the title depends on the language alone, so it is redone just when that changes;
    // showPhase() and showFinePhase() translate their own texts on each call.
    if (gMac.var.language != shownLanguage) {
        shownLanguage = gMac.var.language;
        ui->lbDelayTitle->setText(translateText(QStringLiteral("延时群组")));
    }
    ui->btnCH->setText(QStringLiteral("OUT%1").arg(ch + 1));
    ui->btnSpeakType->setText(speakerPositionName(outputSpeakerType(ch)));
    showGroup();
    showDelayAndSlider();
    showPhase();
    showFinePhase();
    showMute();
}

void UIDelayItemI::refreshDelay()
{
    showDelayAndSlider();
}

void UIDelayItemI::setSelected(bool selected)
{
    // The check covers the styles only. The focus step below runs on each call, so a row that is
    // already highlighted can still take the keyboard.
    if (shownSelected != int(selected)) {
        shownSelected = selected;
        ui->groupBox->setStyleSheet(selected ? delayRowSelectedStyle : delayRowNormalStyle);
        ui->gbTitle->setStyleSheet(selected ? delayTitleSelectedStyle : delayTitleNormalStyle);
    }
    // Several rows of a group are highlighted together, but only the current output's may take the
    // focus; otherwise the last row highlighted would end up with it.
    if (selected && gMac.var.curChannel == ch && keyboard.mayTake()) {
        // The fine-phase edit is hidden and cannot hold the focus, so it falls back to
        // milliseconds; centimetres and inches stay where the user was working.
        const int field = activeField == FieldCM || activeField == FieldINCH ? activeField : FieldMS;
        fieldEdit(field)->setFocus(Qt::OtherFocusReason);
    }
}

QString UIDelayItemI::delayText(int unit) const
{
    // The :: is needed: inside the class the plain name finds this member, not the free function
    // that does the formatting.
    return ::delayText(outputDelay(ch), unit);
}

void UIDelayItemI::showDelay()
{
    showText(ui->leMS, delayText(DelayMilliseconds));
    showText(ui->leCM, delayText(DelayCentimetres));
    showText(ui->leINCH, delayText(DelayInches));
}

void UIDelayItemI::showDelayAndSlider()
{
    showDelay();
    showValue(ui->slider, outputDelay(ch));
}

void UIDelayItemI::showGroup()
{
    const int group = delayGroup(ch);
    // Any number outside the six buttons is drawn as no group. Going from group 2 to none, for
    // instance, gives only button 2 a new style.
    const int active = group >= 1 && group <= delayGroupCount ? group : 0;
    if (active == shownGroup)
        return;
    const std::array<QPushButton *, delayGroupCount> buttons = {ui->btnG_1, ui->btnG_2, ui->btnG_3,
                                                                ui->btnG_4, ui->btnG_5, ui->btnG_6};
    for (int g = 1; g <= delayGroupCount; ++g) {
        // At construction every button takes its normal look; later only the
        // two whose look changes.
        if (shownGroup < 0 || g == shownGroup || g == active)
            buttons[g - 1]->setStyleSheet(g == active ? delayGroupActiveStyle : delayGroupNormalStyle);
    }
    shownGroup = active;
}

void UIDelayItemI::toggleGroup(int group)
{
    // The range check protects the direct access to delayGroup[ch] below, which does not go
    // through delayGroup().
    if (pageInputBlocked() || ch < 0 || ch >= int(std::size(gMac.var.delayGroup)))
        return;
    // Held in a named variable so that it lives until the slot returns, spanning the signal and
    // any setSelected() call the host makes in answer, where the same keyboard object is asked
    // mayTake().
    const auto clicked = keyboard.clicked();
    quint16 &entry = gMac.var.delayGroup[ch];
    // An output is in one group at most: with 3 stored, pressing 3 leaves the group and gives 0,
    // while pressing 5 moves the output to group 5.
    entry = static_cast<quint16>(entry == group ? 0 : group);
    showGroup();
    // The pick signal is used although data changed, because the new membership alters which rows
    // must be highlighted, and highlight() runs on a pick.
    emit sendDelayItem_Signals_Fun_UpdateChannelUI(ch);
}

void UIDelayItemI::increaseDelay()
{
    stepDelay(1);
}

void UIDelayItemI::decreaseDelay()
{
    stepDelay(-1);
}

// Shared by the buttons, the Up and Down keys and the wheel. The step is stored before the signal
// goes out, since the host's other rows read their delays back from the device data.
void UIDelayItemI::stepDelay(int step)
{
    if (pageInputBlocked())
        return;
    stepGroupedDelay(ch, step);
    showDelayAndSlider();
    emit sendDelayItem_Signals_Fun_UpdateChannelData(ch);
}

// Text that does not read as a number stays in the edit, changing nothing.
void UIDelayItemI::applyDelayText(int unit, const QString &text)
{
    // While input is blocked the typed text is dropped and the stored delay is put back, so the
    // edit does not go on showing a value that was never applied.
    if (pageInputBlocked()) {
        showDelayAndSlider();
        return;
    }
    bool isNumber = false;
    const double typed = text.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(typed))
        return;
    setGroupedDelay(ch, samplesForTypedDelay(typed, unit));
    // Redraws all three units and the slider from the stored delay, so the edit shows the value as
    // kept in samples, not the text as typed.
    showDelayAndSlider();
    emit sendDelayItem_Signals_Fun_UpdateChannelData(ch);
}

void UIDelayItemI::showPhase()
{
    const bool inverted = outputFlag(ch, &OutputCh::phaseFlg);
    if (shownPhase != int(inverted)) {
        shownPhase = inverted;
        ui->btnPhase->setStyleSheet(inverted ? phaseInvertedStyle : phaseNormalStyle);
    }
    // Set outside the check above, because the wording can change with the language while the
    // phase stays the same.
    ui->btnPhase->setText(inverted ? translateText(QStringLiteral("反相")) : translateText(QStringLiteral("正相")));
}

void UIDelayItemI::showFinePhase()
{
    showText(ui->lePhaseVal, QStringLiteral("%1°").arg(shownFinePhase(ch)));
    const QString tip = translateText(QStringLiteral("相位微调"));
    if (ui->lePhaseVal->toolTip() != tip)
        ui->lePhaseVal->setToolTip(tip);
}

// Unlike stepDelay() it emits nothing; it stores the step and updates this row's edit.
void UIDelayItemI::stepFinePhase(bool up)
{
    if (pageInputBlocked())
        return;
    stepStoredFinePhase(ch, up);
    showFinePhase();
}

void UIDelayItemI::showMute()
{
    const bool on = outputFlag(ch, &OutputCh::muteFlg);
    if (shownMute == int(on))
        return;
    shownMute = on;
    ui->btnMute->setIcon(on ? cachedIcon(QStringLiteral(":/images/speakon.png"))
                            : cachedIcon(QStringLiteral(":/images/speakoff.png")));
}

void UIDelayItemI::on_btnCH_clicked()
{
    const auto clicked = keyboard.clicked();
    if (!pageInputBlocked())
        emit sendDelayItem_Signals_Fun_UpdateChannelUI(ch);
}

void UIDelayItemI::on_btnSpeakType_clicked()
{
    const auto clicked = keyboard.clicked();
    if (!pageInputBlocked())
        emit sendDelayItem_Signals_Fun_UpdateChannelUI(ch);
}

void UIDelayItemI::on_btnInc_clicked()
{
    const auto clicked = keyboard.clicked();
    increaseDelay();
}

void UIDelayItemI::on_btnSub_clicked()
{
    const auto clicked = keyboard.clicked();
    decreaseDelay();
}

void UIDelayItemI::on_slider_valueChanged(int value)
{
    // The slider has already moved by the time this runs, so refusing the input means moving it
    // back.
    if (pageInputBlocked()) {
        // Refused: the slider goes back to the stored delay.
        showValue(ui->slider, outputDelay(ch));
        return;
    }
    setGroupedDelay(ch, value);
    // Only the edits are redrawn, as the slider already stands at the value.
    showDelay();
    emit sendDelayItem_Signals_Fun_UpdateChannelData(ch);
}

void UIDelayItemI::on_btnMute_clicked()
{
    if (pageInputBlocked())
        return;
    const auto clicked = keyboard.clicked();
    toggleOutputFlag(ch, &OutputCh::muteFlg);
    showMute();
    emit sendDelayItem_Signals_Fun_UpdateChannelData(ch);
}

void UIDelayItemI::on_btnPhase_clicked()
{
    if (pageInputBlocked())
        return;
    const auto clicked = keyboard.clicked();
    toggleOutputFlag(ch, &OutputCh::phaseFlg);
    showPhase();
    emit sendDelayItem_Signals_Fun_UpdateChannelData(ch);
}

void UIDelayItemI::leMS_returnPress()
{
    applyDelayText(DelayMilliseconds, ui->leMS->text());
}

void UIDelayItemI::leCM_returnPress()
{
    applyDelayText(DelayCentimetres, ui->leCM->text());
}

void UIDelayItemI::leINCH_returnPress()
{
    applyDelayText(DelayInches, ui->leINCH->text());
}

void UIDelayItemI::lePhaseVal_returnPress()
{
    if (pageInputBlocked()) {
        showFinePhase();
        return;
    }
    bool isNumber = false;
    // toInt() fails on a text holding the degree sign, so the text goes through numberCharacters()
    // first.
    const int typed = numberCharacters(ui->lePhaseVal->text()).toInt(&isNumber, 10);
    // Text without a number is replaced by the stored phase here, whereas applyDelayText() leaves
    // it in the edit.
    if (!isNumber) {
        showFinePhase();
        return;
    }
    setFinePhase(ch, typed);
    showFinePhase();
    // Signals only when another output is current; a host using outputChanged() then makes this
    // one current.
    if (gMac.var.curChannel != ch)
        emit sendDelayItem_Signals_Fun_UpdateChannelData(ch);
}

void UIDelayItemI::noteEdited(int field, const char *slot, const QString &text)
{
    qCDebug(lcScreens).noquote() << slot << text;
    // The mark is per field, so the commit in eventFilter() concerns just the edit whose text
    // changed.
    edited[size_t(field)] = true;
}

void UIDelayItemI::leMS_textChanged(const QString &edit)
{
    noteEdited(FieldMS, "leMS_textChanged:", edit);
}

void UIDelayItemI::leCM_textChanged(const QString &edit)
{
    noteEdited(FieldCM, "leCM_textChanged:", edit);
}

void UIDelayItemI::leINCH_textChanged(const QString &edit)
{
    noteEdited(FieldINCH, "leINCH_textChanged:", edit);
}

void UIDelayItemI::lePhaseVal_textChanged(const QString &edit)
{
    noteEdited(FieldPhase, "lePhaseVal_textChanged:", edit);
}

// Takes the same path as the Return key, so both ways of finishing an edit follow the same rules
// on blocked input and unreadable text.
void UIDelayItemI::commitField(int field)
{
    switch (field) {
    case FieldMS:
        leMS_returnPress();
        break;
    case FieldCM:
        leCM_returnPress();
        break;
    case FieldINCH:
        leINCH_returnPress();
        break;
    default:
        lePhaseVal_returnPress();
        break;
    }
}

// An unknown field gives the milliseconds edit, not null. The -1 from fieldOf() must therefore be
// checked before it is passed here.
QLineEdit *UIDelayItemI::fieldEdit(int field) const
{
    switch (field) {
    case FieldCM:
        return ui->leCM;
    case FieldINCH:
        return ui->leINCH;
    case FieldPhase:
        return ui->lePhaseVal;
    default:
        return ui->leMS;
    }
}

int UIDelayItemI::fieldOf(const QObject *watched) const
{
    for (int field = FieldMS; field < fieldCount; ++field) {
        if (watched == fieldEdit(field))
            return field;
    }
    return -1;
}

// Watches without consuming: QWidget::eventFilter() returns false, so the edit still handles the
// event itself after the callbacks have run.
bool UIDelayItemI::eventFilter(QObject *watched, QEvent *event)
{
    const int field = fieldOf(watched);
    if (field >= 0) {
        routeValueEditEvent(
            event, [this, field] { pressInField(field); }, [this, field](int key) { keyInField(field, key); },
            [this, field] { commitIfEdited(edited[size_t(field)], [this, field] { commitField(field); }); });
    }
    return QWidget::eventFilter(watched, event);
}

void UIDelayItemI::pressInField(int field)
{
    // Must be set before the signal below: the host may answer it with setSelected(true), which
    // chooses the edit to focus by activeField.
    activeField = field;
    QLineEdit *edit = fieldEdit(field);
    // Deferred to the next turn of the event loop, because the edit handles the press after this
    // filter and would clear a selection made now. With the edit as context, the call is dropped
    // if the edit is destroyed first.
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    emit sendDelayItem_Signals_Fun_UpdateChannelUI(ch);
    edit->setFocus(Qt::OtherFocusReason);
}

void UIDelayItemI::keyInField(int field, int key)
{
    switch (key) {
    case Qt::Key_Left:
        qCDebug(lcScreens).noquote() << "Key_Left";
        selectNeighbour(-1);
        break;
    case Qt::Key_Right:
        qCDebug(lcScreens).noquote() << "Key_Right";
        selectNeighbour(1);
        break;
    case Qt::Key_Up:
        if (field == FieldPhase)
            stepFinePhase(true);
        else
            increaseDelay();
        break;
    case Qt::Key_Down:
        if (field == FieldPhase)
            stepFinePhase(false);
        else
            decreaseDelay();
        break;
    default:
        break;
    }
}

// The neighbouring output becomes current; at either end the current one
// stays and is reported again.
void UIDelayItemI::selectNeighbour(int step)
{
    // Keeps the upper bound at 0 or more even with no outputs, so qBound() gets a valid range.
    const int lastOutput = qMax(gMac.OutMaxCh - 1, 0);
    // Starts from the current output, not this row's. The sum is done in int, so 0 with step -1
    // gives -1 and is held at 0 instead of wrapping; with 8 outputs, 7 and step 1 stays at 7.
    gMac.var.curChannel = static_cast<quint16>(qBound(0, gMac.var.curChannel + step, lastOutput));
    emit sendDelayItem_Signals_Fun_UpdateChannelUI(gMac.var.curChannel);
}

void UIDelayItemI::wheelEvent(QWheelEvent *event)
{
    // Accepted before the checks, so a wheel turn that changes nothing here does not go on to
    // scroll a parent.
    event->accept();
    if (pageInputBlocked() || ctrlHeld(event))
        return;
    const bool up = wheelDelta(event) > 0;
    // The field last pressed decides what the wheel changes, not the one under the pointer. Each
    // event makes one step, however large its delta.
    if (activeField == FieldPhase)
        stepFinePhase(up);
    else
        stepDelay(up ? 1 : -1);
}
