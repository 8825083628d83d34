#include "Setting.h"

#include <QSettings>
#include <QStandardPaths>

QString settingsNoteKey(int note)
{
    return QStringLiteral("SETTINGS_NOTE%1").arg(note);
}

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
    QSettings file(filePath(), QSettings::IniFormat);
    file.setValue(key, value);
    file.sync();
}

QString Setting::value(const QString &key)
{
    const QSettings file(filePath(), QSettings::IniFormat);
    return file.value(key).toString();
}

void Setting::remove(const QString &key)
{
    QSettings file(filePath(), QSettings::IniFormat);
    file.remove(key);
    file.sync();
}
