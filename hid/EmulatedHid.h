#pragma once

#include "emulator/EmulatedDevice.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// The emulated HID backend: hidapi's hid_* functions over EmulatedDevice
// objects, for the tests and the benchmark. These functions set up and watch
// the devices; they may be called from any thread.
//
// Timing model (on by default): each 64-byte report takes 1 ms on the wire
// in either direction, so hid_write returns once its report has gone out
// and a reply's reports arrive one per millisecond after the frame is
// complete. Off, writes and replies take no time (a reply's own delay still
// holds).
//
// As with hidraw, input reports wait only for an open handle: those not read
// when the device's last handle closes are dropped, and none is kept while
// no handle is open.
namespace EmulatedHid {

using Clock = std::chrono::steady_clock;

// A frame as a device received it, when its last report arrived, and how
// many reports its replies took.
struct ReceivedFrame
{
    Clock::time_point at;
    QByteArray bytes;
    int replyReports = 0;
};

// Removes every device, turns the timing model on and recording off.
void reset();
void setTimingModel(bool on);

// While on, each device keeps the frames it receives for framesReceived();
// off (the default, as in talvek55r-emulated), it keeps none.
void setRecording(bool on);

// A new device, plugged in at `path`.
void attach(const QString &path, const QString &serial = QStringLiteral("TV0001"),
            quint16 vendorId = 0x0483, quint16 productId = 0x5750);
// The device at `path` is gone for good.
void detach(const QString &path);

// The device at `path` is unplugged (its handles fail from now on), and
// plugged in again, the same device under a new path.
void unplug(const QString &path);
void replug(const QString &path, const QString &newPath);

// The device's next `count` writes fail, the device staying where it is.
void failNextWrites(const QString &path, int count);

// The device's next write takes `duration` before it goes through, as a
// device that does not take its output report; an unplug or reset ends the
// wait at once, and the write fails.
void stallNextWrite(const QString &path, std::chrono::milliseconds duration);
// Whether the stall set by stallNextWrite still waits for its write: false
// once a write has begun it (or when none was set).
bool writeStallPending(const QString &path);
// Ends the stall of a write under way at once: the write goes through.
void endWriteStall(const QString &path);

// While `refused`, opening the device fails, as a node the user has no
// access to does; it is still listed.
void refuseOpen(const QString &path, bool refused);

// After the device has answered a frame matching `match`, it is unplugged
// at the host's next write (which fails); it comes back at once under the
// first path of `replugAs`, and each further path gets another device with
// the same serial number.
void unplugAfterFrame(const QString &path, const EmulatedDevice::FrameMatch &match,
                      const QStringList &replugAs = {});

// After the device has answered a frame matching `match`, its next `count`
// writes fail, the device staying where it is.
void failWritesAfterFrame(const QString &path, const EmulatedDevice::FrameMatch &match, int count);

// Sends the replies the device held back (Fault::HeldAnswer).
void releaseHeldReplies(const QString &path);

// Calls `use` with the device at `path`, under the backend's lock.
void withDevice(const QString &path, const std::function<void(EmulatedDevice &)> &use);

// Every frame the device at `path` has received while recording, across
// re-plugs.
QList<ReceivedFrame> framesReceived(const QString &path);

} // namespace EmulatedHid
