#pragma once

#include "device/MacData.h"

#include <cstring>
#include <functional>

// One output of the working record, read and written under the record lock
// as the pages do.
inline OutputCh storedOutput(int ch)
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[ch];
}

inline void storeOutput(int ch, const std::function<void(OutputCh &)> &edit)
{
    const auto lock = gMac.lockRecords();
    edit(gMac.macRec.output[ch]);
}

inline bool sameOutputBytes(const OutputCh &a, const OutputCh &b)
{
    return std::memcmp(&a, &b, sizeof(OutputCh)) == 0;
}
