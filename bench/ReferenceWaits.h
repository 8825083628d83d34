#pragma once

#include <atomic>
#include <thread>

// A thread doing only the waits the USB worker's idle read loop is made of:
// a 5 ms wait for a read that never comes, then a 5 ms sleep, in turns. What
// it costs is the floor against which the program's idle cost is measured,
// in the same run on the same machine.
class ReferenceWaits final
{
public:
    ReferenceWaits();
    ~ReferenceWaits();
    ReferenceWaits(const ReferenceWaits &) = delete;
    ReferenceWaits &operator=(const ReferenceWaits &) = delete;

    // The thread's id in this process, for its /proc counters.
    int tid() const { return threadId.load(); }

private:
    void run();

    int pipeEnds[2] = {-1, -1};
    std::atomic<int> threadId{0};
    std::atomic<bool> stopping{false};
    std::thread thread;
};
