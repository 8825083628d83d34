#pragma once

#include "device/FactoryData.h"
#include "device/MacData.h"

#include <cstring>

// The factory data and the state the pages keep in var as at start: the
// first output, band and source selected, page code 0, nothing linked,
// locked or grouped, delays in ms, Chinese, no transfer, scale 1, 12 px font.
inline void resetPageState()
{
    resetMacData();
    MacVar &var = gMac.var;
    var.eqFocus = 0;
    var.eqItemField = 0;
    var.curChannel = 0;
    var.curEQ = 0;
    var.curMixSource = 0;
    var.curNuviraCh = 0;
    var.curPage = 0;
    std::memset(var.eqDirty, 0, sizeof var.eqDirty);
    std::memset(var.gainBackup, 0, sizeof var.gainBackup);
    std::memset(var.volLink, 0, sizeof var.volLink);
    var.linkOn = 0;
    var.lockOn = 0;
    var.linkDirection = 0;
    std::memset(var.linkTab, 0, sizeof var.linkTab);
    std::memset(var.delayGroup, 0, sizeof var.delayGroup);
    var.delayGroupMode = 0;
    var.delayUnit = 0;
    var.language = 0;
    var.progressShown = 0;
    var.upgradeRunning = 0;
    var.uiScale = 1.0;
    var.fontPixelSize = 12;
}
