#pragma once

#include <QWidget>

namespace Ui {
class UIMixItemI;
}

// One cell of the mixer matrix: the level, 0 to 100, at which one source
// feeds one output, with an on/off switch beside it (off at level 0).
//
// The cell keeps no level of its own: it reads and writes the source's byte
// of the output in the working record, and change detection sends it. It
// tells its host which cell the user works in through sendOpt only, so any
// screen can host it.
class UIMixItemI final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMixItemI)

public:
    explicit UIMixItemI(QWidget *parent = nullptr);
    ~UIMixItemI() override;

    // Places the cell at output ch and source id (0..28), then shows it.
    void setPosition(int ch, int id);
    int channel() const { return ch; }
    int source() const { return id; }

    // Shows the stored level and its switch.
    void refresh();
    // Selected: the highlight, and the level edit takes the focus.
    void setSelected(bool selected);
    // The host dresses the cell's normal look from an ancestor's sheet
    // (mixCellsAreaStyle), set before the cell is polished: the cell sets a
    // sheet of its own only while selected. Hundreds of cells polish and
    // paint faster without a sheet each.
    void takeNormalLookFromHost();

    // The stored level; 0 for a source or output that does not exist.
    int value() const;
    // Stores the level (callers pass 0..100) and shows its switch; the text
    // stays as it is.
    void setValue(int v);
    void showValue(int v);
    void increaseValue();
    void decreaseValue();

signals:
    // The user works in the cell of output ch and source id.
    void sendOpt(int ch, int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void childEvent(QChildEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void leVal_textChanged(const QString &edit);
    void leVal_returnPress();
    void on_btnSW_clicked();

private:
    void pressInValue();
    void keyInValue(int key);
    void stepValue(bool up);
    void moveCursor(bool right);
    void showSwitch(int v);
    void paintFrameAlone();
    bool paintPart(QObject *watched);

    Ui::UIMixItemI *ui;
    int ch = 0;
    int id = 0;
    bool edited = false;  // the user changed the text since its last commit
    // The look on screen, so that a sheet is set only when it changes: -1
    // nothing yet, else false/true.
    int shownSelected = -1;
    bool normalLookFromHost = false;
};
