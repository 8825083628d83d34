#pragma once

#include <QProcess>
#include <QString>

// An X server of the benchmark's own (Xvfb), on a free display it picks,
// as the program's tests start theirs. It ends with the object.
class VirtualDisplay final
{
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // False, with the reason, when no server could be started.
    bool start(QString *error);
    // ":N".
    QString name() const { return display; }

private:
    QProcess xvfb;
    QString display;
};
