/*
 * Switches pages with a single repaint of the stack and keeps its background filled when styles
 * change.
 */
#include "PageStack.h"

#include <QEvent>

PageStack::PageStack(QWidget *parent)
    : QStackedWidget(parent)
{
}

void PageStack::showPage(int index)
{
    if (index == currentIndex())
        return;
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setCurrentIndex(index);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    // Clearing the attribute directly schedules no repaint, unlike setUpdatesEnabled(true).
    update();
}

bool PageStack::event(QEvent *event)
{
    const bool handled = QStackedWidget::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        setAutoFillBackground(true);
    return handled;
}
