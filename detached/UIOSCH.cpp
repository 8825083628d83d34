/*
 * Shows one output channel's phase and volume and edits them directly in the shared record. The
 * helpers hold the record lock for each volume access, and the display is always read back from
 * the record, not from what the user entered. User edits are refused while page input is blocked;
 * accepted ones are stored first and then announced by a signal.
 */
#include "UIOSCH.h"
#include "ui_UIOSCH.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/MacData.h"
#include "device/OutputFields.h"
#include "device/OutputVolume.h"

#include <QWheelEvent>

namespace {

// The volume as the strip reads it: signed, so that a byte pair above 32767
// shows below -60 dB instead of far above +6 dB.
int outputVolume(int ch)
{
    // An invalid channel reads 0, which the strip shows as -60dB.
    if (!isChannelIndex(ch))
        return 0;
    const auto lock = gMac.lockRecords();
    // A stored 65036 reads as -500 and shows as -110dB.
    return static_cast<qint16>(gMac.macRec.output[ch].volume);
}

void setOutputVolume(int ch, quint16 volume)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    gMac.macRec.output[ch].volume = volume;
}

void stepOutputVolume(int ch, bool up)
{
    if (!isChannelIndex(ch))
        return;
    // One lock spans the read and the write, so no other holder of the lock can change the volume
    // between them.
    const auto lock = gMac.lockRecords();
    quint16 &volume = gMac.macRec.output[ch].volume;
    volume = steppedOutputVolume(static_cast<qint16>(volume), up);
}

} // namespace

UIOSCH::UIOSCH(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIOSCH)
{
    ui->setupUi(this);
    ui->leVol->installEventFilter(this);
    // Connected by hand: Qt's connection by name would look for a signal called returnPress, which
    // QLineEdit does not have.
    connect(ui->leVol, &QLineEdit::returnPressed, this, &UIOSCH::on_leVol_returnPress);
    showPhase();
    showVolume();
}

UIOSCH::~UIOSCH()
{
    delete ui;
}

void UIOSCH::setChannel(int ch)
{
    this->ch = ch;
    ui->btnCh->setText(QStringLiteral("CH-%1").arg(ch + 1));
    showPhase();
    showVolume();
}

void UIOSCH::setSelected(bool on)
{
    // Setting a style sheet makes Qt restyle the button, so an unchanged state is skipped.
    if (shownSelected == int(on))
        return;
    shownSelected = on;
    ui->btnCh->setStyleSheet(on ? outSettingsChosenStyle : outSettingsPlainStyle);
}

void UIOSCH::refresh()
{
    showPhase();
    showVolume();
}

void UIOSCH::showPhase()
{
    const bool inverted = outputFlag(ch, &OutputCh::phaseFlg);
    // Set before the early return, because the language can change while the phase stays the same.
    ui->btnPhase->setText(inverted ? translateText(QStringLiteral("反相")) : translateText(QStringLiteral("正相")));
    if (shownInverted == int(inverted))
        return;
    shownInverted = inverted;
    ui->btnPhase->setStyleSheet(inverted ? outSettingsPhaseInvertedStyle : outSettingsPhaseNormalStyle);
}

// Whole decibels, truncated toward 0: 595 and 604 both show 0dB.
void UIOSCH::showVolume()
{
    showText(ui->leVol, QStringLiteral("%1dB").arg((outputVolume(ch) - 600) / 10));
}

void UIOSCH::on_btnCh_clicked()
{
    setSelected(true);
    emit send_Signals_Fun_ChannelChange(ch);
}

void UIOSCH::on_btnPhase_clicked()
{
    if (pageInputBlocked())
        return;
    toggleOutputFlag(ch, &OutputCh::phaseFlg);
    showPhase();
    emit send_Signals_Fun_PhaseChange(ch);
}

// Text that leaves no whole number stays in the edit and changes nothing.
void UIOSCH::on_leVol_returnPress()
{
    if (pageInputBlocked()) {
        // Puts the stored volume back in place of the refused text.
        showVolume();
        return;
    }
    const std::optional<quint16> volume = volumeForTypedDecibels(ui->leVol->text());
    if (!volume)
        return;
    setOutputVolume(ch, *volume);
    showVolume();
    emit send_Signals_Fun_ChannelChange(ch);
}

bool UIOSCH::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}

void UIOSCH::wheelEvent(QWheelEvent *event)
{
    // Accepted before the checks, so even a refused turn does not go on to the parent widget.
    event->accept();
    if (ctrlHeld(event) || pageInputBlocked())
        return;
    stepOutputVolume(ch, wheelDelta(event) > 0);
    // The record already holds the new volume when receivers run, though the edit is updated only
    // afterwards.
    emit send_Signals_Fun_VolChange(ch);
    showVolume();
}
