/*
 * Links the file dialogs to the path kept in the settings: the folder is cut from that path, the
 * dialog opens there, and a choice replaces the path for the next time.
 */
#include "LastFileFolder.h"

#include "Setting.h"

#include "device/LogCategories.h"

#include <QDir>

QString startFolderOf(const QString &lastPath)
{
    if (lastPath.isEmpty())
        return QDir::rootPath();
    const int slash = lastPath.lastIndexOf(QLatin1Char('/'));
    // The slash is added after the cut, so "/a.bin" gives "/" rather than an empty folder, and
    // "tune" becomes "tune/".
    return (slash < 0 ? lastPath : lastPath.left(slash)) + QLatin1Char('/');
}

QString lastFileStartFolder()
{
    const QString folder = startFolderOf(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)));
    qCDebug(lcScreens).noquote() << "fileRoot:" << folder;
    return folder;
}

QString chooseFileFromLastFolder(QWidget *parent, FileDialogs::Kind kind, const QString &caption,
                                 const QString &filter)
{
    const QString folder = lastFileStartFolder();
    const QString path = kind == FileDialogs::Kind::Open ? FileDialogs::openFileName(parent, caption, folder, filter)
                                                         : FileDialogs::saveFileName(parent, caption, folder, filter);
    if (!path.isEmpty())
        Setting::setValue(QLatin1String(SETTINGS_FILEPATHLAST), path);
    return path;
}
