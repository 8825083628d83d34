/*
 * Reads and flips an output's switch bytes under the record lock. The index is checked first
 * because it goes straight into the output array, which has no bounds check of its own.
 */
#include "OutputFlags.h"

#include "MacData.h"

namespace {

bool isOutput(int ch)
{
    return ch >= 0 && ch < MacRec::channelCount;
}

} // namespace

bool outputFlag(int ch, OutputFlag flag)
{
    if (!isOutput(ch))
        return false;
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[ch].*flag != 0;
}

void toggleOutputFlag(int ch, OutputFlag flag)
{
    if (!isOutput(ch))
        return;
    const auto lock = gMac.lockRecords();
    quint8 &value = gMac.macRec.output[ch].*flag;
    value = value != 0 ? 0 : 1;
}
