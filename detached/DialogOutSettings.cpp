/*
 * Keeps a car drawing, its delay edits, sixteen output strips and the unit readings in step with
 * gMac, which holds the current output and the delay-group mode. Delay edits are known by their
 * speaker position 1..29, which findOutputBySpeakerType turns into an output. Picking an edit sets
 * curSpeak and arms the wheel, which then steps that position's delay. Handlers that emit signals
 * do so last, after the data and the dialog's own views are up to date.
 */
#include "DialogOutSettings.h"
#include "ui_DialogOutSettings.h"

#include "UIOSCH.h"
#include "UIOSTitle.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/DirectChild.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "pages/delay/CarSpeakerButtons.h"

#include "device/DelayUnits.h"
#include "device/MacData.h"
#include "device/SpeakerTypes.h"
#include "device/OutputValues.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <iterator>

namespace {

// The group buttons btnGroup1..5 choose the delay-group modes 0..4.
const char *const groupModeNames[] = {langText("前声场"), langText("后声场"), langText("超低音"),
                                      langText("全声场"), langText("无")};

// A unit that is neither centimetres nor inches reads as milliseconds, the same fallback as in
// otherUnits and delayUnit.
QString unitName(int unit)
{
    switch (unit) {
    case DelayCentimetres:
        return translateText(QStringLiteral("厘米"));
    case DelayInches:
        return translateText(QStringLiteral("英寸"));
    default:
        return translateText(QStringLiteral("毫秒"));
    }
}

// The two units the readings show beside the chosen one.
struct OtherUnits
{
    int first;
    int second;
};

OtherUnits otherUnits(int unit)
{
    switch (unit) {
    case DelayCentimetres:
        return {DelayMilliseconds, DelayInches};
    case DelayInches:
        return {DelayCentimetres, DelayMilliseconds};
    default:
        return {DelayCentimetres, DelayInches};
    }
}

// Strips beyond the outputs in use hide for the usual output counts.
bool hidesUnusedStrips(int outputs)
{
    // With 8 outputs strips 8 to 15 hide; with a count not listed here, such as 7, all sixteen
    // stay visible.
    return outputs == 6 || outputs == 8 || outputs == 10 || outputs == 12;
}

} // namespace

DialogOutSettings::DialogOutSettings(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogOutSettings)
    , styleSelected(outSettingsChosenStyle)
    , styleNormal(outSettingsPlainStyle)
{
    // This also connects the on_..._... slots by object name, which is why no connect call follows
    // for the unit list or for Return in the delay edits. Renaming one of those widgets in the
    // form would cut off its slot.
    ui->setupUi(this);
    setWindowTitle(translateText(QStringLiteral("通道设置")));
    setWindowFlags(Qt::Dialog);
    setFixedSize(size());
    ui->lbBg->setPixmap(QPixmap(QStringLiteral(":/images/delayset_mcar.png")));
    ui->lbBg->setScaledContents(true);
    ui->gbDelayUnit->setStyleSheet(outSettingsUnitBoxStyle);
    ui->cbDelayUnit->setStyleSheet(outSettingsUnitListStyle);
    ui->gbSpeak->setStyleSheet(outSettingsFrameStyle);
    ui->groupBox->setStyleSheet(outSettingsFrameStyle);

    for (int k = 0; k < stripCount; ++k) {
        // OutCh1 becomes strip 0 and stands for output 0. The result is used without a null test,
        // so the form must contain all of OutCh1 to OutCh16 inside this widget.
        strips[size_t(k)] = ui->widget->findChild<UIOSCH *>(QStringLiteral("OutCh%1").arg(k + 1));
        strips[size_t(k)]->setChannel(k);
    }
    if (hidesUnusedStrips(gMac.OutMaxCh)) {
        for (int k = gMac.OutMaxCh; k < stripCount; ++k)
            strips[size_t(k)]->hide();
    }
    for (UIOSCH *strip : strips) {
        connect(strip, &UIOSCH::send_Signals_Fun_ChannelChange, this,
                &DialogOutSettings::rec_Signals_Fun_ChannelChange);
        connect(strip, &UIOSCH::send_Signals_Fun_PhaseChange, this, &DialogOutSettings::rec_Signals_Fun_PhaseChange);
        connect(strip, &UIOSCH::send_Signals_Fun_VolChange, this, &DialogOutSettings::rec_Signals_Fun_VolChange);
    }
    for (QPushButton *group : groupButtons())
        connect(group, &QPushButton::clicked, this, &DialogOutSettings::btnGroupClicked);

    // Has to exist before the loop below gives it the edits and before updateLanguage draws
    // through it.
    speakers = std::make_unique<CarSpeakerButtons>(
        this, CarDrawing{lastDetachedCarSpeakerType, /*showSound=*/true, /*pressGroup=*/true});
    speakers->connectClicks(this, &DialogOutSettings::speakClicked);
    for (int speak = 1; speak <= positionCount; ++speak) {
        QLineEdit *edit = directChild<QLineEdit>(this, QStringLiteral("leSpeakDelay%1").arg(speak));
        delayEdits[size_t(speak)] = edit;
        speakers->setCompanion(speak, edit);
        edit->setStyleSheet(outSettingsDelayEditStyle);
        edit->installEventFilter(this);
    }
    setMouseTracking(true);
    // Return in an edit is the edit's alone: no button of the dialog takes it.
    keepReturnInFields(this);
    // highlightedMode is still -1 here, so this first call gives all five buttons a style.
    highlightGroupButton(0);
    updateLanguage();
}

DialogOutSettings::~DialogOutSettings()
{
    delete ui;
}

void DialogOutSettings::updateLanguage()
{
    setWindowTitle(translateText(QStringLiteral("通道设置")));
    ui->lbgroup->setText(translateText(QStringLiteral("延时群组")));
    const std::array<QPushButton *, groupModeCount> groups = groupButtons();
    for (int mode = 0; mode < groupModeCount; ++mode)
        groups[size_t(mode)]->setText(translateText(QString::fromUtf8(groupModeNames[mode])));
    // The unit constants double as the list's row numbers; delayUnit relies on this when it reads
    // the current index back as a unit.
    for (int unit = DelayMilliseconds; unit <= DelayInches; ++unit)
        ui->cbDelayUnit->setItemText(unit, unitName(unit));
    for (UIOSCH *strip : strips)
        strip->refresh();
    ui->TitleQW->updateLanguage();
    selectRow(gMac.var.curChannel);
    refreshOtherUnits();
    showChannelSpeakType();
    showDelaysOfOutputs();
    refreshSpeakers();
}

std::array<QPushButton *, DialogOutSettings::groupModeCount> DialogOutSettings::groupButtons() const
{
    // A button's place in this array is its mode: btnGroupClicked takes the mode from it, and
    // updateLanguage pairs it with groupModeNames. The two orders must stay the same.
    return {ui->btnGroup1, ui->btnGroup2, ui->btnGroup3, ui->btnGroup4, ui->btnGroup5};
}

int DialogOutSettings::delayUnit() const
{
    const int unit = ui->cbDelayUnit->currentIndex();
    // A list without a selection reports -1, which falls back to milliseconds here.
    return unit >= DelayMilliseconds && unit <= DelayInches ? unit : DelayMilliseconds;
}

QString DialogOutSettings::delayText(int ch) const
{
    // The :: is needed because this member hides the free function of the same name.
    return ::delayText(outputDelay(ch), delayUnit());
}

QLineEdit *DialogOutSettings::delayEdit(int speak) const
{
    // Null for 0 and for numbers above 29, so setDelayText can be given the type of an output that
    // has no position on the car and then does nothing.
    return speak >= 1 && speak <= positionCount ? delayEdits[size_t(speak)] : nullptr;
}

// Gives 0 for whatever is not a delay edit, null included, so clearDelayFocus can pass
// focusWidget() on unchecked.
int DialogOutSettings::positionOf(const QObject *edit) const
{
    for (int speak = 1; speak <= positionCount; ++speak) {
        if (edit && delayEdits[size_t(speak)] == edit)
            return speak;
    }
    return 0;
}

void DialogOutSettings::setDelayText(int speak, const QString &text)
{
    if (QLineEdit *edit = delayEdit(speak))
        showText(edit, text);
}

void DialogOutSettings::setDelayTextOfOutput(int ch, const QString &text)
{
    setDelayText(outputSpeakerType(ch), text);
}

// An edit of a type that several outputs carry shows the last one's delay.
void DialogOutSettings::showDelaysOfOutputs()
{
    for (int i = 0; i < gMac.OutMaxCh; ++i)
        setDelayTextOfOutput(i, delayText(i));
}

void DialogOutSettings::showPositionDelays(const CarPositions &positions)
{
    for (int speak = 1; speak <= positionCount; ++speak) {
        // Bit n stands for position n. Edits whose bit is clear are left alone, so a text half
        // typed in one of them survives.
        if (positions.test(size_t(speak)))
            setDelayText(speak, delayText(findOutputBySpeakerType(speak)));
    }
}

// The present positions with their edits; the current output's position and
// every present member of its delay group pressed.
void DialogOutSettings::refreshSpeakers()
{
    speakers->draw();
}

void DialogOutSettings::selectRow(int ch)
{
    for (int k = 0; k < stripCount; ++k)
        strips[size_t(k)]->setSelected(k == ch);
}

void DialogOutSettings::selectSpeak(int speak)
{
    // The current output must change before the redraw, because the pressed positions are drawn
    // from it.
    gMac.var.curChannel = static_cast<quint16>(findOutputBySpeakerType(speak));
    refreshSpeakers();
    selectRow(gMac.var.curChannel);
}

// A delay edit keeps the keyboard while its wheel mode lasts (keys typed reach
// it, and the next widget to take the focus takes them), and gives it up
// when a release outside it ends that mode or the dialog closes: keys typed
// afterwards must not change a delay the user has left.
void DialogOutSettings::clearDelayFocus()
{
    QWidget *focused = focusWidget();
    if (positionOf(focused) > 0)
        focused->clearFocus();
}

void DialogOutSettings::delayEditFocused(QObject *edit)
{
    // Called for a known delay edit, so curSpeak is from 1 to 29 whenever wheelActive is true.
    curSpeak = positionOf(edit);
    wheelActive = true;
    selectSpeak(curSpeak);
}

bool DialogOutSettings::isOutsideSelectedEdit(int x, int y) const
{
    const QLineEdit *edit = delayEdit(curSpeak);
    // Before an edit has been picked curSpeak is 0, and every point counts as outside.
    if (!edit)
        return true;
    const QRect area = edit->geometry();
    // The edits are children of the dialog, so their geometry and the release point share one
    // coordinate system. Both borders count as inside: an edit at x 100 with width 40 covers 100
    // to 140.
    return x < area.x() || x > area.x() + area.width() || y < area.y() || y > area.y() + area.height();
}

void DialogOutSettings::highlightGroupButton(int mode)
{
    if (mode == highlightedMode)
        return;
    const std::array<QPushButton *, groupModeCount> groups = groupButtons();
    for (int m = 0; m < groupModeCount; ++m) {
        // Restyles just the button losing the mark and the one gaining it: going from mode 1 to 3
        // touches buttons 1 and 3. The -1 of the first call touches them all.
        if (highlightedMode < 0 || m == highlightedMode || m == mode)
            groups[size_t(m)]->setStyleSheet(m == mode ? styleSelected : styleNormal);
    }
    highlightedMode = mode;
}

void DialogOutSettings::showOtherUnits(int unit)
{
    const OtherUnits others = otherUnits(unit);
    const int delay = outputDelay(gMac.var.curChannel);
    ui->lbDelayUnit1->setText(unitName(others.first));
    ui->lbDelayVal1->setText(::delayText(delay, others.first));
    ui->lbDelayUnit2->setText(unitName(others.second));
    ui->lbDelayVal2->setText(::delayText(delay, others.second));
}

void DialogOutSettings::refreshOtherUnits()
{
    showOtherUnits(delayUnit());
}

void DialogOutSettings::showChannelSpeakType()
{
    ui->lbChannelSpeakType->setText(speakerPositionName(outputSpeakerType(gMac.var.curChannel)));
}

// A press in a delay edit picks its position whether or not the edit had
// the keyboard already (the focus a press gives arrives before the press);
// the keyboard reaching an edit otherwise picks it too, but not the focus it
// gets back with its window or from a popup.
bool DialogOutSettings::eventFilter(QObject *watched, QEvent *event)
{
    if (positionOf(watched) > 0) {
        if (event->type() == QEvent::MouseButtonPress) {
            delayEditFocused(watched);
        } else if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Focus by Tab, for example, passes these tests and picks the edit. Mouse focus is
            // skipped because the press that follows it does the picking, so one click picks once.
            if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason
                && reason != Qt::PopupFocusReason)
                delayEditFocused(watched);
        }
    }
    // Picking does not consume the event; the edit still places its cursor and takes the focus.
    return QDialog::eventFilter(watched, event);
}

void DialogOutSettings::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint at = event->localPos().toPoint();
    if (isOutsideSelectedEdit(at.x(), at.y())) {
        // Ends the wheel mode but keeps curSpeak; the wheel does nothing more until an edit is
        // picked again.
        wheelActive = false;
        clearDelayFocus();
    }
}

void DialogOutSettings::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // Without wheelActive curSpeak could still be 0 here, and there would be no position to step.
    if (ctrlHeld(event) || !wheelActive || pageInputBlocked())
        return;
    const CarPositions members = stepPositionDelay(curSpeak, wheelDelta(event) > 0, gMac.var.delayGroupMode);
    // The texts are read back from the outputs through delayText, so they show the delay now held,
    // in the chosen unit.
    setDelayText(curSpeak, delayText(findOutputBySpeakerType(curSpeak)));
    showPositionDelays(members);
    refreshOtherUnits();
    emit send_Signals_Fun_DelayChange();
}

void DialogOutSettings::hideEvent(QHideEvent *event)
{
    // Otherwise the edit could get the keyboard back when the dialog is next shown.
    clearDelayFocus();
    QDialog::hideEvent(event);
}

void DialogOutSettings::speakClicked()
{
    const int speak = speakers->typeOf(sender());
    if (speak == 0 || pageInputBlocked())
        return;
    // A position no output carries has no sound to switch.
    if (!toggleSpeakerTypeSound(speak))
        return;
    // The row and the signal below take the current output as it stands after the switch, not an
    // output worked out from speak.
    refreshSpeakers();
    selectRow(gMac.var.curChannel);
    emit send_Signals_Fun_VolChange(gMac.var.curChannel);
}

void DialogOutSettings::btnGroupClicked()
{
    const std::array<QPushButton *, groupModeCount> groups = groupButtons();
    const auto found = std::find(groups.begin(), groups.end(), sender());
    // A call without a sender, or from another object, ends here and leaves the mode unchanged.
    if (found == groups.end())
        return;
    // btnGroup3 stands at index 2, so it sets mode 2, the one captioned "超低音".
    const int mode = int(found - groups.begin());
    gMac.var.delayGroupMode = mode;
    highlightGroupButton(mode);
    refreshSpeakers();
    emit send_Signals_Fun_ChannelChange(gMac.var.curChannel);
}

void DialogOutSettings::on_cbDelayUnit_currentIndexChanged(int index)
{
    // The list already holds the new index when this runs, so the edits, which ask delayUnit(),
    // are rewritten in the new unit too.
    showOtherUnits(index);
    showDelaysOfOutputs();
}

// Whole numbers only, in every unit; a text that is none stays in the edit.
void DialogOutSettings::onSpeakDelayReturn(int speak)
{
    if (pageInputBlocked()) {
        // Blocked input puts the output's real delay back in place of the typed text.
        setDelayText(speak, delayText(findOutputBySpeakerType(speak)));
        return;
    }
    // speak must be from 1 to 29, as the header's slots pass it, because the edit is used without
    // a null test.
    const std::optional<int> samples = samplesForTypedWholeDelay(delayEdit(speak)->text(), delayUnit());
    if (!samples)
        return;
    const CarPositions members = setPositionDelay(speak, *samples, gMac.var.delayGroupMode);
    // Shows the delay the output now holds instead of echoing the typed text, so the edit returns
    // to the usual format of its unit.
    setDelayText(speak, delayText(findOutputBySpeakerType(speak)));
    refreshOtherUnits();
    showPositionDelays(members);
    emit send_Signals_Fun_DelayChange();
}

void DialogOutSettings::makeOutputCurrent(int ch)
{
    // Set before the two redraws, since refreshSpeakers takes the pressed positions from the
    // current output.
    gMac.var.curChannel = static_cast<quint16>(ch);
    refreshSpeakers();
    selectRow(ch);
}

void DialogOutSettings::rec_Signals_Fun_ChannelChange(int ch)
{
    makeOutputCurrent(ch);
    showChannelSpeakType();
    refreshOtherUnits();
    emit send_Signals_Fun_ChannelChange(ch);
}

void DialogOutSettings::rec_Signals_Fun_PhaseChange(int ch)
{
    makeOutputCurrent(ch);
    // Two signals go out because work on a strip's phase also makes its output the current one;
    // the phase is announced first.
    emit send_Signals_Fun_PhaseChange(ch);
    emit send_Signals_Fun_ChannelChange(ch);
}

void DialogOutSettings::rec_Signals_Fun_VolChange(int ch)
{
    makeOutputCurrent(ch);
    // The same order as for the phase: the volume first, then the change of the current output.
    emit send_Signals_Fun_VolChange(ch);
    emit send_Signals_Fun_ChannelChange(ch);
}
