#pragma once

#include "FileDialogs.h"

#include <QString>

class QWidget;

// The file dialogs of the main window and the system page start where the
// user chose a file last, remembered in the settings file.

// "D:/tune/a.tvk55s" -> "D:/tune/"; a path without "/" is taken as a folder;
// none at all starts at the root folder.
QString startFolderOf(const QString &lastPath);

// The start folder for the file remembered last, logged as "fileRoot:".
QString lastFileStartFolder();

// Asks for a file, starting in that folder. A chosen path is remembered at
// once, before the caller opens it; a cancel (empty result) leaves the
// remembered path as it was.
QString chooseFileFromLastFolder(QWidget *parent, FileDialogs::Kind kind, const QString &caption,
                                 const QString &filter);
