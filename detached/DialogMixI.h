#pragma once

#include "device/MixGridCursor.h"

#include <QDialog>

#include <array>

class QPushButton;
class UIMixItemI;

namespace Ui {
class DialogMixI;
}

// The input mixing dialog: the levels of sources 0 to 11 (high level 1 to 10
// and the two rows captioned Bluetooth, which edit sources 10 and 11) in
// outputs 0 to 9, one mixer cell at each crossing. The cells read and write
// the working record themselves; the dialog places and captions them and
// keeps one highlighted, the last one that reported the user's work. It
// leaves the mixer page's current position alone.
class DialogMixI final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogMixI)

public:
    static constexpr int outputCount = 10;
    static constexpr int sourceCount = 12;

    explicit DialogMixI(QWidget *parent = nullptr);
    ~DialogMixI() override;

    // Shows every level again, and the captions when the language changed
    // since the last call (the first call always sets them).
    void updateLanguage();

private slots:
    // The highlight moves to the cell of output cch and source cid.
    void recOpt(int cch, int cid);

private:
    void placeCells();
    void showCaptions();

    Ui::DialogMixI *ui;
    MixGridCursor cursor{outputCount, sourceCount};
    int shownLanguage = 255;

    // The form's numbered parts, index = number - 1.
    std::array<QPushButton *, sourceCount> rowButtons{};
    std::array<std::array<UIMixItemI *, outputCount>, sourceCount> cells{};
};
