#pragma once

#include "device/ChangeDetection.h"
#include "device/DeviceCommands.h"
#include "device/FrameBuilder.h"
#include "device/FrameReceiver.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "emulator/EmulatedDevice.h"

#include <QByteArray>
#include <QList>

#include <memory>

// Plays the link worker's stop-and-wait against an emulated device, without
// threads or time: each queue entry goes out in 64-byte reports, the replies
// come back byte by byte through the receiver at once (delays are ignored,
// held replies stay held), and an answered entry leaves the queue.
class LoopbackLink final
{
public:
    explicit LoopbackLink(EmulatedDevice &device) : device(device) {}

    // Sends the queue until it is empty; false when an entry stayed
    // unanswered after its second send (it stays queued).
    bool drain()
    {
        while (const auto entry = sendListHead()) {
            if (!sendUntilAnswered(entry->bytes))
                return false;
            removeSentEntry(entry->id);
            if (sendListSize() == 0 && !gMac.var.syncDone) {
                // The transfer is complete: what the replies wrote is not sent back.
                gMac.var.syncDone = 1;
                gMac.var.everSynced = 1;
                sendChangedData(false);
            }
        }
        return true;
    }

    // The link worker's idle pass: change detection, then what it queued.
    bool idlePass()
    {
        sendChangedData(true);
        return drain();
    }

    bool poll() { return sendUntilAnswered(buildStatusPoll()); }

    // Feeds reply frames to the receiver, report by report, byte by byte.
    static void deliver(const QList<DeviceReply> &replies)
    {
        for (const DeviceReply &reply : replies) {
            for (const QByteArray &report : reply.reports()) {
                for (char byte : report)
                    receiveByte(quint8(byte));
            }
        }
    }

    QList<QByteArray> sent;        // every entry sent, resends included
    QList<ReplyHeader> answers;    // the reply that answered each entry

private:
    bool sendUntilAnswered(const QByteArray &entry)
    {
        setFrameInFlight(entry);
        bool answered = false;
        for (int attempt = 0; attempt < 2 && !answered; ++attempt) {
            sent.append(entry);
            for (const QByteArray &report : frameReports(entry))
                deliver(device.writeReport(report));
            answered = isRawEntry(entry) || frameAnswered();
        }
        if (answered && !isRawEntry(entry))
            answers.append(answeringReply());
        clearFrameInFlight();
        return answered;
    }

    EmulatedDevice &device;
};

// A fresh emulated device and the link to it, for each test.
struct Loopback
{
    void reset()
    {
        link.reset();
        device = std::make_unique<EmulatedDevice>();
        link = std::make_unique<LoopbackLink>(*device);
    }

    std::unique_ptr<EmulatedDevice> device;
    std::unique_ptr<LoopbackLink> link;
};
