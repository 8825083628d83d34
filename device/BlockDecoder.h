#pragma once

#include <QString>
#include <QtGlobal>

// The firmware family this build works with (11 characters); a device's
// version text must agree with it in the first 7.
extern const char firmwareFamilyText[];

// A 16-byte GBK group name up to its first zero byte (all 16 without one).
QString decodeGroupName(const quint8 *name);

// Text of the first `size` bytes up to the first zero byte, one character per
// byte; used for the device's password items.
QString latin1UpToZero(const quint8 *bytes, int size);

// Stores one block into macRec: a music channel (data type 3, 120 bytes), an
// output (data type 4, 296 bytes) or a system item (data type 9, channel =
// item). `length` is the number of valid bytes (-1: the whole block); a
// system item shorter than its fixed size is zero-filled, a channel block of
// another length is refused. `group` is the group byte of the reply that
// carried a group name (item 0).
void decodeBlock(int dataType, unsigned channel, const quint8 *bytes, int length = -1, int group = 0);
void decodeBlockLocked(int dataType, unsigned channel, const quint8 *bytes, int length = -1, int group = 0);
