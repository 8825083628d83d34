#pragma once

#include "device/MixGridCursor.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class UIMixChItem;

namespace Ui {
class DialogMixCh;
}

// The channel mixing dialog: how inputs 0 to 9 feed outputs 0 to 15, one
// mixing strip at each crossing, and two presets that set sixteen fixed
// crossings to 0 or to 100. It shows as many output columns as the device
// has outputs in use, in pairs, and keeps one strip highlighted, the last
// one that reported the user's work. The strips read and write the working
// record themselves.
//
// The rows captioned low level, Bluetooth and player edit entries 4 to 9 of
// each output's mix, as the form places them.
class DialogMixCh final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogMixCh)

public:
    static constexpr int outputCount = 16;
    static constexpr int inputCount = 10;

    explicit DialogMixCh(QWidget *parent = nullptr);
    ~DialogMixCh() override;

    // Shows the levels of the shown columns again, and the captions when the
    // language changed since the last call (the first call always sets them).
    void updateLanguage();

private slots:
    void on_btnA_clicked();
    void on_btnN_clicked();
    // The highlight moves to the strip of output cch and input cid.
    void recOpt(int cch, int cid);

private:
    // Outputs 0..5 always show; the others by OutMaxCh, in pairs (12..15 as one).
    static int shownOutputs();
    void placeStrips();
    void hideColumns();
    void applyPreset(QPushButton *chosen, QPushButton *other, int level);
    void showCaptions();

    Ui::DialogMixCh *ui;
    MixGridCursor cursor{outputCount, inputCount};
    int shownLanguage = 255;

    // The form's numbered parts, index = number - 1.
    std::array<QPushButton *, inputCount> rowButtons{};
    std::array<QLabel *, outputCount> columnLabels{};
    std::array<std::array<UIMixChItem *, outputCount>, inputCount> strips{};
};
