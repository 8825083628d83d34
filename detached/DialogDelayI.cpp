/*
 * Shows the delays of the outputs as rows beside a drawing of the car's speakers, and keeps the
 * two in step. The output both refer to is gMac.var.curChannel, shared with the rest of the
 * program. Picks and edits in a row arrive through its slots, which update the rows first and then
 * emit a signal to the outside; a click on the drawing toggles that speaker's sound and leaves the
 * current output alone. flashPage reads everything shown again.
 */
#include "DialogDelayI.h"
#include "ui_DialogDelayI.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "screenkit/StyledLayout.h"
#include "pages/delay/CarSpeakerButtons.h"
#include "pages/delay/DelayRowSelection.h"
#include "pages/delay/UIDelayItemI.h"

#include "device/DelayUnits.h"
#include "device/MacData.h"
#include "device/SpeakerTypes.h"
#include "device/OutputValues.h"

DialogDelayI::DialogDelayI(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogDelayI)
{
    ui->setupUi(this);
    applyDialogFrame(this);
    showTitle();
    ui->titleBar->setMaxButtonHidden(false);
    ui->titleBar->setMinButtonHidden(false);
    ui->gbCon->setStyleSheet(panelStyle);

    ui->lbBg->setPixmap(QPixmap(QStringLiteral(":/images/delayset_mcar.png")));
    ui->lbBg->setScaledContents(true);
    ui->lbBg->lower();

    speakers = std::make_unique<CarSpeakerButtons>(
        ui->groupBox, CarDrawing{lastDetachedCarSpeakerType, /*showSound=*/true, /*pressGroup=*/false});
    speakers->connectClicks(this, &DialogDelayI::speakClicked);
    // The callback draws through speakers, so the drawing has to exist before the rows can report
    // anything.
    rows = std::make_unique<DelayRowSelection>(DelayRowSelection::boundRows(this, rowCount),
                                               [this] { speakers->draw(); });
    rows->connectRows(this, &DialogDelayI::recDelayItem_Slots_Fun_UpdateChannelUI,
                      &DialogDelayI::recDelayItem_Slots_Fun_UpdateChannelData);
    // Return in a row's edit is the edit's alone.
    keepReturnInFields(this);
    settleStyledLayout(this);
}

DialogDelayI::~DialogDelayI()
{
    // This frees only the struct of pointers; the widgets are children of the dialog and go with
    // it.
    delete ui;
}

void DialogDelayI::showTitle()
{
    ui->titleBar->setTitle(translateText(QStringLiteral("延时")));
}

void DialogDelayI::flashPage()
{
    showTitle();
    updateSelection();
    for (UIDelayItemI *row : rows->rows())
        row->refresh();
}

void DialogDelayI::updateSelection()
{
    rows->highlight(gMac.var.curChannel);
    speakers->draw();
}

void DialogDelayI::selectSpeakerType(int type)
{
    // Type 0 stands for no speaker here, so the current output stays as it was.
    if (type == 0)
        return;
    gMac.var.curChannel = static_cast<quint16>(findOutputBySpeakerType(type));
    updateSelection();
}

QString DialogDelayI::delayMsText(int ch) const
{
    return delayText(outputDelay(ch), DelayMilliseconds);
}

void DialogDelayI::recDelayItem_Slots_Fun_UpdateChannelUI(int ch)
{
    rows->outputPicked(ch);
    emit sendUIDelay_Signals_Fun_UpdateChannelUI();
}

void DialogDelayI::recDelayItem_Slots_Fun_UpdateChannelData(int ch)
{
    rows->outputChanged(ch);
    emit sendUIDelay_Signals_Fun_UpdateChannelData();
}

// The current output stays; the switched output's row shows its sound at its
// next refresh.
void DialogDelayI::speakClicked()
{
    // sender() names the clicked button only while this slot runs from that button's signal, so a
    // direct call would not find a type this way.
    const int type = speakers->typeOf(sender());
    if (type == 0 || pageInputBlocked())
        return;
    // A position no output carries has no sound to switch.
    if (!toggleSpeakerTypeSound(type))
        return;
    updateSelection();
    emit sendUIDelay_Signals_Fun_UpdateChannelData();
}
