#include "Deadlines.h"

#include "device/DeviceCommands.h"
#include "device/FrameFormat.h"
#include "hid/EmulatedHid.h"

#include <hidapi/hidapi.h>

#include <QElapsedTimer>
#include <QtTest>

#include <thread>

using namespace std::chrono_literals;

namespace {

const QString devicePath = QStringLiteral("/dev/hidraw-emu-0");

hid_device *openDevice()
{
    return hid_open_path(devicePath.toLocal8Bit().constData());
}

// The status poll as one output report: report id 0 and 64 bytes.
int writePoll(hid_device *device)
{
    QByteArray report(1, '\0');
    report += buildStatusPoll();
    report.append(1 + Frame::reportSize - report.size(), '\0');
    return hid_write(device, reinterpret_cast<const unsigned char *>(report.constData()), size_t(report.size()));
}

int readReport(hid_device *device)
{
    unsigned char data[Frame::reportSize];
    return hid_read_timeout(device, data, sizeof data, 50);
}

} // namespace

// The emulated HID backend behaves as hidraw does where the link depends on it,
// and keeps nothing it was not asked to keep.
class TestEmulatedHid : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unreadInputIsDroppedWhenTheDeviceCloses();
    void framesAreKeptOnlyWhileRecording();
    void stalledWriteTakesItsTimeUnlessTheDeviceGoes();
};

void TestEmulatedHid::init()
{
    EmulatedHid::reset();
    EmulatedHid::setTimingModel(false);
    EmulatedHid::attach(devicePath);
}

void TestEmulatedHid::cleanup()
{
    EmulatedHid::reset();
}

void TestEmulatedHid::unreadInputIsDroppedWhenTheDeviceCloses()
{
    hid_device *device = openDevice();
    QVERIFY(device);
    QCOMPARE(writePoll(device), 1 + Frame::reportSize);
    QCOMPARE(readReport(device), Frame::reportSize);

    // The reply to a second poll is still unread when the device closes.
    QCOMPARE(writePoll(device), 1 + Frame::reportSize);
    hid_close(device);
    device = openDevice();
    QVERIFY(device);
    QCOMPARE(readReport(device), 0);

    // A reply released while no handle is open reaches no one either.
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.addFault(EmulatedDevice::Fault::HeldAnswer); });
    QCOMPARE(writePoll(device), 1 + Frame::reportSize);
    hid_close(device);
    EmulatedHid::releaseHeldReplies(devicePath);
    device = openDevice();
    QCOMPARE(readReport(device), 0);
    hid_close(device);
}

void TestEmulatedHid::framesAreKeptOnlyWhileRecording()
{
    hid_device *device = openDevice();
    QVERIFY(device);
    writePoll(device);
    QVERIFY(EmulatedHid::framesReceived(devicePath).isEmpty());

    EmulatedHid::setRecording(true);
    writePoll(device);
    EmulatedHid::setRecording(false);
    writePoll(device);
    const auto frames = EmulatedHid::framesReceived(devicePath);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first().bytes, buildStatusPoll());
    hid_close(device);
}

namespace {

// Runs `action` on a thread of its own once a write has begun its stall.
std::thread onceTheWriteStalls(void (*action)(const QString &))
{
    return std::thread([action] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitDeadlineMs);
        while (EmulatedHid::writeStallPending(devicePath) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        action(devicePath);
    });
}

} // namespace

// Only the next write stalls. A stall long enough to tell from a loaded
// machine's delays ends at once when the device goes (the write fails) or
// when the test ends it (the write goes through).
void TestEmulatedHid::stalledWriteTakesItsTimeUnlessTheDeviceGoes()
{
    hid_device *device = openDevice();
    QVERIFY(device);
    QElapsedTimer timer;
    EmulatedHid::stallNextWrite(devicePath, 300ms);
    timer.start();
    QCOMPARE(writePoll(device), 1 + Frame::reportSize);
    QVERIFY2(timer.elapsed() >= 290, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!EmulatedHid::writeStallPending(devicePath));
    QCOMPARE(writePoll(device), 1 + Frame::reportSize);

    const auto longStall = std::chrono::milliseconds(waitDeadlineMs);
    EmulatedHid::stallNextWrite(devicePath, longStall);
    QVERIFY(EmulatedHid::writeStallPending(devicePath));
    std::thread ending = onceTheWriteStalls(&EmulatedHid::endWriteStall);
    timer.restart();
    QCOMPARE(writePoll(device), 1 + Frame::reportSize);
    ending.join();
    QVERIFY2(timer.elapsed() < waitDeadlineMs / 2, qPrintable(QString::number(timer.elapsed())));

    EmulatedHid::stallNextWrite(devicePath, longStall);
    std::thread unplug = onceTheWriteStalls(&EmulatedHid::unplug);
    timer.restart();
    QCOMPARE(writePoll(device), -1);
    unplug.join();
    QVERIFY2(timer.elapsed() < waitDeadlineMs / 2, qPrintable(QString::number(timer.elapsed())));
    hid_close(device);
}

QTEST_GUILESS_MAIN(TestEmulatedHid)
#include "tst_emulated_hid.moc"
