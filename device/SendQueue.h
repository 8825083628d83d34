#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// One entry of the send queue with the number it was queued under.
struct SendEntry
{
    quint64 id = 0;
    QByteArray bytes;
};

// The send queue var.sendList. Every operation is one step under the record
// lock; the Locked forms expect the caller to hold it.
void appendSendEntryLocked(const QByteArray &entry);
void clearSendListLocked();
void clearSendList();
int sendListSize();
int sendListSizeLocked();

// A copy of the first entry, to send without holding the lock.
std::optional<SendEntry> sendListHead();

// Removes the first entry if it is still the entry `id`; false when the queue
// was emptied (and perhaps refilled) since that entry was taken.
bool removeSentEntry(quint64 id);
bool removeSentEntryLocked(quint64 id);
