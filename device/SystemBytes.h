#pragma once

#include <QtGlobal>

// One byte of the working record's 48-byte system block by its offset
// (0..47), read or written under the record lock.
quint8 systemByte(int offset);
void setSystemByte(int offset, quint8 value);
