#pragma once

#include "LinkSnapshot.h"
#include "ReplyHeader.h"
#include "SendQueue.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>

class USBThread;

// The link worker: sends the send queue to the device one entry at a time,
// waits for the answer, sends once more when none came and reports an entry
// unanswered twice; when the queue is empty and the device synchronised it
// runs change detection and, if nothing changed, the status poll. It creates
// and starts the USB worker and relays its signals.
//
// Not moved to its thread: its slots run in the thread that created it, and
// update() reaches the receiver queued.
class COMThread final : public QThread
{
    Q_OBJECT

public:
    enum class State {
        NotStarted,
        WaitingForConnection,     // usbConnected clear: asleep until it is set
        Sending,                  // an entry is in flight
        IdlePass,                 // change detection and the status poll
        WaitingForTransfer,       // queue empty while not synchronised or upgrading
        WaitingForDisconnection,  // a frame unanswered twice was reported
        Stopped,
    };

    // update() types.
    enum UpdateType : ushort {
        SendFailed = 0,
        TransferDone = 2,  // FrameType 0x52 when a read of the transfer got an error reply
        Reply = 3,
        Progress = 4,
        StatusChanged = 5,
        FirmwareMismatch = 6,
    };

    explicit COMThread(QObject *parent);
    ~COMThread() override;

    // Ends both workers' loops; the caller then waits for both threads.
    void stopThreads();

    bool openUsb();
    // Opens the listed device with `path` (the device chooser's choice).
    bool openUsbPath(const QString &path);
    void resumeUsb();
    void pauseUsb();
    void emitSendFailed();

    // Cuts a queue entry into reports and hands them to the USB worker; true
    // when every report was written.
    bool sendData(const QByteArray &entry);

    USBThread *usb() const { return usbThread; }
    // Stopped is set last in run(); reading it after wait() joins the thread.
    State state() const { return currentState; }

signals:
    // `sent`: the upgrade flag and the entries left as this report left them
    // (a reply's entry is removed first).
    void update(ushort Type, ushort FrameType, ushort UserID, ushort DataType, ushort ChannelID, ushort DataID,
                const LinkSnapshot &sent);
    void usb_connect(QString dev_str);
    void usb_disconnect();
    void usb_send_error();

public slots:
    void rec_Usbconnect(QString dev_str);
    void rec_Usbdisconnect();
    void rec_Usbsenderror();

protected:
    void run() override;

private:
    enum class Wait {
        Answered,
        Unanswered,  // no answer after the second send
        Stopped,     // quitFlag, or the connection ended
        DeviceLost,  // an upgrade's device did not come back after a failed write
    };

    void turn();
    void sendEntry(const SendEntry &entry);
    void reportUnanswered(const QString &label, const QByteArray &frame);
    void endOfWait(const SendEntry &entry, bool answered, bool upgrading);
    void removeAnsweredEntry(const SendEntry &entry, const ReplyHeader &reply);
    void upgradeStepAnswered(const QByteArray &entry, const ReplyHeader &reply);
    void failUpgrade(const QByteArray &entry, bool reported);
    void idlePass();
    void reportStatusChange();

    Wait exchange(const QByteArray &frame);
    bool deliver(const QByteArray &frame);
    bool waitForAnswer(std::chrono::milliseconds most);
    bool pauseBeforeErase();
    const QByteArray &statusPoll();
    const QList<QByteArray> &reportsOf(const QByteArray &entry);
    void pause(std::chrono::milliseconds duration);
    void pauseUnlessQueued(std::chrono::milliseconds duration);
    template<typename Done>
    void pauseUntil(std::chrono::steady_clock::time_point end, Done done);
    void emitUpdate(ushort type, ushort frameType = 0, const ReplyHeader &reply = {});

    std::atomic<bool> quitFlag{false};
    std::atomic<State> currentState{State::NotStarted};
    int RetryCnt = 0;  // sends of the entry in flight that timed out
    USBThread *usbThread;
    // The idle pass sends the status poll 20 times a second: it is built
    // once for the device id it was built with, and the reports of the
    // entry sent last are cut once. This thread's own.
    QByteArray statusPollFrame;
    quint16 statusPollDeviceId = 0;
    QByteArray reportsEntry;
    QList<QByteArray> entryReports;

    Q_DISABLE_COPY(COMThread)
};
