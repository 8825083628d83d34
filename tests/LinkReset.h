#pragma once

#include "device/FactoryData.h"
#include "device/FrameReceiver.h"
#include "device/MacData.h"
#include "device/SendQueue.h"

// Factory data, an empty queue, a receiver hunting for a start mark, nothing
// in flight, and a device that counts as connected and synchronised.
inline void resetLinkState()
{
    resetMacData();
    clearSendList();
    clearFrameInFlight();
    MacVar &var = gMac.var;
    var.rxInFrame = 0;
    var.rxSyncCount = 0;
    var.rxPos = 0;
    var.usbConnected = 1;
    var.syncDone = 1;
    var.upgradeRunning = 0;
    var.wholeReadActive = 0;
    var.firmwareImage.clear();
}
