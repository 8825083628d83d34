#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// The pages by their stack index, as the figures name them.
constexpr int pageCount = 5;
constexpr const char *pageNames[pageCount] = {"input", "mixer", "EQ", "delay", "system"};

// The median of `values`; 0 when there are none.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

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
    return median(times);
}

// One figure with its goal, as every benchmark prints it: the unit is part
// of the name, e.g. "mixer refresh (ms)".
inline void printGoal(const char *name, double median, double goal)
{
    std::printf("%s: median %.3f, goal %g\n", name, median, goal);
    std::fflush(stdout);
}

// A figure in milliseconds.
inline void printFigure(const char *name, double medianMs, double goalMs)
{
    char named[256];
    std::snprintf(named, sizeof named, "%s (ms)", name);
    printGoal(named, medianMs, goalMs);
}

// A count with its goal.
inline void printCount(const char *name, long long count, long long goal)
{
    std::printf("%s: %lld, goal %lld\n", name, count, goal);
    std::fflush(stdout);
}

// A figure without a goal, printed beside the ones it explains.
inline void printNote(const char *name, double value)
{
    std::printf("%s: %.3f\n", name, value);
    std::fflush(stdout);
}
