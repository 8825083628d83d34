#pragma once

#include <QWidget>

#include <memory>

class CarSpeakerButtons;
class DelayRowSelection;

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

    void showResetPressed(bool pressed);

    Ui::UIMDelay *ui;
    int shownLanguage = 255;
    // The car's 31 positions, in their plain and current images only: the
    // rows show each output's sound.
    std::unique_ptr<CarSpeakerButtons> speakers;
    std::unique_ptr<DelayRowSelection> rows;  // output i's row at i
    bool shownResetPressed = false;
};
