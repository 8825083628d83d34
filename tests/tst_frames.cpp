/*
 * Checks the bytes that go to the device and the text that the log shows of them. Commands are
 * turned into frames and put in the send list held by the global gMac; the tests read them back
 * from there and compare header, payload and check byte with values worked out by hand. Further
 * tests cut entries into reports of 64 bytes, remove entries by id and make sure that password
 * bytes are masked in dumps. As gMac, the send list and the captured log are shared by all tests,
 * init() clears them before each one.
 */
#include "LogCapture.h"
#include "RecordBytes.h"

#include "device/DeviceCommands.h"
#include "device/FactoryData.h"
#include "device/FirmwareUpgrade.h"
#include "device/FrameBuilder.h"
#include "device/FrameDump.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "device/SendQueue.h"

#include <QtTest>

#include <cstring>

class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void exampleFrames_data();
    void exampleFrames();
    void payloads_data();
    void payloads();
    void namedItemsWithoutPayloadAreLogged_data();
    void namedItemsWithoutPayloadAreLogged();
    void reports_data();
    void reports();
    void queueRemovesOnlyTheSentEntry();
    void passwordBytesAreMasked_data();
    void passwordBytesAreMasked();
    void frameDumpNamesTheHeader();

private:
    // An index that is not in the list gives an empty array, so a missing entry shows up as a
    // failed comparison and not as an access out of range.
    static QByteArray queuedEntry(int index) { return gMac.var.sendList.value(index); }
};

// Also runs before every data row, so entry 0 of the send list is the first frame that the row
// itself queued.
void TestFrames::init()
{
    resetMacData();
    clearSendList();
    LogCapture::clear();
}

// Each byte equals its offset, so 96 bytes run from 00 to 5f. From offset 256 on the values
// repeat, as only the low eight bits are kept.
static QByteArray imageOfBytes(int size)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char(i);
    return image;
}

void TestFrames::exampleFrames_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QByteArray>("expected");
    // The byte before the closing aa is the XOR of all bytes after 848484ee. Here a2 ^ 01 ^ 09 ^
    // 03 gives a9, the zeros changing nothing.
    QTest::newRow("status poll") << "poll" << QByteArray::fromHex("848484ee a201 0009 0300 0000 0000 a9aa");
    QTest::newRow("MCU enter") << "mcu 1"
                               << QByteArray::fromHex("848484ee a101 0009 3600 0000 1000"
                                                      "00000000000000000000000000000000 8faa");
    QTest::newRow("MCU erase") << "mcu 2" << QByteArray::fromHex("848484ee a101 0009 3700 0000 0400 08005000 c2aa");
    QTest::newRow("DSP enter") << "dsp 1" << QByteArray::fromHex("848484ee a101 0009 3a00 0000 0000 93aa");
    QTest::newRow("MCU end packet of 00..5f") << "mcu 5"
                                              << QByteArray::fromHex("848484ee a101 0009 3900 0000 0100 12 83aa");
}

void TestFrames::exampleFrames()
{
    QFETCH(QString, which);
    QFETCH(QByteArray, expected);
    QByteArray frame;
    if (which == "poll") {
        frame = buildStatusPoll();
        // The poll is handed back to the caller and must not enter the send list.
        QCOMPARE(sendListSize(), 0);
    } else {
        gMac.var.firmwareImage = imageOfBytes(96);
        // 56 selects the MCU upgrade and 59 the DSP one. The image has to be in place first, since
        // the packets are cut from it. The number in the row's text is the entry's index in the
        // list: 96 bytes fill two packets of 48, which sit between the erase at 2 and the end
        // packet at 5.
        syncProgramPackage(which.startsWith("mcu") ? 56 : 59);
        frame = queuedEntry(which.section(' ', 1).toInt());
    }
    // Hex text with blanks makes a failing row readable; the raw arrays would be hard to compare
    // by eye.
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

void TestFrames::payloads_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("dataId");
    QTest::addColumn<int>("len");
    QTest::addColumn<QByteArray>("payload");

    // sentRec holds distinct bytes everywhere (see payloads()).
    const QByteArray music2 = patternBlock(120, 3);
    const QByteArray output4 = patternBlock(296, 4);
    const QByteArray system = patternBlock(48, 9);
    const QByteArray iap = patternBlock(48, 56);
    QTest::newRow("read carries len zeros") << 0xA2 << 0 << 9 << 2 << 0 << 8 << QByteArray(8, '\0');
    // A negative length adds no payload, yet its two low bytes still go into the header, so -1 is
    // sent as ff ff.
    QTest::newRow("read with negative len") << 0xA2 << 0 << 3 << 0 << 119 << -1 << QByteArray();
    QTest::newRow("music whole channel whatever the id") << 0xA1 << 0 << 3 << 2 << 5 << 120 << music2;
    // Items are 8 bytes each, so item 5 starts at 5 * 8 = 40. The channel's 120 bytes hold items 0
    // to 14, which is why id 15 has no payload. With len 120 the id is ignored and the whole
    // channel is sent.
    QTest::newRow("music item 5") << 0xA1 << 0 << 3 << 2 << 5 << 8 << music2.mid(40, 8);
    QTest::newRow("music id 15 has none") << 0xA1 << 0 << 3 << 2 << 15 << 8 << QByteArray();
    QTest::newRow("music channel 16 has none") << 0xA1 << 0 << 3 << 16 << 0 << 120 << QByteArray();
    QTest::newRow("output whole channel") << 0xA1 << 2 << 4 << 4 << 0 << 296 << output4;
    QTest::newRow("output band 30") << 0xA1 << 0 << 4 << 4 << 30 << 8 << output4.mid(240, 8);
    // 36 * 8 = 288, and the block ends at 296, the size of the whole output. Id 37 would start
    // just past that end and gets no payload.
    QTest::newRow("output block 36 with the lock byte") << 0xA1 << 0 << 4 << 4 << 36 << 8 << output4.mid(288, 8);
    QTest::newRow("output id 37 has none") << 0xA1 << 0 << 4 << 4 << 37 << 8 << QByteArray();
    QTest::newRow("system item 2") << 0xA1 << 0 << 9 << 2 << 0 << 8 << system.mid(0, 8);
    // The offset is 40 and not (9 - 2) * 8 = 56, so system item numbers do not translate directly
    // into offsets.
    QTest::newRow("system item 9") << 0xA1 << 0 << 9 << 9 << 0 << 8 << system.mid(40, 8);
    QTest::newRow("group name of the group byte") << 0xA1 << 3 << 9 << 0 << 0 << 16 << patternBlock(16, 30);
    QTest::newRow("soft password") << 0xA1 << 0 << 9 << 18 << 0 << 8 << patternBlock(8, 18);
    QTest::newRow("super password") << 0xA1 << 0 << 9 << 19 << 0 << 8 << patternBlock(8, 19);
    QTest::newRow("enter MCU upgrade") << 0xA1 << 0 << 9 << 54 << 0 << 16 << QByteArray(16, '\0');
    QTest::newRow("erase") << 0xA1 << 0 << 9 << 55 << 0 << 4 << QByteArray::fromHex("08005000");
    QTest::newRow("MCU packet") << 0xA1 << 0 << 9 << 56 << 0 << 48 << iap;
    // The cap applies to the payload only: 48 bytes follow, while the header still carries the
    // requested length of 60.
    QTest::newRow("DSP packet capped at 48") << 0xA1 << 0 << 9 << 59 << 0 << 60 << iap;
    // One byte follows although the header says 5, so the whole frame is 17 bytes long.
    QTest::newRow("end packet one byte whatever len") << 0xA1 << 0 << 9 << 57 << 0 << 5 << iap.left(1);
    QTest::newRow("enter DSP upgrade") << 0xA1 << 0 << 9 << 58 << 0 << 0 << QByteArray();
    QTest::newRow("unnamed item") << 0xA1 << 0 << 9 << 77 << 0 << 8 << QByteArray();
    QTest::newRow("other data type") << 0xA1 << 0 << 1 << 0 << 0 << 8 << QByteArray();
    QTest::newRow("other op") << 0x51 << 0 << 9 << 2 << 0 << 8 << QByteArray();
}

void TestFrames::payloads()
{
    QFETCH(int, op);
    QFETCH(int, group);
    QFETCH(int, dataType);
    QFETCH(int, channel);
    QFETCH(int, dataId);
    QFETCH(int, len);
    QFETCH(QByteArray, payload);

    MacRec &sent = gMac.sentRec;
    // Copies as many bytes as the source has, so each target must be at least that large; nothing
    // checks it here.
    auto fill = [](void *to, const QByteArray &from) { std::memcpy(to, from.constData(), size_t(from.size())); };
    fill(sent.music[2].bytes(), patternBlock(120, 3));
    fill(sent.output[4].bytes(), patternBlock(296, 4));
    fill(sent.system.bytes(), patternBlock(48, 9));
    fill(sent.iapPacket, patternBlock(48, 56));
    fill(sent.groupName[3], patternBlock(16, 30));
    fill(sent.softPassword, patternBlock(8, 18));
    fill(sent.superPassword, patternBlock(8, 19));

    // Filling comes first because queueFrame() takes the payload from sentRec at the time of the
    // call; the entry read back below already holds those bytes.
    queueFrame(SendHead{op, 1, group, dataType, channel, dataId, 0, 0, len});
    QCOMPARE(sendListSize(), 1);
    QCOMPARE(int(gMac.var.queuedFlag), 1);
    const QByteArray frame = queuedEntry(0);
    // The 16 bytes around the payload are 4 of preamble, 10 of header, the check byte and the
    // closing aa.
    QCOMPARE(frame.size(), payload.size() + 16);
    QByteArray header = QByteArray::fromHex("848484ee");
    // The length goes low byte first: 296 is 0x0128 and is sent as 28 01.
    for (int field : {op, 1, group, dataType, channel, dataId, 0, 0, len & 0xFF, (len >> 8) & 0xFF})
        header.append(char(field));
    QCOMPARE(frame.left(14).toHex(' '), header.toHex(' '));
    QCOMPARE(frame.mid(14, payload.size()).toHex(' '), payload.toHex(' '));
    quint8 check = 0;
    // The XOR starts after the four preamble bytes and stops before the check byte itself, so the
    // last two bytes stay out of it.
    for (int i = 4; i < frame.size() - 2; ++i)
        check ^= quint8(frame[i]);
    QCOMPARE(quint8(frame[frame.size() - 2]), check);
    QCOMPARE(quint8(frame[frame.size() - 1]), quint8(0xAA));
}

void TestFrames::namedItemsWithoutPayloadAreLogged_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("line");
    QTest::newRow("effect group name") << 1 << "请增加代码！EFF_GROUP_NAME";
    QTest::newRow("version") << 4 << "请增加代码！SOFTWARE_VERSION";
    QTest::newRow("current group") << 52 << "请增加代码！CUR_PROGRAM_INFO";
    QTest::newRow("unlock") << 151 << "请增加代码！UNLOCK_DEVICE";
    QTest::newRow("erase announces itself") << 55 << "-----升级开始(擦除FLASH)";
}

void TestFrames::namedItemsWithoutPayloadAreLogged()
{
    QFETCH(int, item);
    QFETCH(QString, line);
    LogCapture log;
    queueFrame(commandHead(0xA1, 0, 9, item, 0, 0));
    // The second argument prints the whole captured log when the line is missing, which shows what
    // was logged in its place.
    QVERIFY2(LogCapture::contains(line), qPrintable(LogCapture::lines().join('\n')));
}

void TestFrames::reports_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("reports");
    QTest::newRow("empty entry") << 0 << 0;
    QTest::newRow("status poll") << 16 << 1;
    QTest::newRow("raw preamble") << 64 << 1;
    QTest::newRow("one byte over") << 65 << 2;
    // Whole entries include the 16 bytes around the payload: 120 + 16 = 136 needs three reports of
    // 64, and 296 + 16 = 312 needs five, as four hold only 256.
    QTest::newRow("whole music channel") << 136 << 3;
    QTest::newRow("whole output") << 312 << 5;
}

void TestFrames::reports()
{
    QFETCH(int, size);
    QFETCH(int, reports);
    const QByteArray entry = patternBlock(size, 1);
    const QList<QByteArray> pieces = frameReports(entry);
    QCOMPARE(pieces.size(), reports);
    QByteArray joined;
    for (const QByteArray &piece : pieces) {
        // The last report is as long as the others; what the entry does not fill must be zeros,
        // which the final comparison checks. An empty entry gives no report at all.
        QCOMPARE(piece.size(), 64);
        joined += piece;
    }
    QCOMPARE(joined.left(size), entry);
    QCOMPARE(joined.mid(size), QByteArray(joined.size() - size, '\0'));
}

void TestFrames::queueRemovesOnlyTheSentEntry()
{
    readCurProgramInfo();
    sendFactoryReset();
    const auto sent = sendListHead();
    QVERIFY(sent);
    // Byte 8 is the channel field, after 4 bytes of preamble, the op, the device id, the group and
    // the data type. For system data it holds the item number, here 52 for the current group.
    QCOMPARE(quint8(sent->bytes[8]), quint8(52));

    // The queue is emptied and refilled while the first entry is in flight:
    // its answer must not remove the new list's head, which was never sent.
    syncInitList();
    // Entries are matched by id and not by position. The old id must find nothing, so all 29 new
    // entries stay.
    QVERIFY(!removeSentEntry(sent->id));
    QCOMPARE(sendListSize(), 29);

    const auto head = sendListHead();
    QVERIFY(removeSentEntry(head->id));
    // Removing the same id twice must fail the second time, or an answer received twice would drop
    // an entry not yet sent. One removal leaves 28 entries.
    QVERIFY(!removeSentEntry(head->id));
    QCOMPARE(sendListSize(), 28);
    QCOMPARE(quint8(sendListHead()->bytes[8]), quint8(18));
}

void TestFrames::passwordBytesAreMasked_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<int>>("secret");
    // Builds frames directly, without the send list. The header takes 14 bytes, so the payload
    // starts at index 14 in the positions below.
    auto frameOfHead = [](int op, int dataType, int channel, int dataId, int len) {
        return frameOf(SendHead{op, 1, 0, dataType, channel, dataId, 0, 0, len});
    };
    // A frame that carries a password byte hides its check byte too: the XOR
    // of the frame would give the hidden byte back.
    QTest::newRow("whole output 1 write") << frameOfHead(0xA1, 4, 1, 0, 296) << QList<int>{14 + 288, 14 + 296};
    // Item 36 is the block at offset 288 of the output, so its first byte, at 14, is the one at 14
    // + 288 in the row above. The check byte follows the 8 bytes of payload, at 22.
    QTest::newRow("output 6 item 36") << frameOfHead(0xA1, 4, 6, 36, 8) << QList<int>{14, 22};
    QTest::newRow("soft password write") << frameOfHead(0xA1, 9, 18, 0, 8)
                                         << QList<int>{14, 15, 16, 17, 18, 19, 20, 21, 22};
    QTest::newRow("super password write") << frameOfHead(0xA1, 9, 19, 0, 8)
                                          << QList<int>{14, 15, 16, 17, 18, 19, 20, 21, 22};
    QByteArray reply = frameOfHead(0xA1, 4, 3, 119, 296);
    // Only the op byte is replaced and the check byte keeps its old value. The expected positions
    // come from the layout of the frame, so that does not matter here.
    reply[4] = char(0x53);
    QTest::newRow("whole output 3 reply") << reply << QList<int>{14 + 288, 14 + 296};
    // This and the next row hold the same item, or the whole block, for outputs 0 and 7. There the
    // byte must stay readable, so masking depends on the channel and not just on the offset.
    QTest::newRow("output 0 lock marker is no secret") << frameOfHead(0xA1, 4, 0, 36, 8) << QList<int>{};
    QTest::newRow("output 7 is no secret") << frameOfHead(0xA1, 4, 7, 0, 296) << QList<int>{};
    QTest::newRow("system block is no secret") << frameOfHead(0xA1, 9, 2, 0, 8) << QList<int>{};
}

void TestFrames::passwordBytesAreMasked()
{
    QFETCH(QByteArray, frame);
    QFETCH(QList<int>, secret);
    const QString text = frameHexText(frame);
    // Each byte takes two characters and a blank, the last one included. Hence byte i starts at 3
    // * i, masked or not.
    QCOMPARE(text.size(), 3 * frame.size());
    for (int i = 0; i < frame.size(); ++i) {
        const QString shown = text.mid(3 * i, 2);
        if (secret.contains(i))
            QCOMPARE(shown, QStringLiteral("**"));
        else
            QCOMPARE(shown, QString::asprintf("%02x", quint8(frame[i])));
    }
    const QStringList lines = frameDumpLines(QStringLiteral("L"), frame);
    // Only the first line carries the bytes, so it is the one that has to be masked. The colon
    // after the label is the full-width one.
    QCOMPARE(lines.first(), QStringLiteral("L：") + text);
}

void TestFrames::frameDumpNamesTheHeader()
{
    const QStringList lines = frameDumpLines(QStringLiteral("RetryCnt 3 发送失败"), buildStatusPoll());
    // The label is repeated in front of every line. The lines after the first spell out the header
    // fields of the poll in order: op a2 as a read, device 1, group 0, data type 9, channel 3 and
    // data id 0.
    const QStringList expected{
        QStringLiteral("RetryCnt 3 发送失败：84 84 84 ee a2 01 00 09 03 00 00 00 00 00 a9 aa "),
        QStringLiteral("RetryCnt 3 发送失败->读取"),
        QStringLiteral("RetryCnt 3 发送失败->设备id:1"),
        QStringLiteral("RetryCnt 3 发送失败->用户组:0"),
        QStringLiteral("RetryCnt 3 发送失败->系统数据"),
        QStringLiteral("RetryCnt 3 发送失败->通道id:3"),
        QStringLiteral("RetryCnt 3 发送失败0x00->数据id"),
    };
    QCOMPARE(lines, expected);
}

// Nothing here needs a widget, so the test runs with a core application and without a display.
QTEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"
