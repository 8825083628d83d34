#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

// The program as a person starts it, on a virtual X display: one instance at
// a time, and its window.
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

private:
    QProcess *start(const QString &program);
    // The id of the visible window `name` of process `pid`; empty when it
    // did not show within `ms`.
    QString waitForWindow(qint64 pid, const QString &name, int ms = 15000);
    QString xdotool(const QStringList &arguments);

    QString xdotoolPath;
    QProcess xvfb;
    QString display;
    std::unique_ptr<QTemporaryDir> config;
    QList<QProcess *> instances;
};

namespace {

constexpr int waitMs = 15000;

void step(const char *what)
{
    std::fprintf(stderr, "-- %s\n", what);
    std::fflush(stderr);
}

// A segment left by an instance this test killed or ended without its
// clean-up: removed as the program itself would at its next start.
void removeStaleGuard()
{
    QSharedMemory guard(QStringLiteral("TALVEK55R"));
    if (guard.attach())
        guard.detach();
}

} // namespace

void TestProgram::initTestCase()
{
    const QString xvfbPath = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    xdotoolPath = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfbPath.isEmpty() || xdotoolPath.isEmpty())
        QSKIP("Xvfb or xdotool is not installed (scripts/install-deps.sh installs them)");

    step("start a virtual display");
    // -displayfd picks a free display and writes its number to our pipe.
    xvfb.start(xvfbPath, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1400x800x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    QVERIFY(xvfb.waitForStarted(waitMs));
    QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine() || xvfb.state() != QProcess::Running, waitMs);
    const QByteArray number = xvfb.readLine().trimmed();
    QVERIFY2(!number.isEmpty(), xvfb.readAllStandardError().constData());
    display = QLatin1Char(':') + QString::fromLatin1(number);
}

void TestProgram::cleanupTestCase()
{
    if (xvfb.state() == QProcess::Running) {
        xvfb.terminate();
        xvfb.waitForFinished(waitMs);
    }
    removeStaleGuard();
}

void TestProgram::init()
{
    // English, so that the refusal's title is plain ASCII for xdotool.
    config = std::make_unique<QTemporaryDir>();
    const QString folder = config->filePath(QStringLiteral("QV/TALVEK55R"));
    QVERIFY(QDir().mkpath(folder));
    QFile settings(folder + QStringLiteral("/settings.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[General]\nSETTINGS_LANGUAGE=1\n");
    removeStaleGuard();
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
    removeStaleGuard();
}

QProcess *TestProgram::start(const QString &program)
{
    auto *process = new QProcess;
    instances << process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config->path());
    process->setProcessEnvironment(environment);
    process->start(program, QStringList());
    return process;
}

QString TestProgram::xdotool(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(environment);
    tool.start(xdotoolPath, arguments);
    if (!tool.waitForFinished(waitMs))
        tool.kill();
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

void TestProgram::secondInstanceIsRefusedAndEndsWithMinusOne()
{
    step("the first instance shows its window");
    QProcess *first = start(QStringLiteral(TALVEK55R_PROGRAM));
    QVERIFY(first->waitForStarted(waitMs));
    QVERIFY(!waitForWindow(first->processId(), QStringLiteral("TALVEK55R")).isEmpty());

    step("a second instance shows the refusal");
    QProcess *second = start(QStringLiteral(TALVEK55R_PROGRAM));
    QVERIFY(second->waitForStarted(waitMs));
    const QString box = waitForWindow(second->processId(), QStringLiteral("Failed to open the program"));
    QVERIFY(!box.isEmpty());
    QVERIFY(waitForWindow(second->processId(), QStringLiteral("TALVEK55R"), 200).isEmpty());

    step("press its OK");
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY(second->waitForFinished(waitMs));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 255);  // main's -1
    QCOMPARE(first->state(), QProcess::Running);
}

void TestProgram::killedInstanceDoesNotStopTheNextStart()
{
    step("an instance is killed");
    QProcess *killed = start(QStringLiteral(TALVEK55R_PROGRAM));
    QVERIFY(killed->waitForStarted(waitMs));
    QVERIFY(!waitForWindow(killed->processId(), QStringLiteral("TALVEK55R")).isEmpty());
    killed->kill();
    QVERIFY(killed->waitForFinished(waitMs));

    step("the next start shows its window");
    QProcess *next = start(QStringLiteral(TALVEK55R_PROGRAM));
    QVERIFY(next->waitForStarted(waitMs));
    QVERIFY(!waitForWindow(next->processId(), QStringLiteral("TALVEK55R")).isEmpty());
    QCOMPARE(next->state(), QProcess::Running);
}

void TestProgram::emulatedProgramShowsItsWindowAndSynchronises()
{
    QProcess *program = start(QStringLiteral(TALVEK55R_EMULATED));
    QVERIFY(program->waitForStarted(waitMs));
    QVERIFY(!waitForWindow(program->processId(), QStringLiteral("TALVEK55R")).isEmpty());
    QByteArray log;
    QTRY_VERIFY_WITH_TIMEOUT((log += program->readAllStandardError()).contains("数据同步完成!"), waitMs);
    QVERIFY(log.contains("MainWindow USB连接成功"));
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
