/*
 * Sends the bytes that lock the device data and judges the lock marker. Each send copies an
 * output's lock block from the working record to the last-sent record and then queues a write,
 * whose payload the frame builder reads from that last-sent record. Copy and queueing must
 * therefore stay in this order and under one hold of the record lock.
 */
#include "DeviceLock.h"

#include "FrameBuilder.h"
#include "FrameFormat.h"
#include "MacData.h"
#include "OutputFields.h"

#include <cstring>

namespace {

constexpr quint8 lockedMarker = 0;
constexpr int lockBlockId = encByteItem;
constexpr int lockBlockOffset = lockBlockId * Frame::itemSize;

// Brings an output's lock block into the last-sent record and queues its
// write; unless `always`, only when it differs from what was sent.
void queueLockBlockLocked(int output, bool always)
{
    const quint8 *working = gMac.macRec.output[output].bytes() + lockBlockOffset;
    quint8 *sent = gMac.sentRec.output[output].bytes() + lockBlockOffset;
    if (!always && std::memcmp(working, sent, Frame::itemSize) == 0)
        return;
    std::memcpy(sent, working, Frame::itemSize);
    queueFrameLocked(commandHead(Frame::Write, 0, Frame::OutputData, output, lockBlockId, Frame::itemSize));
}

} // namespace

bool isLockedMarker(quint8 marker)
{
    return marker != OutputCh::unlockedMarker;
}

quint8 lockMarker()
{
    return outputField(0, &OutputCh::encByte);
}

void sendLockBlock()
{
    const auto lock = gMac.lockRecords();
    sendLockBlockLocked();
}

void sendLockBlockLocked()
{
    queueLockBlockLocked(0, true);
    gMac.var.encrypted = isLockedMarker(gMac.macRec.output[0].encByte) ? 1 : 0;
}

void lockWithNewPassword()
{
    const auto lock = gMac.lockRecords();
    // A password block equal to what was last sent is skipped, while the marker's block goes out
    // even when unchanged.
    for (int output = 1; output <= lockPasswordLength; ++output)
        queueLockBlockLocked(output, false);
    gMac.macRec.output[0].encByte = lockedMarker;
    sendLockBlockLocked();
}

void restoreDefaultOutputs()
{
    const auto lock = gMac.lockRecords();
    // Only the working record changes here; nothing is queued.
    for (int output = 0; output < gMac.OutMaxCh; ++output)
        gMac.macRec.output[output] = gMac.defaultRec.output[output];
}
