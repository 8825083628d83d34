/*
 * Builds the Q and frequency tables once at start-up and maps typed values to table indexes. The Q
 * table falls as the index rises while the frequency table climbs, and both searches depend on
 * that order. Values outside a table end at its first or last entry.
 */
#include "EqTables.h"

#include "BoundedLookup.h"

#include <cmath>
#include <utility>

namespace {

std::array<double, 296> buildQTable()
{
    std::array<double, 296> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double octaves = 0.05 + 0.01 * static_cast<double>(i);
        const double ratio = std::pow(2.0, octaves);
        // Q = sqrt(2^N) / (2^N - 1) for a width of N octaves: index 95 is 1 octave wide, so Q is
        // 1.41421, stored as 1.414.
        const double q = std::sqrt(ratio) / (ratio - 1.0);
        table[i] = std::round(q * 1000.0) / 1000.0;
    }
    return table;
}

// Grid points whose values were set by hand rather than by the formula.
constexpr std::pair<int, double> fixedFrequencies[] = {
    {0, 20},      {16, 31.3},   {61, 114},    {62, 117.5},  {64, 124.5},  {65, 128},    {70, 148.5},
    {72, 157.5},  {76, 176.5},  {78, 187.5},  {99, 344},    {105, 409},   {137, 1030},  {138, 1060},
    {139, 1090},  {140, 1123},  {142, 1190},  {182, 3776},  {217, 10374}, {222, 11987}, {240, 20000},
};

std::array<double, 241> buildFreqTable()
{
    std::array<double, 241> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Index 136 is 1000 Hz and 24 steps double it, so index 160 is 2000 Hz.
        const double hz = 1000.0 * std::pow(2.0, (static_cast<double>(i) - 136.0) / 24.0);
        table[i] = hz < 100.0 ? std::round(hz * 10.0) / 10.0 : std::round(hz);
    }
    // Runs last so that the hand-set values win: at index 240 the formula gives 20159 Hz, but the
    // table ends at 20000.
    for (const auto &entry : fixedFrequencies)
        table[entry.first] = entry.second;
    return table;
}

// The device software compares Q in whole thousandths, formed exactly from
// the stored double, so 1.414 (stored a hair below) counts as 1413.
long long thousandths(double value)
{
    return static_cast<long long>(static_cast<long double>(value) * 1000.0L);
}

} // namespace

const std::array<double, 296> qTable = buildQTable();
const std::array<double, 241> freqTable = buildFreqTable();

int qToIndex(double q)
{
    const int last = static_cast<int>(qTable.size()) - 1;
    if (std::isnan(q) || q >= qTable[0])
        return 0;
    if (q <= qTable[last])
        return last;
    const long long wanted = thousandths(q);
    // Climbs from the smallest Q and stops at the first one large enough: 1.42 passes 1.414 at
    // index 95 and stops at 1.429, index 94.
    for (int i = last; i >= 0; --i) {
        if (thousandths(qTable[i]) >= wanted)
            return i;
    }
    return 0;
}

int freqToIndex(double hz)
{
    // The negated comparison also sends NaN to index 0.
    if (!(hz > freqTable[0]))
        return 0;
    const int last = static_cast<int>(freqTable.size()) - 1;
    for (int i = 0; i < last; ++i) {
        if (freqTable[i + 1] >= hz) {
            const long double above = static_cast<long double>(freqTable[i + 1]) - hz;
            const long double below = static_cast<long double>(hz) - freqTable[i];
            // 1015 Hz lies 15 Hz from both 1000 and 1030, so the tie gives index 137.
            return above <= below ? i + 1 : i;
        }
    }
    return last;
}

double qOfIndex(int index)
{
    return qTable[boundedIndex(index, qTable.size())];
}
