#pragma once

#include <QString>

// The picture of a message by its type: 0 information (":/images/alert.png"),
// 2 connection (":/images/usb_connect.png"), any other a warning
// (":/images/alarm.png").
QString messageIconPath(int type);
