#include "Deadlines.h"
#include "GuardLeftovers.h"
#include "VirtualDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// The program as a person starts it, on a virtual X display: one instance at
// a time, and its window. The instances a test starts have a temporary folder
// of their own, where Qt keeps the guard's key files: they neither meet nor
// disturb an instance open on the machine.
class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void secondInstanceIsRefusedAndEndsWithMinusOne();
    void killedInstanceDoesNotStopTheNextStart();
    void emulatedProgramShowsItsWindowAndSynchronises();
    void instanceOpenOnTheMachineDisturbsNoTest();
    void anotherUsersInstanceRefusesNoStart();

private:
    // An instance of the test, as this user or as user `uid`.
    QProcess *start(const QString &program, int uid = -1);
    // An instance as the user starts it, in the machine's temporary folder.
    QProcess *startByHand(const QString &program);
    QProcess *launch(const QString &program, QProcessEnvironment environment, int uid = -1);
    // The id of the visible window `name` of process `pid`; empty when it
    // did not show within `ms`.
    QString waitForWindow(qint64 pid, const QString &name, int ms = programDeadlineMs);
    // True when `process` started and showed its window `name`; otherwise
    // says which it did not.
    bool showsWindow(QProcess *process, const QString &name = QStringLiteral("TALVEK55R"));
    QString xdotool(const QStringList &arguments);
    static bool synchronises(QProcess *program);

    QString xdotoolPath;
    std::unique_ptr<VirtualDisplay> xvfb;
    QString display;
    std::unique_ptr<QTemporaryDir> scratch;
    QList<QProcess *> instances;
    bool startedByHand = false;
};

namespace {

// Xvfb and the program start, show a window, end: the waits of a program.
constexpr int waitMs = programDeadlineMs;
constexpr int otherUser = 65534;

void step(const char *what)
{
    std::fprintf(stderr, "-- %s\n", what);
    std::fflush(stderr);
}

// Segments left in the machine's namespace by instances this test killed:
// removed as the program itself would at its next start (a live instance,
// another's too, stays attached, so its segment survives).
void removeStaleGuards(const QString &folder)
{
    const QStringList keyFiles =
        QDir(folder).entryList({QStringLiteral("qipc_sharedmemory_TALVEKR*")}, QDir::Files | QDir::System);
    for (const QString &keyFile : keyFiles) {
        QSharedMemory guard;
        guard.setNativeKey(QDir(folder).filePath(keyFile));
        if (guard.attach())
            guard.detach();
    }
}

} // namespace

void TestProgram::initTestCase()
{
    xdotoolPath = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (!VirtualDisplay::installed() || xdotoolPath.isEmpty())
        QSKIP("Xvfb or xdotool is not installed (scripts/install-deps.sh installs them)");

    step("start a virtual display");
    xvfb = std::make_unique<VirtualDisplay>();
    QVERIFY2(!xvfb->name().isEmpty(), qPrintable(xvfb->failure()));
    display = xvfb->name();
}

void TestProgram::cleanupTestCase()
{
    xvfb.reset();
}

// The scratch folder: settings in English, so that the refusal's title is
// plain ASCII for xdotool; a temporary folder that every user may write, as
// /tmp; data and cache folders.
void TestProgram::init()
{
    scratch = std::make_unique<QTemporaryDir>(scratchTemplate(QStringLiteral("tst_program")));
    QVERIFY(scratch->isValid());
    QVERIFY(::chmod(QFile::encodeName(scratch->path()).constData(), 0755) == 0);
    const QString folder = scratch->filePath(QStringLiteral("config/QV/TALVEK55R"));
    QVERIFY(QDir().mkpath(folder));
    QFile settings(folder + QStringLiteral("/settings.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nSETTINGS_LANGUAGE=1\n");
    for (const char *shared : {"tmp", "data", "cache"}) {
        const QString path = scratch->filePath(QLatin1String(shared));
        QVERIFY(QDir().mkpath(path));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 01777) == 0);
    }
    startedByHand = false;
}

void TestProgram::cleanup()
{
    step("end the instances");
    for (QProcess *instance : instances) {
        if (instance->state() != QProcess::NotRunning) {
            instance->kill();
            instance->waitForFinished(waitMs);
        }
        delete instance;
    }
    instances.clear();
    removeGuardObjects(scratch->filePath(QStringLiteral("tmp")));
    if (startedByHand)
        removeStaleGuards(QDir::tempPath());
}

QProcess *TestProgram::start(const QString &program, int uid)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), scratch->filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), scratch->filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), scratch->filePath(QStringLiteral("cache")));
    if (uid >= 0) {
        // Qt makes its own runtime folder in TMPDIR for a user who has none.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    }
    return launch(program, environment, uid);
}

QProcess *TestProgram::startByHand(const QString &program)
{
    startedByHand = true;
    return launch(program, QProcessEnvironment::systemEnvironment());
}

QProcess *TestProgram::launch(const QString &program, QProcessEnvironment environment, int uid)
{
    auto *process = new QProcess;
    instances << process;
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch->filePath(QStringLiteral("config")));
    process->setProcessEnvironment(environment);
    if (uid < 0) {
        process->start(program, QStringList());
    } else {
        // setpriv replaces itself with the program: the process id stays.
        const QString id = QString::number(uid);
        process->start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                                   QStringLiteral("--clear-groups"), program});
    }
    return process;
}

bool TestProgram::synchronises(QProcess *program)
{
    QByteArray log;
    const bool done = waitUntil([&] { return (log += program->readAllStandardError()).contains("数据同步完成!"); },
                                "the program's synchronisation", waitMs);
    // The log shows its messages alone, without their category's name.
    return done && log.contains("MainWindow USB连接成功") && log.split('\n').contains("数据同步完成!");
}

QString TestProgram::xdotool(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(environment);
    tool.start(xdotoolPath, arguments);
    if (!tool.waitForFinished(waitDeadlineMs)) {
        step("xdotool did not finish");
        tool.kill();
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QString TestProgram::waitForWindow(qint64 pid, const QString &name, int ms)
{
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            found = xdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"),
                             QLatin1Char('^') + name + QLatin1Char('$')})
                        .section(QLatin1Char('\n'), 0, 0);
            return !found.isEmpty();
        },
        ms);
    return found;
}

bool TestProgram::showsWindow(QProcess *process, const QString &name)
{
    if (!process->waitForStarted(waitMs)) {
        step("the program did not start");
        return false;
    }
    if (waitForWindow(process->processId(), name).isEmpty()) {
        const auto fate = [](const QProcess &p) {
            return p.state() == QProcess::Running ? QStringLiteral("runs")
                                                  : QStringLiteral("ended with %1").arg(p.exitCode());
        };
        std::fprintf(stderr, "-- waited %d s in vain for the window \"%s\"; the process %s, Xvfb %s; it wrote:\n%s\n",
                     waitMs / 1000, qPrintable(name), qPrintable(fate(*process)), xvfb->running() ? "runs" : "ended",
                     process->readAllStandardError().right(2000).constData());
        return false;
    }
    return true;
}

void TestProgram::secondInstanceIsRefusedAndEndsWithMinusOne()
{
    step("the first instance shows its window");
    QProcess *first = start(QStringLiteral(TALVEK55R_PROGRAM));
    QVERIFY(showsWindow(first));

    step("a second instance shows the refusal");
    QProcess *second = start(QStringLiteral(TALVEK55R_PROGRAM));
    QVERIFY2(second->waitForStarted(waitMs), "the second instance did not start");
    const QString box = waitForWindow(second->processId(), QStringLiteral("Failed to open the program"));
    QVERIFY2(!box.isEmpty(), "no refusal box");
    QVERIFY(waitForWindow(second->processId(), QStringLiteral("TALVEK55R"), 200).isEmpty());

    step("press its OK");
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(second->waitForFinished(waitMs), "the refused instance did not end");
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 255);  // main's -1
    QCOMPARE(first->state(), QProcess::Running);
}

void TestProgram::killedInstanceDoesNotStopTheNextStart()
{
    step("an instance is killed");
    QProcess *killed = start(QStringLiteral(TALVEK55R_PROGRAM));
    QVERIFY(showsWindow(killed));
    killed->kill();
    QVERIFY2(killed->waitForFinished(waitMs), "the killed instance did not end");

    step("the next start shows its window");
    QProcess *next = start(QStringLiteral(TALVEK55R_PROGRAM));
    QVERIFY(showsWindow(next));
    QCOMPARE(next->state(), QProcess::Running);
}

void TestProgram::emulatedProgramShowsItsWindowAndSynchronises()
{
    QProcess *program = start(QStringLiteral(TALVEK55R_EMULATED));
    QVERIFY(showsWindow(program));
    QVERIFY(synchronises(program));
}

void TestProgram::instanceOpenOnTheMachineDisturbsNoTest()
{
    step("the program is open on the machine, started by hand");
    QProcess *byHand = startByHand(QStringLiteral(TALVEK55R_EMULATED));
    // Refused when this user has it open already: the machine's guard is held either way.
    QVERIFY(showsWindow(byHand, QStringLiteral("(TALVEK55R|Failed to open the program)")));

    step("the test's own instance shows its window and synchronises");
    QProcess *program = start(QStringLiteral(TALVEK55R_EMULATED));
    QVERIFY(showsWindow(program));
    QVERIFY(synchronises(program));
    QCOMPARE(byHand->state(), QProcess::Running);
}

void TestProgram::anotherUsersInstanceRefusesNoStart()
{
    const QString program = QStringLiteral(TALVEK55R_PROGRAM);
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("starting the program as another user needs root and setpriv");
    const QString id = QString::number(otherUser);
    if (QProcess::execute(QStringLiteral("setpriv"), {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                                      QStringLiteral("--clear-groups"), QStringLiteral("test"),
                                                      QStringLiteral("-x"), program})
        != 0)
        QSKIP("user 65534 may not run the program where it was built");

    step("this user's instance shows its window");
    QProcess *mine = start(program);
    QVERIFY(showsWindow(mine));

    step("user 65534 starts the program beside it");
    QProcess *theirs = start(program, otherUser);
    QVERIFY(showsWindow(theirs));

    step("both end without their clean-up; user 65534 starts again");
    for (QProcess *instance : {mine, theirs}) {
        instance->kill();
        QVERIFY2(instance->waitForFinished(waitMs), "a killed instance did not end");
    }
    QProcess *again = start(program, otherUser);
    QVERIFY(showsWindow(again));
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
