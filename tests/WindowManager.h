#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Openbox on a test's virtual display, from the moment the display's root
// window names it as the running manager until the object ends. Start it
// before the application object, so that Qt meets the manager as a user's
// session has it.
class WindowManager final
{
public:
    explicit WindowManager(const QString &display);
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    bool running() const { return openbox.state() == QProcess::Running && problem.isEmpty(); }
    // Why it does not run.
    QString failure() const { return problem; }

private:
    bool rootNamesAManager(const QString &display) const;

    // Openbox's configuration and cache folders: its defaults, and its log
    // kept out of the user's folders.
    QTemporaryDir home;
    QProcess openbox;
    QString problem;
};
