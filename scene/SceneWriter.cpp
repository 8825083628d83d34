/*
 * Turns the working record and the scene image kept in gMac.var into a JSON document, scrambles it
 * and writes it to disk. Both writers refresh the shared image under the record lock, copy it to
 * the heap and release the lock, so building the JSON and writing the file work on a private copy.
 * The single-group writer stores one group object and the whole-machine writer an array of them;
 * both go through sceneDocument and then writeScrambled.
 */
#include "SceneWriter.h"

#include "AtomicFileWrite.h"
#include "SceneDocumentCheck.h"
#include "SceneLayout.h"
#include "SceneScramble.h"
#include "device/SceneSingle.h"
#include "device/SceneWhole.h"
#include "device/BlockCodecs.h"
#include "device/LogCategories.h"
#include "device/MacData.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Only splits the size in the debug line of writeWholeSceneFile: 70000 bytes are logged as M 2 and
// L 4464.
constexpr int sizeUnit = 0x8000;

// Runs under the caller's record lock and must come before the image is copied, or the file would
// carry the previous notes.
void refreshNotesLocked(SceneInfo &info)
{
    for (int i = 0; i < SceneInfo::noteCount; ++i)
        info.noteArr[i] = gMac.var.noteArr[i];
    info.noteCar = gMac.var.noteCar;
}

// Group 0 of a scene image from the working record; outputs from
// `outputCount` on stay as the image holds them.
void refreshLiveGroupLocked(SceneGroup &group, int outputCount)
{
    // The name is copied as nameSize raw bytes, without looking for a terminator.
    std::memcpy(group.groupName, gMac.macRec.groupName[0], SceneGroup::nameSize);
    for (int ch = 0; ch < SceneGroup::entryCount; ++ch)
        recordToBytesLocked(BlockMusic, ch, group.music[ch]);
    for (int ch = 0; ch < outputCount; ++ch)
        recordToBytesLocked(BlockOutput, ch, group.output[ch]);
}

// Each byte becomes a JSON number from 0 to 255, so the bytes 0x00 0xFF give [0,255].
QJsonArray numberArray(const quint8 *bytes, int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(int(bytes[i]));
    return array;
}

QJsonObject textObject(const QString (&texts)[SceneHead::TextCount])
{
    QJsonObject object;
    for (int i = 0; i < SceneHead::TextCount; ++i)
        object.insert(QLatin1String(SceneLayout::headTextKeys[i]), texts[i]);
    return object;
}

// The upload time is the time of this write, never the image's.
QJsonObject infoObject(const SceneInfo &info)
{
    QJsonObject object;
    // The table holds member pointers: an entry with `number` set is read through it, any other
    // through `text`, which must then be set.
    for (const SceneLayout::InfoField &field : SceneLayout::infoFields) {
        if (field.number)
            object.insert(QLatin1String(field.key), info.*field.number);
        else
            object.insert(QLatin1String(field.key), info.*field.text);
    }
    // Inserted after the loop because insert() replaces the value of an existing key, so the fresh
    // time wins even if the table lists this key too.
    object.insert(QLatin1String(SceneLayout::keyUploadTime), timestampText());
    QJsonArray notes;
    for (const QString &note : info.noteArr)
        notes.append(note);
    object.insert(QLatin1String(SceneLayout::keyNoteArr), notes);
    object.insert(QLatin1String(SceneLayout::keyNoteCar), info.noteCar);
    return object;
}

// `entries` points at the first byte of entries lying back to back, entry i starting at i *
// entrySize. The list is wrapped in an object under `key`, and groupObject files that object under
// the same key, so the name appears at two levels.
QJsonObject entryListObject(const char *key, const quint8 *entries, int entrySize, int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(numberArray(entries + i * entrySize, entrySize));
    return QJsonObject{{QLatin1String(key), list}};
}

// entryCount limits music and outputs alike; entries from that index on are left out of the
// document.
QJsonObject groupObject(const SceneGroup &group, int entryCount)
{
    using namespace SceneLayout;
    return QJsonObject{
        {QLatin1String(keyGroupName), numberArray(group.groupName, SceneGroup::nameSize)},
        {QLatin1String(keyMusic), entryListObject(keyMusic, group.music[0], SceneGroup::musicEntrySize, entryCount)},
        {QLatin1String(keyOutput),
         entryListObject(keyOutput, group.output[0], SceneGroup::outputEntrySize, entryCount)},
    };
}

// QJsonObject keeps its keys sorted, so the compact form has them in
// ascending order as the format asks.
QByteArray sceneDocument(const SceneHead &head, const char *fileType, const quint8 *system, const QJsonValue &data)
{
    using namespace SceneLayout;
    // `data` is one group object for a single-group file and an array of them for a whole-machine
    // file, hence the QJsonValue parameter.
    const QJsonObject document{
        {QLatin1String(keyFileType), QLatin1String(fileType)},
        {QLatin1String(keyCom), textObject(head.com)},
        {QLatin1String(keyClient), textObject(head.client)},
        {QLatin1String(keyDataInfo), infoObject(head.data_info)},
        {QLatin1String(keySystem), numberArray(system, systemSize)},
        {QLatin1String(keyData), data},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

// A document above the readers' cap would be written and then refused at
// every load: it is not written at all, and whatever lies at fileName stays.
bool writeScrambled(const QString &fileName, QByteArray document)
{
    if (document.size() > maxSceneFileSize) {
        qCWarning(lcScene).noquote() << "scene not written, larger than" << maxSceneFileSize
                                     << "bytes:" << document.size() << fileName;
        return false;
    }
    // The document was passed by value, so scrambling in place leaves the caller's array as it
    // was.
    scrambleSceneBytes(document);
    return writeFileAtomically(fileName, document);
}

} // namespace

QString timestampText()
{
    // The clock is read once for both parts; two readings around midnight could pair the old date
    // with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return QString::asprintf("%.4d/%.2d/%.2d-%.2d:%.2d:%.2d.%.3d", date.year(), date.month(), date.day(), time.hour(),
                             time.minute(), time.second(), time.msec());
}

// The refresh changes gMac.var.singleFile itself and not just the copy, so it stays in place even
// when the write then fails.
bool writeSingleSceneFile(const QString &fileName)
{
    std::unique_ptr<SceneSingle> image;
    {
        const auto lock = gMac.lockRecords();
        SceneSingle &single = gMac.var.singleFile;
        refreshLiveGroupLocked(single.group, SceneGroup::entryCount);
        recordToBytesLocked(BlockSystem, 0, single.system);
        refreshNotesLocked(single.head.data_info);
        image = std::make_unique<SceneSingle>(single);
    }
    // The smaller count keeps the loops in groupObject inside the image's arrays, whatever
    // OutMaxCh is.
    const int entryCount = std::min<int>(gMac.OutMaxCh, SceneGroup::entryCount);
    const QByteArray document = sceneDocument(image->head, SceneLayout::singleFileType, image->system,
                                              groupObject(image->group, entryCount));
    return writeScrambled(fileName, document);
}

bool writeWholeSceneFile(const QString &fileName)
{
    std::unique_ptr<SceneWhole> image;
    {
        const auto lock = gMac.lockRecords();
        SceneWhole &whole = gMac.var.wholeFile;
        // Outputs from OutMaxCh on keep what the image holds and are still written, since
        // groupObject gets the full entryCount below.
        refreshLiveGroupLocked(whole.groups[0], std::min<int>(gMac.OutMaxCh, SceneGroup::entryCount));
        recordToBytesLocked(BlockSystem, 0, whole.system);
        refreshNotesLocked(whole.head.data_info);
        image = std::make_unique<SceneWhole>(whole);
    }
    QJsonArray groups;
    for (int g = 0; g < SceneWhole::fileGroupCount; ++g)
        groups.append(groupObject(image->groups[g], SceneGroup::entryCount));
    const QByteArray document = sceneDocument(image->head, SceneLayout::wholeFileType, image->system, groups);
    const int n = document.size();
    qCDebug(lcScene).noquote() << "整机 fileBytes.size():" << n << ",M:" << n / sizeUnit << ",L:" << n % sizeUnit;
    return writeScrambled(fileName, document);
}
