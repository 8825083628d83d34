#pragma once

#include <QString>

// The name of the system's locale as language_COUNTRY ("zh_CN", "en_US"),
// which the automatic language choice reads.
QString systemLocaleName();

// Makes systemLocaleName() answer `name` instead of the system; a null
// string gives the system's own name back. For tests, which never change
// the process's locale.
void setSystemLocaleName(const QString &name);
