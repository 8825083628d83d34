#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

// The geometry of moving and resizing a frameless window by its edges: a
// band of three pixels inside each edge, in global coordinates. `topLeft` and
// `bottomRight` are the window's first and last pixel.
enum class EdgeRegion {
    Top = 0,
    Bottom = 1,
    Left = 2,
    Right = 3,
    TopLeft = 4,
    BottomLeft = 5,
    BottomRight = 6,
    TopRight = 7,
    None = 8,  // inside: the window moves
};

EdgeRegion edgeRegionAt(const QPoint &topLeft, const QPoint &bottomRight, const QPoint &pointer);
Qt::CursorShape edgeCursor(EdgeRegion region);

// The window's new frame while `region` is dragged to `pointer`. An edge
// that would bring the width or height to `minimum` or below stays where it
// was; right and bottom follow the pointer, ending a pixel before it.
QRect resizedFrame(EdgeRegion region, const QPoint &topLeft, const QPoint &bottomRight, const QPoint &pointer,
                   const QSize &minimum);

// More than 20 pixels inside every edge: far from any resize band.
bool isWellInside(const QPoint &topLeft, const QPoint &bottomRight, const QPoint &pointer);
