#pragma once

#include "device/MixGridCursor.h"

#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UIMixItemI;

namespace Ui {
class UIMMIX;
}

// Page 1: the levels at which the 29 sources feed the outputs, and the
// notes of the sources and of the car.
//
// Row r is source r - 1 and column c output c - 1; every crossing is a
// UIMixItemI. The page shows 23 sources and 12 outputs: the rows of sources
// 12 to 17 and the columns of outputs 12 to 15 are hidden once, for good. The
// cells write the levels; the page keeps the cursor (the cell the user works
// in, with its row caption and column label), the captions and the notes.
class UIMMIX final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMMIX)

public:
    static constexpr int rowCount = 29;
    static constexpr int columnCount = 16;

    explicit UIMMIX(QWidget *parent = nullptr);
    ~UIMMIX() override;

    // Shows every level and note again, and the captions after a change of
    // language; the cursor stays.
    void flashPage();

private slots:
    // The cursor moves to output cch and source cid, which become the
    // current output and source.
    void recOpt(int cch, int cid);

    // Every change of a note's text stores the note and writes it to the
    // settings file; Return writes it once more.
    void leNote_1_returnPress() { storeNote(1); }
    void leNote_2_returnPress() { storeNote(2); }
    void leNote_3_returnPress() { storeNote(3); }
    void leNote_4_returnPress() { storeNote(4); }
    void leNote_5_returnPress() { storeNote(5); }
    void leNote_6_returnPress() { storeNote(6); }
    void leNote_7_returnPress() { storeNote(7); }
    void leNote_8_returnPress() { storeNote(8); }
    void leNote_9_returnPress() { storeNote(9); }
    void leNote_10_returnPress() { storeNote(10); }
    void leNote_11_returnPress() { storeNote(11); }
    void leNote_12_returnPress() { storeNote(12); }
    void leNote_13_returnPress() { storeNote(13); }
    void leNote_14_returnPress() { storeNote(14); }
    void leNote_15_returnPress() { storeNote(15); }
    void leNote_16_returnPress() { storeNote(16); }
    void leNote_17_returnPress() { storeNote(17); }
    void leNote_18_returnPress() { storeNote(18); }
    void leNote_19_returnPress() { storeNote(19); }
    void leNote_20_returnPress() { storeNote(20); }
    void leNote_21_returnPress() { storeNote(21); }
    void leNote_22_returnPress() { storeNote(22); }
    void leNote_23_returnPress() { storeNote(23); }
    void leNote_24_returnPress() { storeNote(24); }
    void leNote_25_returnPress() { storeNote(25); }
    void leNote_26_returnPress() { storeNote(26); }
    void leNote_27_returnPress() { storeNote(27); }
    void leNote_28_returnPress() { storeNote(28); }
    void leNote_29_returnPress() { storeNote(29); }
    void leCar_returnPress() { storeCarNote(); }
    void leNote_1_textChanged(const QString &) { storeNote(1); }
    void leNote_2_textChanged(const QString &) { storeNote(2); }
    void leNote_3_textChanged(const QString &) { storeNote(3); }
    void leNote_4_textChanged(const QString &) { storeNote(4); }
    void leNote_5_textChanged(const QString &) { storeNote(5); }
    void leNote_6_textChanged(const QString &) { storeNote(6); }
    void leNote_7_textChanged(const QString &) { storeNote(7); }
    void leNote_8_textChanged(const QString &) { storeNote(8); }
    void leNote_9_textChanged(const QString &) { storeNote(9); }
    void leNote_10_textChanged(const QString &) { storeNote(10); }
    void leNote_11_textChanged(const QString &) { storeNote(11); }
    void leNote_12_textChanged(const QString &) { storeNote(12); }
    void leNote_13_textChanged(const QString &) { storeNote(13); }
    void leNote_14_textChanged(const QString &) { storeNote(14); }
    void leNote_15_textChanged(const QString &) { storeNote(15); }
    void leNote_16_textChanged(const QString &) { storeNote(16); }
    void leNote_17_textChanged(const QString &) { storeNote(17); }
    void leNote_18_textChanged(const QString &) { storeNote(18); }
    void leNote_19_textChanged(const QString &) { storeNote(19); }
    void leNote_20_textChanged(const QString &) { storeNote(20); }
    void leNote_21_textChanged(const QString &) { storeNote(21); }
    void leNote_22_textChanged(const QString &) { storeNote(22); }
    void leNote_23_textChanged(const QString &) { storeNote(23); }
    void leNote_24_textChanged(const QString &) { storeNote(24); }
    void leNote_25_textChanged(const QString &) { storeNote(25); }
    void leNote_26_textChanged(const QString &) { storeNote(26); }
    void leNote_27_textChanged(const QString &) { storeNote(27); }
    void leNote_28_textChanged(const QString &) { storeNote(28); }
    void leNote_29_textChanged(const QString &) { storeNote(29); }
    void leCar_textChanged(const QString &) { storeCarNote(); }

    void on_btnOCSelect_clicked();

private:
    void findParts();
    void styleParts();
    void hideUnusedRowsAndColumns();
    void wireNotes();
    void placeCells();
    void setFonts();

    void refreshCells();
    void updateHeaderSelection();
    // The grid scrolls just enough to show the cursor's cell whole.
    void showCursorCell(int output, int source);
    void showCaptions();
    void showNotes();
    void storeNote(int row);
    void storeCarNote();

    Ui::UIMMIX *ui;
    MixGridCursor cursor{columnCount, rowCount};
    int lastLanguage = 255;

    // The form's numbered parts, index = number - 1.
    std::array<QGroupBox *, rowCount> rows{};
    std::array<QLineEdit *, rowCount> noteEdits{};
    std::array<QPushButton *, rowCount> rowButtons{};
    std::array<QLabel *, columnCount> columnLabels{};
    std::array<std::array<UIMixItemI *, columnCount>, rowCount> cells{};
    // Which captions show the cursor, so that a sheet is set only on a change.
    std::array<bool, rowCount> rowCursorShown{};
    std::array<bool, columnCount> columnCursorShown{};
};
