#pragma once

#include "PageInput.h"

#include <QEvent>
#include <QKeyEvent>

// How a page's value edit answers its events, for the event filter that
// watches it: a press picks the field and a key steps or moves, neither while
// a transfer runs; a focus loss commits what was typed. The caller's filter
// still passes every event on.
template<typename Press, typename Key, typename FocusLoss>
void routeValueEditEvent(QEvent *event, Press pressed, Key keyPressed, FocusLoss focusLost)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!pageInputBlocked())
            pressed();
        break;
    case QEvent::KeyPress:
        if (!pageInputBlocked())
            keyPressed(static_cast<QKeyEvent *>(event)->key());
        break;
    case QEvent::FocusOut:
        focusLost();
        break;
    default:
        break;
    }
}

// A focus loss commits only what was typed since the last commit.
template<typename Commit>
void commitIfEdited(bool &edited, Commit commit)
{
    if (!edited)
        return;
    edited = false;
    commit();
}
