/*
 * Turns mouse events on a title bar into window moves and keeps the maximise button's picture in
 * step with the window state.
 */
#include "TitleBarDrag.h"

#include <QDebug>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

namespace {

void showMaximizeIcon(QPushButton *btnMax, bool maximised)
{
    btnMax->setIcon(QIcon(maximised ? QStringLiteral(":/images/res.png") : QStringLiteral(":/images/exp.png")));
}

} // namespace

void TitleBarDrag::press(const QMouseEvent *event)
{
    // Global coordinates do not shift as the window moves under the cursor.
    lastX = event->globalPos().x();
    lastY = event->globalPos().y();
    dragging = true;
}

void TitleBarDrag::move(QWidget *window, const QMouseEvent *event)
{
    const QPoint cursor = event->globalPos();
    // From (100, 50) to (103, 48) the window moves by (3, -2).
    if (dragging && (event->buttons() & Qt::LeftButton))
        window->move(window->pos() + cursor - QPoint(lastX, lastY));
    // Stored even when nothing is dragged, so the next step starts from here.
    lastX = cursor.x();
    lastY = cursor.y();
}

void TitleBarDrag::toggleMaximized(QWidget *window, QPushButton *btnMax)
{
    // Read before the switch: it picks the call and then the picture.
    const bool maximise = !window->isMaximized();
    if (maximise)
        window->showMaximized();
    else
        window->showNormal();
    showMaximizeIcon(btnMax, maximise);
}

void TitleBarDrag::updateMaximize(const QWidget *window, QPushButton *btnMax)
{
    const bool maximised = window->isMaximized();
    qDebug().noquote() << "updateMaximize bMaximize:" << (maximised ? "true" : "false");
    showMaximizeIcon(btnMax, maximised);
    btnMax->style()->unpolish(btnMax);
    btnMax->style()->polish(btnMax);
}
