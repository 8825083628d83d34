/*
 * Runs a program as a child process and times it by its own log. readLines collects standard error
 * into whole lines, and waitForLine searches them and returns the time a line carries. Standard
 * output is kept apart and read in one go by output.
 */
#include "ProgramRun.h"

#include "GuardLeftovers.h"

#include <QFile>

#include <algorithm>

#include <time.h>

namespace {

constexpr int killWaitMs = 10000;

} // namespace

double monotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double threadCpuMs()
{
    // Counts the calling thread only, and not the time it sleeps.
    timespec used{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

ProgramRun::ProgramRun(const QString &program, const QProcessEnvironment &environment, const QStringList &arguments)
{
    process.setProcessEnvironment(environment);
    // Makes waitForReadyRead and bytesAvailable in readLines watch the log instead of standard
    // output.
    process.setReadChannel(QProcess::StandardError);
    // Taken before the start, so creating the process counts as part of the start-up time.
    started = monotonicMs();
    process.start(program, arguments);
    process.waitForStarted(killWaitMs);
}

ProgramRun::~ProgramRun()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(killWaitMs);
    // Killed, it leaves its guard behind, whose key a later start could meet.
    removeGuardObjects(process.processEnvironment().value(QStringLiteral("TMPDIR")));
}

bool ProgramRun::readLines(int timeoutMs)
{
    // Bytes may be buffered already when the wait fails, as after the program's end; they are
    // still read.
    if (!process.waitForReadyRead(timeoutMs) && process.bytesAvailable() == 0)
        return false;
    partial += process.readAllStandardError();
    // Text after the last newline waits for its rest: "ab\ncd" adds the line "ab" and keeps "cd"
    // in `partial`.
    const int end = partial.lastIndexOf('\n');
    if (end >= 0) {
        lines += partial.left(end).split('\n');
        partial.remove(0, end + 1);
    }
    return true;
}

std::optional<double> ProgramRun::waitForLine(const QString &text, int timeoutMs)
{
    const QByteArray wanted = text.toUtf8();
    const double deadline = monotonicMs() + timeoutMs;
    for (;;) {
        // `searched` persists between calls, so a line passed over once is not seen again: wait
        // for lines in the order they are logged.
        for (; searched < lines.size(); ++searched) {
            const QByteArray &line = lines.at(searched);
            if (line.contains(wanted)) {
                ++searched;
                // "%{time boot}" is seconds with three decimals.
                return line.trimmed().split(' ').value(0).toDouble() * 1e3;
            }
        }
        const double left = deadline - monotonicMs();
        if (left <= 0 || process.state() != QProcess::Running)
            return std::nullopt;
        // Adding 1 keeps a remainder below 1 ms from becoming a wait of 0.
        readLines(int(left) + 1);
    }
}

std::optional<double> ProgramRun::waitForExit(int timeoutMs)
{
    if (!process.waitForFinished(timeoutMs))
        return std::nullopt;
    return monotonicMs();
}

QByteArray ProgramRun::output(int timeoutMs)
{
    process.waitForFinished(timeoutMs);
    return process.readAllStandardOutput();
}

QString ProgramRun::describe() const
{
    QString state = process.program();
    if (process.state() == QProcess::Running)
        state += QStringLiteral(" still runs");
    else
        state += QStringLiteral(" ended (%1, exit code %2)")
                     .arg(process.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed") : QStringLiteral("normally"))
                     .arg(process.exitCode());
    // The last five lines; max() covers a log with fewer.
    for (const QByteArray &line : lines.mid(std::max(0, int(lines.size()) - 5)))
        state += QStringLiteral("\n    ") + QString::fromUtf8(line);
    return state;
}

qint64 ProgramRun::residentKiB() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line "VmRSS:  51200 kB" gives 51200; an unreadable file gives 0.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}
