#pragma once

#include <functional>

// The link and the lock of the outputs as a screen's buttons switch them:
// the crossover panel and the detached function bar share what a press
// asks for and the order of every state change; each screen keeps its own
// looks, texts, questions and signals, given as the Screen's parts.
//
// The states over (linkOn, lockOn): switching the link on locks; switching
// it off unlocks; a confirmed unlock also switches the link off; the lock
// alone needs an output with a speaker type.
class LinkLockSwitch final
{
public:
    // What switching the link on writes beside the flags.
    enum class LinkOn {
        PairAndCopy,  // every entry afresh, each pair copied once (switchLinkOn)
        FlagsOnly,    // nothing: the entries stay as they are
    };
    // What a press of the link button asks for.
    enum class LinkPress { SwitchOff, ChooseDirection, NoPair };
    // What a press of the lock button asks for.
    enum class LockPress { ConfirmUnlock, ConfirmLock, NothingAssigned };

    struct Screen
    {
        std::function<void()> showLink;  // the link button after a change of linkOn
        std::function<void()> showLock;  // the lock button after a change of lockOn
        std::function<void()> changed;   // the screen's report of a change
    };

    LinkLockSwitch(LinkOn linkOn, Screen screen);
    LinkLockSwitch(const LinkLockSwitch &) = delete;
    LinkLockSwitch &operator=(const LinkLockSwitch &) = delete;

    // Off while the link is on; the direction while a left/right pair
    // exists; else there is no pair to link.
    static LinkPress linkPress();
    // The unlock question while locked; the lock question while some output
    // has a speaker type; else nothing can be locked.
    static LockPress lockPress();

    // The link on or off, then its button, then the lock the same way (its
    // button and a report), then a report: two reports in all. Off clears
    // every entry below OutMaxCh. True when switching on copied a pair.
    bool setLink(bool on);
    // The lock, its button and a report.
    void setLock(bool on);
    // A confirmed unlock: the lock off, then the link off (three reports).
    void unlock();

private:
    LinkOn linkOn;
    Screen screen;
};
