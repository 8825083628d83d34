#include "PopupTimer.h"

#include "DialogShowMsg.h"

PopupTimer::PopupTimer(DialogShowMsg *popup)
    : dialog(popup)
{
}

void PopupTimer::show(int type, const QString &title, const QString &text)
{
    if (dialog->isHidden())
        dialog->show();
    // Shown again, a window keeps its old place in the stack: under a modal
    // dialog opened since, which the message answers.
    dialog->raise();
    restart(type, title, text);
}

void PopupTimer::restart(int type, const QString &title, const QString &text)
{
    dialog->setMessage(type, title, text);
    ticksLeft = shownTicks;
}

void PopupTimer::tick(bool holdWhenDue)
{
    if (ticksLeft <= 0)
        return;
    if (--ticksLeft == 0 && !holdWhenDue)
        dialog->hide();
}
