/*
 * Reads and edits the high-pass and low-pass settings of the outputs in macRec. Edits queue no
 * frame themselves: the link worker's change detection finds the bytes that differ from sentRec
 * and sends them. Both ways of changing one frequency end in storeFrequencyLocked, which keeps it
 * within the limits and the high-pass at or below the low-pass.
 */
#include "CrossoverCommands.h"

#include "EqTables.h"
#include "MacData.h"
#include "OutputFields.h"

#include <algorithm>
#include <cstring>

namespace {

// At or below this the frequency steps by 1 Hz, where the grid is coarser.
constexpr int wholeHertzStepLimit = 46;

quint16 limitedFrequency(int hz)
{
    // Limiting comes before the narrowing cast, so a negative or too large value ends at a limit
    // instead of wrapping around.
    return static_cast<quint16>(qBound(lowestCrossoverFrequency, hz, highestCrossoverFrequency));
}

// The filter's frequency after `hz`, kept on its side of the other filter.
quint16 storeFrequencyLocked(OutputCh &out, PassFilter filter, int hz)
{
    // With the low-pass at 3000, a high-pass request of 5000 stores and returns 3000: the other
    // filter is never pushed along, and the caller learns the value really stored.
    const quint16 limited = limitedFrequency(hz);
    if (filter == PassFilter::High)
        return out.hpFreq = std::min(limited, out.lpFreq);
    return out.lpFreq = std::max(limited, out.hpFreq);
}

} // namespace

Crossover outputCrossover(int ch)
{
    if (!isChannelIndex(ch))
        return {};
    const auto lock = gMac.lockRecords();
    const OutputCh &out = gMac.macRec.output[ch];
    return {out.hpFreq, out.hpType, out.hpSlope, out.lpFreq, out.lpType, out.lpSlope};
}

quint16 steppedCrossoverFrequency(int hz, bool up)
{
    // 46 asks for 47 when stepping up; from 47 on, steps in both directions follow freqTable.
    if (hz <= wholeHertzStepLimit)
        return limitedFrequency(up ? hz + 1 : hz - 1);
    const int last = int(freqTable.size()) - 1;
    const int i = freqToIndex(hz);
    // A step past either end of the table gives the limit itself, so no index outside it is read.
    if (up)
        return i + 1 > last ? highestCrossoverFrequency : limitedFrequency(int(freqTable[std::size_t(i + 1)]));
    return i - 1 < 0 ? lowestCrossoverFrequency : limitedFrequency(int(freqTable[std::size_t(i - 1)]));
}

quint16 setCrossoverFrequency(int ch, PassFilter filter, int hz)
{
    if (!isChannelIndex(ch))
        return 0;
    const auto lock = gMac.lockRecords();
    return storeFrequencyLocked(gMac.macRec.output[ch], filter, hz);
}

quint16 stepCrossoverFrequency(int ch, PassFilter filter, bool up)
{
    if (!isChannelIndex(ch))
        return 0;
    // Reading the old value and storing the new one share one hold, so no edit made under the lock
    // can slip in between and be lost.
    const auto lock = gMac.lockRecords();
    OutputCh &out = gMac.macRec.output[ch];
    const int from = filter == PassFilter::High ? out.hpFreq : out.lpFreq;
    return storeFrequencyLocked(out, filter, steppedCrossoverFrequency(from, up));
}

void setCrossoverType(int ch, PassFilter filter, quint8 type)
{
    setOutputField(ch, filter == PassFilter::High ? &OutputCh::hpType : &OutputCh::lpType, type);
}

void setCrossoverSlope(int ch, PassFilter filter, quint8 slope)
{
    setOutputField(ch, filter == PassFilter::High ? &OutputCh::hpSlope : &OutputCh::lpSlope, slope);
}

void clearSpeakerTypesAndCrossovers()
{
    // One hold covers all outputs, so a pass of change detection sees the reset either whole or
    // not at all.
    const auto lock = gMac.lockRecords();
    std::memset(gMac.macRec.system.spkType, 0, sizeof gMac.macRec.system.spkType);
    const int outputs = gMac.outputsInUse();
    for (int ch = 0; ch < outputs; ++ch) {
        OutputCh &out = gMac.macRec.output[ch];
        // Written directly rather than through storeFrequencyLocked, since the widest range
        // satisfies the order of the two filters whatever was set before.
        out.hpFreq = lowestCrossoverFrequency;
        out.hpType = 0;
        out.hpSlope = 0;
        out.lpFreq = highestCrossoverFrequency;
        out.lpType = 0;
        out.lpSlope = 0;
    }
}
