#pragma once

#include <QString>

class QTextBrowser;

// The upgrade logs of the system page and of the upgrade dialog.

// Adds `line` at the end and scrolls to it.
void appendLogLine(QTextBrowser *log, const QString &line);
