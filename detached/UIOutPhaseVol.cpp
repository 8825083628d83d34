#include "UIOutPhaseVol.h"
#include "ui_UIOutPhaseVol.h"

#include "PanelSlider.h"

#include "screenkit/CachedIcons.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/OutputFields.h"
#include "device/OutputVolume.h"

namespace {

// Raw volume steps of one dB: the slider and the knob show whole dB.
constexpr int stepsPerDecibel = 10;

int currentOutput()
{
    return gMac.var.curChannel;
}

quint16 storedVolume()
{
    return outputField(currentOutput(), &OutputCh::volume);
}

// One dB up or down from the stored volume, in one hold; the new volume.
quint16 stepStoredVolume(bool up)
{
    const int ch = currentOutput();
    if (!isChannelIndex(ch))
        return 0;
    const auto lock = gMac.lockRecords();
    quint16 &volume = gMac.macRec.output[ch].volume;
    volume = steppedOutputVolume(volume, up);
    return volume;
}

} // namespace

UIOutPhaseVol::UIOutPhaseVol(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIOutPhaseVol)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setUpPanelSlider(ui->vsVol, gMac.maxChannelVolume / stepsPerDecibel);
    refresh();
}

UIOutPhaseVol::~UIOutPhaseVol()
{
    delete ui;
}

void UIOutPhaseVol::refresh()
{
    ui->lbVolT->setText(translateText(QStringLiteral("音量(dB)")));
    showPhase();
    showVolume();
    ui->vsVol->setValue(storedVolume() / stepsPerDecibel);
}

void UIOutPhaseVol::showPhase()
{
    const bool inverted = outputFlag(currentOutput(), &OutputCh::phaseFlg);
    ui->btnPhaseB->setText(inverted ? translateText(QStringLiteral("反相")) : translateText(QStringLiteral("正相")));
    if (shownPhase == int(inverted))
        return;
    shownPhase = inverted;
    ui->btnPhase->setIcon(cachedIcon(inverted ? QStringLiteral(":/images/phase_press.png")
                                              : QStringLiteral(":/images/phase_normal.png")));
    ui->btnPhaseB->setStyleSheet(inverted ? outputPhaseInvertedStyle : outputPhaseNormalStyle);
}

// The knob reads the volume as a signed 16-bit number.
void UIOutPhaseVol::showVolume()
{
    ui->QWOutVolGP->setValue(static_cast<qint16>(storedVolume()) / stepsPerDecibel);
}

void UIOutPhaseVol::on_btnPhaseB_clicked()
{
    if (pageInputBlocked())
        return;
    toggleOutputFlag(currentOutput(), &OutputCh::phaseFlg);
    showPhase();
    emit sendDataChange();
}

// A slider that moves with the step stores its position too and announces
// that first.
void UIOutPhaseVol::stepVolume(bool up)
{
    if (pageInputBlocked())
        return;
    const quint16 volume = stepStoredVolume(up);
    showVolume();
    ui->vsVol->setValue(volume / stepsPerDecibel);
    emit sendDataChange();
}

void UIOutPhaseVol::on_vsVol_valueChanged(int value)
{
    if (pageInputBlocked()) {
        showValue(ui->vsVol, storedVolume() / stepsPerDecibel);
        return;
    }
    setOutputField(currentOutput(), &OutputCh::volume, value * stepsPerDecibel);
    showVolume();
    emit sendDataChange();
}
