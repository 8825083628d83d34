/*
 * Turns frames into text for the debug log, with the bytes that carry passwords hidden.
 * frameHexText asks passwordBytes which positions are secret and overwrites their digits in the
 * plain hex text; frameDumpLines puts that text first and adds one line per header field, and
 * logFrame writes the lines out. hexText itself hides nothing, so a frame that may hold a password
 * has to go through frameHexText.
 */
#include "FrameDump.h"

#include "BlockCodecs.h"
#include "FrameFormat.h"
#include "LogCategories.h"
#include "OutputCh.h"

#include <QVector>

#include <cstddef>

namespace {

using namespace Frame;

constexpr int lockCharOffset = offsetof(OutputCh, encByte);

bool isPasswordOutput(int channel)
{
    return channel >= 1 && channel <= 6;
}

// Marks the frame bytes that carry a password, and then the check byte too:
// the XOR of the frame would give a single hidden byte back.
QVector<bool> passwordBytes(const QByteArray &frame)
{
    QVector<bool> secret(frame.size(), false);
    // The whole header must be present before it is read, and an entry that starts with another
    // byte has no header at these positions; both come back with nothing marked.
    if (frame.size() < payloadAt || quint8(frame[0]) != syncByte)
        return secret;
    const int dataType = quint8(frame[dataTypeAt]);
    const int channel = quint8(frame[channelAt]);
    const int dataId = quint8(frame[dataIdAt]);
    const int length = quint8(frame[lengthAt]) | quint8(frame[lengthAt + 1]) << 8;
    auto mark = [&](int from, int count) {
        // The position counts from the start of the payload. The bound on the frame size covers a
        // length field larger than the bytes present and an entry that ends before its check byte.
        for (int i = payloadAt + from; i < payloadAt + from + count && i < frame.size(); ++i)
            secret[i] = true;
    };
    if (dataType == OutputData && isPasswordOutput(channel)) {
        // A whole block holds the character at its offset in OutputCh, while the single item has
        // it as the first payload byte: frame index 14 + 288 = 302 in one case, 14 in the other.
        if (length == outputBlockSize)
            mark(lockCharOffset, 1);
        else if (dataId == encByteItem)
            mark(0, 1);
    } else if (dataType == SystemData && (channel == SOFT_PASSWORD || channel == SUPER_PASSWORD)) {
        mark(0, length);
    }
    // Has to follow the marks above, since it depends on them. The check byte sits right behind
    // the payload: for length 296 it is index 310, with the tail at 311.
    if (secret.contains(true))
        mark(length, 1);
    return secret;
}

QString opName(int op)
{
    switch (op) {
    case Ack: return QStringLiteral("->正确应答");
    case ErrorReply: return QStringLiteral("->错误应答");
    case DataReply: return QStringLiteral("->数据应答");
    case Write: return QStringLiteral("->写入");
    case Read: return QStringLiteral("->读取");
    // An unknown code keeps its number in the text, so 0xA3 appears as 0xa3 before the label.
    default: return QString::asprintf("0x%.2x", op) + QStringLiteral("->未知操作字：");
    }
}

QString dataTypeName(int dataType)
{
    switch (dataType) {
    case MicData: return QStringLiteral("->麦克风数据");
    case EffectData: return QStringLiteral("->效果数据");
    case MusicData: return QStringLiteral("->音乐数据");
    case OutputData: return QStringLiteral("->输出数据");
    case SystemData: return QStringLiteral("->系统数据");
    default: return QString::asprintf("0x%.2x", dataType) + QStringLiteral("->未知数据类型：");
    }
}

} // namespace

QString hexText(const QByteArray &bytes)
{
    return appendHexOfArray(QString(), bytes);
}

QString logTimeStamp(const QDateTime &at)
{
    const QDateTime local = at.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return QString::asprintf("[%.4d/%.2d/%.2d-%.2d:%.2d:%.2d.%.3d]", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second(), time.msec())
        + QStringLiteral("：");
}

QString frameHexText(const QByteArray &frame)
{
    const QVector<bool> secret = passwordBytes(frame);
    QString text = hexText(frame);
    for (int i = 0; i < frame.size(); ++i) {
        // Each byte takes three characters, so byte 302 starts at 906; putting two stars for two
        // digits keeps the later offsets valid.
        if (secret[i])
            text.replace(3 * i, 2, QStringLiteral("**"));
    }
    return text;
}

QStringList frameDumpLines(const QString &label, const QByteArray &frame)
{
    QStringList lines{label + QStringLiteral("：") + frameHexText(frame)};
    // Index 9 is the last byte read below, so an entry of nine bytes or fewer gives its hex line
    // only.
    if (frame.size() <= dataIdAt)
        return lines;
    auto byteAt = [&frame](int at) { return int(quint8(frame[at])); };
    lines << label + opName(byteAt(opAt));
    lines << label + QStringLiteral("->设备id:") + QString::number(byteAt(deviceAt));
    lines << label + QStringLiteral("->用户组:") + QString::number(byteAt(groupAt));
    lines << label + dataTypeName(byteAt(dataTypeAt));
    lines << label + QStringLiteral("->通道id:") + QString::number(byteAt(channelAt));
    lines << label + QString::asprintf("0x%.2x", byteAt(dataIdAt)) + QStringLiteral("->数据id");
    return lines;
}

void logFrame(const QString &label, const QByteArray &frame)
{
    if (!lcFrames().isDebugEnabled())
        return;
    for (const QString &line : frameDumpLines(label, frame))
        qCDebug(lcFrames).noquote() << line;
}
