/*
 * Runs the USB link against an emulated HID device and checks both ends: the frames the device
 * received, and the updates and gMac state on the program's side. A typical test attaches a
 * device, starts the link through LinkHarness, waits for the first synchronisation, then plants a
 * fault or makes an edit and watches what follows. The link works on its own threads, so results
 * are awaited with a deadline and gMac's records are read under lockRecords(). Counts go on from
 * the synchronisation, so tests compare against a number taken beforehand or expect the second or
 * third TransferDone.
 */
#include "Deadlines.h"
#include "FrameBytes.h"
#include "LinkHarness.h"
#include "LogCapture.h"
#include "RecordBytes.h"

#include "device/DeviceCommands.h"
#include "device/FrameBuilder.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "device/USBThread.h"
#include "device/UsbDeviceList.h"
#include "device/WholeMachineExport.h"
#include "hid/EmulatedHid.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

using Fault = EmulatedDevice::Fault;
using Match = EmulatedDevice::FrameMatch;
// Lets a Fault travel in a QVariant, which addColumn<Fault>() and QFETCH need.
Q_DECLARE_METATYPE(EmulatedDevice::Fault)

namespace {

const QString devicePath = QStringLiteral("/dev/hidraw-emu-0");
const QString otherPath = QStringLiteral("/dev/hidraw-emu-1");
const QString newPath = QStringLiteral("/dev/hidraw-emu-7");

// The frame that editGain() causes: group 0, one band of one output. Faults planted with it leave
// the synchronisation's reads alone.
const Match editMatch{0, Frame::OutputData, editChannel, editBand};

template<typename Block>
QByteArray blockBytes(const Block &block)
{
    return bytesOf(block.bytes(), int(sizeof(Block)));
}

// Live data on the device that differs from the factory data.
void fillDevice(EmulatedDevice &device)
{
    EmulatedGroup &live = device.group(0);
    std::memcpy(live.music[0].bytes(), patternBlock(120, 7).constData(), 120);
    // The pattern number runs from 20 to 31, a different one for each output, so data stored under
    // the wrong channel can be told apart.
    for (int ch = 0; ch < 12; ++ch)
        std::memcpy(live.output[ch].bytes(), patternBlock(296, 20 + ch).constData(), 296);
    live.output[0].encByte = ' ';
    std::memcpy(device.system().bytes(), patternBlock(48, 3).constData(), 48);
    device.setMainSource(1);
}

// Copies the value out under the lock, because the link worker stores replies in the same record.
quint16 workingGain()
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[editChannel].EQ[editBand].gain;
}

// Voluntary and involuntary context switches of this process's thread named
// `name` (Qt names a QThread after its object name); -1 when there is none.
qint64 contextSwitchesOf(const QByteArray &name)
{
    // Linux keeps one folder per thread here, named by thread id. Its comm file holds the thread's
    // name and a line end, hence the trimming below.
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        // A thread may end between the listing and the open; a failed open just moves on to the
        // next one.
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name)
            continue;
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        qint64 switches = 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            // Matches both voluntary_ctxt_switches and nonvoluntary_ctxt_switches, so the result
            // is their sum: 12 and 3 give 15.
            if (line.contains("ctxt_switches:"))
                switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        return switches;
    }
    return -1;
}

// Compares the working and the sent records byte by byte under one lock, so no worker that
// respects the lock can change either between two blocks. Music channel 0, the system block and
// the 12 outputs are covered.
bool sentEqualsWorking()
{
    const auto lock = gMac.lockRecords();
    const MacRec &mac = gMac.macRec;
    const MacRec &sent = gMac.sentRec;
    bool same = std::memcmp(mac.music[0].bytes(), sent.music[0].bytes(), sizeof(MusicCh)) == 0
        && std::memcmp(mac.system.bytes(), sent.system.bytes(), sizeof(SysData)) == 0;
    for (int ch = 0; ch < 12; ++ch)
        same = same && std::memcmp(mac.output[ch].bytes(), sent.output[ch].bytes(), sizeof(OutputCh)) == 0;
    return same;
}

} // namespace

class TestLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void deviceListHoldsTenDevices();
    void connectsAndSynchronises();
    void editReachesTheDeviceAsOneFrame();
    void statusPollWrittenWhileNotConnected();
    void unansweredFrameIsSentTwiceThenReported();
    void errorReplyIsTheAnswer();
    void strayRepliesAnswerNothingElse_data();
    void strayRepliesAnswerNothingElse();
    void staleReplyDoesNotUndoALaterEdit();
    void onlyTheSentEntryLeavesTheQueue();
    void unplugAndReplugUnderANewPathReconnects();
    void wrongFirmwareFamilyEndsTheConnection();
    void mainSourceChangedByTheDeviceIsReported();
    void exportCutOffByADisconnectIsInterrupted();
    void twoDevicesOpenTheFirstOrTheChosenOne();
    void stopIsOrderlyDuringAWait();
    void linkWorkerSleepsWithoutADevice();

private:
    // Attaches the device (set up by `prepare`), starts the link and waits
    // for the synchronisation to end.
    bool connectAndSynchronise(const std::function<void(EmulatedDevice &)> &prepare = {});
    // The second half of connectAndSynchronise(), for tests that attach their devices themselves.
    bool startAndSynchronise();

    // Made by the test once its devices are set up and destroyed in cleanup(), before the next
    // init() resets the emulator. Stays null in a test that needs no link.
    std::unique_ptr<LinkHarness> harness;
};

// The emulator and the captured log are shared by the whole process, so devices, faults and log
// lines of one test would otherwise show up in the next.
void TestLink::init()
{
    resetEmulatedLink();
    LogCapture::clear();
}

// Also runs after a failed check, which leaves the test function early, so the harness is released
// on that path too. Resetting a null pointer does nothing.
void TestLink::cleanup()
{
    step("stop");
    harness.reset();
}

bool TestLink::connectAndSynchronise(const std::function<void(EmulatedDevice &)> &prepare)
{
    step("attach and synchronise");
    EmulatedHid::attach(devicePath);
    // Has to happen before the link starts, or the first reads could fetch the data from before
    // the change.
    if (prepare)
        EmulatedHid::withDevice(devicePath, prepare);
    return startAndSynchronise();
}

bool TestLink::startAndSynchronise()
{
    harness = std::make_unique<LinkHarness>();
    harness->start();
    // A new harness has counted nothing yet, so the first synchronisation makes this 1. Tests that
    // connect again wait for 2 or 3.
    return waitUntil([this] { return harness->countOf(COMThread::TransferDone) == 1; }, "the synchronisation");
}

// Calls the device search directly, without a link. Eleven devices are attached and the list stops
// at ten: index 9 is the last entry, and index 10 yields nothing, not the eleventh device.
void TestLink::deviceListHoldsTenDevices()
{
    for (int k = 0; k < 11; ++k)
        EmulatedHid::attach(QStringLiteral("/dev/hidraw-emu-%1").arg(k), QStringLiteral("S%1").arg(k));
    QVERIFY(check_usb());
    QCOMPARE(usbDevCount.load(), 10);
    const auto tenth = usbDeviceAt(9);
    QVERIFY(tenth);
    QCOMPARE(tenth->pathText(), QStringLiteral("/dev/hidraw-emu-9"));
    QCOMPARE(tenth->serialText(), QStringLiteral("S9"));
    QCOMPARE(int(tenth->vendor_id), 0x0483);
    QVERIFY(!usbDeviceAt(10));
}

void TestLink::connectsAndSynchronises()
{
    const LogCapture log;
    QVERIFY(connectAndSynchronise(fillDevice));

    step("the 29 reads went out and their data arrived");
    const auto frames = framesBesidesPolls(devicePath);
    QCOMPARE(frames.size(), 29);
    // The firmware version is the first thing asked for. The same head marks the start of a new
    // synchronisation in onlyTheSentEntryLeavesTheQueue().
    QCOMPARE(frameHead(frames.first().bytes), (QList<int>{Frame::Read, 0, 9, Frame::SOFTWARE_VERSION, 0, 8}));
    QByteArray deviceOutput5;
    // The device's block is copied out first, so the record lock below is not held while the
    // emulator is in use.
    EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) { deviceOutput5 = blockBytes(d.group(0).output[5]); });
    {
        const auto lock = gMac.lockRecords();
        QCOMPARE(blockBytes(gMac.macRec.output[5]), deviceOutput5);
    }
    QVERIFY(sentEqualsWorking());
    QVERIFY(gMac.var.syncDone);
    QCOMPARE(int(usbSyncSeen), 1);

    step("progress ended before the end of the transfer was reported");
    const auto progress = harness->updatesOf(COMThread::Progress);
    QVERIFY(!progress.isEmpty());
    // The number of a Progress update travels in frameType; the last one has to be 0.
    QCOMPARE(progress.last().frameType, ushort(0));
    QCOMPARE(harness->updatesOf(COMThread::Reply).size(), 29);

    step("idle passes send nothing but polls, and the connection is announced once");
    // Two frames beyond the 29 show that idle passes have taken place. If those were not polls,
    // the next count would exceed 29.
    QTRY_VERIFY_WITH_TIMEOUT(EmulatedHid::framesReceived(devicePath).size() >= 29 + 2, waitDeadlineMs);
    QCOMPARE(framesBesidesPolls(devicePath).size(), 29);
    QCOMPARE(harness->connects, 1);
    QCOMPARE(harness->countOf(COMThread::SendFailed), 0);
}

void TestLink::editReachesTheDeviceAsOneFrame()
{
    QVERIFY(connectAndSynchronise());
    // Frames of the synchronisation are cut off by this count, so what remains comes from the
    // edit.
    const int before = int(framesBesidesPolls(devicePath).size());

    step("edit a band");
    editGain(731);
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), quint16(731), waitDeadlineMs);
    // The gain has arrived by now; the extra time lets a second, unwanted frame for the same edit
    // show itself.
    QTest::qWait(150);
    const auto frames = framesBesidesPolls(devicePath).mid(before);
    QCOMPARE(frames.size(), 1);
    // One band is written, not the whole output: the head names both the channel and the band.
    QCOMPARE(frameHead(frames.first().bytes), (QList<int>{Frame::Write, 0, 4, editChannel, editBand, 8}));
}

void TestLink::statusPollWrittenWhileNotConnected()
{
    QVERIFY(connectAndSynchronise());
    step("disconnect: the device stays open and the link worker goes quiet");
    harness->userDisconnect();
    // While the link worker still ran it could send polls of its own, and the count taken next
    // would no longer be exact.
    QVERIFY(QTest::qWaitFor([this] { return harness->link().state() == COMThread::State::WaitingForConnection; },
                            waitDeadlineMs));
    const int received = int(EmulatedHid::framesReceived(devicePath).size());

    step("the USB worker writes one poll");
    harness->link().usb()->sendStatusPoll();
    // Read without waiting, so sendStatusPoll() must have written the frame by the time it
    // returns.
    const auto frames = EmulatedHid::framesReceived(devicePath);
    QCOMPARE(int(frames.size()), received + 1);
    QCOMPARE(frames.last().bytes, buildStatusPoll());
}

void TestLink::unansweredFrameIsSentTwiceThenReported()
{
    const LogCapture log;
    QVERIFY(connectAndSynchronise());
    // The -1 keeps the fault in force for the repeat as well; a fault for one send would let the
    // second one be answered.
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.addFault(Fault::NoAnswer, editMatch, -1); });

    step("edit; the device never answers");
    editGain(650);
    // Counts the failure report, which comes after the second send has also gone unanswered.
    QTRY_COMPARE_WITH_TIMEOUT(harness->countOf(COMThread::SendFailed), 1, waitDeadlineMs);
    // Nothing more goes out, before or after the harness ends the connection.
    QTest::qWait(300);
    const auto sends = framesFor(devicePath, Frame::OutputData, editChannel, editBand);
    QCOMPARE(sends.size(), 2);
    // A tick is 10 ms, so 50 ticks are 500 ms and the lower bound leaves 50 ms of slack. An
    // upgrade's 500 ticks would take 5000 ms and break the upper bound.
    const auto apart = std::chrono::duration_cast<std::chrono::milliseconds>(sends[1].at - sends[0].at).count();
    // After one wait of 50 ticks: not at once, and not after an upgrade's 500.
    QVERIFY2(apart >= 450 && apart < 4000, qPrintable(QString::number(apart)));

    step("the entry stays first; the connection ended");
    // A failed entry is not dropped: the head of the queue still equals the frame that was sent.
    const auto head = sendListHead();
    QVERIFY(head);
    QCOMPARE(head->bytes, sends[0].bytes);
    QVERIFY(!gMac.var.usbConnected);
    QCOMPARE(harness->lostPopups, 1);
    QVERIFY(gMac.var.sendFailed);
    // The logged counter reads 3 although two frames went out, so it is not the number of sends.
    QVERIFY(LogCapture::contains(QStringLiteral("RetryCnt 3 发送失败")));
}

// A refusal counts as an answer: the entry leaves the queue, is not sent again and raises no
// SendFailed.
void TestLink::errorReplyIsTheAnswer()
{
    QVERIFY(connectAndSynchronise());
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.addFault(Fault::ErrorAnswer, editMatch); });

    step("edit; the device refuses it");
    editGain(640);
    // The synchronisation has already left replies in the list, so the type of the last one is
    // checked, not merely that one exists.
    QTRY_VERIFY_WITH_TIMEOUT(!harness->updatesOf(COMThread::Reply).isEmpty()
                                 && harness->updatesOf(COMThread::Reply).last().frameType == Frame::ErrorReply,
                             waitDeadlineMs);
    QTest::qWait(150);
    QCOMPARE(framesFor(devicePath, Frame::OutputData, editChannel, editBand).size(), 1);
    QCOMPARE(sendListSize(), 0);
    QCOMPARE(harness->countOf(COMThread::SendFailed), 0);
}

void TestLink::strayRepliesAnswerNothingElse_data()
{
    QTest::addColumn<Fault>("faultOnFirst");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<bool>("timing");
    QTest::addColumn<int>("firstSends");

    // The first read's reply comes after its second send, while the second
    // read waits for its own (late) reply.
    QTest::newRow("late reply to an earlier read") << Fault::LateAnswer << 550 << false << 2;
    // With reports taking their time on the wire, the copy arrives while the
    // second read is in flight.
    QTest::newRow("duplicate reply to an earlier read") << Fault::DuplicateAnswer << 0 << true << 1;
}

void TestLink::strayRepliesAnswerNothingElse()
{
    QFETCH(Fault, faultOnFirst);
    QFETCH(int, lateMs);
    QFETCH(bool, timing);
    QFETCH(int, firstSends);

    EmulatedHid::setTimingModel(timing);
    QVERIFY(connectAndSynchronise());
    EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) {
        // In the late row the first send gets its reply after 550 ms, past the 500 ms wait. The
        // repeat is answered normally at about 500 ms, and the second read goes out.
        d.addFault(faultOnFirst, Match{0, Frame::SystemData, Frame::CUR_PROGRAM_INFO, -1}, 1, lateMs);
        // The second read's own reply takes 200 ms, until about 700 ms. The stray one at 550 ms
        // therefore falls into that wait. In the duplicate row lateMs is 0 and this delay is not
        // needed.
        if (lateMs > 0)
            d.addFault(Fault::LateAnswer, Match{0, Frame::SystemData, Frame::SYSTEM_BLOCK_0, -1}, 1, 200);
    });
    const int repliesBefore = int(harness->updatesOf(COMThread::Reply).size());

    step("two reads");
    readCurProgramInfo();
    queueFrame(commandHead(Frame::Read, 0, Frame::SystemData, Frame::SYSTEM_BLOCK_0, 0, 8));
    QTRY_COMPARE_WITH_TIMEOUT(int(harness->updatesOf(COMThread::Reply).size()), repliesBefore + 2, waitDeadlineMs);
    // Leaves time for a stray reply to arrive and be counted wrongly: 650 ms in the late row, 100
    // ms in the other.
    QTest::qWait(lateMs + 100);

    step("each read was answered by its own reply");
    const auto replies = harness->updatesOf(COMThread::Reply).mid(repliesBefore);
    QCOMPARE(replies.size(), 2);
    // Had the stray reply been taken for the second read's answer, the second entry would name
    // CUR_PROGRAM_INFO again.
    QCOMPARE(replies[0].channel, ushort(Frame::CUR_PROGRAM_INFO));
    QCOMPARE(replies[1].channel, ushort(Frame::SYSTEM_BLOCK_0));
    QCOMPARE(replies[1].frameType, ushort(Frame::DataReply));
    // The synchronisation read both items once.
    QCOMPARE(framesFor(devicePath, Frame::SystemData, Frame::CUR_PROGRAM_INFO).size(), 1 + firstSends);
    QCOMPARE(framesFor(devicePath, Frame::SystemData, Frame::SYSTEM_BLOCK_0).size(), 2);
    QCOMPARE(harness->countOf(COMThread::SendFailed), 0);
}

void TestLink::staleReplyDoesNotUndoALaterEdit()
{
    const LogCapture log;
    QVERIFY(connectAndSynchronise());
    // Names the read of the whole output, whose reply carries the gain that the edit changes
    // later. editMatch would not fit, as it names a single band.
    const Match outputRead{0, Frame::OutputData, editChannel, Frame::wholeChannelId};
    EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) { d.addFault(Fault::HeldAnswer, outputRead); });
    const int readsBefore = int(framesFor(devicePath, Frame::OutputData, editChannel, Frame::wholeChannelId).size());
    const int repliesBefore = int(harness->updatesOf(COMThread::Reply).size());

    step("a read of the output; the reply to its first send is held, its second send is answered");
    queueFrame(commandHead(Frame::Read, 0, Frame::OutputData, editChannel, Frame::wholeChannelId, 0));
    QTRY_COMPARE_WITH_TIMEOUT(int(harness->updatesOf(COMThread::Reply).size()), repliesBefore + 1, waitDeadlineMs);
    // Two sends for one reply: the first went unanswered until the wait ran out, the repeat was
    // answered.
    QCOMPARE(int(framesFor(devicePath, Frame::OutputData, editChannel, Frame::wholeChannelId).size()),
             readsBefore + 2);

    step("edit the output; the edit reaches the device");
    // The edit must reach the device before the held reply is let go, otherwise that reply would
    // not be older than the edit.
    editGain(733);
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), quint16(733), waitDeadlineMs);

    step("the first reply comes at last, with the data from before the edit");
    EmulatedHid::releaseHeldReplies(devicePath);
    // Waits for the log line that reports the discarded reply. Checking the gain straight away
    // could pass simply because the reply had not been handled yet.
    QTRY_COMPARE_WITH_TIMEOUT(LogCapture::lines().filter(QStringLiteral("丢弃过期的数据应答")).size(), 1,
                              waitDeadlineMs);
    // Storing the old data would put the gain from before the edit back into the working record.
    QCOMPARE(workingGain(), quint16(733));
    // The device is checked too, since an undone working value could be sent out as a new edit.
    QCOMPARE(deviceGain(devicePath), quint16(733));
    QCOMPARE(LogCapture::lines().filter(QStringLiteral("丢弃过期的数据应答")).size(), 1);
    QCOMPARE(harness->countOf(COMThread::SendFailed), 0);
}

// A reply may remove just the entry it belongs to. If it removed whatever stands first, the held
// answer to the edit would take the new queue's first read away and fewer than 29 frames would
// arrive.
void TestLink::onlyTheSentEntryLeavesTheQueue()
{
    QVERIFY(connectAndSynchronise());
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.addFault(Fault::HeldAnswer, editMatch); });
    const int before = int(framesBesidesPolls(devicePath).size());

    step("edit; its answer is held while the queue is replaced");
    editGain(612);
    // The edit has to be in flight before the queue is replaced; otherwise it would vanish unsent
    // and no answer could be held.
    QTRY_COMPARE_WITH_TIMEOUT(int(framesBesidesPolls(devicePath).size()), before + 1, waitDeadlineMs);
    syncInitList();
    EmulatedHid::releaseHeldReplies(devicePath);

    step("every entry of the new queue goes out");
    QTRY_COMPARE_WITH_TIMEOUT(harness->countOf(COMThread::TransferDone), 2, waitDeadlineMs);
    // The + 1 skips the edit's own frame, so the list starts with the first frame of the new
    // queue.
    const auto frames = framesBesidesPolls(devicePath).mid(before + 1);
    QCOMPARE(frames.size(), 29);
    QCOMPARE(frameHead(frames.first().bytes), (QList<int>{Frame::Read, 0, 9, Frame::SOFTWARE_VERSION, 0, 8}));
}

void TestLink::unplugAndReplugUnderANewPathReconnects()
{
    QVERIFY(connectAndSynchronise());
    QCOMPARE(harness->link().usb()->openPath(), devicePath);

    step("unplug");
    EmulatedHid::unplug(devicePath);
    // One unplugging gives one send error and one popup, however often the workers run into the
    // missing device.
    QTRY_COMPARE_WITH_TIMEOUT(harness->sendErrors, 1, waitDeadlineMs);
    QVERIFY(!gMac.var.usbConnected);
    QCOMPARE(harness->lostPopups, 1);

    step("re-plug under a new path");
    EmulatedHid::replug(devicePath, newPath);
    // A full second synchronisation, not just an open device, shows that the link works again. The
    // path differs from the first, so the link can't have relied on the old one.
    QTRY_COMPARE_WITH_TIMEOUT(harness->countOf(COMThread::TransferDone), 2, waitDeadlineMs);
    QCOMPARE(harness->link().usb()->openPath(), newPath);
    QCOMPARE(harness->connects, 2);
    QCOMPARE(harness->sendErrors, 1);
    QVERIFY(gMac.var.usbConnected);
}

void TestLink::wrongFirmwareFamilyEndsTheConnection()
{
    step("a device of another family");
    EmulatedHid::attach(devicePath);
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.setFirmwareVersion("OTHERFW-V10"); });
    // Started by hand, because startAndSynchronise() waits for a TransferDone and this connection
    // is meant to end before one.
    harness = std::make_unique<LinkHarness>();
    harness->start();
    QTRY_VERIFY_WITH_TIMEOUT(harness->countOf(COMThread::FirmwareMismatch) >= 1, waitDeadlineMs);
    QVERIFY(!gMac.var.usbConnected);
    // Unlike after an unplug, where the link reconnects by itself, the search has to be paused
    // here.
    QVERIFY(gMac.var.scanPaused);
    QVERIFY(harness->lostPopups >= 1);
}

void TestLink::mainSourceChangedByTheDeviceIsReported()
{
    QVERIFY(connectAndSynchronise(fillDevice));
    // The first poll reports the device's source against the start value.
    QTRY_COMPARE_WITH_TIMEOUT(harness->countOf(COMThread::StatusChanged), 1, waitDeadlineMs);

    step("the device switches its main source");
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.setMainSource(3); });
    QTRY_COMPARE_WITH_TIMEOUT(harness->countOf(COMThread::StatusChanged), 2, waitDeadlineMs);
    const auto change = harness->updatesOf(COMThread::StatusChanged).last();
    // The change is described like a data reply for LED_DATA in group 0, though the program queued
    // no read for it.
    QCOMPARE((QList<int>{change.frameType, change.group, change.dataType, change.channel, change.dataId}),
             (QList<int>{Frame::DataReply, 0, Frame::SystemData, Frame::LED_DATA, 0}));
    const auto lock = gMac.lockRecords();
    QCOMPARE(int(gMac.macRec.system.mainSource), 3);
}

void TestLink::exportCutOffByADisconnectIsInterrupted()
{
    QTemporaryDir dir;
    QVERIFY(connectAndSynchronise());
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) {
        // Holds the reply for the first output of group 3, so the export has started but can't
        // finish when the user disconnects.
        d.addFault(Fault::HeldAnswer, Match{3, Frame::OutputData, 0, Frame::wholeChannelId});
    });
    const QString file = dir.filePath(QStringLiteral("export.tvk55a"));
    {
        const auto lock = gMac.lockRecords();
        // Set before readWholeMachine(), and under the lock because it is shared with the workers.
        gMac.var.wholeFileName = file;
    }

    step("export; the device holds a reply and the user disconnects");
    readWholeMachine();
    // framesFor() takes no group, and output 0 is read for other groups too, so byte 6 of the
    // frame is compared with group 3.
    const auto heldReadSent = [] {
        const auto frames = framesFor(devicePath, Frame::OutputData, 0, Frame::wholeChannelId);
        return std::any_of(frames.begin(), frames.end(), [](const auto &f) { return quint8(f.bytes[6]) == 3; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(heldReadSent(), waitDeadlineMs);
    harness->userDisconnect();
    // Settled by the disconnect itself, not when the link worker next looks.
    QCOMPARE(wholeExportOutcome(), WholeExportOutcome::Interrupted);
    QVERIFY(!gMac.var.wholeReadActive);
    // An interrupted export must leave no file behind, not even a partial one.
    QVERIFY(!QFile::exists(file));
}

void TestLink::twoDevicesOpenTheFirstOrTheChosenOne()
{
    step("attach two devices");
    EmulatedHid::attach(devicePath);
    EmulatedHid::attach(otherPath, QStringLiteral("TV0002"));
    QVERIFY(startAndSynchronise());
    QCOMPARE(usbDevCount.load(), 2);
    QCOMPARE(harness->link().usb()->openPath(), devicePath);
    // The second device must not be written to, not even with a poll, while the first one is in
    // use.
    QVERIFY(EmulatedHid::framesReceived(otherPath).isEmpty());

    step("a path that is not listed closes the device, which the search then finds again");
    // The call returns false, yet it has an effect: the open device is closed. The search then
    // opens the first listed device again, which gives the second connection.
    QVERIFY(!harness->link().openUsbPath(QStringLiteral("/dev/not-listed")));
    QTRY_COMPARE_WITH_TIMEOUT(harness->countOf(COMThread::TransferDone), 2, waitDeadlineMs);
    QCOMPARE(harness->connects, 2);
    QCOMPARE(harness->link().usb()->openPath(), devicePath);

    step("the chooser names the second device by its path");
    QVERIFY(harness->link().openUsbPath(otherPath));
    QTRY_COMPARE_WITH_TIMEOUT(harness->countOf(COMThread::TransferDone), 3, waitDeadlineMs);
    QCOMPARE(harness->link().usb()->openPath(), otherPath);
    // The newly opened device is read in full with the same 29 frames; nothing is carried over
    // from the first.
    QCOMPARE(framesBesidesPolls(otherPath).size(), 29);
}

void TestLink::stopIsOrderlyDuringAWait()
{
    const LogCapture log;
    QVERIFY(connectAndSynchronise());
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.addFault(Fault::HeldAnswer, editMatch); });
    const int before = int(framesBesidesPolls(devicePath).size());
    editGain(622);
    // Makes sure the frame is out and its reply is due, so stop() really meets the worker in its
    // wait.
    QTRY_COMPARE_WITH_TIMEOUT(int(framesBesidesPolls(devicePath).size()), before + 1, waitDeadlineMs);

    step("stop while a reply is due");
    harness->stop();
    QCOMPARE(harness->link().state(), COMThread::State::Stopped);
    QVERIFY(LogCapture::contains(QStringLiteral("COMThread quit---")));
    QVERIFY(LogCapture::contains(QStringLiteral("USB quit")));
    // The unanswered edit still stands in the queue: stopping neither counts as an answer nor
    // empties it.
    QVERIFY(sendListHead());
}

// With no device the link worker sleeps until a connection, a frame or the
// stop wakes it, rather than turning every 10 ms.
void TestLink::linkWorkerSleepsWithoutADevice()
{
    harness = std::make_unique<LinkHarness>();
    harness->start();
    // Counting starts once the worker has settled, so the switches of its start-up are left out.
    QTRY_COMPARE_WITH_TIMEOUT(harness->link().state(), COMThread::State::WaitingForConnection, waitDeadlineMs);

    step("count the link worker's context switches for 5 s");
    const qint64 before = contextSwitchesOf("comThread");
    // A result of -1 means no thread of that name was found, and the difference below would be
    // meaningless.
    QVERIFY(before >= 0);
    QTest::qWait(5000);
    const qint64 switches = contextSwitchesOf("comThread") - before;
    // Waking every 10 ms would give about 500 switches in 5 s. The limit of 15 leaves room for a
    // few stray ones.
    QVERIFY2(switches <= 15, qPrintable(QString::number(switches)));

    step("a frame queued meanwhile does not start it; a connection does");
    readCurProgramInfo();
    // Gives the worker time to react to the queued frame, so that finding it still waiting says
    // something.
    QTest::qWait(100);
    QCOMPARE(harness->link().state(), COMThread::State::WaitingForConnection);
    EmulatedHid::attach(devicePath);
    QTRY_COMPARE_WITH_TIMEOUT(harness->countOf(COMThread::TransferDone), 1, waitDeadlineMs);
}

QTEST_GUILESS_MAIN(TestLink)
#include "tst_link.moc"
