#include "VirtualDisplay.h"

#include "Deadlines.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace {

constexpr int waitMs = programDeadlineMs;

QString xvfbPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
}

} // namespace

bool VirtualDisplay::installed()
{
    return !xvfbPath().isEmpty();
}

VirtualDisplay::VirtualDisplay()
{
    if (!installed()) {
        problem = QStringLiteral("Xvfb is not installed");
        return;
    }
    // -displayfd picks a free display and writes its number to our pipe.
    // -noreset: by default the server starts afresh when its last client
    // leaves, and a program started at that moment cannot connect.
    xvfb.start(xvfbPath(),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1400x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-noreset")});
    if (!xvfb.waitForStarted(waitMs)) {
        problem = xvfb.errorString();
        return;
    }
    // Without an event loop: the waits read the pipe themselves.
    const QDeadlineTimer deadline(waitMs);
    while (!xvfb.canReadLine() && xvfb.state() == QProcess::Running && !deadline.hasExpired())
        xvfb.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1)));
    const QByteArray number = xvfb.readLine().trimmed();
    if (number.isEmpty())
        problem = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(xvfb.readAllStandardError());
    else
        display = QLatin1Char(':') + QString::fromLatin1(number);
}

VirtualDisplay::~VirtualDisplay()
{
    if (xvfb.state() == QProcess::Running) {
        xvfb.terminate();
        xvfb.waitForFinished(waitMs);
    }
}
