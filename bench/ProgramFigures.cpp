#include "ProgramFigures.h"

#include "BenchFigures.h"
#include "ProgramRun.h"
#include "ReferenceWaits.h"
#include "ScreenInput.h"
#include "ThreadStats.h"

#include <QDir>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

constexpr int waitMs = 30000;
constexpr int refusalMs = 10000;
constexpr int idleSeconds = 10;
constexpr int settleMs = 1500;
constexpr int noDeviceSettleMs = 2000;
constexpr double mib = 1024.0;

const QString windowName = QStringLiteral("^TALVEK55R$");
// The confirmation's title in English, which the benchmark's settings choose.
const QString questionName = QStringLiteral("^Tips$");

enum class Mode { Connected, NoDevice };

const char *modeName(Mode mode)
{
    return mode == Mode::Connected ? "connected" : "no device";
}

void fail(const char *what, const ProgramRun *run = nullptr)
{
    std::printf("talvek_program_bench: %s\n", what);
    if (run)
        std::printf("  %s\n", qPrintable(run->describe()));
    std::fflush(stdout);
}

// Waits `ms`, reading the program's log meanwhile.
void waitReading(ProgramRun &run, int ms)
{
    const double until = monotonicMs() + ms;
    for (double left = ms; left > 0; left = until - monotonicMs()) {
        run.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int>(int(left) + 1, 100)));
    }
}

// A killed instance leaves its single-instance guard (a shared memory
// segment) behind, and the machine's other users leave theirs: a new guard
// whose key collides with one of them refuses the start ("Failed to open the
// program"; the window is never built). Such a start is tried again with a
// temporary folder of its own, in which the key is made afresh.
std::unique_ptr<ProgramRun> startProgram(const ProgramBench &bench, const QString &program)
{
    static int folders = 0;
    for (int attempt = 0;; ++attempt) {
        QProcessEnvironment environment = bench.environment;
        const QString folder = environment.value(QStringLiteral("TMPDIR")) + QStringLiteral("/%1").arg(++folders);
        QDir().mkpath(folder);
        environment.insert(QStringLiteral("TMPDIR"), folder);
        auto run = std::make_unique<ProgramRun>(program, environment);
        // The window's construction logs this line at once; a refused start
        // never does.
        if (program == bench.bare || attempt == 2 || run->waitForLine(QStringLiteral("gMac.var.language"), refusalMs))
            return run;
    }
}

// The program up and idle: connected to the emulated device and
// synchronised, or without a device, its link worker started.
// With `origin`, also where its window lies, for clicks into it.
std::unique_ptr<ProgramRun> startIdle(const ProgramBench &bench, Mode mode, QPoint *origin = nullptr)
{
    std::unique_ptr<ProgramRun> run = startProgram(bench, mode == Mode::Connected ? bench.emulated : bench.program);
    if (!run->waitForLine(QStringLiteral("first paint"), waitMs)) {
        fail("the program's window was never painted", run.get());
        return nullptr;
    }
    if (mode == Mode::Connected) {
        if (!run->waitForLine(QStringLiteral("数据同步完成!"), waitMs)) {
            fail("the emulated program did not synchronise", run.get());
            return nullptr;
        }
    } else {
        waitReading(*run, noDeviceSettleMs);
    }
    if (origin) {
        const std::optional<QPoint> found = bench.screen->windowOrigin(run->pid(), windowName, waitMs);
        if (!found) {
            fail("the program's window was not found", run.get());
            return nullptr;
        }
        *origin = *found;
    }
    return run;
}

QByteArray figureName(const QString &text)
{
    return text.toUtf8();
}

// Which of the program's threads a thread is.
enum class Role { Gui, UsbWorker, LinkWorker, Other };

Role roleOf(const ThreadStat &thread, qint64 pid)
{
    if (thread.tid == pid)
        return Role::Gui;
    if (thread.name.contains(QLatin1String("usb"), Qt::CaseInsensitive))
        return Role::UsbWorker;
    if (thread.name.contains(QLatin1String("comthread"), Qt::CaseInsensitive))
        return Role::LinkWorker;
    return Role::Other;
}

struct IdleSecond
{
    double programPercent = 0;
    double referencePercent = 0;
    double wakeups[3] = {0, 0, 0};  // by Role: GUI, USB worker, link worker
    double percent[4] = {0, 0, 0, 0};  // by Role, the other threads last
};

IdleSecond measureSecond(ProgramRun &run, const ReferenceWaits &reference)
{
    const qint64 self = ::getpid();
    const QVector<ThreadStat> before = readThreads(run.pid());
    const ThreadStat referenceBefore = readThread(self, reference.tid());
    const double from = monotonicMs();
    waitReading(run, 1000);
    const QVector<ThreadStat> after = readThreads(run.pid());
    const ThreadStat referenceAfter = readThread(self, reference.tid());
    const double seconds = (monotonicMs() - from) / 1e3;

    IdleSecond second;
    qint64 programNs = 0;
    for (const ThreadStat &change : threadChanges(before, after)) {
        programNs += change.cpuNs;
        const Role role = roleOf(change, run.pid());
        if (role != Role::Other)
            second.wakeups[int(role)] += double(change.wakeups) / seconds;
        second.percent[int(role)] += double(change.cpuNs) / 1e9 / seconds * 100;
    }
    second.programPercent = double(programNs) / 1e9 / seconds * 100;
    second.referencePercent = double(referenceAfter.cpuNs - referenceBefore.cpuNs) / 1e9 / seconds * 100;
    return second;
}

// Each page in a program of its own, reached by a click on its tab: what
// the user did on another page (where the keyboard went, which pages were
// built) does not weigh on it.
void measureIdle(const ProgramBench &bench, Mode mode)
{
    ReferenceWaits reference;
    for (int page = 0; page < pageCount; ++page) {
        QPoint origin;
        std::unique_ptr<ProgramRun> run = startIdle(bench, mode, &origin);
        if (!run)
            return;
        bench.screen->click(origin + bench.tabs[page]);
        waitReading(*run, settleMs);
        std::vector<double> excess, program, referenceCost, wakeups[3], percent[4];
        for (int s = 0; s < idleSeconds; ++s) {
            const IdleSecond second = measureSecond(*run, reference);
            excess.push_back(second.programPercent - second.referencePercent);
            program.push_back(second.programPercent);
            referenceCost.push_back(second.referencePercent);
            for (int role = 0; role < 3; ++role)
                wakeups[role].push_back(second.wakeups[role]);
            for (int role = 0; role < 4; ++role)
                percent[role].push_back(second.percent[role]);
        }
        const QString where = QStringLiteral("%1 page, %2").arg(QLatin1String(pageNames[page]), QLatin1String(modeName(mode)));
        printGoal(figureName(QStringLiteral("idle, %1 (% of a core above the reference)").arg(where)).constData(),
                  median(excess), mode == Mode::Connected ? 0.5 : 0.2);
        printNote(figureName(QStringLiteral("  idle, %1: the program's threads (% of a core)").arg(where)).constData(),
                  median(program));
        printNote(figureName(QStringLiteral("  idle, %1: the reference thread (% of a core)").arg(where)).constData(),
                  median(referenceCost));
        const char *const shareNames[4] = {"GUI thread", "USB worker", "link worker", "other threads"};
        for (int role = 0; role < 4; ++role)
            printNote(figureName(QStringLiteral("  idle, %1: the %2 (% of a core)")
                                     .arg(where, QLatin1String(shareNames[role])))
                          .constData(),
                      median(percent[role]));
        const char *const threadNames[3] = {"GUI thread", "USB worker", "link worker"};
        const double goals[3] = {page == 2 ? 17.0 : 10.0, 21, 1};
        for (int role = 0; role < 3; ++role) {
            const QByteArray name =
                figureName(QStringLiteral("wake-ups, %1, %2 (/s)").arg(QLatin1String(threadNames[role]), where));
            if (mode == Mode::NoDevice)
                printGoal(name.constData(), median(wakeups[role]), goals[role]);
            else
                printNote(("  " + name).constData(), median(wakeups[role]));
        }
    }
}

} // namespace

bool readLayout(ProgramBench &bench)
{
    ProgramRun window(bench.self, bench.environment, {QStringLiteral("--window"), QStringLiteral("layout")});
    const QByteArray layout = window.output();
    int found = 0;
    for (const QByteArray &line : layout.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 3)
            continue;
        const QPoint at(words[1].toInt(), words[2].toInt());
        if (words[0].startsWith("tab") && words[0].mid(3).toInt() < pageCount)
            bench.tabs[words[0].mid(3).toInt()] = at;
        else if (words[0] == "close")
            bench.close = at;
        else if (words[0] == "ok")
            bench.ok = at;
        else
            continue;
        ++found;
    }
    return found == pageCount + 2;
}

// Each round starts the bare window, the emulated program and the program
// without a device, one after the other, so that a change of the machine's
// load weighs on all three alike.
// The CPU time of the process's GUI thread so far (the other threads do
// little before the first paint), in ms.
double guiThreadCpuMs(qint64 pid)
{
    return double(readThread(pid, int(pid)).cpuNs) / 1e6;
}

void runStartUp(const ProgramBench &bench)
{
    std::vector<double> bare, emulated, noDevice, emulatedRatio, noDeviceRatio;
    std::vector<double> cpu[3], cpuRatio[2];
    for (int round = 0; round < bench.runs; ++round) {
        double ms[3] = {0, 0, 0};
        double cpuMs[3] = {0, 0, 0};
        const QString programs[3] = {bench.bare, bench.emulated, bench.program};
        for (int which = 0; which < 3; ++which) {
            std::unique_ptr<ProgramRun> run = startProgram(bench, programs[which]);
            const std::optional<double> painted = run->waitForLine(QStringLiteral("first paint"), waitMs);
            if (!painted) {
                fail("a window was never painted", run.get());
                return;
            }
            cpuMs[which] = guiThreadCpuMs(run->pid());
            ms[which] = *painted - run->startedAt();
        }
        bare.push_back(ms[0]);
        emulated.push_back(ms[1]);
        noDevice.push_back(ms[2]);
        emulatedRatio.push_back(ms[1] / ms[0]);
        noDeviceRatio.push_back(ms[2] / ms[0]);
        for (int which = 0; which < 3; ++which)
            cpu[which].push_back(cpuMs[which]);
        cpuRatio[0].push_back(cpuMs[1] / cpuMs[0]);
        cpuRatio[1].push_back(cpuMs[2] / cpuMs[0]);
    }
    printNote("  start-up, the bare window: exec to the first paint (ms)", median(bare));
    printNote("  start-up, talvek55r-emulated: exec to the first paint (ms)", median(emulated));
    printNote("  start-up, talvek55r without a device: exec to the first paint (ms)", median(noDevice));
    // Less sensitive to the machine's load than the time: the GUI thread's
    // CPU time when the first paint was seen.
    printNote("  start-up, the bare window: the GUI thread's CPU time (ms)", median(cpu[0]));
    printNote("  start-up, talvek55r-emulated: the GUI thread's CPU time (ms)", median(cpu[1]));
    printNote("  start-up, talvek55r without a device: the GUI thread's CPU time (ms)", median(cpu[2]));
    printNote("  start-up, talvek55r-emulated: CPU time ratio to the bare window", median(cpuRatio[0]));
    printNote("  start-up, talvek55r without a device: CPU time ratio to the bare window", median(cpuRatio[1]));
    printGoal("start-up, talvek55r-emulated (ratio to the bare window)", median(emulatedRatio), 2);
    printGoal("start-up, talvek55r without a device (ratio to the bare window)", median(noDeviceRatio), 2);
}

// The emulated program's resident memory once it has synchronised, against
// the bare window's once it has painted, each left a second to settle.
void runMemory(const ProgramBench &bench)
{
    std::vector<double> bare, program, above;
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<ProgramRun> bareRun = startProgram(bench, bench.bare);
        if (!bareRun->waitForLine(QStringLiteral("first paint"), waitMs))
            return fail("the bare window was never painted", bareRun.get());
        waitReading(*bareRun, 1000);
        const double bareMiB = double(bareRun->residentKiB()) / mib;
        std::unique_ptr<ProgramRun> run = startIdle(bench, Mode::Connected);
        if (!run)
            return;
        waitReading(*run, 1000);
        const double programMiB = double(run->residentKiB()) / mib;
        bare.push_back(bareMiB);
        program.push_back(programMiB);
        above.push_back(programMiB - bareMiB);
    }
    printNote("  memory, the bare window (MiB)", median(bare));
    printNote("  memory, talvek55r-emulated after the sync (MiB)", median(program));
    printGoal("memory above bare, talvek55r-emulated after the sync (MiB)", median(above), 25);
}

void runIdle(const ProgramBench &bench)
{
    measureIdle(bench, Mode::Connected);
    measureIdle(bench, Mode::NoDevice);
}

// From the click on the confirmation's OK to the end of the process.
void runClosing(const ProgramBench &bench)
{
    for (const Mode mode : {Mode::Connected, Mode::NoDevice}) {
        std::vector<double> times;
        for (int round = 0; round < 3; ++round) {
            QPoint origin;
            std::unique_ptr<ProgramRun> run = startIdle(bench, mode, &origin);
            if (!run)
                return;
            bench.screen->click(origin + bench.close);
            const std::optional<QPoint> question = bench.screen->windowOrigin(run->pid(), questionName, waitMs);
            if (!question)
                return fail("the closing question did not show", run.get());
            bench.screen->click(*question + bench.ok);
            const double confirmed = monotonicMs();
            const std::optional<double> ended = run->waitForExit(waitMs);
            if (!ended)
                return fail("the program did not end after the confirmation", run.get());
            times.push_back(*ended - confirmed);
        }
        const QByteArray name = figureName(
            QStringLiteral("closing, %1, confirmation to the end of the process (ms)").arg(QLatin1String(modeName(mode))));
        printGoal(name.constData(), median(times), 1300);
    }
}

// Each first switch in a window process of its own, right after its first
// paint; then the later switches and the pulse in one more.
void runSwitches(const ProgramBench &bench)
{
    for (int page = 0; page < pageCount; ++page) {
        std::vector<double> times, cpuTimes;
        for (int round = 0; round < 3; ++round) {
            ProgramRun window(bench.self, bench.environment,
                              {QStringLiteral("--window"), QStringLiteral("first-switch"), QString::number(page)});
            const QList<QByteArray> figures = window.output().trimmed().split(' ');
            if (figures.size() == 2) {
                times.push_back(figures[0].toDouble());
                cpuTimes.push_back(figures[1].toDouble());
            }
        }
        const QString name = QStringLiteral("first switch to the %1 page").arg(QLatin1String(pageNames[page]));
        printGoal(figureName(name + QStringLiteral(" (ms)")).constData(), median(times), 300);
        printNote(figureName(QStringLiteral("  ") + name + QStringLiteral(", the GUI thread's CPU time (ms)")).constData(),
                  median(cpuTimes));
    }
    ProgramRun window(bench.self, bench.environment, {QStringLiteral("--window"), QStringLiteral("switches")});
    std::fputs(window.output().constData(), stdout);
    std::fflush(stdout);
}
