#pragma once

#include <QPoint>
#include <QString>

#include <optional>

// The benchmark's hand on the virtual display, through xdotool: finds a
// program's window and clicks on it.
class ScreenInput final
{
public:
    explicit ScreenInput(const QString &display);

    bool isAvailable() const { return !tool.isEmpty(); }
    // The top-left corner of the visible window of process `pid` whose
    // title matches `namePattern`, waiting up to `timeoutMs` for it.
    std::optional<QPoint> windowOrigin(qint64 pid, const QString &namePattern, int timeoutMs);
    // A left click at `at`, on the screen; the click has been sent when this returns.
    void click(QPoint at);

private:
    QString run(const QStringList &arguments, int timeoutMs = 15000);

    QString display;
    QString tool;
};
