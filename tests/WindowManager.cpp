/*
 * Runs openbox on a given X display and blocks until the display's root window names a manager, or
 * until the start fails with a reason kept for the caller. The constructor first starts the
 * process with an environment of its own, then polls the root window through short xprop runs. The
 * destructor ends openbox before its temporary folder is removed.
 */
#include "WindowManager.h"

#include "Deadlines.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr int waitMs = programDeadlineMs;

} // namespace

WindowManager::WindowManager(const QString &display)
{
    const QString path = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (path.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) {
        problem = QStringLiteral("openbox or xprop is not installed (scripts/install-deps.sh installs both)");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    openbox.setProcessEnvironment(environment);
    openbox.start(path, {QStringLiteral("--sm-disable")});
    if (!openbox.waitForStarted(waitMs)) {
        problem = openbox.errorString();
        return;
    }
    // Without an event loop: the application object may not exist yet.
    const QDeadlineTimer deadline(waitMs);
    // A started process need not manage windows yet, so the root window is asked again after 20 ms
    // until it names a manager, openbox ends or the deadline passes.
    while (!rootNamesAManager(display)) {
        if (openbox.state() != QProcess::Running || deadline.hasExpired()) {
            problem = QStringLiteral("openbox did not take the display: ")
                + QString::fromLocal8Bit(openbox.readAllStandardError());
            return;
        }
        QThread::msleep(20);
    }
}

WindowManager::~WindowManager()
{
    if (openbox.state() == QProcess::Running) {
        openbox.terminate();
        if (!openbox.waitForFinished(waitMs))
            openbox.kill();
    }
}

// A manager that has taken the display sets _NET_SUPPORTING_WM_CHECK on the
// root window.
bool WindowManager::rootNamesAManager(const QString &display) const
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-display"), display, QStringLiteral("-root"), QStringLiteral("-notype"),
                 QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    // A failed xprop run counts as no manager yet, so the constructor's loop asks again instead of
    // giving up.
    if (!xprop.waitForFinished(waitMs) || xprop.exitCode() != 0)
        return false;
    return xprop.readAllStandardOutput().contains("window id #");
}
