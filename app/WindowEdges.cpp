/*
 * Works out the geometry of resizing a window by its edges, in pixels and without touching a
 * widget. edgeRegionAt() names the edge or corner under the pointer, edgeCursor() gives its
 * cursor, and resizedFrame() gives the frame that a drag of that region leads to. Corner points
 * are inclusive: bottomRight is the window's last pixel.
 */
#include "WindowEdges.h"

namespace {

constexpr int bandWidth = 3;
// Wider than the band, so a pointer 3 to 20 pixels from an edge is neither in a band nor well
// inside.
constexpr int insideMargin = 20;

bool within(int value, int from, int to)
{
    return value >= from && value <= to;
}

// Gives the new left edge, or the old one if the window would get too narrow. With the right edge
// at 499 and a minimum of 200, x = 298 is taken and x = 299 is not. Without this test, restoring
// the minimum width from the new left edge would push the right edge along.
int movedLeft(int x, const QPoint &topLeft, const QPoint &bottomRight, int minWidth)
{
    return bottomRight.x() - x > minWidth ? x : topLeft.x();
}

int movedTop(int y, const QPoint &topLeft, const QPoint &bottomRight, int minHeight)
{
    return bottomRight.y() - y > minHeight ? y : topLeft.y();
}

} // namespace

EdgeRegion edgeRegionAt(const QPoint &topLeft, const QPoint &bottomRight, const QPoint &pointer)
{
    const int x = pointer.x();
    const int y = pointer.y();
    // With the left edge at 100 and the right one at 499, the bands are 100 to 102 and 497 to 499.
    const bool left = within(x, topLeft.x(), topLeft.x() + bandWidth - 1);
    const bool right = within(x, bottomRight.x() - bandWidth + 1, bottomRight.x());
    const bool top = within(y, topLeft.y(), topLeft.y() + bandWidth - 1);
    const bool bottom = within(y, bottomRight.y() - bandWidth + 1, bottomRight.y());
    // Corners come before the sides: a pointer in a corner is in two bands, and a side tested
    // first would hide the corner.
    if (left && top)
        return EdgeRegion::TopLeft;
    if (right && bottom)
        return EdgeRegion::BottomRight;
    if (left && bottom)
        return EdgeRegion::BottomLeft;
    if (right && top)
        return EdgeRegion::TopRight;
    if (left)
        return EdgeRegion::Left;
    if (right)
        return EdgeRegion::Right;
    if (top)
        return EdgeRegion::Top;
    if (bottom)
        return EdgeRegion::Bottom;
    return EdgeRegion::None;
}

Qt::CursorShape edgeCursor(EdgeRegion region)
{
    switch (region) {
    case EdgeRegion::Top:
    case EdgeRegion::Bottom:
        return Qt::SizeVerCursor;
    case EdgeRegion::Left:
    case EdgeRegion::Right:
        return Qt::SizeHorCursor;
    case EdgeRegion::TopLeft:
    case EdgeRegion::BottomRight:
        return Qt::SizeFDiagCursor;
    case EdgeRegion::BottomLeft:
    case EdgeRegion::TopRight:
        return Qt::SizeBDiagCursor;
    case EdgeRegion::None:
        break;
    }
    return Qt::ArrowCursor;
}

// Moves only the edges of the region; the opposite ones stay where they are. The minimum is
// applied to the left and top edges only, as a size enforced from a fixed top left corner leaves
// the window in place.
QRect resizedFrame(EdgeRegion region, const QPoint &topLeft, const QPoint &bottomRight, const QPoint &pointer,
                   const QSize &minimum)
{
    QRect frame(topLeft, bottomRight);
    const int x = pointer.x();
    const int y = pointer.y();
    switch (region) {
    case EdgeRegion::Top:
        frame.setTop(movedTop(y, topLeft, bottomRight, minimum.height()));
        break;
    case EdgeRegion::Bottom:
        frame.setBottom(y - 1);
        break;
    case EdgeRegion::Left:
        frame.setLeft(movedLeft(x, topLeft, bottomRight, minimum.width()));
        break;
    case EdgeRegion::Right:
        // The window ends one pixel before the pointer: with the left edge at 100, a pointer at
        // 600 gives a right edge of 599 and a width of 500.
        frame.setRight(x - 1);
        break;
    case EdgeRegion::TopLeft:
        frame.setLeft(movedLeft(x, topLeft, bottomRight, minimum.width()));
        frame.setTop(movedTop(y, topLeft, bottomRight, minimum.height()));
        break;
    case EdgeRegion::BottomLeft:
        frame.setBottom(y - 1);
        frame.setLeft(movedLeft(x, topLeft, bottomRight, minimum.width()));
        break;
    case EdgeRegion::BottomRight:
        frame.setRight(x - 1);
        frame.setBottom(y - 1);
        break;
    case EdgeRegion::TopRight:
        frame.setRight(x - 1);
        frame.setTop(movedTop(y, topLeft, bottomRight, minimum.height()));
        break;
    case EdgeRegion::None:
        break;
    }
    return frame;
}

// Both limits are exclusive: between edges at 100 and 499, x must be 121 to 478.
bool isWellInside(const QPoint &topLeft, const QPoint &bottomRight, const QPoint &pointer)
{
    return pointer.x() > topLeft.x() + insideMargin && pointer.x() < bottomRight.x() - insideMargin
        && pointer.y() > topLeft.y() + insideMargin && pointer.y() < bottomRight.y() - insideMargin;
}
