#pragma once

#include <QByteArray>
#include <QtGlobal>

// Firmware files as the tests write them: the MCU header, then an image.

inline const QByteArray mcuHeader = QByteArray::fromHex("574d435508005000");

// `size` image bytes of a pattern.
inline QByteArray firmwareImage(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes += char(i * 7 + 1);
    return bytes;
}

// The end packet's check byte of an image: 0x12 XOR every image byte.
inline quint8 endPacketCheckByte(const QByteArray &image)
{
    quint8 check = 0x12;
    for (const char byte : image)
        check ^= quint8(byte);
    return check;
}
