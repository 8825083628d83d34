#include "UIOutCh.h"
#include "ui_UIOutCh.h"

#include "DialogOutLink.h"
#include "UIOutChItem.h"

#include "screenkit/Styles.h"
#include "device/MacData.h"

#include <iterator>

namespace {

// A row code no strip sends: every other strip shows its speaker type again.
constexpr int speakTypesShown = 4;

} // namespace

UIOutCh::UIOutCh(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIOutCh)
    , linkDialog(nullptr)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(eqPagePanelStyle);
    // Built with the page at start, when linkDirection is still the 0 its
    // construction sets.
    linkDialog = new DialogOutLink(this);
    connect(linkDialog, &DialogOutLink::sendClickOK, this, &UIOutCh::recLinkRes);
    strips = {ui->lyCH1, ui->lyCH2, ui->lyCH3, ui->lyCH4,  ui->lyCH5,  ui->lyCH6,
              ui->lyCH7, ui->lyCH8, ui->lyCH9, ui->lyCH10, ui->lyCH11, ui->lyCH12};
    for (int i = 0; i < stripCount; ++i)
        strips[std::size_t(i)]->setChannel(i);
    for (UIOutChItem *item : strips)
        connect(item, &UIOutChItem::sendOutItem_singals_Update, this, &UIOutCh::RecOutItem_singals_Update);
}

UIOutCh::~UIOutCh()
{
    // A strip's edit that loses the focus while the row goes still commits;
    // its report must not reach the row half destroyed.
    for (UIOutChItem *item : strips)
        disconnect(item, nullptr, this, nullptr);
    delete ui;
}

void UIOutCh::recLinkRes()
{
}

void UIOutCh::refresh()
{
    for (UIOutChItem *item : strips)
        item->refresh();
    refreshSelection();
}

void UIOutCh::refreshVolumes()
{
    for (UIOutChItem *item : strips)
        item->refreshVolume();
}

UIOutChItem *UIOutCh::strip(int ch) const
{
    return ch >= 0 && ch < stripCount ? strips[std::size_t(ch)] : nullptr;
}

void UIOutCh::refreshSelection()
{
    const MacVar &var = gMac.var;
    const int current = var.curChannel;
    // Each strip goes straight to its look: the current one's sheet, set
    // back and forth, would restyle the whole strip twice.
    UIOutChItem *selected = strip(current);
    for (UIOutChItem *item : strips)
        item->setSelected(item == selected);
    if (var.linkOn && current < int(std::size(var.linkTab)) && var.linkTab[current].linked) {
        if (UIOutChItem *partner = strip(var.linkTab[current].partner))
            partner->setPartnerMarked(true);
    }
    for (UIOutChItem *item : strips)
        item->setSpeakTypeLocked(var.lockOn != 0);
}

template<typename Show>
void UIOutCh::forOtherStrips(Show show)
{
    for (UIOutChItem *item : strips) {
        if (item->channel() != gMac.var.curChannel)
            show(item);
    }
}

void UIOutCh::RecOutItem_singals_Update(int signalsType, int ch)
{
    gMac.var.curChannel = quint16(ch);
    switch (signalsType) {
    case UIOutChItem::SpeakTypeChanged:
        refreshSelection();
        forOtherStrips([](UIOutChItem *item) { item->refresh(); });
        emit sendUIOutCh_Signals_Fun_UpdateChannelData();
        break;
    case UIOutChItem::SelectChannel:
        refreshSelection();
        emit sendUIOutCh_Signals_Fun_UpdateChannelUI();
        break;
    case UIOutChItem::DelayUnitChanged:
        forOtherStrips([](UIOutChItem *item) { item->showDelay(); });
        break;
    case speakTypesShown:
        forOtherStrips([](UIOutChItem *item) { item->showSpeakType(); });
        break;
    case UIOutChItem::LinkedVolumeChanged:
        forOtherStrips([](UIOutChItem *item) { item->refreshVolume(); });
        break;
    default:
        break;
    }
}
