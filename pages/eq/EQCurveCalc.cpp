/*
 * Computes the magnitude response of one output in dB over a fixed frequency grid. The high-pass,
 * the low-pass and the bands become filter sections, each section becomes |H|² at the grid points,
 * and the powers are multiplied into the total. computeChannelCurve copies the output, fills
 * hpPower, lpPower and bandPower, and only then multiplies them; the getters for single curves
 * convert whatever the last run left in those arrays. The gain limits are read from gMac while
 * computing.
 */
#include "EQCurveCalc.h"

#include "device/EqTables.h"
#include "device/MacData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The grid's radian frequencies use 2π / 96000; design frequencies the
// single factor the device software uses, which differs in the last digits.
constexpr double gridRadiansPerHz = 6.2831852 / 96000.0;
constexpr double designRadiansPerHz = 6.544985e-05;
constexpr double halfLn2 = 0.34657359;
constexpr double zeroDenominatorGuard = 1e-10;
// Gains are stored in tenths of a dB around this value: 720 is +12 dB, 540 is -6 dB.
constexpr int unityGain = 600;
constexpr int lastQIndex = int(qTable.size()) - 1;
constexpr int lowestCrossover = 20;
constexpr int highestCrossover = 20000;
// Slope indices 0 to 7 select a row of the tables; from 8 on the crossover is off.
constexpr int offSlope = 8;
constexpr int crossoverSlopes = 8;
constexpr int crossoverTypes = 3;

// The values are the column numbers of sectionConstants, so the order of both must match.
enum CrossoverType { linkwitzRiley = 0, bessel = 1, butterworth = 2 };

// cos ω and sin ω of the grid points, computed once.
struct Grid
{
    std::array<double, eqCurvePoints> cosine;
    std::array<double, eqCurvePoints> sine;

    Grid()
    {
        for (int i = 0; i < eqCurvePoints; ++i) {
            const double omega = freqTable[std::size_t(i)] * gridRadiansPerHz;
            cosine[std::size_t(i)] = std::cos(omega);
            sine[std::size_t(i)] = std::sin(omega);
        }
    }
};

// The table is built on the first call and shared by later ones.
const Grid &grid()
{
    static const Grid points;
    return points;
}

using SectionConstants = std::array<double, 4>;

// k of each section (1 / 2Q), by slope index and type; 0 = section unused.
// Where the high-pass differs it is listed below.
constexpr SectionConstants sectionConstants[crossoverSlopes][crossoverTypes] = {
    {{1.0}, {0.86206897}, {0.98222535}},
    {{1.0}, {0.86206897}, {0.70422535}},
    {{1.0, 0.70422535211}, {0.756, 0.72463768}, {1.0, 0.5}},
    {{0.70422535211, 0.70422535211}, {0.96153846, 0.61728395}, {0.92592593, 0.38167939}},
    {{1.0, 0.6, 0.6}, {0.6656, 0.8928571428, 0.54347826}, {1.0, 0.8064616129, 0.3086417953}},
    {{1.0, 0.5, 0.5}, {0.980392156, 0.819672131, 0.490196}, {0.96153846, 0.70422535211, 0.2590673575}},
    {{1.0, 0.469134315, 0.88592592593, 0.403134315},
     {0.5937, 0.943396226415, 0.757575757576, 0.4424778761},
     {1.0, 0.90909090909, 0.625, 0.2222222222}},
    {{0.92592592593, 0.373134315, 0.92592592593, 0.373134315},
     {0.98039216, 0.89285714, 0.70422535, 0.40650406},
     {0.98039216, 0.83333333, 0.55555556, 0.1953125}},
};

// Replaces the whole constant set of one slope and type for the high-pass only: at slope 4,
// Linkwitz-Riley uses 0.59 where the low-pass keeps 0.6.
struct HighPassException
{
    int slope;
    int type;
    SectionConstants k;
};

constexpr HighPassException highPassExceptions[] = {
    {4, linkwitzRiley, {1.0, 0.59, 0.59}},
    {7, butterworth, {0.98039126, 0.83333333, 0.55555556, 0.1953125}},
};

// Bessel corners are moved by a factor per slope index.
constexpr double besselHighPassFactor[crossoverSlopes] = {1.04, 1.04, 1.224, 1.123, 1.16, 1.123, 1.224, 1.297};
constexpr double besselLowPassFactor[crossoverSlopes] = {1.0, 0.83, 0.76, 0.765, 0.7332, 0.771, 0.717, 0.704};

// Indexes the table without a check, so slope and type must already be in range; crossoverSections
// sees to that. The reference points into constant data and stays valid.
const SectionConstants &constantsFor(CrossoverSide side, int slope, int type)
{
    if (side == CrossoverSide::HighPass) {
        for (const HighPassException &exception : highPassExceptions) {
            if (exception.slope == slope && exception.type == type)
                return exception.k;
        }
    }
    return sectionConstants[slope][type];
}

// Slope index n stands for order n + 1, so even indices are odd orders and need one first-order
// section: index 4 is order 5, made of one first-order and two second-order sections.
bool oddOrder(int slope)
{
    return slope % 2 == 0;
}

// Bilinear-transform section with its corner at omega. The high-pass numerator sums to zero, which
// blocks 0 Hz; the low-pass has gain 1 there. At the corner the gain is 1 / 2k, so k = 0.704 gives
// about 0.71, or -3 dB.
EQSection secondOrderSection(CrossoverSide side, double omega, double k)
{
    const double cosine = std::cos(omega);
    const double alpha = std::sin(omega) * k;
    EQSection section;
    if (side == CrossoverSide::HighPass) {
        section.b0 = (1.0 + cosine) / 2.0;
        section.b1 = -(1.0 + cosine);
        section.b2 = section.b0;
    } else {
        section.b0 = (1.0 - cosine) / 2.0;
        section.b1 = 1.0 - cosine;
        section.b2 = section.b0;
    }
    section.a0 = 1.0 + alpha;
    section.a1 = -2.0 * cosine;
    section.a2 = 1.0 - alpha;
    return section;
}

// k shifts the corner in opposite directions: with u the prewarped frequency, the high-pass corner
// lies at u * k, the low-pass one at u / k. Zero b2 and a2 let sectionPower treat the result like
// a second-order section.
EQSection firstOrderSection(CrossoverSide side, double omega, double k)
{
    const double u = std::tan(omega / 2.0);
    EQSection section;
    if (side == CrossoverSide::HighPass) {
        section.b0 = 1.0;
        section.b1 = -1.0;
        section.a0 = 1.0 + u * k;
        section.a1 = u * k - 1.0;
    } else {
        section.b0 = u;
        section.b1 = u;
        section.a0 = u + k;
        section.a1 = u - k;
    }
    section.b2 = 0.0;
    section.a2 = 0.0;
    return section;
}

void guardDenominator(EQSection &section)
{
    if (section.a0 == 0.0)
        section.a0 = zeroDenominatorGuard;
}

// |H(e^jω)|² of one section at every grid point.
void sectionPower(const EQSection &s, std::array<double, eqCurvePoints> &power)
{
    const Grid &points = grid();
    // Taking the factor e^(-jω), whose magnitude is 1, out of numerator and denominator leaves (b0
    // + b2) cos ω + b1 as real and (b0 - b2) sin ω as imaginary part, so no values at 2ω are
    // needed.
    const double bSum = s.b0 + s.b2, bDiff = s.b0 - s.b2;
    const double aSum = s.a0 + s.a2, aDiff = s.a0 - s.a2;
    for (std::size_t i = 0; i < power.size(); ++i) {
        const double c = points.cosine[i], sn = points.sine[i];
        const double re = bSum * c + s.b1, im = bDiff * sn;
        const double dre = aSum * c + s.a1, dim = aDiff * sn;
        power[i] = (re * re + im * im) / (dre * dre + dim * dim);
    }
}

void multiplyBySection(const EQSection &s, std::array<double, eqCurvePoints> &power)
{
    std::array<double, eqCurvePoints> section;
    sectionPower(s, section);
    for (std::size_t i = 0; i < power.size(); ++i)
        power[i] *= section[i];
}

EQCurve toDb(const std::array<double, eqCurvePoints> &power)
{
    EQCurve db;
    // The floor keeps a power of zero, as a high-pass has at 0 Hz, from giving minus infinity; it
    // ends near -3076 dB instead.
    for (std::size_t i = 0; i < db.size(); ++i)
        db[i] = 10.0 * std::log10(std::max(power[i], DBL_MIN));
    return db;
}

int drawnGain(int gain)
{
    // The upper limit is never taken below gainMin, so crossed limits still give a defined result:
    // with gainMin 480 and gainMax 400, each gain becomes 480.
    return std::min(std::max(gain, int(gMac.gainMin)), std::max(int(gMac.gainMin), int(gMac.gainMax)));
}

// A high-pass at or below 20 Hz and a low-pass at or above 20000 Hz count as no filter, whatever
// their slope. A high-pass at 15 is bounded to 20 and is therefore flat.
bool flatCrossover(CrossoverSide side, int frequency, int slope)
{
    const int bounded = std::clamp(frequency, lowestCrossover, highestCrossover);
    const int flatAt = side == CrossoverSide::HighPass ? lowestCrossover : highestCrossover;
    return bounded == flatAt || slope >= offSlope;
}

void computeCrossover(CrossoverSide side, int frequency, int type, int slope, std::array<double, eqCurvePoints> &power)
{
    // A power of 1 is 0 dB, so the early return leaves a flat curve and the sections below can
    // multiply into it.
    power.fill(1.0);
    if (flatCrossover(side, frequency, slope))
        return;
    for (const EQSection &section : crossoverSections(side, frequency, type, slope)) {
        if (!section.passesUnchanged())
            multiplyBySection(section, power);
    }
}

} // namespace

EQSection peakingSection(const EQBand &band)
{
    // The band is drawn at the nearest table entry freqToIndex picks, not at its raw frequency.
    const double f0 = freqTable[std::size_t(freqToIndex(band.freq))];
    const double omega0 = f0 * designRadiansPerHz;
    // Bandwidth in octaves: index 0 is 0.2, and each step adds 0.01 up to the end of qTable.
    const double octaves = std::min<int>(band.qIndex, lastQIndex) / 100.0 + 0.2;
    const double gainDb = (drawnGain(band.gain) - unityGain) / 10.0;
    // The gain at the centre is a squared, hence 40 and not 20: +12 dB gives a = 1.995 and a peak
    // of 3.98. The opposite gain gives 1 / a, which swaps numerator and denominator, so boost and
    // cut mirror each other.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double sine = std::sin(omega0);
    const double alpha = sine * std::sinh(halfLn2 * octaves * omega0 / sine);
    EQSection section;
    section.b0 = 1.0 + alpha * a;
    section.b1 = -2.0 * std::cos(omega0);
    section.b2 = 1.0 - alpha * a;
    section.a0 = 1.0 + alpha / a;
    section.a1 = section.b1;
    section.a2 = 1.0 - alpha / a;
    guardDenominator(section);
    return section;
}

std::array<EQSection, 4> crossoverSections(CrossoverSide side, int frequency, int type, int slope)
{
    std::array<EQSection, 4> sections{};
    // Must come before the table lookups below, which index by slope and type.
    if (slope < 0 || slope >= crossoverSlopes || type < 0 || type >= crossoverTypes)
        return sections;
    const SectionConstants &k = constantsFor(side, slope, type);
    double factor = 1.0;
    if (type == bessel)
        factor = side == CrossoverSide::HighPass ? besselHighPassFactor[slope] : besselLowPassFactor[slope];
    // The Bessel factor applies after the bounds, so a corner may leave 20 to 20000 Hz: 20000 *
    // 1.297 is 25940 Hz, still below half of the 96000 Hz rate.
    const double omega = std::clamp(frequency, lowestCrossover, highestCrossover) * factor * designRadiansPerHz;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (k[s] == 0.0)
            continue;
        sections[s] = s == 0 && oddOrder(slope) ? firstOrderSection(side, omega, k[s])
                                                : secondOrderSection(side, omega, k[s]);
        guardDenominator(sections[s]);
    }
    return sections;
}

// Starts with neutral curves, so the getters return 0 dB before the first computation.
EQCurveCalc::EQCurveCalc()
    : bandCount(bandSlots)
    , bands{}
{
    sumDb.fill(0.0);
    hpPower.fill(1.0);
    lpPower.fill(1.0);
    for (PowerCurve &row : bandPower)
        row.fill(1.0);
}

// The order matters: the copy feeds the curve steps, and sumSections needs all of their arrays
// refreshed.
EQCurve EQCurveCalc::computeChannelCurve(const OutputCh &output)
{
    copyOutput(output);
    computeHighPassCurve();
    computeLowPassCurve();
    const int current = gMac.var.curChannel;
    for (int b = 0; b < bandSlots; ++b) {
        // The flag no longer decides the curve, but it still says the
        // all-pass band has been drawn since it was set.
        if (bands[b].type == 3 && current < int(std::size(gMac.var.eqDirty)))
            gMac.var.eqDirty[current][b] = 0;
        computeBandCurve(b);
    }
    sumSections();
    return sumDb;
}

void EQCurveCalc::copyOutput(const OutputCh &output)
{
    bandCount = gMac.EQMax;
    std::copy(std::begin(output.EQ), std::end(output.EQ), std::begin(bands));
    hpFreq = output.hpFreq;
    hpType = output.hpType;
    hpSlope = output.hpSlope;
    lpFreq = output.lpFreq;
    lpType = output.lpType;
    lpSlope = output.lpSlope;
}

void EQCurveCalc::computeHighPassCurve()
{
    computeCrossover(CrossoverSide::HighPass, hpFreq, hpType, hpSlope, hpPower);
}

void EQCurveCalc::computeLowPassCurve()
{
    computeCrossover(CrossoverSide::LowPass, lpFreq, lpType, lpSlope, lpPower);
}

void EQCurveCalc::computeBandCurve(int band)
{
    if (band < 0 || band >= bandSlots)
        return;
    PowerCurve &power = bandPower[band];
    const EQBand &values = bands[band];
    // An all-pass band leaves the magnitude alone; a band at 0 dB is exactly
    // flat, and most bands are.
    if (values.type == 3 || drawnGain(values.gain) == unityGain) {
        // Overwrites the curve of an earlier run, which sumSections would otherwise multiply in
        // again.
        power.fill(1.0);
        return;
    }
    sectionPower(peakingSection(values), power);
}

void EQCurveCalc::sumSections()
{
    // Multiplying powers equals adding dB but needs one logarithm per point: powers 2 and 0.5 give
    // 1, or 0 dB.
    PowerCurve product;
    for (std::size_t i = 0; i < product.size(); ++i)
        product[i] = hpPower[i] * lpPower[i];
    for (const PowerCurve &row : bandPower) {
        for (std::size_t i = 0; i < product.size(); ++i)
            product[i] *= row[i];
    }
    sumDb = toDb(product);
}

EQCurve EQCurveCalc::highPassCurve() const
{
    return toDb(hpPower);
}

EQCurve EQCurveCalc::lowPassCurve() const
{
    return toDb(lpPower);
}

EQCurve EQCurveCalc::bandCurve(int band) const
{
    // An unknown band gives a flat 0 dB curve rather than a read outside bandPower.
    if (band < 0 || band >= bandSlots) {
        EQCurve flat;
        flat.fill(0.0);
        return flat;
    }
    return toDb(bandPower[band]);
}
