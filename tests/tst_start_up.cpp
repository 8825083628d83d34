#include "FifoRelease.h"

#include "screenkit/Setting.h"
#include "app/SingleInstanceGuard.h"
#include "app/StartUp.h"

#include "device/MacData.h"
#include "scene/SceneLoader.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <utility>

// What the program does at start before its window exists.
class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void languageFlag_data();
    void languageFlag();
    void choicesAreReadFromTheSettings();
    void missingSettingsGiveChineseAndEmptyNotes();
    void settingsOfManyKeysAreReadOnce();
    void settingsPathThatIsNoRegularFile_data();
    void settingsPathThatIsNoRegularFile();
    void secondGuardIsRefusedUntilTheFirstEnds();
    void fontsHaveSubstitutes();
    void plainSceneCopiesGoToTheProgramsDataFolder();
};

namespace {

// A zero device to link the settings path to. A fault that writes through
// the link replaces the device with a file (the write renames a temporary
// over it): where the test may write /dev, as root, it links to a node of
// its own in `folder` instead of the machine's /dev/zero. Empty when it
// cannot make one.
QString zeroDevice(const QTemporaryDir &folder)
{
    if (::access("/dev", W_OK) != 0)
        return QStringLiteral("/dev/zero");
    const QString node = folder.filePath(QStringLiteral("zero"));
    const QByteArray name = QFile::encodeName(node);
    struct stat status;
    if (::lstat(name.constData(), &status) == 0 || ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
        return node;
    return QString();
}

// Counts the opens of one file, as the kernel reports them.
class FileOpens
{
public:
    explicit FileOpens(const QString &path)
        : watcher(::inotify_init1(IN_NONBLOCK))
    {
        // A close between two opens keeps the kernel from merging them into one event.
        ::inotify_add_watch(watcher, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE);
    }
    ~FileOpens() { ::close(watcher); }
    FileOpens(const FileOpens &) = delete;
    FileOpens &operator=(const FileOpens &) = delete;

    bool watching() const { return watcher >= 0; }

    // The opens reported since the last call.
    int count()
    {
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while ((length = ::read(watcher, buffer, sizeof buffer)) > 0) {
            for (char *at = buffer; at < buffer + length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                opens += (event->mask & IN_OPEN) ? 1 : 0;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return std::exchange(opens, 0);
    }

private:
    int watcher;
    int opens = 0;
};

bool isCharacterDevice(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

} // namespace

// Whatever a test left at the settings path goes, a folder too.
void TestStartUp::init()
{
    const QString path = Setting::filePath();
    const QFileInfo atPath(path);
    if (atPath.isDir() && !atPath.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

void TestStartUp::languageFlag_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("flag");
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("2 is greater than 1") << "2" << 0;
    QTest::newRow("12") << "12" << 0;
    QTest::newRow("not a number") << "x" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("-1 is kept in 16 bits") << "-1" << 65535;
    QTest::newRow("beyond 32 bits") << "99999999999" << 0;
}

void TestStartUp::languageFlag()
{
    QFETCH(QString, stored);
    QFETCH(int, flag);
    QCOMPARE(int(::languageFlag(stored)), flag);
}

void TestStartUp::choicesAreReadFromTheSettings()
{
    Setting::setValue(QLatin1String(SETTINGS_LANGUAGE), QStringLiteral("1"));
    Setting::setValue(QLatin1String(SETTINGS_LANGUAGEAUTO), QStringLiteral("1"));
    Setting::setValue(settingsNoteKey(1), QStringLiteral("主驾高音"));
    Setting::setValue(settingsNoteKey(2), QString());
    Setting::setValue(settingsNoteKey(32), QStringLiteral("last"));
    Setting::setValue(QLatin1String(SETTINGS_NOTECAR), QStringLiteral("Car"));
    loadPersistedChoices();
    const MacVar &var = gMac.var;
    QCOMPARE(var.language, quint16(1));
    QCOMPARE(var.languageAuto, quint16(1));
    QCOMPARE(var.noteArr[0], QStringLiteral("主驾高音"));
    QCOMPARE(var.noteArr[1], QString());
    QCOMPARE(var.noteArr[2], QString());
    QCOMPARE(var.noteArr[31], QStringLiteral("last"));
    QCOMPARE(var.noteCar, QStringLiteral("Car"));
}

void TestStartUp::missingSettingsGiveChineseAndEmptyNotes()
{
    gMac.var.language = 1;
    gMac.var.noteArr[4] = QStringLiteral("stale");
    gMac.var.noteCar = QStringLiteral("stale");
    loadPersistedChoices();
    QCOMPARE(gMac.var.language, quint16(0));
    QCOMPARE(gMac.var.languageAuto, quint16(0));
    QCOMPARE(gMac.var.noteArr[4], QString());
    QCOMPARE(gMac.var.noteCar, QString());
}

// Qt parses the file afresh for every reading of it once it holds more
// keys than its cache keeps: read key by key, a 10 MB file kept the window
// away for half a minute.
void TestStartUp::settingsOfManyKeysAreReadOnce()
{
    Setting::setValue(QLatin1String(SETTINGS_LANGUAGE), QStringLiteral("1"));
    {
        QSettings file(Setting::filePath(), QSettings::IniFormat);
        for (int i = 0; i < 2000; ++i)
            file.setValue(QStringLiteral("OTHER_KEY%1").arg(i), i);
        file.setValue(settingsNoteKey(32), QStringLiteral("last note"));
        file.setValue(QLatin1String(SETTINGS_NOTECAR), QStringLiteral("Car"));
    }
    FileOpens opens(Setting::filePath());
    QVERIFY(opens.watching());
    loadPersistedChoices();
    QCOMPARE(opens.count(), 1);
    QCOMPARE(gMac.var.language, quint16(1));
    QCOMPARE(gMac.var.noteArr[31], QStringLiteral("last note"));
    QCOMPARE(gMac.var.noteCar, QStringLiteral("Car"));
}

void TestStartUp::settingsPathThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link to a zero device") << "device link";
    QTest::newRow("a link to a regular file") << "file link";
}

// Opening a FIFO waits for a writer: the start hung before any window. Any
// path that is no regular file once links are followed counts as no file: the
// start takes the defaults, and a note typed later is not written there.
void TestStartUp::settingsPathThatIsNoRegularFile()
{
    QFETCH(QString, kind);
    const QString path = Setting::filePath();
    const QString folder = QFileInfo(path).path();
    QVERIFY(QDir().mkpath(folder));
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("settings.ini"));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("device link")) {
        QVERIFY(!zeroDevice(elsewhere).isEmpty());
        QVERIFY(QFile::link(zeroDevice(elsewhere), path));
    } else {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nSETTINGS_LANGUAGE=1\nSETTINGS_NOTECAR=linked\n");
        file.close();
        QVERIFY(QFile::link(target, path));
    }
    gMac.var.language = 1;
    gMac.var.noteCar = QStringLiteral("stale");

    std::fprintf(stderr, "-- start, then type a car note\n");
    const bool ended = endsWithoutWaitingOnFifo(path, [] {
        loadPersistedChoices();
        Setting::setValue(QLatin1String(SETTINGS_NOTECAR), QStringLiteral("typed"));
    });
    const QStringList beside =
        QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    const QFileInfo atPath(path);
    QVERIFY2(ended, "the start waited on the settings path");

    QCOMPARE(beside, QStringList{QStringLiteral("settings.ini")});
    if (kind == QLatin1String("file link")) {
        QCOMPARE(gMac.var.language, quint16(1));
        QCOMPARE(gMac.var.noteCar, QStringLiteral("linked"));
        QVERIFY(atPath.isSymLink());
        QCOMPARE(QSettings(target, QSettings::IniFormat).value(QLatin1String(SETTINGS_NOTECAR)).toString(),
                 QStringLiteral("typed"));
        return;
    }
    QCOMPARE(gMac.var.language, quint16(0));
    QCOMPARE(gMac.var.noteCar, QString());
    if (kind == QLatin1String("device link")) {
        QCOMPARE(atPath.symLinkTarget(), zeroDevice(elsewhere));
        QVERIFY(isCharacterDevice(zeroDevice(elsewhere)));
    }
    else
        QVERIFY(!atPath.isFile() && atPath.exists());
}

void TestStartUp::secondGuardIsRefusedUntilTheFirstEnds()
{
    const QString key = QStringLiteral("TALVEK55R-test-%1").arg(QCoreApplication::applicationPid());
    auto first = std::make_unique<SingleInstanceGuard>(key);
    QVERIFY(first->acquire());
    {
        // Attaching and detaching to look for a stale segment leaves a live one be.
        SingleInstanceGuard second(key);
        QVERIFY(!second.acquire());
    }
    SingleInstanceGuard third(key);
    QVERIFY(!third.acquire());
    first.reset();
    QVERIFY(third.acquire());
}

void TestStartUp::fontsHaveSubstitutes()
{
    registerFontSubstitutes();
    // Qt keeps family names in lower case.
    QCOMPARE(QFont::substitutes(QStringLiteral("Microsoft YaHei")),
             (QStringList{QStringLiteral("wenquanyi micro hei"), QStringLiteral("noto sans cjk sc")}));
    QCOMPARE(QFont::substitutes(QStringLiteral("Arial")), QStringList{QStringLiteral("liberation sans")});
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Microsoft YaHei"))).family(), QStringLiteral("WenQuanYi Micro Hei"));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
}

void TestStartUp::plainSceneCopiesGoToTheProgramsDataFolder()
{
    setApplicationIdentity();
    QCOMPARE(scenePlainCopyFolder(),
             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/QV/TALVEK55R"));
}

QTEST_MAIN(TestStartUp)
#include "tst_start_up.moc"
