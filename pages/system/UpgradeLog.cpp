#include "UpgradeLog.h"

#include "screenkit/Styles.h"

#include <QTextBrowser>
#include <QTextCursor>


void appendLogLine(QTextBrowser *log, const QString &line)
{
    log->setText(log->toPlainText() + line + QStringLiteral("\r\n"));
    QTextCursor cursor = log->textCursor();
    cursor.movePosition(QTextCursor::End);
    log->setTextCursor(cursor);
}
