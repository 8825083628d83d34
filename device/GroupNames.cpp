/*
 * Converts group names to the bytes the device keeps and stores them in the working record
 * together with their text form. Both ways of storing go through storeGroupNameLocked; a caller
 * that already holds the record lock must call that one directly, because recordMutex is not
 * recursive.
 */
#include "GroupNames.h"

#include "BlockDecoder.h"
#include "MacData.h"

#include <QTextCodec>

#include <cstring>

namespace {

// A codec object of our own: the application's locale codec stays as it is.
QTextCodec *nameCodec()
{
    static QTextCodec *const codec = QTextCodec::codecForName("GB2312");
    return codec;
}

// One character: a surrogate pair stays whole, so it becomes one
// replacement byte rather than two halves.
int characterLength(const QString &text, int at)
{
    return at + 1 < text.size() && text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
}

} // namespace

QByteArray groupNameBytes(const QString &name)
{
    QByteArray bytes;
    QTextCodec *const codec = nameCodec();
    // Without the codec the name falls back to Latin-1, cut to the same size.
    if (!codec)
        return name.toLatin1().left(MacRec::groupNameSize);
    for (int at = 0; at < name.size();) {
        const int length = characterLength(name, at);
        const QByteArray character = codec->fromUnicode(name.mid(at, length));
        // Stops at the first character that does not fit, so the result is a prefix of the name:
        // 15 ASCII letters and a two-byte Chinese character would need 17 bytes, and only the
        // letters are kept.
        if (bytes.size() + character.size() > MacRec::groupNameSize)
            break;
        bytes += character;
        at += length;
    }
    return bytes;
}

QString storeGroupName(int group, const QString &name)
{
    const auto lock = gMac.lockRecords();
    return storeGroupNameLocked(group, name);
}

QString storeGroupNameLocked(int group, const QString &name)
{
    if (group < 0 || group >= MacRec::groupCount)
        return QString();
    const QByteArray bytes = groupNameBytes(name);
    quint8 *stored = gMac.macRec.groupName[group];
    // Cleared first, so no bytes of a longer old name remain behind a shorter new one.
    std::memset(stored, 0, MacRec::groupNameSize);
    std::memcpy(stored, bytes.constData(), size_t(bytes.size()));
    gMac.macRec.groupNameStr[group] = decodeGroupName(stored);
    return gMac.macRec.groupNameStr[group];
}

QString storedGroupName(int group)
{
    if (group < 0 || group >= MacRec::groupCount)
        return QString();
    const auto lock = gMac.lockRecords();
    return gMac.macRec.groupNameStr[group];
}
