#pragma once

#include <QObject>

class QWidget;

// Keeps a half-transparent overlay drawn above a sibling that carries a
// graphics effect (the encrypted-data cover above the blurred page stack).
//
// An effect repaints the bounding rectangle of what changed under it, while
// the widgets above it repaint only what changed: a small repaint under the
// effect (an EQ marker's pulse) painted the page over the cover wherever the
// two differ. So every repaint of the window repaints the whole overlay while
// it shows, in the same pass.
class OverlayRepaint final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(OverlayRepaint)

public:
    // Watches the overlay's window; lives as the overlay's child.
    explicit OverlayRepaint(QWidget *overlay);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *overlay;
};
