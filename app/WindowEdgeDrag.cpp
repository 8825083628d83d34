#include "WindowEdgeDrag.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowEdgeDrag::WindowEdgeDrag(QWidget &window)
    : window(window)
{
    // The QWindow exists once the window is first shown.
    window.installEventFilter(this);
}

void WindowEdgeDrag::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    leftPressed = true;
    if (resizeRegion == EdgeRegion::None)
        dragPosition = event->globalPos() - window.frameGeometry().topLeft();
}

void WindowEdgeDrag::move(QMouseEvent *event)
{
    const QPoint pointer = event->globalPos();
    if (!leftPressed) {
        updateResizeRegion(pointer);
        return;
    }
    if (resizeRegion == EdgeRegion::None) {
        window.move(pointer - dragPosition);
        event->accept();
        return;
    }
    window.setGeometry(resizedFrame(resizeRegion, topLeftPixel(), bottomRightPixel(), pointer, window.minimumSize()));
}

void WindowEdgeDrag::release(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    leftPressed = false;
    window.releaseMouse();
    showCursor(Qt::ArrowCursor);
}

// The pointer's position is asked of the X server only when the cursor is
// not the arrow already.
void WindowEdgeDrag::resetCursorInside()
{
    if (window.cursor().shape() != Qt::ArrowCursor && isWellInside(topLeftPixel(), bottomRightPixel(), QCursor::pos()))
        window.setCursor(Qt::ArrowCursor);
}

bool WindowEdgeDrag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &window) {
        if (event->type() == QEvent::Show)
            watchWindowHandle();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return watched == watchedHandle && takeBandEvent(static_cast<QMouseEvent *>(event));
    default:
        return false;
    }
}

QPoint WindowEdgeDrag::topLeftPixel() const
{
    return window.mapToGlobal(QPoint(0, 0));
}

QPoint WindowEdgeDrag::bottomRightPixel() const
{
    return window.mapToGlobal(QPoint(window.width() - 1, window.height() - 1));
}

EdgeRegion WindowEdgeDrag::regionAt(const QPoint &pointer) const
{
    return edgeRegionAt(topLeftPixel(), bottomRightPixel(), pointer);
}

void WindowEdgeDrag::watchWindowHandle()
{
    QWindow *handle = window.windowHandle();
    if (handle == watchedHandle)
        return;
    if (watchedHandle)
        watchedHandle->removeEventFilter(this);
    watchedHandle = handle;
    if (handle)
        handle->installEventFilter(this);
}

// Every move without a button sets the cursor, also where a child would
// swallow it; a move in a band, a left press there and all that follows it
// until the release are the window's alone. An open popup keeps its clicks.
bool WindowEdgeDrag::takeBandEvent(QMouseEvent *event)
{
    if (QApplication::activePopupWidget())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (resizing()) {
            move(event);
            return true;
        }
        if (event->buttons() != Qt::NoButton)
            return false;
        updateResizeRegion(event->globalPos());
        return resizeRegion != EdgeRegion::None;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() != Qt::LeftButton || regionAt(event->globalPos()) == EdgeRegion::None)
            return false;
        press(event);
        return true;
    case QEvent::MouseButtonRelease:
        if (!resizing() || event->button() != Qt::LeftButton)
            return false;
        release(event);
        return true;
    default:
        return false;
    }
}

void WindowEdgeDrag::updateResizeRegion(const QPoint &pointer)
{
    resizeRegion = regionAt(pointer);
    showCursor(edgeCursor(resizeRegion));
}

// A child with a cursor of its own (an edit, a mixer cell) that the pointer
// left for the band would keep showing its cursor there: the band's shape
// goes to the QWindow itself. The arrow is the window's, so the child under
// the pointer shows its own again.
void WindowEdgeDrag::showCursor(Qt::CursorShape shape)
{
    if (window.cursor().shape() != shape)
        window.setCursor(shape);
    QWindow *handle = window.windowHandle();
    if (shape != Qt::ArrowCursor && handle && handle->cursor().shape() != shape)
        handle->setCursor(shape);
}
