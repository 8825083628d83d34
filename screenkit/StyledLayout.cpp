#include "StyledLayout.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>

namespace {

bool measuredOncePerStyle(const QWidget *widget)
{
    return qobject_cast<const QGroupBox *>(widget) || qobject_cast<const QComboBox *>(widget);
}

} // namespace

void settleStyledLayout(QWidget *root)
{
    root->ensurePolished();
    QEvent styleChanged(QEvent::StyleChange);
    if (measuredOncePerStyle(root))
        QCoreApplication::sendEvent(root, &styleChanged);
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (measuredOncePerStyle(widget))
            QCoreApplication::sendEvent(widget, &styleChanged);
    }
}
