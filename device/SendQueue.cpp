/*
 * Keeps the frames waiting for the device in var.sendList without storing a number in them. Entry
 * k, counted from the front, has the id sendListFirstId + k. A sender copies the head, sends it
 * unlocked, then removes it by that id.
 */
#include "SendQueue.h"

#include "MacData.h"

void appendSendEntryLocked(const QByteArray &entry)
{
    gMac.var.sendList.append(entry);
    gMac.linkWakeup.notify();
}

void clearSendListLocked()
{
    MacVar &var = gMac.var;
    // Skips the ids of the dropped entries: with 7, 8 and 9 queued, the next append becomes 10, so
    // a late removeSentEntry(7) matches nothing.
    var.sendListFirstId += quint64(var.sendList.size());
    var.sendList.clear();
}

void clearSendList()
{
    const auto lock = gMac.lockRecords();
    clearSendListLocked();
}

int sendListSizeLocked()
{
    return gMac.var.sendList.size();
}

int sendListSize()
{
    const auto lock = gMac.lockRecords();
    return sendListSizeLocked();
}

std::optional<SendEntry> sendListHead()
{
    const auto lock = gMac.lockRecords();
    const MacVar &var = gMac.var;
    if (var.sendList.isEmpty())
        return std::nullopt;
    return SendEntry{var.sendListFirstId, var.sendList.first()};
}

bool removeSentEntry(quint64 id)
{
    const auto lock = gMac.lockRecords();
    return removeSentEntryLocked(id);
}

bool removeSentEntryLocked(quint64 id)
{
    MacVar &var = gMac.var;
    if (var.sendList.isEmpty() || var.sendListFirstId != id)
        return false;
    var.sendList.removeFirst();
    ++var.sendListFirstId;
    return true;
}
