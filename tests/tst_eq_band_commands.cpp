// The EQ panel's commands on all bands of one output, without widgets.
#include "device/EqBandCommands.h"
#include "device/FactoryData.h"
#include "device/MacData.h"

#include <QtTest>

#include <array>
#include <cstring>
#include <functional>

namespace {

// The output the commands act on. The one after it serves as the untouched neighbour, so output +
// 1 must be a valid index as well.
constexpr int output = 2;
using Gains = std::array<int, OutputCh::bandCount>;

Gains gainsOf(int ch)
{
    Gains gains;
    for (int band = 0; band < OutputCh::bandCount; ++band)
        gains[std::size_t(band)] = gMac.macRec.output[ch].EQ[band].gain;
    return gains;
}

// Copies the whole row of saved gains. The row must have exactly as many entries as Gains, since
// the copy runs from its beginning to its end.
Gains savedOf(int ch)
{
    Gains gains;
    std::copy(std::begin(gMac.var.gainBackup[ch]), std::end(gMac.var.gainBackup[ch]), gains.begin());
    return gains;
}

Gains filled(int gain)
{
    Gains gains;
    gains.fill(gain);
    return gains;
}

// A different gain for each band, 480 for band 0 up to 690 for band 30, so that a shifted or
// repeated band shows up.
Gains tuned()
{
    Gains gains;
    for (int band = 0; band < OutputCh::bandCount; ++band)
        gains[std::size_t(band)] = 480 + 7 * band;
    return gains;
}

// Runs the other way, 700 for band 0 down to 670 for band 30. It differs from tuned() in every
// band, because 480 + 7b = 700 - b has no whole solution, so mixing up current and saved gains
// cannot go unnoticed.
Gains saved()
{
    Gains gains;
    for (int band = 0; band < OutputCh::bandCount; ++band)
        gains[std::size_t(band)] = 700 - band;
    return gains;
}

} // namespace

// Lets the type be a test data column. The alias is needed here too: the comma inside
// std::array<int, N> would split the macro's argument.
Q_DECLARE_METATYPE(Gains)
Q_DECLARE_METATYPE(std::function<void()>)

class TestEqBandCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void commandsOnAllBands_data();
    void commandsOnAllBands();
    void gainsOffZero();
};

void TestEqBandCommands::init()
{
    // Both resets come first; the loop then gives one output its own values, and the neighbour
    // keeps 600 as its saved gains.
    resetMacData();
    resetSavedGains();
    OutputCh &out = gMac.macRec.output[output];
    const Gains gains = tuned();
    const Gains kept = saved();
    for (int band = 0; band < OutputCh::bandCount; ++band) {
        out.EQ[band].gain = quint16(gains[std::size_t(band)]);
        // Frequency and Q index differ from band to band or from the reset state, so a command
        // meant for gains alone can be seen to leave them.
        out.EQ[band].freq = quint16(100 + band);
        out.EQ[band].qIndex = 7;
        gMac.var.gainBackup[output][band] = kept[std::size_t(band)];
    }
    // Belongs to the output but not to its bands; it must survive all the commands, the factory
    // reset included.
    out.hpFreq = 250;
}

void TestEqBandCommands::commandsOnAllBands_data()
{
    QTest::addColumn<std::function<void()>>("command");
    QTest::addColumn<Gains>("gains");
    QTest::addColumn<Gains>("savedGains");
    // True where the command is expected to replace the whole band block with the factory one, and
    // not just the gains.
    QTest::addColumn<bool>("factoryBands");
    QTest::addColumn<int>("eqMode");

    // 600 is 0 dB. The gains in force move into the saved set, which loses what it held before.
    QTest::newRow("bypass: gains saved, all at 0 dB")
        << std::function<void()>([] { bypassOutputGains(output); }) << filled(600) << tuned() << false << 0;
    // The saved set is copied and not used up, so both sides end equal.
    QTest::newRow("restore: the saved gains back")
        << std::function<void()>([] { restoreOutputGains(output); }) << saved() << saved() << false << 0;
    QTest::newRow("reset: factory bands, saved at 0 dB")
        << std::function<void()>([] { resetOutputBands(output); }) << filled(600) << filled(600) << true << 0;
    QTest::newRow("to graphic: mode and reset")
        << std::function<void()>([] { switchOutputEqMode(output, 1); }) << filled(600) << filled(600) << true << 1;
    // Indexes on both sides of the range, 16 and -1, must leave the data exactly as init() set it.
    QTest::newRow("no such output: nothing") << std::function<void()>([] {
        bypassOutputGains(16);
        restoreOutputGains(-1);
        resetOutputBands(16);
        switchOutputEqMode(16, 1);
    }) << tuned() << saved() << false << 0;
}

void TestEqBandCommands::commandsOnAllBands()
{
    QFETCH(std::function<void()>, command);
    QFETCH(Gains, gains);
    QFETCH(Gains, savedGains);
    QFETCH(bool, factoryBands);
    QFETCH(int, eqMode);

    // A copy taken before the command, to be compared byte for byte afterwards.
    const OutputCh neighbour = gMac.macRec.output[output + 1];
    command();

    const OutputCh &out = gMac.macRec.output[output];
    QCOMPARE(gainsOf(output), gains);
    QCOMPARE(savedOf(output), savedGains);
    QCOMPARE(int(out.eqMode), eqMode);
    if (factoryBands) {
        QCOMPARE(std::memcmp(out.EQ, gMac.defaultRec.output[output].EQ, sizeof out.EQ), 0);
    } else {
        // Band 30 stands for the rest: init() gave it 100 + 30 = 130 and index 7.
        QCOMPARE(int(out.EQ[30].freq), 130);
        QCOMPARE(int(out.EQ[30].qIndex), 7);
    }
    QCOMPARE(int(out.hpFreq), 250);
    QCOMPARE(std::memcmp(&gMac.macRec.output[output + 1], &neighbour, sizeof neighbour), 0);
    QCOMPARE(savedOf(output + 1), filled(600));
}

void TestEqBandCommands::gainsOffZero()
{
    resetMacData();
    QVERIFY(!outputGainsOffZero(output, 31));
    // One step above 0 dB, in the last band: the smallest change that has to be noticed.
    gMac.macRec.output[output].EQ[30].gain = 601;
    QVERIFY(outputGainsOffZero(output, 31));
    // Only the bands the device has count.
    QVERIFY(!outputGainsOffZero(output, 30));
    // An output out of range has no gains to report and yields false.
    QVERIFY(!outputGainsOffZero(16, 31));
}

// No application object is created; the commands work on plain data and need no event loop.
QTEST_APPLESS_MAIN(TestEqBandCommands)
#include "tst_eq_band_commands.moc"
