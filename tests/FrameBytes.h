#pragma once

#include "device/FrameFormat.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// A frame as the device sends it, built here from the wire format alone.
inline QByteArray deviceFrame(int op, int group, int dataType, int channel, int dataId, const QByteArray &payload)
{
    QByteArray frame = QByteArray::fromHex("848484ee");
    for (int field : {op, 1, group, dataType, channel, dataId, 0, 0, payload.size() & 0xFF, payload.size() >> 8})
        frame.append(char(field));
    frame.append(payload);
    quint8 check = 0;
    for (int i = 4; i < frame.size(); ++i)
        check ^= quint8(frame[i]);
    frame.append(char(check));
    frame.append(char(0xAA));
    return frame;
}

// op, group, data type, channel, data id and length of a frame, for
// comparing sequences of frames.
inline QList<int> frameHead(const QByteArray &frame)
{
    if (frame.size() < 16)
        return {};
    auto at = [&frame](int i) { return int(quint8(frame[i])); };
    return {at(4), at(6), at(7), at(8), at(9), at(12) | at(13) << 8};
}

// The head of a one-item write to group 0.
inline QList<int> writeHead(int dataType, int channel, int dataId)
{
    return {Frame::Write, 0, dataType, channel, dataId, Frame::itemSize};
}

inline QList<QList<int>> frameHeads(const QList<QByteArray> &frames)
{
    QList<QList<int>> heads;
    for (const QByteArray &frame : frames)
        heads << frameHead(frame);
    return heads;
}

inline QByteArray framePayload(const QByteArray &frame)
{
    return frame.mid(14, frame.size() - 16);
}
