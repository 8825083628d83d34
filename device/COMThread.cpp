#include "COMThread.h"

#include "ChangeDetection.h"
#include "DeviceCommands.h"
#include "FrameBuilder.h"
#include "FrameDump.h"
#include "FrameFormat.h"
#include "FrameReceiver.h"
#include "LogCategories.h"
#include "MacData.h"
#include "USBThread.h"
#include "WholeMachineWrite.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using namespace Frame;

namespace {

// The reply wait is counted in 10 ms ticks: 50, or 500 during an upgrade.
constexpr auto tick = 10ms;
constexpr int replyTicks = 50;
constexpr int upgradeReplyTicks = 500;

constexpr auto transferPause = 1ms;
constexpr auto idlePause = 50ms;     // gathers a drag's edits into one frame per item
constexpr auto erasePause = 2000ms;  // the device needs it after entering its loader
constexpr auto reopenPatience = 5000ms;

int itemOf(const QByteArray &frame)
{
    return frame.size() > channelAt ? quint8(frame[channelAt]) : -1;
}

bool isUpgradeFrame(const QByteArray &frame)
{
    const int item = itemOf(frame);
    return !isRawEntry(frame) && frame.size() > channelAt && quint8(frame[dataTypeAt]) == SystemData
        && item >= MCU_UPGRADE_ENTER && item <= DSP_UPGRADE_END;
}

bool isReadRequest(const QByteArray &frame)
{
    return !isRawEntry(frame) && frame.size() > opAt && quint8(frame[opAt]) == Read;
}

bool isUpgradeEnd(const QByteArray &frame)
{
    const int item = itemOf(frame);
    return isUpgradeFrame(frame) && (item == MCU_UPGRADE_END || item == DSP_UPGRADE_END);
}

// The end item of the upgrade that `entry` belongs to (the preamble tells
// nothing: the frames queued after it do).
int upgradeEndItem(const QByteArray &entry)
{
    int item = isUpgradeFrame(entry) ? itemOf(entry) : -1;
    if (item < 0) {
        const auto lock = gMac.lockRecords();
        for (const QByteArray &queued : gMac.var.sendList) {
            if (isUpgradeFrame(queued)) {
                item = itemOf(queued);
                break;
            }
        }
    }
    return item >= DSP_UPGRADE_ENTER ? DSP_UPGRADE_END : MCU_UPGRADE_END;
}

} // namespace

COMThread::COMThread(QObject *parent)
    : QThread(parent)
    , usbThread(new USBThread(this))
{
    qRegisterMetaType<LinkSnapshot>();
    connect(usbThread, &USBThread::usb_connect, this, &COMThread::rec_Usbconnect);
    connect(usbThread, &USBThread::usb_disconnect, this, &COMThread::rec_Usbdisconnect);
    connect(usbThread, &USBThread::usb_send_error, this, &COMThread::rec_Usbsenderror);
    usbThread->start();
}

COMThread::~COMThread()
{
    stopThreads();
    wait();
    usbThread->wait();
    // Reading the states set last in run() joins both threads as
    // ThreadSanitizer sees it (QThread::wait synchronises out of its view).
    state();
    usbThread->hasStopped();
}

void COMThread::stopThreads()
{
    quitFlag = true;
    usbThread->stop();
}

bool COMThread::openUsb()
{
    return usbThread->open_usb();
}

bool COMThread::openUsbPath(const QString &path)
{
    return usbThread->openUsbPath(path);
}

void COMThread::resumeUsb()
{
    usbThread->setLinkState(USBThread::LinkState::Reading);
}

void COMThread::pauseUsb()
{
    usbThread->setLinkState(USBThread::LinkState::Scanning);
}

void COMThread::emitSendFailed()
{
    emitUpdate(SendFailed);
}

void COMThread::rec_Usbconnect(QString dev_str)
{
    emit usb_connect(dev_str);
}

void COMThread::rec_Usbdisconnect()
{
    emit usb_disconnect();
}

void COMThread::rec_Usbsenderror()
{
    emit usb_send_error();
}

bool COMThread::sendData(const QByteArray &entry)
{
    if (entry.isEmpty()) {
        qCWarning(lcLink).noquote() << "sendData bytes.isEmpty()!";
        return false;
    }
    usbThread->expectFrameAt(Clock::now());
    return usbThread->writeReports(reportsOf(entry));
}

const QList<QByteArray> &COMThread::reportsOf(const QByteArray &entry)
{
    if (!entry.isSharedWith(reportsEntry)) {
        reportsEntry = entry;
        entryReports = frameReports(entry);
    }
    return entryReports;
}

const QByteArray &COMThread::statusPoll()
{
    if (statusPollFrame.isEmpty() || statusPollDeviceId != gMac.deviceId) {
        statusPollDeviceId = gMac.deviceId;
        statusPollFrame = buildStatusPoll();
    }
    return statusPollFrame;
}

void COMThread::run()
{
    while (!quitFlag)
        turn();
    qCDebug(lcLink).noquote() << QStringLiteral("COMThread quit") + QString(85, QLatin1Char('-'))
            + QStringLiteral("》");
    currentState = State::Stopped;
}

void COMThread::turn()
{
    const MacVar &var = gMac.var;
    if (!var.usbConnected) {
        currentState = State::WaitingForConnection;
        interruptWholeMachineTransfers();
        gMac.linkWakeup.wait([this] { return quitFlag || gMac.var.usbConnected; });
        return;
    }
    if (const auto entry = sendListHead()) {
        currentState = State::Sending;
        sendEntry(*entry);
        return;
    }
    if (var.syncDone && !var.upgradeRunning) {
        currentState = State::IdlePass;
        idlePass();
        return;
    }
    currentState = State::WaitingForTransfer;
    pause(transferPause);
}

void COMThread::sendEntry(const SendEntry &entry)
{
    MacVar &var = gMac.var;
    const QByteArray &bytes = entry.bytes;
    if (isIapWaitPacket(bytes) && !pauseBeforeErase()) {
        if (!quitFlag)
            failUpgrade(bytes, false);
        return;
    }
    const bool upgrading = var.upgradeRunning;
    const Wait result = exchange(bytes);
    const bool replied = frameAnswered();
    clearFrameInFlight();
    switch (result) {
    case Wait::Answered:
        endOfWait(entry, true, upgrading);
        break;
    case Wait::Stopped:
        endOfWait(entry, replied, upgrading);
        break;
    case Wait::Unanswered:
        // It stays first in the queue and goes again once connected anew.
        if (upgrading) {
            logFrame(QStringLiteral("RetryCnt 3 发送失败"), bytes);
            var.sendFailed = 1;
            failUpgrade(bytes, false);
        } else {
            reportUnanswered(QStringLiteral("RetryCnt 3 发送失败"), bytes);
        }
        break;
    case Wait::DeviceLost:
        failUpgrade(bytes, false);
        break;
    }
}

// Reported with update() type 0, which the window answers by ending the
// connection: until it has, nothing more goes out (a third send would reach a
// device the window already calls lost). During an upgrade the window
// ignores the report, so an upgrade started meanwhile goes on.
void COMThread::reportUnanswered(const QString &label, const QByteArray &frame)
{
    MacVar &var = gMac.var;
    emitSendFailed();
    logFrame(label, frame);
    var.sendFailed = 1;
    currentState = State::WaitingForDisconnection;
    gMac.linkWakeup.wait([this] { return quitFlag || !gMac.var.usbConnected || gMac.var.upgradeRunning; });
}

void COMThread::endOfWait(const SendEntry &entry, bool answered, bool upgrading)
{
    MacVar &var = gMac.var;
    if (answered) {
        // The preamble is not a frame: nothing answers it. The report says
        // what is left after this entry.
        const bool raw = isRawEntry(entry.bytes);
        const ReplyHeader reply = raw ? ReplyHeader{} : answeringReply();
        removeAnsweredEntry(entry, reply);
        if (!raw)
            emitUpdate(Reply, reply.op, reply);
        if (!var.firmwareOk)
            emitUpdate(FirmwareMismatch);
        if (upgrading && isUpgradeFrame(entry.bytes))
            upgradeStepAnswered(entry.bytes, reply);
    }
    if (var.progressShown)
        emitUpdate(Progress, ushort(sendListSize()));
    if (sendListSize() == 0 && !var.syncDone) {
        var.syncDone = 1;
        var.everSynced = 1;
        sendChangedData(false);
        bool readRefused = false;
        {
            const auto lock = gMac.lockRecords();
            std::swap(readRefused, var.transferReadRefused);
        }
        emitUpdate(TransferDone, readRefused ? ErrorReply : 0);
    }
}

// In one step with the removal, so that a queue emptied meanwhile (a new
// synchronisation) takes none of this entry's news.
void COMThread::removeAnsweredEntry(const SendEntry &entry, const ReplyHeader &reply)
{
    const auto lock = gMac.lockRecords();
    MacVar &var = gMac.var;
    if (!removeSentEntryLocked(entry.id))
        return;
    noteEntryAnsweredLocked(entry.id);
    if (reply.op == ErrorReply && isReadRequest(entry.bytes) && !var.syncDone)
        var.transferReadRefused = true;
}

// An error reply to any step ends the upgrade as failed; any reply to the
// end packet ends it (the receiver has ended it on an acknowledgement).
void COMThread::upgradeStepAnswered(const QByteArray &entry, const ReplyHeader &reply)
{
    if (isUpgradeEnd(entry)) {
        if (reply.op != Ack)
            failUpgrade(entry, reply.op == ErrorReply);
    } else if (reply.op == ErrorReply) {
        failUpgrade(entry, false);
    }
}

// Reported the way the device reports a failed image, unless the device's own
// answer to the end packet already did. When the device is gone the
// connection ends as after a failed write, so that scanning finds it again.
void COMThread::failUpgrade(const QByteArray &entry, bool reported)
{
    const int endItem = upgradeEndItem(entry);
    qCWarning(lcLink).noquote() << "升级失败" << endItem;
    if (!reported)
        emitUpdate(Reply, ErrorReply, ReplyHeader{ErrorReply, 0, SystemData, quint8(endItem), 0});
    gMac.var.upgradeRunning = 0;
    clearSendList();
    emitUpdate(Progress, 0);
    if (usbThread->openPath().isEmpty()) {
        qCWarning(lcLink).noquote() << "升级失败，设备已断开";
        emit usb_send_error();
    }
}

void COMThread::idlePass()
{
    MacVar &var = gMac.var;
    var.queuedFlag = 0;
    sendChangedData(true);
    if (var.queuedFlag) {
        pause(idlePause);
        return;
    }
    const QByteArray &poll = statusPoll();
    usbThread->expectPauseAfterAnswer(true);
    const Wait result = exchange(poll);
    usbThread->expectPauseAfterAnswer(false);
    clearFrameInFlight();
    if (result == Wait::Answered) {
        reportStatusChange();
    } else if (result == Wait::Unanswered) {
        reportUnanswered(QStringLiteral("灯包 3 发送失败"), poll);
        return;
    }
    pauseUnlessQueued(idlePause);
}

void COMThread::reportStatusChange()
{
    MacVar &var = gMac.var;
    const int status = var.status;
    if (status == var.lastStatus)
        return;
    var.lastStatus = status;
    const ReplyHeader reply = answeringReply();
    emitUpdate(StatusChanged, reply.op, reply);
}

// Sends `frame` and waits for its answer, sending it once more when the
// first wait ends without one.
COMThread::Wait COMThread::exchange(const QByteArray &frame)
{
    const MacVar &var = gMac.var;
    setFrameInFlight(frame);
    for (RetryCnt = 0;;) {
        if (!deliver(frame))
            return Wait::DeviceLost;
        if (isRawEntry(frame))
            return Wait::Answered;
        const int ticks = var.upgradeRunning ? upgradeReplyTicks : replyTicks;
        if (waitForAnswer(ticks * tick))
            return Wait::Answered;
        if (quitFlag || !var.usbConnected)
            return Wait::Stopped;
        if (++RetryCnt > 1)
            return Wait::Unanswered;
    }
}

// False only when an upgrade lost its device: outside an upgrade a failed
// write shows as a missing answer; during one the device may be coming back
// from a restart, under its old path or a new one.
bool COMThread::deliver(const QByteArray &frame)
{
    if (sendData(frame) || !gMac.var.upgradeRunning)
        return true;
    return usbThread->reopenDevice(reopenPatience) && sendData(frame);
}

bool COMThread::waitForAnswer(std::chrono::milliseconds most)
{
    gMac.linkWakeup.waitUntil(Clock::now() + most, [this] { return frameAnswered() || quitFlag; });
    return frameAnswered();
}

bool COMThread::pauseBeforeErase()
{
    qCDebug(lcLink).noquote() << "在进入iap包后，要等一会再发擦除包";
    pause(erasePause);
    return !quitFlag && usbThread->reopenDevice(reopenPatience);
}

// Sleeps unless stopping.
void COMThread::pause(std::chrono::milliseconds duration)
{
    pauseUntil(Clock::now() + duration, [this] { return quitFlag.load(); });
}

// The pause after the status poll: a frame that a command or a transfer
// queues (idlePass cleared queuedFlag before change detection) ends it, so
// the frame does not wait out the rest of the pause.
void COMThread::pauseUnlessQueued(std::chrono::milliseconds duration)
{
    pauseUntil(Clock::now() + duration, [this] { return quitFlag || gMac.var.queuedFlag; });
}

// The USB worker is told when the pause ends: its reads end by then, so the
// frame of the next turn has no read to wait out.
template<typename Done>
void COMThread::pauseUntil(Clock::time_point end, Done done)
{
    usbThread->expectFrameAt(end);
    gMac.linkWakeup.waitUntil(end, done);
    usbThread->expectFrameAt(Clock::now());
}

void COMThread::emitUpdate(ushort type, ushort frameType, const ReplyHeader &reply)
{
    emit update(type, frameType, reply.group, reply.dataType, reply.channel, reply.dataId, LinkSnapshot::now());
}
