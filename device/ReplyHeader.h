#pragma once

#include <QtGlobal>

// The header fields of a device frame that the link reports with update().
struct ReplyHeader
{
    quint8 op = 0;
    quint8 group = 0;
    quint8 dataType = 0;
    quint8 channel = 0;  // channel, or system item number
    quint8 dataId = 0;
};
