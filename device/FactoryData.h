#pragma once

#include "MusicCh.h"
#include "OutputCh.h"
#include "SysData.h"

// The factory tuning: the state the device holds after a factory reset.
MusicCh factoryMusicBlock();
OutputCh factoryOutputBlock(int output);
SysData factorySystemBlock();

// Brings gMac into the factory state; the main window calls it once, before
// it builds any page.
void resetMacData();
void initMacDefaults();
void loadFactoryData();
