#pragma once

#include <QProcess>
#include <QString>

// A private X display for a test: Xvfb on a free display number, without a
// window manager, ended with the object. It may start before the
// application object exists, so that the test's own windows live on it.
class VirtualDisplay final
{
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // False when Xvfb is not installed.
    static bool installed();
    // ":N" once the display runs; empty when it did not start.
    QString name() const { return display; }
    // Why it did not start.
    QString failure() const { return problem; }
    bool running() const { return xvfb.state() == QProcess::Running; }

private:
    QProcess xvfb;
    QString display;
    QString problem;
};
