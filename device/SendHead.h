#pragma once

// Header of the next command frame; the frame takes the low byte of each of
// the first seven fields, 0 for the reserved byte and the low 16 bits of len.
struct SendHead
{
    int op;
    int deviceId;
    int userId;     // group byte
    int dataType;
    int channelId;  // channel, or system item number
    int dataId;
    int spare;
    int spare2;     // never sent
    int len;
};
