#pragma once

#include <QWidget>

namespace Ui {
class UIOutPhaseVol;
}

// The phase and the volume of the current output (curChannel, read at each
// action): a phase picture with its toggle, and a volume knob with minus and
// plus beside a slider in whole dB. Every change is written into the working
// record at once and announced; change detection sends it.
//
// The slider runs its handler when code moves it too: a refresh that moves it
// stores its position, so a volume between two whole dB (605) becomes the
// whole dB below (600).
class UIOutPhaseVol final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIOutPhaseVol)

public:
    explicit UIOutPhaseVol(QWidget *parent = nullptr);
    ~UIOutPhaseVol() override;

    // Shows the texts and the current output's phase and volume again.
    void refresh();
    void showPhase();
    void showVolume();

signals:
    void sendDataChange();

private slots:
    void on_btnPhaseB_clicked();
    void on_btnOutVolSub_clicked() { stepVolume(false); }
    void on_btnOutVolInc_clicked() { stepVolume(true); }
    void on_vsVol_valueChanged(int value);

private:
    void stepVolume(bool up);

    Ui::UIOutPhaseVol *ui;
    int shownPhase = -1;  // the phase picture and sheet on screen: -1 none yet, else 0 or 1
};
