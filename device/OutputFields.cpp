/*
 * Flips an output's switch byte in one lock hold, so no other holder's write is lost between read
 * and store.
 */
#include "OutputFields.h"

quint8 toggleOutputFlag(int ch, OutputFlag flag)
{
    if (!isChannelIndex(ch))
        return 0;
    const auto lock = gMac.lockRecords();
    quint8 &value = gMac.macRec.output[ch].*flag;
    value = toggledSwitch(value);
    return value;
}
