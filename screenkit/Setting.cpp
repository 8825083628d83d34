#include "Setting.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString settingsNoteKey(int note)
{
    return QStringLiteral("SETTINGS_NOTE%1").arg(note);
}

namespace {

// Something other than a regular file at the path (links followed) counts
// as no file at all and is never opened: a FIFO would block the start before
// any window, a device could be read without end, and a folder holds no
// settings.
bool usable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() || !info.exists();
}

} // namespace

Setting::Setting(QObject *parent)
    : QObject(parent)
{
}

QString Setting::filePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/QV/TALVEK55R/settings.ini");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/QV/TALVEK55R/settings.ini");
#endif
}

void Setting::setValue(const QString &key, const QString &value)
{
    if (!usable(filePath()))
        return;
    QSettings file(filePath(), QSettings::IniFormat);
    file.setValue(key, value);
    file.sync();
}

QString Setting::value(const QString &key)
{
    if (!usable(filePath()))
        return QString();
    const QSettings file(filePath(), QSettings::IniFormat);
    return file.value(key).toString();
}

void Setting::remove(const QString &key)
{
    if (!usable(filePath()))
        return;
    QSettings file(filePath(), QSettings::IniFormat);
    file.remove(key);
    file.sync();
}
