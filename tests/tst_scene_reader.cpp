/*
 * Checks the way from a scene document to the global scene images: the check for parsable text
 * without repeated keys, the two readers, and the load that joins them. initTestCase has the
 * writers produce one document of each kind and keeps both in memory; most tests edit a copy of
 * these and feed it either to loadSceneFile, scrambled and on disk, or straight to a reader as
 * plain JSON. init fills the global state with values unlike those documents before each test, so
 * both a missing change and an unwanted one become visible. Refusals are judged by comparing the
 * bytes of the whole scene state before and after.
 */
#include "KeysOfOneHash.h"
#include "LogCapture.h"
#include "SceneFixtures.h"

#include "device/FactoryData.h"
#include "scene/SceneDocumentCheck.h"
#include "scene/SceneLoader.h"
#include "scene/SceneReader.h"
#include "scene/SceneWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <time.h>

#include <algorithm>
#include <limits>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Turns leak reports off until the enclosing scope ends. It declares an object of a fixed name, so
// it fits once per scope; without the address sanitizer it expands to nothing.
#define TALVEK_QT_LEAKS_HERE __lsan::ScopedDisabler qtLeaksHere
#else
#define TALVEK_QT_LEAKS_HERE
#endif

namespace {

// Replaces the value at `path` (object keys as strings, array indexes as
// numbers); QJsonValue::Undefined removes it.
QJsonValue edited(const QJsonValue &root, QVariantList path, const QJsonValue &value)
{
    // The path is taken by value and loses its first step at each level, so an empty path means
    // the place is reached. With {"data", 3} and 0, the root is copied, its "data" array is copied
    // with element 3 set to 0, and both are put back together on the way out.
    if (path.isEmpty())
        return value;
    const QVariant step = path.takeFirst();
    // Removal happens in the parent, at the last step: an object or array must drop the entry
    // itself, as inserting an undefined value further down could not shorten an array.
    const bool remove = path.isEmpty() && value.isUndefined();
    // The type of the step alone picks object or array. A value of another type converts to an
    // empty container, so a wrong path builds a new structure without any error.
    if (step.type() == QVariant::String) {
        QJsonObject object = root.toObject();
        const QString key = step.toString();
        if (remove)
            object.remove(key);
        else
            object.insert(key, edited(object.value(key), path, value));
        return object;
    }
    QJsonArray array = root.toArray();
    // An index equal to the size appends, which lets a path add one element; a larger index would
    // be out of range for replace.
    const int index = step.toInt();
    if (remove)
        array.removeAt(index);
    else if (index == array.size())
        array.append(edited(QJsonValue(), path, value));
    else
        array.replace(index, edited(array.at(index), path, value));
    return array;
}

// Follows the same kind of path as edited, but only reads. A missing key or an index out of range
// gives an undefined value, and the steps after it stay undefined.
QJsonValue valueAt(QJsonValue value, const QVariantList &path)
{
    for (const QVariant &step : path)
        value = step.type() == QVariant::String ? value.toObject().value(step.toString()) : value.toArray().at(step.toInt());
    return value;
}

// A QJsonDocument holds only an array or an object, so any other value comes out as an empty
// object.
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Counts upwards from first: numbers(5, 1) is 1, 2, 3, 4, 5, and numbers(16, 'A') holds the codes
// of the letters A to P.
QJsonArray numbers(int count, int first)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(first + i);
    return array;
}

SceneKind kindOf(bool whole)
{
    return whole ? SceneKind::Whole : SceneKind::Single;
}

// One object of these keys, each with the value 0.
QByteArray objectOfKeys(const QStringList &keys)
{
    // Keys go in unescaped, so they must hold no quote, backslash or control character.
    QByteArray text = "{";
    for (const QString &key : keys)
        text += '"' + key.toUtf8() + "\":0,";
    // Turns the last comma into the closing brace. The list must hold at least one key, or the
    // opening brace would be overwritten instead.
    text[text.size() - 1] = '}';
    return text;
}

// The CPU time this thread spends in `work`, the least of three runs: what
// the work costs, whatever else the machine is doing at the time.
template<typename Work>
qint64 cpuNanoseconds(Work work)
{
    qint64 least = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        timespec start{};
        timespec stop{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        work();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &stop);
        // The nanosecond parts may differ by a negative amount, which the seconds make up for:
        // from 1 s 900000000 ns to 2 s 100000000 ns gives 1000000000 + 100000000 - 900000000 =
        // 200000000.
        least = std::min<qint64>(least, (stop.tv_sec - start.tv_sec) * 1000000000LL + stop.tv_nsec - start.tv_nsec);
    }
    return least;
}

// About a megabyte of keys in one object.
constexpr int manyKeys = 50000;

} // namespace

// Holds the tests and the two base documents they share. The documents are set once for the whole
// run, while the folder and the global state are renewed before every row.
class TestSceneReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void writtenFileReadsBackTheSameImage_data();
    void writtenFileReadsBackTheSameImage();
    void malformedDocumentIsRefusedWithNothingChanged_data();
    void malformedDocumentIsRefusedWithNothingChanged();
    void documentCheck_data();
    void documentCheck();
    void keysQtTakesAsOneAreRefused_data();
    void keysQtTakesAsOneAreRefused();
    void keysOfOneHashCostWhatOrdinaryKeysCost();
    void fileWithAByteOrderMarkLoads_data();
    void fileWithAByteOrderMarkLoads();
    void logLinesShowTheirTextAsWritten_data();
    void logLinesShowTheirTextAsWritten();
    void byteValuesKeepTheirLowEightBits_data();
    void byteValuesKeepTheirLowEightBits();
    void singleFileTakesWhatItCanOfTheRest();
    void wholeFileReadsSevenGroupsAndDecodesTheirNames();

private:
    static void setUserState();
    // Gives the bytes as they would lie on disk: compact JSON, then scrambled.
    QByteArray fileFor(const QJsonValue &document) const;

    // Never changed after initTestCase. The tests edit copies, since a change to a shared
    // QJsonObject detaches it from this one.
    QJsonObject singleDocument;
    QJsonObject wholeDocument;
    std::unique_ptr<QTemporaryDir> dir;
    QString previousFolder;
};

// Documents as the writers write them, with notes and names of their own.
void TestSceneReader::initTestCase()
{
    // Lives only as long as this method: the files are parsed into memory before the folder goes
    // away.
    QTemporaryDir scratch;
    resetMacData();
    clearSceneImages();
    fillWorkingRecord(7);
    // The prefix tells the file's notes from the "user note " ones that init sets before each
    // test.
    setNotes(QStringLiteral("file note "));
    // Starts at 1 so that group 0 keeps the name it got from the setup above.
    for (int g = 1; g < SceneWhole::fileGroupCount; ++g) {
        const QByteArray name = gbkName(QStringLiteral("组") + QString::number(g));
        // Copies 16 bytes whatever the length of the name, so gbkName has to return at least that
        // many.
        std::memcpy(gMac.var.wholeFile.groups[g].groupName, name.constData(), 16);
    }
    const QString single = scratch.filePath(QStringLiteral("s"));
    const QString whole = scratch.filePath(QStringLiteral("w"));
    QVERIFY(writeSingleSceneFile(single) && writeWholeSceneFile(whole));
    singleDocument = QJsonDocument::fromJson(xorWithOffsets(fileBytes(single))).object();
    wholeDocument = QJsonDocument::fromJson(xorWithOffsets(fileBytes(whole))).object();
    // Text that does not parse gives an empty object, so this also catches a failed unscrambling
    // or parse before any test builds on it.
    QVERIFY(!singleDocument.isEmpty() && !wholeDocument.isEmpty());
}

void TestSceneReader::init()
{
    // Runs once for every data row, so a load in one row cannot lend its result to the next.
    setUserState();
    dir = std::make_unique<QTemporaryDir>();
    previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    // Loading leaves its plain copy in the data folder: the test's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir->filePath(QStringLiteral("data"))));
}

void TestSceneReader::cleanup()
{
    QDir::setCurrent(previousFolder);
}

// A state that differs from everything the documents carry, so any change
// shows.
void TestSceneReader::setUserState()
{
    resetMacData();
    clearSceneImages();
    fillWorkingRecord(21);
    setNotes(QStringLiteral("user note "));
    for (int g = 0; g < MacRec::groupCount - 1; ++g)
        gMac.macRec.groupNameStr[g] = QStringLiteral("before %1").arg(g);
    // Marks in both images, with counts unlike those of a file: a reader that only adds to the old
    // image, or touches the image of the other kind, leaves a difference.
    gMac.var.singleFile.group.music[0][0] = 0x11;
    gMac.var.singleFile.group.musicCount = 3;
    gMac.var.wholeFile.groups[2].output[0][0] = 0x22;
    gMac.var.wholeFile.maxGroup = 3;
}

QByteArray TestSceneReader::fileFor(const QJsonValue &document) const
{
    // The reverse of what a load does first, so the loader sees exactly this JSON text.
    return xorWithOffsets(compact(document));
}

void TestSceneReader::writtenFileReadsBackTheSameImage_data()
{
    addSceneKindRows();
}

// A full round trip: fill the image with telling values, write it, work out what a file of that
// kind can carry, change the global state, load, and compare the images byte for byte.
void TestSceneReader::writtenFileReadsBackTheSameImage()
{
    QFETCH(bool, whole);
    MacVar &var = gMac.var;
    SceneHead &head = whole ? var.wholeFile.head : var.singleFile.head;
    // Has everything a JSON string must escape (quotes, a backslash, control characters) along
    // with Chinese text and a character beyond U+FFFF, which UTF-16 holds as two units.
    head.com[SceneHead::CompanyBrand] = QStringLiteral("\"引号\" \\ 换行\n\t\x01 😀 /");
    head.client[SceneHead::CompanyWeb] = QStringLiteral("https://example.org/a?b=c&d");
    // A negative number, and below it the largest 32-bit one: the writer and the reader must carry
    // the whole range of an int.
    head.data_info.data_encryption_byte = -5;
    head.data_info.data_group_num = 123456;
    head.data_info.data_head_data = 2147483647;
    head.data_info.data_user_mailbox = QStringLiteral("用户@example.org");
    if (whole) {
        // Fills the groups beyond those a file holds as well, to show that they come back blank
        // instead of keeping their old bytes.
        for (int g = 1; g < MacRec::groupCount; ++g) {
            SceneGroup &group = var.wholeFile.groups[g];
            for (int ch = 0; ch < SceneGroup::entryCount; ++ch) {
                // Each entry gets a seed of its own, so mixed-up groups or entries show: group 2,
                // entry 3 uses 35 for its music and, in the next line, 67 for its output.
                std::memcpy(group.music[ch], patternBlock(288, g * 16 + ch).constData(), 288);
                std::memcpy(group.output[ch], patternBlock(296, g * 32 + ch).constData(), 296);
            }
            std::memcpy(group.groupName, gbkName(QStringLiteral("组%1").arg(g)).constData(), 16);
        }
        std::memcpy(var.wholeFile.groups[0].output[14], patternBlock(296, 5).constData(), 296);
    } else {
        // Bytes 120..287 of music entries are carried through files.
        for (int ch = 0; ch < SceneGroup::entryCount; ++ch)
            std::memcpy(var.singleFile.group.music[ch] + 120, patternBlock(168, ch).constData(), 168);
    }
    const QString path = dir->filePath(QStringLiteral("scene"));
    QVERIFY(whole ? writeWholeSceneFile(path) : writeSingleSceneFile(path));

    // What the file holds: the image as written, within the counts of its kind.
    auto expectedSingle = std::make_unique<SceneSingle>(var.singleFile);
    // Copied before setUserState overwrites the global images, as the loaded result has to be
    // compared with what was written.
    auto expectedWhole = std::make_unique<SceneWhole>(var.wholeFile);
    if (whole) {
        SceneWhole &expected = *expectedWhole;
        expected.fileType = QStringLiteral("complete");
        // Groups in the file come back with 16 entries of each sort, whatever count the image had;
        // those past the file's groups come back as new, with counts of 0.
        for (int g = 0; g < MacRec::groupCount; ++g) {
            if (g >= SceneWhole::fileGroupCount)
                expected.groups[g] = SceneGroup();
            expected.groups[g].musicCount = g < SceneWhole::fileGroupCount ? 16 : 0;
            expected.groups[g].outputCount = g < SceneWhole::fileGroupCount ? 16 : 0;
        }
        expected.maxGroup = 7;
    } else {
        SceneSingle &expected = *expectedSingle;
        expected.fileType = QStringLiteral("single");
        // A single file carries 12 entries, 0 to 11, so entries 12 and up are expected to be zero
        // even where the written image held data.
        for (int ch = 12; ch < SceneGroup::entryCount; ++ch) {
            std::memset(expected.group.music[ch], 0, 288);
            std::memset(expected.group.output[ch], 0, 296);
        }
        expected.group.musicCount = 12;
        expected.group.outputCount = 12;
        std::memset(expected.system, 0, sizeof expected.system);  // a single file's system is never read
    }

    // Without this the comparison would pass even if the load did nothing, as the image in memory
    // would still be the one just written.
    setUserState();
    setNotes(QStringLiteral("changed "));
    // The image of the kind not loaded, which must come through the load unchanged.
    const QByteArray otherImage = whole ? imageBytes(var.singleFile) : imageBytes(var.wholeFile);
    QCOMPARE(int(loadSceneFile(kindOf(whole), path)), int(SceneLoadResult::Loaded));

    SceneInfo &info = whole ? var.wholeFile.head.data_info : var.singleFile.head.data_info;
    // The upload time depends on the clock, so only its form is checked; it is then copied into
    // the expected image to let the rest be compared as one block.
    QVERIFY(isUploadTime(info.data_upload_time));
    (whole ? expectedWhole->head : expectedSingle->head).data_info.data_upload_time = info.data_upload_time;
    if (whole) {
        QCOMPARE(imageBytes(var.wholeFile), imageBytes(*expectedWhole));
        QCOMPARE(imageBytes(var.singleFile), otherImage);
        // The reader decodes the GBK bytes of each group's name into groupNameStr. Index 7 lies
        // past the file's groups and must keep its earlier text.
        for (int g = 0; g < SceneWhole::fileGroupCount; ++g)
            QCOMPARE(gMac.macRec.groupNameStr[g], g == 0 ? QStringLiteral("现场组") : QStringLiteral("组%1").arg(g));
        QCOMPARE(gMac.macRec.groupNameStr[7], QStringLiteral("before 7"));
    } else {
        QCOMPARE(imageBytes(var.singleFile), imageBytes(*expectedSingle));
        QCOMPARE(imageBytes(var.wholeFile), otherImage);
        // A single file does not rename the user's groups.
        QCOMPARE(gMac.macRec.groupNameStr[0], QStringLiteral("before 0"));
    }
    // The notes written are the user's of the time, and loading restores them.
    QCOMPARE(var.noteArr[31], QStringLiteral("user note 31"));
    QCOMPARE(var.noteCar, QStringLiteral("user note car"));
}

void TestSceneReader::malformedDocumentIsRefusedWithNothingChanged_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QByteArray>("onDisk");

    // Held as QJsonValue, the type edited and valueAt work on.
    const QJsonValue single = singleDocument;
    const QJsonValue whole = wholeDocument;
    // Passed as the new value, it makes edited remove the entry at the path.
    const QJsonValue none(QJsonValue::Undefined);
    // Each row spoils one place of an otherwise good document, so a refusal can only come from
    // that place.
    auto addSingle = [&](const char *name, const QVariantList &path, const QJsonValue &value) {
        QTest::newRow(name) << false << fileFor(edited(single, path, value));
    };
    auto addWhole = [&](const char *name, const QVariantList &path, const QJsonValue &value) {
        QTest::newRow(name) << true << fileFor(edited(whole, path, value));
    };
    const QByteArray singleText = compact(single);
    const QByteArray wholeText = compact(whole);

    QTest::newRow("single: plain unscrambled JSON") << false << singleText;
    // The scramble works byte by byte, so cutting the scrambled file cuts the JSON text at the
    // same position.
    QTest::newRow("single: truncated") << false << fileFor(single).left(singleText.size() / 2);
    QTest::newRow("single: empty file") << false << QByteArray();
    QTest::newRow("single: not an object") << false << xorWithOffsets('[' + singleText + ']');
    // A type that is present must fit the kind being loaded; singleFileTakesWhatItCanOfTheRest
    // shows that a single file without any type still loads.
    addSingle("single: fileType of a whole file", {"fileType"}, QStringLiteral("complete"));
    addSingle("single: fileType a number", {"fileType"}, 5);
    addSingle("single: no data", {"data"}, none);
    // The good data is wrapped in an array, so only the type of the value is wrong, not its
    // contents.
    addSingle("single: data an array", {"data"}, QJsonArray{single["data"]});
    addSingle("single: no group_name", {"data", "group_name"}, none);
    addSingle("single: no music", {"data", "music"}, none);
    addSingle("single: no output", {"data", "output"}, none);
    addSingle("single: music not an object", {"data", "music"}, QStringLiteral("music"));
    addSingle("single: no music entries", {"data", "music", "music"}, QJsonArray());
    // Removing index 287 leaves 287 of the 288 numbers. Only the first music entry has to be
    // complete; later ones may be short, as another test shows.
    addSingle("single: music entry 0 short", {"data", "music", "music", 0, 287}, none);
    addSingle("single: music entry 0 not an array", {"data", "music", "music", 0}, 7);
    addSingle("single: null in music entry 0", {"data", "music", "music", 0, 3}, QJsonValue::Null);
    // Taking index 11 out of 12 leaves 11, one fewer than a single file must have.
    addSingle("single: 11 outputs", {"data", "output", "output", 11}, none);
    addSingle("single: output 5 short", {"data", "output", "output", 5, 295}, none);
    addSingle("single: output 3 empty", {"data", "output", "output", 3}, QJsonArray());
    addSingle("single: output 4 not an array", {"data", "output", "output", 4}, QStringLiteral("abc"));
    addSingle("single: string inside output 2", {"data", "output", "output", 2, 10}, QStringLiteral("x"));
    addSingle("single: string inside group_name", {"data", "group_name", 4}, QStringLiteral("x"));

    QTest::newRow("whole: plain unscrambled JSON") << true << wholeText;
    QTest::newRow("whole: truncated") << true << fileFor(whole).left(wholeText.size() - 3);
    QTest::newRow("whole: not an object") << true << xorWithOffsets('[' + wholeText + ']');
    addWhole("whole: fileType of a single file", {"fileType"}, QStringLiteral("single"));
    addWhole("whole: no data", {"data"}, none);
    addWhole("whole: data an object", {"data"}, whole["data"].toArray().at(0));
    // Removes the last of the seven groups, indexes 0 to 6, leaving one too few.
    addWhole("whole: 6 groups", {"data", 6}, none);
    addWhole("whole: group 3 a number", {"data", 3}, 0);
    addWhole("whole: group 4 without music", {"data", 4, "music"}, none);
    addWhole("whole: group 2 without group_name", {"data", 2, "group_name"}, none);
    // In a whole file the name gets decoded, so all 16 bytes must be there; in a single file its
    // form matters less.
    addWhole("whole: group 1 name of 15 bytes", {"data", 1, "group_name", 15}, none);
    addWhole("whole: group 5 name not an array", {"data", 5, "group_name"}, QStringLiteral("组5"));
    QJsonArray elevenOutputs = valueAt(whole, {"data", 6, "output", "output"}).toArray();
    // A whole file is written with 16 outputs per group. Trimming to 11 goes just below the 12
    // that have to be present.
    while (elevenOutputs.size() > 11)
        elevenOutputs.removeLast();
    addWhole("whole: group 6 with 11 outputs", {"data", 6, "output", "output"}, elevenOutputs);
    addWhole("whole: group 0 output 7 empty", {"data", 0, "output", "output", 7}, QJsonArray());
    addWhole("whole: group 3 music entry 0 short", {"data", 3, "music", "music", 0, 287}, none);
    addWhole("whole: no system", {"system"}, none);
    // Takes away the last of 48 numbers, so the array is one short.
    addWhole("whole: system of 47 numbers", {"system", 47}, none);
    addWhole("whole: system not an array", {"system"}, QJsonObject());
    addWhole("whole: string inside system", {"system", 8}, QStringLiteral("60"));

    // Qt's parser takes the last of a repeated key's values (and leaks the
    // earlier one): each of these would otherwise load.
    const auto repeated = [](QByteArray text, const QByteArray &key, const QByteArray &earlier) {
        // Finds the first place where the key stands as a complete name: the closing quote and
        // colon keep "data" from matching "data_info". The earlier value goes in front with its
        // own comma, so the good value stays last, the one Qt would keep.
        const int at = text.indexOf('"' + key + "\":");
        return xorWithOffsets(text.insert(at, earlier));
    };
    QTest::newRow("single: data repeated") << false << repeated(singleText, "data", "\"data\":[1],");
    QTest::newRow("single: data repeated, spelt with an escape")
        << false << repeated(singleText, "data", "\"d\\u0061ta\":{\"x\":[1,2]},");
    QTest::newRow("whole: group_name repeated inside a group")
        << true << repeated(wholeText, "group_name", "\"group_name\":[0],");
    QTest::newRow("whole: system repeated") << true << repeated(wholeText, "system", "\"system\":{},");
}

void TestSceneReader::malformedDocumentIsRefusedWithNothingChanged()
{
    QFETCH(bool, whole);
    QFETCH(QByteArray, onDisk);
    const QString path = dir->filePath(QStringLiteral("scene"));
    QVERIFY(writeFileBytes(path, onDisk));
    // Taken after the file is written and right before the load, so any difference comes from the
    // load.
    const QByteArray before = sceneStateBytes();
    QCOMPARE(int(loadSceneFile(kindOf(whole), path)), int(SceneLoadResult::Refused));
    QCOMPARE(sceneStateBytes(), before);
}

void TestSceneReader::documentCheck_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("passes");

    // Keys that look alike but differ must pass: "A" differs from "a" by case, "a " by a blank,
    // and the inner "a" keys belong to other objects.
    QTest::newRow("every kind of value")
        << QByteArray(u8"{\"a\":\"中文 \\\"q\\\" \\u4e2d \\/\\b\\f\\n\\r\\t 😀\", \"b\" : [1, -0.5e+3, 0, 2E-2, true, false, null, {}, []],\n"
                      u8"\"c\":{\"a\":{\"a\":1}}, \"A\":2, \"a \":3}")
        << true;
    QTest::newRow("the same key in different objects") << QByteArray(R"([{"k":1},{"k":2}])") << true;
    // The limit itself, 1024 open levels, still passes; a row below goes one level further and is
    // refused.
    QTest::newRow("nested as deep as Qt reads") << QByteArray(1024, '[') + QByteArray(1024, ']') << true;
    QTest::newRow("objects nested as deep as Qt reads") << QByteArray("{\"a\":").repeated(1024) + '0' + QByteArray(1024, '}') << true;
    // Qt refuses it too; the check holds no more than 1024 open levels.
    QTest::newRow("nested deeper than Qt reads") << QByteArray(1025, '[') + QByteArray(1025, ']') << false;
    QTest::newRow("deep nesting") << QByteArray(100000, '[') + QByteArray(100000, ']') << false;
    QTest::newRow("a repeated key") << QByteArray(R"({"k":[1],"k":2})") << false;
    QTest::newRow("a repeated key deep inside") << QByteArray(R"([{"a":{"b":[{"k":1,"j":2,"k":3}]}}])") << false;
    QTest::newRow("a repeated key, one escaped") << QByteArray(R"({"k":1,"\u006b":2})") << false;
    QTest::newRow("a repeated key, raw and escaped") << QByteArray(u8R"({"中":1,"\u4E2D":2})") << false;
    // The two escapes are the surrogates of U+1F600, the same character as the raw key: they must
    // be joined before keys are compared.
    QTest::newRow("a repeated key beyond U+FFFF") << QByteArray(u8R"({"😀":1,"\ud83d\ude00":2})") << false;
    QTest::newRow("a pair of surrogates is no U+FFFD") << QByteArray(u8R"({"\ud83d\ude00":1,"�":2})") << true;
    // Qt keeps these apart (it compares two escaped keys unit by unit), but
    // a third key of raw U+FFFD would equal both: no writer writes either.
    QTest::newRow("two unpaired surrogates") << QByteArray(R"({"\ud800":1,"\udc00":2})") << false;
    // Qt refuses a byte that is no UTF-8 (it never reads one as U+FFFD).
    QTest::newRow("a key of a byte that is no UTF-8, and U+FFFD") << QByteArray("{\"\xFF\":1,\"\xEF\xBF\xBD\":2}") << false;
    QTest::newRow("a byte-order mark before the document") << QByteArray("\xEF\xBB\xBF{\"a\":1}") << true;
    // The mark is allowed only as the very first three bytes, and once.
    QTest::newRow("a byte-order mark after a blank") << QByteArray(" \xEF\xBB\xBF{\"a\":1}") << false;
    QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF{\"a\":1}") << false;
    QTest::newRow("a byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << false;
    QTest::newRow("a repeated key before a syntax error") << QByteArray(R"({"k":[1],"k":2,)") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("a trailing comma") << QByteArray(R"({"a":1,})") << false;
    QTest::newRow("an array not closed") << QByteArray("[1,2") << false;
    QTest::newRow("text after the document") << QByteArray("{} x") << false;
    QTest::newRow("a leading zero") << QByteArray("[01]") << false;
    QTest::newRow("a bare point") << QByteArray("[1.]") << false;
    QTest::newRow("a bad escape") << QByteArray(R"(["\x"])") << false;
    QTest::newRow("a control character in a string") << QByteArray("[\"a\tb\"]") << false;
    // C0 80 would be U+0000 in two bytes, where UTF-8 permits only the one-byte form.
    QTest::newRow("an overlong UTF-8 form") << QByteArray("[\"\xC0\x80\"]") << false;
    // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 may not hold.
    QTest::newRow("a UTF-8 surrogate") << QByteArray("[\"\xED\xA0\x80\"]") << false;
    QTest::newRow("a lone continuation byte") << QByteArray("[\"\x80\"]") << false;
    // The text ends after two of the three bytes of a character, so reading on for the third would
    // leave the buffer.
    QTest::newRow("a cut UTF-8 character") << QByteArray("[\"\xE4\xB8") << false;
    QTest::newRow("a bad word") << QByteArray("[tru]") << false;

    // What the check refuses it refuses among keys of one hash too.
    const QStringList keysOfOneHash = KeysOfOneHash::make(manyKeys);
    // Any key of the set would do; it must only be one that objectOfKeys writes a second time.
    const QByteArray key = keysOfOneHash.at(777).toUtf8();
    // Puts the extra keys right behind the opening brace, so each piece has to end with a comma.
    // The copies then follow among the many keys of one hash.
    const auto withKeysFirst = [&](const QByteArray &keys) { return objectOfKeys(keysOfOneHash).insert(1, keys); };
    QTest::newRow("keys of one hash") << withKeysFirst(QByteArray()) << true;
    QTest::newRow("keys of one hash, one of them again") << withKeysFirst('"' + key + "\":1,") << false;
    QTest::newRow("keys of one hash, one of them spelt with an escape")
        << withKeysFirst("\"\\u00" + key.left(1).toHex() + key.mid(1) + "\":1,") << false;
    QTest::newRow("keys of one hash, \\ud800 and U+FFFD") << withKeysFirst("\"\\ud800\":1,\"\xEF\xBF\xBD\":2,") << false;
    QTest::newRow("keys of one hash, a pair of surrogates and U+FFFD")
        << withKeysFirst("\"\\ud83d\\ude00\":1,\"\xEF\xBF\xBD\":2,") << true;
    QTest::newRow("keys of one hash, a byte that is no UTF-8 and U+FFFD")
        << withKeysFirst("\"\xFF\":1,\"\xEF\xBF\xBD\":2,") << false;
}

// The check passes what Qt's parser reads and nothing that repeats a key.
void TestSceneReader::documentCheck()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, passes);
    QCOMPARE(sceneDocumentParsable(text), passes);
    // Qt's parser is asked only about text that passes: it would accept some refused rows, those
    // with repeated keys, so the two do not agree in that direction.
    if (passes) {
        QJsonParseError error{};
        QJsonDocument::fromJson(text, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
    }
}

void TestSceneReader::keysQtTakesAsOneAreRefused_data()
{
    // Both columns hold a complete key with its quotes, ready to be put in front of a colon.
    QTest::addColumn<QByteArray>("escaped");
    QTest::addColumn<QByteArray>("raw");
    QTest::newRow("\\ud800 and U+FFFD") << QByteArray(R"("\ud800")") << QByteArray("\"\xEF\xBF\xBD\"");
    QTest::newRow("\\udc00 and U+FFFD") << QByteArray(R"("\udc00")") << QByteArray("\"\xEF\xBF\xBD\"");
    // The literal is split before the a because a C++ hex escape takes every hex digit that
    // follows, and a is one; the same goes for the A in the last row.
    QTest::newRow("\\ud800a and U+FFFD a") << QByteArray(R"("\ud800a")") << QByteArray("\"\xEF\xBF\xBD" "a\"");
    QTest::newRow("\\ud800\\ud800 and two U+FFFD")
        << QByteArray(R"("\ud800\ud800")") << QByteArray("\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
    // A high surrogate followed by an escape that is no low surrogate: it stays unpaired, and the
    // A after it is a character of its own.
    QTest::newRow("\\ud83d\\u0041 and U+FFFD A") << QByteArray(R"("\ud83d\u0041")") << QByteArray("\"\xEF\xBF\xBD" "A\"");
}

// Qt's parser takes a key spelt with an unpaired surrogate escape and one of
// raw U+FFFD as the same key (and leaks the earlier value): a scene that
// holds such a pair where the reader looks at nothing would otherwise load.
void TestSceneReader::keysQtTakesAsOneAreRefused()
{
    QFETCH(QByteArray, escaped);
    QFETCH(QByteArray, raw);
    const QByteArray pair = '{' + escaped + ":[1]," + raw + ":2}";
    {
        // The leak is Qt's, and the reason the pair must be refused.
        TALVEK_QT_LEAKS_HERE;
        // Proves the premise of the test: two keys go in and Qt keeps one entry.
        QCOMPARE(QJsonDocument::fromJson(pair).object().size(), 1);
    }
    QVERIFY(!sceneDocumentParsable(pair));

    QByteArray text = compact(wholeDocument);
    const QByteArray info = "\"data_info\":{";
    // The pair goes to the front of data_info, with a comma after it as other keys follow. The
    // reader asks for neither key, so only the check of the document can refuse the file.
    text.insert(text.indexOf(info) + info.size(), escaped + ":[1]," + raw + ":2,");
    const QString path = dir->filePath(QStringLiteral("scene"));
    QVERIFY(writeFileBytes(path, xorWithOffsets(text)));
    const QByteArray before = sceneStateBytes();
    QCOMPARE(int(loadSceneFile(SceneKind::Whole, path)), int(SceneLoadResult::Refused));
    QCOMPARE(sceneStateBytes(), before);
}

// Qt 5's string hash can be made to collide under every seed: a hash set of
// such keys made the check quadratic (a 1 MiB document took many seconds).
void TestSceneReader::keysOfOneHashCostWhatOrdinaryKeysCost()
{
    const QStringList colliding = KeysOfOneHash::make(manyKeys);
    // The | 1 keeps the random seed from being 0. The last entry is the seed this process uses for
    // its own hashes.
    const uint seeds[] = {1, 0x2545F491, QRandomGenerator::global()->generate() | 1, uint(qGlobalQHashSeed())};
    for (const uint seed : seeds) {
        const uint hash = qHash(colliding.first(), seed);
        // The timing below means nothing unless the keys really collide, so this is checked first,
        // for each seed.
        QVERIFY2(std::all_of(colliding.begin(), colliding.end(), [&](const QString &key) { return qHash(key, seed) == hash; }),
                 qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
    QStringList ordinary;
    // Padded with zeros to the length of the colliding keys, which makes the two texts equally
    // long.
    for (int i = 0; i < manyKeys; ++i)
        ordinary << QStringLiteral("%1").arg(i, KeysOfOneHash::keyLength, 10, QLatin1Char('0'));
    const QByteArray collidingText = objectOfKeys(colliding);
    const QByteArray ordinaryText = objectOfKeys(ordinary);
    // With equal sizes and equal numbers of keys, the only thing left to make a difference in cost
    // is how the keys compare.
    QCOMPARE(collidingText.size(), ordinaryText.size());

    // Passing, they also show that the colliding keys are all different.
    bool passes = false;
    const qint64 collidingCost = cpuNanoseconds([&] { passes = sceneDocumentParsable(collidingText); });
    QVERIFY(passes);
    const qint64 ordinaryCost = cpuNanoseconds([&] { passes = sceneDocumentParsable(ordinaryText); });
    QVERIFY(passes);
    // A ratio is used because it holds on slow and fast machines alike. A factor of 4 leaves room
    // for noise, while work that grows with the square of 50000 keys would go far past it.
    QVERIFY2(collidingCost <= 4 * ordinaryCost,
             qPrintable(QStringLiteral("keys of one hash %1 ms, ordinary keys %2 ms")
                            .arg(collidingCost / 1e6)
                            .arg(ordinaryCost / 1e6)));
}

void TestSceneReader::fileWithAByteOrderMarkLoads_data()
{
    addSceneKindRows();
}

// Qt's parser reads a document after a UTF-8 byte-order mark; so does the
// check before it.
void TestSceneReader::fileWithAByteOrderMarkLoads()
{
    QFETCH(bool, whole);
    // The mark is part of the text before scrambling, so it becomes visible only once the file is
    // unscrambled.
    const QByteArray text = "\xEF\xBB\xBF" + compact(whole ? wholeDocument : singleDocument);
    const QString path = dir->filePath(QStringLiteral("scene"));
    QVERIFY(writeFileBytes(path, xorWithOffsets(text)));
    QCOMPARE(int(loadSceneFile(kindOf(whole), path)), int(SceneLoadResult::Loaded));
    // The note from the file has replaced "user note car", so the contents were taken and not
    // merely accepted.
    QCOMPARE(gMac.var.noteCar, QStringLiteral("file note car"));
}

void TestSceneReader::logLinesShowTheirTextAsWritten_data()
{
    // Each row names one line that must appear exactly as given, including its full-width colon
    // and the blank after it. The number before -> is the index of the group.
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("line");
    QTest::newRow("single: name size") << false << QStringLiteral("group_name Object nSize： 16");
    QTest::newRow("single: music entries") << false << QStringLiteral("music Object nSize： 12");
    QTest::newRow("single: music entry") << false << QStringLiteral("music len ： 288");
    QTest::newRow("single: output entries") << false << QStringLiteral("output Object nSize： 12");
    QTest::newRow("single: output entry") << false << QStringLiteral("output len ： 296");
    QTest::newRow("single: notes") << false << QStringLiteral("data_info noteArr nSize： 32");
    QTest::newRow("whole: groups") << true << QStringLiteral("data 用户组数据： 7");
    QTest::newRow("whole: name size") << true << QStringLiteral("0->group_name Object nSize： 16");
    QTest::newRow("whole: music entry") << true << QStringLiteral("6->music len ： 288");
    QTest::newRow("whole: output entries") << true << QStringLiteral("3->output Object nSize： 16");
    QTest::newRow("whole: output entry") << true << QStringLiteral("5->output len ： 296");
    QTest::newRow("whole: decoded name") << true << QStringLiteral("2->解码整机音效名： 组2");
}

void TestSceneReader::logLinesShowTheirTextAsWritten()
{
    QFETCH(bool, whole);
    QFETCH(QString, line);
    const LogCapture log;
    // Drops whatever was logged earlier, so that only lines of the read below are searched.
    LogCapture::clear();
    // Calls the readers directly with plain JSON: no file, scramble or plain copy is involved.
    QVERIFY(whole ? readWholeScene(compact(wholeDocument)) : readSingleScene(compact(singleDocument)));
    const QStringList lines = LogCapture::lines();
    // Compares complete lines. On failure it shows the lines containing the first six characters
    // of the wanted one, for instance "music ", which usually reveals the difference.
    QVERIFY2(lines.contains(line), qPrintable(lines.filter(line.left(6)).join(QLatin1Char('\n'))));
}

void TestSceneReader::byteValuesKeepTheirLowEightBits_data()
{
    // The number is put in as value; byte is what a byte field must hold afterwards, and number
    // what an int field must hold.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("number");
    // 256 is 0x100, whose low eight bits are 0, while the int field keeps 256. In the next row -1
    // has all bits set, so its byte is 255.
    QTest::newRow("256") << 256.0 << 0 << 256;
    QTest::newRow("-1") << -1.0 << 255 << -1;
    // A number that is not whole counts as 0; it is neither rounded nor cut to 1.
    QTest::newRow("1.5") << 1.5 << 0 << 0;
    QTest::newRow("-0.5") << -0.5 << 0 << 0;
    QTest::newRow("255") << 255.0 << 255 << 255;
    QTest::newRow("1e2") << 1e2 << 100 << 100;
    QTest::newRow("largest 32-bit") << 2147483647.0 << 255 << 2147483647;
    // One past the largest int: the value counts as 0 and does not wrap around to the smallest
    // int.
    QTest::newRow("beyond 32 bits") << 2147483648.0 << 0 << 0;
    // Written as -2147483647 - 1 because 2147483648 does not fit an int before the minus sign is
    // applied.
    QTest::newRow("smallest 32-bit") << -2147483648.0 << 0 << int(-2147483647 - 1);
    QTest::newRow("below 32 bits") << -2147483649.0 << 0 << 0;
}

void TestSceneReader::byteValuesKeepTheirLowEightBits()
{
    QFETCH(double, value);
    QFETCH(int, byte);
    QFETCH(int, number);
    QJsonValue single = singleDocument;
    // One document carries the value in four places: an output, a music entry, the name, and a
    // plain number field for comparison.
    for (const QVariantList &path : {QVariantList{"data", "output", "output", 5, 7},
                                     QVariantList{"data", "music", "music", 0, 200},
                                     QVariantList{"data", "group_name", 3}, QVariantList{"data_info", "data_head_data"}})
        single = edited(single, path, value);
    QVERIFY(readSingleScene(compact(single)));
    const SceneSingle &s = gMac.var.singleFile;
    QCOMPARE(int(s.group.output[5][7]), byte);
    QCOMPARE(int(s.group.music[0][200]), byte);
    QCOMPARE(int(s.group.groupName[3]), byte);
    QCOMPARE(s.head.data_info.data_head_data, number);

    QJsonValue whole = wholeDocument;
    // The same for a whole file, at the last group, near the end of its outputs and at the last
    // byte of an entry, where a wrong index would show.
    for (const QVariantList &path : {QVariantList{"system", 9}, QVariantList{"data", 6, "output", "output", 11, 295},
                                     QVariantList{"data", 2, "group_name", 0}})
        whole = edited(whole, path, value);
    QVERIFY(readWholeScene(compact(whole)));
    const SceneWhole &w = gMac.var.wholeFile;
    QCOMPARE(int(w.system[9]), byte);
    QCOMPARE(int(w.groups[6].output[11][295]), byte);
    QCOMPARE(int(w.groups[2].groupName[0]), byte);
}

// Shows the lenient side of the single reader: outside the parts it insists on, missing or
// mistyped values become empty or 0 and surplus ones are ignored, while the read still succeeds.
void TestSceneReader::singleFileTakesWhatItCanOfTheRest()
{
    const QJsonArray base = valueAt(singleDocument, {"data", "music", "music"}).toArray();
    QJsonArray longEntry = base.at(0).toArray();
    for (int i = 288; i < 300; ++i)
        longEntry.append(QStringLiteral("beyond"));  // past the entry: never looked at
    // Entry 0 has to be complete, so the oddities start at entry 1: one too long, one that is no
    // array, and one of five numbers. The loop then fills up to 17, one more than the image takes.
    QJsonArray music{base.at(0), longEntry, QStringLiteral("skipped"), numbers(5, 1)};
    while (music.size() < 17)
        music.append(base.at(0));
    QJsonArray outputs = valueAt(singleDocument, {"data", "output", "output"}).toArray();
    // A thirteenth output of a single number: past the 12 required ones, a short entry is allowed.
    outputs.append(QJsonArray{9});

    const QJsonValue none(QJsonValue::Undefined);
    QJsonValue document = singleDocument;
    document = edited(document, {"fileType"}, none);
    document = edited(document, {"com"}, none);
    document = edited(document, {"client"}, QStringLiteral("no object"));
    // The number at index 2 is no string, and the list stops at index 3, so both a mistyped and a
    // missing note can be checked.
    document = edited(document, {"data_info", "noteArr"}, QJsonArray{"a", "b", 5, "d"});
    document = edited(document, {"data_info", "noteCar"}, none);
    document = edited(document, {"data_info", "data_car_brand"}, 7);
    // Digits inside a string are not converted: the field becomes 0, not 12.
    document = edited(document, {"data_info", "data_group_num"}, QStringLiteral("12"));
    document = edited(document, {"data", "group_name"}, numbers(20, 1));
    document = edited(document, {"data", "music", "music"}, music);
    document = edited(document, {"data", "output", "output"}, outputs);
    QVERIFY(readSingleScene(compact(document)));

    const SceneSingle &image = gMac.var.singleFile;
    QVERIFY(image.fileType.isEmpty());
    QVERIFY(image.head.com[SceneHead::CompanyBrand].isEmpty());
    QVERIFY(image.head.client[SceneHead::CompanyWeixin].isEmpty());
    QVERIFY(image.head.data_info.data_car_brand.isEmpty());
    QCOMPARE(image.head.data_info.data_group_num, 0);
    // This field was not edited, so its value shows that a wrong neighbour does not spoil the rest
    // of data_info.
    QCOMPARE(image.head.data_info.data_head_data, 94);
    const QStringList notes{"a", "b", "", "d", ""};
    for (int i = 0; i < notes.size(); ++i)
        QCOMPARE(gMac.var.noteArr[i], notes[i]);
    QVERIFY(gMac.var.noteArr[31].isEmpty());
    QVERIFY(gMac.var.noteCar.isEmpty());

    // Of the 20 numbers given only the first 16 are taken, 01 to 10 in hex.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(image.group.groupName), 16), QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10"));
    // All 17 entries were offered and 16 counted, the entry that is no array among them.
    QCOMPARE(image.group.musicCount, 16);
    // The last byte of the long entry comes from its index 287; the strings from index 288 on did
    // not cause a refusal.
    QCOMPARE(int(image.group.music[1][287]), int(quint8(longEntry.at(287).toInt())));
    // The entry that is no array still has its place, as 288 zero bytes, so the entries after it
    // do not move up.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(image.group.music[2]), 288), QByteArray(288, '\0'));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(image.group.music[3]), 8), QByteArray::fromHex("0102030405000000"));
    // The count follows the file, 12 written outputs and the added one. The bytes of the short
    // output behind its single 9 are zero.
    QCOMPARE(image.group.outputCount, 13);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(image.group.output[12]), 4), QByteArray::fromHex("09000000"));

    // The name of a single file is never applied, so any form of it passes.
    QVERIFY(readSingleScene(compact(edited(singleDocument, {"data", "group_name"}, QStringLiteral("abc")))));
    // A name that is no array leaves 16 zero bytes, not the name of the read before.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.var.singleFile.group.groupName), 16), QByteArray(16, '\0'));
}

void TestSceneReader::wholeFileReadsSevenGroupsAndDecodesTheirNames()
{
    QJsonArray groups = wholeDocument["data"].toArray();
    // Two more copies of group 1 make nine groups; those at indexes 7 and 8 have to be ignored.
    groups.append(groups.at(1));
    groups.append(groups.at(1));
    QJsonArray chinese;
    // Goes through quint8 because char may be signed: GBK bytes of 128 and above would otherwise
    // enter the document as negative numbers.
    for (char byte : gbkName(QStringLiteral("中文名")))
        chinese.append(int(quint8(byte)));
    QJsonValue document = edited(wholeDocument, {"data"}, groups);
    document = edited(document, {"data", 2, "group_name"}, chinese);
    // Sixteen letters fill the name completely, with no zero byte to end it, so decoding has to
    // stop at the length of the field.
    document = edited(document, {"data", 3, "group_name"}, numbers(16, 'A'));
    QVERIFY(readWholeScene(compact(document)));

    const SceneWhole &image = gMac.var.wholeFile;
    // The number of groups taken from the file, not the nine it holds. Group 7 stays blank and its
    // name keeps the text set by setUserState.
    QCOMPARE(image.maxGroup, 7);
    QCOMPARE(image.groups[7].outputCount, 0);
    QCOMPARE(int(image.groups[7].output[0][0]), 0);
    QCOMPARE(gMac.macRec.groupNameStr[2], QStringLiteral("中文名"));
    QCOMPARE(gMac.macRec.groupNameStr[3], QStringLiteral("ABCDEFGHIJKLMNOP"));
    QCOMPARE(gMac.macRec.groupNameStr[7], QStringLiteral("before 7"));
}

// The readers work without a display, so no GUI application is created. The moc output has to be
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSceneReader)
#include "tst_scene_reader.moc"
