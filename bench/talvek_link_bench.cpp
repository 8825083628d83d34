// Times the link against the emulated device with the USB timing model on:
// the connect-time synchronisation, a whole-machine export read and write,
// two MCU upgrades and single EQ edits from macRec to the device; then what
// the two workers cost while idle, connected and with no device, and how
// long stopping them takes. Each transfer's floor is what its reports cost
// on the wire (1 ms each, either way) plus the pauses the protocol
// prescribes inside it. Every figure is the median of several runs, printed
// as "NAME: median X, goal Y". Arguments name the parts to run (transfers,
// upgrades, edits, idle, stop); without any, all run.
#include "LinkHarness.h"
#include "ThreadFigures.h"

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
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

const QString devicePath = QStringLiteral("/dev/hidraw-bench");
constexpr double erasePauseMs = 2000;
constexpr int transferRuns = 5;
constexpr int upgradeRuns = 3;
constexpr int idleWindows = 5;
constexpr auto idleWindow = 2s;
constexpr int stopRuns = 5;

constexpr double ratioGoal = 1.10;
constexpr double editMedianGoalMs = 100;
constexpr double editWorstGoalMs = 130;
constexpr double idleConnectedGoalPercent = 0.5;
constexpr double idleNoDeviceGoalPercent = 0.2;
constexpr double usbWakeupsNoDeviceGoal = 21;
constexpr double linkWakeupsNoDeviceGoal = 1;
// The workers' share of the 300 ms that closing may take after the fade.
constexpr double stopGoalMs = 50;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Waits, handling the harness's queued news, until `done` or `most`.
bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds most)
{
    const auto deadline = Clock::now() + most;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

void settle(std::chrono::milliseconds duration)
{
    waitFor([] { return false; }, duration);
}

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "talvek_link_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// `name` carries the unit.
void printFigure(const QString &name, double value, double goal)
{
    std::printf("%s: median %.2f, goal %g\n", qPrintable(name), value, goal);
    std::fflush(stdout);
}

// A run's time and floor, and how long the wire stood still between its
// frames: the median gap, all gaps together, and how many lasted over 1 ms
// (the erase pause of an upgrade is one).
void printRun(const char *name, int run, double measuredMs, double floorMs, const std::vector<double> &gapsMs)
{
    double gapsTotal = 0;
    for (double gap : gapsMs)
        gapsTotal += gap;
    const auto longGaps = std::count_if(gapsMs.begin(), gapsMs.end(), [](double gap) { return gap > 1; });
    std::printf("  %s, run %d: %.1f ms, floor %.1f ms; between frames %.2f ms each, %.1f ms in all, %d over 1 ms\n",
                name, run + 1, measuredMs, floorMs, gapsMs.empty() ? 0.0 : median(gapsMs), gapsTotal, int(longGaps));
    std::fflush(stdout);
}

int reportsOf(const QByteArray &bytes)
{
    return (int(bytes.size()) + Frame::reportSize - 1) / Frame::reportSize;
}

// The moments the link worker reported its news, taken in its own thread as
// it emits them (the bench's thread sees them later, by its own turns).
class LinkNews final
{
public:
    explicit LinkNews(COMThread &link)
    {
        QObject::connect(&link, &COMThread::update, [this](ushort type, ushort frameType, ushort, ushort dataType,
                                                            ushort channel, ushort dataId) {
            if (type == COMThread::Progress && frameType == 0)
                note(drains, drainedAt);
            else if (type == COMThread::TransferDone)
                note(transfersDone, transferDoneAt);
            else if (type == COMThread::Reply && dataType == Frame::OutputData && channel == awaitedChannel
                     && dataId == awaitedBand)
                ++awaitedReplies;
        });
    }

    std::atomic<int> drains{0};
    std::atomic<Clock::rep> drainedAt{0};
    std::atomic<int> transfersDone{0};
    std::atomic<Clock::rep> transferDoneAt{0};
    std::atomic<int> awaitedChannel{-1};
    std::atomic<int> awaitedBand{-1};
    std::atomic<int> awaitedReplies{0};

    static Clock::time_point at(const std::atomic<Clock::rep> &when)
    {
        return Clock::time_point(Clock::duration(when.load()));
    }

private:
    static void note(std::atomic<int> &count, std::atomic<Clock::rep> &when)
    {
        when = Clock::now().time_since_epoch().count();
        ++count;
    }
};

// The frames of one transfer with their wire cost, and the time the wire
// stood still between one frame's last reply report and the next frame.
struct Traffic
{
    int frames = 0;
    double floorMs = 0;
    std::vector<double> gapsMs;
};

Traffic trafficBetween(Clock::time_point from, Clock::time_point to)
{
    Traffic traffic;
    const QByteArray poll = buildStatusPoll();
    std::optional<EmulatedHid::ReceivedFrame> previous;
    for (const auto &frame : EmulatedHid::framesReceived(devicePath)) {
        if (frame.at < from || frame.at > to || frame.bytes == poll)
            continue;
        ++traffic.frames;
        traffic.floorMs += reportsOf(frame.bytes) + frame.replyReports;
        if (previous)
            traffic.gapsMs.push_back(msBetween(previous->at, frame.at) - previous->replyReports - reportsOf(frame.bytes));
        previous = frame;
    }
    return traffic;
}

// The link with its device, as the program has it after start.
struct Link
{
    Link()
    {
        resetLinkForThreads();
        EmulatedHid::reset();
        EmulatedHid::setTimingModel(true);
        EmulatedHid::setRecording(true);
    }

    void start()
    {
        harness = std::make_unique<LinkHarness>();
        news = std::make_unique<LinkNews>(harness->link());
        harness->start();
    }

    bool synchronised(int transfers) const
    {
        return waitFor([&] { return news->transfersDone >= transfers; }, 10s);
    }

    // The harness goes first: its workers report to the news.
    std::unique_ptr<LinkNews> news;
    std::unique_ptr<LinkHarness> harness;
};

double timeSync(Link &link, int run)
{
    if (!link.synchronised(run + 1))
        fail(QStringLiteral("no synchronisation"));
    const auto start = link.harness->syncQueuedAt;
    const auto end = LinkNews::at(link.news->transferDoneAt);
    const Traffic sync = trafficBetween(start, end);
    if (sync.frames != 29)
        fail(QStringLiteral("the synchronisation took %1 frames, not 29").arg(sync.frames));
    printRun("synchronisation", run, msBetween(start, end), sync.floorMs, sync.gapsMs);
    return msBetween(start, end) / sync.floorMs;
}

// Each run after the first unplugs the device and, once the link has ended
// the connection, plugs it in again where it was; the USB worker finds it.
void timeSyncs(Link &link)
{
    std::vector<double> ratios{timeSync(link, 0)};
    for (int run = 1; run < transferRuns; ++run) {
        settle(100ms);
        EmulatedHid::unplug(devicePath);
        if (!waitFor([&] { return link.harness->link().state() == COMThread::State::WaitingForConnection; }, 5s))
            fail(QStringLiteral("the link did not notice the unplug"));
        EmulatedHid::replug(devicePath, devicePath);
        ratios.push_back(timeSync(link, run));
    }
    printFigure(QStringLiteral("synchronisation ratio"), median(ratios), ratioGoal);
}

// Queues a transfer with `queue`, waits until the link worker reports the
// queue drained, and returns its ratio to the floor; `frames` is how many
// frames it must take.
double timeTransfer(Link &link, const char *name, int run, int frames, double pausesMs,
                    const std::function<void()> &queue)
{
    settle(20ms);
    const int drainsBefore = link.news->drains;
    gMac.var.progressShown = 1;
    const auto start = Clock::now();
    queue();
    if (!waitFor([&] { return link.news->drains > drainsBefore; }, 60s))
        fail(QString::fromLatin1(name));
    const auto end = LinkNews::at(link.news->drainedAt);
    const Traffic traffic = trafficBetween(start, end);
    if (traffic.frames != frames)
        fail(QStringLiteral("%1 took %2 frames, not %3").arg(QLatin1String(name)).arg(traffic.frames).arg(frames));
    const double floorMs = traffic.floorMs + pausesMs;
    printRun(name, run, msBetween(start, end), floorMs, traffic.gapsMs);
    return msBetween(start, end) / floorMs;
}

void timeTransfers(Link &link, const char *name, int runs, int frames, double pausesMs,
                   const std::function<void()> &queue, const std::function<void()> &check)
{
    std::vector<double> ratios;
    for (int run = 0; run < runs; ++run) {
        ratios.push_back(timeTransfer(link, name, run, frames, pausesMs, queue));
        check();
    }
    printFigure(QStringLiteral("%1 ratio").arg(QLatin1String(name)), median(ratios), ratioGoal);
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

void timeWholeMachine(Link &link, const QTemporaryDir &dir)
{
    {
        const auto lock = gMac.lockRecords();
        gMac.var.wholeFileName = dir.filePath(QStringLiteral("bench.tvk55a"));
    }
    // The file is written once the last block is stored, apart from the
    // transfer; its outcome still has to come.
    timeTransfers(link, "whole-machine export read", transferRuns, 84, 0, readWholeMachine, [] {
        if (!waitFor([] { return wholeExportOutcome() != WholeExportOutcome::Reading; }, 5s)
            || wholeExportOutcome() != WholeExportOutcome::Written)
            fail(QStringLiteral("the export was not written"));
    });
    timeTransfers(link, "whole-machine write", transferRuns, 104, 0, [] {
        fillWholeImage();
        writeWholeMachine();
    }, [] {});
}

void timeUpgrades(Link &link, const char *name, int bytes)
{
    QByteArray image(bytes, '\0');
    std::mt19937 random(bytes);
    for (char &b : image)
        b = char(random());
    const int packets = (bytes + Frame::iapPacketSize - 1) / Frame::iapPacketSize;
    timeTransfers(link, name, upgradeRuns, packets + 4, erasePauseMs, [&] {
        {
            const auto lock = gMac.lockRecords();
            gMac.var.firmwareImage = image;
        }
        syncProgramPackage(Frame::MCU_UPGRADE_PACKET);
    }, [&] {
        settle(20ms);
        if (gMac.var.upgradeRunning || link.harness->updatesOf(COMThread::Reply).last().frameType != Frame::Ack)
            fail(QString::fromLatin1(name));
    });
}

// Edits one band at a time at random moments of the link's idle cycle and
// measures until the device holds the frame that carries it.
void timeEdits(Link &link)
{
    std::mt19937 random(55);
    std::uniform_int_distribution<int> pauseMs(0, 60);
    std::vector<double> latencies;
    for (int i = 0; i < 50; ++i) {
        settle(std::chrono::milliseconds(pauseMs(random)));
        const int ch = i % 12;
        const int band = (i * 7) % 31;
        const quint16 gain = quint16(601 + i);
        const int repliesBefore = link.news->awaitedReplies;
        link.news->awaitedChannel = ch;
        link.news->awaitedBand = band;
        const auto start = Clock::now();
        {
            const auto lock = gMac.lockRecords();
            gMac.macRec.output[ch].EQ[band].gain = gain;
        }
        if (!waitFor([&] { return link.news->awaitedReplies > repliesBefore; }, 2s))
            fail(QStringLiteral("an edit did not reach the device"));
        std::optional<Clock::time_point> at;
        for (const auto &frame : EmulatedHid::framesReceived(devicePath)) {
            const QByteArray &b = frame.bytes;
            if (frame.at >= start && b.size() > 17 && quint8(b[7]) == Frame::OutputData && quint8(b[8]) == ch
                && quint8(b[9]) == band && (quint8(b[16]) | quint8(b[17]) << 8) == gain)
                at = frame.at;
        }
        if (!at)
            fail(QStringLiteral("an edit's frame was not received"));
        latencies.push_back(msBetween(start, *at));
    }
    printFigure(QStringLiteral("edit-to-device (ms)"), median(latencies), editMedianGoalMs);
    std::printf("edit-to-device worst (ms): %.1f, goal %g\n", *std::max_element(latencies.begin(), latencies.end()),
                editWorstGoalMs);
    std::fflush(stdout);
}

// ---------------------------------------------------------------- the workers idle

struct IdleFigures
{
    std::vector<double> excessPercent;  // both workers' CPU above the reference's, % of a core
    std::vector<double> workersPercent; // both workers' CPU, % of a core
    std::vector<double> usbWakeups;     // per second
    std::vector<double> linkWakeups;
    std::vector<double> referenceWakeups;
    std::vector<double> usbPercent;     // % of a core
    std::vector<double> linkPercent;
    std::vector<double> referencePercent;
};

ThreadTimes timesOf(long tid)
{
    const auto times = threadTimes(tid);
    if (!times)
        fail(QStringLiteral("no schedstat for thread %1").arg(tid));
    return *times;
}

// Windows of idle time, each measured for the two workers and the reference
// thread at once.
IdleFigures measureIdle()
{
    const long usb = threadNamed("USBThread");
    const long link = threadNamed("comThread");
    if (usb == 0 || link == 0)
        fail(QStringLiteral("the workers' threads were not found"));
    ReferenceWaits reference;
    settle(200ms);
    IdleFigures figures;
    for (int w = 0; w < idleWindows; ++w) {
        const ThreadTimes usb0 = timesOf(usb), link0 = timesOf(link), ref0 = timesOf(reference.threadId());
        const auto start = Clock::now();
        std::this_thread::sleep_for(idleWindow);
        const ThreadTimes usbUsed = timesOf(usb) - usb0, linkUsed = timesOf(link) - link0,
                          refUsed = timesOf(reference.threadId()) - ref0;
        const double windowNs = msBetween(start, Clock::now()) * 1e6;
        const double seconds = windowNs / 1e9;
        figures.excessPercent.push_back((usbUsed.cpuNs + linkUsed.cpuNs - refUsed.cpuNs) / windowNs * 100);
        figures.workersPercent.push_back((usbUsed.cpuNs + linkUsed.cpuNs) / windowNs * 100);
        figures.usbWakeups.push_back(double(usbUsed.slices) / seconds);
        figures.linkWakeups.push_back(double(linkUsed.slices) / seconds);
        figures.referenceWakeups.push_back(double(refUsed.slices) / seconds);
        figures.usbPercent.push_back(usbUsed.cpuNs / windowNs * 100);
        figures.linkPercent.push_back(linkUsed.cpuNs / windowNs * 100);
        figures.referencePercent.push_back(refUsed.cpuNs / windowNs * 100);
    }
    return figures;
}

void printWakeups(const char *state, const IdleFigures &figures)
{
    std::printf("  %s: USB worker %.0f /s %.3f %%, link worker %.0f /s %.3f %%, reference thread %.0f /s %.3f %%\n",
                state, median(figures.usbWakeups), median(figures.usbPercent), median(figures.linkWakeups),
                median(figures.linkPercent), median(figures.referenceWakeups), median(figures.referencePercent));
    std::fflush(stdout);
}

void measureIdleConnected()
{
    settle(500ms);
    const IdleFigures figures = measureIdle();
    printWakeups("idle, connected", figures);
    printFigure(QStringLiteral("link workers idle connected (% of a core above the reference)"),
                median(figures.excessPercent), idleConnectedGoalPercent);
}

void measureIdleWithoutDevice(Link &link)
{
    EmulatedHid::detach(devicePath);
    if (!waitFor([] { return !gMac.var.usbConnected; }, 5s))
        fail(QStringLiteral("the link did not notice the device had gone"));
    settle(500ms);
    const IdleFigures figures = measureIdle();
    printWakeups("idle, no device", figures);
    printFigure(QStringLiteral("link workers idle no device (% of a core)"), median(figures.workersPercent),
                idleNoDeviceGoalPercent);
    printFigure(QStringLiteral("USB worker wake-ups no device (/s)"), median(figures.usbWakeups),
                usbWakeupsNoDeviceGoal);
    printFigure(QStringLiteral("link worker wake-ups no device (/s)"), median(figures.linkWakeups),
                linkWakeupsNoDeviceGoal);
    link.harness.reset();
}

// ---------------------------------------------------------------- stopping

// The states a stop may find the workers in.
enum class StopDuring { IdleConnected, Transfer, NoDevice };

double timeStop(StopDuring during)
{
    Link link;
    if (during != StopDuring::NoDevice)
        EmulatedHid::attach(devicePath);
    link.start();
    if (during != StopDuring::NoDevice && !link.synchronised(1))
        fail(QStringLiteral("no synchronisation before the stop"));
    settle(300ms);
    if (during == StopDuring::Transfer) {
        fillWholeImage();
        writeWholeMachine();
        settle(100ms);
    }
    const auto start = Clock::now();
    link.harness->stop();
    return msBetween(start, Clock::now());
}

void timeStops()
{
    const std::array<std::pair<StopDuring, const char *>, 3> states{{
        {StopDuring::IdleConnected, "workers' stop connected (ms)"},
        {StopDuring::Transfer, "workers' stop during a transfer (ms)"},
        {StopDuring::NoDevice, "workers' stop no device (ms)"},
    }};
    for (const auto &[during, name] : states) {
        std::vector<double> times;
        for (int run = 0; run < stopRuns; ++run)
            times.push_back(timeStop(during));
        printFigure(QString::fromLatin1(name), median(times), stopGoalMs);
    }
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

    const QStringList parts = app.arguments().mid(1);
    const auto runs = [&parts](const char *part) { return parts.isEmpty() || parts.contains(QLatin1String(part)); };
    {
        Link link;
        EmulatedHid::attach(devicePath);
        link.start();
        if (runs("transfers")) {
            timeSyncs(link);
            timeWholeMachine(link, dir);
        } else if (!link.synchronised(1)) {
            fail(QStringLiteral("no synchronisation"));
        }
        if (runs("upgrades")) {
            timeUpgrades(link, "MCU upgrade 64 KiB", 64 * 1024);
            timeUpgrades(link, "MCU upgrade 256 KiB", 256 * 1024);
        }
        if (runs("edits"))
            timeEdits(link);
        if (runs("idle")) {
            measureIdleConnected();
            measureIdleWithoutDevice(link);
        }
    }
    if (runs("stop"))
        timeStops();
    return 0;
}
