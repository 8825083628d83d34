/*
 * Feeds device frames byte by byte into the receiver and checks what it stores in gMac, what it
 * logs and whether it counts the frame in flight as answered. A typical test puts a request in
 * flight with setFrameInFlight(), feeds a reply and then asks frameAnswered(). The receiver's
 * state is global and lasts between calls, so init() resets it before each test and each data row.
 * The hex frames consist of the mark 84 84 84 ee, ten header bytes, the data, a checksum and the
 * tail aa.
 */
#include "FrameBytes.h"
#include "LinkReset.h"
#include "LogCapture.h"
#include "RecordBytes.h"

#include "device/DeviceCommands.h"
#include "device/FactoryData.h"
#include "device/FrameBuilder.h"
#include "device/FrameReceiver.h"
#include "device/MacData.h"
#include "device/SendQueue.h"

#include <QTextCodec>
#include <QtTest>

#include <cstring>

class TestFrameReceiver : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void startMark_data();
    void startMark();
    void statusReplyStoresAndAnswers();
    void damagedFrameIsDropped_data();
    void damagedFrameIsDropped();
    void channelBlockOfWrongLengthAnswersButStoresNothing();
    void frameSplitOverReportsIsJoined();
    void oversizeLengthIsDroppedAndHuntingGoesOn();
    void replyAnswersOnlyItsOwnRequest_data();
    void replyAnswersOnlyItsOwnRequest();
    void staleDataRepliesAreDroppedAndLoggedOncePerStreak();
    void shortSystemItemReplyIsZeroFilled();
    void groupNameReplyKeepsTheLocaleCodec();
    void wholeReadBlocksGoToTheImage();
    void upgradeAcknowledgements_data();
    void upgradeAcknowledgements();
    void factoryResetSuccessOnlyOnAcknowledgement();

private:
    // Goes through receiveByte() one byte at a time, so a frame may be cut at any point and
    // continued by a later call.
    static void feed(const QByteArray &bytes)
    {
        for (char byte : bytes)
            receiveByte(quint8(byte));
    }
};

void TestFrameReceiver::init()
{
    // Rows such as those of startMark() end with the receiver still inside a frame; without the
    // reset, the next row would begin there.
    resetLinkState();
    gMac.var.replyFlag = 0;
    LogCapture::clear();
}

// A mark is a run of exactly three 84 followed by ee. The rows fit a count that starts afresh
// after a fourth 84: four leave nothing for the ee to complete, while seven are four dropped and
// three that count.
void TestFrameReceiver::startMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("inFrame");
    QTest::newRow("three 84 and ee") << QByteArray::fromHex("848484ee") << true;
    QTest::newRow("four 84 start nothing") << QByteArray::fromHex("84848484ee") << false;
    QTest::newRow("seven 84 start one") << QByteArray::fromHex("84848484848484ee") << true;
    QTest::newRow("two 84") << QByteArray::fromHex("8484ee") << false;
    QTest::newRow("broken run") << QByteArray::fromHex("84840084ee") << false;
    QTest::newRow("after noise") << QByteArray::fromHex("00ee55848484ee") << true;
}

void TestFrameReceiver::startMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, inFrame);
    feed(bytes);
    QCOMPARE(gMac.var.rxInFrame != 0, inFrame);
}

void TestFrameReceiver::statusReplyStoresAndAnswers()
{
    LogCapture log;
    setFrameInFlight(buildStatusPoll());
    // The length 0100 is low byte first, so one data byte follows, the status 05. The checksum is
    // the exclusive or of the header and data bytes: the header gives 59, and 59 with 05 gives 5c.
    feed(QByteArray::fromHex("848484ee 5301 0009 0300 0000 0100 05 5caa"));
    QCOMPARE(int(gMac.var.status), 5);
    QVERIFY(frameAnswered());
    const ReplyHeader head = answeringReply();
    QCOMPARE(int(head.op), 0x53);
    QCOMPARE(int(head.dataType), 9);
    QCOMPARE(int(head.channel), 3);
    QVERIFY(!LogCapture::contains("#DT:"));
}

// Each row spoils one byte of the good status frame. In the first the checksum is 5d (93) where 5c
// (92) is computed; in the second the tail is ab (171) instead of aa.
void TestFrameReceiver::damagedFrameIsDropped_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("line");
    QTest::newRow("bad checksum") << QByteArray::fromHex("848484ee 5301 0009 0300 0000 0100 05 5daa")
                                  << "判断校验出错 G: 93 ,C: 92";
    QTest::newRow("bad tail") << QByteArray::fromHex("848484ee 5301 0009 0300 0000 0100 05 5cab") << "判断包尾出错: 171";
}

void TestFrameReceiver::damagedFrameIsDropped()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, line);
    LogCapture log;
    setFrameInFlight(buildStatusPoll());
    // Starts from a value other than the 5 in the frame, so a status stored by mistake would show.
    gMac.var.status = 1;
    feed(frame);
    QCOMPARE(int(gMac.var.status), 1);
    QVERIFY(!frameAnswered());
    QVERIFY2(LogCapture::contains(line), qPrintable(LogCapture::lines().join('\n')));
    // The receiver must have left the damaged frame, or the bytes that follow would be taken as
    // part of it.
    QCOMPARE(int(gMac.var.rxInFrame), 0);
}

void TestFrameReceiver::channelBlockOfWrongLengthAnswersButStoresNothing()
{
    LogCapture log;
    const QByteArray before = recordBytes(gMac.macRec);
    setFrameInFlight(frameOf(commandHead(0xA2, 0, 3, 0, 119, 0)));
    // The first 119 is the data id; the second is the size of the block, which is the wrong length
    // here.
    feed(deviceFrame(0x53, 0, 3, 0, 119, patternBlock(119, 1)));
    // The reply matches its request and so counts as the answer, even though its block is refused
    // and the record stays the same byte for byte.
    QVERIFY(frameAnswered());
    QCOMPARE(recordBytes(gMac.macRec), before);
    QVERIFY(LogCapture::contains("读取输入数据长度出错！: 119"));
}

void TestFrameReceiver::frameSplitOverReportsIsJoined()
{
    const QByteArray block = patternBlock(296, 7);
    setFrameInFlight(frameOf(commandHead(0xA2, 0, 4, 5, 119, 0)));
    // The 296 data bytes make a frame of 312 with the 4-byte mark, the 10-byte header, the
    // checksum and the tail, which takes five reports.
    const QList<QByteArray> reports = frameReports(deviceFrame(0x53, 0, 4, 5, 119, block));
    QCOMPARE(reports.size(), 5);
    for (const QByteArray &report : reports) {
        // Tested before each report is fed, so the answer can come only with the fifth and last
        // one.
        QVERIFY(!frameAnswered());
        feed(report);
    }
    QVERIFY(frameAnswered());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.macRec.output[5].bytes()), 296), block);
}

void TestFrameReceiver::oversizeLengthIsDroppedAndHuntingGoesOn()
{
    setFrameInFlight(buildStatusPoll());
    // Length 501: dropped after its tenth header byte; the next frame in the
    // same bytes is still found.
    feed(QByteArray::fromHex("848484ee 5301 0009 0300 0000 f501"));
    QCOMPARE(int(gMac.var.rxInFrame), 0);
    // Had the receiver waited for 501 data bytes, this whole frame would have been swallowed as
    // data. The two zero bytes in front are noise it has to skip.
    feed(QByteArray::fromHex("0000 848484ee 5301 0009 0300 0000 0100 07 5eaa"));
    QCOMPARE(int(gMac.var.status), 7);
    QVERIFY(frameAnswered());
}

// A data reply (53) must match the request in group, data type, channel and data id. An
// acknowledgement (51) needs just the data type, so channel 7 answers a write to channel 3; for
// data type 9 the channel is the item and must match too. An error reply (52) answers whatever is
// in flight, and with nothing in flight there is nothing to answer.
void TestFrameReceiver::replyAnswersOnlyItsOwnRequest_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("answers");
    const QByteArray read = frameOf(commandHead(0xA2, 2, 4, 11, 0, 0));
    const QByteArray output = patternBlock(296, 2);
    QTest::newRow("data reply of the request") << read << deviceFrame(0x53, 2, 4, 11, 0, output) << true;
    QTest::newRow("data reply of another group") << read << deviceFrame(0x53, 3, 4, 11, 0, output) << false;
    QTest::newRow("data reply of another channel") << read << deviceFrame(0x53, 2, 4, 10, 0, output) << false;
    QTest::newRow("data reply of another id") << read << deviceFrame(0x53, 2, 4, 11, 119, output) << false;
    QTest::newRow("error reply answers anything") << read << deviceFrame(0x52, 0, 0, 0, 0, {}) << true;
    const QByteArray write = frameOf(commandHead(0xA1, 0, 4, 3, 5, 8));
    QTest::newRow("ack of the data type") << write << deviceFrame(0x51, 0, 4, 7, 9, {}) << true;
    QTest::newRow("ack of another data type") << write << deviceFrame(0x51, 0, 9, 3, 0, {}) << false;
    const QByteArray item = frameOf(commandHead(0xA1, 0, 9, 56, 0, 48));
    QTest::newRow("ack of the item") << item << deviceFrame(0x51, 0, 9, 56, 0, {}) << true;
    QTest::newRow("ack of another item") << item << deviceFrame(0x51, 0, 9, 55, 0, {}) << false;
    QTest::newRow("nothing in flight") << QByteArray() << deviceFrame(0x51, 0, 9, 56, 0, {}) << false;
}

void TestFrameReceiver::replyAnswersOnlyItsOwnRequest()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    QFETCH(bool, answers);
    setFrameInFlight(request);
    feed(reply);
    QCOMPARE(frameAnswered(), answers);
    // Byte 4 is the operation and byte 9 the data id, so this picks the data replies with id 0,
    // which belong in the working record. The first row leaves the pattern in output 11 and the
    // second expects it absent there, so the record has to be put back between rows, which falls
    // to init().
    if (quint8(reply[4]) == 0x53 && quint8(reply[9]) == 0) {
        // Stored only when it answers: a stale block would undo later edits.
        const int channel = quint8(reply[8]);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.macRec.output[channel].bytes()), 296)
                     == patternBlock(296, 2),
                 answers);
    }
}

void TestFrameReceiver::staleDataRepliesAreDroppedAndLoggedOncePerStreak()
{
    LogCapture log;
    const QByteArray before = recordBytes(gMac.macRec);
    const QByteArray stale = deviceFrame(0x53, 0, 4, 3, 119, patternBlock(296, 9));
    // Counts the captured lines that report a dropped stale reply; the tests below compare this
    // count before and after a streak ends.
    const auto staleLines = [] {
        return int(LogCapture::lines().filter(QStringLiteral("丢弃过期的数据应答")).size());
    };

    clearFrameInFlight();
    feed(stale);
    // A second stale reply, of another data type and channel, still belongs to the same streak and
    // adds no line of its own.
    feed(deviceFrame(0x53, 0, 9, 2, 0, QByteArray::fromHex("0102030405060708")));
    QCOMPARE(recordBytes(gMac.macRec), before);
    QVERIFY(!frameAnswered());
    QCOMPARE(staleLines(), 1);

    // A reply that answers ends the streak.
    setFrameInFlight(buildStatusPoll());
    feed(deviceFrame(0x53, 0, 9, 3, 0, QByteArray(1, '\x04')));
    QVERIFY(frameAnswered());
    clearFrameInFlight();
    // The same frame as at the start, now after an answered reply: it opens a new streak, so the
    // count goes from 1 to 2.
    feed(stale);
    QCOMPARE(staleLines(), 2);
    QVERIFY(QByteArray(reinterpret_cast<const char *>(gMac.macRec.output[3].bytes()), 296) != patternBlock(296, 9));
}

void TestFrameReceiver::shortSystemItemReplyIsZeroFilled()
{
    // An earlier frame leaves its bytes in the receive buffers.
    setFrameInFlight(frameOf(commandHead(0xA2, 0, 9, 5, 0, 8)));
    feed(deviceFrame(0x53, 0, 9, 5, 0, QByteArray::fromHex("1112131415161718")));
    setFrameInFlight(frameOf(commandHead(0xA2, 0, 9, 2, 0, 8)));
    // Three bytes arrive for an eight-byte item. Without the zero fill, the last five could still
    // be 14 to 18 from the frame before.
    feed(deviceFrame(0x53, 0, 9, 2, 0, QByteArray::fromHex("010203")));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.macRec.system.bytes()), 8).toHex(),
             QByteArray("0102030000000000"));
}

void TestFrameReceiver::groupNameReplyKeepsTheLocaleCodec()
{
    QTextCodec *const before = QTextCodec::codecForLocale();
    // Four GBK bytes and twelve zeros fill the 16-byte name field. The reply is both decoded into
    // groupNameStr and kept as raw bytes in the whole-file image.
    const QByteArray name = QByteArray::fromHex("c4acc8cf") + QByteArray(12, '\0');  // "默认" in GBK
    setFrameInFlight(frameOf(commandHead(0xA2, 4, 9, 0, 0, 0)));
    feed(deviceFrame(0x53, 4, 9, 0, 0, name));
    QCOMPARE(gMac.macRec.groupNameStr[4], QStringLiteral("默认"));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.var.wholeFile.groups[4].groupName), 16), name);
    // The locale codec belongs to the whole process, so decoding a GBK name must not leave it
    // changed for other text conversions.
    QCOMPARE(QTextCodec::codecForLocale(), before);
}

void TestFrameReceiver::wholeReadBlocksGoToTheImage()
{
    // The constructor copies the bytes, so this keeps the old block even if the record is
    // overwritten later.
    const QByteArray before(reinterpret_cast<const char *>(gMac.macRec.output[11].bytes()), 296);
    // With a whole read active, a block read with data id 119 goes into the image, here group 2,
    // output 11, and leaves the working record alone. The flag stays set, yet the second read
    // below, with data id 0, reaches the working record, so the id decides as well as the flag.
    gMac.var.wholeReadActive = 1;
    setFrameInFlight(frameOf(commandHead(0xA2, 2, 4, 11, 119, 0)));
    feed(deviceFrame(0x53, 2, 4, 11, 119, patternBlock(296, 5)));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.var.wholeFile.groups[2].output[11]), 296),
             patternBlock(296, 5));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.macRec.output[11].bytes()), 296), before);
    QCOMPARE(int(gMac.var.wholeReadActive), 1);

    // A recall reads with data id 0: into the working record.
    setFrameInFlight(frameOf(commandHead(0xA2, 2, 4, 11, 0, 0)));
    feed(deviceFrame(0x53, 2, 4, 11, 0, patternBlock(296, 6)));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.macRec.output[11].bytes()), 296), patternBlock(296, 6));
}

// The item number is sent as the channel of a type 9 acknowledgement. Items 54 to 57 belong to the
// MCU and 58 to 60 to the DSP; only the two end packets, 57 and 60, finish the upgrade.
void TestFrameReceiver::upgradeAcknowledgements_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ends");
    QTest::newRow("enter MCU") << 54 << "请求申请进入IAP程序回复正确!" << false;
    QTest::newRow("erase") << 55 << "请求擦除FLASH回复正确!，开始编程..." << false;
    QTest::newRow("MCU packet") << 56 << "编程包回复" << false;
    QTest::newRow("MCU end") << 57 << "升级结束包回复OK!，编程完成！" << true;
    QTest::newRow("enter DSP") << 58 << "DSP请求程序升级回复正确!，开始编程......" << false;
    QTest::newRow("DSP packet") << 59 << "DSP编程包回复" << false;
    QTest::newRow("DSP end") << 60 << "DSP升级结束包回复OK!，编程完成！" << true;
}

void TestFrameReceiver::upgradeAcknowledgements()
{
    QFETCH(int, item);
    QFETCH(QString, line);
    QFETCH(bool, ends);
    LogCapture log;
    // Set by hand, as no upgrade is started here and no request is put in flight; the
    // acknowledgement alone must write the line and, for an end packet, clear the flag.
    gMac.var.upgradeRunning = 1;
    feed(deviceFrame(0x51, 0, 9, item, 0, {}));
    QVERIFY2(LogCapture::contains(line), qPrintable(LogCapture::lines().join('\n')));
    QCOMPARE(int(gMac.var.upgradeRunning), ends ? 0 : 1);
    // The DSP entry's acknowledgement finds the image consumed: nothing queued.
    QCOMPARE(sendListSize(), 0);
}

void TestFrameReceiver::factoryResetSuccessOnlyOnAcknowledgement()
{
    LogCapture log;
    sendFactoryReset();
    QVERIFY(!LogCapture::contains("恢复出厂设置成功"));
    // An error reply for the same item comes first: it must not report success, nor keep the
    // acknowledgement after it from doing so.
    feed(deviceFrame(0x52, 0, 9, 96, 0, {}));
    QVERIFY(!LogCapture::contains("恢复出厂设置成功"));
    feed(deviceFrame(0x51, 0, 9, 96, 0, {}));
    QVERIFY(LogCapture::contains("恢复出厂设置成功"));
}

QTEST_GUILESS_MAIN(TestFrameReceiver)
#include "tst_frame_receiver.moc"
