#include "LogCategories.h"

#include <QCoreApplication>

Q_LOGGING_CATEGORY(lcLink, "talvek.link")
Q_LOGGING_CATEGORY(lcFrames, "talvek.frames")
Q_LOGGING_CATEGORY(lcScene, "talvek.scene")
Q_LOGGING_CATEGORY(lcScreens, "talvek.screens")

namespace {

// Qt's default pattern puts a category's name before its messages.
void setPlainMessagePattern()
{
    qSetMessagePattern(QStringLiteral("%{message}"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(setPlainMessagePattern)
