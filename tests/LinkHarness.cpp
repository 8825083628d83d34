#include "LinkHarness.h"

#include "LinkReset.h"

#include "device/DeviceCommands.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "device/USBThread.h"

#include <cstdio>

void resetLinkForThreads()
{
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
    const auto lock = gMac.lockRecords();
    gMac.macRec.output[editChannel].EQ[editBand].gain = gain;
}

quint16 deviceGain(const QString &path)
{
    quint16 gain = 0;
    EmulatedHid::withDevice(path,
                            [&gain](EmulatedDevice &d) { gain = d.group(0).output[editChannel].EQ[editBand].gain; });
    return gain;
}

void step(const char *what)
{
    std::fprintf(stderr, "-- %s\n", what);
    std::fflush(stderr);
}

LinkHarness::LinkHarness()
    : comThread(std::make_unique<COMThread>(nullptr))
{
    connect(comThread.get(), &COMThread::usb_connect, this, &LinkHarness::usbconnect);
    connect(comThread.get(), &COMThread::usb_send_error, this, &LinkHarness::usbsenderror);
    connect(comThread.get(), &COMThread::update, this, &LinkHarness::updateUI);
}

LinkHarness::~LinkHarness()
{
    stop();
}

void LinkHarness::start()
{
    comThread->start();
}

void LinkHarness::stop()
{
    comThread->stopThreads();
    comThread->wait();
    comThread->usb()->wait();
    comThread->state();
    comThread->usb()->hasStopped();
}

void LinkHarness::userDisconnect()
{
    gMac.var.scanPaused = 1;
    disconnectDevice();
    ++lostPopups;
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

void LinkHarness::usbconnect(QString)
{
    ++connects;
    markConnected();
    if (!gMac.var.upgradeRunning) {
        syncQueuedAt = std::chrono::steady_clock::now();
        syncInitList();
        showTransferProgress();
    }
}

void LinkHarness::usbsenderror()
{
    ++sendErrors;
    if (gMac.var.usbConnected)
        ++lostPopups;
    disconnectDevice();
    gMac.var.scanPaused = 0;
}

void LinkHarness::updateUI(ushort Type, ushort FrameType, ushort UserID, ushort DataType, ushort ChannelID,
                           ushort DataID)
{
    updates.append(Update{Type, FrameType, UserID, DataType, ChannelID, DataID});
    MacVar &var = gMac.var;
    switch (Type) {
    case COMThread::SendFailed:
        if (var.upgradeRunning)
            break;
        if (var.usbConnected)
            ++lostPopups;
        var.scanPaused = 1;
        disconnectDevice();
        break;
    case COMThread::TransferDone:
        var.progressShown = 0;
        break;
    case COMThread::Progress:
        if (FrameType == 0)
            var.progressShown = 0;
        break;
    case COMThread::StatusChanged: {
        const auto lock = gMac.lockRecords();
        if (gMac.macRec.system.mainSource != var.status)
            gMac.macRec.system.mainSource = quint8(var.status);
        break;
    }
    case COMThread::FirmwareMismatch:
        var.scanPaused = 1;
        disconnectDevice();
        ++lostPopups;
        break;
    default:
        break;
    }
}

void LinkHarness::markConnected()
{
    gMac.var.sendFailed = 0;
    gMac.setUsbConnected(true);
}

void LinkHarness::disconnectDevice()
{
    comThread->pauseUsb();
    MacVar &var = gMac.var;
    var.progressShown = 0;
    gMac.setUsbConnected(false);
    var.syncDone = 0;
}

void LinkHarness::showTransferProgress()
{
    if (gMac.var.usbConnected)
        gMac.var.progressShown = 1;
    gMac.var.sendTotal = sendListSize();
}
