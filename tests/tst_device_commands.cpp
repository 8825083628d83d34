/*
 * Checks what the device commands put into the send queue and what they leave in the global gMac.
 * No device answers here: a test prepares the records or flags, calls a command, and reads the
 * frames back from gMac.var.sendList. Order is part of the result, so whole queues are compared as
 * lists of frame heads, with selected payloads checked by index. A head lists the command (0xA1
 * write, 0xA2 read), group, data kind (3 music, 4 output, 9 system), channel or system item, item
 * within the channel, and length.
 */
#include "FrameBytes.h"
#include "LinkReset.h"
#include "LogCapture.h"
#include "RecordBytes.h"

#include "device/ChangeDetection.h"
#include "device/DeviceCommands.h"
#include "device/DeviceLock.h"
#include "device/FactoryData.h"
#include "device/FirmwareUpgrade.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "device/WholeMachineExport.h"

#include <QtTest>

#include <cstring>

using Heads = QList<QList<int>>;

class TestDeviceCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void syncListDropsTheQueue();
    void recallMutesReadsAndUnmutes();
    void connectedCommandsNeedAConnection();
    void saveSendsPendingEditsFirst();
    void deleteClearsTheNameEvenUnconnected();
    void masterBlockAroundASceneImport();
    void systemBlockWritesNeedNoConnection();
    void wholeMachineReadOrder();
    void emptyingTheQueueInterruptsAWholeRead();
    void wholeMachineWrite();
    void wholeMachineWriteBoundsOutputCounts();
    void wholeMachineWriteUnconnectedLoadsGroupZero();
    void lockQueuesThePasswordBeforeTheMarker();
    void upgradeQueue_data();
    void upgradeQueue();
    void upgradeWithoutImageChangesNothing();
    void upgradeLogsRequestsNotSuccess();

private:
    static Heads queuedHeads() { return frameHeads(gMac.var.sendList); }
    static QByteArray entry(int index) { return gMac.var.sendList.value(index); }
    static void fillWholeImage();
};

// Leaves the link connected and syncDone at 1, the state that the tests below start from; those
// for an unconnected link clear usbConnected themselves.
void TestDeviceCommands::init()
{
    resetLinkState();
    LogCapture::clear();
}

void TestDeviceCommands::syncListDropsTheQueue()
{
    sendFactoryReset();
    gMac.var.firmwareOk = 0;
    syncInitList();
    // 29 reads in a fixed order: ten system items, the music block, six group names, twelve
    // outputs.
    Heads expected;
    for (int item : {4, 18, 19, 2, 52, 5, 6, 7, 8, 9})
        expected << QList<int>{0xA2, 0, 9, item, 0, 8};
    expected << QList<int>{0xA2, 0, 3, 0, 119, 0};
    for (int group = 1; group <= 6; ++group)
        expected << QList<int>{0xA2, group, 9, 0, 0, 0};
    for (int output = 0; output < 12; ++output)
        expected << QList<int>{0xA2, 0, 4, output, 119, 0};
    QCOMPARE(queuedHeads(), expected);
    QCOMPARE(framePayload(entry(0)), QByteArray(8, '\0'));
    QCOMPARE(int(gMac.var.syncDone), 0);
    QCOMPARE(int(gMac.var.firmwareOk), 1);
}

void TestDeviceCommands::recallMutesReadsAndUnmutes()
{
    gMac.macRec.system.MainvolMuteFlg = 1;
    gMac.macRec.system.masterVolume = 44;
    recallEffectGroup(3);
    // The reads are framed by two writes of system item 5: 1 + 1 + 12 + 1 = 15 entries, so the
    // closing write is entry 14.
    Heads expected{{0xA1, 0, 9, 5, 0, 8}, {0xA2, 3, 3, 0, 0, 0}};
    for (int output = 0; output < 12; ++output)
        expected << QList<int>{0xA2, 3, 4, output, 0, 0};
    expected << QList<int>{0xA1, 0, 9, 5, 0, 8};
    QCOMPARE(queuedHeads(), expected);
    // Byte 0 is the volume, 44 = 0x2c, and byte 6 the mute flag: 0 in the opening write, back to
    // the record's 1 in the closing one. The volume goes out unchanged, so muting works through
    // the flag alone.
    QCOMPARE(framePayload(entry(0)).toHex(), QByteArray("2c00191900320000"));
    QCOMPARE(framePayload(entry(14)).toHex(), QByteArray("2c00191900320100"));
    QCOMPARE(int(gMac.var.syncDone), 0);
}

void TestDeviceCommands::connectedCommandsNeedAConnection()
{
    gMac.var.usbConnected = 0;
    recallEffectGroup(2);
    saveEffectGroup(2);
    readWholeMachine();
    sendSystemBlock5ClearMute();
    sendSystemBlock5();
    QCOMPARE(sendListSize(), 0);
    QCOMPARE(int(gMac.var.syncDone), 1);
    QCOMPARE(int(gMac.var.wholeReadActive), 0);
}

void TestDeviceCommands::saveSendsPendingEditsFirst()
{
    // Edits the working record only; the difference from the last-sent record is what saving must
    // send first.
    gMac.macRec.output[5].EQ[2].gain = 650;
    std::memcpy(gMac.macRec.groupName[0], "Live", 4);
    saveEffectGroup(0);
    // The gain lies in item 2 of output 5 and the name in system item 0. These two small frames
    // come first, then the complete music block of 120 bytes and twelve outputs of 296 bytes, so
    // output 5 is entry 3 + 5 = 8.
    Heads expected{{0xA1, 0, 4, 5, 2, 8}, {0xA1, 0, 9, 0, 0, 16}, {0xA1, 0, 3, 0, 0, 120}};
    for (int output = 0; output < 12; ++output)
        expected << QList<int>{0xA1, 0, 4, output, 0, 296};
    QCOMPARE(queuedHeads(), expected);
    QCOMPARE(framePayload(entry(1)), QByteArray("Live").append(12, '\0'));
    // The saved output carries the edit.
    QCOMPARE(framePayload(entry(3 + 5)), QByteArray(reinterpret_cast<const char *>(gMac.macRec.output[5].bytes()), 296));
}

void TestDeviceCommands::deleteClearsTheNameEvenUnconnected()
{
    gMac.var.usbConnected = 0;
    // Both records hold the name, so change detection would see no difference; the frame must come
    // from the deletion itself.
    for (MacRec *rec : {&gMac.macRec, &gMac.sentRec}) {
        std::memcpy(rec->groupName[2], "Road", 4);
        rec->groupNameStr[2] = QStringLiteral("Road");
    }
    deleteEffectGroup(2);
    QCOMPARE(queuedHeads(), (Heads{{0xA1, 2, 9, 0, 0, 16}}));
    QCOMPARE(framePayload(entry(0)), QByteArray(16, '\0'));
    for (MacRec *rec : {&gMac.macRec, &gMac.sentRec}) {
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(rec->groupName[2]), 16), QByteArray(16, '\0'));
        QVERIFY(rec->groupNameStr[2].isEmpty());
    }
    deleteEffectGroup(21);
    QCOMPARE(sendListSize(), 1);
}

void TestDeviceCommands::masterBlockAroundASceneImport()
{
    gMac.macRec.system.MainvolMuteFlg = 1;
    sendSystemBlock5ClearMute();
    sendSystemBlock5();
    QCOMPARE(queuedHeads(), (Heads{{0xA1, 0, 9, 5, 0, 8}, {0xA1, 0, 9, 5, 0, 8}}));
    // Byte 6 is the mute flag. The first call sends 0 without touching the working record, so the
    // second can send the stored 1 again.
    QCOMPARE(int(quint8(framePayload(entry(0))[6])), 0);
    QCOMPARE(int(quint8(framePayload(entry(1))[6])), 1);
    QCOMPARE(int(gMac.macRec.system.MainvolMuteFlg), 1);
    QCOMPARE(int(gMac.var.syncDone), 0);
}

void TestDeviceCommands::systemBlockWritesNeedNoConnection()
{
    gMac.var.usbConnected = 0;
    quint8 *system = gMac.macRec.system.bytes();
    // Distinct values show which half goes where: item 2 takes bytes 0 to 7 (0x30 to 0x37), item 5
    // bytes 8 to 15 (0x38 to 0x3F).
    for (int i = 0; i < 16; ++i)
        system[i] = quint8(0x30 + i);
    writeSystemBlock2();
    writeSystemBlock5();
    QCOMPARE(queuedHeads(), (Heads{{0xA1, 0, 9, 2, 0, 8}, {0xA1, 0, 9, 5, 0, 8}}));
    const QByteArray stored(reinterpret_cast<const char *>(system), 16);
    QCOMPARE(framePayload(entry(0)), stored.left(8));
    // The mute flag goes out as stored.
    QCOMPARE(framePayload(entry(1)), stored.mid(8));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.sentRec.system.bytes()), 16), stored);
    QCOMPARE(int(gMac.var.syncDone), 1);
}

void TestDeviceCommands::wholeMachineReadOrder()
{
    readWholeMachine();
    // Names, then music, then outputs, for groups 1 to 6: 6 + 6 + 6 × 12 = 84 blocks. Group 0 is
    // not asked for.
    Heads expected;
    for (int group = 1; group <= 6; ++group)
        expected << QList<int>{0xA2, group, 9, 0, 0, 0};
    for (int group = 1; group <= 6; ++group)
        expected << QList<int>{0xA2, group, 3, 0, 119, 0};
    for (int group = 1; group <= 6; ++group) {
        for (int output = 0; output < 12; ++output)
            expected << QList<int>{0xA2, group, 4, output, 119, 0};
    }
    QCOMPARE(queuedHeads(), expected);
    QCOMPARE(wholeBlockCount(), 84);
    QCOMPARE(int(gMac.var.wholeReadActive), 1);
    QCOMPARE(wholeExportOutcome(), WholeExportOutcome::Reading);
}

void TestDeviceCommands::emptyingTheQueueInterruptsAWholeRead()
{
    readWholeMachine();
    syncInitList();
    QCOMPARE(wholeExportOutcome(), WholeExportOutcome::Interrupted);
    QCOMPARE(int(gMac.var.wholeReadActive), 0);

    readWholeMachine();
    // An image is needed here: with an empty one syncProgramPackage returns early and the read
    // would go on.
    gMac.var.firmwareImage = QByteArray(10, 'x');
    syncProgramPackage(56);
    QCOMPARE(wholeExportOutcome(), WholeExportOutcome::Interrupted);

    readWholeMachine();
    interruptWholeMachineRead();
    QCOMPARE(wholeExportOutcome(), WholeExportOutcome::Interrupted);
}

// Gives the blocks seeded patterns so a frame can be traced to its origin: music uses 10 × group +
// channel, outputs 100 more. Output 3 of group 5, for example, has seed 100 + 50 + 3 = 153.
void TestDeviceCommands::fillWholeImage()
{
    SceneWhole &image = gMac.var.wholeFile;
    image.maxGroup = 7;
    for (int g = 0; g < 7; ++g) {
        SceneGroup &group = image.groups[g];
        group.musicCount = 16;
        group.outputCount = 16;
        std::memcpy(group.groupName, QByteArray("Group ").append(char('0' + g)).constData(), 7);
        for (int ch = 0; ch < 16; ++ch) {
            std::memcpy(group.music[ch], patternBlock(288, 10 * g + ch).constData(), 288);
            std::memcpy(group.output[ch], patternBlock(296, 100 + 10 * g + ch).constData(), 296);
        }
    }
    std::memcpy(image.system, patternBlock(48, 77).constData(), 48);
}

void TestDeviceCommands::wholeMachineWrite()
{
    fillWholeImage();
    writeWholeMachine();
    // Queue positions used below: names 0 to 5, music 6 to 12, outputs 13 to 96, system items 97
    // to 102, and a closing read at 103. Group 0 has no name frame, and item 5 is the last of the
    // writes.
    Heads expected;
    for (int group = 1; group < 7; ++group)
        expected << QList<int>{0xA1, group, 9, 0, 0, 16};
    for (int group = 0; group < 7; ++group)
        expected << QList<int>{0xA1, group, 3, 0, 0, 120};
    for (int group = 0; group < 7; ++group) {
        for (int output = 0; output < 12; ++output)
            expected << QList<int>{0xA1, group, 4, output, 0, 296};
    }
    for (int item : {2, 6, 7, 8, 9, 5})
        expected << QList<int>{0xA1, 0, 9, item, 0, 8};
    expected << QList<int>{0xA2, 0, 9, 52, 0, 8};
    QCOMPARE(queuedHeads(), expected);
    QCOMPARE(sendListSize(), 104);

    // Each frame carries its own group's block, the system items the file's.
    QCOMPARE(framePayload(entry(0)), QByteArray("Group 1").append(9, '\0'));
    // Entry 10 is the music of group 4 (seed 40), of which a frame carries the first 120 of 288
    // bytes.
    QCOMPARE(framePayload(entry(6 + 4)), patternBlock(288, 40).left(120));
    QCOMPARE(framePayload(entry(13 + 12 * 5 + 3)), patternBlock(296, 153));
    QCOMPARE(framePayload(entry(97)), patternBlock(48, 77).mid(0, 8));
    QCOMPARE(framePayload(entry(102)), patternBlock(48, 77).mid(8, 8));

    // Afterwards the working and last-sent records hold group 0.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.macRec.output[11].bytes()), 296), patternBlock(296, 111));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.sentRec.output[11].bytes()), 296), patternBlock(296, 111));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.sentRec.music[0].bytes()), 120), patternBlock(288, 0).left(120));
    clearSendList();
    sendChangedData(true);
    QCOMPARE(sendListSize(), 0);
}

void TestDeviceCommands::wholeMachineWriteBoundsOutputCounts()
{
    fillWholeImage();
    // Counts from the file are limited: 8 is taken as it is, -5 sends no outputs, the 16 in group
    // 6 is cut to 12, and a maxGroup of 99 must not reach past the seven groups.
    gMac.var.wholeFile.groups[3].outputCount = 8;
    gMac.var.wholeFile.groups[4].outputCount = -5;
    gMac.var.wholeFile.maxGroup = 99;
    writeWholeMachine();
    int group3 = 0;
    int group4 = 0;
    int group6 = 0;
    for (const QList<int> &head : queuedHeads()) {
        if (head[2] != 4)
            continue;
        group3 += head[1] == 3;
        group4 += head[1] == 4;
        group6 += head[1] == 6;
    }
    QCOMPARE(group3, 8);
    QCOMPARE(group4, 0);
    QCOMPARE(group6, 12);
}

void TestDeviceCommands::wholeMachineWriteUnconnectedLoadsGroupZero()
{
    gMac.var.usbConnected = 0;
    fillWholeImage();
    writeWholeMachine();
    QCOMPARE(sendListSize(), 0);
    // The file is still loaded: group 0 and the system block go into the working record, even
    // output 15, though output frames stop at 11.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.macRec.system.bytes()), 48), patternBlock(48, 77));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.macRec.output[15].bytes()), 296), patternBlock(296, 115));
    // sentRec equals it on every item that change detection covers.
    QCOMPARE(std::memcmp(&gMac.sentRec.music[0], &gMac.macRec.music[0], 120), 0);
    QCOMPARE(std::memcmp(gMac.sentRec.output, gMac.macRec.output, 12 * 296), 0);
    QCOMPARE(std::memcmp(&gMac.sentRec.system, &gMac.macRec.system, 48), 0);
    sendChangedData(true);
    QCOMPARE(sendListSize(), 0);
}

// Only the password bytes that changed are sent, each before the marker, and
// the last-sent record takes them so change detection sends nothing again.
void TestDeviceCommands::lockQueuesThePasswordBeforeTheMarker()
{
    const QByteArray password("12a4+6");
    // Character i belongs to output i + 1. The third, 'a', is already in the last-sent record, so
    // output 3 gets no frame.
    for (int i = 0; i < lockPasswordLength; ++i)
        gMac.macRec.output[1 + i].encByte = quint8(password.at(i));
    gMac.sentRec.output[3].encByte = 'a';  // already on the device

    lockWithNewPassword();
    Heads expected;
    for (int output : {1, 2, 4, 5, 6, 0})
        expected << QList<int>{0xA1, 0, 4, output, 36, 8};
    QCOMPARE(queuedHeads(), expected);
    QCOMPARE(quint8(framePayload(entry(0)).at(0)), quint8('1'));
    QCOMPARE(quint8(framePayload(entry(5)).at(0)), quint8(0));
    QVERIFY(isLockedMarker(lockMarker()));
    QCOMPARE(int(gMac.var.encrypted), 1);
    QCOMPARE(recordBytes(gMac.sentRec), recordBytes(gMac.macRec));
}

void TestDeviceCommands::upgradeQueue_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("items");  // the items of the entries after the preamble
    QTest::addColumn<int>("check");
    // Packets hold 48 bytes: 96 fills two, 100 needs a third, 1 still takes one. The check value
    // is 0x12 XORed with the image bytes; the counting bytes 0 to 95 cancel out, so the first row
    // stays at 0x12.
    QTest::newRow("MCU 96 bytes") << 56 << 96 << QList<int>{54, 55, 56, 56, 57} << 0x12;
    QTest::newRow("MCU 100 bytes") << 56 << 100 << QList<int>{54, 55, 56, 56, 56, 57} << (0x12 ^ 96 ^ 97 ^ 98 ^ 99);
    QTest::newRow("DSP 100 bytes") << 59 << 100 << QList<int>{58, 59, 59, 59, 60} << (0x12 ^ 96 ^ 97 ^ 98 ^ 99);
    QTest::newRow("MCU 1 byte") << 56 << 1 << QList<int>{54, 55, 56, 57} << 0x12;
}

void TestDeviceCommands::upgradeQueue()
{
    QFETCH(int, item);
    QFETCH(int, size);
    QFETCH(QList<int>, items);
    QFETCH(int, check);
    recallEffectGroup(1);  // frames of another transfer are dropped
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char(i + (size == 1 ? 0x5A : 0));
    // The one-byte image is 0x5A, giving 0x12 ^ 0x5A = 0x48 as its check value.
    if (size == 1)
        check ^= 0x5A;
    gMac.var.firmwareImage = image;
    syncProgramPackage(item);

    QCOMPARE(int(gMac.var.upgradeRunning), 1);
    QVERIFY(gMac.var.firmwareImage.isEmpty());
    // One entry more than the listed items, for the preamble of 64 bytes at index 0.
    QCOMPARE(sendListSize(), items.size() + 1);
    QCOMPARE(int(gMac.var.sendTotal), items.size() + 1);
    QCOMPARE(int(gMac.var.progressTotal), items.size() + 1);
    QCOMPARE(entry(0), QByteArray::fromHex("4311").repeated(32));
    QByteArray packets;
    for (int i = 0; i < items.size(); ++i) {
        const QList<int> head = frameHead(entry(i + 1));
        QCOMPARE(head.mid(0, 5), (QList<int>{0xA1, 0, 9, items[i], 0}));
        if (items[i] == item) {
            QCOMPARE(head[5], 48);
            packets += framePayload(entry(i + 1));
        }
    }
    // The last packet is filled up with zeros: 100 bytes go out as 144, ending in 44 zeros.
    QCOMPARE(packets, image + QByteArray(packets.size() - size, '\0'));
    QCOMPARE(framePayload(entry(items.size())), QByteArray(1, char(check)));

    // The image is consumed: a second call changes nothing.
    syncProgramPackage(item);
    QCOMPARE(sendListSize(), items.size() + 1);
}

void TestDeviceCommands::upgradeWithoutImageChangesNothing()
{
    readCurProgramInfo();
    gMac.var.sendTotal = 3;
    syncProgramPackage(56);
    QCOMPARE(sendListSize(), 1);
    QCOMPARE(int(gMac.var.upgradeRunning), 0);
    QCOMPARE(int(gMac.var.sendTotal), 3);
}

void TestDeviceCommands::upgradeLogsRequestsNotSuccess()
{
    LogCapture log;
    gMac.var.firmwareImage = QByteArray(50, '\1');
    syncProgramPackage(56);
    QVERIFY(LogCapture::contains("请求申请进入IAP程序"));
    // Queueing gets no reply, so the log may not claim one.
    QVERIFY(!LogCapture::contains("回复正确"));
    // 50 = 1 × 48 + 2: one full packet and two bytes over.
    QVERIFY(LogCapture::contains("程序大小： 50 ,包数N: 1 ,余数L: 2"));
}

QTEST_GUILESS_MAIN(TestDeviceCommands)
#include "tst_device_commands.moc"
