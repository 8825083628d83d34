#pragma once

#include <QString>

class DialogShowMsg;
class QTimer;

// How long a message popup stays: 2 s after its last message, counted in
// its owner's 100 ms ticks. The owner keeps its own timer and rule; a later
// message takes the popup's place and time.
class PopupTimer final
{
public:
    static constexpr int shownTicks = 20;

    // `ticker`, when given, is the owner's timer that ticks only for the
    // popup: it runs only while the popup counts down, started by a message
    // and stopped when the time has run out or was forgotten.
    explicit PopupTimer(DialogShowMsg *popup, QTimer *ticker = nullptr);

    // Shows the popup (not modally) above the other windows with the
    // message; its time starts afresh.
    void show(int type, const QString &title, const QString &text);
    // The message and a fresh time, for an owner that runs the popup itself.
    void restart(int type, const QString &title, const QString &text);
    // One tick of the owner's timer. When the time runs out the popup hides,
    // unless `holdWhenDue`: then it stays until a later message has had its
    // time.
    void tick(bool holdWhenDue = false);
    // Forgets the time left (the popup was closed by hand).
    void cancel();
    // Takes back a message that no longer holds: while its time runs and
    // the popup still shows `text`, the popup hides and the time is gone.
    void withdraw(const QString &text);

    bool isCounting() const { return ticksLeft > 0; }
    DialogShowMsg *popup() const { return dialog; }

private:
    void stopTicker();

    DialogShowMsg *dialog;
    QTimer *ticker;
    int ticksLeft = 0;
};
