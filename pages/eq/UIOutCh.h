#pragma once

#include <QWidget>

#include <array>

class DialogOutLink;
class UIOutChItem;

namespace Ui {
class UIOutCh;
}

// The row of twelve output strips along the bottom of the EQ page. It gives
// each strip its output, keeps the row's look consistent (the current
// output's strip selected, its left/right link partner marked, the speaker
// types locked while the configuration is), and turns the strips' signal
// into refreshes of the other strips and two notifications for the page.
// The only shared value it writes is curChannel.
class UIOutCh final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIOutCh)

public:
    static constexpr int stripCount = 12;

    explicit UIOutCh(QWidget *parent = nullptr);
    ~UIOutCh() override;

    // Every strip from the working record, then the selection.
    void refresh();
    // Only every strip's volume text and slider.
    void refreshVolumes();

signals:
    // A strip made its output the current one.
    void sendUIOutCh_Signals_Fun_UpdateChannelUI();
    // A strip changed its output's speaker type and crossover.
    void sendUIOutCh_Signals_Fun_UpdateChannelData();

public slots:
    void RecOutItem_singals_Update(int signalsType, int ch);
    // The link dialog's OK; the row never opens that dialog.
    void recLinkRes();

private:
    void refreshSelection();
    // Every strip but the current output's.
    template<typename Show>
    void forOtherStrips(Show show);
    UIOutChItem *strip(int ch) const;

    Ui::UIOutCh *ui;
    DialogOutLink *linkDialog;
    std::array<UIOutChItem *, stripCount> strips{};
};
