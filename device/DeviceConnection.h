#pragma once

#include "LinkSnapshot.h"

#include <QObject>
#include <QString>

class COMThread;

// The connection to the device as the program keeps it: owns the link worker
// (and through it the USB worker), reacts to their news and to the user's
// connect button, and settles the device data and the link state. It shows
// nothing: it emits what its owner shows. Created and used in the GUI thread;
// the workers' signals reach it queued.
class DeviceConnection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DeviceConnection)

public:
    explicit DeviceConnection(QObject *parent = nullptr);
    // Stops both workers and waits for them.
    ~DeviceConnection() override;

    COMThread &link() const { return *comThread; }

    void startLink();
    // Stops both workers and waits for them; the owner calls it before it
    // destroys what the workers' news reach.
    void stop();

    // The owner's 100 ms tick: starts the link worker on the tenth, opens a
    // device that stopped answering again every 31 ticks, and tells how a
    // whole-machine transfer it was asked to watch ended.
    void tick();

    // The connect button: disconnects while connected, resumes the device
    // after the user's disconnect, otherwise opens the one device there is or
    // asks for a choice.
    void toggleConnection();
    // Opens the listed device with `path` (the device chooser's answer).
    void openChosenDevice(const QString &path);
    void disconnectByUser();

    void markConnected();
    // Ends the connected state: the USB worker stops using the device, and a
    // whole-machine transfer under way ends as interrupted.
    void disconnectDevice();

    // The frames just queued make a transfer whose progress is shown; its
    // total is taken afresh.
    void startTransfer();

    // Tell, on a later tick, how the whole-machine export or write just
    // started ends.
    void watchWholeExport();
    void watchWholeWrite();

public slots:
    void onUsbConnected(const QString &devStr);
    void onReadFailed();
    void onSendFailed();
    // The link worker's update(), by COMThread::UpdateType, judged by what
    // held when it was sent.
    void onUpdate(ushort type, ushort frameType, ushort group, ushort dataType, ushort channel, ushort dataId,
                  const LinkSnapshot &sent);

signals:
    void connectedChanged(bool connected);
    // "USB连接已断开!"
    void connectionLost();
    // The connect button found no device ("未连接设备!"), or several.
    void noDeviceFound();
    void deviceChoiceNeeded();

    void transferStarted();
    void transferProgress(int percent);
    // Hides the display; a transfer that ended by its frames being answered
    // has reported 100 % first.
    void transferEnded();
    // A transfer's end was reported; `complete` is false when a read of it
    // was refused ("数据同步失败！"). The device data may have changed.
    void transferDone(bool complete);

    // The device switched its main source.
    void mainSourceChanged();
    // A reply sent during an upgrade, or to an upgrade's end packet.
    void upgradeReply(ushort frameType, ushort group, ushort dataType, ushort channel, ushort dataId,
                      const LinkSnapshot &sent);
    // The device acknowledged the MCU upgrade's end packet; any other answer
    // to it, the link's report of a failed upgrade included, fails it.
    void upgradeFinished();
    void upgradeFailed();
    void factoryResetDone();

    void wholeExportEnded(bool written);
    // A whole-machine write cut off by the end of the connection.
    void wholeWriteFailed();

private:
    void endConnection(bool showLost, bool pauseScanning);
    void synchronise();
    void takeReply(ushort frameType, ushort group, ushort dataType, ushort channel, ushort dataId,
                   const LinkSnapshot &sent);
    void takeProgress(ushort framesLeft);
    void endTransferProgressIfOver();
    void endTransferProgress();
    void takeTransferDone(ushort frameType);
    void takeStatusChange();
    void reportEndedWholeExport();
    void reportEndedWholeWrite();

    COMThread *comThread;
    quint8 startTicks = 1; // the link worker has not started while not 0
    quint8 reopenTicks = 0;
    // A whole-machine export whose outcome has not been told yet.
    bool wholeExportPending = false;
    // A whole-machine load still being written to the device.
    bool wholeWritePending = false;
    // From the report of a failed upgrade's end to the next reply: the
    // progress reports between end the display where the last one before
    // the failure left the bars (the queue the failure emptied was not sent).
    bool failedUpgradeHoldsTheBars = false;
};
