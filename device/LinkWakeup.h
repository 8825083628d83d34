#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// Wakes the link worker when something it may be waiting for has happened:
// a report handed to the receiver (perhaps the reply it waits on), a frame
// queued, the connection made or ended, or a stop. The waiter's condition
// lives in atomics set before notify(); it never takes another lock, so a
// notifier may hold one (the record lock, when queueing).
class LinkWakeup final
{
public:
    LinkWakeup() = default;
    LinkWakeup(const LinkWakeup &) = delete;
    LinkWakeup &operator=(const LinkWakeup &) = delete;

    void notify()
    {
        // Taking the mutex orders the notify after a waiter's check of its
        // condition, so no wake-up falls between the check and the wait.
        { const std::lock_guard<std::mutex> lock(mutex); }
        condition.notify_all();
    }

    // Waits until `done()` holds or the deadline passes; returns `done()`.
    template<typename Done>
    bool waitUntil(std::chrono::steady_clock::time_point deadline, Done done)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return condition.wait_until(lock, deadline, done);
    }

    // Waits until `done()` holds, however long that takes.
    template<typename Done>
    void wait(Done done)
    {
        std::unique_lock<std::mutex> lock(mutex);
        condition.wait(lock, done);
    }

private:
    std::mutex mutex;  // guards nothing but the wait itself
    std::condition_variable condition;
};
