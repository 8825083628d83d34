#pragma once

#include <QWidget>

#include <array>

class QPushButton;
class UIDelayItemI;

namespace Ui {
class UIMDelay;
}

// Page 3: the delay of every output and the delay groups.
//
// Twelve delay rows stand in two panels beside a car seen from above, on
// which a button shows each speaker position that an output carries. The
// rows edit; the page keeps the rows' highlight (the current output and the
// other members of its group), the car's icons and the delays of a group in
// step, and clears every group on request.
class UIMDelay final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMDelay)

public:
    explicit UIMDelay(QWidget *parent = nullptr);
    ~UIMDelay() override;

    // Shows the page again from the working record and the current language.
    void flashPage();

signals:
    void sendUIDelay_Signals_Fun_UpdateChannelUI();
    void sendUIDelay_Signals_Fun_UpdateChannelData();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void recDelayItem_Slots_Fun_UpdateChannelUI(int ch);
    void recDelayItem_Slots_Fun_UpdateChannelData(int ch);
    void on_btnResetDelayGroup_clicked();
    void speakClicked();

private:
    static constexpr int rowCount = 12;
    static constexpr int speakerCount = 31;

    void findParts();
    void updateSpeakerIcons();
    void updateGroupHighlight(int ch);
    void setSpeakerIcon(int type, bool current);
    void showSpeakerButton(int type);
    void selectDelayRow(int ch);
    void showResetPressed(bool pressed);

    Ui::UIMDelay *ui;
    int shownLanguage = 255;
    // Output i's row and speaker type N's button, index = i and N - 1.
    std::array<UIDelayItemI *, rowCount> rows{};
    std::array<QPushButton *, speakerCount> speakers{};
    // What is on screen, so that an icon or a sheet is set only when it
    // changes: per button -1 nothing yet, 0 plain, 1 current.
    std::array<int, speakerCount> shownSpeakerIcon;
    bool shownResetPressed = false;
};
