/*
 * Checks the state that one resetMacData() call leaves in the global gMac: the working, sent and
 * default records, the system bytes and the scene headers. initTestCase() writes the notes and
 * runs the reset once; the tests after it only read, so they do not depend on each other's order.
 * Many checks go through the records' raw bytes, which pins the layout as well as the values.
 */
#include "RecordBytes.h"

#include "device/FactoryData.h"
#include "device/MacData.h"

#include <QtTest>

#include <set>

class TestFactoryData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void allRecordsAgreeAfterReset();
    void outputsHoldTheFactoryBlock();
    void mixDefaultsFollowTheOutputNumber();
    void unusedOutputsStayZero();
    void musicChannelsHoldTheFactoryBlock();
    void systemBytesAfterReset();
    void dataIsUnlockedWithoutPassword();
    void sceneHeadersCarryDefaultsAndNotes();
};

// The notes must be in place before the reset, since sceneHeadersCarryDefaultsAndNotes() expects
// to find them in the headers the reset fills.
void TestFactoryData::initTestCase()
{
    gMac.var.noteArr[3] = QStringLiteral("前门高音");
    gMac.var.noteCar = QStringLiteral("my car");
    resetMacData();
}

// With the three records equal here, tests that look at macRec alone speak for sentRec and
// defaultRec as well.
void TestFactoryData::allRecordsAgreeAfterReset()
{
    const QByteArray working = recordBytes(gMac.macRec);
    QCOMPARE(recordBytes(gMac.sentRec), working);
    QCOMPARE(recordBytes(gMac.defaultRec), working);
    QCOMPARE(gMac.OutMaxCh, quint16(12));
    QCOMPARE(gMac.maxDelay, quint16(960));
    QCOMPARE(gMac.userGroupMax, quint16(6));
}

void TestFactoryData::outputsHoldTheFactoryBlock()
{
    const quint16 frequencies[31] = {20,   25,   32,   40,   50,   63,   80,   100,  125,  160,   200,
                                     250,  315,  400,  500,  630,  800,  1000, 1250, 1600,  2000,  2500,
                                     3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    // One value for each of the twelve outputs, in output order; unlike the other fields checked
    // below, this one differs between outputs.
    const quint8 spare255[12] = {21, 18, 7, 11, 1, 5, 1, 5, 21, 24, 7, 11};
    for (int ch = 0; ch < 12; ++ch) {
        const OutputCh &out = gMac.macRec.output[ch];
        for (int band = 0; band < 31; ++band) {
            QCOMPARE(out.EQ[band].freq, frequencies[band]);
            QCOMPARE(out.EQ[band].gain, quint16(600));
            QCOMPARE(out.EQ[band].qIndex, quint16(52));
            QCOMPARE(out.EQ[band].type, quint8(0));
        }
        QCOMPARE(out.muteFlg, quint8(1));
        QCOMPARE(out.volume, quint16(600));
        QCOMPARE(out.spare255, spare255[ch]);
        QCOMPARE(out.hpFreq, quint16(20));
        QCOMPARE(out.lpFreq, quint16(20000));
        QCOMPARE(int(out.hpType), 2);
        QCOMPARE(int(out.hpSlope), 1);
        QCOMPARE(int(out.lpType), 2);
        QCOMPARE(int(out.lpSlope), 1);
    }
}

// Each output has its own source at 100, at byte 264 plus its number, and three more bytes chosen
// by whether that number is even or odd. Output 3 therefore has 100 at 267, 281, 283 and 287, and
// 0 at its other mix bytes.
void TestFactoryData::mixDefaultsFollowTheOutputNumber()
{
    const std::set<int> evenBytes = {280, 282, 286};
    const std::set<int> oddBytes = {281, 283, 287};
    // These two read fixed offsets directly, so they hold even if mixOffset() changes; the loop
    // below takes its offsets from that function.
    QCOMPARE(gMac.macRec.output[0].bytes()[264], quint8(100));
    QCOMPARE(gMac.macRec.output[1].bytes()[265], quint8(100));
    for (int ch = 0; ch < 12; ++ch) {
        std::set<int> on = ch % 2 == 0 ? evenBytes : oddBytes;
        on.insert(264 + ch);
        // Both outcomes are checked: a source in the set must be 100 and one outside it must be 0,
        // so a stray default also fails.
        for (int source = 0; source < 29; ++source) {
            const int offset = OutputCh::mixOffset(source);
            const int expected = on.count(offset) ? 100 : 0;
            QVERIFY2(gMac.macRec.output[ch].bytes()[offset] == expected,
                     qPrintable(QStringLiteral("output %1 byte %2").arg(ch).arg(offset)));
        }
    }
}

void TestFactoryData::unusedOutputsStayZero()
{
    for (const MacRec *rec : {&gMac.macRec, &gMac.sentRec, &gMac.defaultRec}) {
        // Twelve outputs are in use, 0 to 11; the record has room for sixteen, and the last four
        // must stay blank in all three copies.
        for (int ch = 12; ch < 16; ++ch) {
            const QByteArray block(reinterpret_cast<const char *>(rec->output[ch].bytes()), sizeof(OutputCh));
            // The number of zero bytes equals the block's size only if every byte is zero.
            QCOMPARE(block.count('\0'), block.size());
        }
    }
}

void TestFactoryData::musicChannelsHoldTheFactoryBlock()
{
    // Walks all music channels and, within each, all of its nuvira entries, so one entry that
    // differs fails the test.
    for (const MusicCh &music : gMac.macRec.music) {
        for (const NuviraCh &channel : music.nuvira) {
            QCOMPARE(channel.volume, quint16(600));
            QCOMPARE(channel.delay, quint16(0));
            QCOMPARE(channel.muteFlg, quint8(1));
        }
        QCOMPARE(music.subFreq, quint16(20));
        QCOMPARE(int(music.subDepth), 13);
        QCOMPARE(int(music.subStr), 12);
        QCOMPARE(int(music.subSW), 0);
    }
}

void TestFactoryData::systemBytesAfterReset()
{
    // Bytes 4 and 5 of the factory block (255, 45) and the speaker types are
    // cleared by the reset.
    const quint8 expected[48] = {1,  46, 0, 0,  0, 0,  0, 5, 60, 0,  25, 25, 0,  50, 1,  0,
                                 0,  0,  0, 0,  0, 0,  0, 0, 0,  0,  0,  0,  0,  0,  0,  0,
                                 60, 0,  0, 0,  0, 0,  0, 0, 60, 60, 60, 60, 60, 60, 0,  0};
    for (const MacRec *rec : {&gMac.macRec, &gMac.sentRec, &gMac.defaultRec})
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(rec->system.bytes()), 48),
                 QByteArray(reinterpret_cast<const char *>(expected), 48));
    QCOMPARE(gMac.macRec.system.masterVolume, quint16(60));
    // Read from the factory block itself, not from a record: there is no 255 among the 48 bytes
    // expected of the records above.
    QCOMPARE(factorySystemBlock().effFollow[2], quint8(255));
}

void TestFactoryData::dataIsUnlockedWithoutPassword()
{
    QCOMPARE(int(gMac.var.encrypted), 0);
    // Without a password the byte holds a space, character 32, and not zero.
    QCOMPARE(int(gMac.macRec.output[0].encByte), int(' '));
    QVERIFY(gMac.var.encPasswordText.isEmpty());
}

void TestFactoryData::sceneHeadersCarryDefaultsAndNotes()
{
    // The default header and the headers of the single and whole scene files must all carry the
    // same texts and notes.
    for (const SceneHead *head : {&gMac.var.defHead, &gMac.var.singleFile.head, &gMac.var.wholeFile.head}) {
        QCOMPARE(head->com[SceneHead::CompanyBrand], QStringLiteral("XX"));
        QCOMPARE(head->com[SceneHead::CompanyWeixin], QStringLiteral("VELTRAUD"));
        QCOMPARE(head->client[SceneHead::CompanyName], QStringLiteral("AP"));
        // The two checks here show that brand, English briefing and Chinese briefing are separate
        // entries; if two of the keys met in one entry, the texts would be equal.
        QVERIFY(head->com[SceneHead::CompanyBriefingEn] != head->com[SceneHead::CompanyBriefingZh]);
        QVERIFY(head->com[SceneHead::CompanyBrand] != head->com[SceneHead::CompanyBriefingEn]);
        QCOMPARE(head->data_info.data_head_data, 94);
        QCOMPARE(head->data_info.data_json_version, QStringLiteral("JsonV1.00"));
        QCOMPARE(head->data_info.data_eff_briefing, QStringLiteral("木吉他"));
        QCOMPARE(head->data_info.noteArr[3], QStringLiteral("前门高音"));
        QCOMPARE(head->data_info.noteCar, QStringLiteral("my car"));
    }
}

QTEST_GUILESS_MAIN(TestFactoryData)
#include "tst_factory_data.moc"
