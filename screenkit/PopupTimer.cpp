/*
 * Counts a popup's time down in ticks delivered by its owner. A message refills the count, tick()
 * uses it up, and cancel() and withdraw() end it early; each of these endings also stops the
 * ticker, if there is one.
 */
#include "PopupTimer.h"

#include "DialogShowMsg.h"

#include <QTimer>

PopupTimer::PopupTimer(DialogShowMsg *popup, QTimer *ticker)
    : dialog(popup)
    , ticker(ticker)
{
}

void PopupTimer::show(int type, const QString &title, const QString &text)
{
    dialog->showOnTop();
    restart(type, title, text);
}

void PopupTimer::restart(int type, const QString &title, const QString &text)
{
    dialog->setMessage(type, title, text);
    ticksLeft = shownTicks;
    if (ticker && !ticker->isActive())
        ticker->start();
}

void PopupTimer::tick(bool holdWhenDue)
{
    // Hiding belongs to the step from 1 to 0 alone, so a popup held at that step is not hidden by
    // later ticks.
    if (ticksLeft <= 0) {
        stopTicker();
        return;
    }
    if (--ticksLeft > 0)
        return;
    if (!holdWhenDue)
        dialog->hide();
    stopTicker();
}

void PopupTimer::cancel()
{
    ticksLeft = 0;
    stopTicker();
}

void PopupTimer::withdraw(const QString &text)
{
    if (text.isEmpty() || !isCounting() || dialog->message() != text)
        return;
    dialog->hide();
    cancel();
}

void PopupTimer::stopTicker()
{
    if (ticker)
        ticker->stop();
}
