#pragma once

#include <QWidget>

namespace Ui {
class UICircularVol;
}

// A knob that shows an output volume in whole dB: the number in its centre
// and a yellow arc on a grey ring. It takes no input; its owner sets the
// value, the volume in whole dB plus 60.
class UICircularVol final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UICircularVol)

public:
    explicit UICircularVol(QWidget *parent = nullptr);
    ~UICircularVol() override;

    // Shows v (not clamped): the text v - 60 and its arc.
    void setValue(int v);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::UICircularVol *ui;
    int value = 56;
    // The ring's square, from the size the form gives; a later resize keeps it.
    int knobWidth = 0;
    int knobHeight = 0;
    int knobSide = 0;
};
