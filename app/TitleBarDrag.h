#pragma once

#include <QtGlobal>

class QMouseEvent;
class QPushButton;
class QWidget;

// What the program's title bars share: a press on a free part of the bar
// arms a drag, every move with the left button held moves the window by the
// cursor's movement since the previous event (so it never jumps to the
// cursor), and the maximise button follows the window state.
class TitleBarDrag final
{
public:
    void press(const QMouseEvent *event);
    void release() { dragging = false; }
    void move(QWidget *window, const QMouseEvent *event);

    // Maximised: back to normal; otherwise maximised. The button shows the
    // picture of what it would do next.
    static void toggleMaximized(QWidget *window, QPushButton *btnMax);
    // Logs the state, sets the button's picture and re-evaluates its style.
    static void updateMaximize(const QWidget *window, QPushButton *btnMax);

private:
    int lastX = 0;
    int lastY = 0;
    bool dragging = false;
};
