/*
 * Copies the system block or steps one of its bytes, under the records lock.
 */
#include "SystemPageItems.h"

#include "SystemValues.h"

#include "screenkit/LanguagePairs.h"

#include "device/MacData.h"

SysData systemBlock()
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.system;
}

void stepSystemByte(int offset, bool up)
{
    const auto lock = gMac.lockRecords();
    // A reference into the shared record, valid to use only while locked.
    quint8 &byte = gMac.macRec.system.bytes()[offset];
    byte = static_cast<quint8>(steppedValue(byte, up, 0, highestLevel));
}

