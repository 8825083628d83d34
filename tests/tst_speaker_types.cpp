/*
 * Checks how outputs get speaker types and what follows from a type: its name, its default
 * crossover, its left/right partner and the link that copies one output's sound settings to the
 * other. The tests share the global gMac: each one writes types, channels or link entries straight
 * into it, calls the function under test and reads the records back. Record fields are compared
 * byte by byte where a test must prove that nothing else changed. The later tests follow the link
 * as a whole, from switching it on, through an edit passed on by followLink, to switching it off.
 */
#include "LogCapture.h"

#include "device/FactoryData.h"
#include "device/MacData.h"
#include "device/OutputLink.h"
#include "device/SpeakerTypes.h"

#include <QtTest>

#include <cstring>

// Qt Test runs the private slots as tests, and a slot named with the suffix _data supplies the
// rows for the slot it is named after.
class TestSpeakerTypes : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void outputTypeOutsideTheOutputs();
    void names_data();
    void names();
    void pairsAreMutualAndLeftFirst();
    void crossoverDefaults_data();
    void crossoverDefaults();
    void typeBeyondTheTableChangesNoCrossover();
    void subwooferGroup();
    void findPartnerGivesLeftThenRight();
    void partnerBeyondTheOutputsInUse();
    void typesWithoutPartnerAreLogged_data();
    void typesWithoutPartnerAreLogged();
    void followLinkCopiesEqAndCrossoverOnly();
    void followLinkDoesNothingWhileLinkIsOff();
    void linkTableAndCopyNameTheSamePartner();
    void linkOnClearsEntriesWithoutPartner();
    void linkOffClearsWholeEntries();
    void carLayoutLookups();
};

// Runs before every test and every data row, so no type, language or link entry carries over from
// one to the next.
void TestSpeakerTypes::init()
{
    resetMacData();
    gMac.var.language = 0;
    gMac.var.linkOn = 0;
    std::memset(gMac.var.linkTab, 0, sizeof gMac.var.linkTab);
}

void TestSpeakerTypes::outputTypeOutsideTheOutputs()
{
    gMac.macRec.system.spkType[15] = 9;
    QCOMPARE(int(outputSpeakerType(15)), 9);
    QCOMPARE(int(outputSpeakerType(16)), 0);
    QCOMPARE(int(outputSpeakerType(-1)), 0);
    setOutputSpeakerType(16, 3);  // ignored
    // Output 16 is one past the last entry. The test writes nothing to sentRec, so a stray write
    // into these 16 bytes of macRec would show as a difference.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.macRec.system.bytes()) + 32, 16),
             QByteArray(reinterpret_cast<const char *>(gMac.sentRec.system.bytes()) + 32, 16));
}

void TestSpeakerTypes::names_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("none in Chinese") << 0 << 0 << QStringLiteral("空");
    // Type 35 still has a name of its own; 36 is the first that falls back to the name of type 0.
    QTest::newRow("beyond the table in Chinese") << 36 << 0 << QStringLiteral("空");
    QTest::newRow("beyond the table in English") << 36 << 1 << QStringLiteral("Null");
    QTest::newRow("negative type") << -3 << 1 << QStringLiteral("Null");
    QTest::newRow("left subwoofer") << 27 << 1 << QStringLiteral("L SUBW 1");
    QTest::newRow("front left tweeter") << 1 << 0 << QStringLiteral("前置左高频");
    QTest::newRow("rear right surround") << 35 << 1 << QStringLiteral("RR SURR");
    QTest::newRow("any other language reads as English") << 31 << 7 << QStringLiteral("SUBW");
}

void TestSpeakerTypes::names()
{
    QFETCH(int, type);
    QFETCH(int, language);
    QFETCH(QString, name);
    gMac.var.language = quint16(language);
    QCOMPARE(speakerPositionName(type), name);
}

// Element 0 of an entry is the type itself and element 1 its partner, with 0 for no partner.
void TestSpeakerTypes::pairsAreMutualAndLeftFirst()
{
    const int unpaired[] = {0, 21, 22, 23, 24, 25, 26, 31};
    for (int type = 0; type < speakerTypeCount; ++type) {
        QCOMPARE(int(speakerPairs[type][0]), type);
        const int partner = speakerPairs[type][1];
        if (std::find(std::begin(unpaired), std::end(unpaired), type) != std::end(unpaired)) {
            QCOMPARE(partner, 0);
            // The mutual check below cannot hold here: type 21 has partner 0, and entry 0 names 0,
            // not 21.
            continue;
        }
        QVERIFY(partner != 0);
        QCOMPARE(int(speakerPairs[partner][1]), type);
    }
    // A table paired consistently but wrongly would pass the loop, so a few pairs are fixed by
    // number.
    QCOMPARE(int(speakerPairs[3][1]), 8);
    QCOMPARE(int(speakerPairs[14][1]), 19);
    QCOMPARE(int(speakerPairs[29][1]), 30);
    QCOMPARE(int(speakerPairs[34][1]), 35);
}

void TestSpeakerTypes::crossoverDefaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("hp");
    QTest::addColumn<int>("lp");
    // Each row holds a type, its high-pass and its low-pass frequency: type 2 gets the band from
    // 600 to 3150.
    const int rows[][3] = {{0, 20, 20000},   {5, 20, 20000},   {23, 20, 20000}, {1, 4000, 20000}, {24, 4000, 20000},
                           {2, 600, 3150},   {25, 600, 3150},  {3, 80, 500},    {18, 80, 500},    {4, 20, 500},
                           {19, 20, 500},    {27, 20, 60},     {31, 20, 60},    {32, 315, 20000}, {35, 315, 20000}};
    for (const auto &row : rows)
        QTest::addRow("type %d", row[0]) << row[0] << row[1] << row[2];
}

void TestSpeakerTypes::crossoverDefaults()
{
    QFETCH(int, type);
    QFETCH(int, hp);
    QFETCH(int, lp);
    OutputCh &out = gMac.macRec.output[2];
    // These starting values differ from every expected result, so a field that the setter left
    // alone fails the test. The EQ gain of 700 is the opposite case and must survive the change of
    // type.
    out.hpFreq = 1234;
    out.hpType = 0;
    out.hpSlope = 7;
    out.lpType = 1;
    out.lpSlope = 8;
    out.EQ[4].gain = 700;
    setOutputSpeakerType(2, type);
    QCOMPARE(int(outputSpeakerType(2)), type);
    QCOMPARE(int(out.hpFreq), hp);
    QCOMPARE(int(out.lpFreq), lp);
    // The filter shapes return to the factory Butterworth 12 dB/oct.
    QCOMPARE(int(out.hpType), 2);
    QCOMPARE(int(out.hpSlope), 1);
    QCOMPARE(int(out.lpType), 2);
    QCOMPARE(int(out.lpSlope), 1);
    QCOMPARE(int(out.EQ[4].gain), 700);
}

void TestSpeakerTypes::typeBeyondTheTableChangesNoCrossover()
{
    OutputCh &out = gMac.macRec.output[2];
    out.hpFreq = 1234;
    // The type is stored as given even though no table has an entry for it; name, crossover and
    // partner lookups each have to cope with it.
    setOutputSpeakerType(2, 200);
    QCOMPARE(int(outputSpeakerType(2)), 200);
    QCOMPARE(int(out.hpFreq), 1234);
    QCOMPARE(speakerPositionName(outputSpeakerType(2)), QStringLiteral("空"));
    quint8 partner = 0, pair[2] = {};
    QVERIFY(!findLinkPartner(2, partner, pair));
    QVERIFY(!hasLinkPair());
}

void TestSpeakerTypes::subwooferGroup()
{
    // The loop goes one step past both ends of the type range, so -1 and speakerTypeCount must
    // fall outside the group too.
    for (int type = -1; type <= speakerTypeCount; ++type) {
        const bool subwoofer = type >= 27 && type <= 31;
        QCOMPARE(speakerGroup(type) == SpeakerGroup::Subwoofer, subwoofer);
    }
    QCOMPARE(speakerGroup(speakerTypeCount), SpeakerGroup::None);
}

void TestSpeakerTypes::findPartnerGivesLeftThenRight()
{
    gMac.macRec.system.spkType[0] = 1;
    gMac.macRec.system.spkType[3] = 6;
    quint8 partner = 99, pair[2] = {};
    // Types 1 and 6 are partners. The pair comes out as {0, 3} whichever of the two outputs asks;
    // only the partner changes, from 0 to 3.
    QVERIFY(findLinkPartner(3, partner, pair));
    QCOMPARE(int(partner), 0);
    QCOMPARE(int(pair[0]), 0);
    QCOMPARE(int(pair[1]), 3);
    QVERIFY(findLinkPartner(0, partner, pair));
    QCOMPARE(int(partner), 3);
    QCOMPARE(int(pair[0]), 0);
    QCOMPARE(int(pair[1]), 3);
    QVERIFY(hasLinkPair());
}

void TestSpeakerTypes::partnerBeyondTheOutputsInUse()
{
    gMac.macRec.system.spkType[0] = 1;
    gMac.macRec.system.spkType[13] = 6;
    LogCapture log;
    LogCapture::clear();
    // The odd starting values show that a failed search leaves the caller's partner and pair
    // untouched.
    quint8 partner = 99, pair[2] = {7, 7};
    QVERIFY(!findLinkPartner(0, partner, pair));
    QCOMPARE(int(partner), 99);
    QCOMPARE(int(pair[0]), 7);
    // A type that has a partner type, but no output in use carrying it, fails silently, unlike the
    // types in the next test.
    QVERIFY(LogCapture::lines().isEmpty());
    QVERIFY(!hasLinkPair());
}

void TestSpeakerTypes::typesWithoutPartnerAreLogged_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("line");
    QTest::newRow("no type") << 0 << QStringLiteral("输出类型为空！");
    QTest::newRow("centre has no partner") << 21 << QStringLiteral("输出类型没有左右匹配");
}

void TestSpeakerTypes::typesWithoutPartnerAreLogged()
{
    QFETCH(int, type);
    QFETCH(QString, line);
    gMac.macRec.system.spkType[4] = quint8(type);
    LogCapture log;
    LogCapture::clear();
    quint8 partner = 0, pair[2] = {};
    QVERIFY(!findLinkPartner(4, partner, pair));
    QVERIFY(LogCapture::contains(line));
}

void TestSpeakerTypes::followLinkCopiesEqAndCrossoverOnly()
{
    gMac.var.linkOn = 1;
    gMac.var.curChannel = 4;
    // An entry holds the partner's output and a linked flag: edits on output 4 go to output 5.
    gMac.var.linkTab[4] = {5, 1};
    OutputCh &left = gMac.macRec.output[4];
    OutputCh &right = gMac.macRec.output[5];
    right.volume = 555;
    right.delay = 77;
    right.muteFlg = 0;
    left.EQ[10].gain = 650;
    left.hpFreq = 300;
    // Takes the bytes on both sides of the crossover, 248 to 255 and 264 to 295, leaving out the
    // eight at 256 that the link may overwrite.
    const QByteArray rightOwn = QByteArray(reinterpret_cast<const char *>(right.bytes()) + 248, 8)
                                + QByteArray(reinterpret_cast<const char *>(right.bytes()) + 264, 32);
    followLink();
    QCOMPARE(std::memcmp(right.EQ, left.EQ, sizeof left.EQ), 0);
    QCOMPARE(std::memcmp(right.bytes() + 256, left.bytes() + 256, 8), 0);
    // Volume, delay, mute, EQ mode and the mixer levels stay the partner's own.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(right.bytes()) + 248, 8)
                 + QByteArray(reinterpret_cast<const char *>(right.bytes()) + 264, 32),
             rightOwn);
    QCOMPARE(int(right.volume), 555);
}

void TestSpeakerTypes::followLinkDoesNothingWhileLinkIsOff()
{
    gMac.var.linkOn = 0;
    gMac.var.curChannel = 4;
    gMac.var.linkTab[4] = {5, 1};
    gMac.macRec.output[4].EQ[10].gain = 650;
    followLink();
    // 600 is the gain the reset leaves; a copy would have made it 650.
    QCOMPARE(int(gMac.macRec.output[5].EQ[10].gain), 600);
}

namespace {

// Snapshot of what the link copies. The eight bytes from hpFreq on are read as one block, so the
// crossover fields must stay together in OutputCh.
QByteArray eqAndCrossover(int output)
{
    const OutputCh &out = gMac.macRec.output[output];
    return QByteArray(reinterpret_cast<const char *>(out.EQ), sizeof out.EQ)
        + QByteArray(reinterpret_cast<const char *>(out.bytes()) + offsetof(OutputCh, hpFreq), 8);
}

void setBand(int output, quint16 gain)
{
    gMac.macRec.output[output].EQ[4].gain = gain;
}

} // namespace

// Two outputs carry the partner type: the table and the copy take the first,
// so an edit later reaches the output that was copied.
void TestSpeakerTypes::linkTableAndCopyNameTheSamePartner()
{
    // Writing through this pointer bypasses setOutputSpeakerType, so the crossovers are not
    // replaced by the defaults of the new types.
    quint8 *types = gMac.macRec.system.spkType;
    types[0] = 1;
    types[3] = 6;
    types[7] = 6;
    setBand(0, 650);
    // Direction 0 copies left to right, so output 3 takes the 650 of output 0.
    gMac.var.linkDirection = 0;

    QVERIFY(switchLinkOn());
    QCOMPARE(int(gMac.var.linkOn), 1);
    QCOMPARE(int(gMac.var.lockOn), 1);
    QCOMPARE(gMac.var.linkTab[0].partner, 3);
    QCOMPARE(int(gMac.var.linkTab[0].linked), 1);
    QCOMPARE(eqAndCrossover(3), eqAndCrossover(0));

    setBand(0, 610);
    gMac.var.curChannel = 0;
    followLink();
    // The later edit must reach output 3, the one that was copied at switch-on, and not output 7.
    QCOMPARE(int(gMac.macRec.output[3].EQ[4].gain), 610);
}

// A stale entry {partner 0, linked} of an output without partner would copy
// that output over output 0.
void TestSpeakerTypes::linkOnClearsEntriesWithoutPartner()
{
    quint8 *types = gMac.macRec.system.spkType;
    types[0] = 1;
    types[1] = 6;
    types[2] = 21;
    gMac.var.linkTab[2] = {0, 1};
    // Direction 1 copies right to left: the 580 of output 1, type 6, ends up in output 0, type 1.
    gMac.var.linkDirection = 1;
    setBand(1, 580);
    const QByteArray zeroBefore = eqAndCrossover(0);

    QVERIFY(switchLinkOn());
    QCOMPARE(gMac.var.linkTab[2].partner, 0);
    QCOMPARE(int(gMac.var.linkTab[2].linked), 0);
    QCOMPARE(int(gMac.macRec.output[0].EQ[4].gain), 580);  // right to left

    // With the old entry still linked, this 700 would replace the 580 in output 0.
    setBand(2, 700);
    gMac.var.curChannel = 2;
    followLink();
    QCOMPARE(int(gMac.macRec.output[0].EQ[4].gain), 580);
    QVERIFY(eqAndCrossover(0) != zeroBefore);
}

void TestSpeakerTypes::linkOffClearsWholeEntries()
{
    gMac.var.linkOn = 1;
    gMac.var.lockOn = 1;
    // Entry n gets partner n + 1, so no entry starts out looking cleared, not even the first.
    for (int output = 0; output < 16; ++output)
        gMac.var.linkTab[output] = {output + 1, 1};

    switchLinkOff();
    QCOMPARE(int(gMac.var.linkOn), 0);
    QCOMPARE(int(gMac.var.lockOn), 0);
    for (int output = 0; output < gMac.OutMaxCh; ++output) {
        QCOMPARE(gMac.var.linkTab[output].partner, 0);
        QCOMPARE(int(gMac.var.linkTab[output].linked), 0);
    }
    QCOMPARE(gMac.var.linkTab[gMac.OutMaxCh].partner, gMac.OutMaxCh + 1);  // beyond the outputs in use
    QVERIFY(!switchLinkOn());  // factory data carries no types
}

void TestSpeakerTypes::carLayoutLookups()
{
    // Every output starts without a type, so type 0 finds output 0.
    gMac.macRec.output[0].delay = 11;
    QCOMPARE(delayBySpeakerType(0), 11);
    gMac.macRec.system.spkType[7] = 9;
    gMac.macRec.output[7].delay = 42;
    QCOMPARE(delayBySpeakerType(9), 42);
    QCOMPARE(findOutputBySpeakerType(9), 7);
    // A miss gives 0, which is also a valid output number, so the result alone does not tell the
    // two apart.
    QCOMPARE(findOutputBySpeakerType(33), 0);
    // The delay lookup does not fall back to output 0 on a miss: that would give 11.
    QCOMPARE(delayBySpeakerType(33), 0);
    setDelayBySpeakerType(9, 100);
    QCOMPARE(int(gMac.macRec.output[7].delay), 100);

    setDefaultSpeakerLayout();
    // The layout replaces all 16 types, so output 7 changes from 9 to 25 and the outputs from 10
    // on have none.
    const quint8 layout[16] = {5, 10, 15, 20, 22, 24, 25, 25, 28, 29, 0, 0, 0, 0, 0, 0};
    QCOMPARE(std::memcmp(gMac.macRec.system.spkType, layout, 16), 0);
}

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(TestSpeakerTypes)
#include "tst_speaker_types.moc"
