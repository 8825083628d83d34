/*
 * Turns a send header into a framed command and cuts finished queue entries into HID reports. A
 * sender fills var.sendHead, and the builder writes the header bytes, adds a payload chosen by
 * operation, data type and item, and closes with a check byte and the tail. Write payloads come
 * from the last-sent record, so a sender must copy its new values there before it queues. Header
 * and record are shared state, which is why filling and building happen under one hold of the
 * record lock.
 */
#include "FrameBuilder.h"

#include "BlockCodecs.h"
#include "FrameFormat.h"
#include "LogCategories.h"
#include "MacData.h"
#include "SendQueue.h"

#include <algorithm>

namespace {

using namespace Frame;

void appendBytes(QByteArray &frame, const void *bytes, int count)
{
    frame.append(static_cast<const char *>(bytes), count);
}

// A music channel or output: the whole block when len says so, else one item.
void appendChannelPayload(QByteArray &frame, const SendHead &head)
{
    if (!isChannelIndex(head.channelId))
        return;
    const bool music = head.dataType == MusicData;
    const MacRec &sent = gMac.sentRec;
    const quint8 *block = music ? sent.music[head.channelId].bytes() : sent.output[head.channelId].bytes();
    const int size = music ? musicBlockSize : outputBlockSize;
    // The length decides the form: a full block size sends the block, and any other length sends
    // the single item dataId. Item 3 is bytes 24 to 31. An item past the end of the block adds no
    // payload.
    if (head.len == size)
        appendBytes(frame, block, size);
    else if (head.dataId >= 0 && head.dataId < size / itemSize)
        appendBytes(frame, block + itemSize * head.dataId, itemSize);
}

// Items without a payload of their own that the builder names in the log.
const char *unhandledItemName(int item)
{
    switch (item) {
    case EFF_GROUP_NAME: return "EFF_GROUP_NAME";
    case LED_DATA: return "LED_DATA";
    case SOFTWARE_VERSION: return "SOFTWARE_VERSION";
    case LOGO_INFO: return "LOGO_INFO";
    case SYSTEM_MCU_INFO: return "SYSTEM_MCU_INFO";
    case BACKLIGHT_INFO: return "BACKLIGHT_INFO";
    case DEVICE_ID_INFO: return "DEVICE_ID_INFO";
    case TEMPERATURE_INFO: return "TEMPERATURE_INFO";
    case SYSTEM_DATA_ALL: return "SYSTEM_DATA_ALL";
    case READ_PROGRAM_GROUP: return "READ_PROGRAM_GROUP";
    case CUR_PROGRAM_INFO: return "CUR_PROGRAM_INFO";
    case STARTUP_DATA_INFO: return "STARTUP_DATA_INFO";
    case DSP_VERSION: return "DSP_VERSION";
    case PHONE: return "PHONE";
    case UNLOCK_DEVICE: return "UNLOCK_DEVICE";
    default: return nullptr;
    }
}

void appendSystemPayload(QByteArray &frame, const SendHead &head)
{
    const MacRec &rec = gMac.sentRec;
    const int item = head.channelId;
    const int offset = systemItemOffset(item);
    // A negative offset means that the item is not part of the system block, and the switch below
    // handles it.
    if (offset >= 0) {
        appendBytes(frame, rec.system.bytes() + offset, itemSize);
        return;
    }
    switch (item) {
    case USER_GROUP_NAME:
        // The group number travels in the header's userId; one outside the table adds no name.
        if (head.userId >= 0 && head.userId < MacRec::groupCount)
            appendBytes(frame, rec.groupName[head.userId], MacRec::groupNameSize);
        break;
    case SOFT_PASSWORD:
        appendBytes(frame, rec.softPassword, sizeof rec.softPassword);
        break;
    case SUPER_PASSWORD:
        appendBytes(frame, rec.superPassword, sizeof rec.superPassword);
        break;
    case MCU_UPGRADE_ENTER:
        // The entry request carries only zeros, as many as the header's length says.
        frame.append(std::max(head.len, 0), '\0');
        break;
    case MCU_UPGRADE_ERASE: {
        qCDebug(lcLink).noquote() << "-----升级开始(擦除FLASH)";
        const quint8 erase[] = {0x08, 0x00, 0x50, 0x00};
        appendBytes(frame, erase, sizeof erase);
        break;
    }
    case MCU_UPGRADE_PACKET:
    case DSP_UPGRADE_PACKET:
        // The clamp keeps the copy inside the packet buffer, whatever length the header holds.
        appendBytes(frame, rec.iapPacket, std::clamp(head.len, 0, iapPacketSize));
        break;
    case MCU_UPGRADE_END:
    case DSP_UPGRADE_END:
        appendBytes(frame, rec.iapPacket, 1);
        break;
    case RESTORE_FACTORY_DEVICE:
        // Success is logged when the device acknowledges it.
        qCDebug(lcLink).noquote() << "//请求恢复出厂设置";
        break;
    default:
        // Only the items named above are logged; others pass silently. In both cases the frame is
        // still built, without a payload.
        if (const char *name = unhandledItemName(item))
            qCWarning(lcLink).noquote() << QStringLiteral("请增加代码！") + QLatin1String(name);
        break;
    }
}

void appendPayload(QByteArray &frame, const SendHead &head)
{
    // A read carries zeros in place of data, as many as its length field says; a negative length
    // adds none.
    if (head.op == Read) {
        frame.append(std::max(head.len, 0), '\0');
        return;
    }
    if (head.op != Write)
        return;
    switch (head.dataType) {
    case MusicData:
    case OutputData:
        appendChannelPayload(frame, head);
        break;
    case SystemData:
        appendSystemPayload(frame, head);
        break;
    default:
        break;
    }
}

} // namespace

SendHead commandHead(int op, int group, int dataType, int channel, int dataId, int len)
{
    return SendHead{op, gMac.deviceId, group, dataType, channel, dataId, 0, 0, len};
}

QByteArray buildFrameLocked(bool returnOnly)
{
    const SendHead &head = gMac.var.sendHead;
    QByteArray frame;
    frame.reserve(overhead + outputBlockSize);
    frame.append(syncCount, char(syncByte));
    frame.append(char(startByte));
    // Each field is cut to its low byte, so a value of 300 would go out as 44.
    for (int field : {head.op, head.deviceId, head.userId, head.dataType, head.channelId, head.dataId, head.spare})
        frame.append(char(field & 0xFF));
    frame.append('\0');
    // The length goes out low byte first: 300 becomes 44, then 1.
    frame.append(char(head.len & 0xFF));
    frame.append(char((head.len >> 8) & 0xFF));
    appendPayload(frame, head);

    // The XOR runs from the operation byte through the payload, so it must be formed after the
    // payload is added and before the tail. The sync and start bytes are not covered.
    frame.append(char(xorOf(reinterpret_cast<const quint8 *>(frame.constData()) + opAt, frame.size() - opAt)));
    frame.append(char(tailByte));

    if (returnOnly)
        return frame;
    appendSendEntryLocked(frame);
    return {};
}

void queueFrameLocked(const SendHead &head)
{
    // The builder reads its header from var, so this must be set before the call.
    gMac.var.sendHead = head;
    gMac.var.queuedFlag = 1;
    buildFrameLocked(false);
}

void queueFrame(const SendHead &head)
{
    const auto lock = gMac.lockRecords();
    queueFrameLocked(head);
}

// Overwrites the shared sendHead as queueing does, but leaves queuedFlag and the send list alone.
QByteArray frameOf(const SendHead &head)
{
    const auto lock = gMac.lockRecords();
    gMac.var.sendHead = head;
    return buildFrameLocked(true);
}

QList<QByteArray> frameReports(const QByteArray &entry)
{
    QList<QByteArray> reports;
    for (int at = 0; at < entry.size(); at += reportSize) {
        // mid() returns what is left when fewer than 64 bytes remain: a 100-byte entry gives one
        // full report and one of 36 bytes with 28 zeros added.
        QByteArray report = entry.mid(at, reportSize);
        report.append(reportSize - report.size(), '\0');
        reports.append(report);
    }
    return reports;
}

bool isRawEntry(const QByteArray &entry)
{
    // The empty check comes first because the first byte is read next.
    return !entry.isEmpty() && quint8(entry[0]) == rawPreambleByte;
}

bool isIapWaitPacket(const QByteArray &entry)
{
    // The size check guards both index reads, as the data type stands before the channel in the
    // header.
    return entry.size() > channelAt && quint8(entry[dataTypeAt]) == SystemData
        && quint8(entry[channelAt]) == MCU_UPGRADE_ERASE;
}
