/*
 * Rebuilds frames from the incoming byte stream, stores what they carry and matches them to the
 * request in flight. receiveByte hunts for the start mark, collects the frame in rxBuf and hands
 * one with a good tail and checksum to dispatchFrame, which stores it under the record lock. The
 * sending side calls setFrameInFlight before it transmits, checks frameAnswered and then reads
 * answeringReply. The two sides meet in frameInFlight and answerHead, both kept under the lock,
 * and in the atomic replyFlag, which is raised last.
 */
#include "FrameReceiver.h"

#include "BlockDecoder.h"
#include "FirmwareUpgrade.h"
#include "FrameFormat.h"
#include "LogCategories.h"
#include "MacData.h"
#include "WholeMachineExport.h"

#include <cstring>

namespace {

using namespace Frame;

constexpr int rxHeaderLength = headerSize;  // rxBuf holds the frame from its op byte

ReplyHeader receivedHeader()
{
    // rxHead begins at the op byte, so index n is frame position n + 4; index 1, the device id, is
    // left out of the reply header.
    const MacVar &var = gMac.var;
    return ReplyHeader{quint8(var.rxHead[0]), quint8(var.rxHead[2]), quint8(var.rxHead[3]), quint8(var.rxHead[4]),
                       quint8(var.rxHead[5])};
}

void hunt(quint8 byte)
{
    MacVar &var = gMac.var;
    if (byte == syncByte) {
        var.rxSyncCount = var.rxSyncCount < syncCount ? var.rxSyncCount + 1 : 0;
    } else if (byte == startByte && var.rxSyncCount == syncCount) {
        // Reached only while the sync count stands at three, so a start byte by itself opens no
        // frame.
        var.rxInFrame = 1;
    } else {
        var.rxSyncCount = 0;
    }
    // Cleared for each hunted byte, so the first byte after the start mark lands in rxBuf[0].
    var.rxPos = 0;
}

void takeHeader()
{
    MacVar &var = gMac.var;
    for (int i = 0; i < 7; ++i)
        var.rxHead[i] = var.rxBuf[i];
    var.rxByte11 = var.rxBuf[7];
    // Low byte first: 0x28 and then 0x01 give 0x128, which is 296, a whole output block.
    var.rxLen = var.rxBuf[8] | var.rxBuf[9] << 8;
}

// A complete frame: true when its tail and checksum are good (rxData then
// holds its payload).
bool checkFrame()
{
    MacVar &var = gMac.var;
    // receiveByte has refused lengths over maxPayload and collected rxLen + 12 bytes by now, so
    // both reads lie within what arrived: for length 296 the checksum is at 306 and the tail at
    // 307.
    var.rxChk = var.rxBuf[var.rxLen + rxHeaderLength];
    var.rxTail = var.rxBuf[var.rxLen + rxHeaderLength + 1];
    if (var.rxTail != tailByte) {
        qCWarning(lcLink).noquote() << "判断包尾出错:" << var.rxTail;
        return false;
    }
    const quint8 check = xorOf(var.rxBuf, var.rxLen + rxHeaderLength);
    // The payload is copied before the checksum is compared, so after a false result rxData may
    // hold damaged bytes and must not be used.
    std::memcpy(var.rxData, var.rxBuf + rxHeaderLength, size_t(var.rxLen));
    if (check != var.rxChk) {
        qCWarning(lcLink).noquote() << "判断校验出错 G:" << var.rxChk << ",C:" << check;
        return false;
    }
    return true;
}

bool answersFrameInFlightLocked(const ReplyHeader &reply)
{
    const QByteArray &frame = gMac.var.frameInFlight;
    if (frame.isEmpty())
        return false;
    // Comes before the header test below, so an error reply also answers an entry that has no
    // frame header.
    if (reply.op == ErrorReply)
        return true;
    if (frame.size() < overhead || quint8(frame[0]) != syncByte)
        return false;
    const auto *at = reinterpret_cast<const quint8 *>(frame.constData());
    switch (reply.op) {
    case DataReply:
        return reply.group == at[groupAt] && reply.dataType == at[dataTypeAt] && reply.channel == at[channelAt]
            && reply.dataId == at[dataIdAt];
    case Ack:
        // For system data the channel byte is the item number and has to match; for the other data
        // types the channel is not compared.
        return reply.dataType == at[dataTypeAt] && (reply.dataType != SystemData || reply.channel == at[channelAt]);
    default:
        return false;
    }
}

bool isWholeReadGroup(int group)
{
    return group >= 1 && group < SceneWhole::groupCount;
}

// A channel block of a stored group read with data id 119 belongs to the
// whole-machine image, not the working record.
void storeChannelReplyLocked(int dataType, int group, int channel, int dataId, int length)
{
    MacVar &var = gMac.var;
    const bool music = dataType == MusicData;
    const int size = music ? musicBlockSize : outputBlockSize;
    if (length != size) {
        qCWarning(lcLink).noquote() << (music ? "读取输入数据长度出错！:" : "读取输出数据长度出错！:") << length;
        // The block is dropped, yet dispatchFrame still reports the request as answered, because
        // the header was matched before storing.
        return;
    }
    if (group == 0 || dataId != wholeChannelId) {
        decodeBlockLocked(dataType, unsigned(channel), var.rxData, length);
        return;
    }
    // Group and channel come from the frame and index the image below, so a block outside the
    // ranges is dropped and not noted.
    if (!isWholeReadGroup(group) || channel < 0 || channel >= MacRec::channelCount)
        return;
    SceneGroup &image = var.wholeFile.groups[group];
    std::memcpy(music ? image.music[channel] : image.output[channel], var.rxData, size_t(size));
    noteWholeBlockLocked(dataType, group, channel);
}

void storeDataReplyLocked(const ReplyHeader &reply, int length)
{
    switch (reply.dataType) {
    case MusicData:
    case OutputData:
        storeChannelReplyLocked(reply.dataType, reply.group, reply.channel, reply.dataId, length);
        break;
    case SystemData:
        decodeBlockLocked(SystemData, reply.channel, gMac.var.rxData, length, reply.group);
        // A name is noted like the channel blocks of the image, with 0 as its channel because
        // reply.channel holds the item number here.
        if (reply.channel == USER_GROUP_NAME)
            noteWholeBlockLocked(SystemData, reply.group, 0);
        break;
    default:
        break;
    }
}

// An acknowledgement of a system item; true when it asks for the DSP packets.
bool handleAckLocked(int item)
{
    switch (item) {
    case MCU_UPGRADE_ENTER:
        qCDebug(lcLink).noquote() << "请求申请进入IAP程序回复正确!";
        break;
    case MCU_UPGRADE_ERASE:
        qCDebug(lcLink).noquote() << "请求擦除FLASH回复正确!，开始编程...";
        break;
    case MCU_UPGRADE_PACKET:
        qCDebug(lcLink).noquote() << "编程包回复";
        break;
    case MCU_UPGRADE_END:
        qCDebug(lcLink).noquote() << "升级结束包回复OK!，编程完成！";
        gMac.var.upgradeRunning = 0;
        break;
    case DSP_UPGRADE_ENTER:
        qCDebug(lcLink).noquote() << "DSP请求程序升级回复正确!，开始编程......";
        // The packets cannot be started here, as the record lock is still held; the result tells
        // dispatchFrame to do it after the release.
        return true;
    case DSP_UPGRADE_PACKET:
        qCDebug(lcLink).noquote() << "DSP编程包回复";
        break;
    case DSP_UPGRADE_END:
        qCDebug(lcLink).noquote() << "DSP升级结束包回复OK!，编程完成！";
        gMac.var.upgradeRunning = 0;
        break;
    case RESTORE_FACTORY_DEVICE:
        qCDebug(lcLink).noquote() << "//恢复出厂设置成功！";
        break;
    default:
        break;
    }
    return false;
}

// The reply to the last block request of a whole-machine read ends the read,
// whether or not the block could be taken.
bool endsWholeReadLocked(const ReplyHeader &reply)
{
    if (!gMac.var.wholeReadActive)
        return false;
    // A data reply names its own block, while an error is judged by the header of the request in
    // flight. An acknowledgement does not end the read.
    if (reply.op == DataReply)
        return isLastWholeBlock(reply.group, reply.dataType, reply.channel, reply.dataId);
    const QByteArray &frame = gMac.var.frameInFlight;
    return reply.op == ErrorReply && frame.size() >= overhead
        && isLastWholeBlock(quint8(frame[groupAt]), quint8(frame[dataTypeAt]), quint8(frame[channelAt]),
                            quint8(frame[dataIdAt]));
}

// A data reply that answers no frame in flight (a late copy, or one whose
// frame was given up) is dropped: storing it would undo what the user changed
// since. A streak of them is logged once.
void dropStaleReply(const ReplyHeader &reply)
{
    MacVar &var = gMac.var;
    // The mark stays set until dispatchFrame lets a frame through, after which a new streak is
    // logged again.
    if (var.rxStaleLogged)
        return;
    var.rxStaleLogged = 1;
    qCDebug(lcLink).noquote() << "丢弃过期的数据应答 #DT:" << reply.dataType << ",组:" << reply.group
                              << ",ch:" << reply.channel << ",id:" << reply.dataId;
}

void logDispatch(const ReplyHeader &reply, int length)
{
    if (reply.channel == LED_DATA)
        return;
    if (reply.op != Ack && reply.op != ErrorReply && reply.op != DataReply)
        qCWarning(lcLink).noquote() << "# 未知数据类型" << reply.op;
    qCDebug(lcFrames).noquote() << "#DT:" << reply.dataType << ",ch:" << reply.channel << ",id:" << reply.dataId
                                << ",len:" << length;
}

} // namespace

void receiveByte(quint8 byte)
{
    MacVar &var = gMac.var;
    if (!var.rxInFrame) {
        hunt(byte);
        return;
    }
    var.rxSyncCount = 0;
    var.rxBuf[var.rxPos++] = byte;
    // With ten bytes the length is known, so an oversized frame is given up before its payload is
    // collected and hunting starts again.
    if (var.rxPos == rxHeaderLength) {
        takeHeader();
        if (var.rxLen > maxPayload) {
            var.rxInFrame = 0;
            return;
        }
    }
    // Complete means header, payload, checksum and tail: 10 + 296 + 2 = 308 bytes for a whole
    // output block, 12 for an empty payload.
    if (var.rxPos < rxHeaderLength || var.rxPos < var.rxLen + rxHeaderLength + 2)
        return;
    var.rxInFrame = 0;
    // The release store follows everything dispatchFrame wrote and pairs with the acquire load in
    // frameAnswered, so a thread that sees 1 also sees the stored data.
    if (checkFrame() && dispatchFrame())
        var.replyFlag.store(1, std::memory_order_release);
}

bool dispatchFrame()
{
    const ReplyHeader reply = receivedHeader();
    const int length = gMac.var.rxLen;
    logDispatch(reply, length);

    bool wantsDspPackets = false;
    bool endsWholeRead = false;
    bool answers = false;
    {
        const auto lock = gMac.lockRecords();
        answers = answersFrameInFlightLocked(reply);
        // Only data replies are refused for answering nothing; acknowledgements and errors go on
        // to the switch even when the function will return false.
        if (reply.op == DataReply && !answers) {
            dropStaleReply(reply);
            return false;
        }
        gMac.var.rxStaleLogged = 0;
        switch (reply.op) {
        case DataReply:
            storeDataReplyLocked(reply, length);
            break;
        case ErrorReply:
            qCWarning(lcLink).noquote() << "错误回应！";
            break;
        case Ack:
            if (reply.dataType == SystemData)
                wantsDspPackets = handleAckLocked(reply.channel);
            break;
        default:
            break;
        }
        // Asked after the switch, so the last block has been handled before the read is marked as
        // ended.
        endsWholeRead = endsWholeReadLocked(reply);
        if (endsWholeRead)
            gMac.var.wholeReadActive = 0;
        if (answers)
            gMac.var.answerHead = reply;
    }
    // Outside the lock: the writer and the upgrade engine take it themselves.
    if (endsWholeRead)
        finishWholeMachineRead();
    if (wantsDspPackets)
        syncProgramPackage(DSP_UPGRADE_PACKET);
    return answers;
}

void setFrameInFlight(const QByteArray &frame)
{
    const auto lock = gMac.lockRecords();
    gMac.var.frameInFlight = frame;
    gMac.var.answerHead = ReplyHeader{};
    gMac.var.replyFlag.store(0, std::memory_order_relaxed);
}

void clearFrameInFlight()
{
    const auto lock = gMac.lockRecords();
    // replyFlag and answerHead are left alone, so the outcome of the exchange can still be read
    // afterwards.
    gMac.var.frameInFlight.clear();
}

bool frameAnswered()
{
    return gMac.var.replyFlag.load(std::memory_order_acquire) != 0;
}

ReplyHeader answeringReply()
{
    // Holds a default header from setFrameInFlight until a reply matches, so it means something
    // only once frameAnswered is true.
    const auto lock = gMac.lockRecords();
    return gMac.var.answerHead;
}
