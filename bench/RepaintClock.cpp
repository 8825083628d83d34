/*
 * Times the repaints of one window by handling its update requests itself and stamping wall and
 * CPU time as each ends. The filter set in the constructor is enough for the timing; collect()
 * adds the same filter to the application, so that paint events of child widgets pass through it
 * and add to the region measured at the repaint's end.
 */
#include "RepaintClock.h"

#include "ProgramRun.h"

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

RepaintClock::RepaintClock(QWidget *window)
    : window(window)
{
    window->installEventFilter(this);
}

RepaintClock::~RepaintClock()
{
    collect(false);
    window->removeEventFilter(this);
}

void RepaintClock::collect(bool on)
{
    if (on == collecting)
        return;
    collecting = on;
    painted = QRegion();
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

qint64 RepaintClock::paintedArea(int index) const
{
    return index >= 0 && index < int(areas.size()) ? areas[size_t(index)] : 0;
}

bool RepaintClock::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window && event->type() == QEvent::UpdateRequest) {
        // The window's own handling, run here so that its end can be noted.
        watched->event(event);
        ends.push_back(monotonicMs());
        cpuEnds.push_back(threadCpuMs());
        qint64 area = 0;
        // The rectangles of a QRegion never overlap, so their sum counts each pixel once.
        for (const QRect &r : painted)
            area += qint64(r.width()) * r.height();
        areas.push_back(area);
        painted = QRegion();
        // Stops delivery: the window would otherwise repaint again, and while collecting its own
        // filter would count the repaint twice.
        return true;
    }
    if (collecting && event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == window)
            painted |= static_cast<QPaintEvent *>(event)->region().translated(widget->mapTo(window, QPoint()));
    }
    return false;
}
