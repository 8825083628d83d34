#pragma once

#include "device/MusicCh.h"
#include "device/OutputCh.h"
#include "device/SysData.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// One effect group as the emulated device keeps it (0 = the live group).
struct EmulatedGroup
{
    static constexpr int channelCount = 16;
    static constexpr int nameSize = 16;

    MusicCh music[channelCount];
    OutputCh output[channelCount];
    quint8 name[nameSize];
};

// A reply frame of the emulated device and when it is due: `delayMs` after
// the request (the backend waits; the device keeps no clock).
struct DeviceReply
{
    QByteArray frame;
    int delayMs = 0;

    // The frame cut into 64-byte input reports, the last zero-filled.
    QList<QByteArray> reports() const;
};

// The frames a fault of the emulated device hits; -1 matches any value.
struct DeviceFrameMatch
{
    int group = -1;
    int dataType = -1;
    int channel = -1;  // channel, or system item
    int dataId = -1;

    // True when each field agrees with its value here, or this one is -1.
    bool matches(int frameGroup, int frameDataType, int frameChannel, int frameDataId) const;
    // The same for the header of a frame; one too short for a header matches nothing.
    bool matchesFrame(const QByteArray &frame) const;
};

// The sound processor as the host sees it over USB: 64-byte output reports
// in, reply frames out. It stores what is written and answers reads from
// seven groups (live and six user groups), its system block, status byte,
// current group, passwords and firmware version, and takes firmware images.
// Faults can be switched on for the next frame or for frames of one item.
//
// Not thread-safe: call it from one thread (the emulated HID backend calls it
// from the USB worker's thread only).
class EmulatedDevice final
{
public:
    static constexpr int groupCount = 7;

    enum class Fault {
        NoAnswer,         // the frame is lost: not taken, not answered
        LateAnswer,       // taken; the reply is due delayMs later
        HeldAnswer,       // taken; the reply waits for releaseHeldReplies()
        DuplicateAnswer,  // taken; the reply is sent twice
        ErrorAnswer,      // not taken; answered with an error reply
        BadChecksum,      // taken; the reply's checksum is wrong
        BadTail,          // taken; the reply's tail is wrong
        WrongLength,      // taken; the reply carries one payload byte too few (an acknowledgement one too many)
    };

    using FrameMatch = DeviceFrameMatch;

    EmulatedDevice();

    // One output report as written after the report id (64 bytes). Returns
    // the replies that are due once a whole frame has come in; held replies
    // are kept back.
    QList<DeviceReply> writeReport(const QByteArray &report);
    QList<DeviceReply> releaseHeldReplies();

    // The frames (and upgrade preambles) that came in whole since the last
    // call, in order, whatever the device then did with them.
    QList<QByteArray> takeReceivedFrames();

    // `times` frames matching `match` get the fault (-1: every one).
    void addFault(Fault fault, const FrameMatch &match = {}, int times = 1, int delayMs = 0);
    void clearFaults();

    // The device switched its main source by itself (the status byte follows).
    void setMainSource(int source);
    // 16 bytes at most; its first 7 characters name the firmware family.
    void setFirmwareVersion(const QByteArray &version);
    QByteArray firmwareVersion() const;

    // True once after a factory reset: the device restarts, so the backend
    // unplugs it and plugs it in again.
    bool takeRestart();

    // The stored data, for tests to set up and check (group bounded to 0..6).
    EmulatedGroup &group(int g);
    const EmulatedGroup &group(int g) const;
    SysData &system() { return systemBlock; }
    const SysData &system() const { return systemBlock; }
    quint8 status() const { return systemBlock.mainSource; }
    int currentGroup() const { return curGroup; }
    void setCurrentGroup(int g) { curGroup = g; }
    QByteArray softPassword() const;
    QByteArray superPassword() const;
    void setPasswords(const QByteArray &soft, const QByteArray &super);

private:
    struct Request
    {
        int op = 0;
        int device = 0;
        int group = 0;
        int dataType = 0;
        int channel = 0;
        int dataId = 0;
        QByteArray payload;
    };
    struct FaultRule
    {
        Fault fault;
        FrameMatch match;
        int times;
        int delayMs;
    };
    struct Upgrade
    {
        bool entered = false;
        bool ready = false;  // erased (MCU) or entered (DSP): packets are taken
        int packets = 0;
        quint8 check = 0;
    };

    void restoreFactoryState();
    QList<DeviceReply> takeFrame(const QByteArray &frame);
    QList<DeviceReply> answer(const Request &request);
    bool takeFaultFor(const Request &request, FaultRule &rule);
    QByteArray handle(const Request &request);
    QByteArray handleWrite(const Request &request);
    QByteArray handleRead(const Request &request);
    QByteArray handleSystemWrite(const Request &request);
    QByteArray handleSystemRead(const Request &request);
    QByteArray handleUpgrade(const Request &request);
    static QByteArray frameBytes(const Request &request, quint8 op, const QByteArray &payload = {});
    static QByteArray damaged(QByteArray frame, Fault fault);

    EmulatedGroup groups[groupCount];
    SysData systemBlock;
    int curGroup = 0;
    quint8 soft[8] = {};
    quint8 super[8] = {};
    quint8 version[16] = {};
    Upgrade mcu;
    Upgrade dsp;
    bool restartPending = false;

    QByteArray incoming;  // the frame being received, whole reports
    QList<FaultRule> faults;
    QList<DeviceReply> held;
    QList<QByteArray> received;

    Q_DISABLE_COPY(EmulatedDevice)
};
