#include "screenkit/Setting.h"
#include "app/SingleInstanceGuard.h"
#include "app/StartUp.h"

#include "device/MacData.h"
#include "scene/SceneLoader.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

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
    void secondGuardIsRefusedUntilTheFirstEnds();
    void fontsHaveSubstitutes();
    void plainSceneCopiesGoToTheProgramsDataFolder();
};

void TestStartUp::init()
{
    QFile::remove(Setting::filePath());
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
