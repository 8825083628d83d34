#pragma once

#include <QDialog>

namespace Ui {
class DialogShutDownDelay;
}

// Sets the device's power-off delay, 0..255 s (system byte 15 of the working
// record), with a slider, two step buttons and the wheel. Every step takes
// effect in the working record at once; change detection sends it.
class DialogShutDownDelay final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogShutDownDelay)

public:
    explicit DialogShutDownDelay(QWidget *parent = nullptr);
    ~DialogShutDownDelay() override;

    // Puts the stored value on the slider and into the field.
    void refresh();
    void showValue();

protected:
    // Installed on the field; passes every event on.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_btnVolSub_clicked();
    void on_btnVolInc_clicked();
    void on_hsVol_valueChanged(int value);

private:
    void stepDelay(int step);
    void showSlider(int seconds);

    Ui::DialogShutDownDelay *ui;
    // The title is translated once, at construction; nothing reads this.
    int lastLanguage = 255;
};
