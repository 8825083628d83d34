#pragma once

#include <QtGlobal>
#include <cstddef>

// One channel of the Nuvirama surround effect (seven per music channel).
struct NuviraCh
{
    quint16 volume;   // 0..maxNuviraVolume, 600 = 0 dB
    quint16 delay;    // samples at 48 kHz, 0..maxDelay
    quint8 phaseFlg;  // 0 normal, 1 inverted
    quint8 muteFlg;   // 1 sound on, 0 muted
    quint8 spare[2];  // carried
};

static_assert(sizeof(NuviraCh) == 8, "NuviraCh is an 8-byte device item");
static_assert(offsetof(NuviraCh, muteFlg) == 5, "NuviraCh layout");
