/*
 * Holds one pending widget, stored by setWidget and consumed by takeWaitingWidget, which then does
 * nothing until another is stored.
 */
#include "DeferredScrollArea.h"

#include <QEvent>

DeferredScrollArea::DeferredScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

void DeferredScrollArea::setWidget(QWidget *widget)
{
    widget->setParent(viewport());
    waiting = widget;
}

void DeferredScrollArea::takeWaitingWidget()
{
    if (!waiting)
        return;
    QWidget *widget = waiting;
    waiting = nullptr;
    QScrollArea::setWidget(widget);
}

bool DeferredScrollArea::event(QEvent *event)
{
    // Done before the base class handles the event, so the widget is already in place.
    if (event->type() == QEvent::Polish)
        takeWaitingWidget();
    return QScrollArea::event(event);
}
