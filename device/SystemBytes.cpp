/*
 * Reads and writes single bytes of the live system block; callers must keep the offset in range,
 * which Q_ASSERT checks.
 */
#include "SystemBytes.h"

#include "MacData.h"

quint8 systemByte(int offset)
{
    Q_ASSERT(offset >= 0 && offset < int(sizeof(SysData)));
    const auto lock = gMac.lockRecords();
    return gMac.macRec.system.bytes()[offset];
}

void setSystemByte(int offset, quint8 value)
{
    Q_ASSERT(offset >= 0 && offset < int(sizeof(SysData)));
    const auto lock = gMac.lockRecords();
    gMac.macRec.system.bytes()[offset] = value;
}
