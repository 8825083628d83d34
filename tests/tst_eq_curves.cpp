// The EQ curves without any widget: known values, a sweep against a
// separate complex evaluation, and curves that follow their own bytes alone.
#include "pages/eq/EQCurveCalc.h"

#include "device/EqTables.h"
#include "device/FactoryData.h"
#include "device/MacData.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

namespace {

// Every band at 0 dB, both crossovers off.
OutputCh flatOutput()
{
    // The copy starts from the factory record of output 0, so whatever is not set below, such as
    // the band frequencies and the crossover types, keeps its factory value.
    OutputCh out = gMac.defaultRec.output[0];
    for (EQBand &band : out.EQ) {
        // Gains count tenths of a dB from 600: 720 is +12 dB and 480 is -12 dB.
        band.gain = 600;
        // The index stands for a bandwidth of 52 / 100 + 0.2 = 0.72 octaves; at 0 dB it has no
        // effect on the curve.
        band.qIndex = 52;
        band.type = 0;
    }
    out.hpFreq = 20;
    // Slope 8 switches a crossover off, and so does a corner at its end of the range. A test that
    // wants a working crossover must therefore change both the frequency and the slope.
    out.hpSlope = 8;
    out.lpFreq = 20000;
    out.lpSlope = 8;
    return out;
}

// Builds a new calculator for each call, so the result cannot hold anything from an earlier curve.
// Tests that reuse one calculator compare against this.
EQCurve curveOf(const OutputCh &out)
{
    EQCurveCalc calc;
    return calc.computeChannelCurve(out);
}

// With equal maxima the lowest index is returned, because std::max_element keeps the first one it
// meets.
int peakIndex(const EQCurve &curve)
{
    return int(std::max_element(curve.begin(), curve.end()) - curve.begin());
}

// Compares exactly, without a tolerance: a flat band or a switched-off crossover has to add
// nothing at all, not a small rounding residue.
bool allZero(const EQCurve &curve)
{
    return std::all_of(curve.begin(), curve.end(), [](double db) { return db == 0.0; });
}

// Needed next to largestDifference(), which passes over NaN.
bool allFinite(const EQCurve &curve)
{
    return std::all_of(curve.begin(), curve.end(), [](double db) { return std::isfinite(db); });
}

// Both curves must have the same number of points. A NaN difference does not show:
// std::max(largest, NaN) returns largest, so a caller that cannot rule NaN out checks allFinite()
// first.
double largestDifference(const EQCurve &a, const EQCurve &b)
{
    double largest = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

// The reference: H(e^jω) of each section as a complex ratio, from the
// design formulas, independent of the calculator's magnitude shortcut.
using Coefficients = std::array<double, 6>;  // b0 b1 b2 a0 a1 a2

// Evaluates the section on the unit circle. The coefficients need not be scaled to a0 = 1, since
// a0 stays in the denominator; first-order sections pass 0 for b2 and a2.
std::complex<double> response(const Coefficients &c, double omega)
{
    // z1 is one sample of delay, e^(-jω), and its square is two samples.
    const std::complex<double> z1 = std::polar(1.0, -omega);
    const std::complex<double> z2 = z1 * z1;
    return (c[0] + c[1] * z1 + c[2] * z2) / (c[3] + c[4] * z1 + c[5] * z2);
}

// A peaking section. At the centre its magnitude is a squared, so a gain of 720 gives a = 10^0.3 =
// 1.995 and a peak of 3.98, which is 12 dB.
Coefficients referencePeaking(double hz, int gain, int qIndex)
{
    // The centre is first moved to the frequency grid: 25 Hz is evaluated at 24.8 Hz. The factor
    // is 2π / 96000, which turns Hz into radians per sample.
    const double w0 = freqTable[std::size_t(freqToIndex(hz))] * 6.544985e-05;
    // Index 0 is 0.2 octaves, 52 is 0.72 and 295, the last one, is 3.15.
    const double octaves = qIndex / 100.0 + 0.2;
    const double a = std::pow(10.0, (gain - 600) / 400.0);
    // The w0 / sin(w0) term makes up for the squeezing of bandwidth toward high frequencies in the
    // digital design. sin(w0) is not 0 here, because 20 Hz to 20 kHz gives w0 from about 0.0013 to
    // 1.31.
    const double alpha = std::sin(w0) * std::sinh(std::log(2.0) / 2.0 * octaves * w0 / std::sin(w0));
    return {1 + alpha * a, -2 * std::cos(w0), 1 - alpha * a, 1 + alpha / a, -2 * std::cos(w0), 1 - alpha / a};
}

// k takes the place of 1 / (2Q): 0.70422535 is a Q of 0.71. The corner is used as given, not moved
// to the grid as a band's centre is.
Coefficients referenceSecondOrder(bool highPass, double cornerHz, double k)
{
    const double w = cornerHz * 6.544985e-05;
    const double c = std::cos(w), alpha = std::sin(w) * k;
    // These b values sum to 0, so the high-pass blocks 0 Hz. The low-pass below has its zeros at
    // half the sample rate instead.
    if (highPass)
        return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha};
}

// Here k moves the corner: with u = tan(w / 2), the high-pass is 3 dB down where the tangent
// reaches u * k, the low-pass where it reaches u / k. With k = 1 both have it at cornerHz.
Coefficients referenceFirstOrder(bool highPass, double cornerHz, double k)
{
    const double u = std::tan(cornerHz * 6.544985e-05 / 2);
    if (highPass)
        return {1, -1, 0, 1 + u * k, u * k - 1, 0};
    return {u, u, 0, u + k, u - k, 0};
}

} // namespace

// The tests start from flatOutput(), change a few fields and look at the computed curve. Most need
// no more than the record they pass in; the all-pass flags and the current output are the
// exception, as they live in the shared gMac.
class TestEqCurves : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, not before each one, so what a test writes to gMac stays
    // for the tests after it.
    void initTestCase() { resetMacData(); }

    void flatDataIsZeroEverywhere();
    void knownValues_data();
    void knownValues();
    void flatCrossovers_data();
    void flatCrossovers();
    void bandwidthIndexAboveTheTableDrawsAsTheLast();
    void sweepMatchesAComplexEvaluation_data();
    void sweepMatchesAComplexEvaluation();
    void typeCodesDrawnByTheirBytes_data();
    void typeCodesDrawnByTheirBytes();
    void curveFollowsItsOwnOutputAlone();
    void allPassFlagsOfTheCurrentOutputAreCleared();
    void outOfRangeBytesDrawAsTheirBounds_data();
    void outOfRangeBytesDrawAsTheirBounds();
};

void TestEqCurves::flatDataIsZeroEverywhere()
{
    QVERIFY(allZero(curveOf(flatOutput())));
    // A calculator that has not computed anything yet must hold zeros too, not uninitialised
    // values.
    QVERIFY(allZero(EQCurveCalc().sumCurve()));
}

// Points lie 24 to the octave: 1 kHz is index 136 and 2 kHz is index 160. The expected values are
// rounded to two decimals.
void TestEqCurves::knownValues_data()
{
    QTest::addColumn<int>("bandHz");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("qIndex");
    QTest::addColumn<int>("hpHz");
    QTest::addColumn<int>("hpType");
    QTest::addColumn<int>("hpSlope");
    QTest::addColumn<int>("lpHz");
    QTest::addColumn<int>("lpType");
    QTest::addColumn<int>("lpSlope");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("db");
    QTest::addColumn<bool>("isPeak");

    // Band 16 carries the values; the others stay at 0 dB.
    QTest::newRow("+12 dB, q 52 at 1 kHz: 12 dB at its grid point, the maximum")
        << 1000 << 720 << 52 << 20 << 0 << 8 << 20000 << 0 << 8 << 136 << 12.0 << true;
    // At 0.2 octaves the band loses about 2 dB within one grid step, so a curve shifted by a
    // single point fails this row and the next.
    QTest::newRow("q 0, one point below") << 1000 << 720 << 0 << 20 << 0 << 8 << 20000 << 0 << 8 << 135 << 9.96 << false;
    QTest::newRow("q 0, one point above") << 1000 << 720 << 0 << 20 << 0 << 8 << 20000 << 0 << 8 << 137 << 9.83 << false;
    // For a cut the band's point is the minimum, hence no peak check.
    QTest::newRow("-12 dB at 1 kHz") << 1000 << 480 << 52 << 20 << 0 << 8 << 20000 << 0 << 8 << 136 << -12.0 << false;
    QTest::newRow("25 Hz centred on 24.8 Hz") << 25 << 720 << 52 << 20 << 0 << 8 << 20000 << 0 << 8 << 8 << 12.0 << true;
    // Gain 600 keeps band 16 flat, so the crossover is all that shows. Its corner stays at 100 Hz;
    // the nearest grid point, 99.2 Hz, lies just below it.
    QTest::newRow("Butterworth 12 dB high-pass at 100 Hz, 99.2 Hz")
        << 1000 << 600 << 52 << 100 << 2 << 1 << 20000 << 0 << 8 << 56 << -3.05 << false;
    QTest::newRow("Butterworth 12 dB high-pass at 100 Hz, 49.6 Hz")
        << 1000 << 600 << 52 << 100 << 2 << 1 << 20000 << 0 << 8 << 32 << -12.42 << false;
    QTest::newRow("Linkwitz-Riley 24 dB high-pass at 1 kHz")
        << 1000 << 600 << 52 << 1000 << 0 << 3 << 20000 << 0 << 8 << 136 << -5.95 << false;
    // Two equal sections, each with a magnitude of 1 / (2 * 0.70422535) = 0.71 or -2.975 dB at the
    // corner, give -5.95 dB, not the textbook -6.02 dB.
    QTest::newRow("Linkwitz-Riley 24 dB low-pass at 1 kHz")
        << 1000 << 600 << 52 << 20 << 0 << 8 << 1000 << 0 << 3 << 136 << -5.95 << false;
    QTest::newRow("Linkwitz-Riley 24 dB low-pass at 1 kHz, 2 kHz")
        << 1000 << 600 << 52 << 20 << 0 << 8 << 1000 << 0 << 3 << 160 << -24.61 << false;
}

void TestEqCurves::knownValues()
{
    QFETCH(int, bandHz);
    QFETCH(int, gain);
    QFETCH(int, qIndex);
    QFETCH(int, index);
    QFETCH(double, db);
    QFETCH(bool, isPeak);

    OutputCh out = flatOutput();
    // Band 16 is the one the rows describe. Its frequency is set as well, so the test does not
    // depend on the factory layout.
    EQBand &band = out.EQ[16];
    band.freq = quint16(bandHz);
    band.gain = quint16(gain);
    band.qIndex = quint16(qIndex);
    QFETCH(int, hpHz);
    QFETCH(int, hpType);
    QFETCH(int, hpSlope);
    QFETCH(int, lpHz);
    QFETCH(int, lpType);
    QFETCH(int, lpSlope);
    out.hpFreq = quint16(hpHz);
    out.hpType = quint8(hpType);
    out.hpSlope = quint8(hpSlope);
    out.lpFreq = quint16(lpHz);
    out.lpType = quint8(lpType);
    out.lpSlope = quint8(lpSlope);

    const EQCurve curve = curveOf(out);
    // 0.01 dB leaves room for the two-decimal rounding of the expected values.
    QVERIFY2(std::abs(curve[std::size_t(index)] - db) <= 0.01,
             qPrintable(QStringLiteral("%1 dB at %2").arg(curve[std::size_t(index)]).arg(index)));
    if (isPeak)
        QCOMPARE(peakIndex(curve), index);
}

// Two ways to be off (slope 8, a corner at the end of the range) and two kinds of unknown byte (a
// slope above 8, a type above 2) must all draw as no crossover.
void TestEqCurves::flatCrossovers_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");

    QTest::newRow("high-pass slope 8 at 500 Hz") << true << 500 << 0 << 8;
    // A steep slope with the corner at 20 Hz: the frequency alone switches the high-pass off. For
    // the low-pass, 20 kHz does the same.
    QTest::newRow("high-pass at 20 Hz, 48 dB") << true << 20 << 1 << 7;
    QTest::newRow("high-pass at 20 Hz, 6 dB") << true << 20 << 2 << 0;
    QTest::newRow("high-pass slope above 8") << true << 500 << 2 << 9;
    QTest::newRow("high-pass type above 2") << true << 500 << 3 << 3;
    QTest::newRow("low-pass at 20 kHz, 48 dB") << false << 20000 << 0 << 7;
    QTest::newRow("low-pass slope 8 at 500 Hz") << false << 500 << 1 << 8;
    QTest::newRow("low-pass type above 2") << false << 500 << 7 << 1;
}

void TestEqCurves::flatCrossovers()
{
    QFETCH(bool, highPass);
    QFETCH(int, hz);
    QFETCH(int, type);
    QFETCH(int, slope);

    OutputCh out = flatOutput();
    (highPass ? out.hpFreq : out.lpFreq) = quint16(hz);
    (highPass ? out.hpType : out.lpType) = quint8(type);
    (highPass ? out.hpSlope : out.lpSlope) = quint8(slope);
    EQCurveCalc calc;
    QVERIFY(allZero(calc.computeChannelCurve(out)));
    // The crossover's own curve is checked as well as the total. It is read from the calculator
    // that has just computed the output, so the order of these two lines matters.
    QVERIFY(allZero(highPass ? calc.highPassCurve() : calc.lowPassCurve()));
}

// 295 is the last bandwidth index, and a larger one is held there.
void TestEqCurves::bandwidthIndexAboveTheTableDrawsAsTheLast()
{
    OutputCh wide = flatOutput();
    wide.EQ[10].gain = 700;
    wide.EQ[10].qIndex = 295;
    OutputCh beyond = wide;
    beyond.EQ[10].qIndex = 300;
    QCOMPARE(curveOf(beyond), curveOf(wide));
    OutputCh narrower = wide;
    narrower.EQ[10].qIndex = 294;
    // Shows that 295 itself is still a step of its own: if the limit were lower, 294 and 295 would
    // draw alike and the comparison above would prove little.
    QVERIFY(curveOf(narrower) != curveOf(wide));
}

// Slope s means 6 * (s + 1) dB per octave, and the orders of a row's sections add up to s + 1.
// Slope 4, for example, has three values in k: one first-order and two second-order sections make
// order 5, or 30 dB. factor multiplies the corner frequency before the design.
void TestEqCurves::sweepMatchesAComplexEvaluation_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("slope");
    QTest::addColumn<int>("hz");
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("firstOrder");
    QTest::addColumn<QList<double>>("k");

    // A few cells of the design table, each with its own constants.
    QTest::newRow("Butterworth 6 dB low-pass") << false << 2 << 0 << 3000 << 1.0 << true << QList<double>{0.98222535};
    QTest::newRow("Butterworth 12 dB high-pass") << true << 2 << 1 << 80 << 1.0 << false << QList<double>{0.70422535};
    QTest::newRow("Linkwitz-Riley 24 dB low-pass")
        << false << 0 << 3 << 500 << 1.0 << false << QList<double>{0.70422535211, 0.70422535211};
    // High-pass and low-pass of the same name can differ: 0.59 here against 0.6 in the next row,
    // so taking the constants of the wrong side shows.
    QTest::newRow("Linkwitz-Riley 30 dB high-pass")
        << true << 0 << 4 << 250 << 1.0 << true << QList<double>{1.0, 0.59, 0.59};
    QTest::newRow("Linkwitz-Riley 30 dB low-pass")
        << false << 0 << 4 << 250 << 1.0 << true << QList<double>{1.0, 0.6, 0.6};
    // The factor puts the design corner at 1200 * 1.224 = 1468.8 Hz. The Bessel low-pass below
    // goes the other way, with 8000 * 0.7332 = 5865.6 Hz.
    QTest::newRow("Bessel 18 dB high-pass") << true << 1 << 2 << 1200 << 1.224 << true << QList<double>{0.756, 0.72463768};
    QTest::newRow("Bessel 30 dB low-pass")
        << false << 1 << 4 << 8000 << 0.7332 << true << QList<double>{0.6656, 0.8928571428, 0.54347826};
    QTest::newRow("Bessel 48 dB high-pass")
        << true << 1 << 7 << 60 << 1.297 << false << QList<double>{0.98039216, 0.89285714, 0.70422535, 0.40650406};
    QTest::newRow("Bessel 6 dB low-pass, no factor") << false << 1 << 0 << 150 << 1.0 << true << QList<double>{0.86206897};
    QTest::newRow("Butterworth 48 dB high-pass")
        << true << 2 << 7 << 40 << 1.0 << false << QList<double>{0.98039126, 0.83333333, 0.55555556, 0.1953125};
    QTest::newRow("Butterworth 48 dB low-pass")
        << false << 2 << 7 << 12000 << 1.0 << false << QList<double>{0.98039216, 0.83333333, 0.55555556, 0.1953125};
    QTest::newRow("Linkwitz-Riley 42 dB high-pass")
        << true << 0 << 6 << 2000 << 1.0 << true << QList<double>{1.0, 0.469134315, 0.88592592593, 0.403134315};
}

void TestEqCurves::sweepMatchesAComplexEvaluation()
{
    QFETCH(bool, highPass);
    QFETCH(int, type);
    QFETCH(int, slope);
    QFETCH(int, hz);
    QFETCH(double, factor);
    QFETCH(bool, firstOrder);
    QFETCH(QList<double>, k);

    // Bands off the grid, wide and narrow, cut and boost, around the corner.
    struct Band { int hz, gain, q, slot; };
    // The bands not listed here stay at 0 dB and need no section in the reference.
    const Band bands[] = {{37, 690, 0, 1}, {333, 515, 120, 9}, {1234, 720, 52, 17}, {9999, 480, 295, 27}, {17000, 640, 8, 30}};
    OutputCh out = flatOutput();
    for (const Band &b : bands) {
        out.EQ[b.slot].freq = quint16(b.hz);
        out.EQ[b.slot].gain = quint16(b.gain);
        out.EQ[b.slot].qIndex = quint16(b.q);
    }
    (highPass ? out.hpFreq : out.lpFreq) = quint16(hz);
    (highPass ? out.hpType : out.lpType) = quint8(type);
    (highPass ? out.hpSlope : out.lpSlope) = quint8(slope);

    std::vector<Coefficients> sections;
    for (const Band &b : bands)
        sections.push_back(referencePeaking(b.hz, b.gain, b.q));
    // When there is a first-order section, it is the first in k.
    for (int s = 0; s < k.size(); ++s) {
        sections.push_back(s == 0 && firstOrder ? referenceFirstOrder(highPass, hz * factor, k[0])
                                                : referenceSecondOrder(highPass, hz * factor, k[s]));
    }

    const EQCurve curve = curveOf(out);
    for (int i = 0; i < eqCurvePoints; ++i) {
        const double omega = freqTable[std::size_t(i)] * 2 * M_PI / 96000;
        // The sections run one after another, so their magnitudes multiply and their dB values
        // add; the order of the sections does not matter.
        double expected = 0.0;
        for (const Coefficients &c : sections)
            expected += 20 * std::log10(std::abs(response(c, omega)));
        // A hundred times tighter than knownValues(), since both sides are computed here instead
        // of rounded by hand.
        QVERIFY2(std::abs(curve[std::size_t(i)] - expected) < 1e-4,
                 qPrintable(QStringLiteral("point %1: %2 dB, expected %3").arg(i).arg(curve[std::size_t(i)]).arg(expected)));
    }
}

// Code 3 is the one type that draws differently; known and unknown codes besides it draw as
// peaking.
void TestEqCurves::typeCodesDrawnByTheirBytes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("db");

    QTest::newRow("peaking") << 0 << 12.0;
    QTest::newRow("code 1 as peaking") << 1 << 12.0;
    QTest::newRow("code 2 as peaking") << 2 << 12.0;
    QTest::newRow("all-pass adds 0 dB") << 3 << 0.0;
    QTest::newRow("unknown code as peaking") << 200 << 12.0;
}

void TestEqCurves::typeCodesDrawnByTheirBytes()
{
    QFETCH(int, type);
    QFETCH(double, db);

    OutputCh out = flatOutput();
    out.EQ[16].freq = 1000;
    out.EQ[16].gain = 720;
    out.EQ[16].type = quint8(type);
    // An all-pass flag that is set or not changes nothing.
    for (const quint8 flag : {quint8(0), quint8(1)}) {
        // Set again for each run, because computing an all-pass band can clear it.
        gMac.var.eqDirty[0][16] = flag;
        const EQCurve curve = curveOf(out);
        QVERIFY(std::abs(curve[136] - db) < 0.01);
        // The all-pass must be exactly 0 dB at all points, not just at its own frequency.
        if (type == 3)
            QVERIFY(allZero(curve));
    }
}

// One calculator draws different outputs in turn, so whatever it keeps between calls must not leak
// from one curve into the next.
void TestEqCurves::curveFollowsItsOwnOutputAlone()
{
    OutputCh a = flatOutput();
    a.EQ[3].gain = 650;
    a.EQ[20].gain = 500;
    a.EQ[20].qIndex = 10;
    a.hpFreq = 60;
    a.hpSlope = 3;
    OutputCh b = flatOutput();
    // Touches all 31 bands, with gains from 480 to 690 and the four type codes in turn, so that
    // stale data in a band's slot would show.
    for (int band = 0; band < 31; ++band) {
        b.EQ[band].gain = quint16(480 + 7 * band);
        b.EQ[band].type = quint8(band % 4);  // peaking, codes 1 and 2, all-pass
    }
    b.lpFreq = 3000;
    b.lpSlope = 5;
    // Band 3 of a is a peaking band, so this flag must not change its curve.
    gMac.var.eqDirty[0][3] = 1;

    EQCurveCalc calc;
    // Kept as a copy, so the computations that follow cannot alter it.
    const EQCurve before = calc.computeChannelCurve(a);
    calc.computeChannelCurve(b);
    QCOMPARE(calc.computeChannelCurve(a), before);
    QCOMPARE(before, EQCurveCalc().computeChannelCurve(a));

    // An all-pass slot keeps nothing of the peaking band it was before.
    OutputCh c = a;
    c.EQ[20].type = 3;
    OutputCh withoutBand20 = a;
    withoutBand20.EQ[20].gain = 600;
    // Fills slot 20 with the -10 dB band right before the same slot turns all-pass.
    calc.computeChannelCurve(a);
    QCOMPARE(calc.computeChannelCurve(c), curveOf(withoutBand20));
}

// Computing a curve also writes to gMac: it clears the flag of each all-pass band. An output
// record does not say which output it is, so the flag's row comes from curChannel.
void TestEqCurves::allPassFlagsOfTheCurrentOutputAreCleared()
{
    gMac.var.curChannel = 2;
    std::memset(gMac.var.eqDirty, 0, sizeof gMac.var.eqDirty);
    // Three flags: the one to be cleared, one of a peaking band in the same output, and one of the
    // same band in another output.
    gMac.var.eqDirty[2][5] = 1;
    gMac.var.eqDirty[2][6] = 1;
    gMac.var.eqDirty[4][5] = 1;
    OutputCh out = flatOutput();
    out.EQ[5].type = 3;
    curveOf(out);  // whichever output: the flags consulted are curChannel's
    QCOMPARE(gMac.var.eqDirty[2][5], quint8(0));
    QCOMPARE(gMac.var.eqDirty[2][6], quint8(1));  // not an all-pass band
    QCOMPARE(gMac.var.eqDirty[4][5], quint8(1));
    // Put back for the tests that follow, as gMac is not reset between them.
    gMac.var.curChannel = 0;
}

// Numeric fields are held at the nearer end of their range. An unknown type has no nearest value
// and is handled apart, so drawnAs is not used in that row.
void TestEqCurves::outOfRangeBytesDrawAsTheirBounds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("drawnAs");

    QTest::newRow("gain 65535") << "gain" << 65535 << 720;
    QTest::newRow("gain 0") << "gain" << 0 << 480;
    QTest::newRow("gain 479") << "gain" << 479 << 480;
    QTest::newRow("qIndex 65535") << "qIndex" << 65535 << 295;
    QTest::newRow("band at 0 Hz") << "freq" << 0 << 20;
    QTest::newRow("band at 65535 Hz") << "freq" << 65535 << 20000;
    QTest::newRow("high-pass at 65535 Hz") << "hpFreq" << 65535 << 20000;
    QTest::newRow("high-pass at 0 Hz") << "hpFreq" << 0 << 20;
    QTest::newRow("low-pass at 0 Hz") << "lpFreq" << 0 << 20;
    QTest::newRow("low-pass at 65535 Hz") << "lpFreq" << 65535 << 20000;
    QTest::newRow("high-pass type 255") << "hpType" << 255 << 0;
    // Slope 8 is off, so this low-pass disappears from the curve.
    QTest::newRow("low-pass slope 255") << "lpSlope" << 255 << 8;
}

void TestEqCurves::outOfRangeBytesDrawAsTheirBounds()
{
    QFETCH(QString, field);
    QFETCH(int, stored);
    QFETCH(int, drawnAs);

    // Every field set so that the one under test matters.
    auto output = [&field](int value) {
        // Builds the record twice per row, once with the stored value and once with the bound, so
        // the two differ in the tested field alone.
        OutputCh out = flatOutput();
        out.EQ[16].gain = 700;
        // Both crossovers are switched on and band 16 is at +10 dB; with either one flat, a wrong
        // frequency, type or slope would draw the same curve.
        out.hpFreq = 200;
        out.hpType = 1;
        out.hpSlope = 7;
        out.lpFreq = 5000;
        out.lpType = 2;
        out.lpSlope = 6;
        EQBand &band = out.EQ[16];
        const quint16 word = quint16(value);
        const quint8 byte = quint8(value);
        // A new row needs its field in this chain. With a name not listed here both records come
        // out equal, and the row passes without testing anything.
        if (field == QLatin1String("gain"))
            band.gain = word;
        else if (field == QLatin1String("qIndex"))
            band.qIndex = word;
        else if (field == QLatin1String("freq"))
            band.freq = word;
        else if (field == QLatin1String("hpFreq"))
            out.hpFreq = word;
        else if (field == QLatin1String("lpFreq"))
            out.lpFreq = word;
        else if (field == QLatin1String("hpType"))
            out.hpType = byte;
        else if (field == QLatin1String("lpSlope"))
            out.lpSlope = byte;
        return out;
    };

    const EQCurve curve = curveOf(output(stored));
    // Has to come before the comparisons, which would pass over a NaN.
    QVERIFY(allFinite(curve));
    if (field == QLatin1String("hpType")) {
        // An unknown type draws a flat high-pass.
        OutputCh off = output(0);
        // Type 0 with slope 8 is a high-pass that is off, which is what an unknown type must look
        // like.
        off.hpSlope = 8;
        QVERIFY(largestDifference(curve, curveOf(off)) < 1e-9);
        return;
    }
    QVERIFY(largestDifference(curve, curveOf(output(drawnAs))) < 1e-9);
}

// The curves need no widget, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestEqCurves)
#include "tst_eq_curves.moc"
