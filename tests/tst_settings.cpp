#include "FifoRelease.h"

#include "screenkit/Setting.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The settings file, in a configuration folder of its own for each test.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void noFileGivesEmptyTextsAndFirstWriteCreatesIt();
    void textsComeBackUnchanged_data();
    void textsComeBackUnchanged();
    void everyReadOpensTheFileAfresh();
    void removeDeletesOneKey();
    void unwritableFolderLosesTheChangeQuietly();
    void lockPathThatIsNoRegularFile_data();
    void lockPathThatIsNoRegularFile();

private:
    QScopedPointer<QTemporaryDir> configHome;
};

void TestSettings::init()
{
    configHome.reset(new QTemporaryDir);
    QVERIFY(configHome->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome->path()));
}

void TestSettings::noFileGivesEmptyTextsAndFirstWriteCreatesIt()
{
    const QString path = configHome->path() + QStringLiteral("/QV/TALVEK55R/settings.ini");
    QCOMPARE(Setting::filePath(), path);
    QVERIFY(!QFile::exists(path));

    QStringList keys = {SETTINGS_LANGUAGE, SETTINGS_LANGUAGEAUTO, SETTINGS_NOTECAR, SETTINGS_FILEPATHLAST};
    for (int note = 1; note <= settingsNoteCount; ++note)
        keys << settingsNoteKey(note);
    for (const QString &key : keys)
        QVERIFY2(Setting::value(key).isEmpty(), qPrintable(key));
    QVERIFY(!QFile::exists(path));

    Setting::setValue(SETTINGS_LANGUAGE, QStringLiteral("1"));
    QVERIFY(QFile::exists(path));
    QCOMPARE(Setting::value(SETTINGS_LANGUAGE), QStringLiteral("1"));
}

void TestSettings::textsComeBackUnchanged_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty note") << settingsNoteKey(3) << "";
    QTest::newRow("INI signs") << settingsNoteKey(1) << "a=b; c # d";
    QTest::newRow("comma is no list") << settingsNoteKey(2) << "left, right";
    QTest::newRow("leading at sign") << settingsNoteKey(4) << "@Variant(x)";
    QTest::newRow("blanks around") << settingsNoteKey(5) << "  spaced  ";
    QTest::newRow("Chinese") << SETTINGS_NOTECAR << "前置左高频，后排";
    QTest::newRow("quotes and backslash") << settingsNoteKey(32) << "say \"hi\" \\ bye";
    QTest::newRow("path") << SETTINGS_FILEPATHLAST << "/home/user/音效/front.tvk55s";
}

void TestSettings::textsComeBackUnchanged()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    Setting::setValue(key, QStringLiteral("something else"));
    Setting::setValue(key, text);
    QCOMPARE(Setting::value(key), text);
}

void TestSettings::everyReadOpensTheFileAfresh()
{
    Setting::setValue(SETTINGS_LANGUAGE, QStringLiteral("0"));
    QFile file(Setting::filePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[General]\nSETTINGS_LANGUAGE=1\nSETTINGS_NOTE7=written elsewhere\n");
    file.close();
    QCOMPARE(Setting::value(SETTINGS_LANGUAGE), QStringLiteral("1"));
    QCOMPARE(Setting::value(settingsNoteKey(7)), QStringLiteral("written elsewhere"));
}

void TestSettings::removeDeletesOneKey()
{
    Setting::setValue(SETTINGS_LANGUAGE, QStringLiteral("1"));
    Setting::setValue(SETTINGS_LANGUAGEAUTO, QStringLiteral("1"));
    Setting::remove(SETTINGS_LANGUAGE);
    QVERIFY(Setting::value(SETTINGS_LANGUAGE).isEmpty());
    QCOMPARE(Setting::value(SETTINGS_LANGUAGEAUTO), QStringLiteral("1"));
}

void TestSettings::unwritableFolderLosesTheChangeQuietly()
{
    // The configuration folder is a plain file: nothing can be created in it.
    const QString blocker = configHome->path() + QStringLiteral("/not-a-folder");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker));
    Setting::setValue(SETTINGS_LANGUAGE, QStringLiteral("1"));
    QVERIFY(Setting::value(SETTINGS_LANGUAGE).isEmpty());
}

void TestSettings::lockPathThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a dangling link") << "dangling link";
}

// Qt waits without end for the lock file it writes beside the settings file:
// such a lock path froze the window at the first change. The file is still
// read; a language change and a typed note end at once and write nothing.
void TestSettings::lockPathThatIsNoRegularFile()
{
    QFETCH(QString, kind);
    Setting::setValue(SETTINGS_LANGUAGE, QStringLiteral("1"));
    Setting::setValue(settingsNoteKey(3), QStringLiteral("before"));
    QFile file(Setting::filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QString lock = Setting::filePath() + QStringLiteral(".lock");
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(lock));
    else
        QVERIFY(QFile::link(configHome->filePath(QStringLiteral("nowhere")), lock));

    const auto changeLanguageAndTypeANote = [] {
        Setting::setValue(SETTINGS_LANGUAGE, QStringLiteral("0"));
        Setting::setValue(SETTINGS_LANGUAGEAUTO, QStringLiteral("0"));
        Setting::setValue(settingsNoteKey(3), QStringLiteral("typed"));
    };
    const bool ended = kind == QLatin1String("fifo") ? endsWithoutWaitingOnFifo(lock, changeLanguageAndTypeANote)
                                                     : endsWithoutWaitingForRemoval(lock, changeLanguageAndTypeANote);
    QVERIFY2(ended, "a settings write waited on the lock path");

    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(Setting::value(SETTINGS_LANGUAGE), QStringLiteral("1"));
    QCOMPARE(Setting::value(settingsNoteKey(3)), QStringLiteral("before"));
    QCOMPARE(QDir(QFileInfo(lock).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             (QStringList{QStringLiteral("settings.ini"), QStringLiteral("settings.ini.lock")}));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
