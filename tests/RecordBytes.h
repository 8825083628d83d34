#pragma once

#include "device/MacRec.h"

#include <QByteArray>
#include <QStringList>

// Every byte of a record plus its decoded group names, for whole-record
// comparisons in the tests.
inline QByteArray recordBytes(const MacRec &rec)
{
    QByteArray bytes;
    auto add = [&bytes](const void *data, size_t size) { bytes.append(static_cast<const char *>(data), int(size)); };
    add(rec.music, sizeof rec.music);
    add(rec.spareCh, sizeof rec.spareCh);
    add(rec.output, sizeof rec.output);
    add(&rec.system, sizeof rec.system);
    add(rec.groupName, sizeof rec.groupName);
    add(rec.iapPacket, sizeof rec.iapPacket);
    add(rec.softPassword, sizeof rec.softPassword);
    add(rec.encPassword, sizeof rec.encPassword);
    add(rec.superPassword, sizeof rec.superPassword);
    add(rec.mcuVersion, sizeof rec.mcuVersion);
    add(rec.reserved, sizeof rec.reserved);
    for (const QString &name : rec.groupNameStr)
        bytes.append(name.toUtf8()).append('\0');
    return bytes;
}

// A block of `size` bytes that differ from their neighbours, so a misplaced
// or dropped byte shows.
inline QByteArray patternBlock(int size, int seed)
{
    QByteArray block(size, '\0');
    for (int i = 0; i < size; ++i)
        block[i] = char((i * 7 + seed) & 0xFF);
    return block;
}

inline QByteArray bytesOf(const void *data, int size)
{
    return QByteArray(static_cast<const char *>(data), size);
}

inline const quint8 *u8(const QByteArray &bytes)
{
    return reinterpret_cast<const quint8 *>(bytes.constData());
}
