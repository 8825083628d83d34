#pragma once

#include "MusicCh.h"
#include "OutputCh.h"
#include "SysData.h"

#include <QString>

// One complete copy of the device state, in memory only; its blocks are what
// travels on the wire and in scene files.
struct MacRec
{
    static constexpr int channelCount = 16;
    static constexpr int groupCount = 21;
    static constexpr int groupNameSize = 16;
    static constexpr int spareChannelSize = 288;

    MusicCh music[channelCount] = {};
    quint8 spareCh[channelCount][spareChannelSize] = {};  // reserved slots, moved by whole copies only
    OutputCh output[channelCount] = {};
    SysData system = {};
    quint8 groupName[groupCount][groupNameSize] = {};  // GBK, NUL-padded; 0 = live group
    QString groupNameStr[groupCount];             // decoded groupName
    quint8 iapPacket[48] = {};                         // firmware packet buffer (in sentRec)
    quint8 softPassword[8] = {};
    quint8 encPassword[8] = {};
    quint8 superPassword[8] = {};
    quint8 mcuVersion[16] = {};
    quint8 reserved[512] = {};
};

// A channel index of the records: 0..15, outputs and music channels alike.
constexpr bool isChannelIndex(int ch)
{
    return ch >= 0 && ch < MacRec::channelCount;
}
