/*
 * Reads the upgrade flag and the queue length under one hold of the record lock.
 */
#include "LinkSnapshot.h"

#include "MacData.h"
#include "SendQueue.h"

LinkSnapshot LinkSnapshot::now()
{
    const auto lock = gMac.lockRecords();
    return LinkSnapshot{gMac.var.upgradeRunning != 0, sendListSizeLocked()};
}
