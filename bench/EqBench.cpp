#include "BenchFigures.h"
#include "PagesBench.h"

#include "device/FactoryData.h"
#include "device/MacData.h"
#include "pages/eq/EQCurveCalc.h"

namespace {

constexpr int runs = 51;
constexpr int outputsShown = 12;
constexpr double twelveCurvesGoalMs = 1.0;

// The heaviest curve the graph draws: every band away from 0 dB and both
// crossovers 48 dB Bessel filters.
OutputCh busyOutput(int ch)
{
    OutputCh out = gMac.defaultRec.output[0];
    for (int band = 0; band < OutputCh::bandCount; ++band) {
        // 1 to 12 dB of boost or cut: never 0 dB, which would skip the band.
        const int tenths = 10 + (band * 37 + ch * 11) % 111;
        out.EQ[band].gain = quint16(band % 2 ? 600 - tenths : 600 + tenths);
        out.EQ[band].qIndex = quint16((band * 29 + ch) % 296);
        out.EQ[band].type = 0;
    }
    out.hpFreq = quint16(40 + 10 * ch);
    out.hpType = 1;
    out.hpSlope = 7;
    out.lpFreq = quint16(8000 + 500 * ch);
    out.lpType = 1;
    out.lpSlope = 7;
    return out;
}

} // namespace

void runEqBenchmarks()
{
    resetMacData();
    OutputCh outputs[outputsShown];
    for (int ch = 0; ch < outputsShown; ++ch)
        outputs[ch] = busyOutput(ch);
    EQCurveCalc calc;
    double sink = 0.0;

    printFigure("EQ curve, one output", medianMs(runs, [&] { sink += calc.computeChannelCurve(outputs[0])[100]; }),
                twelveCurvesGoalMs / outputsShown);
    printFigure("EQ curves, 12 outputs", medianMs(runs, [&] {
                    for (const OutputCh &out : outputs)
                        sink += calc.computeChannelCurve(out)[100];
                }),
                twelveCurvesGoalMs);
    if (sink == 0.0)
        std::printf("(no curve)\n");
}
