#include "Deadlines.h"
#include "ScreenHelpers.h"

#include "app/DialogAboutUs.h"
#include "screenkit/DialogInputStr.h"
#include "app/DialogShutDownDelay.h"
#include "screenkit/UIDialogTitleBar.h"

#include "device/FactoryData.h"
#include "device/MacData.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTextCodec>
#include <QtTest>

#include <functional>

// The name input, about and power-off delay dialogs.
class TestSmallDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void nameWidthRule_data();
    void nameWidthRule();
    void nameGivenWiderThanTheLimitIsNotTaken();
    void nameIsConfirmedOnce_data();
    void nameIsConfirmedOnce();
    void cancelEmitsNothing();
    void emptyNameShakesTheDialog();
    void slotCaptionAndLanguage();

    void aboutFollowsTheLanguage();

    void delayShowsTheStoredValue();
    void delaySteps_data();
    void delaySteps();
    void delayFieldStoresNothing();
};

namespace {

int gb2312Bytes(const QString &text)
{
    return QTextCodec::codecForName("GB2312")->fromUnicode(text).size();
}

quint8 storedDelay()
{
    return gMac.macRec.system.shutdownDelay;
}

} // namespace

void TestSmallDialogs::initTestCase()
{
    gMac.var.fontPixelSize = 12;
    QVERIFY(QTextCodec::codecForName("GB2312"));
}

void TestSmallDialogs::init()
{
    resetMacData();
    gMac.var.language = 0;
}

void TestSmallDialogs::nameWidthRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    const QString ascii14 = QStringLiteral("abcdefghijklmn");
    const QString han7 = QStringLiteral("前置左高频音效");
    QTest::newRow("14 ASCII") << ascii14 << ascii14;
    QTest::newRow("15th ASCII stops at the edit's limit") << ascii14 + "o" << ascii14;
    QTest::newRow("7 Chinese") << han7 << han7;
    QTest::newRow("an 8th Chinese puts the 7 back") << han7 + "组" << han7;
    QTest::newRow("6 Chinese and 2 letters") << QStringLiteral("前置左高频音ab") << QStringLiteral("前置左高频音ab");
    QTest::newRow("one more letter") << QStringLiteral("前置左高频音abc") << QStringLiteral("前置左高频音ab");
    // Every character outside ASCII takes two bytes in GB2312, so it counts 2.
    QTest::newRow("full-width commas") << QString(8, QChar(0xFF0C)) << QString(7, QChar(0xFF0C));
    QTest::newRow("Chinese punctuation") << QStringLiteral("《音效》【一】") + "a" << QStringLiteral("《音效》【一】");
    QTest::newRow("bopomofo") << QStringLiteral("ㄅㄆㄇㄈㄉㄊㄋㄌ") << QStringLiteral("ㄅㄆㄇㄈㄉㄊㄋ");
    QTest::newRow("mixed") << QStringLiteral("Front 前置，L") << QStringLiteral("Front 前置，L");
}

void TestSmallDialogs::nameWidthRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    DialogInputStr dialog(nullptr);
    auto *edit = child<QLineEdit>(&dialog, "leStr");
    dialog.show();
    typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
    QVERIFY(DialogInputStr::nameWidth(shown) <= DialogInputStr::maxNameWidth);
    QVERIFY(gb2312Bytes(shown) <= DialogInputStr::maxNameWidth);
}

void TestSmallDialogs::nameGivenWiderThanTheLimitIsNotTaken()
{
    DialogInputStr dialog(nullptr);
    auto *edit = child<QLineEdit>(&dialog, "leStr");
    dialog.setText(QStringLiteral("预置音效"));
    QCOMPARE(edit->text(), QStringLiteral("预置音效"));
    dialog.setText(QStringLiteral("一二三四五六七八"));
    QCOMPARE(edit->text(), QStringLiteral("预置音效"));
    dialog.setText(QStringLiteral("abcdefghijklmnopqrst"));
    QCOMPARE(dialog.text(), QStringLiteral("abcdefghijklmn"));
}

void TestSmallDialogs::nameIsConfirmedOnce_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("保存") << false;
    QTest::newRow("Return") << true;
}

void TestSmallDialogs::nameIsConfirmedOnce()
{
    QFETCH(bool, byReturn);
    DialogInputStr dialog(nullptr);
    QSignalSpy names(&dialog, &DialogInputStr::sendOKMsg);
    dialog.show();
    dialog.setText(QStringLiteral("我的音效"));
    if (byReturn)
        QTest::keyClick(child<QLineEdit>(&dialog, "leStr"), Qt::Key_Return);
    else
        QTest::mouseClick(child<QPushButton>(&dialog, "BtnOK"), Qt::LeftButton);
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("我的音效"));
    QVERIFY(!dialog.isVisible());
}

void TestSmallDialogs::cancelEmitsNothing()
{
    DialogInputStr dialog(nullptr);
    QSignalSpy names(&dialog, &DialogInputStr::sendOKMsg);
    for (const char *button : {"BtnCannel", "btnClose"}) {
        dialog.show();
        dialog.setText(QStringLiteral("name"));
        QTest::mouseClick(child<QPushButton>(&dialog, button), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(names.count(), 0);
}

namespace {

// Records where a widget is moved to, and runs `afterSecondMove` once.
class MoveRecorder : public QObject
{
public:
    explicit MoveRecorder(QWidget *watched) { watched->installEventFilter(this); }
    QList<QPoint> positions;
    std::function<void()> afterSecondMove;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Move)
            return false;
        positions << static_cast<QWidget *>(watched)->pos();
        if (positions.size() == 2 && afterSecondMove)
            QTimer::singleShot(0, afterSecondMove);
        return false;
    }
};

} // namespace

void TestSmallDialogs::emptyNameShakesTheDialog()
{
    DialogInputStr dialog(nullptr);
    QSignalSpy names(&dialog, &DialogInputStr::sendOKMsg);
    dialog.show();
    dialog.move(200, 150);
    const QPoint start = dialog.pos();
    MoveRecorder moves(&dialog);
    auto *save = child<QPushButton>(&dialog, "BtnOK");
    // Pressed again while the shake runs, which does not make it longer.
    bool pressedAgain = false;
    moves.afterSecondMove = [save, &pressedAgain] {
        QTest::mouseClick(save, Qt::LeftButton);
        pressedAgain = true;
    };
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(moves.positions.size(), 6, waitDeadlineMs);
    QVERIFY(pressedAgain);
    QTest::qWait(60);  // longer than a step: no seventh move
    const QList<QPoint> expected = {start + QPoint(-5, -5), start, start + QPoint(-5, -5),
                                    start, start + QPoint(-5, -5), start};
    QCOMPARE(moves.positions, expected);
    QCOMPARE(names.count(), 0);
    QVERIFY(dialog.isVisible());
}

void TestSmallDialogs::slotCaptionAndLanguage()
{
    DialogInputStr dialog(nullptr);
    auto *caption = child<QLabel>(&dialog, "lbT");
    QCOMPARE(caption->text(), QStringLiteral("音效名字："));
    QCOMPARE(child<QPushButton>(&dialog, "BtnOK")->text(), QStringLiteral("保存"));
    QCOMPARE(titleOf(&dialog), QStringLiteral("请输入场景名字"));
    dialog.setSlot(3);
    QCOMPARE(caption->text(), QStringLiteral("序号3："));

    gMac.var.language = 1;
    for (int slot : {0, 7}) {
        dialog.setSlot(slot);
        QCOMPARE(caption->text(), QStringLiteral("序号3："));
    }
    QCOMPARE(titleOf(&dialog), QStringLiteral("Please enter the preser name "));
    QCOMPARE(child<QPushButton>(&dialog, "BtnOK")->text(), QStringLiteral("Save"));
    QCOMPARE(child<QPushButton>(&dialog, "BtnCannel")->text(), QStringLiteral("Cancel"));
    dialog.setSlot(6);
    QCOMPARE(caption->text(), QStringLiteral("Effect 6:"));
}

void TestSmallDialogs::aboutFollowsTheLanguage()
{
    DialogAboutUs about(nullptr);
    QCOMPARE(titleOf(&about), QStringLiteral("关于"));
    QCOMPARE(child<QLabel>(&about, "lbMAC")->text(), QStringLiteral("TALVEK55R"));
    QCOMPARE(child<QLabel>(&about, "lbSWV")->text(), QStringLiteral("1.0.251208.0"));
    QCOMPARE(child<QLabel>(&about, "lbHDV")->text(), QStringLiteral("V1.00"));
    QVERIFY(!child<QLabel>(&about, "lbCPY")->text().isEmpty());
    QCOMPARE(about.size(), QSize(320, 180));

    gMac.var.language = 1;
    about.show();
    about.updateLanguage();
    QCOMPARE(titleOf(&about), QStringLiteral("About"));
    QCOMPARE(child<QLabel>(&about, "lbSWVTitle")->text(), QStringLiteral("Software version:"));
    QCOMPARE(child<QLabel>(&about, "lbHDVTitle")->text(), QStringLiteral("Hardware version:"));
    QCOMPARE(child<QLabel>(&about, "lbSWV")->text(), QStringLiteral("1.0.251208.0"));

    // A second showing in the same language changes no text.
    child<QLabel>(&about, "lbSWVTitle")->setText(QStringLiteral("untouched"));
    about.updateLanguage();
    QCOMPARE(child<QLabel>(&about, "lbSWVTitle")->text(), QStringLiteral("untouched"));

    gMac.var.language = 0;
    about.updateLanguage();
    QCOMPARE(child<QLabel>(&about, "lbHDVTitle")->text(), QStringLiteral("硬件版本："));
}

void TestSmallDialogs::delayShowsTheStoredValue()
{
    gMac.macRec.system.shutdownDelay = 30;
    DialogShutDownDelay dialog(nullptr);
    QCOMPARE(titleOf(&dialog), QStringLiteral("关机延时"));
    QCOMPARE(dialog.size(), QSize(321, 141));
    QCOMPARE(child<QLineEdit>(&dialog, "leVol")->text(), QStringLiteral("30秒"));
    QCOMPARE(child<QSlider>(&dialog, "hsVol")->value(), 30);
    gMac.macRec.system.shutdownDelay = 7;
    dialog.refresh();
    QCOMPARE(child<QLineEdit>(&dialog, "leVol")->text(), QStringLiteral("7秒"));
    QCOMPARE(child<QSlider>(&dialog, "hsVol")->value(), 7);
}

void TestSmallDialogs::delaySteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("stored");
    QTest::newRow("plus") << 30 << "btnVolInc" << 31;
    QTest::newRow("plus at 255") << 255 << "btnVolInc" << 255;
    QTest::newRow("minus") << 30 << "btnVolSub" << 29;
    QTest::newRow("minus at 0") << 0 << "btnVolSub" << 0;
    QTest::newRow("wheel up") << 30 << "wheel 120" << 31;
    QTest::newRow("wheel up at 255") << 255 << "wheel 120" << 255;
    QTest::newRow("wheel down at 0") << 0 << "wheel -120" << 0;
    QTest::newRow("a large wheel turn is one step") << 30 << "wheel 960" << 31;
    QTest::newRow("zero delta lowers") << 30 << "wheel 0" << 29;
    QTest::newRow("Control held") << 30 << "ctrl-wheel 120" << 30;
    QTest::newRow("slider") << 30 << "slider 200" << 200;
}

void TestSmallDialogs::delaySteps()
{
    QFETCH(int, start);
    QFETCH(QString, input);
    QFETCH(int, stored);
    gMac.macRec.system.shutdownDelay = static_cast<quint8>(start);
    DialogShutDownDelay dialog(nullptr);
    dialog.show();
    const QStringList words = input.split(QLatin1Char(' '));
    if (words[0] == QLatin1String("slider")) {
        child<QSlider>(&dialog, "hsVol")->setSliderPosition(words[1].toInt());
    } else if (words[0].endsWith(QLatin1String("wheel"))) {
        const auto modifiers = words[0] == QLatin1String("ctrl-wheel") ? Qt::ControlModifier : Qt::NoModifier;
        QWheelEvent event(QPointF(20, 20), dialog.mapToGlobal(QPoint(20, 20)), QPoint(), QPoint(0, words[1].toInt()),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&dialog, &event);
    } else {
        QTest::mouseClick(child<QPushButton>(&dialog, qPrintable(input)), Qt::LeftButton);
    }
    QCOMPARE(int(storedDelay()), stored);
    QCOMPARE(child<QSlider>(&dialog, "hsVol")->value(), stored);
    QCOMPARE(child<QLineEdit>(&dialog, "leVol")->text(), QStringLiteral("%1秒").arg(stored));
    // Nothing else of the system block moves.
    QCOMPARE(gMac.macRec.system.masterVolume, gMac.defaultRec.system.masterVolume);
}

void TestSmallDialogs::delayFieldStoresNothing()
{
    gMac.macRec.system.shutdownDelay = 30;
    DialogShutDownDelay dialog(nullptr);
    dialog.show();
    auto *field = child<QLineEdit>(&dialog, "leVol");
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("90"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(int(storedDelay()), 30);
    QTest::mouseClick(child<QPushButton>(&dialog, "btnVolInc"), Qt::LeftButton);
    QCOMPARE(int(storedDelay()), 31);
    QCOMPARE(field->text(), QStringLiteral("31秒"));
}

QTEST_MAIN(TestSmallDialogs)
#include "tst_small_dialogs.moc"
