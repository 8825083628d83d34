#pragma once

#include <QDialog>

#include <memory>

class CarSpeakerButtons;
class DelayRowSelection;

namespace Ui {
class DialogDelayI;
}

// The delay rows of outputs 0..9 around a car seen from above.
//
// The rows are the delay page's own; the dialog keeps their highlight (the
// current output and the other members of its delay group) and the car in
// step as the page does. A speaker button switches the sound of the output
// carrying its type. The dialog shows nothing of the device data until its
// first refresh.
class DialogDelayI final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogDelayI)

public:
    explicit DialogDelayI(QWidget *parent = nullptr);
    ~DialogDelayI() override;

    // The title in the current language, the highlight, the car and every
    // row.
    void flashPage();
    // The highlight and the car.
    void updateSelection();
    // Makes the output carrying `type` current (output 0 when none does);
    // type 0 changes nothing.
    void selectSpeakerType(int type);
    // Output ch's delay in milliseconds, "20.000" for 960 samples.
    QString delayMsText(int ch) const;

signals:
    void sendUIDelay_Signals_Fun_UpdateChannelUI();
    void sendUIDelay_Signals_Fun_UpdateChannelData();

private slots:
    void recDelayItem_Slots_Fun_UpdateChannelUI(int ch);
    void recDelayItem_Slots_Fun_UpdateChannelData(int ch);
    void speakClicked();

private:
    static constexpr int rowCount = 10;

    void showTitle();

    Ui::DialogDelayI *ui;
    // Positions 1..29: the current output's pressed, muted outputs crossed
    // out.
    std::unique_ptr<CarSpeakerButtons> speakers;
    std::unique_ptr<DelayRowSelection> rows;  // output i's row at i
};
