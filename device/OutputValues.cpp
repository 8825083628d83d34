#include "OutputValues.h"

#include "MacData.h"

#include <algorithm>

namespace {

int limitedVolume(int volume)
{
    return qBound(0, volume, int(gMac.maxChannelVolume));
}

int signedVolume(quint16 stored)
{
    return static_cast<qint16>(stored);
}

void storeLinkedVolumeLocked(int ch, int volume)
{
    quint16 &stored = gMac.macRec.output[ch].volume;
    const int old = signedVolume(stored);
    stored = static_cast<quint16>(volume);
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
    if (phase > maxFinePhase)
        phase = maxFinePhase;
    return phase;
}

void setFinePhase(int ch, int degrees)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    gMac.macRec.output[ch].phaseFine = static_cast<quint16>(qBound(0, degrees, maxFinePhase));
}

void stepStoredFinePhase(int ch, bool up)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    quint16 &phase = gMac.macRec.output[ch].phaseFine;
    phase = static_cast<quint16>(up ? qMin(phase + 1, maxFinePhase) : qMax(phase - 1, 0));
}

int outputDelay(int ch)
{
    if (!isChannelIndex(ch))
        return 0;
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[ch].delay;
}

void setOutputDelay(int ch, int samples)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    gMac.macRec.output[ch].delay = static_cast<quint16>(qBound(0, samples, int(gMac.maxDelay)));
}

void stepOutputDelay(int ch, bool up)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    quint16 &delay = gMac.macRec.output[ch].delay;
    delay = static_cast<quint16>(up ? qMin(delay + 1, int(gMac.maxDelay)) : qMax(delay - 1, 0));
}

int outputVolume(int ch)
{
    if (!isChannelIndex(ch))
        return 0;
    const auto lock = gMac.lockRecords();
    return signedVolume(gMac.macRec.output[ch].volume);
}

void applyGroupVolumeDeltaLocked(int ch, int d)
{
    const quint8 *linked = gMac.var.volLink;
    if (!isChannelIndex(ch) || !linked[ch])
        return;
    const int outputs = std::min<int>(gMac.OutMaxCh, MacRec::channelCount);
    for (int i = 0; i < outputs; ++i) {
        if (i == ch || !linked[i])
            continue;
        quint16 &volume = gMac.macRec.output[i].volume;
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
