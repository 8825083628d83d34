#include "DialogDebug.h"
#include "ui_DialogDebug.h"

#include <QTextCursor>

DialogDebug::DialogDebug(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogDebug)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Debug"));
    ui->textBrowser->setTextColor(QColor(255, 255, 255, 255));
}

DialogDebug::~DialogDebug()
{
    delete ui;
}

void DialogDebug::appendLine(const QString &line)
{
    showLog(keptLog() + QStringLiteral("\r\n") + line);
}

void DialogDebug::setText(const QString &text)
{
    showLog(text);
}

// The length that counts is the shown text's, line breaks included.
QString DialogDebug::keptLog() const
{
    const QString log = ui->textBrowser->toPlainText();
    return log.length() > maxLogLength ? QString() : log;
}

// As plain text, in the white of the browser's current format; the view
// follows the last line.
void DialogDebug::showLog(const QString &text)
{
    ui->textBrowser->setPlainText(text);
    ui->textBrowser->moveCursor(QTextCursor::End);
}
