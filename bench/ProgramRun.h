#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// Milliseconds on the clock that the programs' "%{time boot}" log stamps
// read (CLOCK_MONOTONIC).
double monotonicMs();
// Milliseconds of CPU time the calling thread has used.
double threadCpuMs();

// One instance of a program, its log read as "%{time boot} %{message}"
// lines. Killed, if still running, when the object ends.
class ProgramRun final
{
public:
    // Starts `program`; startedAt() is the time just before.
    ProgramRun(const QString &program, const QProcessEnvironment &environment, const QStringList &arguments = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    double startedAt() const { return started; }
    qint64 pid() const { return process.processId(); }
    bool isRunning() const { return process.state() == QProcess::Running; }

    // The stamp of the first log line that contains `text`, read within
    // `timeoutMs`; none when it did not come.
    std::optional<double> waitForLine(const QString &text, int timeoutMs);
    // The time at which the process was seen to end, within `timeoutMs`.
    std::optional<double> waitForExit(int timeoutMs);
    // Reads what the program logged meanwhile, so that it never waits on a
    // full pipe.
    void drain() { readLines(0); }
    // Everything the program printed on its standard output, once it ended
    // (within `timeoutMs`).
    QByteArray output(int timeoutMs = 300000);

    // How the program ended, or that it still runs, with its last log lines:
    // for a failure's report.
    QString describe() const;

    // Resident memory, in KiB, from /proc; 0 once the process has gone.
    qint64 residentKiB() const;

private:
    bool readLines(int timeoutMs);

    QProcess process;
    double started = 0;
    QList<QByteArray> lines;
    QByteArray partial;
    int searched = 0;
};
