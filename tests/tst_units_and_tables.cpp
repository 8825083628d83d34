/*
 * Checks the arithmetic between stored numbers and what a user reads or types: delay samples
 * against milliseconds, centimetres and inches, output volume steps, and the Q and frequency
 * tables with their index lookups. Data rows pin single values, while loops go through whole
 * ranges to prove order and round trips. The two directions follow different rules: a delay count
 * is rounded for display, but a typed delay takes the largest count whose shown value does not
 * exceed it. Likewise a Q between two entries takes the larger Q, while a frequency takes the
 * nearest entry. The tests read gMac for the longest delay but do not change it, so one reset at
 * the start serves them all.
 */
#include "device/DelayUnits.h"
#include "device/EqTables.h"
#include "device/FactoryData.h"
#include "device/MacData.h"
#include "device/OutputVolume.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestUnitsAndTables : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test, so that gMac.maxDelay is set when the delay tests use it.
    void initTestCase() { resetMacData(); }

    void delayConversions_data();
    void delayConversions();
    void distancesNeverFall();
    void unknownUnitGivesZero();
    void typedDelays_data();
    void typedDelays();
    void shownDelaysMapBackToThemselves();
    void delayTexts();
    void outputVolumeSteps();

    void qTableRows_data();
    void qTableRows();
    void qToIndex_data();
    void qToIndex();
    void freqTableRows_data();
    void freqTableRows();
    void freqToIndex_data();
    void freqToIndex();
    void tableValuesFindTheirOwnIndex();
    void outOfRangeValuesStayInsideTheTables();
};

void TestUnitsAndTables::delayConversions_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("shown");
    const struct
    {
        int unit;
        int samples;
        const char *shown;
    } rows[] = {
        {DelayMilliseconds, 0, "0.000"},   {DelayMilliseconds, 1, "0.021"},   {DelayMilliseconds, 10, "0.208"},
        {DelayMilliseconds, 24, "0.500"},  {DelayMilliseconds, 47, "0.979"},  {DelayMilliseconds, 48, "1.000"},
        {DelayMilliseconds, 72, "1.500"},  {DelayMilliseconds, 959, "19.979"}, {DelayMilliseconds, 960, "20.000"},
        {DelayCentimetres, 0, "0"},        {DelayCentimetres, 1, "1"},        {DelayCentimetres, 2, "1"},
        {DelayCentimetres, 3, "2"},        {DelayCentimetres, 48, "35"},      {DelayCentimetres, 72, "52"},
        {DelayCentimetres, 100, "72"},     {DelayCentimetres, 480, "346"},    {DelayCentimetres, 840, "605"},
        {DelayCentimetres, 959, "691"},    {DelayCentimetres, 960, "692"},    {DelayInches, 0, "0"},
        {DelayInches, 1, "0"},             {DelayInches, 2, "1"},             {DelayInches, 48, "14"},
        {DelayInches, 72, "20"},           {DelayInches, 100, "28"},          {DelayInches, 480, "136"},
        {DelayInches, 959, "272"},         {DelayInches, 960, "273"},
    };
    // Indexed by the unit constant, so the order must match: milliseconds, centimetres, inches.
    const char *unitNames[] = {"ms", "cm", "inch"};
    for (const auto &row : rows)
        QTest::addRow("%s of %d samples", unitNames[row.unit], row.samples) << row.unit << row.samples << QString(row.shown);
}

void TestUnitsAndTables::delayConversions()
{
    QFETCH(int, unit);
    QFETCH(int, samples);
    QFETCH(QString, shown);
    // Compared as text at the precision a user sees: one sample is 1/48 ms, 0.02083..., and must
    // read 0.021. Distances are shown without decimals.
    const char *format = unit == DelayMilliseconds ? "%.3f" : "%.0f";
    QCOMPARE(QString::asprintf(format, delaySamplesToUnit(samples, unit)), shown);
}

void TestUnitsAndTables::distancesNeverFall()
{
    for (int samples = 1; samples <= 960; ++samples) {
        // Whole centimetres and inches may repeat, since 1 and 2 samples both show 1 cm, so they
        // only must not fall. Milliseconds have to rise with every sample.
        QVERIFY2(samplesToCentimetres(samples) >= samplesToCentimetres(samples - 1), qPrintable(QString::number(samples)));
        QVERIFY2(samplesToInches(samples, gMac.maxDelay) >= samplesToInches(samples - 1, gMac.maxDelay), qPrintable(QString::number(samples)));
        QVERIFY(samplesToMilliseconds(samples) > samplesToMilliseconds(samples - 1));
    }
}

void TestUnitsAndTables::unknownUnitGivesZero()
{
    // 3 and -1 lie just outside the known units on either side. QCOMPARE's tolerance for doubles
    // is relative, so against 0.0 only an exact zero passes.
    QCOMPARE(delaySamplesToUnit(480, 3), 0.0);
    QCOMPARE(delaySamplesToUnit(480, -1), 0.0);
}

void TestUnitsAndTables::typedDelays_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("samples");

    QTest::newRow("ms 0.5") << int(DelayMilliseconds) << 0.5 << 24;
    // 24 samples show 0.500 and 25 show 0.521. A typed 0.52 has not reached the second, so it
    // stays at 24.
    QTest::newRow("ms 0.52 still 24") << int(DelayMilliseconds) << 0.52 << 24;
    QTest::newRow("ms 0.521 is 25's shown value") << int(DelayMilliseconds) << 0.521 << 25;
    QTest::newRow("ms 1") << int(DelayMilliseconds) << 1.0 << 48;
    QTest::newRow("ms 1.021 not floored to 48") << int(DelayMilliseconds) << 1.021 << 49;
    QTest::newRow("ms 1.5") << int(DelayMilliseconds) << 1.5 << 72;
    QTest::newRow("ms 0.01 below one sample") << int(DelayMilliseconds) << 0.01 << 0;
    QTest::newRow("ms 0.021") << int(DelayMilliseconds) << 0.021 << 1;
    // 19.979 * 48 is 958.992, so simply cutting off the fraction would give 958. The count that
    // shows 19.979 is 959.
    QTest::newRow("ms 19.979 shown value of 959") << int(DelayMilliseconds) << 19.979 << 959;
    QTest::newRow("ms 19.99") << int(DelayMilliseconds) << 19.99 << 959;
    QTest::newRow("ms 20 the maximum") << int(DelayMilliseconds) << 20.0 << 960;
    QTest::newRow("ms 25 above the maximum") << int(DelayMilliseconds) << 25.0 << 960;
    QTest::newRow("ms negative") << int(DelayMilliseconds) << -3.0 << 0;
    QTest::newRow("cm 0") << int(DelayCentimetres) << 0.0 << 0;
    QTest::newRow("cm 1") << int(DelayCentimetres) << 1.0 << 2;
    // 139 is the largest count that still shows 100 cm. In the same way 1 cm gives 2 samples,
    // because 1 and 2 both show 1.
    QTest::newRow("cm 100") << int(DelayCentimetres) << 100.0 << 139;
    QTest::newRow("cm 692 the maximum") << int(DelayCentimetres) << 692.0 << 960;
    // Entries above the longest delay are held at 960, as negative ones are held at 0.
    QTest::newRow("cm 700") << int(DelayCentimetres) << 700.0 << 960;
    // One sample is less than half an inch and shows 0, so a typed 0 gives 1, not 0.
    QTest::newRow("inch 0 covers one sample") << int(DelayInches) << 0.0 << 1;
    QTest::newRow("inch 272") << int(DelayInches) << 272.0 << 959;
    QTest::newRow("inch 273 the maximum") << int(DelayInches) << 273.0 << 960;
}

void TestUnitsAndTables::typedDelays()
{
    QFETCH(int, unit);
    QFETCH(double, typed);
    QFETCH(int, samples);
    QCOMPARE(samplesForTypedDelay(typed, unit), samples);
}

// Typing what a count shows gives the largest count shown the same way.
void TestUnitsAndTables::shownDelaysMapBackToThemselves()
{
    for (int unit : {int(DelayMilliseconds), int(DelayCentimetres), int(DelayInches)}) {
        for (int count = 0; count <= gMac.maxDelay; ++count) {
            const double shown = delaySamplesToUnit(count, unit);
            const int back = samplesForTypedDelay(shown, unit);
            // back may be larger than count, but must show the same value. In centimetres, count 1
            // shows 1 and comes back as 2.
            QVERIFY2(back >= count && delaySamplesToUnit(back, unit) == shown,
                     qPrintable(QStringLiteral("unit %1 count %2 back %3").arg(unit).arg(count).arg(back)));
            // One more sample has to show a larger value, which proves that back is the largest
            // match. At the longest delay there is no next count to try.
            QVERIFY(back == gMac.maxDelay || delaySamplesToUnit(back + 1, unit) > shown);
        }
    }
}

void TestUnitsAndTables::delayTexts()
{
    QCOMPARE(delayText(72, DelayMilliseconds), QStringLiteral("1.500"));
    QCOMPARE(delayText(959, DelayMilliseconds), QStringLiteral("19.979"));
    QCOMPARE(delayText(960, DelayCentimetres), QStringLiteral("692"));
    QCOMPARE(delayText(960, DelayInches), QStringLiteral("273"));
    // A unit that is not known gives an empty text rather than a number.
    QCOMPARE(delayText(48, 3), QString());
}

void TestUnitsAndTables::outputVolumeSteps()
{
    QCOMPARE(int(steppedOutputVolume(600, true)), 610);
    // A step is 10 and the range is 0 to 660, so 655 + 10 = 665 is held at 660.
    QCOMPARE(int(steppedOutputVolume(655, true)), 660);
    QCOMPARE(int(steppedOutputVolume(660, true)), 660);
    QCOMPARE(int(steppedOutputVolume(700, true)), 660);  // a stored value above the range
    // Steps are not snapped to multiples of ten: 605 goes down to 595.
    QCOMPARE(int(steppedOutputVolume(605, false)), 595);
    QCOMPARE(int(steppedOutputVolume(5, false)), 0);
    QCOMPARE(int(steppedOutputVolume(0, false)), 0);
}

// The rows fit a bandwidth of 0.05 + index / 100 octaves: index 45 is 0.5, 95 is 1.0 and 295 is
// 3.0. A wider band has a smaller Q, so Q falls as the index rises.
void TestUnitsAndTables::qTableRows_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("q");
    QTest::newRow("narrowest") << 0 << 28.852;
    QTest::newRow("0.06 octaves") << 1 << 24.043;
    QTest::newRow("0.07 octaves") << 2 << 20.608;
    QTest::newRow("half an octave") << 45 << 2.871;
    QTest::newRow("factory bandwidth") << 52 << 2.515;
    QTest::newRow("one octave") << 95 << 1.414;
    QTest::newRow("two octaves") << 195 << 0.667;
    QTest::newRow("widest") << 295 << 0.404;
}

void TestUnitsAndTables::qTableRows()
{
    QFETCH(int, index);
    QFETCH(double, q);
    // QCOMPARE allows doubles a tiny relative difference, far below the three decimals of the
    // table.
    QCOMPARE(qTable[index], q);
}

void TestUnitsAndTables::qToIndex_data()
{
    QTest::addColumn<double>("q");
    QTest::addColumn<int>("index");
    QTest::newRow("table value stored below its decimals") << 1.414 << 95;
    QTest::newRow("between entries takes the larger Q") << 1.4149 << 94;
    QTest::newRow("1.42") << 1.42 << 94;
    QTest::newRow("2.5 takes 2.515") << 2.5 << 52;
    // 24.5 is closer to 24.043 at index 1, yet index 0 is expected: the lookup goes to the next
    // larger Q, not to the nearest one.
    QTest::newRow("24.5") << 24.5 << 0;
    QTest::newRow("above the table") << 30.0 << 0;
    QTest::newRow("first entry") << 28.852 << 0;
    // Beyond either end of the table the lookup gives the end entry, 0 for a large Q and 295 for a
    // small one.
    QTest::newRow("below the table") << 0.3 << 295;
    QTest::newRow("last entry") << 0.404 << 295;
}

void TestUnitsAndTables::qToIndex()
{
    QFETCH(double, q);
    QFETCH(int, index);
    // The :: is needed because this test slot has the same name as the function under test and
    // would hide it.
    QCOMPARE(::qToIndex(q), index);
}

// The octave rows lie 24 indices apart, from 136 at 1 kHz to 160 at 2 kHz and on to 232 at 16 kHz.
// The table ends at index 240 with 20 kHz.
void TestUnitsAndTables::freqTableRows_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("hz");
    QTest::newRow("0") << 0 << 20.0;
    QTest::newRow("1") << 1 << 20.3;
    QTest::newRow("2") << 2 << 20.9;
    QTest::newRow("16 set by hand") << 16 << 31.3;
    QTest::newRow("56 below 100 Hz keeps a decimal") << 56 << 99.2;
    QTest::newRow("62 set by hand") << 62 << 117.5;
    QTest::newRow("99 set by hand") << 99 << 344.0;
    QTest::newRow("136 is 1 kHz") << 136 << 1000.0;
    QTest::newRow("137 set by hand") << 137 << 1030.0;
    QTest::newRow("140 set by hand") << 140 << 1123.0;
    QTest::newRow("160 octave") << 160 << 2000.0;
    QTest::newRow("182 set by hand") << 182 << 3776.0;
    QTest::newRow("184 octave") << 184 << 4000.0;
    QTest::newRow("208 octave") << 208 << 8000.0;
    QTest::newRow("222 set by hand") << 222 << 11987.0;
    QTest::newRow("232 octave") << 232 << 16000.0;
    QTest::newRow("239") << 239 << 19585.0;
    QTest::newRow("240") << 240 << 20000.0;
}

void TestUnitsAndTables::freqTableRows()
{
    QFETCH(int, index);
    QFETCH(double, hz);
    QCOMPARE(freqTable[index], hz);
}

void TestUnitsAndTables::freqToIndex_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("index");
    QTest::newRow("below the grid") << 10.0 << 0;
    QTest::newRow("first entry") << 20.0 << 0;
    // The middle between 20.0 and 20.3 is 20.15, so 20.2 belongs to index 1.
    QTest::newRow("nearest upper") << 20.2 << 1;
    QTest::newRow("1 kHz") << 1000.0 << 136;
    QTest::newRow("nearer to 1000") << 1014.0 << 136;
    // 1015 is 15 Hz from both 1000 and 1030, and the upper index wins. 1014 in the row above is 14
    // away from one and 16 from the other.
    QTest::newRow("a tie goes up") << 1015.0 << 137;
    QTest::newRow("just below the top") << 19999.0 << 240;
    QTest::newRow("above the grid") << 25000.0 << 240;
}

void TestUnitsAndTables::freqToIndex()
{
    QFETCH(double, hz);
    QFETCH(int, index);
    QCOMPARE(::freqToIndex(hz), index);
}

void TestUnitsAndTables::tableValuesFindTheirOwnIndex()
{
    for (int i = 0; i < int(qTable.size()); ++i) {
        // Every stored value must lead back to its own index, so choosing an entry and looking up
        // its value again never shifts the setting.
        QCOMPARE(::qToIndex(qTable[i]), i);
        if (i > 0)
            QVERIFY(qTable[i] < qTable[i - 1]);
    }
    for (int i = 0; i < int(freqTable.size()); ++i) {
        QCOMPARE(::freqToIndex(freqTable[i]), i);
        if (i > 0)
            QVERIFY(freqTable[i] > freqTable[i - 1]);
    }
}

void TestUnitsAndTables::outOfRangeValuesStayInsideTheTables()
{
    // A qIndex as a file or the device may send it.
    QCOMPARE(qOfIndex(65535), qTable[295]);
    QCOMPARE(qOfIndex(296), qTable[295]);
    QCOMPARE(qOfIndex(-1), qTable[0]);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons of order or equality with NaN are false, so range checks alone may not catch it.
    // Both lookups are expected to give index 0.
    QCOMPARE(::qToIndex(nan), 0);
    QCOMPARE(::freqToIndex(nan), 0);
    QCOMPARE(::freqToIndex(65535.0), 240);
    QCOMPARE(::freqToIndex(-5.0), 0);
}

// No widgets are used, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestUnitsAndTables)
#include "tst_units_and_tables.moc"
