/*
 * Answers the locale name from QLocale, unless a non-null name has been set to stand in for it.
 */
#include "SystemLocale.h"

#include <QLocale>

namespace {

QString &answeredName()
{
    static QString name;
    return name;
}

} // namespace

QString systemLocaleName()
{
    const QString &answered = answeredName();
    return answered.isNull() ? QLocale::system().name() : answered;
}

void setSystemLocaleName(const QString &name)
{
    answeredName() = name;
}
