/*
 * Checks how loadSceneFile treats files on disk: which it loads, refuses or reports as unreadable,
 * and what it leaves in the data folder. Each test runs in a fresh temporary folder that is both
 * the working folder and the parent of the data folder, so init and cleanup must change and
 * restore process-wide state in pairs. Tests write a real scene, alter it or its surroundings,
 * load it, then compare the result code, the plain copy and the global scene state. Because that
 * state is global, several tests take its bytes before the load and compare them afterwards.
 */
#include "FifoRelease.h"
#include "SceneFixtures.h"

#include "device/FactoryData.h"
#include "scene/SceneLoader.h"
#include "scene/SceneWriter.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestSceneLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void names();
    void loadLeavesThePlainCopy_data();
    void loadLeavesThePlainCopy();
    void plainCopyNeverReplacesTheLoadedFile_data();
    void plainCopyNeverReplacesTheLoadedFile();
    void plainCopyLeavesTheFilesBesideTheSceneAlone();
    void plainCopyReplacesOnlyItsOwnFile_data();
    void plainCopyReplacesOnlyItsOwnFile();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void fileTooLargeIsRefusedUnread_data();
    void fileTooLargeIsRefusedUnread();
    void noRegularFileIsRefusedUnopened_data();
    void noRegularFileIsRefusedUnopened();

private:
    // Gives back the absolute path even when writing fails; a failure is only logged, so it shows
    // up in the checks that follow.
    QString writeScene(bool whole, const QString &path) const;
    static QString plainCopy(SceneKind kind);

    // Replaced by init for every test, which also removes the folder of the test before.
    std::unique_ptr<QTemporaryDir> dir;
    // Taken before init moves into the temporary folder, and needed by cleanup to leave it again.
    QString previousFolder;
    QByteArray previousDataHome;
};

namespace {

// The exact mode expected of a plain copy: the owner reads and writes, while group and others get
// nothing.
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

QFile::Permissions permissionsOf(const QString &path)
{
    // QFile's own permissions add the user's bits to the owner's ones.
    return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

} // namespace

// Runs before every test and row. The global record is reset before it is filled, and the
// temporary folder must exist before the working folder and the data folder can point into it.
void TestSceneLoader::init()
{
    resetMacData();
    clearSceneImages();
    fillWorkingRecord(5);
    dir = std::make_unique<QTemporaryDir>();
    previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    QVERIFY(QDir().mkdir(QStringLiteral("in")));
    // The data folder lies in the test's own folder, never the user's.
    previousDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir->filePath(QStringLiteral("data"))));
    // Stops the test if the data folder did not move. The added slash makes this a check on whole
    // folder names: /tmp/ab1 would not count as lying inside /tmp/ab.
    QVERIFY(scenePlainCopyFolder().startsWith(dir->path() + QLatin1Char('/')));
}

void TestSceneLoader::cleanup()
{
    QDir::setCurrent(previousFolder);
    qputenv("XDG_DATA_HOME", previousDataHome);
}

QString TestSceneLoader::plainCopy(SceneKind kind)
{
    return scenePlainCopyFolder() + QLatin1Char('/') + scenePlainCopyName(kind);
}

QString TestSceneLoader::writeScene(bool whole, const QString &path) const
{
    // Resolved against the working folder at the time of the call, so a test that changes folder
    // afterwards still holds a valid path.
    const QString absolute = QDir::current().absoluteFilePath(path);
    if (!(whole ? writeWholeSceneFile(absolute) : writeSingleSceneFile(absolute)))
        qWarning("scene not written: %s", qPrintable(absolute));
    return absolute;
}

void TestSceneLoader::names()
{
    QCOMPARE(sceneFileExtension(SceneKind::Single), QStringLiteral("tvk55s"));
    QCOMPARE(sceneFileExtension(SceneKind::Whole), QStringLiteral("tvk55a"));
    QCOMPARE(scenePlainCopyName(SceneKind::Single), QStringLiteral("single.tvk55s"));
    QCOMPARE(scenePlainCopyName(SceneKind::Whole), QStringLiteral("whole.tvk55a"));
}

void TestSceneLoader::loadLeavesThePlainCopy_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("spoiled");
    QTest::addColumn<int>("result");
    // Gives four rows, an accepted and a refused file for each kind; in both cases the plain copy
    // is expected.
    for (bool whole : {false, true}) {
        const char *kind = whole ? "whole" : "single";
        QTest::addRow("%s, accepted", kind) << whole << false << int(SceneLoadResult::Loaded);
        QTest::addRow("%s, refused", kind) << whole << true << int(SceneLoadResult::Refused);
    }
}

void TestSceneLoader::loadLeavesThePlainCopy()
{
    QFETCH(bool, whole);
    QFETCH(bool, spoiled);
    QFETCH(int, result);
    const QString file = writeScene(whole, QStringLiteral("in/scene"));
    // xorWithOffsets undoes itself: here it turns the file into plain text, and below it scrambles
    // the edited text again.
    QByteArray plain = xorWithOffsets(fileBytes(file));
    if (spoiled) {
        plain.chop(1);  // no longer a JSON document
        QVERIFY(writeFileBytes(file, xorWithOffsets(plain)));
    }
    const QString copy = plainCopy(whole ? SceneKind::Whole : SceneKind::Single);
    QVERIFY(QDir().mkpath(scenePlainCopyFolder()));
    QVERIFY(writeFileBytes(copy, "an earlier copy"));
    // The earlier copy is readable by group and others on purpose: a load that only rewrote its
    // contents would keep those bits and fail the permission check.
    QVERIFY(QFile::setPermissions(copy, ownerOnly | QFile::ReadGroup | QFile::ReadOther));

    QCOMPARE(int(loadSceneFile(whole ? SceneKind::Whole : SceneKind::Single, file)), result);
    // Holds for the refused rows too: the copy is the unscrambled text, whether or not it parses.
    QCOMPARE(fileBytes(copy), plain);
    QCOMPARE(permissionsOf(copy), ownerOnly);
    // Hidden files are listed as well, so a leftover temporary with a leading dot would also fail
    // the comparison.
    QCOMPARE(QDir(scenePlainCopyFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{scenePlainCopyName(whole ? SceneKind::Whole : SceneKind::Single)});
}

void TestSceneLoader::plainCopyNeverReplacesTheLoadedFile_data()
{
    // Each row spells the path of the same file differently; %1 stands for the data folder and is
    // filled in by the test.
    QTest::addColumn<QString>("chosen");
    QTest::newRow("absolute path") << QStringLiteral("%1/single.tvk55s");
    QTest::newRow("relative path") << QStringLiteral("single.tvk55s");
    QTest::newRow("through another folder") << QStringLiteral("%1/in/../single.tvk55s");
    QTest::newRow("through a link") << QStringLiteral("%1/in/link.tvk55s");
}

// A scene saved under the copy's name in the data folder, then loaded.
void TestSceneLoader::plainCopyNeverReplacesTheLoadedFile()
{
    QFETCH(QString, chosen);
    const QString folder = scenePlainCopyFolder();
    // Creates the data folder along with the subfolder that the "in/.." and link rows pass
    // through.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/in")));
    QVERIFY(QDir::setCurrent(folder));
    const QString file = writeScene(false, plainCopy(SceneKind::Single));
    QVERIFY(QFile::link(file, QStringLiteral("in/link.tvk55s")));
    // These are scrambled bytes, while a copy would be plain text, so writing the copy over the
    // loaded file would show.
    const QByteArray onDisk = fileBytes(file);

    QCOMPARE(int(loadSceneFile(SceneKind::Single, QString(chosen).replace(QLatin1String("%1"), folder))), int(SceneLoadResult::Loaded));
    QCOMPARE(fileBytes(file), onDisk);
    QVERIFY(QFileInfo(QStringLiteral("in/link.tvk55s")).isSymLink());
}

// The copy once went to the working folder, over the user's own files there.
void TestSceneLoader::plainCopyLeavesTheFilesBesideTheSceneAlone()
{
    const QString single = writeScene(false, QStringLiteral("in/car.tvk55s"));
    const QString whole = writeScene(true, QStringLiteral("in/all.tvk55a"));
    QVERIFY(QDir::setCurrent(dir->filePath(QStringLiteral("in"))));
    // Both names a plain copy uses are occupied in the working folder, one by a file and the other
    // by a link, so a write to either place or through the link is noticed.
    QVERIFY(writeFileBytes(QStringLiteral("single.tvk55s"), "the user's own file"));
    QVERIFY(writeFileBytes(dir->filePath(QStringLiteral("target")), "a link's target"));
    QVERIFY(QFile::link(dir->filePath(QStringLiteral("target")), QStringLiteral("whole.tvk55a")));

    QCOMPARE(int(loadSceneFile(SceneKind::Single, single)), int(SceneLoadResult::Loaded));
    QCOMPARE(int(loadSceneFile(SceneKind::Whole, whole)), int(SceneLoadResult::Loaded));
    QCOMPARE(fileBytes(QStringLiteral("single.tvk55s")), QByteArray("the user's own file"));
    QVERIFY(QFileInfo(QStringLiteral("whole.tvk55a")).isSymLink());
    QCOMPARE(fileBytes(dir->filePath(QStringLiteral("target"))), QByteArray("a link's target"));
    QCOMPARE(fileBytes(plainCopy(SceneKind::Single)), xorWithOffsets(fileBytes(single)));
    QCOMPARE(fileBytes(plainCopy(SceneKind::Whole)), xorWithOffsets(fileBytes(whole)));
    for (SceneKind kind : {SceneKind::Single, SceneKind::Whole})
        QCOMPARE(permissionsOf(plainCopy(kind)), ownerOnly);
}

void TestSceneLoader::plainCopyReplacesOnlyItsOwnFile_data()
{
    QTest::addColumn<QString>("planted");
    QTest::addColumn<bool>("written");
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("a file") << "file" << true;
    QTest::newRow("a link to a file") << "link" << true;
    QTest::newRow("a link to nothing") << "dangling link" << true;
    // A folder under the copy's name stays where it is: no copy is written, yet the load itself
    // still succeeds.
    QTest::newRow("a folder") << "folder" << false;
}

// What lies under the copy's name in the data folder before a load.
void TestSceneLoader::plainCopyReplacesOnlyItsOwnFile()
{
    QFETCH(QString, planted);
    QFETCH(bool, written);
    const QString scene = writeScene(false, QStringLiteral("in/car.tvk55s"));
    const QString copy = plainCopy(SceneKind::Single);
    const QString target = dir->filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkpath(scenePlainCopyFolder()));
    QVERIFY(writeFileBytes(target, "a link's target"));
    if (planted == QLatin1String("file"))
        QVERIFY(writeFileBytes(copy, "an earlier copy"));
    else if (planted == QLatin1String("link"))
        QVERIFY(QFile::link(target, copy));
    else if (planted == QLatin1String("dangling link"))
        QVERIFY(QFile::link(dir->filePath(QStringLiteral("absent")), copy));
    else if (planted == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(copy));

    QCOMPARE(int(loadSceneFile(SceneKind::Single, scene)), int(SceneLoadResult::Loaded));
    QCOMPARE(fileBytes(target), QByteArray("a link's target"));
    // Writing through the dangling link would have created this file.
    QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("absent"))));
    const QFileInfo info(copy);
    // Checked apart from isFile, which follows links and would also be true for a link to a file.
    QVERIFY(!info.isSymLink());
    QCOMPARE(info.isFile(), written);
    if (written) {
        QCOMPARE(fileBytes(copy), xorWithOffsets(fileBytes(scene)));
        QCOMPARE(permissionsOf(copy), ownerOnly);
    } else {
        QVERIFY(info.isDir());
    }
    // No temporary is left behind.
    QCOMPARE(QDir(scenePlainCopyFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{scenePlainCopyName(SceneKind::Single)});
}

void TestSceneLoader::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::newRow("missing file") << QStringLiteral("in/absent.tvk55s");
}

void TestSceneLoader::unreadableFileChangesNothing()
{
    QFETCH(QString, chosen);
    // Taken before both loads, so one comparison at the end covers the two kinds together.
    const QByteArray before = sceneStateBytes();
    for (SceneKind kind : {SceneKind::Single, SceneKind::Whole}) {
        QCOMPARE(int(loadSceneFile(kind, chosen)), int(SceneLoadResult::Unreadable));
        QVERIFY(!QFileInfo::exists(plainCopy(kind)));
    }
    QCOMPARE(sceneStateBytes(), before);
}

void TestSceneLoader::fileTooLargeIsRefusedUnread_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("result");
    for (bool whole : {false, true}) {
        const char *kind = whole ? "whole" : "single";
        QTest::addRow("%s, at the cap", kind) << whole << 0 << int(SceneLoadResult::Loaded);
        QTest::addRow("%s, 1 byte above the cap", kind) << whole << 1 << int(SceneLoadResult::Refused);
    }
}

// A scene document padded with blanks, which JSON allows, to the size given.
void TestSceneLoader::fileTooLargeIsRefusedUnread()
{
    QFETCH(bool, whole);
    QFETCH(int, extra);
    QFETCH(int, result);
    const SceneKind kind = whole ? SceneKind::Whole : SceneKind::Single;
    // These notes go into the file, and other ones are set before the load, so noteCar tells
    // whether the document was read.
    setNotes(QStringLiteral("in the file "));
    const QString file = writeScene(whole, QStringLiteral("in/large"));
    QByteArray plain = xorWithOffsets(fileBytes(file));
    // Fills up to the cap plus extra: with 1000 bytes of text and extra 1, cap - 999 blanks are
    // added and the total is cap + 1.
    plain.append(QByteArray(int(maxSceneFileSize) + extra - plain.size(), ' '));
    QVERIFY(writeFileBytes(file, xorWithOffsets(plain)));
    // Scrambling keeps the length, so the size on disk is the size of the padded text.
    QCOMPARE(QFileInfo(file).size(), maxSceneFileSize + extra);
    setNotes(QStringLiteral("before "));
    clearSceneImages();
    const QByteArray before = sceneStateBytes();

    QCOMPARE(int(loadSceneFile(kind, file)), result);
    if (result == int(SceneLoadResult::Loaded)) {
        QCOMPARE(gMac.var.noteCar, QStringLiteral("in the file car"));
        QCOMPARE(fileBytes(plainCopy(kind)), plain);
    } else {
        // Not parsed: the reader would have taken the notes at once.
        QCOMPARE(sceneStateBytes(), before);
        QVERIFY(!QFileInfo::exists(plainCopy(kind)));
    }
}

void TestSceneLoader::noRegularFileIsRefusedUnopened_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a FIFO named like a scene") << QStringLiteral("in/pipe.tvk55s") << true;
    QTest::newRow("a folder") << QStringLiteral("in") << false;
}

// Opening a FIFO for reading waits for a writer: the load must not open it.
void TestSceneLoader::noRegularFileIsRefusedUnopened()
{
    QFETCH(QString, chosen);
    QFETCH(bool, fifo);
    const QString path = QDir::current().absoluteFilePath(chosen);
    // The path is encoded as Qt itself encodes file names, so mkfifo and the load mean the same
    // file.
    if (fifo)
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const QByteArray before = sceneStateBytes();
    for (SceneKind kind : {SceneKind::Single, SceneKind::Whole}) {
        // Starts as the wrong answer, so a load that never stores its result cannot pass.
        SceneLoadResult result = SceneLoadResult::Loaded;
        QVERIFY2(endsWithoutWaitingOnFifo(path, [&] { result = loadSceneFile(kind, path); }),
                 "the load waited on the FIFO");
        QCOMPARE(int(result), int(SceneLoadResult::Refused));
        QVERIFY(!QFileInfo::exists(plainCopy(kind)));
    }
    QCOMPARE(sceneStateBytes(), before);
}

// Needs no display, as the loader is tested without any window. The moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSceneLoader)
#include "tst_scene_loader.moc"
