/*
 * Turns a click on a car position into a current output and a run of the settings dialog, and
 * passes on what the dialog reports. The shared state is gMac.var.curChannel: a path that knows
 * its channel writes it before emitting, because the outgoing signals carry no argument. The delay
 * report brings no channel and leaves curChannel as it is.
 */
#include "UIOutSpeakerDelay.h"
#include "ui_UIOutSpeakerDelay.h"

#include "DialogOutSettings.h"

#include "pages/delay/CarSpeakerButtons.h"

#include "device/LogCategories.h"
#include "device/MacData.h"
#include "device/SpeakerTypes.h"

#include <QPushButton>

UIOutSpeakerDelay::UIOutSpeakerDelay(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIOutSpeakerDelay)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    ui->lbBg->setPixmap(QPixmap(QStringLiteral(":/images/delayset_mcar.png")));
    ui->lbBg->setScaledContents(true);
    speakers = std::make_unique<CarSpeakerButtons>(
        this, CarDrawing{lastDetachedCarSpeakerType, /*showSound=*/true, /*pressGroup=*/true});
    speakers->connectClicks(this, &UIOutSpeakerDelay::speakClicked);

    dialog = new DialogOutSettings(this);
    connect(dialog, &DialogOutSettings::send_Signals_Fun_ChannelChange, this,
            &UIOutSpeakerDelay::rec_Signals_Fun_ChannelChange);
    connect(dialog, &DialogOutSettings::send_Signals_Fun_PhaseChange, this,
            &UIOutSpeakerDelay::rec_Signals_Fun_PhaseChange);
    connect(dialog, &DialogOutSettings::send_Signals_Fun_VolChange, this,
            &UIOutSpeakerDelay::rec_Signals_Fun_VolChange);
    connect(dialog, &DialogOutSettings::send_Signals_Fun_DelayChange, this,
            &UIOutSpeakerDelay::rec_Signals_Fun_DelayChange);
}

// Defined here because the unique_ptr member needs the complete CarSpeakerButtons type to delete
// it. The speakers are destroyed after this body, so ui is already freed by then.
UIOutSpeakerDelay::~UIOutSpeakerDelay()
{
    delete ui;
}

// A position no output carries opens the dialog on output 0.
void UIOutSpeakerDelay::speakClicked()
{
    // The position is found from the clicked button, so this slot works only when a signal calls
    // it. Type 0 stands for no position and leaves the current output alone.
    const int type = speakers->typeOf(sender());
    if (type == 0)
        return;
    const int ch = findOutputBySpeakerType(type);
    gMac.var.curChannel = static_cast<quint16>(ch);
    qCDebug(lcScreens).noquote() << "UIOutSpeakerDelay ch:" << ch << "SpeakType:" << type;
    emit send_Fun_ChannelChange();
    // Run modally without showing first: a dialog shown before exec() is not
    // modal.
    dialog->updateLanguage();
    // exec() blocks until the dialog closes, so the rec_ slots below run while this call is still
    // active and may change curChannel again.
    dialog->exec();
}

void UIOutSpeakerDelay::rec_Signals_Fun_ChannelChange(int ch)
{
    gMac.var.curChannel = static_cast<quint16>(ch);
    emit send_Fun_ChannelChange();
}

void UIOutSpeakerDelay::rec_Signals_Fun_PhaseChange(int ch)
{
    gMac.var.curChannel = static_cast<quint16>(ch);
    emit send_Fun_PhaseChange();
}

void UIOutSpeakerDelay::rec_Signals_Fun_VolChange(int ch)
{
    gMac.var.curChannel = static_cast<quint16>(ch);
    emit send_Fun_VolChange();
}

void UIOutSpeakerDelay::rec_Signals_Fun_DelayChange()
{
    emit send_Fun_DelayChange();
}

// The dialog refreshes between the positions and their delay group.
void UIOutSpeakerDelay::refreshSpeakers()
{
    speakers->draw(CarDrawing{lastDetachedCarSpeakerType, /*showSound=*/true, /*pressGroup=*/false});
    dialog->updateLanguage();
    speakers->draw();
}

void UIOutSpeakerDelay::setSpeakerIcon(int type, bool pressed, bool soundOn)
{
    speakers->setIcon(type, pressed, soundOn);
}

void UIOutSpeakerDelay::showSpeaker(int type)
{
    speakers->show(type);
}

void UIOutSpeakerDelay::updateLanguage()
{
    dialog->updateLanguage();
}
