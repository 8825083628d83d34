/*
 * Holds the rules for mixer levels and applies them to the working record. Stepping and parsing
 * are pure calculations without the lock; the reads and writes check the output index, take the
 * lock and leave the source check to OutputCh.
 */
#include "MixLevels.h"

#include "MacData.h"

#include <QString>
#include <QtGlobal>

#include <iterator>

namespace {

struct Crossing
{
    int output;
    int source;
};

constexpr Crossing presetCrossings[] = {
    {0, 2}, {0, 4}, {1, 3}, {1, 5}, {2, 0}, {2, 4}, {3, 1}, {3, 5},
    {4, 2}, {4, 3}, {4, 4}, {4, 5}, {5, 2}, {5, 3}, {5, 4}, {5, 5},
};
static_assert(std::size(presetCrossings) == 16, "the presets set sixteen crossings");

} // namespace

int steppedMixLevel(int level, bool up)
{
    // Each direction checks only its own end: a stored 120 goes up to 100 but down to 119.
    return up ? qMin(level + 1, maxMixLevel) : qMax(level - 1, 0);
}

std::optional<int> typedMixLevel(const QString &text)
{
    bool isNumber = false;
    const int typed = text.toInt(&isNumber, 10);
    if (!isNumber)
        return std::nullopt;
    // "250" gives 100 and "-5" gives 0, while a number too large for int has already failed the
    // conversion and gives none.
    return qBound(0, typed, maxMixLevel);
}

int mixLevel(int ch, int source)
{
    if (!isChannelIndex(ch))
        return 0;
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[ch].mix(source);
}

void setMixLevel(int ch, int source, int level)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    // Narrowed, not bounded: 300 would be stored as 44.
    gMac.macRec.output[ch].setMix(source, static_cast<quint8>(level));
}

void setChannelMixPreset(int level)
{
    const auto lock = gMac.lockRecords();
    for (const Crossing &crossing : presetCrossings)
        gMac.macRec.output[crossing.output].setMix(crossing.source, static_cast<quint8>(level));
}
