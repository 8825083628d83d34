#pragma once

#include "SendHead.h"

#include <QByteArray>
#include <QList>

// A send header for a command frame of this device (device id from gMac,
// spare fields 0).
SendHead commandHead(int op, int group, int dataType, int channel, int dataId, int len);

// Builds the frame of var.sendHead, taking a write's payload from sentRec.
// With returnOnly the frame is returned and not queued; otherwise it is
// appended to sendList and the result is empty. The caller holds the record
// lock, and filled sendHead under the same lock.
QByteArray buildFrameLocked(bool returnOnly);

// Fills sendHead with `head`, sets queuedFlag and queues the frame: the one
// way every sender queues a frame. The Locked form expects the record lock.
void queueFrame(const SendHead &head);
void queueFrameLocked(const SendHead &head);

// The frame of `head`, built under the lock and not queued.
QByteArray frameOf(const SendHead &head);

// A queue entry cut into the 64-byte pieces that go out as HID reports (the
// last piece zero-filled); nothing for an empty entry.
QList<QByteArray> frameReports(const QByteArray &entry);

// The upgrade preamble: a raw queue entry that the device does not answer.
bool isRawEntry(const QByteArray &entry);

// The erase frame of the MCU upgrade, before which the device needs a pause
// and a fresh open.
bool isIapWaitPacket(const QByteArray &entry);
