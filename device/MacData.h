#pragma once

#include "LinkWakeup.h"
#include "MacRec.h"
#include "MacVar.h"

#include <QString>

#include <algorithm>
#include <mutex>

// All device data and the run-time state: one object, gMac.
struct MacData
{
    MacData() = default;
    MacData(const MacData &) = delete;
    MacData &operator=(const MacData &) = delete;

    QString modelName;
    quint16 userGroupMax = 0;
    quint16 deviceId = 0;
    quint16 musicMaxCh = 0;
    quint16 musicEQMax = 0;
    quint16 musicGainSpan = 0;
    quint16 musicGainSteps = 0;
    quint16 musicGainMax = 0;
    quint16 musicGainMin = 0;
    quint16 limitSpare = 0;
    quint16 maxMasterVolume = 0;
    quint16 maxChannelVolume = 0;
    quint16 maxNuviraVolume = 0;
    quint16 limitSpare2 = 0;
    quint16 maxDelay = 0;
    quint16 OutMaxCh = 0;
    quint16 mixSourceCount = 0;
    quint16 EQMax = 0;
    quint16 EQMax2 = 0;
    quint16 gainSpan = 0;
    quint16 gainSteps = 0;
    quint16 gainMax = 0;
    quint16 gainMin = 0;
    QString softVersion;

    // The outputs the device has that the records hold.
    int outputsInUse() const { return std::min<int>(OutMaxCh, MacRec::channelCount); }

    MacRec macRec;      // the working copy the pages edit
    MacRec sentRec;     // as last queued for the device
    MacRec defaultRec;  // the factory state, fixed after start

    MacVar var;

    // Guards macRec and sentRec, the group-name and device texts of var, the
    // notes, the firmware image, the scene images, sendHead and sendList.
    //
    // The GUI thread edits macRec, the USB worker stores replies into it and
    // the link worker compares it with sentRec and builds frames, so every
    // read or write of these members that can race takes this lock, one
    // block, item or frame at a time. It is never held across a USB transfer,
    // a file write or a sleep. The device functions take it themselves; the
    // functions named ...Locked expect their caller to hold it. The limits
    // are written once before any worker starts and are read without it.
    mutable std::mutex recordMutex;

    std::unique_lock<std::mutex> lockRecords() const { return std::unique_lock<std::mutex>(recordMutex); }

    // What the link worker waits on while it has nothing to send or awaits a
    // reply: the USB worker notifies it for every report and at a stop, the
    // send queue for every frame queued, setUsbConnected for the connection.
    LinkWakeup linkWakeup;

    // Marks the device connected or not (var.usbConnected) and wakes the
    // link worker, which waits for a connection while there is none.
    void setUsbConnected(bool connected)
    {
        var.usbConnected = connected ? 1 : 0;
        linkWakeup.notify();
    }
};

extern MacData gMac;
