/*
 * Picks a message's picture by type; an unknown type still gets a path.
 */
#include "MessageIcon.h"

QString messageIconPath(int type)
{
    switch (type) {
    case 0:
        return QStringLiteral(":/images/alert.png");
    case 2:
        return QStringLiteral(":/images/usb_connect.png");
    default:
        return QStringLiteral(":/images/alarm.png");
    }
}
