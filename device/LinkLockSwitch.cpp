/*
 * Decides what a press of the link or lock button asks for and carries out the state changes, each
 * one before the callback that shows it. setLink also brings the lock to the same state through
 * setLock. All three callbacks must be set, since calling an empty std::function throws.
 */
#include "LinkLockSwitch.h"

#include "MacData.h"
#include "OutputLink.h"
#include "SpeakerTypes.h"

#include <utility>

namespace {

// Takes the flag by reference so that its value is read under the lock, not before it.
bool flagSet(const quint8 &flag)
{
    const auto lock = gMac.lockRecords();
    return flag != 0;
}

} // namespace

LinkLockSwitch::LinkLockSwitch(LinkOn linkOn, Screen screen)
    : linkOn(linkOn)
    , screen(std::move(screen))
{
}

LinkLockSwitch::LinkPress LinkLockSwitch::linkPress()
{
    if (flagSet(gMac.var.linkOn))
        return LinkPress::SwitchOff;
    return hasLinkPair() ? LinkPress::ChooseDirection : LinkPress::NoPair;
}

LinkLockSwitch::LockPress LinkLockSwitch::lockPress()
{
    if (flagSet(gMac.var.lockOn))
        return LockPress::ConfirmUnlock;
    return anyOutputAssigned() ? LockPress::ConfirmLock : LockPress::NothingAssigned;
}

bool LinkLockSwitch::setLink(bool on)
{
    bool copied = false;
    if (!on)
        switchLinkOff();
    else if (linkOn == LinkOn::PairAndCopy)
        copied = switchLinkOn();
    else
        switchLinkFlagsOn();
    screen.showLink();
    setLock(on);
    screen.changed();
    return copied;
}

void LinkLockSwitch::setLock(bool on)
{
    setOutputLock(on);
    screen.showLock();
    screen.changed();
}

void LinkLockSwitch::unlock()
{
    setLock(false);
    setLink(false);
}
