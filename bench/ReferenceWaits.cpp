#include "ReferenceWaits.h"

#include <poll.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int waitMs = 5;

} // namespace

ReferenceWaits::ReferenceWaits()
{
    if (::pipe(pipeEnds) != 0)
        pipeEnds[0] = pipeEnds[1] = -1;
    thread = std::thread([this] { run(); });
    while (threadId.load() == 0)
        std::this_thread::yield();
}

ReferenceWaits::~ReferenceWaits()
{
    stopping = true;
    thread.join();
    for (int end : pipeEnds) {
        if (end >= 0)
            ::close(end);
    }
}

// Nothing is ever written to the pipe: each poll waits its whole 5 ms, as a
// read of a device that has nothing to say does.
void ReferenceWaits::run()
{
    threadId = int(::syscall(SYS_gettid));
    pollfd read{pipeEnds[0], POLLIN, 0};
    const timespec pause{0, waitMs * 1000000L};
    while (!stopping.load()) {
        ::poll(&read, 1, waitMs);
        ::nanosleep(&pause, nullptr);
    }
}
