/*
 * Turns a loaded firmware image into a complete queue of upgrade frames, all under one hold of the
 * record lock. Older transfers are interrupted and the queue is emptied first, so that no other
 * frame comes between the upgrade's own. The packets share one buffer in the last-sent record,
 * which works because the frame builder copies the payload while queueing.
 */
#include "FirmwareUpgrade.h"

#include "FrameBuilder.h"
#include "FrameFormat.h"
#include "LogCategories.h"
#include "MacData.h"
#include "SendQueue.h"
#include "WholeMachineWrite.h"

#include <cstring>

namespace {

using namespace Frame;

constexpr int preambleSize = 64;
constexpr quint8 preamblePair[2] = {rawPreambleByte, 0x11};
constexpr int enterMcuLength = 16;
constexpr int eraseLength = 4;
constexpr quint8 checkSeed = 0x12;

// 32 pairs make 64 bytes, exactly one HID report; the first byte is what isRawEntry recognises.
QByteArray preamble()
{
    QByteArray bytes;
    for (int i = 0; i < preambleSize / 2; ++i)
        bytes.append(reinterpret_cast<const char *>(preamblePair), 2);
    return bytes;
}

void queueItemLocked(int item, int len)
{
    queueFrameLocked(commandHead(Write, 0, SystemData, item, 0, len));
}

// One packet of up to 48 image bytes, zero-filled; returns their XOR.
quint8 queuePacketLocked(int item, const char *bytes, int count)
{
    quint8 *packet = gMac.sentRec.iapPacket;
    std::memset(packet, 0, iapPacketSize);
    std::memcpy(packet, bytes, size_t(count));
    queueItemLocked(item, iapPacketSize);
    // Covers only the real image bytes; the zero filling would not change an XOR anyway.
    return xorOf(packet, count);
}

} // namespace

void syncProgramPackage(int ch)
{
    const auto lock = gMac.lockRecords();
    MacVar &var = gMac.var;
    if (var.firmwareImage.isEmpty())
        return;
    const bool mcu = ch == MCU_UPGRADE_PACKET;

    var.upgradeRunning = 1;
    interruptWholeMachineTransfersLocked();
    clearSendListLocked();
    appendSendEntryLocked(preamble());
    if (mcu) {
        queueItemLocked(MCU_UPGRADE_ENTER, enterMcuLength);
        // Requests only: the replies log their success.
        qCDebug(lcLink).noquote() << "请求申请进入IAP程序";
        qCDebug(lcLink).noquote() << "发送请求擦除FLASH命令！";
        queueItemLocked(MCU_UPGRADE_ERASE, eraseLength);
        qCDebug(lcLink).noquote() << "syncProgramPackage:" << sendListSizeLocked();
    } else {
        queueItemLocked(DSP_UPGRADE_ENTER, 0);
    }

    const QByteArray &image = var.firmwareImage;
    const int size = image.size();
    // An image of 100 bytes gives 2 full packets and a rest of 4. For the MCU that queues 7
    // entries: preamble, entry, erase, 3 packets and end.
    const int packets = size / iapPacketSize;
    const int rest = size % iapPacketSize;
    qCDebug(lcLink).noquote() << "程序大小：" << size << ",包数N:" << packets << ",余数L:" << rest;
    quint8 check = checkSeed;
    for (int k = 0; k < packets; ++k)
        check ^= queuePacketLocked(ch, image.constData() + k * iapPacketSize, iapPacketSize);
    if (rest > 0)
        check ^= queuePacketLocked(ch, image.constData() + packets * iapPacketSize, rest);
    qCDebug(lcLink).noquote() << "计算结束包核验和:" << check;

    // The end frame's one payload byte is taken from the start of the packet buffer, so the check
    // byte must be stored there before queueing.
    gMac.sentRec.iapPacket[0] = check;
    queueItemLocked(mcu ? MCU_UPGRADE_END : DSP_UPGRADE_END, 1);
    var.sendTotal = var.progressTotal = sendListSizeLocked();
    // `image` refers to this array, so it may be cleared only after the last packet; a repeated
    // call then finds no image and returns.
    var.firmwareImage.clear();
}
