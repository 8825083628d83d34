#pragma once

#include <QMetaType>

// What held when the link worker sent a report. The window takes the report
// later, queued, when an upgrade may have ended and the queue been emptied:
// it decides by this, not by what holds when it looks.
struct LinkSnapshot
{
    bool upgradeRunning = false;
    int framesLeft = 0;  // entries still queued

    // Both read in one step with the queue.
    static LinkSnapshot now();
};

Q_DECLARE_METATYPE(LinkSnapshot)
