/*
 * Reassembles 64-byte reports into frames, checks them and answers from state held in memory.
 * Control runs from writeReport through takeFrame and answer to handle, which branches into reads,
 * writes and upgrade steps. Fault rules act in answer, either in place of handling or on the
 * finished reply. Frames put op at byte 4, device at 5, group, data type, channel and data id at 6
 * to 9, the payload length at 12 and 13 (low byte first) and the payload from 14, followed by a
 * check byte and a tail byte.
 */
#include "EmulatedDevice.h"

#include "device/BlockCodecs.h"
#include "device/BlockDecoder.h"
#include "device/BoundedLookup.h"
#include "device/FactoryData.h"
#include "device/FrameBuilder.h"
#include "device/FrameFormat.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace Frame;

// Start value of the XOR over an upgrade image; the host has to start from the same value for its
// end packet to agree.
constexpr quint8 checkSeed = 0x12;

// The cast matters where char is signed: 0xA5 would otherwise come out as -91.
int u8(const QByteArray &bytes, int at)
{
    return quint8(bytes[at]);
}

QByteArray bytesOf(const void *data, int size)
{
    return QByteArray(static_cast<const char *>(data), size);
}

// Any negative wanted value acts as the wildcard, not just -1.
bool agrees(int wanted, int value)
{
    return wanted < 0 || wanted == value;
}

} // namespace

bool DeviceFrameMatch::matches(int frameGroup, int frameDataType, int frameChannel, int frameDataId) const
{
    return agrees(group, frameGroup) && agrees(dataType, frameDataType) && agrees(channel, frameChannel)
        && agrees(dataId, frameDataId);
}

bool DeviceFrameMatch::matchesFrame(const QByteArray &frame) const
{
    return frame.size() > 9 && matches(u8(frame, 6), u8(frame, 7), u8(frame, 8), u8(frame, 9));
}

QList<QByteArray> DeviceReply::reports() const
{
    return frameReports(frame);
}

EmulatedDevice::EmulatedDevice()
{
    restoreFactoryState();
    setFirmwareVersion(QByteArray(firmwareFamilyText));
}

// Leaves the firmware version, fault rules, held replies and receive buffer alone, so a reset
// requested by the host does not switch off a test's faults.
void EmulatedDevice::restoreFactoryState()
{
    for (EmulatedGroup &g : groups) {
        for (int ch = 0; ch < EmulatedGroup::channelCount; ++ch) {
            g.music[ch] = factoryMusicBlock();
            g.output[ch] = factoryOutputBlock(ch);
        }
        std::memset(g.name, 0, sizeof g.name);
    }
    systemBlock = factorySystemBlock();
    curGroup = 0;
    std::memset(soft, 0, sizeof soft);
    std::memset(super, 0, sizeof super);
    mcu = {};
    dsp = {};
}

QList<DeviceReply> EmulatedDevice::writeReport(const QByteArray &report)
{
    // Only the first report of a frame is checked for a start. Later ones are appended as they
    // come, since payload bytes may have any value.
    if (incoming.isEmpty()) {
        if (!report.isEmpty() && u8(report, 0) == rawPreambleByte) {
            received.append(report);
            return {};  // the upgrade preamble is not answered
        }
        // Nothing is buffered on this path, so the next report is again tried as the start of a
        // frame.
        if (report.size() < 4 || u8(report, 0) != syncByte || u8(report, 1) != syncByte || u8(report, 2) != syncByte
            || u8(report, 3) != startByte)
            return {DeviceReply{frameBytes(Request{}, ErrorReply)}};
    }
    incoming += report;
    // Also guarantees that the length bytes at 12 and 13 are there before they are read.
    if (incoming.size() < overhead)
        return {};
    const int length = u8(incoming, 12) | u8(incoming, 13) << 8;
    // Without this limit a damaged length would make the device swallow the following frames as
    // payload. Clearing the buffer lets the next report start afresh; the error reply still echoes
    // the header's group, type, channel and data id.
    if (length > maxPayload) {
        const QByteArray header = incoming;
        incoming.clear();
        return {DeviceReply{frameBytes(Request{0, 1, u8(header, 6), u8(header, 7), u8(header, 8), u8(header, 9), {}},
                                       ErrorReply, {})}};
    }
    // The overhead is 16 bytes (14 before the payload, 2 after), so a 48-byte payload fits one
    // report and 49 bytes need a second.
    if (incoming.size() < length + overhead)
        return {};
    // The rest of the last report is its zero fill.
    const QByteArray frame = incoming.left(length + overhead);
    incoming.clear();
    received.append(frame);
    return takeFrame(frame);
}

// The check byte is the XOR of everything from the op to the last payload byte; sync, start and
// tail bytes are outside it. A bad frame is refused before the fault rules are looked at, so it
// uses up none of their counts.
QList<DeviceReply> EmulatedDevice::takeFrame(const QByteArray &frame)
{
    const int length = frame.size() - overhead;
    Request request{u8(frame, 4), u8(frame, 5), u8(frame, 6), u8(frame, 7), u8(frame, 8), u8(frame, 9),
                    frame.mid(14, length)};
    quint8 check = 0;
    for (int i = 4; i < frame.size() - 2; ++i)
        check ^= quint8(frame[i]);
    if (u8(frame, frame.size() - 1) != tailByte || u8(frame, frame.size() - 2) != check)
        return {DeviceReply{frameBytes(request, ErrorReply)}};
    return answer(request);
}

QList<DeviceReply> EmulatedDevice::answer(const Request &request)
{
    FaultRule rule{};
    const bool faulty = takeFaultFor(request, rule);
    if (faulty && rule.fault == Fault::NoAnswer)
        return {};
    if (faulty && rule.fault == Fault::ErrorAnswer)
        return {DeviceReply{frameBytes(request, ErrorReply)}};

    // The request takes effect here. The two faults that must leave the stored state untouched
    // have returned above; those below change only the reply.
    const QByteArray frame = handle(request);
    if (!faulty)
        return {DeviceReply{frame}};
    switch (rule.fault) {
    case Fault::LateAnswer:
        return {DeviceReply{frame, rule.delayMs}};
    case Fault::HeldAnswer:
        held.append(DeviceReply{frame});
        return {};
    case Fault::DuplicateAnswer:
        return {DeviceReply{frame}, DeviceReply{frame}};
    default:
        return {DeviceReply{damaged(frame, rule.fault)}};
    }
}

// The first matching rule in the order added wins. The rule is copied out before its count drops,
// so the caller's copy outlives the removal. A count of 2 serves two frames and then goes; a
// negative count is not lowered and lasts until clearFaults.
bool EmulatedDevice::takeFaultFor(const Request &request, FaultRule &rule)
{
    for (int i = 0; i < faults.size(); ++i) {
        FaultRule &candidate = faults[i];
        if (!candidate.match.matches(request.group, request.dataType, request.channel, request.dataId))
            continue;
        rule = candidate;
        if (candidate.times > 0 && --candidate.times == 0)
            faults.removeAt(i);
        return true;
    }
    return false;
}

QByteArray EmulatedDevice::handle(const Request &request)
{
    // The group byte can be anything up to 255. The handlers index groups with it and rely on this
    // check.
    if (request.group < 0 || request.group >= groupCount)
        return frameBytes(request, ErrorReply);
    switch (request.op) {
    case Write:
        return handleWrite(request);
    case Read:
        return handleRead(request);
    default:
        return frameBytes(request, ErrorReply);
    }
}

QByteArray EmulatedDevice::handleWrite(const Request &request)
{
    // System requests carry an item number in the channel field, so they have to branch off before
    // the channel limit is applied.
    if (request.dataType == SystemData)
        return handleSystemWrite(request);
    const int ch = request.channel;
    if ((request.dataType != MusicData && request.dataType != OutputData) || ch >= EmulatedGroup::channelCount)
        return frameBytes(request, ErrorReply);
    EmulatedGroup &g = groups[request.group];
    const bool music = request.dataType == MusicData;
    quint8 *block = music ? g.music[ch].bytes() : g.output[ch].bytes();
    const int size = music ? int(sizeof(MusicCh)) : int(sizeof(OutputCh));
    const QByteArray &payload = request.payload;
    // A payload of the full block size replaces the block whatever the data id says. One of
    // itemSize bytes replaces a single item: data id 2 lands at offset 2 * itemSize. The bound on
    // the data id keeps that copy inside the block.
    if (payload.size() == size)
        std::memcpy(block, payload.constData(), size_t(size));
    else if (payload.size() == itemSize && request.dataId < size / itemSize)
        std::memcpy(block + itemSize * request.dataId, payload.constData(), itemSize);
    else
        return frameBytes(request, ErrorReply);
    return frameBytes(request, Ack);
}

QByteArray EmulatedDevice::handleRead(const Request &request)
{
    if (request.dataType == SystemData)
        return handleSystemRead(request);
    const int ch = request.channel;
    if ((request.dataType != MusicData && request.dataType != OutputData) || ch >= EmulatedGroup::channelCount
        || (request.dataId != 0 && request.dataId != wholeChannelId))
        return frameBytes(request, ErrorReply);
    EmulatedGroup &g = groups[request.group];
    const bool music = request.dataType == MusicData;
    // A stored group read with data id 0 becomes the live data (a recall).
    if (request.dataId == 0 && request.group > 0) {
        // Only the one channel and kind being read moves to the live group. Recalling a whole
        // group therefore takes 32 reads: 16 music and 16 output channels.
        if (music)
            groups[0].music[ch] = g.music[ch];
        else
            groups[0].output[ch] = g.output[ch];
        // Set by the first such read already, before the group's other channels have been copied.
        curGroup = request.group;
    }
    return frameBytes(request, DataReply,
                 music ? bytesOf(g.music[ch].bytes(), sizeof(MusicCh)) : bytesOf(g.output[ch].bytes(), sizeof(OutputCh)));
}

QByteArray EmulatedDevice::handleSystemWrite(const Request &request)
{
    const QByteArray &payload = request.payload;
    const int item = request.channel;
    // Demands the exact size: a shorter or longer payload stores nothing and gets an error reply.
    auto store = [&](quint8 *to, int size) {
        if (payload.size() != size)
            return frameBytes(request, ErrorReply);
        std::memcpy(to, payload.constData(), size_t(size));
        return frameBytes(request, Ack);
    };
    // A negative offset means the item has no place in the system block and is looked up in the
    // switch instead.
    const int offset = systemItemOffset(item);
    if (offset >= 0)
        return store(systemBlock.bytes() + offset, itemSize);
    switch (item) {
    case USER_GROUP_NAME:
        return store(groups[request.group].name, EmulatedGroup::nameSize);
    case SOFT_PASSWORD:
        return store(soft, sizeof soft);
    case SUPER_PASSWORD:
        return store(super, sizeof super);
    case MCU_UPGRADE_ENTER:
    case MCU_UPGRADE_ERASE:
    case MCU_UPGRADE_PACKET:
    case MCU_UPGRADE_END:
    case DSP_UPGRADE_ENTER:
    case DSP_UPGRADE_PACKET:
    case DSP_UPGRADE_END:
        return handleUpgrade(request);
    case RESTORE_FACTORY_DEVICE:
        restoreFactoryState();
        // Kept apart from the reply, so that the acknowledgement still goes out before the backend
        // acts on the restart.
        restartPending = true;
        return frameBytes(request, Ack);
    default:
        // Other items are acknowledged without storing anything, whereas handleSystemRead answers
        // those it does not know with an error.
        return frameBytes(request, Ack);
    }
}

QByteArray EmulatedDevice::handleSystemRead(const Request &request)
{
    const int item = request.channel;
    const int offset = systemItemOffset(item);
    if (offset >= 0)
        return frameBytes(request, DataReply, bytesOf(systemBlock.bytes() + offset, itemSize));
    switch (item) {
    case USER_GROUP_NAME:
        return frameBytes(request, DataReply, bytesOf(groups[request.group].name, EmulatedGroup::nameSize));
    case LED_DATA:
        return frameBytes(request, DataReply, QByteArray(1, char(status())));
    case SOFTWARE_VERSION:
        return frameBytes(request, DataReply, bytesOf(version, sizeof version));
    case SOFT_PASSWORD:
        return frameBytes(request, DataReply, bytesOf(soft, sizeof soft));
    case SUPER_PASSWORD:
        return frameBytes(request, DataReply, bytesOf(super, sizeof super));
    case CUR_PROGRAM_INFO:
        return frameBytes(request, DataReply, QByteArray(1, char(curGroup)));
    default:
        return frameBytes(request, ErrorReply);
    }
}

// The MCU needs enter, erase, packets and end in that order; the DSP has no erase step. Entering
// again at any point starts over with a fresh count and check. The image itself is not kept, only
// its packet count and running check.
QByteArray EmulatedDevice::handleUpgrade(const Request &request)
{
    const int item = request.channel;
    // Relies on the MCU item numbers ending at MCU_UPGRADE_END and the DSP ones lying above it.
    const bool isMcu = item <= MCU_UPGRADE_END;
    Upgrade &upgrade = isMcu ? mcu : dsp;
    const QByteArray &payload = request.payload;
    switch (item) {
    case MCU_UPGRADE_ENTER:
        mcu = Upgrade{true, false, 0, checkSeed};
        break;
    case MCU_UPGRADE_ERASE:
        if (!mcu.entered || payload != QByteArray::fromHex("08005000"))
            return frameBytes(request, ErrorReply);
        mcu.ready = true;
        break;
    case DSP_UPGRADE_ENTER:
        dsp = Upgrade{true, true, 0, checkSeed};
        break;
    case MCU_UPGRADE_PACKET:
    case DSP_UPGRADE_PACKET:
        if (!upgrade.ready || payload.size() != iapPacketSize)
            return frameBytes(request, ErrorReply);
        // Runs on across packets. From the seed 0x12, a byte 0x01 gives 0x13 and a following 0x03
        // gives 0x10.
        for (char byte : payload)
            upgrade.check ^= quint8(byte);
        ++upgrade.packets;
        break;
    default: {  // the end packets: the image was taken when its check byte agrees
        // The size test has to come before the byte is read, as an end packet may be empty.
        const bool taken = upgrade.ready && upgrade.packets > 0 && payload.size() == 1 && u8(payload, 0) == upgrade.check;
        // Cleared whether the image was taken or not, so another attempt has to begin with enter.
        upgrade = Upgrade{};
        return frameBytes(request, taken ? Ack : ErrorReply);
    }
    }
    return frameBytes(request, Ack);
}

// Echoes the request's group, data type, channel and data id, which tells the host what the reply
// belongs to. An empty Request therefore yields zeros there.
QByteArray EmulatedDevice::frameBytes(const Request &request, quint8 op, const QByteArray &payload)
{
    QByteArray frame;
    frame.append(3, char(syncByte));
    frame.append(char(startByte));
    for (int field : {int(op), 1, request.group, request.dataType, request.channel, request.dataId, 0, 0})
        frame.append(char(field));
    // A 300-byte payload gives the length bytes 0x2C and 0x01.
    frame.append(char(payload.size() & 0xFF));
    frame.append(char(payload.size() >> 8));
    frame.append(payload);
    quint8 check = 0;
    for (int i = 4; i < frame.size(); ++i)
        check ^= quint8(frame[i]);
    frame.append(char(check));
    frame.append(char(tailByte));
    return frame;
}

QByteArray EmulatedDevice::damaged(QByteArray frame, Fault fault)
{
    switch (fault) {
    case Fault::BadChecksum:
        // Inverting all bits is certain to give a wrong check byte, whatever the right one was.
        frame[frame.size() - 2] = char(~quint8(frame[frame.size() - 2]));
        return frame;
    case Fault::BadTail:
        frame[frame.size() - 1] = char(0x55);
        return frame;
    case Fault::WrongLength: {
        // Rebuilt through frameBytes so that length field, check and tail fit the altered payload;
        // only the payload size is unexpected. A one-byte status reply becomes empty, and an empty
        // acknowledgement gains a zero byte.
        const Request header{0, 1, u8(frame, 6), u8(frame, 7), u8(frame, 8), u8(frame, 9), {}};
        QByteArray payload = frame.mid(14, frame.size() - overhead);
        if (u8(frame, 4) == DataReply && !payload.isEmpty())
            payload.chop(1);
        else
            payload.append('\0');
        return frameBytes(header, quint8(frame[4]), payload);
    }
    default:
        return frame;
    }
}

QList<DeviceReply> EmulatedDevice::releaseHeldReplies()
{
    QList<DeviceReply> released;
    // Swapping empties the held list, so a reply is released once only.
    released.swap(held);
    return released;
}

QList<QByteArray> EmulatedDevice::takeReceivedFrames()
{
    QList<QByteArray> frames;
    frames.swap(received);
    return frames;
}

void EmulatedDevice::addFault(Fault fault, const FrameMatch &match, int times, int delayMs)
{
    // A stored count of 0 would never be lowered by takeFaultFor and would act as unlimited, so
    // such a rule is not added.
    if (times != 0)
        faults.append(FaultRule{fault, match, times, delayMs});
}

void EmulatedDevice::clearFaults()
{
    faults.clear();
}

void EmulatedDevice::setMainSource(int source)
{
    systemBlock.mainSource = quint8(source);
}

void EmulatedDevice::setFirmwareVersion(const QByteArray &text)
{
    // Zeroed first so that a shorter text leaves nothing of the previous one behind. A text of 16
    // bytes or more fills the field with no closing zero.
    std::memset(version, 0, sizeof version);
    std::memcpy(version, text.constData(), size_t(std::min(text.size(), int(sizeof version))));
}

QByteArray EmulatedDevice::firmwareVersion() const
{
    return bytesOf(version, sizeof version);
}

// Asking clears the flag, so one reset causes one restart.
bool EmulatedDevice::takeRestart()
{
    const bool restarted = restartPending;
    restartPending = false;
    return restarted;
}

EmulatedGroup &EmulatedDevice::group(int g)
{
    return groups[boundedIndex(g, groupCount)];
}

const EmulatedGroup &EmulatedDevice::group(int g) const
{
    return groups[boundedIndex(g, groupCount)];
}

QByteArray EmulatedDevice::softPassword() const
{
    return bytesOf(soft, sizeof soft);
}

QByteArray EmulatedDevice::superPassword() const
{
    return bytesOf(super, sizeof super);
}

void EmulatedDevice::setPasswords(const QByteArray &softText, const QByteArray &superText)
{
    // Each password is cut to 8 bytes and zero-filled: a 3-byte text is followed by five zeros.
    std::memset(soft, 0, sizeof soft);
    std::memset(super, 0, sizeof super);
    std::memcpy(soft, softText.constData(), size_t(std::min(softText.size(), int(sizeof soft))));
    std::memcpy(super, superText.constData(), size_t(std::min(superText.size(), int(sizeof super))));
}
