// Times the link against the emulated device with the USB timing model on:
// the connect-time synchronisation, a whole-machine export read and write,
// two MCU upgrades, and single EQ edits from macRec to the device. Each
// transfer's floor is what its reports cost on the wire (1 ms each, either
// way) plus the pauses the protocol prescribes inside it.
#include "LinkHarness.h"

#include "device/DeviceCommands.h"
#include "device/FirmwareUpgrade.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "device/WholeMachineExport.h"
#include "hid/EmulatedHid.h"
#include "scene/SceneWriter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

const QString devicePath = QStringLiteral("/dev/hidraw-bench");
constexpr double erasePauseMs = 2000;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds most)
{
    const auto deadline = Clock::now() + most;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(500us);
    }
    return true;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "talvek_link_bench: %s\n", what);
    std::exit(1);
}

int reportsOf(const QByteArray &bytes)
{
    return (int(bytes.size()) + Frame::reportSize - 1) / Frame::reportSize;
}

// The frames of one transfer with their wire cost.
struct Traffic
{
    int frames = 0;
    double floorMs = 0;
};

Traffic trafficBetween(Clock::time_point from, Clock::time_point to)
{
    Traffic traffic;
    const QByteArray poll = buildStatusPoll();
    for (const auto &frame : EmulatedHid::framesReceived(devicePath)) {
        if (frame.at < from || frame.at > to || frame.bytes == poll)
            continue;
        ++traffic.frames;
        traffic.floorMs += reportsOf(frame.bytes) + frame.replyReports;
    }
    return traffic;
}

void printTransfer(const char *name, double measuredMs, double floorMs)
{
    std::printf("%s: measured %.1f ms, floor %.1f ms, ratio %.2f\n", name, measuredMs, floorMs, measuredMs / floorMs);
    std::fflush(stdout);
}

// Queues a transfer with `queue`, waits until the queue has drained, and
// prints its figures; `frames` is how many frames it must take.
void timeTransfer(LinkHarness &harness, const char *name, int frames, double pausesMs, const std::function<void()> &queue)
{
    const int drainsBefore = int(harness.updatesOf(COMThread::Progress).size());
    gMac.var.progressShown = 1;
    const auto start = Clock::now();
    queue();
    const bool drained = waitFor(
        [&] {
            const auto progress = harness.updatesOf(COMThread::Progress);
            return progress.size() > drainsBefore && progress.last().frameType == 0;
        },
        60s);
    const auto end = Clock::now();
    if (!drained)
        fail(name);
    const Traffic traffic = trafficBetween(start, end);
    if (traffic.frames != frames)
        fail(qPrintable(QStringLiteral("%1 took %2 frames, not %3").arg(name).arg(traffic.frames).arg(frames)));
    printTransfer(name, msBetween(start, end), traffic.floorMs + pausesMs);
}

void fillWholeImage()
{
    const auto lock = gMac.lockRecords();
    SceneWhole &image = gMac.var.wholeFile;
    for (int g = 0; g < SceneWhole::fileGroupCount; ++g) {
        SceneGroup &group = image.groups[g];
        group.musicCount = 1;
        group.outputCount = 12;
        std::memcpy(group.music[0], gMac.macRec.music[0].bytes(), sizeof(MusicCh));
        for (int ch = 0; ch < 12; ++ch) {
            std::memcpy(group.output[ch], gMac.macRec.output[ch].bytes(), sizeof(OutputCh));
            group.output[ch][0] = quint8(g + ch);
        }
        group.groupName[0] = quint8('A' + g);
    }
    std::memcpy(image.system, gMac.macRec.system.bytes(), sizeof image.system);
    image.maxGroup = SceneWhole::fileGroupCount;
}

void upgrade(LinkHarness &harness, const char *name, int bytes)
{
    QByteArray image(bytes, '\0');
    std::mt19937 random(bytes);
    for (char &b : image)
        b = char(random());
    const int packets = (bytes + Frame::iapPacketSize - 1) / Frame::iapPacketSize;
    timeTransfer(harness, name, packets + 4, erasePauseMs, [&] {
        {
            const auto lock = gMac.lockRecords();
            gMac.var.firmwareImage = image;
        }
        syncProgramPackage(Frame::MCU_UPGRADE_PACKET);
    });
    if (gMac.var.upgradeRunning || harness.updatesOf(COMThread::Reply).last().frameType != Frame::Ack)
        fail(name);
}

// Edits one band at a time at random moments of the link's idle cycle and
// measures until the device holds the frame that carries it.
void timeEdits()
{
    std::mt19937 random(55);
    std::uniform_int_distribution<int> pauseMs(0, 60);
    std::vector<double> latencies;
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs(random)));
        const int ch = i % 12;
        const int band = (i * 7) % 31;
        const quint16 gain = quint16(601 + i);
        const auto start = Clock::now();
        {
            const auto lock = gMac.lockRecords();
            gMac.macRec.output[ch].EQ[band].gain = gain;
        }
        const auto arrived = [&] {
            for (const auto &frame : EmulatedHid::framesReceived(devicePath)) {
                const QByteArray &b = frame.bytes;
                if (frame.at >= start && b.size() > 17 && quint8(b[7]) == Frame::OutputData && quint8(b[8]) == ch
                    && quint8(b[9]) == band && (quint8(b[16]) | quint8(b[17]) << 8) == gain)
                    return std::optional<Clock::time_point>(frame.at);
            }
            return std::optional<Clock::time_point>();
        };
        std::optional<Clock::time_point> at;
        if (!waitFor([&] { return (at = arrived()).has_value(); }, 2s))
            fail("an edit did not reach the device");
        latencies.push_back(msBetween(start, *at));
    }
    std::sort(latencies.begin(), latencies.end());
    const double median = (latencies[24] + latencies[25]) / 2;
    std::printf("edit-to-device: median %.1f ms, max %.1f ms\n", median, latencies.back());
    std::fflush(stdout);
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    setWholeFileWriter(writeWholeSceneFile);
    // The link's debug log would cost more than some transfers.
    qInstallMessageHandler(quiet);
    QTemporaryDir dir;

    resetLinkForThreads();
    EmulatedHid::reset();
    EmulatedHid::setTimingModel(true);
    EmulatedHid::setRecording(true);
    EmulatedHid::attach(devicePath);

    LinkHarness harness;
    harness.start();
    if (!waitFor([&] { return harness.countOf(COMThread::TransferDone) == 1; }, 10s))
        fail("no synchronisation");
    const auto syncEnd = Clock::now();
    const Traffic sync = trafficBetween(harness.syncQueuedAt, syncEnd);
    if (sync.frames != 29)
        fail("the synchronisation did not take 29 frames");
    printTransfer("synchronisation", msBetween(harness.syncQueuedAt, syncEnd), sync.floorMs);

    {
        const auto lock = gMac.lockRecords();
        gMac.var.wholeFileName = dir.filePath(QStringLiteral("bench.tvk55a"));
    }
    timeTransfer(harness, "whole-machine export read", 84, 0, readWholeMachine);
    if (wholeExportOutcome() != WholeExportOutcome::Written)
        fail("the export was not written");
    fillWholeImage();
    timeTransfer(harness, "whole-machine write", 104, 0, writeWholeMachine);
    upgrade(harness, "MCU upgrade 64 KiB", 64 * 1024);
    upgrade(harness, "MCU upgrade 256 KiB", 256 * 1024);
    timeEdits();
    harness.stop();
    return 0;
}
