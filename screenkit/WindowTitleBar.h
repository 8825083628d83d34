#pragma once

#include <QWidget>

class QIcon;
class QPushButton;

// What the program's title bars share. A press on a free part of the bar
// arms a drag; every move with the left button held moves the window by the
// cursor's movement since the previous event, so the window never jumps to
// the cursor and is moved whatever its state. A double-click toggles
// maximised, and the maximise button shows what it would do next. Installed
// as an event filter on its window, a bar follows the window's title, icon,
// state and size.
class WindowTitleBar : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(WindowTitleBar)

public:
    // Shows the maximise button for the window's current state.
    virtual void updateMaximize();

protected:
    explicit WindowTitleBar(QWidget *parent);

    // The bar's maximise button, for the pictures.
    virtual QPushButton *maxButton() const = 0;
    // Where the bar shows its window's title and icon.
    virtual void showWindowTitle(const QString &title) = 0;
    virtual void showWindowIcon(const QIcon &icon) = 0;

    void toggleMaximized();
    // The maximise button's picture for a maximised or a normal window, with
    // its style sheet evaluated again.
    void showMaximizeButton(bool maximised);
    // Fades `window` out over one second, then closes it. The fade goes with
    // the window if the window goes first.
    static void fadeOutAndClose(QWidget *window);

    // For the bar's window: its title, icon, state and size changes are shown
    // and reported handled, so the window's own handlers never see them (its
    // layout still follows a resize).
    bool eventFilter(QObject *watched, QEvent *event) override;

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
