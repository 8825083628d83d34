// The log's categories as a user meets them: the program's output as it was
// before there were categories, and QT_LOGGING_RULES, read when the
// application starts, silencing one layer. The test runs itself as a child
// process that logs through the device and scene code, under each setting.
#include "Deadlines.h"
#include "FrameBytes.h"
#include "LinkReset.h"

#include "device/FrameBuilder.h"
#include "device/FrameDump.h"
#include "device/FrameFormat.h"
#include "device/FrameReceiver.h"
#include "scene/SceneReader.h"

#include <QProcess>
#include <QtTest>

#include <algorithm>

namespace {

const char emitLogArgument[] = "--emit-log";
const QString dumpLabel = QStringLiteral("RetryCnt 3 发送失败");

// Hands the bytes over one at a time, since the receiver puts a frame together across calls; a
// frame has to be fed whole and in order.
void feed(const QByteArray &bytes)
{
    for (char byte : bytes)
        receiveByte(quint8(byte));
}

// Replies as the link worker meets them, a frame dump, and a scene file
// refused: every layer below the screens logs.
void emitLog()
{
    resetLinkState();
    const auto programInfo = commandHead(Frame::Read, 0, Frame::SystemData, Frame::CUR_PROGRAM_INFO, 0, 8);
    setFrameInFlight(frameOf(programInfo));
    // The payload byte 2 is the group number that comes back in the log as 当前音效组: 2.
    feed(deviceFrame(Frame::DataReply, 0, Frame::SystemData, Frame::CUR_PROGRAM_INFO, 0, QByteArray(1, char(2))));
    setFrameInFlight(frameOf(programInfo));
    feed(deviceFrame(Frame::ErrorReply, 0, Frame::SystemData, Frame::CUR_PROGRAM_INFO, 0, QByteArray(1, '\0')));
    QByteArray damaged = deviceFrame(Frame::DataReply, 0, Frame::SystemData, Frame::CUR_PROGRAM_INFO, 0, "x");
    // Replaces the frame's last byte: 0xAB is 171, the number the log reports with 判断包尾出错.
    damaged[damaged.size() - 1] = char(0xAB);
    feed(damaged);
    logFrame(dumpLabel, frameOf(programInfo));
    readSingleScene(QByteArrayLiteral("not a scene"));
}

bool isFrameDump(const QString &line)
{
    return line.startsWith(QLatin1String("#DT:")) || line.startsWith(dumpLabel);
}

// The child's log lines under `rules` and `pattern` (unset when empty).
QStringList childLog(const QString &rules, const QString &pattern = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Rules or a pattern set in the environment of the test run would be inherited and change the
    // child's output, so both are taken out before the arguments are applied.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    if (!rules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    if (!pattern.isEmpty())
        environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), pattern);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(emitLogArgument)});
    // A child that does not start, does not finish in time or exits with an error gives an empty
    // list, which initTestCase refuses. After a timeout the destructor of QProcess kills the
    // child.
    if (!child.waitForFinished(waitDeadlineMs) || child.exitCode() != 0)
        return {};
    return QString::fromUtf8(child.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestLogCategories : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultLogShowsTheMessagesAlone();
    void silencedLayerTakesOnlyItsOwnLines_data();
    void silencedLayerTakesOnlyItsOwnLines();
    void messagePatternFromTheEnvironmentShowsTheCategories();

private:
    // The child's lines with neither variable set; the baseline the other tests filter, count and
    // compare with.
    QStringList defaultLog;
};

void TestLogCategories::initTestCase()
{
    defaultLog = childLog({});
    QVERIFY(!defaultLog.isEmpty());
}

void TestLogCategories::defaultLogShowsTheMessagesAlone()
{
    for (const char *line : {"当前音效组: 2", "错误回应！", "判断包尾出错: 171", "scene document refused:"}) {
        const auto found = std::find_if(defaultLog.cbegin(), defaultLog.cend(), [line](const QString &shown) {
            return shown.startsWith(QString::fromUtf8(line));
        });
        QVERIFY2(found != defaultLog.cend(), line);
    }
    // Qt's own default pattern puts the category before the message, so a line starting with
    // talvek. would mean that the program's shorter pattern is not in force.
    QVERIFY(defaultLog.filter(QRegularExpression(QStringLiteral("^talvek\\."))).isEmpty());
    QCOMPARE(defaultLog.filter(QRegularExpression(QStringLiteral("^#DT:"))).size(), 2);
    QCOMPARE(defaultLog.filter(dumpLabel).size(), 7);
}

void TestLogCategories::silencedLayerTakesOnlyItsOwnLines_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("framesSilenced");
    QTest::newRow("frame dumps off") << "talvek.frames.debug=false" << true;
    QTest::newRow("the frames category off") << "talvek.frames=false" << true;
    // Shares the words frames.debug but not the leading name, so the frame dumps must stay.
    QTest::newRow("another application's category") << "other.frames.debug=false" << false;
}

void TestLogCategories::silencedLayerTakesOnlyItsOwnLines()
{
    QFETCH(QString, rules);
    QFETCH(bool, framesSilenced);
    QStringList expected;
    for (const QString &line : defaultLog) {
        // The expected log is the baseline less the frame dumps, in the same order; comparing the
        // whole lists also catches lines lost from the other layers.
        if (!framesSilenced || !isFrameDump(line))
            expected << line;
    }
    QCOMPARE(childLog(rules), expected);
}

void TestLogCategories::messagePatternFromTheEnvironmentShowsTheCategories()
{
    const QStringList log = childLog({}, QStringLiteral("%{category}|%{message}"));
    // The pattern changes how a line looks, not how many there are.
    QCOMPARE(log.size(), defaultLog.size());
    QVERIFY(log.contains(QStringLiteral("talvek.frames|") + defaultLog.filter(QStringLiteral("#DT:")).first()));
    QVERIFY(log.contains(QStringLiteral("talvek.link|错误回应！")));
    QVERIFY(!log.filter(QRegularExpression(QStringLiteral("^talvek\\.scene\\|"))).isEmpty());
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Checked before QtTest sees the arguments, so that the child logs and leaves without running
    // a test; childLog takes an exit code other than 0 as a failure.
    if (argc > 1 && qstrcmp(argv[1], emitLogArgument) == 0) {
        emitLog();
        return 0;
    }
    TestLogCategories test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_log_categories.moc"
