#pragma once

#include <QtGlobal>

// The crossover of an output: its high-pass and low-pass filters, as the
// crossover panel and the channel reset edit them. Every edit is one hold of
// the record lock and keeps 20 <= hpFreq <= lpFreq <= 20000 where it sets a
// frequency. None copies to the link partner: the caller runs followLink. An
// output outside 0..15 is left alone and reads as zeros.

enum class PassFilter { High, Low };

struct Crossover
{
    quint16 hpFreq;
    quint8 hpType;
    quint8 hpSlope;
    quint16 lpFreq;
    quint8 lpType;
    quint8 lpSlope;
};

constexpr int lowestCrossoverFrequency = 20;
constexpr int highestCrossoverFrequency = 20000;

Crossover outputCrossover(int ch);

// One step from `hz`: above 46 Hz to the neighbouring point of the EQ
// graph's grid (the nearest point's neighbour, truncated to whole hertz),
// at or below 46 Hz by 1 Hz; always within 20..20000.
quint16 steppedCrossoverFrequency(int hz, bool up);

// The filter's frequency := hz, limited to 20..20000 and by the other
// filter. Returns the stored frequency.
quint16 setCrossoverFrequency(int ch, PassFilter filter, int hz);
// One step of the filter's frequency, limited by the other filter. Returns
// the stored frequency.
quint16 stepCrossoverFrequency(int ch, PassFilter filter, bool up);
// The filter's type or slope: the index of its list, stored as given.
void setCrossoverType(int ch, PassFilter filter, quint8 type);
void setCrossoverSlope(int ch, PassFilter filter, quint8 slope);

// The channel reset: the speaker type of every one of the 16 outputs 0, and
// the crossover of every output in use 20 Hz / 20000 Hz with type and slope
// entry 0. Nothing else changes.
void clearSpeakerTypesAndCrossovers();
