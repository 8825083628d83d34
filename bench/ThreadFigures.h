#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// What the scheduler counted for one thread (/proc/.../task/TID/schedstat):
// the time it ran and the times it was put on a CPU, which for a thread
// that sleeps between short turns is its wake-ups.
struct ThreadTimes
{
    double cpuNs = 0;
    long long slices = 0;

    ThreadTimes operator-(const ThreadTimes &earlier) const
    {
        return ThreadTimes{cpuNs - earlier.cpuNs, slices - earlier.slices};
    }
};

inline std::optional<ThreadTimes> threadTimes(long tid)
{
    QFile file(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    if (fields.size() < 3)
        return std::nullopt;
    return ThreadTimes{fields[0].toDouble(), fields[2].toLongLong()};
}

// The thread of this process whose name (a QThread's object name, or its
// class name when it has none) is `name`; 0 when there is none.
inline long threadNamed(const QByteArray &name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            return tid.toLong();
    }
    return 0;
}

// A thread doing only the USB worker's waits on an open link that has
// nothing to read: a 5 ms read wait and a 5 ms sleep, in turns. What the
// workers cost above it is what their turns cost beyond those waits.
class ReferenceWaits final
{
public:
    ReferenceWaits()
        : thread([this] { run(); })
    {
        while (tid == 0)
            std::this_thread::yield();
    }

    ~ReferenceWaits()
    {
        stopping = true;
        thread.join();
    }

    long threadId() const { return tid; }

private:
    void run()
    {
        using namespace std::chrono_literals;
        tid = long(syscall(SYS_gettid));
        pthread_setname_np(pthread_self(), "reference");
        std::mutex mutex;
        std::condition_variable readDone;  // never notified: every read times out
        while (!stopping) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                readDone.wait_for(lock, 5ms);
            }
            std::this_thread::sleep_for(5ms);
        }
    }

    std::atomic<bool> stopping{false};
    std::atomic<long> tid{0};
    std::thread thread;
};
