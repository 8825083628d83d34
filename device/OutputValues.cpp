/*
 * Edits an output's volume, delay and fine phase, limiting values before they are stored. Volume
 * edits go through storeLinkedVolumeLocked, which stores the new value and passes the change on to
 * the linked outputs, all in the hold its caller took.
 */
#include "OutputValues.h"

#include "MacData.h"

#include <algorithm>

namespace {

int limitedVolume(int volume)
{
    return qBound(0, volume, int(gMac.maxChannelVolume));
}

// Reads the 16 bits as signed, so a stored 65526 is -10 and is limited to 0 rather than to the
// maximum.
int signedVolume(quint16 stored)
{
    return static_cast<qint16>(stored);
}

// One step of an unsigned field of output ch within 0..highest, in one hold.
void stepOutputField(int ch, quint16 OutputCh::*field, bool up, int highest)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    quint16 &value = gMac.macRec.output[ch].*field;
    // The sums are done in int, so 0 - 1 is -1 and stops at 0 instead of wrapping to 65535.
    value = static_cast<quint16>(up ? qMin(value + 1, highest) : qMax(value - 1, 0));
}

void storeLinkedVolumeLocked(int ch, int volume)
{
    quint16 &stored = gMac.macRec.output[ch].volume;
    const int old = signedVolume(stored);
    stored = static_cast<quint16>(volume);
    // The difference is old minus new: going from 600 to 590 passes 10, which the others subtract.
    // It is taken from the already limited volume, so the linked outputs follow the real move and
    // not the requested one.
    if (volume != old)
        applyGroupVolumeDeltaLocked(ch, old - volume);
}

} // namespace

int shownFinePhase(int ch)
{
    if (!isChannelIndex(ch))
        return 0;
    const auto lock = gMac.lockRecords();
    quint16 &phase = gMac.macRec.output[ch].phaseFine;
    // This read can change the record, so the shown value and the stored one agree afterwards.
    if (phase > maxFinePhase)
        phase = maxFinePhase;
    return phase;
}

void setFinePhase(int ch, int degrees)
{
    setOutputField(ch, &OutputCh::phaseFine, qBound(0, degrees, maxFinePhase));
}

void stepStoredFinePhase(int ch, bool up)
{
    stepOutputField(ch, &OutputCh::phaseFine, up, maxFinePhase);
}

int outputDelay(int ch)
{
    return outputField(ch, &OutputCh::delay);
}

void setOutputDelay(int ch, int samples)
{
    // Limited as an int first, because setOutputField keeps only the low 16 bits.
    setOutputField(ch, &OutputCh::delay, qBound(0, samples, int(gMac.maxDelay)));
}

void stepOutputDelay(int ch, bool up)
{
    stepOutputField(ch, &OutputCh::delay, up, gMac.maxDelay);
}

int outputVolume(int ch)
{
    return signedVolume(outputField(ch, &OutputCh::volume));
}

void applyGroupVolumeDeltaLocked(int ch, int d)
{
    const quint8 *linked = gMac.var.volLink;
    // An output that is not linked itself moves alone, even when others are linked.
    if (!isChannelIndex(ch) || !linked[ch])
        return;
    const int outputs = gMac.outputsInUse();
    for (int i = 0; i < outputs; ++i) {
        // Output ch is skipped because its caller has already stored its new volume.
        if (i == ch || !linked[i])
            continue;
        quint16 &volume = gMac.macRec.output[i].volume;
        // Limits can change the spacing between outputs: with d = 10 a volume of 5 stops at 0, and
        // moving back by -10 leaves it at 10.
        volume = static_cast<quint16>(limitedVolume(signedVolume(volume) - d));
    }
}

void setLinkedOutputVolume(int ch, int volume)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    storeLinkedVolumeLocked(ch, limitedVolume(volume));
}

void stepLinkedOutputVolume(int ch, bool up)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    const int old = signedVolume(gMac.macRec.output[ch].volume);
    storeLinkedVolumeLocked(ch, up ? std::min(old + 1, int(gMac.maxChannelVolume)) : std::max(old - 1, 0));
}
