#pragma once

#include "Deadlines.h"

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <thread>

// Runs `work` on a thread of its own and tells whether it ended within the
// deadline. Work still running then is waiting on something the test made:
// `release` is called again and again (for at most another deadline) until
// the work ends, and the test fails instead of hanging.
inline bool endsWithinTheDeadline(const std::function<void()> &work, const std::function<void()> &release)
{
    using namespace std::chrono;
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    const bool ended = done.wait_for(milliseconds(waitDeadlineMs)) == std::future_status::ready;
    const auto releaseEnd = steady_clock::now() + milliseconds(waitDeadlineMs);
    while (done.wait_for(milliseconds(1)) != std::future_status::ready && steady_clock::now() < releaseEnd)
        release();
    if (done.wait_for(seconds(0)) == std::future_status::ready)
        runner.join();
    else
        runner.detach();  // still blocked: the test fails, and the process ends it
    return ended;
}

// Opening a FIFO for reading waits for a writer, so work that opens the FIFO
// at `fifo` would hang the test: after the deadline the FIFO gets a writer,
// opened and closed again, as often as the work opens it (each open then
// reads an empty file).
inline bool endsWithoutWaitingOnFifo(const QString &fifo, const std::function<void()> &work)
{
    const QByteArray path = QFile::encodeName(fifo);
    return endsWithinTheDeadline(work, [path] {
        const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    });
}

// Work that waits for an empty folder or a link at `path` to go: after the
// deadline it is removed.
inline bool endsWithoutWaitingForRemoval(const QString &path, const std::function<void()> &work)
{
    const QByteArray name = QFile::encodeName(path);
    return endsWithinTheDeadline(work, [name] { std::remove(name.constData()); });
}
