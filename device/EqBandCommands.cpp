/*
 * Changes all bands of one output in the working record, with a side store of gains in
 * var.gainBackup that lets a bypass be undone. Bypassing saves the gains there, restoring copies
 * them back, and a reset or mode switch replaces the bands and sets the store to 0 dB, so a later
 * restore cannot bring back gains from before the reset. Nothing is queued for the device here.
 */
#include "EqBandCommands.h"

#include "MacData.h"
#include "OutputFields.h"

#include <algorithm>

namespace {

constexpr int unityGain = 600;

int (&savedGains(int ch))[OutputCh::bandCount]
{
    return gMac.var.gainBackup[ch];
}

void resetOutputBandsLocked(int ch)
{
    std::copy(std::begin(gMac.defaultRec.output[ch].EQ), std::end(gMac.defaultRec.output[ch].EQ),
              std::begin(gMac.macRec.output[ch].EQ));
    std::fill(std::begin(savedGains(ch)), std::end(savedGains(ch)), unityGain);
}

} // namespace

void resetSavedGains()
{
    const auto lock = gMac.lockRecords();
    for (auto &output : gMac.var.gainBackup)
        std::fill(std::begin(output), std::end(output), unityGain);
}

void bypassOutputGains(int ch)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    for (int band = 0; band < OutputCh::bandCount; ++band) {
        EQBand &stored = gMac.macRec.output[ch].EQ[band];
        // The gain must be saved before it is overwritten. A second bypass without a restore
        // between them would save 600 for each band and lose the user's gains.
        savedGains(ch)[band] = stored.gain;
        stored.gain = unityGain;
    }
}

void restoreOutputGains(int ch)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    for (int band = 0; band < OutputCh::bandCount; ++band)
        gMac.macRec.output[ch].EQ[band].gain = quint16(savedGains(ch)[band] & 0xFFFF);
}

void resetOutputBands(int ch)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    resetOutputBandsLocked(ch);
}

void switchOutputEqMode(int ch, quint8 mode)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    gMac.macRec.output[ch].eqMode = mode;
    resetOutputBandsLocked(ch);
}

bool outputGainsOffZero(int ch, int bands)
{
    if (!isChannelIndex(ch))
        return false;
    // A count of 40 is cut to 31 and a negative one to 0, which makes the answer false.
    const int counted = std::clamp(bands, 0, int(OutputCh::bandCount));
    const auto lock = gMac.lockRecords();
    const EQBand *first = gMac.macRec.output[ch].EQ;
    return std::any_of(first, first + counted, [](const EQBand &band) { return band.gain != unityGain; });
}

quint8 outputEqMode(int ch)
{
    return outputField(ch, &OutputCh::eqMode);
}
