#pragma once

#include <QObject>
#include <QString>

// The widget a form placed directly in `parent` under `name`, or null.
template<typename T>
T *directChild(const QObject *parent, const QString &name)
{
    return parent->findChild<T *>(name, Qt::FindDirectChildrenOnly);
}
