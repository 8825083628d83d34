#pragma once

#include "WindowEdges.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class QMouseEvent;
class QWidget;
class QWindow;

// Moves and resizes a frameless window by the mouse, with the left button.
// A press that reaches the window itself moves it; a press in the band of
// three pixels inside an edge resizes it, whatever child lies over the band
// (the status bar, the encrypted-data cover): the window's QWindow hands the
// band's events to the window before any child sees them, and shows the
// band's cursor whichever child was under the pointer last.
class WindowEdgeDrag final : public QObject
{
public:
    explicit WindowEdgeDrag(QWidget &window);

    // The window's own mouse handlers.
    void press(QMouseEvent *event);
    void move(QMouseEvent *event);
    void release(QMouseEvent *event);
    // The arrow again once the pointer is far inside every edge.
    void resetCursorInside();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint topLeftPixel() const;
    QPoint bottomRightPixel() const;
    EdgeRegion regionAt(const QPoint &pointer) const;
    bool resizing() const { return leftPressed && resizeRegion != EdgeRegion::None; }
    // Sees the window's events from its QWindow on, once it has one.
    void watchWindowHandle();
    // True when the event, seen by the QWindow, was the window's own.
    bool takeBandEvent(QMouseEvent *event);
    void updateResizeRegion(const QPoint &pointer);
    void showCursor(Qt::CursorShape shape);

    QWidget &window;
    QPointer<QWindow> watchedHandle;
    bool leftPressed = false;
    QPoint dragPosition;
    EdgeRegion resizeRegion = EdgeRegion::None;
};
