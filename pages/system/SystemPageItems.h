#pragma once

#include "device/SysData.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>

// What the system page and its helpers share: the bytes of the system block
// they edit and the title of their messages.

constexpr int mainSourceByte = offsetof(SysData, mainSource);
constexpr int noiseGateByte = offsetof(SysData, noiseGate);
constexpr int digitalInputByte = offsetof(SysData, shutdownDelay);  // 0 coaxial, else optical
constexpr int autoDetectByte = offsetof(SysData, mixAutoDetect);     // 0: the attenuation is read-only
constexpr int mixSourceByte = offsetof(SysData, mixSource);
constexpr int attenuationByte = offsetof(SysData, mainAtten);        // shown as 100 minus the byte
constexpr int followByte = offsetof(SysData, effFollow);             // + main source
constexpr int levelByte = offsetof(SysData, srcLevel);               // + main source

constexpr int highestLevel = 100;
constexpr int mixSourceOff = 255;
// A main source that the device reports but the page never writes.
constexpr int reportedOnlySource = 5;
constexpr quint16 systemPageArea = 8;
constexpr int progressMaximum = 100;

SysData systemBlock();
// One step of a 0..100 byte from its stored value, in one hold.
void stepSystemByte(int offset, bool up);
