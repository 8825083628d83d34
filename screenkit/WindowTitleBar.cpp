/*
 * Turns mouse input on the bar into window moves and state changes, and window events into updates
 * of the bar. The filter passes titles and icons to the subclass's overrides and answers size or
 * state changes through updateMaximize(). Dragging relies on the last cursor position, shared by
 * the press and move handlers.
 */
#include "WindowTitleBar.h"

#include "device/LogCategories.h"

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPropertyAnimation>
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
    showMaximizeButton(maximised);
}

void WindowTitleBar::showMaximizeButton(bool maximised)
{
    QPushButton *btnMax = maxButton();
    showMaximizeIcon(btnMax, maximised);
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
    showMaximizeIcon(maxButton(), maximise);
}

void WindowTitleBar::fadeOutAndClose(QWidget *window)
{
    // Returns at once: the event loop runs the fade, and its end triggers the close.
    auto *fade = new QPropertyAnimation(window, QByteArrayLiteral("windowOpacity"), window);
    fade->setDuration(1000);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, window, &QWidget::close);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void WindowTitleBar::on_btnMin_clicked()
{
    window()->showMinimized();
}

bool WindowTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::WindowTitleChange:
        if (widget)
            showWindowTitle(widget->windowTitle());
        else
            updateMaximize();
        // Returning true stops the event before the watched object handles it.
        return true;
    case QEvent::WindowIconChange:
        if (widget)
            showWindowIcon(widget->windowIcon());
        else
            updateMaximize();
        return true;
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        updateMaximize();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void WindowTitleBar::mousePressEvent(QMouseEvent *event)
{
    lastX = event->globalPos().x();
    lastY = event->globalPos().y();
    dragging = true;
}

void WindowTitleBar::mouseReleaseEvent(QMouseEvent *)
{
    dragging = false;
}

// The second press of a double-click arrives here instead of in mousePressEvent, so it arms no
// drag.
void WindowTitleBar::mouseDoubleClickEvent(QMouseEvent *)
{
    toggleMaximized();
}

void WindowTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint cursor = event->globalPos();
    // Global positions are needed because the bar moves with its window. With the last cursor at
    // (100, 100), now at (110, 95), a window at (300, 200) goes to (310, 195).
    if (dragging && (event->buttons() & Qt::LeftButton))
        window()->move(window()->pos() + cursor - QPoint(lastX, lastY));
    lastX = cursor.x();
    lastY = cursor.y();
}
