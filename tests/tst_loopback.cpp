/*
 * Runs the device commands, scene loading and firmware upgrade against an emulated device in the
 * same process. The commands queue frames; drain sends them and takes in the answers, and idlePass
 * looks for values in gMac.macRec that have not been sent yet. The link keeps the frames and reply
 * headers in sent and answers, so the tests can compare gMac with the device's memory and also
 * count the traffic. gMac is global, which is why init resets the link state, the loopback and the
 * captured log before each test.
 */
#include "FrameBytes.h"
#include "LinkReset.h"
#include "LogCapture.h"
#include "LoopbackLink.h"
#include "RecordBytes.h"

#include "device/DeviceCommands.h"
#include "device/FactoryData.h"
#include "device/FirmwareUpgrade.h"
#include "scene/SceneApply.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

using Fault = EmulatedDevice::Fault;
using Heads = QList<QList<int>>;
// Lets the enum be stored in a QVariant, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(EmulatedDevice::Fault)

namespace {

template<typename Block>
QByteArray blockBytes(const Block &block)
{
    return bytesOf(block.bytes(), int(sizeof(Block)));
}

// Copies sizeof(Block) bytes whatever the length of the array, so the pattern passed in must be at
// least as long as the block.
template<typename Block>
void setBlock(Block &block, const QByteArray &bytes)
{
    std::memcpy(block.bytes(), bytes.constData(), sizeof(Block));
}

// Distinct tuning in every group of the device.
void fillDevice(EmulatedDevice &device)
{
    for (int g = 0; g < EmulatedDevice::groupCount; ++g) {
        EmulatedGroup &group = device.group(g);
        setBlock(group.music[0], patternBlock(120, 11 * g + 1));
        // The seeds 13 * g + ch differ for each output of each group, since ch stays below 13:
        // group 0 ends at 11 and group 1 begins at 13.
        for (int ch = 0; ch < 12; ++ch)
            setBlock(group.output[ch], patternBlock(296, 13 * g + ch));
        // The lock marker in output 0 is set to a blank, the unlocked state, over the byte the
        // pattern put there.
        group.output[0].encByte = ' ';
        std::memset(group.name, 0, sizeof group.name);
        // Seven bytes: the six of "Scene " and one digit; the zeros written before them end the
        // text.
        std::memcpy(group.name, QByteArray("Scene ").append(char('0' + g)).constData(), 7);
    }
    setBlock(device.system(), patternBlock(48, 5));
    // Set after the system block, whose pattern would otherwise overwrite the main source.
    device.setMainSource(2);
    device.setCurrentGroup(4);
    device.setPasswords("123456", "654321");
}

// What applying a single-group scene queues: the live group's name, its
// music channel and outputs, then a read of the current group.
Heads singleSceneFrames()
{
    // A head is op, group, data type, channel, data id and length; 0xA1 writes and 0xA2 reads. The
    // list holds 2 + 12 + 1 = 15 frames, in sending order.
    Heads heads{{0xA1, 0, 9, 0, 0, 16}, {0xA1, 0, 3, 0, 0, 120}};
    for (int ch = 0; ch < 12; ++ch)
        heads << QList<int>{0xA1, 0, 4, ch, 0, 296};
    heads << QList<int>{0xA2, 0, 9, 52, 0, 8};
    return heads;
}

} // namespace

class TestLoopback : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void synchronisationReadsTheDevice();
    void userGroupsRoundTrip();
    void applyingASingleScene();
    void singleSceneIsAppliedInOneStep();
    void firmwareUpgrade_data();
    void firmwareUpgrade();
    void faults_data();
    void faults();
    void lateAndHeldAnswers();
    void mainSourceChangesByItself();
    void factoryResetRestoresAndRestarts();

private:
    Loopback loopback;
    EmulatedDevice *device = nullptr;
    LoopbackLink *link = nullptr;
};

void TestLoopback::init()
{
    resetLinkState();
    loopback.reset();
    // Taken after the reset, so that both point at the objects loopback now holds; loopback stays
    // the owner.
    device = loopback.device.get();
    link = loopback.link.get();
    LogCapture::clear();
}

void TestLoopback::synchronisationReadsTheDevice()
{
    fillDevice(*device);
    syncInitList();
    QVERIFY(link->drain());
    QCOMPARE(link->sent.size(), 29);

    const MacRec &rec = gMac.macRec;
    QCOMPARE(bytesOf(rec.mcuVersion, 16), device->firmwareVersion());
    QCOMPARE(int(gMac.var.firmwareOk), 1);
    QCOMPARE(bytesOf(rec.softPassword, 8), device->softPassword());
    QCOMPARE(bytesOf(rec.superPassword, 8), device->superPassword());
    QCOMPARE(blockBytes(rec.system), blockBytes(device->system()));
    QCOMPARE(int(gMac.var.curGroup), 4);
    // Group 0 on the device is the live tuning, compared here block by block; of the stored groups
    // 1 to 6 the names are compared.
    QCOMPARE(blockBytes(rec.music[0]), blockBytes(device->group(0).music[0]));
    for (int g = 1; g <= 6; ++g)
        QCOMPARE(bytesOf(rec.groupName[g], 16), bytesOf(device->group(g).name, 16));
    for (int ch = 0; ch < 12; ++ch)
        QCOMPARE(blockBytes(rec.output[ch]), blockBytes(device->group(0).output[ch]));

    // What the replies wrote is taken as sent: the next pass sends nothing.
    QCOMPARE(int(gMac.var.syncDone), 1);
    QVERIFY(link->idlePass());
    QCOMPARE(link->sent.size(), 29);
}

void TestLoopback::userGroupsRoundTrip()
{
    fillDevice(*device);
    syncInitList();
    QVERIFY(link->drain());

    // An edit not yet sent is part of what the group saves.
    gMac.macRec.output[2].EQ[5].gain = 611;
    std::memcpy(gMac.macRec.groupName[3], "Bass", 5);
    saveEffectGroup(3);
    QVERIFY(link->drain());
    const QByteArray saved = blockBytes(gMac.macRec.output[2]);
    QCOMPARE(blockBytes(device->group(3).output[2]), saved);
    // The pending edit has reached the live group 0 too, not just the stored copy.
    QCOMPARE(blockBytes(device->group(0).output[2]), saved);
    QCOMPARE(blockBytes(device->group(3).music[0]), blockBytes(gMac.macRec.music[0]));
    QCOMPARE(bytesOf(device->group(3).name, 5), QByteArray("Bass", 5));

    // Live edits move on; recalling the group brings the saved tuning back.
    gMac.macRec.output[2].EQ[5].gain = 700;
    gMac.macRec.output[9].volume = 300;
    QVERIFY(link->idlePass());
    QCOMPARE(device->group(0).output[2].EQ[5].gain, quint16(700));
    recallEffectGroup(3);
    QVERIFY(link->drain());
    QCOMPARE(blockBytes(gMac.macRec.output[2]), saved);
    QCOMPARE(blockBytes(device->group(0).output[2]), saved);
    QCOMPARE(blockBytes(gMac.macRec.output[9]), blockBytes(device->group(3).output[9]));
    QCOMPARE(device->group(0).output[9].volume, device->group(3).output[9].volume);
    QCOMPARE(int(device->system().MainvolMuteFlg), int(gMac.macRec.system.MainvolMuteFlg));
    // What a recall reads back counts as sent; otherwise the idle pass would write the same values
    // to the device again.
    const int frames = link->sent.size();
    QVERIFY(link->idlePass());
    QCOMPARE(link->sent.size(), frames);

    deleteEffectGroup(3);
    QVERIFY(link->drain());
    QCOMPARE(bytesOf(device->group(3).name, 16), QByteArray(16, '\0'));
}

void TestLoopback::applyingASingleScene()
{
    fillDevice(*device);
    syncInitList();
    QVERIFY(link->drain());
    const QByteArray deviceSystem = blockBytes(device->system());
    const QByteArray liveName = bytesOf(gMac.macRec.groupName[0], 16);

    SceneGroup &scene = gMac.var.singleFile.group;
    for (int ch = 0; ch < 16; ++ch) {
        // The scene has 16 channels with 288 music bytes each; the device takes the first 120
        // bytes of channel 0 and the first 12 outputs. The rest must not produce a frame.
        std::memcpy(scene.music[ch], patternBlock(288, 200 + ch).constData(), 288);
        std::memcpy(scene.output[ch], patternBlock(296, 150 + ch).constData(), 296);
    }
    // 13 characters and a terminator. This name must not replace the live group's, which is
    // compared with liveName further down.
    std::memcpy(scene.groupName, "From the file", 14);
    link->sent.clear();
    applySingleScene();
    QVERIFY(link->drain());

    const Heads expected = singleSceneFrames();
    QCOMPARE(frameHeads(link->sent), expected);
    QVERIFY(link->idlePass());
    QCOMPARE(link->sent.size(), expected.size());

    QCOMPARE(blockBytes(device->group(0).music[0]), patternBlock(288, 200).left(120));
    for (int ch = 0; ch < 12; ++ch)
        QCOMPARE(blockBytes(device->group(0).output[ch]), patternBlock(296, 150 + ch));
    QCOMPARE(bytesOf(device->group(0).name, 16), liveName);
    QCOMPARE(blockBytes(device->system()), deviceSystem);
    QCOMPARE(int(gMac.var.curGroup), 4);
}

void TestLoopback::singleSceneIsAppliedInOneStep()
{
    fillDevice(*device);
    syncInitList();
    QVERIFY(link->drain());

    // The link worker's change detection runs beside the loads: it must never
    // find a loaded value in macRec that the load has not yet marked as sent.
    constexpr int loads = 100;
    std::atomic<bool> stop{false};
    std::thread idlePasses([&stop] {
        // Bounds the run time of the loop should stop not be set in time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!stop && std::chrono::steady_clock::now() < deadline)
            sendChangedData(true);
    });
    SceneGroup &scene = gMac.var.singleFile.group;
    for (int round = 0; round < loads; ++round) {
        for (int ch = 0; ch < 16; ++ch) {
            std::memcpy(scene.music[ch], patternBlock(288, round + ch).constData(), 288);
            std::memcpy(scene.output[ch], patternBlock(296, round + 7 * ch).constData(), 296);
        }
        applySingleScene();
    }
    // The thread is joined before the first comparison: a failing QCOMPARE returns at once, and
    // destroying a std::thread that is still joinable terminates the program.
    stop = true;
    idlePasses.join();

    Heads expected;
    for (int round = 0; round < loads; ++round)
        expected << singleSceneFrames();
    QList<QByteArray> queued;
    {
        const auto lock = gMac.lockRecords();
        queued = gMac.var.sendList;
    }
    // 100 loads give 1500 heads; a loaded value that the idle pass took for an edit would appear
    // as an extra frame among them.
    QCOMPARE(frameHeads(queued), expected);
    sendChangedData(true);
    QCOMPARE(sendListSize(), expected.size());
}

void TestLoopback::firmwareUpgrade_data()
{
    QTest::addColumn<int>("packetItem");
    QTest::addColumn<bool>("corrupt");
    QTest::addColumn<int>("endReply");
    QTest::newRow("MCU") << 56 << false << 0x51;
    QTest::newRow("MCU corrupted packet") << 56 << true << 0x52;
    QTest::newRow("DSP") << 59 << false << 0x51;
    QTest::newRow("DSP corrupted packet") << 59 << true << 0x52;
}

void TestLoopback::firmwareUpgrade()
{
    QFETCH(int, packetItem);
    QFETCH(bool, corrupt);
    QFETCH(int, endReply);
    QByteArray image(1001, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 31 + 7);
    gMac.var.firmwareImage = image;
    syncProgramPackage(packetItem);
    if (corrupt) {
        // A packet damaged on its way: a good frame with a wrong image byte.
        QByteArray &packet = gMac.var.sendList[gMac.var.sendList.size() - 2];
        // The same bit is flipped in an image byte and in the XOR check byte, so the check still
        // passes. The packet, the last one before the closing frame, is acknowledged like the
        // others, and the damage comes out at the end with 0x52.
        packet[20] = char(packet[20] ^ 0x01);
        packet[packet.size() - 2] = char(packet[packet.size() - 2] ^ 0x01);
    }
    const int entries = sendListSize();
    // The 1001 bytes make 21 packets, followed by one closing frame; with the 3 or 2 frames before
    // them that is 25 entries for the MCU and 24 for the DSP.
    QCOMPARE(entries, (packetItem == 56 ? 3 : 2) + 21 + 1);
    QVERIFY(link->drain());
    QCOMPARE(link->sent.size(), entries);

    const ReplyHeader end = link->answers.last();
    QCOMPARE(int(end.op), endReply);
    QCOMPARE(int(end.channel), packetItem + 1);
    // A refused end leaves upgradeRunning at 1 on this level.
    QCOMPARE(int(gMac.var.upgradeRunning), endReply == 0x51 ? 0 : 1);
    for (int i = 0; i < link->answers.size() - 1; ++i)
        QCOMPARE(int(link->answers[i].op), 0x51);
}

void TestLoopback::faults_data()
{
    // sends counts the transmissions: a lost or damaged answer leads to one repeat, and a second
    // loss gives the frame up. An error reply, a duplicate or a wrong length counts as an answer,
    // so the frame goes out once.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("sends");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("op");
    QTest::newRow("lost once") << Fault::NoAnswer << 1 << 2 << true << 0x53;
    QTest::newRow("lost twice") << Fault::NoAnswer << 2 << 2 << false << 0;
    QTest::newRow("bad checksum") << Fault::BadChecksum << 1 << 2 << true << 0x53;
    QTest::newRow("bad tail") << Fault::BadTail << 1 << 2 << true << 0x53;
    QTest::newRow("error reply") << Fault::ErrorAnswer << 1 << 1 << true << 0x52;
    QTest::newRow("duplicate") << Fault::DuplicateAnswer << 1 << 1 << true << 0x53;
    QTest::newRow("wrong length") << Fault::WrongLength << 1 << 1 << true << 0x53;
}

void TestLoopback::faults()
{
    QFETCH(Fault, fault);
    QFETCH(int, times);
    QFETCH(int, sends);
    QFETCH(bool, answered);
    QFETCH(int, op);
    fillDevice(*device);
    // Another item's frames are not hit.
    device->addFault(fault, EmulatedDevice::FrameMatch{0, 4, 7, 119}, times);
    readCurProgramInfo();
    QVERIFY(link->drain());
    QCOMPARE(int(gMac.var.curGroup), 4);

    const QByteArray before = blockBytes(gMac.macRec.output[7]);
    queueFrame(commandHead(0xA2, 0, 4, 7, 119, 0));
    link->sent.clear();
    QCOMPARE(link->drain(), answered);
    QCOMPARE(link->sent.size(), sends);
    if (answered)
        QCOMPARE(int(link->answers.last().op), op);
    // A data reply of the wrong length ends the wait but its payload is not taken, so the block
    // keeps its former bytes.
    const bool stored = answered && op == 0x53 && fault != Fault::WrongLength;
    QCOMPARE(blockBytes(gMac.macRec.output[7]), stored ? blockBytes(device->group(0).output[7]) : before);
}

void TestLoopback::lateAndHeldAnswers()
{
    device->addFault(Fault::LateAnswer, {}, 1, 700);
    device->addFault(Fault::HeldAnswer, {});
    const QList<QByteArray> reports = frameReports(buildStatusPoll());
    // The faults are used up in the order added, one frame each: the first report is answered with
    // a delay of 700 ms, the second not until the release, and the third without delay.
    const QList<DeviceReply> late = device->writeReport(reports.first());
    QCOMPARE(late.size(), 1);
    QCOMPARE(late.first().delayMs, 700);
    QVERIFY(device->writeReport(reports.first()).isEmpty());
    const QList<DeviceReply> released = device->releaseHeldReplies();
    QCOMPARE(released.size(), 1);
    QCOMPARE(frameHead(released.first().frame), (QList<int>{0x53, 0, 9, 3, 0, 1}));
    QCOMPARE(device->writeReport(reports.first()).first().delayMs, 0);
}

void TestLoopback::mainSourceChangesByItself()
{
    QVERIFY(link->poll());
    QCOMPARE(int(gMac.var.status), 1);
    // No command is sent for this change; the next poll has to bring it.
    device->setMainSource(3);
    QVERIFY(link->poll());
    QCOMPARE(int(gMac.var.status), 3);
    QCOMPARE(int(device->system().mainSource), 3);
}

void TestLoopback::factoryResetRestoresAndRestarts()
{
    LogCapture log;
    fillDevice(*device);
    sendFactoryReset();
    QVERIFY(link->drain());
    QCOMPARE(int(link->answers.last().op), 0x51);
    QVERIFY(LogCapture::contains("恢复出厂设置成功"));
    QCOMPARE(blockBytes(device->group(0).output[5]), blockBytes(factoryOutputBlock(5)));
    QCOMPARE(blockBytes(device->group(6).music[0]), blockBytes(factoryMusicBlock()));
    QCOMPARE(blockBytes(device->system()), blockBytes(factorySystemBlock()));
    QCOMPARE(bytesOf(device->group(2).name, 16), QByteArray(16, '\0'));
    // takeRestart clears the request it reports, so the second call returns false.
    QVERIFY(device->takeRestart());
    QVERIFY(!device->takeRestart());
}

QTEST_GUILESS_MAIN(TestLoopback)
#include "tst_loopback.moc"
