#pragma once

#include <QWidget>

class QPushButton;

// What the program's title bars share. A press on a free part of the bar
// arms a drag; every move with the left button held moves the window by the
// cursor's movement since the previous event, so the window never jumps to
// the cursor and is moved whatever its state. A double-click toggles
// maximised, and the maximise button shows what it would do next.
class WindowTitleBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WindowTitleBar)

public:
    // Logs the window state, sets the maximise button's picture and
    // re-evaluates its style.
    void updateMaximize();

protected:
    explicit WindowTitleBar(QWidget *parent);

    // The bar's maximise button, for the pictures.
    virtual QPushButton *maximizeButton() const = 0;
    void toggleMaximized();

    void mousePressEvent(QMouseEvent *event) final;
    void mouseReleaseEvent(QMouseEvent *event) final;
    void mouseDoubleClickEvent(QMouseEvent *event) final;
    void mouseMoveEvent(QMouseEvent *event) final;

protected slots:
    // Bound by name to the bar's buttons btnMax and btnMin.
    void on_btnMax_clicked() { toggleMaximized(); }
    void on_btnMin_clicked();

private:
    int lastX = 0;  // the cursor at the last press or move
    int lastY = 0;
    bool dragging = false;
};
