#pragma once

#include "device/EQBand.h"
#include "device/OutputCh.h"

#include <array>

// What the EQ graph draws of one output: the magnitude response, in dB, of
// its 31 bands, its high-pass and its low-pass crossover at the 241
// frequencies of freqTable. The model is a cascade of digital second-order
// sections at 96 kHz; it serves the display only and is never sent.
//
// A curve is a function of its own output's bytes: one calculator serves
// every output in turn and nothing of one sum carries into the next. A
// peaking band (type 0) and any code the pages never store (1, 2, ...) are
// drawn as peaking bands; an all-pass band (type 3) adds 0 dB. For the
// drawing only, a band's gain is bounded to gainMin..gainMax, its bandwidth
// index to the table and each crossover frequency to 20..20000 Hz, so every
// point is finite whatever the bytes hold.
//
// No widgets: the graph maps the dB onto its axes.

constexpr int eqCurvePoints = 241;
// dB at the frequencies of freqTable, element i at freqTable[i].
using EQCurve = std::array<double, eqCurvePoints>;

// One section H(z) = (b0 + b1 z^-1 + b2 z^-2) / (a0 + a1 z^-1 + a2 z^-2); a
// first-order section has b2 = a2 = 0. The default passes unchanged.
struct EQSection
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double a0 = 1.0, a1 = 0.0, a2 = 0.0;

    bool passesUnchanged() const
    {
        return b0 == 1.0 && b1 == 0.0 && b2 == 0.0 && a0 == 1.0 && a1 == 0.0 && a2 == 0.0;
    }
};

// The peaking section of a band (centre moved to the nearest grid frequency,
// bandwidth qIndex / 100 + 0.2 octaves), as drawn: bounded as above.
EQSection peakingSection(const EQBand &band);

// The four sections of a crossover filter; sections a slope does not use
// pass unchanged, and a slope of 8 or more or a type above 2 gives four of
// them. `frequency` is bounded to 20..20000 Hz before the Bessel factor.
enum class CrossoverSide { HighPass, LowPass };
std::array<EQSection, 4> crossoverSections(CrossoverSide side, int frequency, int type, int slope);

class EQCurveCalc final
{
public:
    static constexpr int bandSlots = OutputCh::bandCount;

    EQCurveCalc();

    // The response of one output, dB. Also clears the eqDirty flag of every
    // all-pass band of the current output (curChannel), whichever output is
    // summed: the band row raises the flag when a band becomes all-pass.
    EQCurve computeChannelCurve(const OutputCh &output);

    // The steps of a channel sum. copyOutput takes the bands and the
    // crossover of an output; the others work on those copies.
    void copyOutput(const OutputCh &output);
    void computeHighPassCurve();
    void computeLowPassCurve();
    void computeBandCurve(int band);

    // The last results, dB.
    const EQCurve &sumCurve() const { return sumDb; }
    EQCurve highPassCurve() const;
    EQCurve lowPassCurve() const;
    EQCurve bandCurve(int band) const;

private:
    // |H|^2 at each point: a sum of sections in dB is one logarithm of the
    // product of their squared magnitudes, so a channel sum takes 241
    // logarithms rather than one per section and point.
    using PowerCurve = std::array<double, eqCurvePoints>;

    void sumSections();

    int bandCount;
    EQBand bands[bandSlots];
    quint16 hpFreq = 20;
    quint8 hpType = 0;
    quint8 hpSlope = 8;
    quint16 lpFreq = 20000;
    quint8 lpType = 0;
    quint8 lpSlope = 8;
    EQCurve sumDb;
    PowerCurve hpPower;
    PowerCurve lpPower;
    PowerCurve bandPower[bandSlots];
};
