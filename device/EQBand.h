#pragma once

#include <QtGlobal>
#include <cstddef>

// One band of an output's 31-band equaliser, in the device's byte order.
struct EQBand
{
    quint16 freq;    // centre frequency in Hz, 20..20000
    quint16 gain;    // 600 = 0 dB, steps of 0.1 dB
    quint16 qIndex;  // bandwidth index into qTable, 0..295
    quint8 spare;    // carried
    quint8 type;     // filter type code, 0 = peaking
};

static_assert(sizeof(EQBand) == 8, "EQBand is an 8-byte device item");
static_assert(offsetof(EQBand, qIndex) == 4 && offsetof(EQBand, type) == 7, "EQBand layout");
