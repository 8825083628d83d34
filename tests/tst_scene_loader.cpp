#include "SceneFixtures.h"

#include "device/FactoryData.h"
#include "scene/SceneLoader.h"
#include "scene/SceneWriter.h"

#include <QTemporaryDir>
#include <QtTest>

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
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();

private:
    QString writeScene(bool whole, const QString &path) const;

    std::unique_ptr<QTemporaryDir> dir;
    QString previousFolder;
};

void TestSceneLoader::init()
{
    resetMacData();
    clearSceneImages();
    fillWorkingRecord(5);
    dir = std::make_unique<QTemporaryDir>();
    previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    QVERIFY(QDir().mkdir(QStringLiteral("in")));
}

void TestSceneLoader::cleanup()
{
    QDir::setCurrent(previousFolder);
}

QString TestSceneLoader::writeScene(bool whole, const QString &path) const
{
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
    QByteArray plain = xorWithOffsets(fileBytes(file));
    if (spoiled) {
        plain.chop(1);  // no longer a JSON document
        QVERIFY(writeFileBytes(file, xorWithOffsets(plain)));
    }
    const QString copy = scenePlainCopyName(whole ? SceneKind::Whole : SceneKind::Single);
    QVERIFY(writeFileBytes(copy, "an earlier copy"));

    QCOMPARE(int(loadSceneFile(whole ? SceneKind::Whole : SceneKind::Single, file)), result);
    QCOMPARE(fileBytes(copy), plain);
}

void TestSceneLoader::plainCopyNeverReplacesTheLoadedFile_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::newRow("absolute path") << QStringLiteral("%1/single.tvk55s");
    QTest::newRow("relative path") << QStringLiteral("single.tvk55s");
    QTest::newRow("through another folder") << QStringLiteral("%1/in/../single.tvk55s");
    QTest::newRow("through a link") << QStringLiteral("%1/in/link.tvk55s");
}

void TestSceneLoader::plainCopyNeverReplacesTheLoadedFile()
{
    QFETCH(QString, chosen);
    const QString file = writeScene(false, scenePlainCopyName(SceneKind::Single));
    QVERIFY(QFile::link(file, QStringLiteral("in/link.tvk55s")));
    const QByteArray onDisk = fileBytes(file);

    QCOMPARE(int(loadSceneFile(SceneKind::Single, QString(chosen).replace(QLatin1String("%1"), dir->path()))), int(SceneLoadResult::Loaded));
    QCOMPARE(fileBytes(file), onDisk);
    QVERIFY(QFileInfo(QStringLiteral("in/link.tvk55s")).isSymLink());
}

void TestSceneLoader::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::newRow("missing file") << QStringLiteral("in/absent.tvk55s");
    QTest::newRow("a folder") << QStringLiteral("in");
}

void TestSceneLoader::unreadableFileChangesNothing()
{
    QFETCH(QString, chosen);
    const QByteArray before = sceneStateBytes();
    for (SceneKind kind : {SceneKind::Single, SceneKind::Whole}) {
        QCOMPARE(int(loadSceneFile(kind, chosen)), int(SceneLoadResult::Unreadable));
        QVERIFY(!QFileInfo::exists(scenePlainCopyName(kind)));
    }
    QCOMPARE(sceneStateBytes(), before);
}

QTEST_GUILESS_MAIN(TestSceneLoader)
#include "tst_scene_loader.moc"
