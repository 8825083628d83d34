#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// The median of `runs` timings of `work`, in milliseconds.
inline double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    times.reserve(size_t(runs));
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One figure with its goal, as every benchmark prints it.
inline void printFigure(const char *name, double medianMs, double goalMs)
{
    std::printf("%s: median %.3f ms, goal %g ms\n", name, medianMs, goalMs);
    std::fflush(stdout);
}

// A count with its goal.
inline void printCount(const char *name, long long count, long long goal)
{
    std::printf("%s: %lld, goal %lld\n", name, count, goal);
    std::fflush(stdout);
}
