#include "WindowFigures.h"

#include "BenchFigures.h"
#include "ProgramRun.h"
#include "RepaintClock.h"

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "device/MacData.h"
#include "hid/EmulatedHid.h"
#include "pages/eq/UIEQPoint.h"
#include "screenkit/DialogACK.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

constexpr int waitMs = 30000;
// A repaint that has not come this long after the press was handled is not
// the press's.
constexpr double repaintStartsWithinMs = 200;
// Well within the pulse's 120 ms.
constexpr double pulseRepaintWithinMs = 50;
constexpr int laterSwitches = 10;
constexpr int pulsesTimed = 25;
constexpr int pulsesWeighed = 10;


bool firstPaintLogged = false;
bool synchronised = false;

// The program's log, kept quiet: only the moments the figures start from
// are noted.
void watchLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message == QLatin1String("MainWindow first paint"))
        firstPaintLogged = true;
    else if (message == QStringLiteral("数据同步完成!"))
        synchronised = true;
}

bool waitUntil(const bool &condition, int timeoutMs = waitMs)
{
    const double deadline = monotonicMs() + timeoutMs;
    while (!condition && monotonicMs() < deadline)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return condition;
}

void settle(int ms)
{
    const double until = monotonicMs() + ms;
    while (monotonicMs() < until)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

// The program as main() opens it, without the single-instance guard: on the
// emulated device, or without a device (while the connect-time transfer
// runs, the pages cannot be switched).
std::unique_ptr<MainWindow> openProgram(bool withDevice)
{
    setApplicationIdentity();
    registerFontSubstitutes();
    if (withDevice)
        EmulatedHid::attach(QStringLiteral("emulated-talvek55r-1"));
    loadPersistedChoices();
    recordScreenScale();
    gMac.var.fontPixelSize = baseFontPixelSize;
    auto window = std::make_unique<MainWindow>(nullptr);
    window->setWindowTitle(QStringLiteral("TALVEK55R"));
    setApplicationFont();
    window->show();
    return window;
}

QPushButton *tab(MainWindow &window, int page)
{
    return window.findChild<QPushButton *>(QStringLiteral("btnFun_%1").arg(page));
}

QPoint centreIn(const QWidget *widget, const QWidget *ancestor)
{
    return widget->mapTo(ancestor, widget->rect().center());
}

struct SwitchTime
{
    double ms = 0;
    double cpuMs = 0;  // the GUI thread's CPU time meanwhile
};

// From the press on a page's tab to the end of the window's repaint that
// follows the click (or to the end of the click, when nothing was
// repainted). The button's own repaints while it is pressed come before.
SwitchTime switchMs(MainWindow &window, RepaintClock &clock, int page)
{
    const double pressed = monotonicMs();
    const double pressedCpu = threadCpuMs();
    QTest::mouseClick(tab(window, page), Qt::LeftButton);
    const int before = clock.repaints();
    const double handled = monotonicMs();
    const double handledCpu = threadCpuMs();
    while (clock.repaints() == before && monotonicMs() < handled + repaintStartsWithinMs)
        QApplication::processEvents();
    if (clock.repaints() == before)
        return {handled - pressed, handledCpu - pressedCpu};
    return {clock.repaintEnds()[size_t(before)] - pressed, clock.repaintCpuEnds()[size_t(before)] - pressedCpu};
}

UIEQPoint *selectedMarker(MainWindow &window)
{
    for (UIEQPoint *marker : window.findChildren<UIEQPoint *>()) {
        if (marker->isSelected() && marker->isVisible())
            return marker;
    }
    return nullptr;
}

// Notes when the marker's pulse timer fires, and how many repaints the
// window had made by then; the repaint after it is the pulse's.
class TimeoutWatch final : public QObject
{
public:
    explicit TimeoutWatch(RepaintClock &clock)
        : clock(clock)
    {
    }

    double last = 0;
    double lastCpu = 0;
    int repaintsBefore = 0;
    int count = 0;
    bool weighing = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            last = monotonicMs();
            lastCpu = threadCpuMs();
            repaintsBefore = clock.repaints();
            clock.collect(weighing);
            ++count;
        }
        return false;
    }

private:
    RepaintClock &clock;
};

// From each timeout of the selected marker's pulse timer to the end of the
// repaint that follows it; and the area that repaint painted.
void printPulse(MainWindow &window, RepaintClock &clock)
{
    UIEQPoint *marker = selectedMarker(window);
    QTimer *timer = marker ? marker->findChild<QTimer *>() : nullptr;
    if (!timer) {
        std::printf("pulse: no selected marker with a timer\n");
        return;
    }
    TimeoutWatch watch(clock);
    timer->installEventFilter(&watch);
    std::vector<double> times, cpuTimes, areas;
    for (int pulse = 0; pulse < pulsesTimed + pulsesWeighed; ++pulse) {
        watch.weighing = pulse >= pulsesTimed;
        const int fired = watch.count;
        const double deadline = monotonicMs() + 1000;
        while (watch.count == fired && monotonicMs() < deadline)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        while (clock.repaints() == watch.repaintsBefore && monotonicMs() < watch.last + pulseRepaintWithinMs)
            QApplication::processEvents();
        if (clock.repaints() == watch.repaintsBefore)
            continue;
        if (watch.weighing)
            areas.push_back(double(clock.paintedArea(watch.repaintsBefore)));
        else {
            times.push_back(clock.repaintEnds()[size_t(watch.repaintsBefore)] - watch.last);
            cpuTimes.push_back(clock.repaintCpuEnds()[size_t(watch.repaintsBefore)] - watch.lastCpu);
        }
    }
    timer->removeEventFilter(&watch);
    clock.collect(false);
    printGoal("pulse, timeout to the end of the window's flush (ms)", median(times), 0.3);
    printNote("  pulse, the GUI thread's CPU time (ms)", median(cpuTimes));
    printGoal("pulse, area painted (px)", median(areas), 48 * 48);
}

} // namespace

int runWindowFigure(const QStringList &arguments)
{
    qInstallMessageHandler(watchLog);
    const QString figure = arguments.value(0);
    std::unique_ptr<MainWindow> window = openProgram(figure == QLatin1String("switches"));
    if (!waitUntil(firstPaintLogged)) {
        std::fprintf(stderr, "the window was never painted\n");
        return 1;
    }
    if (figure == QLatin1String("layout")) {
        settle(300);
        for (int page = 0; page < pageCount; ++page) {
            const QPoint at = centreIn(tab(*window, page), window.get());
            std::printf("tab%d %d %d\n", page, at.x(), at.y());
        }
        const QPoint close = centreIn(window->findChild<QPushButton *>(QStringLiteral("btnClose")), window.get());
        std::printf("close %d %d\n", close.x(), close.y());
        auto *question = window->findChild<DialogACK *>();
        question->layout()->activate();
        const QPoint ok = centreIn(question->findChild<QPushButton *>(QStringLiteral("btnOK")), question);
        std::printf("ok %d %d\n", ok.x(), ok.y());
        return 0;
    }
    RepaintClock clock(window.get());
    if (figure == QLatin1String("first-switch")) {
        const SwitchTime time = switchMs(*window, clock, arguments.value(1).toInt());
        std::printf("%.3f %.3f\n", time.ms, time.cpuMs);
        return 0;
    }
    if (figure == QLatin1String("switches")) {
        if (!waitUntil(synchronised)) {
            std::fprintf(stderr, "the program did not synchronise\n");
            return 1;
        }
        // The first switch to each page is not one of the later ones.
        for (int page = 0; page < pageCount; ++page)
            switchMs(*window, clock, page);
        std::vector<double> times[pageCount], cpuTimes[pageCount];
        for (int round = 0; round < laterSwitches; ++round) {
            for (int page = 0; page < pageCount; ++page) {
                const SwitchTime time = switchMs(*window, clock, page);
                times[page].push_back(time.ms);
                cpuTimes[page].push_back(time.cpuMs);
                settle(30);
            }
        }
        for (int page = 0; page < pageCount; ++page) {
            const QString name = QStringLiteral("switch to the %1 page").arg(QLatin1String(pageNames[page]));
            printGoal((name + QStringLiteral(" (ms)")).toUtf8().constData(), median(times[page]), 16);
            printNote(("  " + name + QStringLiteral(", the GUI thread's CPU time (ms)")).toUtf8().constData(),
                      median(cpuTimes[page]));
        }
        switchMs(*window, clock, MainWindow::PageEQ);
        settle(500);
        printPulse(*window, clock);
        return 0;
    }
    std::fprintf(stderr, "unknown window figure\n");
    return 1;
}
