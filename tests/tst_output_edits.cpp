/*
 * Tests the functions that edit crossovers, speaker types and volumes in gMac.macRec by calling
 * them directly. Each test writes a starting state into the global record, makes one kind of edit
 * and reads the record back, also checking neighbours that must not change. Crossover frequencies
 * are held between 20 and 20000 Hz and may not pass the other filter of the same output. Volumes
 * run from 0 to 660, and a change to one linked output carries over to the other linked outputs in
 * use.
 */
#include "device/CrossoverCommands.h"
#include "device/FactoryData.h"
#include "device/MacData.h"
#include "device/OutputValues.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <iterator>

// The crossover panel's, the channel reset's and the output strips' edits of
// the working record, without widgets.
class TestOutputEdits : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void crossoverSteps_data();
    void crossoverSteps();
    void noFrequencyIsStuck();
    void typedFrequencies_data();
    void typedFrequencies();
    void stepsStopAtTheOtherFilter_data();
    void stepsStopAtTheOtherFilter();
    void typesAndSlopesAreStoredAsGiven();
    void resetClearsTypesAndCrossoversInUse();

    void linkedVolumes_data();
    void linkedVolumes();
};

namespace {

// Travels through the data table as an int, hence the int(...) casts in the rows and the
// comparison with an int column.
enum VolumeEdit { StepUp, StepDown, SetTo };

// Writes the fields directly, without the limits that setCrossoverFrequency() applies, so the
// order of the two frequencies is up to the caller.
void setCrossover(int ch, int hp, int lp)
{
    gMac.macRec.output[ch].hpFreq = quint16(hp);
    gMac.macRec.output[ch].lpFreq = quint16(lp);
}

QVector<int> volumes(int count)
{
    QVector<int> shown;
    for (int ch = 0; ch < count; ++ch)
        shown << gMac.macRec.output[ch].volume;
    return shown;
}

} // namespace

void TestOutputEdits::init()
{
    resetMacData();
    // Cleared before each data row, so links set by one linkedVolumes() row cannot move outputs in
    // the next.
    std::fill(std::begin(gMac.var.volLink), std::end(gMac.var.volLink), quint8(0));
}

void TestOutputEdits::crossoverSteps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("to");
    // Steps grow with the frequency: 1 Hz at 20, 2 Hz at 49, 30 Hz at 1000 and 415 Hz at 19585. Up
    // and down do not undo each other: 50 goes down to 48, but 48 goes up to 49. At 20 and 20000
    // an outward step returns the same value.
    const struct {
        int from;
        bool up;
        int to;
    } steps[] = {
        {20, true, 21},      {46, true, 47},     {48, true, 49},     {49, true, 51},       {1000, true, 1030},
        {19585, true, 20000}, {20000, true, 20000}, {20000, false, 19585}, {1000, false, 972}, {50, false, 48},
        {47, false, 45},     {21, false, 20},    {20, false, 20},
    };
    for (const auto &step : steps)
        QTest::addRow("%d %s", step.from, step.up ? "up" : "down") << step.from << step.up << step.to;
}

void TestOutputEdits::crossoverSteps()
{
    QFETCH(int, from);
    QFETCH(bool, up);
    QFETCH(int, to);
    QCOMPARE(int(steppedCrossoverFrequency(from, up)), to);
}

// Every value strictly inside the range moves the way it is stepped.
void TestOutputEdits::noFrequencyIsStuck()
{
    // The two ends are left out because an outward step there stays put. Inside, a step that
    // rounded back to its starting value would leave the user unable to move on.
    for (int hz = lowestCrossoverFrequency + 1; hz < highestCrossoverFrequency; ++hz) {
        QVERIFY2(steppedCrossoverFrequency(hz, true) > hz, qPrintable(QString::number(hz)));
        QVERIFY2(steppedCrossoverFrequency(hz, false) < hz, qPrintable(QString::number(hz)));
    }
}

void TestOutputEdits::typedFrequencies_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("stored");
    // Output 2 stands at 100 Hz .. 5000 Hz.
    QTest::newRow("high-pass below the range") << true << 5 << 20;
    QTest::newRow("low-pass above the range") << false << 30000 << 20000;
    // 8000 is within the overall range, but the low-pass at 5000 is the nearer limit. The two
    // filters may meet at one frequency, not cross.
    QTest::newRow("high-pass above the low-pass") << true << 8000 << 5000;
    QTest::newRow("low-pass below the high-pass") << false << 50 << 100;
    QTest::newRow("high-pass inside") << true << 315 << 315;
}

void TestOutputEdits::typedFrequencies()
{
    QFETCH(bool, highPass);
    QFETCH(int, typed);
    QFETCH(int, stored);
    setCrossover(2, 100, 5000);
    const PassFilter filter = highPass ? PassFilter::High : PassFilter::Low;
    // The setter returns the value it stored after limiting, which the record must then confirm.
    QCOMPARE(int(setCrossoverFrequency(2, filter, typed)), stored);
    const Crossover now = outputCrossover(2);
    QCOMPARE(int(highPass ? now.hpFreq : now.lpFreq), stored);
    // The other filter acts as a limit and must not be pushed along.
    QCOMPARE(int(highPass ? now.lpFreq : now.hpFreq), highPass ? 5000 : 100);
}

void TestOutputEdits::stepsStopAtTheOtherFilter_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("stored");
    // From 1000 a free step up would reach 1030, beyond the low-pass, so it stops at 1010.
    QTest::newRow("high-pass up into the low-pass") << true << true << 1010;
    QTest::newRow("low-pass down into the high-pass") << false << false << 1000;
}

void TestOutputEdits::stepsStopAtTheOtherFilter()
{
    QFETCH(bool, highPass);
    QFETCH(bool, up);
    QFETCH(int, stored);
    // Only 10 Hz apart, which is less than one step at this frequency, so a single step is enough
    // to reach the other filter.
    setCrossover(4, 1000, 1010);
    QCOMPARE(int(stepCrossoverFrequency(4, highPass ? PassFilter::High : PassFilter::Low, up)), stored);
    QCOMPARE(int(highPass ? outputCrossover(4).hpFreq : outputCrossover(4).lpFreq), stored);
}

void TestOutputEdits::typesAndSlopesAreStoredAsGiven()
{
    setCrossoverType(3, PassFilter::High, 2);
    setCrossoverType(3, PassFilter::Low, 1);
    setCrossoverSlope(3, PassFilter::High, 8);
    setCrossoverSlope(3, PassFilter::Low, 5);
    const Crossover stored = outputCrossover(3);
    // The four values differ, so a setter that wrote the wrong field would show up here.
    QCOMPARE((QList<int>{stored.hpType, stored.lpType, stored.hpSlope, stored.lpSlope}), (QList<int>{2, 1, 8, 5}));
    setCrossoverType(MacRec::channelCount, PassFilter::High, 2);  // no such output: nothing happens
}

void TestOutputEdits::resetClearsTypesAndCrossoversInUse()
{
    // The check loop below relies on this count: outputs 0 to 11 are in use, and those from 12 on
    // exist in the record only.
    QCOMPARE(int(gMac.OutMaxCh), 12);
    for (int ch = 0; ch < MacRec::channelCount; ++ch) {
        gMac.macRec.system.spkType[ch] = quint8(ch + 1);
        OutputCh &out = gMac.macRec.output[ch];
        setCrossover(ch, 300 + ch, 3000 + ch);
        out.hpType = 2;
        out.hpSlope = 5;
        out.lpType = 1;
        out.lpSlope = 8;
    }
    // Marks in the same output that the reset must leave alone.
    gMac.macRec.output[3].volume = 444;
    gMac.macRec.output[3].EQ[7].gain = 655;
    const OutputCh before = gMac.macRec.output[3];

    clearSpeakerTypesAndCrossovers();

    for (int ch = 0; ch < MacRec::channelCount; ++ch) {
        QCOMPARE(int(gMac.macRec.system.spkType[ch]), 0);
        // Speaker types are cleared for all outputs in the record, but crossovers just for the 12
        // in use. Those go to 20 and 20000 Hz with types and slopes at 0; the rest keep what was
        // stored above.
        const Crossover now = outputCrossover(ch);
        const QList<int> shown{now.hpFreq, now.hpType, now.hpSlope, now.lpFreq, now.lpType, now.lpSlope};
        if (ch < 12)
            QCOMPARE(shown, (QList<int>{20, 0, 0, 20000, 0, 0}));
        else
            QCOMPARE(shown, (QList<int>{300 + ch, 2, 5, 3000 + ch, 1, 8}));
    }
    QCOMPARE(int(gMac.macRec.output[3].volume), 444);
    QCOMPARE(int(gMac.macRec.output[3].EQ[7].gain), 655);
    // Covers the whole EQ array, not just the marked band 7.
    QCOMPARE(std::memcmp(before.EQ, gMac.macRec.output[3].EQ, sizeof before.EQ), 0);
}

void TestOutputEdits::linkedVolumes_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("value");  // for SetTo
    QTest::addColumn<QVector<int>>("linked");
    QTest::addColumn<QVector<int>>("before");
    QTest::addColumn<QVector<int>>("after");

    // Linked outputs move by the change output 0 actually made. At 660 it cannot rise, so the
    // change is 0 and the linked 600 stays.
    QTest::newRow("step up at the top moves nothing")
        << int(StepUp) << 0 << QVector<int>{1, 1, 0} << QVector<int>{660, 600, 500} << QVector<int>{660, 600, 500};
    // 660 to 650 is a change of -10, which takes the linked 600 to 590; the unlinked 500 stays.
    QTest::newRow("set moves the linked output by the change")
        << int(SetTo) << 650 << QVector<int>{1, 1, 0} << QVector<int>{660, 600, 500} << QVector<int>{650, 590, 500};
    QTest::newRow("step down moves the linked output by one")
        << int(StepDown) << 0 << QVector<int>{1, 1, 1} << QVector<int>{600, 300, 500} << QVector<int>{599, 299, 499};
    // The change is -50: 20 stops at 0 instead of going to -30, while 640 still moves the full way
    // to 590. The next row does the same upwards with +40, where 650 stops at 660.
    QTest::newRow("each linked output stops at its own limit")
        << int(SetTo) << 550 << QVector<int>{1, 1, 1} << QVector<int>{600, 20, 640} << QVector<int>{550, 0, 590};
    QTest::newRow("upwards too") << int(SetTo) << 640 << QVector<int>{1, 1, 1} << QVector<int>{600, 650, 100}
                                 << QVector<int>{640, 660, 140};
    // Outputs 1 and 2 are linked to each other, but the edited output 0 is not, so neither
    // follows.
    QTest::newRow("an unlinked output moves no other")
        << int(SetTo) << 500 << QVector<int>{0, 1, 1} << QVector<int>{600, 600, 600} << QVector<int>{500, 600, 600};
    QTest::newRow("set beyond the range stores the limit")
        << int(SetTo) << 900 << QVector<int>{1, 1, 0} << QVector<int>{600, 600, 600} << QVector<int>{660, 660, 600};
}

void TestOutputEdits::linkedVolumes()
{
    QFETCH(int, edit);
    QFETCH(int, value);
    QFETCH(QVector<int>, linked);
    QFETCH(QVector<int>, before);
    QFETCH(QVector<int>, after);
    for (int ch = 0; ch < before.size(); ++ch) {
        gMac.var.volLink[ch] = quint8(linked.at(ch));
        gMac.macRec.output[ch].volume = quint16(before.at(ch));
    }
    // A linked output beyond the outputs in use never moves.
    gMac.var.volLink[12] = 1;
    gMac.macRec.output[12].volume = 333;

    // Both edits act on output 0, so the first entry of each vector belongs to the output being
    // edited.
    if (edit == SetTo)
        setLinkedOutputVolume(0, value);
    else
        stepLinkedOutputVolume(0, edit == StepUp);

    QCOMPARE(volumes(before.size()), after);
    QCOMPARE(int(gMac.macRec.output[12].volume), 333);
}

QTEST_MAIN(TestOutputEdits)
#include "tst_output_edits.moc"
