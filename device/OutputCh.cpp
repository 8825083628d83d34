/*
 * Finds a mixer source's byte in the output block, where the levels are neither contiguous nor in
 * source order; mix and setMix share this one map.
 */
#include "OutputCh.h"

int OutputCh::mixOffset(int source)
{
    if (source >= 0 && source <= 15)
        return 264 + source;
    if (source == 16 || source == 17)
        return 286 + (source - 16);
    if (source >= 18 && source <= 21)
        return 280 + (source - 18);
    // Starts at 289 because byte 288 is encByte, which a level write must not touch.
    if (source >= 22 && source <= 28)
        return 289 + (source - 22);
    return -1;
}

quint8 OutputCh::mix(int source) const
{
    const int offset = mixOffset(source);
    return offset < 0 ? 0 : bytes()[offset];
}

void OutputCh::setMix(int source, quint8 level)
{
    const int offset = mixOffset(source);
    if (offset >= 0)
        bytes()[offset] = level;
}
