#pragma once

#include <QIcon>
#include <QString>

// The icon of a resource path, loaded once for the whole program: the pages'
// repeated cells and rows share one QIcon per picture instead of reading the
// picture again for every widget and every refresh. GUI thread only.
const QIcon &cachedIcon(const QString &path);
// An icon of two pictures for a checkable button: `offPath` while it is not
// checked, `onPath` while it is. Switching a button's state then repaints it
// without the relayout that setting another icon costs.
const QIcon &cachedIcon(const QString &offPath, const QString &onPath);
