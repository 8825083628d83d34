/*
 * Turns a one-decibel step or a typed decibel text into a raw volume, in tenths of a decibel with
 * 600 as 0 dB. Nothing is stored here; the caller gets the value.
 */
#include "OutputVolume.h"

#include "MacData.h"

#include <algorithm>

namespace {

constexpr int volumeStep = 10;
constexpr int zeroDecibels = 600;
constexpr int lowestDecibels = -60;

} // namespace

quint16 steppedOutputVolume(int volume, bool up)
{
    const int stepped = up ? std::min(volume + volumeStep, int(gMac.maxChannelVolume))
                           : std::max(volume - volumeStep, 0);
    // Needed for the up branch, where a volume of -30 is still -20 after the step.
    return static_cast<quint16>(std::max(stepped, 0));
}

std::optional<quint16> volumeForTypedDecibels(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            kept.append(c);
    }
    bool whole = false;
    const int decibels = kept.toInt(&whole, 10);
    if (!whole)
        return std::nullopt;
    const int highest = (gMac.maxChannelVolume - zeroDecibels) / volumeStep;
    // "-3" gives -30 + 600 = 570, and "-70" is clamped to -60, which gives 0.
    return static_cast<quint16>(std::clamp(decibels, lowestDecibels, highest) * volumeStep + zeroDecibels);
}
