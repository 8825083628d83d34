/*
 * Turns the plain bytes of a scene document into an image of one group or of the whole machine and
 * stores it in gMac. Each reader parses the document, checks its kind and takes the header texts,
 * then reads the byte arrays into a fresh image on the heap. The header is lenient, and what is
 * missing or of the wrong type keeps its initial value; the device data is strict, and what falls
 * short of GroupNeeds refuses the document. gMac is written in commit alone, as the last step, so
 * a refusal at any earlier point drops the image and leaves the previous scene, notes and group
 * names in place.
 */
#include "SceneReader.h"

#include "SceneDocumentCheck.h"
#include "SceneLayout.h"
#include "device/SceneSingle.h"
#include "device/SceneWhole.h"
#include "device/BlockDecoder.h"
#include "device/LogCategories.h"
#include "device/MacData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace SceneLayout;

// What applying a group writes, and so what a file must hold in full.
struct GroupNeeds
{
    // When false, a name shorter than SceneGroup::nameSize is accepted and the rest of its bytes
    // keep their initial value.
    bool fullName;
    // How many leading entries must be there in full; those after them may be short or absent.
    int musicEntries;
    int outputEntries;
};

// The device's channel counts are capped at entryCount because readEntryList takes no more entries
// than that: a larger need could not be met by any file.
GroupNeeds groupNeeds(bool fullName)
{
    return {fullName, std::min<int>(gMac.musicMaxCh, SceneGroup::entryCount),
            std::min<int>(gMac.OutMaxCh, SceneGroup::entryCount)};
}

struct EntryListLabels
{
    // Names both the outer object and the list inside it.
    const char *key;
    const char *missing;
    const char *listSize;
    const char *entrySize;
    // Logged for an element that is no number, and also for a short entry or too few entries.
    const char *notNumber;
};

constexpr EntryListLabels musicLabels{keyMusic, "get Music return false", "music Object nSize：", "music len ：",
                                      "Music return false"};
constexpr EntryListLabels outputLabels{keyOutput, "get output return false", "output Object nSize：",
                                       "output len ：", "output return false"};

// A log label after the group's prefix ("3->"), as written: the labels are
// UTF-8, many of them with Chinese or full-width signs.
QString labelled(const QString &prefix, const char *label)
{
    return prefix + QString::fromUtf8(label);
}

// A whole number within the 32-bit signed range as it is, anything else 0.
qint32 wholeNumberOrZero(double value)
{
    // A double holds both limits exactly, so the comparison below is not blurred by rounding.
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    // The range test is negated so that NaN, which fails every comparison, gives 0 too. It also
    // has to precede the cast, which is undefined for values outside the range. 3.0 gives 3; 3.5
    // and 2147483648 give 0.
    if (!(value >= lowest && value <= highest) || std::trunc(value) != value)
        return 0;
    return static_cast<qint32>(value);
}

// Takes the first `limit` elements of `numbers` as bytes (the low 8 bits of
// each); false when one of them is no number.
bool readBytes(const QJsonArray &numbers, quint8 *out, int limit)
{
    // A short array is no failure here: the bytes past its end are left untouched, so a caller
    // that needs all of them must check the size itself.
    const int count = std::min(numbers.size(), limit);
    for (int i = 0; i < count; ++i) {
        const QJsonValue element = numbers.at(i);
        if (!element.isDouble())
            return false;
        // 255 stays 255, 256 wraps to 0, -1 becomes 255 and 1.5 becomes 0. None of these is
        // refused; only an element of another type is.
        out[i] = quint8(wholeNumberOrZero(element.toDouble()) & 0xFF);
    }
    return true;
}

bool parseDocument(const QByteArray &plain, QJsonObject &document)
{
    // Has to run before fromJson, since it keeps documents with repeated keys and oversized ones
    // away from Qt's parser.
    if (!sceneDocumentParsable(plain))
        return false;
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(plain, &error);
    if (error.error != QJsonParseError::NoError || parsed.isNull()) {
        qCWarning(lcScene).noquote() << "jsonDoc.isNull QJsonParseError" << error.errorString() << "at" << error.offset;
        return false;
    }
    // An array at the top is well-formed JSON and gets this far, but has no keys to read.
    if (!parsed.isObject()) {
        qCWarning(lcScene).noquote() << "没有对象";
        return false;
    }
    document = parsed.object();
    return true;
}

// A document without fileType passes; one with it must name the reader's kind.
bool readFileType(const QJsonObject &document, const char *expected, const char *mismatchLabel, QString &fileType)
{
    const QLatin1String key(keyFileType);
    if (!document.contains(key))
        return true;
    // toString gives an empty string for a value that is no string, so a fileType holding a
    // number, say, is refused as a mismatch.
    fileType = document.value(key).toString();
    qCDebug(lcScene).noquote() << "fileType:" << fileType;
    if (fileType == QLatin1String(expected))
        return true;
    qCWarning(lcScene).noquote() << mismatchLabel << fileType;
    return false;
}

// Nothing here can refuse a document: a missing object, or a key without a string, leaves the text
// as it was. The array is taken by reference with its size, so the compiler holds it to the length
// of headTextKeys.
void readHeadTexts(const QJsonObject &document, const char *key, QString (&texts)[SceneHead::TextCount])
{
    const QString name = QLatin1String(key) + QLatin1String("Object");
    if (!document.contains(QLatin1String(key))) {
        qCDebug(lcScene).noquote() << QStringLiteral("(%1.contains(%2))").arg(name, QLatin1String(key));
        return;
    }
    const QJsonValue value = document.value(QLatin1String(key));
    if (!value.isObject()) {
        qCDebug(lcScene).noquote() << name + QLatin1String(" is Not Object!");
        return;
    }
    const QJsonObject object = value.toObject();
    for (int i = 0; i < SceneHead::TextCount; ++i) {
        const QJsonValue text = object.value(QLatin1String(headTextKeys[i]));
        if (text.isString())
            texts[i] = text.toString();
    }
    for (const QString &text : texts)
        qCDebug(lcScene).noquote() << name + QLatin1Char(':') << text;
}

void readNotes(const QJsonObject &info, QString (&notes)[SceneInfo::noteCount])
{
    const QLatin1String key(keyNoteArr);
    if (!info.contains(key)) {
        qCDebug(lcScene).noquote() << "data_info 没有 noteArr";
        return;
    }
    const QJsonValue value = info.value(key);
    if (!value.isArray()) {
        qCDebug(lcScene).noquote() << "data_info noteArr 不是数组";
        return;
    }
    const QJsonArray array = value.toArray();
    qCDebug(lcScene).noquote() << "data_info noteArr nSize：" << array.size();
    // Surplus notes are ignored. An element that is no string leaves its own slot as it was and
    // does not shift the later ones, so a note keeps its index.
    const int count = std::min(array.size(), SceneInfo::noteCount);
    for (int i = 0; i < count; ++i) {
        const QJsonValue note = array.at(i);
        if (note.isString())
            notes[i] = note.toString();
        qCDebug(lcScene).noquote() << i << "noteArr:" << notes[i];
    }
}

// True when data_info is an object: its notes then replace the user's.
bool readInfo(const QJsonObject &document, SceneInfo &info)
{
    const QLatin1String key(keyDataInfo);
    if (!document.contains(key)) {
        qCDebug(lcScene).noquote() << "(data_infoObject.contains(data_info))";
        return false;
    }
    const QJsonValue value = document.value(key);
    if (!value.isObject()) {
        qCDebug(lcScene).noquote() << "data_infoObject is Not Object!";
        return false;
    }
    const QJsonObject object = value.toObject();
    for (const InfoField &field : infoFields) {
        // A missing key gives an undefined value, which is neither number nor string, so the field
        // keeps its value. Each row of infoFields sets just one of its two member pointers, and
        // the null one tells which type is expected.
        const QJsonValue element = object.value(QLatin1String(field.key));
        if (field.number && element.isDouble())
            info.*field.number = wholeNumberOrZero(element.toDouble());
        else if (field.text && element.isString())
            info.*field.text = element.toString();
    }
    const QJsonValue noteCar = object.value(QLatin1String(keyNoteCar));
    if (noteCar.isString())
        info.noteCar = noteCar.toString();
    readNotes(object, info.noteArr);
    for (const InfoField &field : infoFields) {
        if (field.number)
            qCDebug(lcScene).noquote() << "data_info Object:" << info.*field.number;
        else
            qCDebug(lcScene).noquote() << "data_info Object:" << info.*field.text;
    }
    // True even when noteArr or noteCar is missing: commit then stores the initial values that
    // info still holds for them over the user's notes.
    return true;
}

// The result speaks of data_info alone; com and client have no say in whether the notes are taken.
bool readHead(const QJsonObject &document, SceneHead &head)
{
    readHeadTexts(document, keyCom, head.com);
    readHeadTexts(document, keyClient, head.client);
    return readInfo(document, head.data_info);
}

bool readGroupName(const QJsonObject &group, quint8 *name, bool fullName, const QString &prefix)
{
    const QLatin1String key(keyGroupName);
    if (!group.contains(key)) {
        qCWarning(lcScene).noquote() << labelled(prefix, "get group_name return false");
        return false;
    }
    const QJsonValue value = group.value(key);
    // A value that is no array gives an empty one here. It is refused below when fullName is set,
    // and otherwise passes with the name untouched.
    const QJsonArray numbers = value.toArray();
    if (value.isArray())
        qCDebug(lcScene).noquote() << labelled(prefix, "group_name Object nSize：") << numbers.size();
    if (fullName && numbers.size() < SceneGroup::nameSize) {
        qCWarning(lcScene).noquote() << labelled(prefix, "group_name incomplete, return false:")
                                     << numbers.size();
        return false;
    }
    if (!readBytes(numbers, name, SceneGroup::nameSize)) {
        qCWarning(lcScene).noquote() << labelled(prefix, "group_name return false");
        return false;
    }
    return true;
}

// Reads {"music": {"music": [entries]}} or the same for outputs. Entries that
// are no arrays are skipped, surplus ones and surplus numbers ignored, but
// the first `required` entries must be complete.
bool readEntryList(const QJsonObject &group, const EntryListLabels &labels, quint8 *entries, int entrySize,
                   qint32 &count, int required, const QString &prefix)
{
    const QLatin1String key(labels.key);
    if (!group.contains(key)) {
        qCWarning(lcScene).noquote() << labelled(prefix, labels.missing);
        return false;
    }
    // toObject and value give empty or undefined results for wrong types, so a malformed group
    // ends as an empty list. The check after the loop then refuses it, unless nothing is required.
    const QJsonValue inner = group.value(key).toObject().value(key);
    const QJsonArray list = inner.toArray();
    if (inner.isArray())
        qCDebug(lcScene).noquote() << labelled(prefix, labels.listSize) << list.size();
    // The cap keeps the writes below within the group's entryCount entries, however long the list
    // is.
    count = std::min(list.size(), SceneGroup::entryCount);
    for (int i = 0; i < count; ++i) {
        const QJsonValue entry = list.at(i);
        const QJsonArray numbers = entry.toArray();
        if (entry.isArray())
            qCDebug(lcScene).noquote() << labelled(prefix, labels.entrySize) << numbers.size();
        // Has to come before readBytes, which accepts short arrays. An entry that is no array
        // counts as holding 0 numbers, so it is skipped only past the required ones.
        if (i < required && numbers.size() < entrySize) {
            qCWarning(lcScene).noquote() << labelled(prefix, labels.notNumber) << "entry" << i << "holds"
                                         << numbers.size() << "of" << entrySize << "numbers";
            return false;
        }
        // The place follows from the index in the list, so a skipped entry leaves its gap: at 288
        // numbers an entry, entry 2 starts at byte 576 whatever entry 1 held.
        if (!readBytes(numbers, entries + i * entrySize, entrySize)) {
            qCWarning(lcScene).noquote() << labelled(prefix, labels.notNumber);
            return false;
        }
    }
    // The loop sees only entries that exist, so a list that ends early is caught here: 3 complete
    // entries with 4 required are refused.
    if (count < required) {
        qCWarning(lcScene).noquote() << labelled(prefix, labels.notNumber) << count << "entries, needs"
                                     << required;
        return false;
    }
    return true;
}

bool readGroup(const QJsonObject &object, SceneGroup &group, const GroupNeeds &needs, const QString &prefix)
{
    // Stops at the first part that fails. Row 0 is passed as the start of the whole table, and
    // readEntryList steps from there by entrySize, so the rows must be exactly that long and lie
    // one after another.
    return readGroupName(object, group.groupName, needs.fullName, prefix)
        && readEntryList(object, musicLabels, group.music[0], SceneGroup::musicEntrySize, group.musicCount,
                         needs.musicEntries, prefix)
        && readEntryList(object, outputLabels, group.output[0], SceneGroup::outputEntrySize, group.outputCount,
                         needs.outputEntries, prefix);
}

bool readSystem(const QJsonObject &document, quint8 *system)
{
    const QLatin1String key(keySystem);
    if (!document.contains(key)) {
        qCWarning(lcScene).noquote() << "(system Object.contains(system))";
        return false;
    }
    // A value that is no array becomes an empty one and fails the size check below. Numbers past
    // systemSize are ignored.
    const QJsonArray numbers = document.value(key).toArray();
    qCDebug(lcScene).noquote() << "system nSize：" << numbers.size();
    if (numbers.size() < systemSize) {
        qCWarning(lcScene).noquote() << "system incomplete, return false";
        return false;
    }
    if (!readBytes(numbers, system, systemSize)) {
        qCWarning(lcScene).noquote() << "system return false";
        return false;
    }
    for (int i = 0; i < systemSize; ++i)
        qCDebug(lcScene).noquote() << i << "->system" << system[i];
    return true;
}

// A missing key comes back as undefined, which the callers refuse without a second message. A null
// in the file is not undefined and falls to their type check.
QJsonValue requiredData(const QJsonObject &document)
{
    const QLatin1String key(keyData);
    if (!document.contains(key))
        qCDebug(lcScene).noquote() << "(data Object.contains(data))";
    return document.value(key);
}

// Takes an accepted document over in one step: what commitImageLocked
// stores, and the notes of the file, which replace all of the user's when it
// has a data_info object.
template<typename CommitImage>
void commit(const SceneInfo &info, bool notesGiven, CommitImage commitImageLocked)
{
    {
        // Held over the image and the notes together, so that whoever takes the same lock never
        // finds a new image beside old notes.
        const auto lock = gMac.lockRecords();
        commitImageLocked();
        if (notesGiven) {
            for (int i = 0; i < SceneInfo::noteCount; ++i)
                gMac.var.noteArr[i] = info.noteArr[i];
            gMac.var.noteCar = info.noteCar;
        }
    }
    if (notesGiven) {
        // Logged from info, not from gMac, so the lock need not be held for it.
        for (int i = 0; i < SceneInfo::noteCount; ++i)
            qCDebug(lcScene).noquote() << "noteArr:" << i << "->" << info.noteArr[i];
    }
}

// The steps both readers start with: parse, check the kind, take the header.
// Null when the document is refused.
template<typename Image>
std::unique_ptr<Image> readDocumentHead(const QByteArray &plain, const char *fileType, const char *mismatchLabel,
                                        QJsonObject &document, bool &notesGiven)
{
    if (!parseDocument(plain, document))
        return nullptr;
    // A new image for each load: what the file leaves out has its initial value, not one from an
    // earlier scene.
    auto image = std::make_unique<Image>();
    if (!readFileType(document, fileType, mismatchLabel, image->fileType))
        return nullptr;
    notesGiven = readHead(document, image->head);
    return image;
}

} // namespace

bool readSingleScene(const QByteArray &plain)
{
    QJsonObject document;
    bool notesGiven = false;
    const auto image =
        readDocumentHead<SceneSingle>(plain, singleFileType, "单组文件类型出错:", document, notesGiven);
    if (!image)
        return false;

    const QJsonValue data = requiredData(document);
    if (data.isUndefined())
        return false;
    if (!data.isObject()) {
        qCWarning(lcScene).noquote() << "data Object is Not Object!";
        return false;
    }
    // A single scene passes with a short name, but its music and output entries must cover the
    // device's channels.
    if (!readGroup(data.toObject(), image->group, groupNeeds(false), QString()))
        return false;

    // The image is copied while commit holds the lock. The working record is not touched here;
    // that is left to applying the scene.
    commit(image->head.data_info, notesGiven, [&image] { gMac.var.singleFile = *image; });
    return true;
}

bool readWholeScene(const QByteArray &plain)
{
    QJsonObject document;
    bool notesGiven = false;
    const auto image = readDocumentHead<SceneWhole>(plain, wholeFileType, "整机文件类型出错:", document, notesGiven);
    if (!image)
        return false;
    if (!readSystem(document, image->system))
        return false;

    const QJsonValue data = requiredData(document);
    if (data.isUndefined())
        return false;
    if (!data.isArray()) {
        qCWarning(lcScene).noquote() << "(data Object is not Array!)";
        return false;
    }
    const QJsonArray groups = data.toArray();
    qCDebug(lcScene).noquote() << "data 用户组数据：" << groups.size();
    // Fewer groups are refused, surplus ones ignored; maxGroup is therefore the fixed count and
    // not the size of the array.
    if (groups.size() < SceneWhole::fileGroupCount) {
        qCWarning(lcScene).noquote() << "data holds" << groups.size() << "groups, needs" << SceneWhole::fileGroupCount;
        return false;
    }
    image->maxGroup = SceneWhole::fileGroupCount;
    // Names wait here until all groups have passed, so a fault in the last group does not leave
    // the earlier names replaced.
    std::array<QString, SceneWhole::fileGroupCount> names;
    for (int g = 0; g < SceneWhole::fileGroupCount; ++g) {
        const QString prefix = QString::number(g) + QLatin1String("->");
        const QJsonValue group = groups.at(g);
        if (!group.isObject()) {
            qCWarning(lcScene).noquote() << labelled(prefix, "data Object is Not Object!");
            return false;
        }
        // One bad group refuses the whole file. Here the name must be complete as well.
        if (!readGroup(group.toObject(), image->groups[g], groupNeeds(true), prefix))
            return false;
        names[g] = decodeGroupName(image->groups[g].groupName);
        qCDebug(lcScene).noquote() << labelled(prefix, "解码整机音效名：") << names[g];
    }

    // The names go in under the same lock as the image they were decoded from, so the two stay in
    // step.
    commit(image->head.data_info, notesGiven, [&image, &names] {
        gMac.var.wholeFile = *image;
        for (int g = 0; g < SceneWhole::fileGroupCount; ++g)
            gMac.macRec.groupNameStr[g] = names[g];
    });
    return true;
}
