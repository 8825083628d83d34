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

// Before it writes, QSettings takes a lock file beside the settings file and
// waits for it without end. Something other than a regular file there (a
// FIFO, whose reading blocks; a folder or a dangling link, which it can
// neither take nor remove as a stale lock) would freeze the window at the
// first write: then nothing is written, as for a file that cannot be.
bool lockable(const QString &path)
{
    const QFileInfo lock(QFileInfo(path).absoluteFilePath() + QStringLiteral(".lock"));
    return lock.isFile() || !(lock.exists() || lock.isSymLink());
}

bool writable(const QString &path)
{
    return usable(path) && lockable(path);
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
    if (!writable(filePath()))
        return;
    QSettings file(filePath(), QSettings::IniFormat);
    file.setValue(key, value);
    file.sync();
}

QString Setting::value(const QString &key)
{
    return values({key}).first();
}

QStringList Setting::values(const QStringList &keys)
{
    QStringList texts;
    if (!usable(filePath())) {
        for (int i = 0; i < keys.size(); ++i)
            texts << QString();
        return texts;
    }
    const QSettings file(filePath(), QSettings::IniFormat);
    for (const QString &key : keys)
        texts << file.value(key).toString();
    return texts;
}

void Setting::remove(const QString &key)
{
    if (!writable(filePath()))
        return;
    QSettings file(filePath(), QSettings::IniFormat);
    file.remove(key);
    file.sync();
}
