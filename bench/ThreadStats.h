#pragma once

#include <QString>
#include <QVector>

// What the kernel counts for one thread: its time on a CPU, from
// /proc/PID/task/TID/schedstat (nanoseconds, not ticks), and its wake-ups,
// the times it went to sleep of its own accord (voluntary context switches).
struct ThreadStat
{
    int tid = 0;
    QString name;
    qint64 cpuNs = 0;
    qint64 wakeups = 0;
};

// Every thread of process `pid`; empty once the process has gone.
QVector<ThreadStat> readThreads(qint64 pid);
// One thread; tid 0 when it has gone.
ThreadStat readThread(qint64 pid, int tid);

// The change of each thread of `before` that is still in `after`, and the
// whole of each thread that started in between.
QVector<ThreadStat> threadChanges(const QVector<ThreadStat> &before, const QVector<ThreadStat> &after);
