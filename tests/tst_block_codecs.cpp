/*
 * Checks the translation between the global device record gMac and the byte blocks exchanged with
 * the device, and the text helpers for the log. Some tests go outwards through recordToBytes and
 * bytesToSentRecord, others inwards through decodeBlock, whose results are read back from
 * gMac.macRec and gMac.var. Cases that must be refused compare the whole record before and after
 * the call. The tests share gMac, so it is reset before each test function and data row.
 */
#include "RecordBytes.h"

#include "device/BlockCodecs.h"
#include "device/BlockDecoder.h"
#include "device/FactoryData.h"
#include "device/FrameDump.h"
#include "device/MacData.h"

#include <QtTest>

#include <cstring>

class TestBlockCodecs : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetMacData(); }

    void systemBlockIgnoresTheChannel();
    void outputRoundTripThroughSentRecord();
    void systemItemsIntoSentRecord_data();
    void systemItemsIntoSentRecord();
    void unknownKindsLeaveTheBuffer_data();
    void unknownKindsLeaveTheBuffer();
    void spareChannelSlot();
    void formattingHelpers_data();
    void formattingHelpers();

    void lockMarkerFollowsOutputZero();
    void passwordTextFromOutputsOneToSix();
    void shortSystemItemIsZeroFilled();
    void firmwareFamilyDecidesFirmwareOk_data();
    void firmwareFamilyDecidesFirmwareOk();
    void groupNameReplyStoresEveryForm();
    void badChannelOrLengthStoresNothing_data();
    void badChannelOrLengthStoresNothing();
    void statusAndCurrentGroup();
};

void TestBlockCodecs::systemBlockIgnoresTheChannel()
{
    // Both buffers start uninitialised, so the compare also counts on recordToBytes filling the
    // full 48 bytes for either channel.
    quint8 a[48], b[48];
    recordToBytes(BlockSystem, 0, a);
    recordToBytes(BlockSystem, 5, b);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(a), 48), QByteArray(reinterpret_cast<char *>(b), 48));
    QCOMPARE(int(a[8]), 60);
}

void TestBlockCodecs::outputRoundTripThroughSentRecord()
{
    gMac.macRec.output[2].volume = 123;
    gMac.macRec.output[2].spare255 = 0xAB;
    quint8 block[296];
    // The block goes from the record to bytes and from there into the sent copy. Comparing all 296
    // bytes shows that the spare byte 0xAB survives as well as the volume at offset 250.
    recordToBytes(BlockOutput, 2, block);
    QCOMPARE(int(block[250]), 123);
    bytesToSentRecord(BlockOutput, 2, block);
    QCOMPARE(std::memcmp(gMac.sentRec.output[2].bytes(), gMac.macRec.output[2].bytes(), 296), 0);
}

void TestBlockCodecs::systemItemsIntoSentRecord_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("offset");
    // Item 2 fills the first eight bytes and items 5 to 9 the slots after it, at (item - 4) * 8:
    // item 7 lands at 24. An offset of -1 marks an item that must change nothing.
    const int rows[][2] = {{2, 0}, {5, 8}, {6, 16}, {7, 24}, {8, 32}, {9, 40}, {3, -1}, {18, -1}, {0, -1}, {10, -1}};
    for (const auto &row : rows)
        QTest::addRow("item %d", row[0]) << row[0] << row[1];
}

void TestBlockCodecs::systemItemsIntoSentRecord()
{
    QFETCH(int, item);
    QFETCH(int, offset);
    const QByteArray before(reinterpret_cast<const char *>(gMac.sentRec.system.bytes()), 48);
    const quint8 item8[8] = {9, 8, 7, 6, 5, 4, 3, 2};
    bytesToSentRecord(BlockSystem, item, item8);
    QByteArray expected = before;
    if (offset >= 0)
        expected.replace(offset, 8, reinterpret_cast<const char *>(item8), 8);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.sentRec.system.bytes()), 48), expected);
}

void TestBlockCodecs::unknownKindsLeaveTheBuffer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("channel");
    QTest::newRow("kind 12") << 12 << 0;
    QTest::newRow("music channel 16") << int(BlockMusic) << 16;
    QTest::newRow("output -1") << int(BlockOutput) << -1;
}

void TestBlockCodecs::unknownKindsLeaveTheBuffer()
{
    QFETCH(int, kind);
    QFETCH(int, channel);
    QByteArray buffer(296, char(0x5A));
    const QByteArray before = buffer;
    recordToBytes(kind, channel, reinterpret_cast<quint8 *>(buffer.data()));
    QCOMPARE(buffer, before);
    const QByteArray sentBefore = recordBytes(gMac.sentRec);
    bytesToSentRecord(kind, channel, u8(before));
    QCOMPARE(recordBytes(gMac.sentRec), sentBefore);
}

void TestBlockCodecs::spareChannelSlot()
{
    const QByteArray slot = patternBlock(288, 1);
    std::memcpy(gMac.macRec.spareCh[4], slot.constData(), 288);
    QByteArray out(112, '\0');
    recordToBytes(BlockSpareChannel, 4, reinterpret_cast<quint8 *>(out.data()));
    // The block takes 112 bytes of the 288-byte slot: the first 72, then the last 40 from offset
    // 248.
    QCOMPARE(out, slot.left(72) + slot.mid(248, 40));
}

// What each log formatting helper gives, against the text it must give.
void TestBlockCodecs::formattingHelpers_data()
{
    QTest::addColumn<QString>("produced");
    QTest::addColumn<QString>("expected");
    const quint8 bytes[] = {0x0A, 0xFF};
    QTest::newRow("two bytes") << appendHexText(QString(), bytes, 2) << QStringLiteral("0a ff ");
    QTest::newRow("no bytes keeps the prefix") << appendHexText(QStringLiteral("rx:"), bytes, 0) << QStringLiteral("rx:");
    // 65537 cut to 16 bits is 1, so one byte is written. Taken in full, the count would run far
    // past the two-byte array.
    QTest::newRow("count taken as 16 bits") << appendHexText(QStringLiteral(">"), bytes, 65536 + 1) << QStringLiteral(">0a ");

    const QByteArray many(65536 + 1, char(0x0A));
    QTest::newRow("array twin: every byte") << appendHexOfArray(QStringLiteral("tx:"), QByteArray::fromHex("0aff"))
                                           << QStringLiteral("tx:0a ff ");
    QTest::newRow("array twin: empty array keeps the prefix") << appendHexOfArray(QStringLiteral("tx:"), {})
                                                             << QStringLiteral("tx:");
    QTest::newRow("array twin: no 16-bit cut") << appendHexOfArray(QString(), many)
                                              << QStringLiteral("0a ").repeated(many.size());
    QTest::newRow("hex text of a long array") << hexText(many) << QStringLiteral("0a ").repeated(many.size());

    // The milliseconds are padded to three digits, 45 to 045, and in the next row the year to
    // four, 987 to 0987.
    QTest::newRow("time stamp")
        << logTimeStamp(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9, 45), Qt::LocalTime))
        << QStringLiteral("[2024/03/05-07:08:09.045]：");
    QTest::newRow("time stamp: every field padded")
        << logTimeStamp(QDateTime(QDate(987, 12, 31), QTime(23, 59, 59, 999), Qt::LocalTime))
        << QStringLiteral("[0987/12/31-23:59:59.999]：");
}

void TestBlockCodecs::formattingHelpers()
{
    // The helpers have run already, while the rows were built; this step compares the texts.
    QFETCH(QString, produced);
    QFETCH(QString, expected);
    QCOMPARE(produced, expected);
}

void TestBlockCodecs::lockMarkerFollowsOutputZero()
{
    // Decodes a copy, so the test does not write the marker into the record's output 0 itself. The
    // second pass shows that a space clears the flag again.
    OutputCh out = gMac.macRec.output[0];
    out.encByte = 'A';
    decodeBlock(4, 0, out.bytes());
    QCOMPARE(int(gMac.var.encrypted), 1);
    out.encByte = ' ';
    decodeBlock(4, 0, out.bytes());
    QCOMPARE(int(gMac.var.encrypted), 0);
}

void TestBlockCodecs::passwordTextFromOutputsOneToSix()
{
    const char password[] = {'1', '2', '3', '\0', '5', '6'};
    // Outputs 1 to 5 are put into the record directly and the sixth comes through decodeBlock,
    // which then gathers the password. The zero as fourth character ends the text at 123, while
    // the raw copy keeps the 5 behind it and has a zero at index 6.
    for (int ch = 1; ch <= 5; ++ch)
        gMac.macRec.output[ch].encByte = quint8(password[ch - 1]);
    OutputCh six = gMac.macRec.output[6];
    six.encByte = quint8(password[5]);
    decodeBlock(4, 6, six.bytes());
    QCOMPARE(gMac.var.encPasswordText, QStringLiteral("123"));
    QCOMPARE(int(gMac.macRec.encPassword[4]), int('5'));
    QCOMPARE(int(gMac.macRec.encPassword[6]), 0);
}

void TestBlockCodecs::shortSystemItemIsZeroFilled()
{
    // The old bytes are 0xEE, and the payload bytes past the length of 3 are 0x77. Neither may be
    // left: the rest of the eight-byte item becomes zero.
    std::memset(gMac.macRec.system.bytes(), 0xEE, 8);
    const quint8 payload[8] = {1, 2, 3, 0x77, 0x77, 0x77, 0x77, 0x77};
    decodeBlock(9, 2, payload, 3);
    const quint8 expected[8] = {1, 2, 3, 0, 0, 0, 0, 0};
    QCOMPARE(std::memcmp(gMac.macRec.system.bytes(), expected, 8), 0);
}

void TestBlockCodecs::firmwareFamilyDecidesFirmwareOk_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("ok");
    // The family is the first seven characters; what follows them is free to differ. Three
    // characters are too few to match.
    const QByteArray family = QByteArray(firmwareFamilyText).left(7);
    QTest::newRow("same family, other release") << family + "-X99" << 1;
    QTest::newRow("exact text") << QByteArray(firmwareFamilyText) << 1;
    QTest::newRow("other family") << "ZZ" + family.mid(2) + "-V10" << 0;
    QTest::newRow("short text") << family.left(3) << 0;
}

void TestBlockCodecs::firmwareFamilyDecidesFirmwareOk()
{
    QFETCH(QByteArray, version);
    QFETCH(int, ok);
    // Starts from the opposite value, so the expected one must come from the decoding.
    gMac.var.firmwareOk = ok ? 0 : 1;
    const QByteArray payload = version.leftJustified(16, '\0');
    decodeBlock(9, 4, u8(payload), 16);
    QCOMPARE(int(gMac.var.firmwareOk), ok);
    // The version text is limited to eleven characters, such as seven of family and the four of
    // -X99.
    QCOMPARE(gMac.var.mcuVersionText, QString::fromLatin1(version.left(11)));
}

void TestBlockCodecs::groupNameReplyStoresEveryForm()
{
    const QByteArray name = QByteArray("Club").leftJustified(16, '\0');
    decodeBlock(9, 0, u8(name), 16, 3);
    QCOMPARE(gMac.macRec.groupNameStr[3], QStringLiteral("Club"));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.macRec.groupName[3]), 16), name);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.var.wholeFile.groups[3].groupName), 16), name);

    // A short reply never brings in bytes of an earlier frame.
    const QByteArray longer = QByteArray("ABCDEFGHIJKLMNOP");
    decodeBlock(9, 0, u8(longer), 2, 4);
    QCOMPARE(gMac.macRec.groupNameStr[4], QStringLiteral("AB"));

    const QByteArray before = recordBytes(gMac.macRec);
    decodeBlock(9, 0, u8(name), 16, 21);
    QCOMPARE(recordBytes(gMac.macRec), before);
}

void TestBlockCodecs::badChannelOrLengthStoresNothing_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("length");
    // A row has one thing wrong: channel 16 comes with the music length 120, and the 119 bytes
    // come for channel 0. Otherwise one check could hide that the other is missing.
    QTest::newRow("music channel 16") << 3 << 16 << 120;
    QTest::newRow("music block of 119 bytes") << 3 << 0 << 119;
    QTest::newRow("output 255") << 4 << 255 << 296;
    QTest::newRow("output block of 300 bytes") << 4 << 1 << 300;
    QTest::newRow("unknown data type") << 7 << 0 << 8;
}

void TestBlockCodecs::badChannelOrLengthStoresNothing()
{
    QFETCH(int, dataType);
    QFETCH(int, channel);
    QFETCH(int, length);
    // 512 bytes cover the longest length passed, 300, so a block accepted by mistake still reads
    // inside the buffer.
    const QByteArray block = patternBlock(512, 9);
    const QByteArray before = recordBytes(gMac.macRec);
    decodeBlock(dataType, unsigned(channel), u8(block), length);
    QCOMPARE(recordBytes(gMac.macRec), before);
}

void TestBlockCodecs::statusAndCurrentGroup()
{
    const quint8 five[1] = {5};
    decodeBlock(9, 3, five, 1);
    QCOMPARE(gMac.var.status.load(), 5);
    const quint8 group[8] = {4};
    decodeBlock(9, 52, group, 8);
    QCOMPARE(gMac.var.curGroup.load(), 4);
}

// Needs no display: the tests run on a QCoreApplication.
QTEST_GUILESS_MAIN(TestBlockCodecs)
#include "tst_block_codecs.moc"
