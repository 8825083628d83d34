#pragma once

#include <QObject>
#include <QRegion>

#include <vector>

class QWidget;

// Times a window's repaints from inside: each pending repaint of the window
// (an update request: its widgets painted and the result flushed to the
// screen) is run through this filter, which notes when it ended. While
// `collect` is on it also notes the area each repaint painted, the union of
// what every widget of the window painted, in window coordinates.
class RepaintClock final : public QObject
{
public:
    explicit RepaintClock(QWidget *window);
    ~RepaintClock() override;

    // End times (monotonicMs) of the repaints so far, and the GUI thread's
    // CPU time then (threadCpuMs).
    const std::vector<double> &repaintEnds() const { return ends; }
    const std::vector<double> &repaintCpuEnds() const { return cpuEnds; }
    int repaints() const { return int(ends.size()); }

    void collect(bool on);
    // The area repaint `index` painted, in pixels; 0 when it was not collected.
    qint64 paintedArea(int index) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window;
    std::vector<double> ends;
    std::vector<double> cpuEnds;
    std::vector<qint64> areas;
    bool collecting = false;
    QRegion painted;
};
