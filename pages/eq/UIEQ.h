#pragma once

#include "screenkit/PopupTimer.h"

#include <QIcon>
#include <QWidget>

#include <array>

class DialogACK;
class DialogShowMsg;
class QPushButton;
class QTimer;
class UIEQItem;

namespace Ui {
class UIEQ;
}

// The EQ panel of the EQ page: the 31 bands of the current output
// (curChannel) as a response graph and as band rows, sixteen channel buttons
// that lay other outputs' curves over the graph, and the commands on all
// bands at once: reset, bypass (all gains to 0 dB, the gains saved) and
// restore, and the switch between parametric and graphic EQ.
//
// The panel keeps the rows, the graph and the bypass button consistent after
// every edit and reports crossover moves on the graph to the page. It writes
// only the working record; each command asks first, changes the bands and
// the saved gains in one hold of the record lock and ends with followLink.
// Nothing is taken while a transfer runs (pageInputBlocked).
class UIEQ final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIEQ)

public:
    static constexpr int bandRows = 31;
    static constexpr int channelButtons = 16;

    explicit UIEQ(QWidget *parent = nullptr);
    ~UIEQ() override;

    // The full refresh, from the working record and the current language.
    void retranslate();
    // For the crossover panel: selects the high-pass marker (0) or the
    // low-pass marker (any other ch) on the graph.
    void selectPassMarker(int ch);

    // The panel's message popup, run modally; it hides 2 s after its
    // message. None of the panel's commands has a message to show.
    void showMessage(int type, const QString &title, const QString &text);

signals:
    // The graph's crossover marker selection or a crossover frequency changed.
    void sendEQGraphHLPassDataChange();
    // A band row reported code 4: the output strips want a refresh.
    void sendEQGraphOutputDataChange();

public slots:
    // From the band rows: 0 a band was selected, 1 its frequency, 2 its Q,
    // 3 its gain or type changed.
    void RecEQItem_singals_Update(int type, int eqCh);

private slots:
    void recEQGraphDataChangeFun();
    void recEQGraphChChangeFun();
    void recEQGraphHLPassDataChange();
    void on_BtnEQCH_1_clicked();
    void on_BtnEQCH_2_clicked();
    void on_BtnEQCH_3_clicked();
    void on_BtnEQCH_4_clicked();
    void on_BtnEQCH_5_clicked();
    void on_BtnEQCH_6_clicked();
    void on_BtnEQCH_7_clicked();
    void on_BtnEQCH_8_clicked();
    void on_BtnEQCH_9_clicked();
    void on_BtnEQCH_10_clicked();
    void on_BtnEQCH_11_clicked();
    void on_BtnEQCH_12_clicked();
    void on_BtnEQCH_13_clicked();
    void on_BtnEQCH_14_clicked();
    void on_BtnEQCH_15_clicked();
    void on_BtnEQCH_16_clicked();
    void on_BtnResetEQ_clicked();
    void on_BtnResetGain_clicked();
    void on_RBGEQ_clicked();
    void on_RBPEQ_clicked();
    void timeoutSlot();

private:
    void toggleChannelCurve(int ch);
    void showChannelButton(int ch);
    void highlightBand(int i);
    void refreshBandItem(int i);
    void refreshBandItems();
    void syncBypassButton();
    void setBypassButton(bool on);
    void showModeIcons(quint8 mode);
    void switchMode(quint8 target, const QString &question);
    // Asks through the confirmation dialog; centred on the main window when
    // `centred`. True when the user confirmed.
    bool confirm(const QString &question, bool centred);

    Ui::UIEQ *ui;
    DialogShowMsg *msgDialog;
    DialogACK *ackDialog;
    // Ticks the popup's 2 s; runs only while the popup counts down.
    QTimer *timer;
    PopupTimer msgTicks{nullptr};
    std::array<QPushButton *, channelButtons> channelButton{};
    std::array<UIEQItem *, bandRows> bandRow{};
    std::array<bool, channelButtons> curveOn{};
    quint8 bypassShown = 0;
    int lastLanguage = 255;
    int modeIconsShown = -1;
    QIcon bypassIcon;
    QIcon restoreIcon;
    QIcon modeOnIcon;
    QIcon modeOffIcon;
};
