#include "UIMEQ.h"
#include "ui_UIMEQ.h"

#include "UIEQ.h"
#include "UIOutCh.h"
#include "UIOutHLFilter.h"

#include "screenkit/Styles.h"
#include "screenkit/StyledLayout.h"
#include "device/LogCategories.h"
#include "device/MacData.h"

UIMEQ::UIMEQ(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMEQ)
{
    // The page's own sheet, which the window sets too, comes before its
    // children: set afterwards, it would restyle every one of them.
    setStyleSheet(pageStyle);
    ui->setupUi(this);
    ui->gbCon->setStyleSheet(eqPageFrameStyle);
    for (QWidget *panel : std::initializer_list<QWidget *>{ui->OutHLFilterQW, ui->OutEQQW, ui->OutCHQW})
        panel->setStyleSheet(eqPagePanelStyle);

    connect(ui->OutHLFilterQW, &UIOutHLFilter::sendDataChange, this, &UIMEQ::recDataChange_OutHLFilterQW);
    connect(ui->OutHLFilterQW, &UIOutHLFilter::sendUIOutHLFilter_singals_Update, this,
            &UIMEQ::recUIOutHLFilter_singals_Update);
    connect(ui->OutCHQW, &UIOutCh::sendUIOutCh_Signals_Fun_UpdateChannelUI, this,
            &UIMEQ::recUIOutCh_Signals_Fun_UpdateChannelUI);
    connect(ui->OutCHQW, &UIOutCh::sendUIOutCh_Signals_Fun_UpdateChannelData, this,
            &UIMEQ::recUIOutCh_Signals_Fun_UpdateChannelData);
    connect(ui->OutEQQW, &UIEQ::sendEQGraphHLPassDataChange, this, &UIMEQ::recEQGraphHLPassDataChange);
    connect(ui->OutEQQW, &UIEQ::sendEQGraphOutputDataChange, this, &UIMEQ::recEQGraphOutputDataChange);
    settleStyledLayout(this);
}

UIMEQ::~UIMEQ()
{
    // An edit that loses the focus while the page goes still commits; its
    // report must not reach the page's slots half destroyed.
    for (QObject *panel : std::initializer_list<QObject *>{ui->OutHLFilterQW, ui->OutEQQW, ui->OutCHQW})
        disconnect(panel, nullptr, this, nullptr);
    delete ui;
}

void UIMEQ::flashPage()
{
    ui->OutHLFilterQW->refresh();
    ui->OutCHQW->refresh();
    ui->OutEQQW->retranslate();
}

void UIMEQ::refreshOutputVolumes()
{
    ui->OutCHQW->refreshVolumes();
}

void UIMEQ::recDataChange_OutHLFilterQW()
{
    ui->OutEQQW->retranslate();
    ui->OutCHQW->refresh();
}

void UIMEQ::recUIOutHLFilter_singals_Update(int type, int ch)
{
    if (type == UIOutHLFilter::crossoverUpdate)
        ui->OutEQQW->selectPassMarker(ch);
    qCDebug(lcScreens).noquote() << "recUIOutHLFilter_singals_Update ch:" << ch;
}

// Only a change of output refreshes the panels of the current output.
void UIMEQ::recUIOutCh_Signals_Fun_UpdateChannelUI()
{
    if (gMac.var.curChannel == lastChannel)
        return;
    lastChannel = gMac.var.curChannel;
    ui->OutHLFilterQW->refresh();
    ui->OutEQQW->retranslate();
}

void UIMEQ::recUIOutCh_Signals_Fun_UpdateChannelData()
{
    flashPage();
}

void UIMEQ::recEQGraphHLPassDataChange()
{
    ui->OutHLFilterQW->refresh();
}

void UIMEQ::recEQGraphOutputDataChange()
{
    ui->OutCHQW->refresh();
}
