/*
 * Checks how the device's blocks are laid out in the records and read back. Blocks of recognisable
 * bytes are decoded into the global record and encoded again, while the level and volume tests
 * write a field and look at the raw bytes behind it. The last tests cover awkward input: names
 * without a terminator and table indices out of range. Several tests are table-driven, with the
 * rows in the matching _data method.
 */
#include "RecordBytes.h"

#include "device/BlockCodecs.h"
#include "device/BlockDecoder.h"
#include "device/FactoryData.h"
#include "device/BoundedLookup.h"
#include "device/MacData.h"

#include <QTextCodec>
#include <QtTest>

class TestDeviceRecords : public QObject
{
    Q_OBJECT

private slots:
    // Has to stay first: Qt Test runs the slots in declaration order, and the decoding tests below
    // write into gMac.
    void constructionState();
    void blocksKeepEveryCarriedByte_data();
    void blocksKeepEveryCarriedByte();
    void mixLevelsSitAtTheirBytes_data();
    void mixLevelsSitAtTheirBytes();
    void neighbouringMixLevelsStayApart();
    void wordsAreLittleEndian();
    void groupNamesDecode_data();
    void groupNamesDecode();
    void deviceValuesNeverIndexOutsideATable_data();
    void deviceValuesNeverIndexOutsideATable();
};

void TestDeviceRecords::constructionState()
{
    // Before the main window resets the data, as the program starts.
    QCOMPARE(int(gMac.var.firmwareOk), 1);
    QCOMPARE(int(gMac.var.languageAuto), 1);
    QCOMPARE(gMac.var.uiScale, 1.0);
    const QByteArray working = recordBytes(gMac.macRec);
    QCOMPARE(working.count('\0'), working.size());
    QCOMPARE(recordBytes(gMac.sentRec), working);
}

void TestDeviceRecords::blocksKeepEveryCarriedByte_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("channel");
    QTest::newRow("music channel 0") << int(BlockMusic) << 0;
    QTest::newRow("music channel 15") << int(BlockMusic) << 15;
    QTest::newRow("output 2") << int(BlockOutput) << 2;
    QTest::newRow("output 15") << int(BlockOutput) << 15;
}

void TestDeviceRecords::blocksKeepEveryCarriedByte()
{
    QFETCH(int, kind);
    QFETCH(int, channel);
    const int size = kind == BlockMusic ? int(sizeof(MusicCh)) : int(sizeof(OutputCh));
    const QByteArray block = patternBlock(size, 3 + channel);
    // Whatever the decoder drops or misplaces differs from the pattern after the way back, so
    // fields without a name are covered too.
    decodeBlock(kind, unsigned(channel), u8(block));
    QByteArray back(size, '\0');
    recordToBytes(kind, channel, reinterpret_cast<quint8 *>(back.data()));
    QCOMPARE(back, block);
}

void TestDeviceRecords::mixLevelsSitAtTheirBytes_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("offset");
    // Sources 0 to 15 lie at 264 + source, but the later ones are out of order: 16 and 17 at 286,
    // 18 to 21 at 280, 22 to 28 at 289 up to 295, the last byte. For 29 and -1 there is no place,
    // shown by -1.
    const int rows[][2] = {{0, 264}, {15, 279}, {16, 286}, {17, 287}, {18, 280}, {19, 281},
                           {20, 282}, {21, 283}, {22, 289}, {28, 295}, {29, -1}, {-1, -1}};
    for (const auto &row : rows)
        QTest::addRow("source %d", row[0]) << row[0] << row[1];
}

void TestDeviceRecords::mixLevelsSitAtTheirBytes()
{
    QFETCH(int, source);
    QFETCH(int, offset);
    QCOMPARE(OutputCh::mixOffset(source), offset);
    OutputCh out{};
    // On a zeroed record the value 77 can be counted: once for a valid source, not at all when
    // setMix ignores the source.
    out.setMix(source, 77);
    const QByteArray bytes(reinterpret_cast<const char *>(out.bytes()), sizeof out);
    QCOMPARE(bytes.count(char(77)), offset < 0 ? 0 : 1);
    if (offset >= 0)
        QCOMPARE(quint8(bytes[offset]), quint8(77));
    QCOMPARE(int(out.mix(source)), offset < 0 ? 0 : 77);
}

void TestDeviceRecords::neighbouringMixLevelsStayApart()
{
    OutputCh out{};
    // Level 18 must be read as one byte; as a little-endian word with its neighbour it would give
    // 100 × 256 = 25600.
    out.setMix(18, 0);
    out.setMix(19, 100);
    QCOMPARE(int(out.bytes()[280]), 0);
    QCOMPARE(int(out.bytes()[281]), 100);
    QCOMPARE(int(out.mix(18)), 0);
}

void TestDeviceRecords::wordsAreLittleEndian()
{
    SysData system{};
    system.masterVolume = 60;
    QCOMPARE(int(system.bytes()[8]), 60);
    QCOMPARE(int(system.bytes()[9]), 0);
    OutputCh out{};
    // 600 = 0x0258, so the low byte 0x58 comes first.
    out.volume = 600;
    QCOMPARE(int(out.bytes()[250]), 0x58);
    QCOMPARE(int(out.bytes()[251]), 0x02);
}

void TestDeviceRecords::groupNamesDecode_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("text");
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    const QByteArray eight = gbk->fromUnicode(QStringLiteral("八个汉字组成名称"));
    // GBK takes two bytes for each of these characters, so eight fill the field and leave no room
    // for a zero.
    QCOMPARE(eight.size(), 16);
    QTest::newRow("ended by zero") << gbk->fromUnicode(QStringLiteral("流行")).leftJustified(16, '\0')
                                   << QStringLiteral("流行");
    QTest::newRow("16 bytes without zero") << eight << QStringLiteral("八个汉字组成名称");
    QTest::newRow("ASCII without zero") << QByteArray("ABCDEFGHIJKLMNOP") << QStringLiteral("ABCDEFGHIJKLMNOP");
    QTest::newRow("empty") << QByteArray(16, '\0') << QString();
}

void TestDeviceRecords::groupNamesDecode()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, text);
    // The locale codec is shared by the whole process, so decoding a name may not replace it.
    QTextCodec *localeCodec = QTextCodec::codecForLocale();
    QCOMPARE(decodeGroupName(u8(name)), text);
    QCOMPARE(QTextCodec::codecForLocale(), localeCodec);
}

void TestDeviceRecords::deviceValuesNeverIndexOutsideATable_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    // The table has indices 0 to 6: larger values give the last entry, negative ones the first.
    QTest::newRow("in range") << 3 << QStringLiteral("Cinema");
    QTest::newRow("last") << 6 << QStringLiteral("Jazz");
    QTest::newRow("one past the end") << 7 << QStringLiteral("Jazz");
    QTest::newRow("a byte of 255") << 255 << QStringLiteral("Jazz");
    QTest::newRow("negative") << -1 << QStringLiteral("Club");
}

void TestDeviceRecords::deviceValuesNeverIndexOutsideATable()
{
    // An effect byte as the device or a scene file may send it.
    static const QString effects[] = {QStringLiteral("Club"),  QStringLiteral("Music"), QStringLiteral("Stadium"),
                                      QStringLiteral("Cinema"), QStringLiteral("Hall"),  QStringLiteral("Rock"),
                                      QStringLiteral("Jazz")};
    QFETCH(int, value);
    QFETCH(QString, name);
    QCOMPARE(boundedEntry(effects, value), name);
}

QTEST_GUILESS_MAIN(TestDeviceRecords)
#include "tst_device_records.moc"
