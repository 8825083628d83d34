#include "Deadlines.h"
#include "LinkHarness.h"

#include "device/FirmwareUpgrade.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "device/USBThread.h"
#include "hid/EmulatedHid.h"

#include <QtTest>

#include <algorithm>
#include <memory>

using Fault = EmulatedDevice::Fault;
using Match = EmulatedDevice::FrameMatch;

namespace {

// The device being upgraded, and another one with the same serial number
// that must never receive an upgrade frame.
const QString devicePath = QStringLiteral("/dev/hidraw-emu-a");
const QString otherPath = QStringLiteral("/dev/hidraw-emu-b");
const QString comebackPath = QStringLiteral("/dev/hidraw-emu-c");
const QString secondComebackPath = QStringLiteral("/dev/hidraw-emu-d");

constexpr int mcu = Frame::MCU_UPGRADE_PACKET;
constexpr int dsp = Frame::DSP_UPGRADE_PACKET;

// What goes wrong during the upgrade.
enum class Trouble {
    None,
    ErrorReply,        // the device refuses the item
    NoAnswer,          // the device stops answering from the item on
    WriteFails,        // the write after the item fails; the device stays
    Replug,            // after the item the device comes back under a new path
    Gone,              // after the item the device goes for good
    TwoComeBack,       // after the item two devices with its serial appear
};

Match itemMatch(int item)
{
    return Match{0, Frame::SystemData, item, -1};
}

void arrange(Trouble trouble, int item)
{
    const Match match = itemMatch(item);
    switch (trouble) {
    case Trouble::None:
        break;
    case Trouble::ErrorReply:
        EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) { d.addFault(Fault::ErrorAnswer, match); });
        break;
    case Trouble::NoAnswer:
        EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) { d.addFault(Fault::NoAnswer, match, -1); });
        break;
    case Trouble::WriteFails:
        EmulatedHid::failWritesAfterFrame(devicePath, match, 1);
        break;
    case Trouble::Replug:
        EmulatedHid::unplugAfterFrame(devicePath, match, {comebackPath});
        break;
    case Trouble::Gone:
        EmulatedHid::unplugAfterFrame(devicePath, match, {});
        break;
    case Trouble::TwoComeBack:
        EmulatedHid::unplugAfterFrame(devicePath, match, {comebackPath, secondComebackPath});
        break;
    }
}

// The preamble or a frame of items 54..60.
bool isUpgradeTraffic(const QByteArray &frame)
{
    if (!frame.isEmpty() && quint8(frame[0]) == Frame::rawPreambleByte)
        return true;
    return frame.size() > 8 && quint8(frame[7]) == Frame::SystemData && quint8(frame[8]) >= Frame::MCU_UPGRADE_ENTER
        && quint8(frame[8]) <= Frame::DSP_UPGRADE_END;
}

bool upgradeQueued()
{
    const auto lock = gMac.lockRecords();
    return std::any_of(gMac.var.sendList.begin(), gMac.var.sendList.end(), isUpgradeTraffic);
}

// 1000 image bytes: 21 packets, the last one partly filled.
QByteArray image()
{
    QByteArray bytes;
    for (int i = 0; i < 1000; ++i)
        bytes.append(char(i * 7 + 3));
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(Trouble)

class TestLinkUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void upgradeSucceeds_data();
    void upgradeSucceeds();
    void upgradeEndsAsFailed_data();
    void upgradeEndsAsFailed();
    void stopCutsTheReplyWaitShort();

private:
    // Connects to the first of two devices and starts the upgrade of `ch`.
    void startUpgrade(int ch, Trouble trouble, int troubleItem);
    void checkNothingReachedOtherDevices();

    std::unique_ptr<LinkHarness> harness;
};

void TestLinkUpgrade::init()
{
    resetEmulatedLink();
}

void TestLinkUpgrade::cleanup()
{
    step("stop");
    harness.reset();
}

void TestLinkUpgrade::startUpgrade(int ch, Trouble trouble, int troubleItem)
{
    step("connect to the first of two devices");
    EmulatedHid::attach(devicePath);
    EmulatedHid::attach(otherPath);
    harness = std::make_unique<LinkHarness>();
    harness->start();
    QVERIFY(waitUntil([this] { return harness->countOf(COMThread::TransferDone) == 1; }, "the synchronisation"));
    QCOMPARE(harness->link().usb()->openPath(), devicePath);

    step("upgrade");
    arrange(trouble, troubleItem);
    {
        const auto lock = gMac.lockRecords();
        gMac.var.firmwareImage = image();
    }
    syncProgramPackage(ch);
}

// Once the upgraded device is gone for good the USB worker may open the
// other one, but no upgrade frame ever goes there.
void TestLinkUpgrade::checkNothingReachedOtherDevices()
{
    for (const QString &path : {otherPath, secondComebackPath}) {
        for (const auto &frame : EmulatedHid::framesReceived(path))
            QVERIFY2(!isUpgradeTraffic(frame.bytes), qPrintable(path));
    }
}

void TestLinkUpgrade::upgradeSucceeds_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<int>("troubleItem");
    QTest::addColumn<QString>("finalPath");

    QTest::newRow("MCU, restarting under a new path after entering")
        << mcu << Trouble::Replug << int(Frame::MCU_UPGRADE_ENTER) << comebackPath;
    QTest::newRow("DSP") << dsp << Trouble::None << 0 << devicePath;
    QTest::newRow("DSP, a failed write, the device still there")
        << dsp << Trouble::WriteFails << int(Frame::DSP_UPGRADE_PACKET) << devicePath;
    QTest::newRow("DSP, back under a new path after a packet")
        << dsp << Trouble::Replug << int(Frame::DSP_UPGRADE_PACKET) << comebackPath;
}

void TestLinkUpgrade::upgradeSucceeds()
{
    QFETCH(int, ch);
    QFETCH(Trouble, trouble);
    QFETCH(int, troubleItem);
    QFETCH(QString, finalPath);

    startUpgrade(ch, trouble, troubleItem);
    const ushort endItem = ch == mcu ? Frame::MCU_UPGRADE_END : Frame::DSP_UPGRADE_END;
    const auto endAnswered = [&] {
        for (const auto &u : harness->updatesOf(COMThread::Reply)) {
            if (u.channel == endItem)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(endAnswered(), waitDeadlineMs);

    step("the device took the image");
    const auto end = harness->updatesOf(COMThread::Reply).last();
    QCOMPARE((QList<int>{end.frameType, end.dataType, end.channel}), (QList<int>{Frame::Ack, 9, endItem}));
    QVERIFY(!gMac.var.upgradeRunning);
    QCOMPARE(sendListSize(), 0);
    QCOMPARE(harness->link().usb()->openPath(), finalPath);
    QCOMPARE(harness->countOf(COMThread::SendFailed), 0);
    QCOMPARE(harness->sendErrors, 0);
    checkNothingReachedOtherDevices();
}

void TestLinkUpgrade::upgradeEndsAsFailed_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<Trouble>("trouble");
    QTest::addColumn<int>("troubleItem");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("atMostMs");

    // The bounds tell the end the row asks for from the ends of the other
    // rows, with room for a loaded machine: a refusal or two devices end it
    // before the 10 s of the two unanswered waits of 500 ticks; those end it
    // before a third wait would (15 s); a device gone ends it after the 5 s
    // of looking for it, and before the unanswered waits would.
    QTest::newRow("MCU, error reply to a packet") << mcu << Trouble::ErrorReply << int(Frame::MCU_UPGRADE_PACKET) << 0 << 9000;
    QTest::newRow("DSP, error reply to the entry") << dsp << Trouble::ErrorReply << int(Frame::DSP_UPGRADE_ENTER) << 0 << 9000;
    QTest::newRow("DSP, end packet refused") << dsp << Trouble::ErrorReply << int(Frame::DSP_UPGRADE_END) << 0 << 9000;
    QTest::newRow("DSP, the device stops answering") << dsp << Trouble::NoAnswer << int(Frame::DSP_UPGRADE_PACKET) << 9500 << 14500;
    QTest::newRow("DSP, a failed write, the device gone") << dsp << Trouble::Gone << int(Frame::DSP_UPGRADE_PACKET) << 4500 << 9500;
    QTest::newRow("DSP, a failed write, two devices with its serial appear")
        << dsp << Trouble::TwoComeBack << int(Frame::DSP_UPGRADE_PACKET) << 0 << 9000;
}

void TestLinkUpgrade::upgradeEndsAsFailed()
{
    QFETCH(int, ch);
    QFETCH(Trouble, trouble);
    QFETCH(int, troubleItem);
    QFETCH(int, atLeastMs);
    QFETCH(int, atMostMs);

    QElapsedTimer timer;
    startUpgrade(ch, trouble, troubleItem);
    timer.start();
    // The workers' news waits in the event queue until the test looks.
    const int repliesBefore = int(harness->updatesOf(COMThread::Reply).size());
    const int progressBefore = int(harness->updatesOf(COMThread::Progress).size());
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.upgradeRunning, waitDeadlineMs);
    const qint64 took = timer.elapsed();
    QVERIFY2(took >= atLeastMs && took <= atMostMs, qPrintable(QString::number(took)));

    step("reported as the device reports a refused image");
    const ushort endItem = ch == mcu ? Frame::MCU_UPGRADE_END : Frame::DSP_UPGRADE_END;
    QTRY_VERIFY_WITH_TIMEOUT(harness->updatesOf(COMThread::Progress).size() > progressBefore
                                 && harness->updatesOf(COMThread::Progress).last().frameType == 0,
                             waitDeadlineMs);
    QList<LinkHarness::Update> endReports;
    for (const auto &u : harness->updatesOf(COMThread::Reply).mid(repliesBefore)) {
        if (u.channel == endItem)
            endReports.append(u);
    }
    QCOMPARE(endReports.size(), 1);
    const auto failure = endReports.first();
    QCOMPARE((QList<int>{failure.frameType, failure.group, failure.dataType, failure.channel, failure.dataId}),
             (QList<int>{Frame::ErrorReply, 0, Frame::SystemData, endItem, 0}));
    QVERIFY(!upgradeQueued());
    checkNothingReachedOtherDevices();
}

// Stopped while the reply to a packet is due, the workers do not wait out
// the upgrade's 500 ticks.
void TestLinkUpgrade::stopCutsTheReplyWaitShort()
{
    startUpgrade(dsp, Trouble::NoAnswer, Frame::DSP_UPGRADE_PACKET);
    QTRY_VERIFY_WITH_TIMEOUT(!framesFor(devicePath, Frame::SystemData, Frame::DSP_UPGRADE_PACKET).isEmpty(),
                             waitDeadlineMs);

    step("stop while the reply is due");
    QElapsedTimer timer;
    timer.start();
    harness->stop();
    QVERIFY2(timer.elapsed() < 2500, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(harness->link().state(), COMThread::State::Stopped);
}

QTEST_GUILESS_MAIN(TestLinkUpgrade)
#include "tst_link_upgrade.moc"
