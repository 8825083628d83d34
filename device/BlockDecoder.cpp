/*
 * Turns blocks received as raw bytes into the working record macRec and the values derived from it
 * in gMac.var. decodeBlock takes the record lock and decodeBlockLocked sorts by data type: music
 * and output blocks are copied whole after a check of channel and length, while system items pass
 * through a zero-filled buffer in decodeSystemItem. From there an item goes to its place in the
 * system block or to its own field, and flags and texts such as the lock state, passwords and
 * firmware match are refreshed in the same call.
 */
#include "BlockDecoder.h"

#include "BlockCodecs.h"
#include "FrameFormat.h"
#include "LogCategories.h"
#include "MacData.h"

#include <QTextCodec>

#include <algorithm>
#include <cstring>

#ifndef TALVEK_FIRMWARE_FAMILY
#define TALVEK_FIRMWARE_FAMILY "TVK55R1-V10"
#endif

const char firmwareFamilyText[] = TALVEK_FIRMWARE_FAMILY;

namespace {

constexpr int familyLength = 7;
constexpr int versionTextLength = 11;
// Outputs 1 to 6 carry the lock password; it is complete with the sixth.
constexpr unsigned lastPasswordOutput = 6;

// Fixed payload size of each system item that carries data.
int systemItemSize(unsigned item)
{
    // No size here may exceed 16, the length of the buffer in decodeSystemItem that is filled by
    // it.
    switch (item) {
    case Frame::USER_GROUP_NAME:
    case Frame::SOFTWARE_VERSION:
        return 16;
    case Frame::LED_DATA:
    case Frame::CUR_PROGRAM_INFO:
        return 1;
    default:
        return 8;
    }
}

void decodeOutput(unsigned ch, const quint8 *bytes)
{
    MacRec &rec = gMac.macRec;
    std::memcpy(rec.output[ch].bytes(), bytes, sizeof(OutputCh));
    // Output 0 holds no password character: its encByte tells whether the device is locked, and
    // any value but the marker counts as locked.
    if (ch == 0) {
        const bool locked = rec.output[0].encByte != OutputCh::unlockedMarker;
        gMac.var.encrypted = locked ? 1 : 0;
        if (locked)
            qCDebug(lcLink).noquote() << "加密字：标记加密 ！！！";
    } else if (ch == lastPasswordOutput) {
        // The password is gathered from the record, not from this block, so outputs 1 to 5 must
        // have been decoded before output 6; encPassword[0] comes from output 1.
        std::memset(rec.encPassword, 0, sizeof rec.encPassword);
        for (int i = 0; i < 6; ++i)
            rec.encPassword[i] = rec.output[1 + i].encByte;
        gMac.var.encPasswordText = latin1UpToZero(rec.encPassword, 6);
    }
}

void decodeGroupNameItem(int group, const quint8 *name, int length)
{
    // `length` is what the reply carried, and a wrong one is only logged: `name` points at the
    // zero-filled 16-byte buffer, so the copies below don't depend on it.
    if (length > MacRec::groupNameSize)
        qCWarning(lcLink).noquote() << group << "用户数据组名称 长度有误！" << length;
    if (group < 0 || group >= MacRec::groupCount)
        return;
    MacRec &rec = gMac.macRec;
    std::memcpy(rec.groupName[group], name, MacRec::groupNameSize);
    if (group < 20)
        rec.groupNameStr[group] = decodeGroupName(name);
    // The whole-file copy gets the same bytes, so that it agrees with macRec on the group's name.
    std::memcpy(gMac.var.wholeFile.groups[group].groupName, name, MacRec::groupNameSize);
    qCDebug(lcLink).noquote() << group << "-USER_GROUP_NAME" << rec.groupNameStr[group];
}

void decodeVersion(const quint8 *version)
{
    MacRec &rec = gMac.macRec;
    std::memcpy(rec.mcuVersion, version, sizeof rec.mcuVersion);
    const auto *text = reinterpret_cast<const char *>(version);
    // The text may fill all 11 bytes without a terminator, so the search is bounded instead of
    // relying on a zero.
    const int textLength = static_cast<int>(std::find(text, text + versionTextLength, '\0') - text);
    gMac.var.mcuVersionText = QString::fromUtf8(text, textLength);
    qCDebug(lcLink).noquote() << "读取->MCU版本号:" << gMac.var.mcuVersionText;
    qCDebug(lcLink).noquote() << "R MCU:" << QByteArray(text, versionTextLength).toHex(' ');
    qCDebug(lcLink).noquote() << "P MCU:" << firmwareFamilyText;

    // The family text can be set at build time to fewer than 7 characters; its length keeps the
    // loop from reading past its end, and the missing places then match only zero bytes.
    const int familyTextLength = static_cast<int>(std::strlen(firmwareFamilyText));
    bool sameFamily = true;
    // Only the first 7 characters count: with the default family, "TVK55R1-V12" still matches,
    // while "TVK55R2-V10" does not.
    for (int i = 0; i < familyLength; ++i) {
        const char expected = i < familyTextLength ? firmwareFamilyText[i] : '\0';
        sameFamily = sameFamily && text[i] == expected;
    }
    // While this is 0, COMThread reports FirmwareMismatch after every answered queue entry.
    gMac.var.firmwareOk = sameFamily ? 1 : 0;
    if (sameFamily)
        qCDebug(lcLink).noquote() << "读取固件版本正确";
    else
        qCWarning(lcLink).noquote() << "读取固件版本不匹配";
}

void decodeSystemItem(unsigned item, const quint8 *payload, int length, int group)
{
    // A reply shorter than its item is zero-filled, never padded with the
    // bytes of an earlier frame.
    quint8 bytes[16] = {};
    const int size = systemItemSize(item);
    // The clamp bounds both ends: a 5-byte reply to an 8-byte item leaves bytes 5 to 7 zero, a
    // 20-byte one is cut to 8, and a negative length copies nothing.
    std::memcpy(bytes, payload, static_cast<size_t>(std::clamp(length, 0, size)));

    MacRec &rec = gMac.macRec;
    MacVar &var = gMac.var;
    // Items that are part of the system block are settled here by their offset; the switch below
    // sees only the others.
    const int offset = systemItemOffset(static_cast<int>(item));
    if (offset >= 0) {
        std::memcpy(rec.system.bytes() + offset, bytes, 8);
        return;
    }
    switch (item) {
    case Frame::USER_GROUP_NAME:
        decodeGroupNameItem(group, bytes, length);
        break;
    case Frame::EFF_GROUP_NAME:
        qCWarning(lcLink).noquote() << "请增加代码！EFF_GROUP_NAME";
        break;
    case Frame::LED_DATA:
        // COMThread compares this with lastStatus after each answered status poll to report a
        // change.
        var.status = bytes[0];
        break;
    case Frame::SOFTWARE_VERSION:
        decodeVersion(bytes);
        break;
    case Frame::SOFT_PASSWORD:
        std::memcpy(rec.softPassword, bytes, 8);
        // All 8 bytes are stored, but only the first 6 can appear in the text.
        var.softPasswordText = latin1UpToZero(bytes, 6);
        break;
    case Frame::SUPER_PASSWORD:
        std::memcpy(rec.superPassword, bytes, 8);
        var.superPasswordText = latin1UpToZero(bytes, 6);
        break;
    case Frame::CUR_PROGRAM_INFO:
        var.curGroup = bytes[0];
        qCDebug(lcLink).noquote() << "当前音效组:" << bytes[0];
        break;
    case Frame::RESTORE_FACTORY_DEVICE:
        qCWarning(lcLink).noquote() << "请增加代码！RESTORE_FACTORY_DEVICE";
        break;
    default:
        break;
    }
}

} // namespace

QString decodeGroupName(const quint8 *name)
{
    const auto *text = reinterpret_cast<const char *>(name);
    // A zero byte never occurs inside a two-byte GBK character, so stopping at the first one
    // cannot split a character.
    const int length = static_cast<int>(std::find(text, text + MacRec::groupNameSize, '\0') - text);
    // A codec object of our own: the application's locale codec stays as it is.
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    // Without a GBK codec in Qt the name still decodes, one character per byte.
    return gbk ? gbk->toUnicode(text, length) : QString::fromLatin1(text, length);
}

QString latin1UpToZero(const quint8 *bytes, int size)
{
    const auto *text = reinterpret_cast<const char *>(bytes);
    return QString::fromLatin1(text, static_cast<int>(std::find(text, text + size, '\0') - text));
}

// Only macRec is written, never sentRec. The two are levelled by sendChangedData(false) when a
// transfer ends; without that, the idle pass would send the values just read back to the device.
void decodeBlockLocked(int dataType, unsigned channel, const quint8 *bytes, int length, int group)
{
    switch (dataType) {
    case Frame::MusicData:
        if (channel < MacRec::channelCount && (length < 0 || length == int(sizeof(MusicCh))))
            std::memcpy(gMac.macRec.music[channel].bytes(), bytes, sizeof(MusicCh));
        break;
    case Frame::OutputData:
        if (channel < MacRec::channelCount && (length < 0 || length == int(sizeof(OutputCh))))
            decodeOutput(channel, bytes);
        break;
    case Frame::SystemData:
        // For system data `channel` is the item number. A negative length stands for the item's
        // fixed size, so `bytes` must then hold that many.
        decodeSystemItem(channel, bytes, length < 0 ? systemItemSize(channel) : length, group);
        break;
    default:
        break;
    }
}

void decodeBlock(int dataType, unsigned channel, const quint8 *bytes, int length, int group)
{
    const auto lock = gMac.lockRecords();
    decodeBlockLocked(dataType, channel, bytes, length, group);
}
