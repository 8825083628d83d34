/*
 * Looks icons up in one hash table shared by both overloads, created at first use, filled on a
 * miss and deleted by a Qt post routine as the application object goes.
 */
#include "CachedIcons.h"

#include <QCoreApplication>
#include <QHash>

namespace {

QHash<QString, QIcon> *icons = nullptr;

// The icons hold pixmaps, which must go before the application does.
void dropIcons()
{
    delete icons;
    // Cleared so that a later iconTable() call builds a new table instead of using the deleted
    // one.
    icons = nullptr;
}

QHash<QString, QIcon> &iconTable()
{
    if (!icons) {
        icons = new QHash<QString, QIcon>;
        qAddPostRoutine(dropIcons);
    }
    return *icons;
}

} // namespace

const QIcon &cachedIcon(const QString &path)
{
    QHash<QString, QIcon> &table = iconTable();
    auto found = table.find(path);
    if (found == table.end())
        found = table.insert(path, QIcon(path));
    return *found;
}

const QIcon &cachedIcon(const QString &offPath, const QString &onPath)
{
    QHash<QString, QIcon> &table = iconTable();
    // The separator joins both paths into one key: "a" and "b" give "a|b".
    const QString key = offPath + QLatin1Char('|') + onPath;
    auto found = table.find(key);
    if (found == table.end()) {
        QIcon icon;
        icon.addFile(offPath, QSize(), QIcon::Normal, QIcon::Off);
        icon.addFile(onPath, QSize(), QIcon::Normal, QIcon::On);
        found = table.insert(key, icon);
    }
    return *found;
}
