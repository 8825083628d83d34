#pragma once

#include <QWidget>

namespace Ui {
class UIMixChItem;
}

// One strip of the channel mixing dialog: the level, 0 to 100, at which
// input `id` feeds output `ch`, with a minus button, a slider, a plus button
// and an edit of three characters. It reads and writes the input's byte of
// the output in the working record itself (inputs 0..15 have one; any other
// input reads 0 and writes nothing) and tells its dialog that the user
// picked it through sendOpt only.
//
// The slider runs its handler whenever its position changes, also when the
// strip shows a stored level: a stored level above 100, which the slider
// cannot show, is then stored as 100. The edit commits on Return only.
class UIMixChItem final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMixChItem)

public:
    explicit UIMixChItem(QWidget *parent = nullptr);
    ~UIMixChItem() override;

    // Places the strip at output ch and input id, then shows it.
    void setPosition(int ch, int id);
    int channel() const { return ch; }
    int input() const { return id; }

    // Shows the stored level in the slider and the edit.
    void refresh();
    // The selected or the normal frame; the focus stays where it is.
    void setSelected(bool selected);

    // The stored level; 0 for an input outside 0..15.
    int value() const;
    // Stores the low 8 bits of `level`; nothing for an input outside 0..15.
    void setValue(int level);

signals:
    // The user picked the strip; always its own output and input.
    void sendOpt(int ch, int id);

protected:
    // Filters nothing; no object installs the strip as its filter.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_btnSUB_clicked();
    void on_btnINC_clicked();
    void on_hsVal_valueChanged(int value);
    void on_leVal_returnPressed();
    void on_groupBox_clicked();
    void on_hsVal_sliderPressed();

private:
    // Stores `level` and shows it in the slider and the edit.
    void changeLevel(int level);
    void showLevel(int level);

    Ui::UIMixChItem *ui;
    int ch = 0;
    int id = 0;
    int curValue = 0;
    // The frame on screen: -1 none set yet, else false/true.
    int shownSelected = -1;
};
