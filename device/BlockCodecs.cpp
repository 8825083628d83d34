/*
 * Copies blocks between the records in gMac and byte buffers, and writes bytes as hex text. Reads
 * come from macRec while writes go to sentRec, so bytes written here are not what recordToBytes
 * returns. The Locked functions expect the caller to hold the record lock; their namesakes take it
 * and call them.
 */
#include "BlockCodecs.h"

#include "FrameFormat.h"
#include "MacData.h"

#include <cstring>

int systemItemOffset(int item)
{
    switch (item) {
    case Frame::SYSTEM_BLOCK_0:
        return 0;
    case Frame::SYSTEM_BLOCK_1:
    case Frame::SYSTEM_BLOCK_2:
    case Frame::SYSTEM_BLOCK_3:
    case Frame::SYSTEM_BLOCK_4:
    case Frame::SYSTEM_BLOCK_5:
        // This needs blocks 1 to 5 to be numbered in sequence: block 3 is two above block 1 and
        // gives 3 * itemSize. Block 0 has its own case, so its number need not adjoin theirs.
        return Frame::itemSize * (item - Frame::SYSTEM_BLOCK_1 + 1);
    default:
        return -1;
    }
}

// An unknown kind or a channel out of range leaves `out` untouched yet still returns it, so a
// caller sees its old contents.
quint8 *recordToBytesLocked(int kind, int ch, quint8 *out)
{
    const MacRec &rec = gMac.macRec;
    switch (kind) {
    case BlockMusic:
        if (isChannelIndex(ch))
            std::memcpy(out, rec.music[ch].bytes(), sizeof(MusicCh));
        break;
    case BlockOutput:
        if (isChannelIndex(ch))
            std::memcpy(out, rec.output[ch].bytes(), sizeof(OutputCh));
        break;
    case BlockSystem:
        std::memcpy(out, rec.system.bytes(), sizeof(SysData));
        break;
    case BlockSpareChannel:
        // Nine 8-byte items and the 40-byte tail of the slot.
        if (isChannelIndex(ch)) {
            // Bytes 72 to 247 of the slot are skipped; the result is 72 + 40 = 112 bytes long.
            std::memcpy(out, rec.spareCh[ch], 72);
            std::memcpy(out + 72, rec.spareCh[ch] + 248, 40);
        }
        break;
    default:
        break;
    }
    return out;
}

quint8 *recordToBytes(int kind, int ch, quint8 *out)
{
    const auto lock = gMac.lockRecords();
    return recordToBytesLocked(kind, ch, out);
}

void bytesToSentRecordLocked(int kind, int ch, const quint8 *in)
{
    MacRec &rec = gMac.sentRec;
    switch (kind) {
    case BlockMusic:
        if (isChannelIndex(ch))
            std::memcpy(rec.music[ch].bytes(), in, sizeof(MusicCh));
        break;
    case BlockOutput:
        if (isChannelIndex(ch))
            std::memcpy(rec.output[ch].bytes(), in, sizeof(OutputCh));
        break;
    case BlockSystem: {
        // Here ch is a system item number, not a channel, and one 8-byte item is written, whereas
        // reading copies the whole system block.
        const int offset = systemItemOffset(ch);
        if (offset >= 0)
            std::memcpy(rec.system.bytes() + offset, in, 8);
        break;
    }
    default:
        break;
    }
}

void bytesToSentRecord(int kind, int ch, const quint8 *in)
{
    const auto lock = gMac.lockRecords();
    bytesToSentRecordLocked(kind, ch, in);
}

namespace {

void appendHexBytes(QString &text, const quint8 *bytes, int count)
{
    static const char digits[] = "0123456789abcdef";
    text.reserve(text.size() + 3 * count);
    for (int i = 0; i < count; ++i) {
        // The high half comes first: 0xA5 gives "a5 ", three characters, which is what the reserve
        // counts on.
        text += QLatin1Char(digits[bytes[i] >> 4]);
        text += QLatin1Char(digits[bytes[i] & 0x0F]);
        text += QLatin1Char(' ');
    }
}

} // namespace

QString appendHexText(const QString &prefix, const quint8 *bytes, int len)
{
    QString text = prefix;
    appendHexBytes(text, bytes, static_cast<quint16>(len));
    return text;
}

QString appendHexOfArray(const QString &prefix, const QByteArray &bytes)
{
    QString text = prefix;
    appendHexBytes(text, reinterpret_cast<const quint8 *>(bytes.constData()), bytes.size());
    return text;
}
