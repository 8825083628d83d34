#pragma once

#include "NuviraCh.h"

#include <cstddef>

// One music (input) channel, data type 3 on the wire.
struct MusicCh
{
    static constexpr int inputCount = 11;
    static constexpr int loudCount = 4;

    NuviraCh nuvira[7];  // FL, FR, C, LS, RS, left sub, right sub
    // Bytes 56..103: the left mixer level of input i at 56 + 2i, the right one
    // at 81 + 2i; the bytes between them are carried.
    quint8 mixArea[48];
    quint8 nuviraEff;    // effect 0..6
    quint8 nuviraStr;    // 0 weak, otherwise strong
    quint16 subFreq;     // Hz, 20..150
    quint8 subDepth;     // tenths, 1..30
    quint8 subStr;       // tenths, 1..30
    quint8 subSW;        // 0 off, 1 on
    quint8 spare111;     // carried
    quint8 loud[loudCount][2];  // per equal-loudness setting: bass, treble boost 0..10

    quint8 &mixL(int input) { return mixArea[2 * input]; }
    quint8 mixL(int input) const { return mixArea[2 * input]; }
    quint8 &mixR(int input) { return mixArea[25 + 2 * input]; }
    quint8 mixR(int input) const { return mixArea[25 + 2 * input]; }

    const quint8 *bytes() const { return reinterpret_cast<const quint8 *>(this); }
    quint8 *bytes() { return reinterpret_cast<quint8 *>(this); }
};

static_assert(sizeof(MusicCh) == 120, "MusicCh is a 120-byte device block");
static_assert(offsetof(MusicCh, mixArea) == 56, "MusicCh layout");
static_assert(offsetof(MusicCh, nuviraEff) == 104, "MusicCh layout");
static_assert(offsetof(MusicCh, subFreq) == 106, "MusicCh layout");
static_assert(offsetof(MusicCh, loud) == 112, "MusicCh layout");
