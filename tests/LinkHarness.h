#pragma once

#include "device/COMThread.h"
#include "device/DeviceConnection.h"
#include "hid/EmulatedHid.h"

#include <QList>
#include <QObject>

#include <chrono>
#include <functional>

// Puts the device data and the link state as they are when the program
// starts: factory data, nothing queued or connected.
void resetLinkForThreads();

// The same, with no device attached, the USB timing model off and the
// devices recording the frames they receive.
void resetEmulatedLink();

// The frames a device received apart from the status polls, and those of
// them with the given data type, channel or item, and data id (-1: any).
QList<EmulatedHid::ReceivedFrame> framesBesidesPolls(const QString &path);
QList<EmulatedHid::ReceivedFrame> framesFor(const QString &path, int dataType, int channel, int dataId = -1);

// Prints a marker line, so that a test that hangs shows where.
void step(const char *what);

// Whether the whole-machine export's read of group 3, output 0 heads the send
// queue: the read whose answer a test has the device hold to cut an export off.
bool heldExportReadIsFirst();

// The edit the end-to-end tests make: the gain of output 3, band 5, in the
// working record, and as the device's live group holds it.
constexpr int editChannel = 3;
constexpr int editBand = 5;
void editGain(quint16 gain);
quint16 deviceGain(const QString &path);

// The link with real threads, as the program keeps it: the program's own
// DeviceConnection, which this records. A device that opens is marked
// connected and synchronised, a frame unanswered twice or a wrong firmware
// family ends the connection, a failed write ends it and lets the USB worker
// search again, a changed status updates the main source. Creating it creates
// the link worker (and so the USB worker); start() starts the link worker.
class LinkHarness final : public QObject
{
    Q_OBJECT

public:
    struct Update
    {
        ushort type;
        ushort frameType;
        ushort group;
        ushort dataType;
        ushort channel;
        ushort dataId;
    };

    LinkHarness();
    ~LinkHarness() override;

    void start();
    // Stops both workers and waits for them.
    void stop();

    COMThread &link() { return connection.link(); }
    DeviceConnection &deviceConnection() { return connection; }

    // The user's disconnect (the connect button while connected).
    void userDisconnect();

    QList<Update> updatesOf(ushort type) const;
    int countOf(ushort type) const { return int(updatesOf(type).size()); }

    QList<Update> updates;
    std::chrono::steady_clock::time_point syncQueuedAt;  // of the last connection
    int connects = 0;
    int sendErrors = 0;
    int lostPopups = 0;  // "USB连接已断开!"

private:
    DeviceConnection connection;
};
