/*
 * Reads per-thread CPU time and sleep counts from /proc and subtracts one snapshot from another.
 * readThreads() lists the thread ids and has readThread() fill in each; threadChanges() then pairs
 * two such lists by thread id. Take both from the same process, since only the id is compared.
 */
#include "ThreadStats.h"

#include <QDir>
#include <QFile>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 voluntarySwitches(const QByteArray &status)
{
    for (const QByteArray &line : status.split('\n')) {
        // Matching from the start of the line keeps out "nonvoluntary_ctxt_switches:", which ends
        // in the same text.
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

ThreadStat readThread(qint64 pid, int tid)
{
    const QString folder = QStringLiteral("/proc/%1/task/%2/").arg(pid).arg(tid);
    const QByteArray schedstat = readFile(folder + QLatin1String("schedstat"));
    // A file that cannot be read counts as empty, so a vanished thread gives the default tid 0.
    if (schedstat.isEmpty())
        return {};
    ThreadStat stat;
    stat.tid = tid;
    stat.name = QString::fromUtf8(readFile(folder + QLatin1String("comm")).trimmed());
    stat.cpuNs = schedstat.split(' ').value(0).toLongLong();
    stat.wakeups = voluntarySwitches(readFile(folder + QLatin1String("status")));
    return stat;
}

QVector<ThreadStat> readThreads(qint64 pid)
{
    QVector<ThreadStat> threads;
    const QStringList tids = QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &tid : tids) {
        const ThreadStat stat = readThread(pid, tid.toInt());
        // A thread can end between the listing and the read; such entries are dropped here.
        if (stat.tid != 0)
            threads << stat;
    }
    return threads;
}

QVector<ThreadStat> threadChanges(const QVector<ThreadStat> &before, const QVector<ThreadStat> &after)
{
    QVector<ThreadStat> changes;
    for (const ThreadStat &now : after) {
        // Starts from the full counts, which stand if no earlier entry matches. With one, 8000 ns
        // now and 5000 ns then leave 3000 ns.
        ThreadStat change = now;
        for (const ThreadStat &then : before) {
            if (then.tid == now.tid) {
                change.cpuNs -= then.cpuNs;
                change.wakeups -= then.wakeups;
                break;
            }
        }
        changes << change;
    }
    return changes;
}
