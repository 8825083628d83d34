/*
 * Drives windows on one X display by running the xdotool command once for each action and reading
 * what it prints. The constructor looks the tool up once and keeps its path; run() starts it and
 * waits, and both the window search and the click go through run().
 */
#include "ScreenInput.h"

#include "ProgramRun.h"

#include <QProcess>
#include <QStandardPaths>

#include <thread>

ScreenInput::ScreenInput(const QString &display)
    : display(display)
    , tool(QStandardPaths::findExecutable(QStringLiteral("xdotool")))
{
}

QString ScreenInput::run(const QStringList &arguments, int timeoutMs)
{
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set in a copy of the environment, so this process keeps its own DISPLAY.
    environment.insert(QStringLiteral("DISPLAY"), display);
    xdotool.setProcessEnvironment(environment);
    xdotool.start(tool, arguments);
    if (!xdotool.waitForFinished(timeoutMs))
        xdotool.kill();
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

std::optional<QPoint> ScreenInput::windowOrigin(qint64 pid, const QString &namePattern, int timeoutMs)
{
    // The deadline is checked only between attempts, so a search that has begun still runs to its
    // own limit in run().
    const double deadline = monotonicMs() + timeoutMs;
    while (monotonicMs() < deadline) {
        // With --all a window must match both the pid and the name. Ids come one to a line, and
        // the first is taken; no output means no match yet.
        const QString window = run({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), namePattern})
                                   .section(QLatin1Char('\n'), 0, 0);
        if (!window.isEmpty()) {
            QPoint origin;
            for (const QString &line :
                 run({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split(QLatin1Char('\n'))) {
                // The --shell form prints NAME=value lines: "X=40" without its first two
                // characters gives 40.
                if (line.startsWith(QLatin1String("X=")))
                    origin.setX(line.mid(2).toInt());
                else if (line.startsWith(QLatin1String("Y=")))
                    origin.setY(line.mid(2).toInt());
            }
            return origin;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

void ScreenInput::click(QPoint at)
{
    // --sync holds the click back until the pointer has moved.
    run({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
         QStringLiteral("click"), QStringLiteral("1")});
}
