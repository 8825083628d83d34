#include "UpgradeLog.h"

#include "screenkit/Styles.h"

#include <QTextBrowser>
#include <QTextCursor>

// A break goes between two lines, not after the last: the empty line it
// would leave at the end took a line's room, and the box showed a scroll
// bar beside lines that fit it.
void appendLogLine(QTextBrowser *log, const QString &line)
{
    const QString shown = log->toPlainText();
    log->setText(shown.isEmpty() ? line : shown + QStringLiteral("\r\n") + line);
    QTextCursor cursor = log->textCursor();
    cursor.movePosition(QTextCursor::End);
    log->setTextCursor(cursor);
}
