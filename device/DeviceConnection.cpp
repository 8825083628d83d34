#include "DeviceConnection.h"

#include "COMThread.h"
#include "DeviceCommands.h"
#include "DeviceLock.h"
#include "FrameFormat.h"
#include "LogCategories.h"
#include "MacData.h"
#include "SendQueue.h"
#include "TransferProgress.h"
#include "USBThread.h"
#include "UsbDeviceList.h"
#include "WholeMachineExport.h"
#include "WholeMachineWrite.h"

namespace {

constexpr quint8 startAfter = 10;  // the link worker starts on the tenth tick
constexpr quint8 reopenAfter = 30; // a re-open every 31 ticks

} // namespace

DeviceConnection::DeviceConnection(QObject *parent)
    : QObject(parent)
    , comThread(new COMThread(this))
{
    comThread->setObjectName(QStringLiteral("comThread"));
    connect(comThread, &COMThread::update, this, &DeviceConnection::onUpdate);
    connect(comThread, &COMThread::usb_connect, this, &DeviceConnection::onUsbConnected);
    connect(comThread, &COMThread::usb_disconnect, this, &DeviceConnection::onReadFailed);
    connect(comThread, &COMThread::usb_send_error, this, &DeviceConnection::onSendFailed);
}

DeviceConnection::~DeviceConnection()
{
    stop();
}

void DeviceConnection::startLink()
{
    startTicks = 0;
    comThread->start();
}

void DeviceConnection::stop()
{
    comThread->stopThreads();
    comThread->wait();
    comThread->usb()->wait();
}

void DeviceConnection::tick()
{
    if (startTicks != 0 && ++startTicks > startAfter)
        startLink();

    const MacVar &var = gMac.var;
    if (!var.usbConnected && var.everSynced && var.sendFailed && ++reopenTicks > reopenAfter) {
        comThread->openUsb();
        reopenTicks = 0;
    }

    reportEndedWholeExport();
    reportEndedWholeWrite();
}

// ---------------------------------------------------------------- the user's connect button

void DeviceConnection::toggleConnection()
{
    MacVar &var = gMac.var;
    if (var.usbConnected) {
        disconnectByUser();
        return;
    }
    if (var.scanPaused) {
        comThread->resumeUsb();
        var.scanPaused = 0;
        markConnected();
        synchronise();
        return;
    }
    switch (usbDevCount.load()) {
    case 0:
        emit noDeviceFound();
        break;
    case 1:
        // The one device there is, whatever an earlier choice left in the index.
        usbDevIndex = 0;
        comThread->openUsb();
        break;
    default:
        emit deviceChoiceNeeded();
        break;
    }
}

// The chosen row names its device by path: a device that has gone since the
// chooser was filled is not replaced by whichever took its place in the list.
void DeviceConnection::openChosenDevice(const QString &path)
{
    const int index = usbDevIndex;
    if (index < 0 || index >= usbDevCount)
        return;
    qCDebug(lcLink).noquote() << "USB选择连接 curPath：" << path;
    if (!comThread->openUsbPath(path))
        qCWarning(lcLink).noquote() << "USB选择连接失败，设备已不在列表中：" << path;
}

void DeviceConnection::disconnectByUser()
{
    endConnection(true, true);
}

// ---------------------------------------------------------------- connected and disconnected

void DeviceConnection::markConnected()
{
    gMac.var.sendFailed = 0;
    gMac.setUsbConnected(true);
    emit connectedChanged(true);
}

void DeviceConnection::disconnectDevice()
{
    comThread->pauseUsb();
    MacVar &var = gMac.var;
    var.progressShown = 0;
    gMac.setUsbConnected(false);
    var.syncDone = 0;
    // An export or a whole-machine write cut off here can no longer
    // complete: settle it now rather than when the link worker next looks.
    interruptWholeMachineTransfers();
    emit connectedChanged(false);
}

// Scanning is paused before the USB worker is sent back to its scanning
// state, so that it cannot re-open the device in between.
void DeviceConnection::endConnection(bool showLost, bool pauseScanning)
{
    if (showLost)
        emit connectionLost();
    gMac.var.scanPaused = pauseScanning ? 1 : 0;
    disconnectDevice();
}

void DeviceConnection::synchronise()
{
    syncInitList();
    startTransfer();
}

void DeviceConnection::onUsbConnected(const QString &devStr)
{
    qCDebug(lcLink).noquote() << "MainWindow USB连接成功：" << devStr;
    markConnected();
    if (!gMac.var.upgradeRunning)
        synchronise();
}

void DeviceConnection::onReadFailed()
{
    qCWarning(lcLink).noquote() << "3：读取USB设备数据失败";
    endConnection(gMac.var.usbConnected, false);
}

void DeviceConnection::onSendFailed()
{
    qCWarning(lcLink).noquote() << "4：写入USB设备数据失败";
    endConnection(gMac.var.usbConnected, false);
    qCWarning(lcLink).noquote() << "USB发送失败";
}

// ---------------------------------------------------------------- the link worker's news

void DeviceConnection::onUpdate(ushort type, ushort frameType, ushort group, ushort dataType, ushort channel,
                                ushort dataId, const LinkSnapshot &sent)
{
    MacVar &var = gMac.var;
    switch (type) {
    case COMThread::SendFailed:
        qCWarning(lcLink).noquote() << "2：通信失败";
        // An upgrade ends on its own terms: the link worker reports how. A
        // report that comes after the connection has ended belongs to it: a
        // failed write ended it (and asked for a rescan), and the frame sent
        // to the absent device went unanswered while the window was slow to
        // take that news. Pausing the scan now would never find the device
        // again.
        if (!var.upgradeRunning && var.usbConnected)
            endConnection(true, true);
        break;
    case 1: // connected; the link worker reports it through usb_connect instead
        markConnected();
        break;
    case COMThread::TransferDone:
        takeTransferDone(frameType);
        break;
    case COMThread::Reply:
        takeReply(frameType, group, dataType, channel, dataId, sent);
        break;
    case COMThread::Progress:
        takeProgress(frameType);
        break;
    case COMThread::StatusChanged:
        takeStatusChange();
        break;
    case COMThread::FirmwareMismatch:
        qCWarning(lcLink).noquote() << "5：固件版本不对通信失败";
        endConnection(true, true);
        break;
    default:
        break;
    }
}

// A read answered by an error reply left data unread: the transfer is not
// complete. The end of the display comes first, as an empty queue ends it: a
// transfer that was over before progressShown was set reported no progress.
void DeviceConnection::takeTransferDone(ushort frameType)
{
    const bool complete = frameType != Frame::ErrorReply;
    if (complete)
        qCDebug(lcLink).noquote() << "数据同步完成!";
    else
        qCWarning(lcLink).noquote() << "数据同步失败！";
    endTransferProgressIfOver();
    usbSyncSeen = 1;
    gMac.var.encrypted = isLockedMarker(lockMarker()) ? 1 : 0;
    emit transferDone(complete);
}

// "升级完成！" follows the device's acknowledgement of the MCU end packet
// only: a refused or failed upgrade is reported as such by the upgrade's
// own screen. A reply sent during an upgrade belongs to it, however late it
// is taken: by then the upgrade may have failed.
void DeviceConnection::takeReply(ushort frameType, ushort group, ushort dataType, ushort channel, ushort dataId,
                                 const LinkSnapshot &sent)
{
    const bool upgradeEnd = channel == Frame::MCU_UPGRADE_END || channel == Frame::DSP_UPGRADE_END;
    failedUpgradeHoldsTheBars = upgradeEnd && frameType != Frame::Ack;
    if (sent.upgradeRunning || upgradeEnd) {
        emit upgradeReply(frameType & 0xFF, group & 0xFF, dataType & 0xFF, channel & 0xFF, dataId & 0xFF, sent);
        if (channel == Frame::MCU_UPGRADE_END) {
            if (frameType == Frame::Ack)
                emit upgradeFinished();
            else
                emit upgradeFailed();
            return;
        }
    }
    if (dataType == Frame::SystemData && frameType == Frame::Ack && channel == Frame::RESTORE_FACTORY_DEVICE)
        emit factoryResetDone();
}

// ---------------------------------------------------------------- progress

// The total is taken for every transfer: a bar that follows an earlier
// transfer's total would run past 100 or stop short of it.
void DeviceConnection::startTransfer()
{
    // Nothing would end a progress display over a transfer that is over
    // already.
    if (startTransferProgress() != TransferStart::AlreadyOver)
        emit transferStarted();
}

// The entries left as the report gives them: the queue may have been
// emptied since, by a failed upgrade, which would read as all sent. A late
// report of an earlier, longer transfer reads as nothing sent of this one.
void DeviceConnection::takeProgress(ushort framesLeft)
{
    if (framesLeft == 0) {
        endTransferProgressIfOver();
        return;
    }
    const int total = gMac.var.sendTotal;
    if (total == 0)
        return;
    const int percent = static_cast<int>(static_cast<double>(total - framesLeft) / total * 100);
    emit transferProgress(qMax(0, percent));
}

// The window can take a transfer's end late, when the user has already
// started the next one (a save right after a recall): the next transfer's
// display stays until its own frames are answered.
void DeviceConnection::endTransferProgressIfOver()
{
    if (sendListSize() == 0)
        endTransferProgress();
}

void DeviceConnection::endTransferProgress()
{
    gMac.var.progressShown = 0;
    if (!failedUpgradeHoldsTheBars)
        emit transferProgress(100);
    emit transferEnded();
}

void DeviceConnection::takeStatusChange()
{
    {
        const auto lock = gMac.lockRecords();
        const int status = gMac.var.status;
        if (gMac.macRec.system.mainSource == status)
            return;
        gMac.macRec.system.mainSource = static_cast<quint8>(status & 0xFF);
    }
    emit mainSourceChanged();
}

// ---------------------------------------------------------------- whole-machine transfers

void DeviceConnection::watchWholeExport()
{
    wholeExportPending = true;
}

void DeviceConnection::watchWholeWrite()
{
    wholeWritePending = wholeWriteOutcome() == WholeWriteOutcome::Writing;
}

void DeviceConnection::reportEndedWholeExport()
{
    if (!wholeExportPending)
        return;
    switch (wholeExportOutcome()) {
    case WholeExportOutcome::Reading:
        return;
    case WholeExportOutcome::Written:
        emit wholeExportEnded(true);
        break;
    case WholeExportOutcome::Failed:
    case WholeExportOutcome::Interrupted:
        emit wholeExportEnded(false);
        break;
    case WholeExportOutcome::None:
        break;
    }
    wholeExportPending = false;
}

// A whole-machine load that the end of the connection cut off has failed;
// one that was written says nothing (the progress showed it).
void DeviceConnection::reportEndedWholeWrite()
{
    if (!wholeWritePending || wholeWriteOutcome() == WholeWriteOutcome::Writing)
        return;
    if (wholeWriteOutcome() == WholeWriteOutcome::Interrupted)
        emit wholeWriteFailed();
    wholeWritePending = false;
}
