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
