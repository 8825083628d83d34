#pragma once

#include "EQBand.h"

#include <cstddef>

// One output channel, data type 4 on the wire.
struct OutputCh
{
    static constexpr int bandCount = 31;
    static constexpr int mixCount = 29;
    // encByte of output 0 while the device data are not locked; any other
    // value locks them.
    static constexpr quint8 unlockedMarker = ' ';

    EQBand EQ[bandCount];
    quint8 muteFlg;       // 1 sound on, 0 muted
    quint8 phaseFlg;      // 0 normal, 1 inverted
    quint16 volume;       // 0..maxChannelVolume, 600 = 0 dB
    quint16 delay;        // samples at 48 kHz
    quint8 eqMode;        // 0 parametric, 1 graphic
    quint8 spare255;      // carried; the factory block sets a value per output
    quint16 hpFreq;
    quint8 hpType;        // 0 Linkwitz-Riley, 1 Bessel, 2 Butterworth
    quint8 hpSlope;       // 0..7 = 6..48 dB/oct, 8 = off
    quint16 lpFreq;
    quint8 lpType;
    quint8 lpSlope;
    quint8 mixLow[20];    // bytes 264..283: sources 0..15, then 18..21
    quint16 phaseFine;    // degrees, 0..360
    quint8 mixMid[2];     // bytes 286, 287: sources 16, 17
    quint8 encByte;       // output 0: lock marker; outputs 1..6: password characters
    quint8 mixHigh[7];    // bytes 289..295: sources 22..28

    // Byte offset of mixer source s in this block, or -1 for no such source.
    static int mixOffset(int source);

    // Level of mixer source s; 0 for a source that does not exist.
    quint8 mix(int source) const;
    // Sets the level of mixer source s; a source that does not exist is ignored.
    void setMix(int source, quint8 level);

    const quint8 *bytes() const { return reinterpret_cast<const quint8 *>(this); }
    quint8 *bytes() { return reinterpret_cast<quint8 *>(this); }
};

static_assert(sizeof(OutputCh) == 296, "OutputCh is a 296-byte device block");
static_assert(offsetof(OutputCh, muteFlg) == 248, "OutputCh layout");
static_assert(offsetof(OutputCh, volume) == 250, "OutputCh layout");
static_assert(offsetof(OutputCh, hpFreq) == 256, "OutputCh layout");
static_assert(offsetof(OutputCh, lpFreq) == 260, "OutputCh layout");
static_assert(offsetof(OutputCh, mixLow) == 264, "OutputCh layout");
static_assert(offsetof(OutputCh, phaseFine) == 284, "OutputCh layout");
static_assert(offsetof(OutputCh, encByte) == 288, "OutputCh layout");

// The 8-byte item of an output block that begins with encByte.
constexpr int encByteItem = offsetof(OutputCh, encByte) / 8;
