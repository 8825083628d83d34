#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Keys of the settings file; every value is stored as text.
constexpr char SETTINGS_LANGUAGE[] = "SETTINGS_LANGUAGE";          // "0" Chinese, "1" English
constexpr char SETTINGS_LANGUAGEAUTO[] = "SETTINGS_LANGUAGEAUTO";  // "1" automatic language on
constexpr char SETTINGS_NOTECAR[] = "SETTINGS_NOTECAR";
constexpr char SETTINGS_FILEPATHLAST[] = "SETTINGS_FILEPATHLAST";  // last file chosen in a file dialog
constexpr int settingsNoteCount = 32;

// "SETTINGS_NOTE1" .. "SETTINGS_NOTE32" for the mixer notes 1 .. 32.
QString settingsNoteKey(int note);

// The one settings file. Every operation opens the file, does one thing and
// closes it, so a change is on disk at once and there is nothing to save at
// exit; the operations do not depend on the instance. GUI thread only.
// A path that holds anything but a regular file (after links: a FIFO, a
// device, a folder) is treated as absent: it reads as empty and is never
// written. Where the lock path beside it ("settings.ini.lock") holds anything
// but a regular file, the file is still read but never written.
class Setting final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(Setting)

public:
    explicit Setting(QObject *parent = nullptr);

    // Creates the file (and its folder) when it does not exist yet. A file
    // that cannot be written keeps the change nowhere: callers hold their
    // own copy of what they store.
    static void setValue(const QString &key, const QString &value);
    // The text stored under key; empty when the key or the file is missing
    // or unreadable.
    static QString value(const QString &key);
    // The texts stored under `keys`, in their order, from one reading of the
    // file: the start-up's reads parse a file of many keys once, not once
    // per key.
    static QStringList values(const QStringList &keys);
    static void remove(const QString &key);

    static QString filePath();
};
