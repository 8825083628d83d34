#pragma once

#include <QtGlobal>
#include <cstddef>

// The 48-byte system block; on the wire six 8-byte items of data type 9.
struct SysData
{
    quint8 mainSource;      // 0 digital, 1 high level, 2 Bluetooth/OTG, 3 AUX
    quint8 spare1;          // carried
    quint8 effFollow[4];    // the four effect-follow selections
    quint8 spare6;          // carried
    quint8 spare7;          // carried
    quint16 masterVolume;   // 0..maxMasterVolume
    quint8 spare10;         // carried
    quint8 noiseGate;       // v stands for v - 120 dB
    quint8 spare12[2];      // carried
    quint8 MainvolMuteFlg;  // 1 sound on, 0 muted
    quint8 shutdownDelay;   // optical/coaxial switch on the system page
    quint8 spkType[16];     // speaker position type of outputs 0..15
    quint16 spare32;        // carried
    quint8 mixAutoDetect;
    quint8 mixSource;       // 0..3, 255 off
    quint8 mainAtten;       // 100 minus the percentage shown
    quint8 spare37[3];      // carried
    quint8 srcLevel[4];     // 0..100
    quint8 spare44[4];      // carried

    const quint8 *bytes() const { return reinterpret_cast<const quint8 *>(this); }
    quint8 *bytes() { return reinterpret_cast<quint8 *>(this); }
};

static_assert(sizeof(SysData) == 48, "SysData is a 48-byte device block");
static_assert(offsetof(SysData, masterVolume) == 8, "SysData layout");
static_assert(offsetof(SysData, noiseGate) == 11, "SysData layout");
static_assert(offsetof(SysData, MainvolMuteFlg) == 14, "SysData layout");
static_assert(offsetof(SysData, spkType) == 16, "SysData layout");
static_assert(offsetof(SysData, mixAutoDetect) == 34, "SysData layout");
static_assert(offsetof(SysData, srcLevel) == 40, "SysData layout");
