/*
 * Checks the scene file writers from start to finish: it fills the global device state, writes a
 * whole or single scene into a temporary folder, undoes the byte scrambling, parses the JSON and
 * compares it with the memory blocks it came from. The tests share gMac, so init rebuilds that
 * state and the folder before each run. Later tests cover writes that must fail, where the old
 * file has to survive unchanged, and an export that runs while another thread edits the same
 * block.
 */
#include "CompactJson.h"
#include "SceneFixtures.h"

#include "device/BlockDecoder.h"
#include "device/FactoryData.h"
#include "scene/SceneDocumentCheck.h"
#include "scene/SceneLoader.h"
#include "scene/SceneScramble.h"
#include "scene/SceneWriter.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <csignal>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

// These key lists are in byte order and are compared as whole lists, so a missing, extra or moved
// key fails the test. A new field in the format has to be inserted at its sorted place here.
const QList<QByteArray> topKeys = {"client", "com", "data", "data_info", "fileType", "system"};
const QList<QByteArray> headKeys = {
    "company_brand", "company_briefing_en", "company_briefing_zh", "company_contacts", "company_name",
    "company_qq",    "company_tel",         "company_web",         "company_weixin",
};
const QList<QByteArray> infoKeys = {
    "data_android_version", "data_car_brand",     "data_car_type",    "data_eff_briefing",
    "data_encryption_bool", "data_encryption_byte", "data_group_name", "data_group_num",
    "data_head_data",       "data_ios_version",   "data_json_version", "data_machine_type",
    "data_mcu_version",     "data_pc_version",    "data_upload_time", "data_user_info",
    "data_user_mailbox",    "data_user_name",     "data_user_tel",    "noteArr",
    "noteCar",
};

bool writeScene(bool whole, const QString &path)
{
    return whole ? writeWholeSceneFile(path) : writeSingleSceneFile(path);
}

// The numbers of an array node as bytes; fails the test on anything but a
// plain decimal 0..255.
QByteArray nodeBytes(const JsonNode *node)
{
    // Errors come back as marker text instead of a QVERIFY, which cannot be used here because it
    // returns without a value. The marker then fails the caller's comparison and shows up in its
    // output.
    if (!node || node->kind != JsonNode::Array) {
        qWarning("not an array");
        return QByteArray("<no array>");
    }
    // The pattern refuses signs, fractions, exponents and leading zeros such as 007, but still
    // lets 256 to 999 through, so the range is checked separately below.
    static const QRegularExpression plainByte(QStringLiteral("^(0|[1-9][0-9]{0,2})$"));
    QByteArray bytes;
    for (const JsonNode &element : node->elements) {
        const QString text = QString::fromUtf8(element.text);
        if (element.kind != JsonNode::Number || !plainByte.match(text).hasMatch() || text.toInt() > 255)
            return QByteArray("<bad byte ") + text.toUtf8() + '>';
        bytes.append(char(text.toInt()));
    }
    return bytes;
}

QByteArray blockBytes(const void *block, size_t size)
{
    // The bytes are copied, so the result stays the same if the block is changed later.
    return QByteArray(static_cast<const char *>(block), int(size));
}

QByteArray plainDocument(const QString &path)
{
    // XOR with the same offsets is its own inverse, so applying it to the scrambled file gives
    // back the JSON text.
    return xorWithOffsets(fileBytes(path));
}

// Makes file writes fail past a given size for as long as the object lives. The limit belongs to
// the whole process, not to one file, so the scope should hold just the write under test.
struct ResourceLimitGuard
{
    explicit ResourceLimitGuard(rlim_t fileSizeLimit)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        // Without this the kernel would end the process with SIGXFSZ at the limit. With the signal
        // ignored, the write call returns an error that the writer can handle.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        limit.rlim_cur = fileSizeLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ResourceLimitGuard()
    {
        // The limit is lifted before the old handler returns, so no write can meet the low limit
        // with the signal active again.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }
    ResourceLimitGuard(const ResourceLimitGuard &) = delete;
    ResourceLimitGuard &operator=(const ResourceLimitGuard &) = delete;

    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. The folder sits in a plain private section, apart from the slots.
class TestSceneWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void scrambleXorsEachByteWithItsOffset();
    void scrambleTwiceRestores_data();
    void scrambleTwiceRestores();
    void timestampIsTheLocalTime();

    void fileIsScrambledCompactJsonWithSortedKeys_data();
    void fileIsScrambledCompactJsonWithSortedKeys();
    void wholeFileKeepsStoredGroupsOfTheImage();
    void twoWritesDifferOnlyInTheUploadTime_data();
    void twoWritesDifferOnlyInTheUploadTime();

    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void documentAboveTheCapIsNotWritten_data();
    void documentAboveTheCapIsNotWritten();
    void unwritableFolderWritesNothing_data();
    void unwritableFolderWritesNothing();
    void exportNeverReadsAHalfWrittenBlock();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

// Qt Test calls this before each test function and again before each data row, so changes a test
// makes to the notes, the images or the record do not reach the next one.
void TestSceneWriter::init()
{
    resetMacData();
    clearSceneImages();
    fillWorkingRecord(3);
    setNotes(QStringLiteral("note "));
    // Assigning a new folder destroys the previous QTemporaryDir, which deletes its directory with
    // the files in it.
    dir = std::make_unique<QTemporaryDir>();
}

void TestSceneWriter::scrambleXorsEachByteWithItsOffset()
{
    // Zero bytes turn into the XOR mask itself, so the result shows the mask directly. It wraps
    // every 256 bytes: offset 599 is 2 * 256 + 87 and must read 87.
    QByteArray bytes(600, '\0');
    scrambleSceneBytes(bytes);
    const int offsets[][2] = {{0, 0}, {1, 1}, {255, 255}, {256, 0}, {257, 1}, {511, 255}, {512, 0}, {599, 87}};
    for (const auto &offset : offsets)
        QCOMPARE(int(quint8(bytes.at(offset[0]))), offset[1]);

    QByteArray empty;
    scrambleSceneBytes(empty);
    QVERIFY(empty.isEmpty());
}

void TestSceneWriter::scrambleTwiceRestores_data()
{
    QTest::addColumn<int>("length");
    // The lengths sit on and beside 256, where the mask wraps, and 32768. The last one goes past
    // 65536, so an offset counter of 16 bits would have to wrap correctly too.
    for (int length : {1, 255, 256, 257, 32767, 32768, 32769, 70001})
        QTest::addRow("%d bytes", length) << length;
}

void TestSceneWriter::scrambleTwiceRestores()
{
    QFETCH(int, length);
    const QByteArray original = patternBlock(length, 11);
    QByteArray bytes = original;
    scrambleSceneBytes(bytes);
    // The round trip alone would also pass if scrambling did nothing, so the intermediate bytes
    // are compared as well.
    QCOMPARE(bytes, xorWithOffsets(original));
    scrambleSceneBytes(bytes);
    QCOMPARE(bytes, original);
}

void TestSceneWriter::timestampIsTheLocalTime()
{
    const QDateTime before = QDateTime::currentDateTime();
    const QString text = timestampText();
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY2(isUploadTime(text), qPrintable(text));
    const QDateTime stamp = QDateTime::fromString(text, QStringLiteral("yyyy/MM/dd-hh:mm:ss.zzz"));
    // The stamp is bracketed by two clock readings, with one millisecond of slack at the lower
    // end. A stamp in UTC would fall outside wherever local time differs from it.
    QVERIFY(stamp >= before.addMSecs(-1) && stamp <= after);
}

void TestSceneWriter::fileIsScrambledCompactJsonWithSortedKeys_data()
{
    // Supplies the rows for the bool column "whole" that the test fetches, so the same checks run
    // for both kinds of file.
    addSceneKindRows();
}

void TestSceneWriter::fileIsScrambledCompactJsonWithSortedKeys()
{
    QFETCH(bool, whole);
    // Notes changed since the image was loaded reach the file.
    SceneInfo &imageInfo = whole ? gMac.var.wholeFile.head.data_info : gMac.var.singleFile.head.data_info;
    for (QString &note : imageInfo.noteArr)
        note = QStringLiteral("stale");
    const QString path = dir->filePath(QStringLiteral("scene"));
    QVERIFY(writeScene(whole, path));

    const QByteArray plain = plainDocument(path);
    JsonNode root;
    CompactJsonReader reader(plain);
    QVERIFY2(reader.parse(root), qPrintable(reader.error()));
    QCOMPARE(root.keys(), topKeys);
    QCOMPARE(root.member("fileType")->text, QByteArray(whole ? "complete" : "single"));
    QCOMPARE(root.member("com")->keys(), headKeys);
    QCOMPARE(root.member("client")->keys(), headKeys);
    // The system block is compared with the live record in gMac.macRec, not with the image that
    // the file is built from.
    QCOMPARE(nodeBytes(root.member("system")), blockBytes(gMac.macRec.system.bytes(), 48));

    const JsonNode &info = *root.member("data_info");
    QCOMPARE(info.keys(), infoKeys);
    QCOMPARE(info.member("data_head_data")->text, QByteArray("94"));
    QCOMPARE(info.member("data_encryption_byte")->text, QByteArray("0"));
    QCOMPARE(info.member("data_json_version")->text, QByteArray("JsonV1.00"));
    QVERIFY(isUploadTime(QString::fromUtf8(info.member("data_upload_time")->text)));
    QCOMPARE(info.member("noteArr")->elements.size(), size_t(32));
    QCOMPARE(info.member("noteArr")->elements[31].text, QByteArray("note 31"));
    QCOMPARE(info.member("noteCar")->text, QByteArray("note car"));
    const JsonNode &com = *root.member("com");
    const QByteArray brand = com.member("company_brand")->text;
    const QByteArray english = com.member("company_briefing_en")->text;
    const QByteArray chinese = com.member("company_briefing_zh")->text;
    // If two of these keys were filled from the same text, two of the values would match.
    QVERIFY(brand != english && english != chinese && brand != chinese);

    const JsonNode &data = *root.member("data");
    QCOMPARE(data.kind, whole ? JsonNode::Array : JsonNode::Object);
    // A whole file holds an array of seven groups, a single file one bare group object. Wrapping
    // the object in a list of one lets the same loop check both.
    const std::vector<JsonNode> groups = whole ? data.elements : std::vector<JsonNode>{data};
    QCOMPARE(groups.size(), size_t(whole ? 7 : 1));
    const JsonNode &group = groups.at(0);
    // A whole file carries 16 entries per group, a single file 12. The live record is compared at
    // channels 0 and 11, the first and last of the twelve.
    const size_t entries = whole ? 16 : 12;
    for (const JsonNode &g : groups) {
        QCOMPARE(g.keys(), (QList<QByteArray>{"group_name", "music", "output"}));
        QCOMPARE(nodeBytes(g.member("group_name")).size(), 16);
        const JsonNode &music = *g.member("music")->member("music");
        const JsonNode &output = *g.member("output")->member("output");
        QCOMPARE(music.elements.size(), entries);
        QCOMPARE(output.elements.size(), entries);
        for (const JsonNode &entry : music.elements)
            QCOMPARE(nodeBytes(&entry).size(), 288);
        for (const JsonNode &entry : output.elements)
            QCOMPARE(nodeBytes(&entry).size(), 296);
    }
    QCOMPARE(nodeBytes(group.member("group_name")), gbkName(QStringLiteral("现场组")));
    const JsonNode &music = *group.member("music")->member("music");
    const JsonNode &output = *group.member("output")->member("output");
    for (int ch : {0, 11}) {
        const QByteArray entry = nodeBytes(&music.elements[size_t(ch)]);
        // A music entry has 288 bytes: the first 120 come from the live record and the other 168
        // are zero here. An output entry is the full 296-byte block.
        QCOMPARE(entry.left(120), blockBytes(gMac.macRec.music[ch].bytes(), 120));
        QCOMPARE(entry.mid(120), QByteArray(168, '\0'));
        QCOMPARE(nodeBytes(&output.elements[size_t(ch)]), blockBytes(gMac.macRec.output[ch].bytes(), 296));
    }
}

void TestSceneWriter::wholeFileKeepsStoredGroupsOfTheImage()
{
    SceneWhole &image = gMac.var.wholeFile;
    image.groups[0].output[13][5] = 0xA5;  // outputs 12..15 of the live group are not refreshed
    // These marks go into a stored group, at a music byte beyond the 120 live ones and at the last
    // output byte, 295. They must come through the write unchanged, since just group 0 is
    // refreshed from the live record.
    image.groups[4].music[0][200] = 0x5A;
    image.groups[4].output[11][295] = 0x33;
    std::memcpy(image.groups[4].groupName, gbkName(QStringLiteral("四")).constData(), 16);
    const QString path = dir->filePath(QStringLiteral("whole.tvk55a"));
    QVERIFY(writeWholeSceneFile(path));

    JsonNode root;
    CompactJsonReader reader(plainDocument(path));
    QVERIFY2(reader.parse(root), qPrintable(reader.error()));
    const JsonNode &live = root.member("data")->elements.at(0);
    const JsonNode &stored = root.member("data")->elements.at(4);
    QCOMPARE(nodeBytes(&live.member("output")->member("output")->elements.at(13)).at(5), char(0xA5));
    QCOMPARE(nodeBytes(&stored.member("music")->member("music")->elements.at(0)).at(200), char(0x5A));
    QCOMPARE(nodeBytes(&stored.member("output")->member("output")->elements.at(11)).at(295), char(0x33));
    QCOMPARE(nodeBytes(stored.member("group_name")), gbkName(QStringLiteral("四")));
    // The image keeps what was refreshed.
    QCOMPARE(blockBytes(image.groups[0].output[3], 296), blockBytes(gMac.macRec.output[3].bytes(), 296));
}

void TestSceneWriter::twoWritesDifferOnlyInTheUploadTime_data()
{
    addSceneKindRows();
}

void TestSceneWriter::twoWritesDifferOnlyInTheUploadTime()
{
    QFETCH(bool, whole);
    const QString first = dir->filePath(QStringLiteral("first"));
    const QString second = dir->filePath(QStringLiteral("second"));
    QVERIFY(writeScene(whole, first));
    const QString firstTime = timestampText();
    // The stamp counts in milliseconds, so two quick writes could carry the same one. Waiting
    // until the text changes guarantees that the second write gets a later time.
    while (timestampText() == firstTime)
        QThread::usleep(200);
    QVERIFY(writeScene(whole, second));

    const QByteArray a = plainDocument(first);
    const QByteArray b = plainDocument(second);
    QCOMPARE(a.size(), b.size());
    const QByteArray key("\"data_upload_time\":\"");
    const int start = a.indexOf(key) + key.size();
    // When the key is not found, indexOf gives -1 and start becomes 19, one less than the key
    // length of 20, so this check fails before the slices below are taken.
    QVERIFY(start > key.size());
    const int end = a.indexOf('"', start);
    // The form yyyy/MM/dd-hh:mm:ss.zzz has 10 + 1 + 12 = 23 characters. The fixed width keeps
    // everything after it at the same offset in both documents.
    QCOMPARE(end - start, 23);
    QVERIFY(a.mid(start, 23) != b.mid(start, 23));
    QCOMPARE(a.left(start), b.left(start));
    QCOMPARE(a.mid(end), b.mid(end));
}

void TestSceneWriter::failedWriteKeepsTheOldFile_data()
{
    addSceneKindRows();
}

void TestSceneWriter::failedWriteKeepsTheOldFile()
{
    QFETCH(bool, whole);
    const QString path = dir->filePath(QStringLiteral("scene"));
    QVERIFY(writeScene(whole, path));
    const QByteArray old = fileBytes(path);
    // The new document must differ from the old one, otherwise a file that was wrongly replaced
    // would still compare equal.
    gMac.macRec.output[0].volume = 1;

    bool written = true;
    {
        // The disk fills up after 4 KiB: the new document never fits.
        const ResourceLimitGuard limit(4096);
        written = writeScene(whole, path);
    }
    QVERIFY(!written);
    QCOMPARE(fileBytes(path), old);
    // A temporary file left beside the target would appear here as a second name.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("scene")});
}

void TestSceneWriter::documentAboveTheCapIsNotWritten_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("extra");
    for (bool whole : {false, true}) {
        const char *kind = whole ? "whole" : "single";
        QTest::addRow("%s, at the cap", kind) << whole << 0;
        QTest::addRow("%s, 1 byte above the cap", kind) << whole << 1;
    }
}

// The notes are free text of any length: a document at the cap is written
// and loads back; one byte more and the file is not written at all, so that
// the program never writes what it then refuses.
void TestSceneWriter::documentAboveTheCapIsNotWritten()
{
    QFETCH(bool, whole);
    QFETCH(int, extra);
    const QString path = dir->filePath(QStringLiteral("scene"));
    gMac.var.noteArr[31].clear();
    QVERIFY(writeScene(whole, path));
    // Scrambling keeps the length, so the file size is also the document size. This first file
    // serves as the baseline for the sum below and as the old content that a refused write must
    // leave alone.
    const QByteArray old = fileBytes(path);
    // Every other byte of the document keeps its length (the upload time too).
    gMac.var.noteArr[31] = QString(int(maxSceneFileSize) - old.size() + extra, QLatin1Char('n'));

    const bool written = writeScene(whole, path);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("scene")});
    if (extra > 0) {
        QVERIFY(!written);
        QCOMPARE(fileBytes(path), old);
        return;
    }
    QVERIFY(written);
    QCOMPARE(QFileInfo(path).size(), maxSceneFileSize);
    const QString longNote = gMac.var.noteArr[31];
    // The note is emptied first, so finding it again afterwards proves that it came from the file.
    gMac.var.noteArr[31].clear();
    QCOMPARE(int(loadSceneFile(whole ? SceneKind::Whole : SceneKind::Single, path)), int(SceneLoadResult::Loaded));
    QCOMPARE(gMac.var.noteArr[31], longNote);
}

void TestSceneWriter::unwritableFolderWritesNothing_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing folder") << QStringLiteral("absent");
    QTest::newRow("a file in place of the folder") << QStringLiteral("plain-file");
    QTest::newRow("read-only folder") << QStringLiteral("read-only");
}

void TestSceneWriter::unwritableFolderWritesNothing()
{
    QFETCH(QString, folder);
    const QString folderPath = dir->filePath(folder);
    if (folder == QLatin1String("plain-file")) {
        QVERIFY(writeFileBytes(folderPath, "x"));
    } else if (folder == QLatin1String("read-only")) {
        // The superuser may create files in a folder without write permission, so this row would
        // fail there for no fault of the writer.
        if (geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        QVERIFY(QDir().mkdir(folderPath));
        // Read and execute permission still let the checks below list the folder and look up names
        // in it, while creating an entry is refused.
        QVERIFY(QFile::setPermissions(folderPath, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    for (bool whole : {false, true}) {
        const QString path = folderPath + QStringLiteral("/scene");
        QVERIFY(!writeScene(whole, path));
        QVERIFY(!QFileInfo::exists(path));
    }
    // Applies to the read-only row, as the other two have no folder to list. Hidden entries are
    // included so that a temporary file with a leading dot is noticed too.
    if (QFileInfo(folderPath).isDir())
        QVERIFY(QDir(folderPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

void TestSceneWriter::exportNeverReadsAHalfWrittenBlock()
{
    // The export runs in the USB worker while the GUI keeps editing.
    const QByteArray a = patternBlock(296, 1);
    const QByteArray b = patternBlock(296, 2);
    // The block holds a complete pattern before the thread starts, so an export that gets there
    // before the first edit also reads one of the two expected values.
    decodeBlock(4, 2, u8(a));
    const QString path = dir->filePath(QStringLiteral("whole.tvk55a"));
    std::atomic<bool> done{false};
    bool written = false;
    std::thread exporter([&] {
        written = writeWholeSceneFile(path);
        done = true;
    });
    // The block switches between two full patterns until the export ends. No check that could
    // return early stands between the thread's start and its join, because destroying a joinable
    // thread ends the program.
    while (!done) {
        decodeBlock(4, 2, u8(b));
        decodeBlock(4, 2, u8(a));
    }
    exporter.join();
    // The plain bool is read only after the join, which makes the thread's write to it visible
    // here.
    QVERIFY(written);

    JsonNode root;
    CompactJsonReader reader(plainDocument(path));
    QVERIFY2(reader.parse(root), qPrintable(reader.error()));
    const QByteArray exported =
        nodeBytes(&root.member("data")->elements.at(0).member("output")->member("output")->elements.at(2));
    // Either pattern is right, as the timing decides which one was exported. A block read in the
    // middle of an edit would mix the two and equal neither.
    QVERIFY(exported == a || exported == b);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSceneWriter)
#include "tst_scene_writer.moc"
