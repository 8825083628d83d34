// Times the program as a person runs it, on an X server of the benchmark's
// own (Xvfb), against references measured in the same run: start-up and
// memory against a bare Qt window, idle cost against a thread doing only
// the USB worker's waits; then page switches, the EQ marker's pulse and
// closing. Run by hand: build/bench/talvek_program_bench [sections...],
// sections among start-up, memory, idle, closing, switches (all by default).
// Figures measured while the machine is busy are noisy: say how loaded it
// was (uptime). TALVEK_BENCH_PROGRAMS=<folder> times the talvek55r and
// talvek55r-emulated found there instead of the build's (another build's,
// for a comparison).
#include "GuardLeftovers.h"
#include "ProgramFigures.h"
#include "ScreenInput.h"
#include "VirtualDisplay.h"
#include "WindowFigures.h"

#include "app/StartUp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// Settings in English, so that window titles are plain ASCII for xdotool;
// folders of the benchmark's own for the settings, the data and the
// single-instance guard's key.
QProcessEnvironment programEnvironment(const QTemporaryDir &scratch, const QString &display)
{
    const QString settings = scratch.filePath(QStringLiteral("config/QV/TALVEK55R"));
    QDir().mkpath(settings);
    QFile file(settings + QStringLiteral("/settings.ini"));
    if (file.open(QIODevice::WriteOnly))
        file.write("[General]\nSETTINGS_LANGUAGE=1\n");
    for (const char *folder : {"tmp", "data"})
        QDir().mkpath(scratch.filePath(QLatin1String(folder)));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), scratch.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("TMPDIR"), scratch.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time boot} %{message}"));
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    return environment;
}

bool wanted(const QStringList &sections, const char *section)
{
    return sections.isEmpty() || sections.contains(QLatin1String(section));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0) {
        setHighDpiAttributes();
        qputenv("QT_SCALE_FACTOR", "1");
        QApplication app(argc, argv);
        return runWindowFigure(app.arguments().mid(2));
    }

    QCoreApplication app(argc, argv);
    const QStringList sections = app.arguments().mid(1);
    VirtualDisplay display;
    if (display.name().isEmpty()) {
        std::fprintf(stderr, "talvek_program_bench: %s\n", qPrintable(display.failure()));
        return 1;
    }
    ScreenInput screen(display.name());
    if (!screen.isAvailable()) {
        std::fprintf(stderr, "talvek_program_bench: xdotool is not installed (scripts/install-deps.sh installs it)\n");
        return 1;
    }
    QTemporaryDir scratch(scratchTemplate(QStringLiteral("talvek_program_bench")));
    ProgramBench bench;
    bench.bare = QStringLiteral(TALVEK_BARE_WINDOW);
    bench.emulated = QStringLiteral(TALVEK55R_EMULATED);
    bench.program = QStringLiteral(TALVEK55R_PROGRAM);
    const QString programs = qEnvironmentVariable("TALVEK_BENCH_PROGRAMS");
    if (!programs.isEmpty()) {
        bench.emulated = QDir(programs).filePath(QStringLiteral("talvek55r-emulated"));
        bench.program = QDir(programs).filePath(QStringLiteral("talvek55r"));
    }
    bench.self = QCoreApplication::applicationFilePath();
    bench.environment = programEnvironment(scratch, display.name());
    bench.screen = &screen;
    if (!readLayout(bench)) {
        std::fprintf(stderr, "talvek_program_bench: the window's layout could not be read\n");
        return 1;
    }

    if (wanted(sections, "start-up"))
        runStartUp(bench);
    if (wanted(sections, "memory"))
        runMemory(bench);
    if (wanted(sections, "idle"))
        runIdle(bench);
    if (wanted(sections, "closing"))
        runClosing(bench);
    if (wanted(sections, "switches"))
        runSwitches(bench);
    return 0;
}
