#include "OverlayRepaint.h"

#include <QEvent>
#include <QWidget>

OverlayRepaint::OverlayRepaint(QWidget *overlay)
    : QObject(overlay)
    , overlay(overlay)
{
    overlay->window()->installEventFilter(this);
}

bool OverlayRepaint::eventFilter(QObject *watched, QEvent *event)
{
    // The window paints what is dirty when it takes its update request: the
    // overlay joins that pass. Marking it dirty posts no further request,
    // since one is being taken.
    if (event->type() == QEvent::UpdateRequest && overlay->isVisible())
        overlay->update();
    return QObject::eventFilter(watched, event);
}
