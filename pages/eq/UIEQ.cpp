/*
 * Ties the response graph, the band rows and the command buttons of the EQ panel to one working
 * record. An edit in a row arrives in RecEQItem_singals_Update(), which makes the graph recompute;
 * an edit on the graph arrives in recEQGraphDataChangeFun(), which refreshes the rows. The reset,
 * bypass, restore and mode commands ask through a modal dialog, change the record, then bring
 * rows, graph and linked outputs up to date. curChannel and curEQ in gMac.var say which output and
 * band these steps work on, so they must be set before a refresh.
 */
#include "UIEQ.h"
#include "ui_UIEQ.h"

#include "UIEQItem.h"

#include "screenkit/DialogACK.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "device/EqBandCommands.h"
#include "device/MacData.h"
#include "device/SpeakerTypes.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int askType = 1;
constexpr int tickMs = 100;
constexpr quint8 parametricMode = 0;
constexpr quint8 graphicMode = 1;
// A row code no band row sends: the output strips want a refresh.
constexpr int outputStripsChanged = 4;

int currentChannel()
{
    // Bounded to 15, so the index stays within the sixteen buttons when curChannel is larger.
    return std::min<int>(gMac.var.curChannel, UIEQ::channelButtons - 1);
}

// Channel buttons past the device's outputs are hidden.
int visibleChannelButtons(int outputs)
{
    // Counts other than 6, 8, 10 and 12, including 0, leave all sixteen buttons visible.
    switch (outputs) {
    case 6:
    case 8:
    case 10:
    case 12:
        return outputs;
    default:
        return UIEQ::channelButtons;
    }
}

} // namespace

UIEQ::UIEQ(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIEQ)
    , msgDialog(nullptr)
    , ackDialog(nullptr)
    , timer(nullptr)
    , bypassIcon(QStringLiteral(":/images/eqth.png"))
    , restoreIcon(QStringLiteral(":/images/eqrestore.png"))
    , modeOnIcon(QStringLiteral(":/images/eq_reset_press.png"))
    , modeOffIcon(QStringLiteral(":/images/eq_reset_normal.png"))
{
    // Must come first: it creates the children that findChild() looks up below, and it connects
    // the on_..._clicked() slots by name, so renaming a button in the form cuts off its slot.
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    resetSavedGains();

    QLabel *const headings[] = {ui->lbID, ui->lbQ,    ui->lbG,    ui->lbFreq, ui->lbType,
                                ui->lbR,  ui->lbGMax, ui->lbGMin, ui->lbZero};
    for (QLabel *heading : headings)
        heading->setStyleSheet(eqHeadingStyle);
    ui->lbGMax->hide();
    ui->lbGMin->hide();
    ui->lbZero->hide();

    QFont font(QStringLiteral("Microsoft YaHei"));
    if (gMac.var.fontPixelSize > 0)
        font.setPixelSize(gMac.var.fontPixelSize);
    const int shownButtons = visibleChannelButtons(gMac.OutMaxCh);
    for (int ch = 0; ch < channelButtons; ++ch) {
        // Names count from 1 and indices from 0: index 0 is BtnEQCH_1. The form must hold all
        // sixteen, since the pointer is used without a test.
        QPushButton *button = findChild<QPushButton *>(QStringLiteral("BtnEQCH_%1").arg(ch + 1));
        channelButton[std::size_t(ch)] = button;
        button->setFont(font);
        button->setStyleSheet(eqChannelButtonOffStyle);
        button->setVisible(ch < shownButtons);
    }
    for (QLabel *heading : headings)
        heading->setFont(font);

    for (int band = 0; band < bandRows; ++band) {
        UIEQItem *row = findChild<UIEQItem *>(QStringLiteral("eqItem_%1").arg(band + 1));
        bandRow[std::size_t(band)] = row;
        row->setBand(band);
        connect(row, &UIEQItem::sendEQItem_singals_Update, this, &UIEQ::RecEQItem_singals_Update);
    }

    ui->BtnResetEQ->setStyleSheet(eqCommandButtonStyle);
    ui->BtnResetGain->setStyleSheet(eqCommandButtonStyle);
    connect(ui->eqGraph, &UIEQGraph::sendEQGraphDataChangeFun, this, &UIEQ::recEQGraphDataChangeFun);
    connect(ui->eqGraph, &UIEQGraph::sendEQGraphChChangeFun, this, &UIEQ::recEQGraphChChangeFun);
    connect(ui->eqGraph, &UIEQGraph::sendHLPassDataChange, this, &UIEQ::recEQGraphHLPassDataChange);

    // The mode switch is not offered; its handlers stay for the page.
    ui->RBPEQ->hide();
    ui->RBGEQ->hide();

    const bool twelveDb = gMac.gainSpan == 240;
    ui->lbGMax->setText(twelveDb ? QStringLiteral("+12dB") : QStringLiteral("+20dB"));
    ui->lbGMin->setText(twelveDb ? QStringLiteral("-12dB") : QStringLiteral("-20dB"));

    msgDialog = new DialogShowMsg(this);
    ackDialog = new DialogACK(this);
    // The member starts out bound to nullptr and is replaced here, once the dialog it counts for
    // exists.
    msgTicks = PopupTimer(msgDialog);
    timer = new QTimer(this);
    timer->setInterval(tickMs);
    connect(timer, &QTimer::timeout, this, &UIEQ::timeoutSlot);
}

UIEQ::~UIEQ()
{
    // The dialogs and the timer are children of this widget, so Qt deletes them; the form object
    // is not a QObject child and has to go here.
    delete ui;
}

void UIEQ::retranslate()
{
    // The fixed texts are set again when the language has changed. lastLanguage starts at 255, so
    // the first call sets them for any other language code.
    if (gMac.var.language != lastLanguage) {
        lastLanguage = gMac.var.language;
        ui->BtnResetEQ->setText(translateText(QStringLiteral("重置均衡")));
        ui->BtnResetGain->setText(translateText(QStringLiteral("直通均衡")));
        ui->RBGEQ->setText(translateText(QStringLiteral("图示均衡")));
        ui->RBPEQ->setText(translateText(QStringLiteral("参量均衡")));
        ui->lbID->setText(translateText(QStringLiteral("标号")));
        ui->lbType->setText(translateText(QStringLiteral("类型")));
        ui->lbFreq->setText(translateText(QStringLiteral("频率")));
        ui->lbQ->setText(translateText(QStringLiteral("Q值")));
        ui->lbG->setText(translateText(QStringLiteral("增益")));
        ui->lbR->setText(translateText(QStringLiteral("直通")));
    }
    for (int ch = 0; ch < channelButtons; ++ch)
        showChannelButton(ch);
    // The rows get their output before refreshBandItems() below refreshes them, and the current
    // band is highlighted last.
    const int ch = currentChannel();
    for (UIEQItem *row : bandRow)
        row->setChannel(ch);
    syncBypassButton();
    ui->eqGraph->recomputeCurrentCurve();
    showModeIcons(outputEqMode(ch));
    refreshBandItems();
    highlightBand(gMac.var.curEQ);
}

// The code as the crossover panel sends it: before any of its edits was
// selected (255) neither marker is drawn large.
void UIEQ::selectPassMarker(int ch)
{
    ui->eqGraph->selectCrossover(ch);
}

void UIEQ::highlightBand(int i)
{
    // Each row once: the current one is not unselected and restyled back.
    for (int row = 0; row < bandRows; ++row)
        bandRow[std::size_t(row)]->setSelected(row == i);
}

void UIEQ::refreshBandItem(int i)
{
    if (i >= 0 && i < bandRows)
        bandRow[std::size_t(i)]->refresh();
}

void UIEQ::refreshBandItems()
{
    for (int i = 0; i < bandRows; ++i)
        refreshBandItem(i);
}

// Compares the gains with what the button offers and restyles it on a mismatch alone. With some
// gain off 0 dB the button offers bypass (bypassShown 1), otherwise restore (0).
void UIEQ::syncBypassButton()
{
    const bool offZero = outputGainsOffZero(currentChannel(), gMac.EQMax);
    if (offZero && bypassShown == 0)
        setBypassButton(true);
    else if (!offZero && bypassShown == 1)
        setBypassButton(false);
}

// `on` means that the button offers bypass, not that a bypass is in force: after a bypass it is
// called with false and the button reads "restore".
void UIEQ::setBypassButton(bool on)
{
    showStyle(ui->BtnResetGain, on ? eqBypassStyle : eqRestoreStyle);
    ui->BtnResetGain->setIcon(on ? bypassIcon : restoreIcon);
    ui->BtnResetGain->setText(on ? translateText(QStringLiteral("直通")) : translateText(QStringLiteral("恢复")));
    bypassShown = on ? 1 : 0;
}

void UIEQ::showModeIcons(quint8 mode)
{
    // Any non-zero mode counts as graphic. modeIconsShown starts at -1, which matches neither
    // mode, so the first call sets the icons.
    const int shown = mode != parametricMode ? graphicMode : parametricMode;
    if (shown == modeIconsShown)
        return;
    modeIconsShown = shown;
    ui->RBGEQ->setIcon(shown == graphicMode ? modeOnIcon : modeOffIcon);
    ui->RBPEQ->setIcon(shown == graphicMode ? modeOffIcon : modeOnIcon);
}

// eqCh is a band index, not an output. It is stored in curEQ first because the graph takes its
// selected band from there in recomputeCurrentCurve(). Frequency and Q changes take the default
// branch and leave the highlight alone; the bypass button, the curve and the link are brought up
// to date for every code.
void UIEQ::RecEQItem_singals_Update(int type, int eqCh)
{
    gMac.var.curEQ = quint16(eqCh);
    switch (type) {
    case UIEQItem::SelectBand:
    case UIEQItem::GainChanged:
        highlightBand(eqCh);
        break;
    case outputStripsChanged:
        emit sendEQGraphOutputDataChange();
        break;
    default:
        break;
    }
    syncBypassButton();
    ui->eqGraph->recomputeCurrentCurve();
    followLink();
}

// The graph has already stored the edit, run the link and redrawn itself before it signals, so
// neither followLink() nor a recompute is needed here.
void UIEQ::recEQGraphDataChangeFun()
{
    refreshBandItems();
    syncBypassButton();
}

// The graph stores the picked band in curEQ before it emits this signal.
void UIEQ::recEQGraphChChangeFun()
{
    highlightBand(gMac.var.curEQ);
}

void UIEQ::recEQGraphHLPassDataChange()
{
    emit sendEQGraphHLPassDataChange();
}

void UIEQ::showChannelButton(int ch)
{
    showStyle(channelButton[std::size_t(ch)],
            curveOn[std::size_t(ch)] ? eqChannelButtonStyles[ch] : eqChannelButtonOffStyle);
}

void UIEQ::on_BtnEQCH_1_clicked() { toggleChannelCurve(0); }
void UIEQ::on_BtnEQCH_2_clicked() { toggleChannelCurve(1); }
void UIEQ::on_BtnEQCH_3_clicked() { toggleChannelCurve(2); }
void UIEQ::on_BtnEQCH_4_clicked() { toggleChannelCurve(3); }
void UIEQ::on_BtnEQCH_5_clicked() { toggleChannelCurve(4); }
void UIEQ::on_BtnEQCH_6_clicked() { toggleChannelCurve(5); }
void UIEQ::on_BtnEQCH_7_clicked() { toggleChannelCurve(6); }
void UIEQ::on_BtnEQCH_8_clicked() { toggleChannelCurve(7); }
void UIEQ::on_BtnEQCH_9_clicked() { toggleChannelCurve(8); }
void UIEQ::on_BtnEQCH_10_clicked() { toggleChannelCurve(9); }
void UIEQ::on_BtnEQCH_11_clicked() { toggleChannelCurve(10); }
void UIEQ::on_BtnEQCH_12_clicked() { toggleChannelCurve(11); }
void UIEQ::on_BtnEQCH_13_clicked() { toggleChannelCurve(12); }
void UIEQ::on_BtnEQCH_14_clicked() { toggleChannelCurve(13); }
void UIEQ::on_BtnEQCH_15_clicked() { toggleChannelCurve(14); }
void UIEQ::on_BtnEQCH_16_clicked() { toggleChannelCurve(15); }

// Toggles output ch's overlay, whether or not it is the current output.
void UIEQ::toggleChannelCurve(int ch)
{
    if (pageInputBlocked())
        return;
    const bool on = !curveOn[std::size_t(ch)];
    curveOn[std::size_t(ch)] = on;
    showChannelButton(ch);
    ui->eqGraph->setChannelCurveVisible(ch, on);
}

// Run modally without being shown first: a dialog shown before its modal run
// is not modal.
bool UIEQ::confirm(const QString &question, bool centred)
{
    // winCenterX and winCenterY are the middle of the window, so half the dialog's size comes off
    // each. The mode switch passes false and leaves the dialog where it is.
    if (centred) {
        const QSize size = ackDialog->size();
        ackDialog->move(gMac.var.winCenterX - size.width() / 2, gMac.var.winCenterY - size.height() / 2);
    }
    ackDialog->setMessage(askType, translateText(QStringLiteral("提示")), question);
    return ackDialog->exec() == DialogACK::Confirmed;
}

void UIEQ::on_BtnResetEQ_clicked()
{
    // The block is tested first, so no question opens while input is blocked.
    if (pageInputBlocked() || !confirm(translateText(QStringLiteral("是否重置均衡？")), true))
        return;
    // The bands change before the three refreshes, which read the result from the record; a sync
    // placed earlier would judge the old gains.
    resetOutputBands(currentChannel());
    syncBypassButton();
    refreshBandItems();
    ui->eqGraph->recomputeCurrentCurve();
    followLink();
}

void UIEQ::on_BtnResetGain_clicked()
{
    if (pageInputBlocked())
        return;
    // Taken before the question, so the command acts on the output that was current at the click,
    // whatever curChannel holds when the dialog closes.
    const int ch = currentChannel();
    // The state of the button decides the command: 1 runs the bypass, 0 the restore.
    if (bypassShown == 1) {
        if (!confirm(translateText(QStringLiteral("确定直通所有均衡？")), true))
            return;
        bypassOutputGains(ch);
        refreshBandItems();
        ui->eqGraph->recomputeCurrentCurve();
        followLink();
        setBypassButton(false);
        return;
    }
    if (!confirm(translateText(QStringLiteral("确定恢复所有均衡？")), true))
        return;
    restoreOutputGains(ch);
    refreshBandItems();
    ui->eqGraph->recomputeCurrentCurve();
    followLink();
    // Decided from the gains, unlike the fixed state after a bypass: if the restored gains are all
    // at 0 dB, the button stays on restore.
    syncBypassButton();
}

void UIEQ::on_RBGEQ_clicked()
{
    switchMode(graphicMode, translateText(QStringLiteral("是否由参量均衡切换到图示均衡？（所有设置将会丢失）")));
}

void UIEQ::on_RBPEQ_clicked()
{
    switchMode(parametricMode, translateText(QStringLiteral("是否由图示均衡切换到参量均衡？（所有设置将会丢失）")));
}

void UIEQ::switchMode(quint8 target, const QString &question)
{
    if (pageInputBlocked())
        return;
    const int ch = currentChannel();
    // Choosing the mode already in force ends here without a question.
    if (outputEqMode(ch) == target || !confirm(question, false))
        return;
    showModeIcons(target);
    switchOutputEqMode(ch, target);
    refreshBandItems();
    highlightBand(gMac.var.curEQ);
    ui->eqGraph->recomputeCurrentCurve();
    followLink();
}

// Run modally without being shown first (a dialog shown before its modal run
// is not modal); the timer wakes only for the popup's countdown.
void UIEQ::showMessage(int type, const QString &title, const QString &text)
{
    // The countdown is set up and the timer started before exec(), which blocks; its event loop
    // delivers the ticks to timeoutSlot(). A result of 0 cancels the countdown, and the timer is
    // stopped unless something is still counting.
    msgTicks.restart(type, title, text);
    timer->start();
    if (msgDialog->exec() == 0)
        msgTicks.cancel();
    if (!msgTicks.isCounting())
        timer->stop();
}

void UIEQ::timeoutSlot()
{
    msgTicks.tick();
    if (!msgTicks.isCounting())
        timer->stop();
}
