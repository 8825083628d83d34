#include "Deadlines.h"
#include "LinkHarness.h"

#include "device/DeviceCommands.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "device/USBThread.h"
#include "device/WholeMachineExport.h"
#include "hid/EmulatedHid.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

const QString devicePath = QStringLiteral("/dev/hidraw-emu-0");

// An export file writer that holds the file until released (or five
// seconds have passed), noting the thread it was called in.
std::atomic<bool> writerReleased{false};
std::atomic<QThread *> writerThread{nullptr};
std::atomic<int> filesWritten{0};

bool heldWriter(const QString &)
{
    writerThread = QThread::currentThread();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!writerReleased && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ++filesWritten;
    return true;
}

} // namespace

// The link worker's pauses and the USB worker's turns, as far as they show
// in what the device receives.
class TestLinkPauses : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dragLeavesAsAFramePerPause();
    void exportFileIsWrittenApartFromTheLink();
    void laterExportKeepsItsOutcome();

private:
    bool connectAndSynchronise();
    bool exportWithHeldFile();

    std::unique_ptr<LinkHarness> harness;
};

void TestLinkPauses::init()
{
    resetEmulatedLink();
}

void TestLinkPauses::cleanup()
{
    step("stop");
    writerReleased = true;
    harness.reset();
    setWholeFileWriter(nullptr);
}

bool TestLinkPauses::connectAndSynchronise()
{
    step("attach and synchronise");
    EmulatedHid::attach(devicePath);
    harness = std::make_unique<LinkHarness>();
    harness->start();
    return QTest::qWaitFor([this] { return harness->countOf(COMThread::TransferDone) == 1; }, waitDeadlineMs);
}

// The pause after change detection has queued frames gathers the edits made
// meanwhile: a drag of 400 ms sends its item about once per 50 ms, not once
// per frame time, and the last value arrives. (With the USB timing on, so
// that the edits come faster than frames can leave.)
void TestLinkPauses::dragLeavesAsAFramePerPause()
{
    EmulatedHid::setTimingModel(true);
    QVERIFY(connectAndSynchronise());
    const int before = int(framesFor(devicePath, Frame::OutputData, editChannel, editBand).size());

    step("drag a band's gain for 400 ms, faster than frames leave");
    quint16 gain = 600;
    QElapsedTimer drag;
    drag.start();
    while (drag.elapsed() < 400) {
        editGain(++gain);
        std::this_thread::sleep_for(100us);
    }
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), gain, waitDeadlineMs);
    const int frames = int(framesFor(devicePath, Frame::OutputData, editChannel, editBand).size()) - before;
    QVERIFY2(frames >= 1 && frames <= 12, qPrintable(QString::number(frames)));
}

// Connects, and exports with a writer that holds the file until released;
// true once the writer has the file.
bool TestLinkPauses::exportWithHeldFile()
{
    if (!connectAndSynchronise())
        return false;
    writerReleased = false;
    writerThread = nullptr;
    filesWritten = 0;
    setWholeFileWriter(heldWriter);
    {
        const auto lock = gMac.lockRecords();
        gMac.var.wholeFileName = QStringLiteral("held.tvk55a");
    }
    step("export; the writer holds the file");
    readWholeMachine();
    return QTest::qWaitFor([] { return writerThread.load() != nullptr; }, waitDeadlineMs);
}

// The export file is written once its last block is stored, by a thread of
// its own: while it is being written the link goes on (an edit reaches the
// device), and the outcome follows the file.
void TestLinkPauses::exportFileIsWrittenApartFromTheLink()
{
    QVERIFY(exportWithHeldFile());
    QVERIFY(writerThread.load() != harness->link().usb());
    QCOMPARE(wholeExportOutcome(), WholeExportOutcome::Reading);

    step("an edit reaches the device meanwhile");
    editGain(777);
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), quint16(777), waitDeadlineMs);
    QCOMPARE(wholeExportOutcome(), WholeExportOutcome::Reading);

    step("the file is written");
    writerReleased = true;
    QTRY_COMPARE_WITH_TIMEOUT(wholeExportOutcome(), WholeExportOutcome::Written, waitDeadlineMs);
}

// A file still being written when the next export begins does not tell
// its outcome as the next export's.
void TestLinkPauses::laterExportKeepsItsOutcome()
{
    QVERIFY(exportWithHeldFile());

    step("a second export, whose last reply the device holds");
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) {
        d.addFault(EmulatedDevice::Fault::HeldAnswer,
                   EmulatedDevice::FrameMatch{6, Frame::OutputData, 11, Frame::wholeChannelId});
    });
    readWholeMachine();
    QTRY_COMPARE_WITH_TIMEOUT(sendListSize(), 1, waitDeadlineMs);

    step("the first file is written while the second read runs");
    writerReleased = true;
    QTRY_COMPARE_WITH_TIMEOUT(filesWritten.load(), 1, waitDeadlineMs);
    QCOMPARE(wholeExportOutcome(), WholeExportOutcome::Reading);

    step("the second read ends");
    EmulatedHid::releaseHeldReplies(devicePath);
    QTRY_COMPARE_WITH_TIMEOUT(wholeExportOutcome(), WholeExportOutcome::Written, waitDeadlineMs);
    QCOMPARE(filesWritten.load(), 2);
}

QTEST_GUILESS_MAIN(TestLinkPauses)
#include "tst_link_pauses.moc"
