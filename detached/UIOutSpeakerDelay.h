#pragma once

#include <QWidget>

#include <memory>

class CarSpeakerButtons;
class DialogOutSettings;

namespace Ui {
class UIOutSpeakerDelay;
}

// A small car seen from above with a button per speaker position 1..29.
//
// A click on a position makes the output carrying it current (output 0 when
// none does) and runs the output settings dialog on it; the dialog's changes
// go on through the four signals, without arguments. The panel's owner
// draws the outputs' positions on the car with refreshSpeakers.
class UIOutSpeakerDelay final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIOutSpeakerDelay)

public:
    explicit UIOutSpeakerDelay(QWidget *parent = nullptr);
    ~UIOutSpeakerDelay() override;

    // The positions of the outputs in use; the current output's and, under
    // the delay-group mode, its group's pressed; muted outputs crossed out.
    void refreshSpeakers();
    void setSpeakerIcon(int type, bool pressed, bool soundOn);
    void showSpeaker(int type);
    // The dialog's texts and values afresh.
    void updateLanguage();

signals:
    void send_Fun_ChannelChange();
    void send_Fun_PhaseChange();
    void send_Fun_VolChange();
    void send_Fun_DelayChange();

private slots:
    void speakClicked();
    void rec_Signals_Fun_ChannelChange(int ch);
    void rec_Signals_Fun_PhaseChange(int ch);
    void rec_Signals_Fun_VolChange(int ch);
    void rec_Signals_Fun_DelayChange();

private:
    Ui::UIOutSpeakerDelay *ui;
    std::unique_ptr<CarSpeakerButtons> speakers;
    DialogOutSettings *dialog;
};
