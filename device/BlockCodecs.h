#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Block kinds of the codecs; the numbers are the protocol's data types.
enum BlockKind { BlockMusic = 3, BlockOutput = 4, BlockSystem = 9, BlockSpareChannel = 17 };

// Copies a block of macRec into out (which holds at least the block's length)
// and returns out; an unknown kind or channel leaves out untouched.
quint8 *recordToBytes(int kind, int ch, quint8 *out);
quint8 *recordToBytesLocked(int kind, int ch, quint8 *out);

// Copies a block (kind 3 or 4) or one 8-byte system item (kind 9, ch = item
// number) into sentRec; anything else changes nothing.
void bytesToSentRecord(int kind, int ch, const quint8 *in);
void bytesToSentRecordLocked(int kind, int ch, const quint8 *in);

// Offset of system item `item` in the system block, or -1 for an item that
// does not carry system bytes.
int systemItemOffset(int item);

// prefix followed by "%02x " of each of the first len bytes; len counts as
// an unsigned 16-bit number.
QString appendHexText(const QString &prefix, const quint8 *bytes, int len);
// prefix followed by "%02x " of every byte of the array, however long.
QString appendHexOfArray(const QString &prefix, const QByteArray &bytes);
