#include "UpgradeLog.h"

#include <QTextBrowser>
#include <QTextCursor>

const QString upgradeLogStyle = QStringLiteral(
    "background-color:#222D37;color:#ffffff;border-color: #32434F;border-width:1px;border-style: solid;");

void appendLogLine(QTextBrowser *log, const QString &line)
{
    log->setText(log->toPlainText() + line + QStringLiteral("\r\n"));
    QTextCursor cursor = log->textCursor();
    cursor.movePosition(QTextCursor::End);
    log->setTextCursor(cursor);
}
