#pragma once

#include "SystemValues.h"

#include <QDialog>

namespace Ui {
class DialogNoiseT;
}

// Sets the noise-gate threshold, system byte 11, read here as byte - 145 dB
// within 25..125 (-120 dB to -20 dB). The system page reads the same byte
// as byte - 120 dB with 0 for off; the two never agree.
class DialogNoiseT final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogNoiseT)

public:
    static constexpr quint8 lowestByte = dialogNoiseGate.lowest;    // -120 dB
    static constexpr quint8 highestByte = dialogNoiseGate.highest;  // -20 dB

    explicit DialogNoiseT(QWidget *parent = nullptr);
    ~DialogNoiseT() override;

    // Shows the threshold, which brings a byte below 25 up to 25 in the
    // working record, and re-translates when the language changed.
    void updateLanguage();
    void showThreshold();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_BtnOK_clicked();
    void leNoise_textChanged(const QString &edit);
    void leNoise_returnPress();

private:
    void step(bool up);

    Ui::DialogNoiseT *ui;
    bool edited = false;
    int shownLanguage = 255;
};
