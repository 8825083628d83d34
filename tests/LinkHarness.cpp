/*
 * Resets the link state, reads back what the emulated devices received, and records what the real
 * link threads report. The harness connects its recorders in the constructor, before start() lets
 * the worker run, so no early signal is missed. Signals from the workers reach the recorders
 * through the event loop of the harness's thread, so the lists and counters need no lock, but a
 * test must let events run before it reads them.
 */
#include "LinkHarness.h"

#include "LinkReset.h"

#include "device/DeviceCommands.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "device/USBThread.h"

#include <cstdio>

void resetLinkForThreads()
{
    // Has to come first: it marks the device connected and synchronised, which the lines below
    // take back for a start without a device.
    resetLinkState();
    MacVar &var = gMac.var;
    var.usbConnected = 0;
    var.syncDone = 0;
    var.scanPaused = 0;
    var.sendFailed = 0;
    var.everSynced = 0;
    var.progressShown = 0;
    var.firmwareOk = 1;
    var.lastStatus = 0;
    var.status = 0;
    var.sendTotal = 0;
}

namespace {

bool isStatusPoll(const QByteArray &frame)
{
    // Compares the whole frame, so a frame that differs from the poll in one byte still counts as
    // a frame of its own.
    return frame == buildStatusPoll();
}

} // namespace

QList<EmulatedHid::ReceivedFrame> framesBesidesPolls(const QString &path)
{
    QList<EmulatedHid::ReceivedFrame> frames;
    for (const auto &frame : EmulatedHid::framesReceived(path)) {
        if (!isStatusPoll(frame.bytes))
            frames.append(frame);
    }
    return frames;
}

QList<EmulatedHid::ReceivedFrame> framesFor(const QString &path, int dataType, int channel, int dataId)
{
    const EmulatedDevice::FrameMatch match{-1, dataType, channel, dataId};
    QList<EmulatedHid::ReceivedFrame> frames;
    for (const auto &frame : framesBesidesPolls(path)) {
        if (match.matchesFrame(frame.bytes))
            frames.append(frame);
    }
    return frames;
}

void resetEmulatedLink()
{
    EmulatedHid::reset();
    EmulatedHid::setTimingModel(false);
    EmulatedHid::setRecording(true);
    resetLinkForThreads();
}

void editGain(quint16 gain)
{
    // Held until the function returns, as the link worker uses the same records from its own
    // thread.
    const auto lock = gMac.lockRecords();
    gMac.macRec.output[editChannel].EQ[editBand].gain = gain;
}

quint16 deviceGain(const QString &path)
{
    // Stays 0 if the device is not there to be read, so a test should edit to another value.
    quint16 gain = 0;
    EmulatedHid::withDevice(path,
                            [&gain](EmulatedDevice &d) { gain = d.group(0).output[editChannel].EQ[editBand].gain; });
    return gain;
}

bool heldExportReadIsFirst()
{
    const auto head = sendListHead();
    // An empty queue has no head, which must be ruled out before its bytes are read.
    return head && quint8(head->bytes[Frame::groupAt]) == 3
        && quint8(head->bytes[Frame::dataTypeAt]) == Frame::OutputData
        && quint8(head->bytes[Frame::channelAt]) == 0;
}

void step(const char *what)
{
    std::fprintf(stderr, "-- %s\n", what);
    // Pushes the marker out at once, so it is there even if the test hangs or is killed next.
    std::fflush(stderr);
}

// The connection, connected to the workers first, has reacted to their news
// by the time it is recorded here.
LinkHarness::LinkHarness()
{
    COMThread &comThread = connection.link();
    connect(&comThread, &COMThread::usb_connect, this, [this] { ++connects; });
    connect(&comThread, &COMThread::usb_send_error, this, [this] { ++sendErrors; });
    connect(&comThread, &COMThread::update, this,
            [this](ushort type, ushort frameType, ushort group, ushort dataType, ushort channel, ushort dataId) {
                updates.append(Update{type, frameType, group, dataType, channel, dataId});
            });
    connect(&connection, &DeviceConnection::connectedChanged, this, [this](bool connected) {
        // A disconnect leaves the time of the last connection in place.
        if (connected)
            syncQueuedAt = std::chrono::steady_clock::now();
    });
    connect(&connection, &DeviceConnection::connectionLost, this, [this] { ++lostPopups; });
}

LinkHarness::~LinkHarness()
{
    // Ends the workers before the members that the recorders write to are destroyed.
    stop();
}

void LinkHarness::start()
{
    connection.startLink();
}

void LinkHarness::stop()
{
    connection.stop();
    // Stopped is set last in the workers' run(): read after the join.
    link().state();
    link().usb()->hasStopped();
}

void LinkHarness::userDisconnect()
{
    connection.disconnectByUser();
}

QList<LinkHarness::Update> LinkHarness::updatesOf(ushort type) const
{
    QList<Update> found;
    for (const Update &u : updates) {
        if (u.type == type)
            found.append(u);
    }
    return found;
}
