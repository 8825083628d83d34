/*
 * Runs an Xvfb server as a child process and learns its display number from the server's standard
 * output. start() returns only when that number has come or the attempt has failed, and the
 * destructor ends the server.
 */
#include "VirtualDisplay.h"

#include <QStandardPaths>

namespace {

constexpr int waitMs = 15000;

} // namespace

VirtualDisplay::~VirtualDisplay()
{
    if (xvfb.state() == QProcess::NotRunning)
        return;
    // Asks first, so that the server can remove its lock file and socket; the kill is for one that
    // does not end in time.
    xvfb.terminate();
    if (!xvfb.waitForFinished(waitMs))
        xvfb.kill();
}

bool VirtualDisplay::start(QString *error)
{
    const QString path = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (path.isEmpty()) {
        *error = QStringLiteral("Xvfb is not installed (scripts/install-deps.sh installs it)");
        return false;
    }
    // -displayfd picks a free display and writes its number to our pipe.
    xvfb.start(path, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1400x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(waitMs)) {
        *error = xvfb.errorString();
        return false;
    }
    // A started process has not yet chosen its display. Waiting for a whole line avoids reading
    // half a number, and the state check ends the loop if the server exits.
    while (!xvfb.canReadLine() && xvfb.state() == QProcess::Running)
        xvfb.waitForReadyRead(waitMs);
    const QByteArray number = xvfb.readLine().trimmed();
    if (number.isEmpty()) {
        *error = QString::fromLocal8Bit(xvfb.readAllStandardError());
        return false;
    }
    // A line "99" gives ":99".
    display = QLatin1Char(':') + QString::fromLatin1(number);
    return true;
}
