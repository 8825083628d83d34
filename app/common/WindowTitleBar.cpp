/*
 * Turns clicks and drags on the bar into changes of window(), the top-level window holding it.
 * Subclasses must have their maximise button ready before a toggle or updateMaximize(), since both
 * use it directly.
 */
#include "WindowTitleBar.h"

#include "device/LogCategories.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

namespace {

void showMaximizeIcon(QPushButton *btnMax, bool maximised)
{
    btnMax->setIcon(QIcon(maximised ? QStringLiteral(":/images/res.png") : QStringLiteral(":/images/exp.png")));
}

} // namespace

WindowTitleBar::WindowTitleBar(QWidget *parent)
    : QWidget(parent)
{
}

void WindowTitleBar::updateMaximize()
{
    const bool maximised = window()->isMaximized();
    qCDebug(lcScreens).noquote() << "updateMaximize bMaximize:" << (maximised ? "true" : "false");
    QPushButton *btnMax = maximizeButton();
    showMaximizeIcon(btnMax, maximised);
    // Removing and reapplying the style makes Qt evaluate the button's style again.
    btnMax->style()->unpolish(btnMax);
    btnMax->style()->polish(btnMax);
}

void WindowTitleBar::toggleMaximized()
{
    const bool maximise = !window()->isMaximized();
    if (maximise)
        window()->showMaximized();
    else
        window()->showNormal();
    // Uses the state just requested rather than asking the window again.
    showMaximizeIcon(maximizeButton(), maximise);
}

void WindowTitleBar::on_btnMin_clicked()
{
    window()->showMinimized();
}

void WindowTitleBar::mousePressEvent(QMouseEvent *event)
{
    // Global coordinates, because local ones shift as the window moves.
    lastX = event->globalPos().x();
    lastY = event->globalPos().y();
    dragging = true;
}

void WindowTitleBar::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

void WindowTitleBar::mouseDoubleClickEvent(QMouseEvent *)
{
    toggleMaximized();
}

void WindowTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint cursor = event->globalPos();
    // From (100, 50) to (108, 47) the window moves 8 right and 3 up.
    if (dragging && (event->buttons() & Qt::LeftButton))
        window()->move(window()->pos() + cursor - QPoint(lastX, lastY));
    lastX = cursor.x();
    lastY = cursor.y();
}
