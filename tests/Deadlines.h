#pragma once

#include <QTest>

#include <cstdio>

// A test waits for what it cannot hurry (a window, a process, a transfer, a
// reply, a timer of the program) until its condition holds, never for a fixed
// time: a condition that holds ends the wait at once, so a passing test never
// waits long. The deadline only has to hold on a machine busy with other work
// (a full parallel build beside the suite, two CI cores shared with other
// jobs); a test that runs into it has found a fault. Timing goals belong to
// the benchmarks (bench/), not to the tests.
constexpr int waitDeadlineMs = 60000;
// A program the test starts itself, up to its window or its synchronisation:
// a loaded machine starts Qt programs slowest of all.
constexpr int programDeadlineMs = 120000;

// Waits until `condition` holds, at most `ms`. On time-out it says on standard
// error what it waited for (the tests' log capture would swallow a qWarning)
// and returns false.
template<typename Condition>
bool waitUntil(Condition condition, const char *what, int ms = waitDeadlineMs)
{
    if (QTest::qWaitFor(condition, ms))
        return true;
    std::fprintf(stderr, "-- waited %d s in vain for %s\n", ms / 1000, what);
    std::fflush(stderr);
    return false;
}
