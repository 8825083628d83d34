#include "PageState.h"
#include "ScreenHelpers.h"

#include "detached/AssistSourceDialog.h"
#include "detached/InputSourceDialog.h"

#include "device/MacData.h"
#include "device/SystemBytes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

// The main and the auxiliary source dialogs: what they show of the stored
// bytes, what OK and Cancel store, and their texts in both languages.
class TestSourceDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetPageState(); }

    void mainSourceShownAndStored_data();
    void mainSourceShownAndStored();
    void cancelKeepsTheChoiceForTheNextOk();
    void mainSourceTextsSetOnEveryCall();
    void mixSourceShownAndStored_data();
    void mixSourceShownAndStored();
    void attenuationShownAndStored_data();
    void attenuationShownAndStored();
    void mixSourceTextsSetOnlyForANewLanguage();
    void everyOptionShowsItsIndicator();
};

namespace {

constexpr int mainSourceByte = 0;
constexpr int mixSourceByte = 4;
constexpr int attenuationByte = 6;

QRadioButton *radio(QWidget *dialog, int number)
{
    return dialog->findChild<QRadioButton *>(QStringLiteral("radioButton_%1").arg(number));
}

// The numbers of the checked radio buttons among the first `count`.
QList<int> checkedRadios(QWidget *dialog, int count)
{
    QList<int> checked;
    for (int number = 1; number <= count; ++number) {
        if (radio(dialog, number)->isChecked())
            checked << number;
    }
    return checked;
}

// Clicks radio button `number` (0 for none), then OK; the source stored by
// the time updateSource arrives.
template<class Dialog>
int storedOnOk(Dialog &dialog, int number, int sourceByte)
{
    if (number > 0)
        QTest::mouseClick(radio(&dialog, number), Qt::LeftButton);
    int seen = -1;
    QObject::connect(&dialog, &Dialog::updateSource, [&seen, sourceByte] { seen = systemByte(sourceByte); });
    click(&dialog, "BtnOK");
    return seen;
}

} // namespace

void TestSourceDialogs::mainSourceShownAndStored_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("expected");

    QTest::newRow("0 checks none, OK writes it back") << 0 << QList<int>{} << 0 << 0;
    QTest::newRow("unknown 9 kept") << 9 << QList<int>{} << 0 << 9;
    QTest::newRow("1 high level") << 1 << QList<int>{1} << 0 << 1;
    QTest::newRow("4 player, then Bluetooth") << 4 << QList<int>{4} << 2 << 2;
    QTest::newRow("none, then low level") << 0 << QList<int>{} << 3 << 3;
}

// OK stores before it announces: the receiver already reads the new code.
void TestSourceDialogs::mainSourceShownAndStored()
{
    QFETCH(int, stored);
    setSystemByte(mainSourceByte, quint8(stored));
    InputSourceDialog dialog;
    dialog.show();
    QFETCH(QList<int>, checked);
    QCOMPARE(checkedRadios(&dialog, 4), checked);

    QFETCH(int, clicked);
    QFETCH(int, expected);
    QSignalSpy announced(&dialog, &InputSourceDialog::updateSource);
    QCOMPARE(storedOnOk(dialog, clicked, mainSourceByte), expected);
    QCOMPARE(announced.size(), 1);
    QVERIFY(dialog.isHidden());
}

void TestSourceDialogs::cancelKeepsTheChoiceForTheNextOk()
{
    setSystemByte(mainSourceByte, 1);
    InputSourceDialog dialog;
    dialog.show();
    QSignalSpy announced(&dialog, &InputSourceDialog::updateSource);
    QTest::mouseClick(radio(&dialog, 3), Qt::LeftButton);
    click(&dialog, "BtnCannel");
    QVERIFY(dialog.isHidden());
    QCOMPARE(int(systemByte(mainSourceByte)), 1);
    QCOMPARE(announced.size(), 0);

    dialog.show();
    QCOMPARE(checkedRadios(&dialog, 4), QList<int>{3});
    QCOMPARE(storedOnOk(dialog, 0, mainSourceByte), 3);
}

void TestSourceDialogs::mainSourceTextsSetOnEveryCall()
{
    InputSourceDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("主音源选择"));
    QCOMPARE(child<QPushButton>(&dialog, "pushButton_3")->text(), QStringLiteral("低电平"));

    child<QPushButton>(&dialog, "BtnOK")->setText(QStringLiteral("x"));
    dialog.updateLanguage();
    QCOMPARE(child<QPushButton>(&dialog, "BtnOK")->text(), QStringLiteral("确认"));

    gMac.var.language = 1;
    dialog.updateLanguage();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Main source selection"));
    QStringList captions;
    for (int number = 1; number <= 4; ++number)
        captions << dialog.findChild<QPushButton *>(QStringLiteral("pushButton_%1").arg(number))->text();
    QCOMPARE(captions, (QStringList{"Hi.Level", "Bluetooth", "AUX", "Player"}));
    QCOMPARE(child<QPushButton>(&dialog, "BtnOK")->text(), QStringLiteral("Sure"));
    QCOMPARE(child<QPushButton>(&dialog, "BtnCannel")->text(), QStringLiteral("Cancel"));
    QVERIFY(radio(&dialog, 1)->text().isEmpty());
}

void TestSourceDialogs::mixSourceShownAndStored_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("expected");

    QTest::newRow("0 checks none, OK writes it back") << 0 << QList<int>{} << 0 << 0;
    QTest::newRow("off shown") << 255 << QList<int>{5} << 0 << 255;
    QTest::newRow("2 Bluetooth") << 2 << QList<int>{2} << 0 << 2;
    QTest::newRow("off chosen") << 3 << QList<int>{3} << 5 << 255;
}

void TestSourceDialogs::mixSourceShownAndStored()
{
    QFETCH(int, stored);
    setSystemByte(mixSourceByte, quint8(stored));
    AssistSourceDialog dialog;
    dialog.show();
    QFETCH(QList<int>, checked);
    QCOMPARE(checkedRadios(&dialog, 5), checked);

    QFETCH(int, clicked);
    QFETCH(int, expected);
    QSignalSpy announced(&dialog, &AssistSourceDialog::updateSource);
    QCOMPARE(storedOnOk(dialog, clicked, mixSourceByte), expected);
    QCOMPARE(announced.size(), 1);
    QVERIFY(dialog.isHidden());
}

void TestSourceDialogs::attenuationShownAndStored_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("chosen");  // an entry picked before OK, or -1
    QTest::addColumn<int>("expected");

    for (int percent : {0, 30, 50, 80, 100})
        QTest::addRow("%d kept", percent) << percent << QStringLiteral("%1%").arg(percent) << -1 << percent;
    QTest::newRow("40 has no entry and is kept") << 40 << QStringLiteral("0%") << -1 << 40;
    QTest::newRow("40, then 80% chosen") << 40 << QStringLiteral("0%") << 3 << 80;
    QTest::newRow("100, then 0% chosen") << 100 << QStringLiteral("100%") << 0 << 0;
}

void TestSourceDialogs::attenuationShownAndStored()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, chosen);
    QFETCH(int, expected);
    setSystemByte(attenuationByte, quint8(stored));
    AssistSourceDialog dialog;
    auto *entries = child<QComboBox>(&dialog, "cbTypeL");
    QCOMPARE(entries->currentText(), shown);

    if (chosen >= 0)
        entries->setCurrentIndex(chosen);
    click(&dialog, "BtnOK");
    QCOMPARE(int(systemByte(attenuationByte)), expected);
}

// Text set by hand stands until the language changes.
void TestSourceDialogs::mixSourceTextsSetOnlyForANewLanguage()
{
    AssistSourceDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("辅助源选择"));
    QCOMPARE(labelText(&dialog, "label_5"), QStringLiteral("主音源谴衰减量"));
    QCOMPARE(child<QPushButton>(&dialog, "pushButton_5")->text(), QStringLiteral("关闭"));

    child<QLabel>(&dialog, "label_5")->setText(QStringLiteral("x"));
    setSystemByte(mixSourceByte, 2);
    dialog.updateLanguage();
    QCOMPARE(labelText(&dialog, "label_5"), QStringLiteral("x"));
    QCOMPARE(checkedRadios(&dialog, 5), QList<int>{2});

    gMac.var.language = 1;
    dialog.updateLanguage();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Mix source"));
    QCOMPARE(labelText(&dialog, "label_5"), QStringLiteral("Main source attenuation"));
    QCOMPARE(child<QPushButton>(&dialog, "pushButton_5")->text(), QStringLiteral("OFF"));
    QCOMPARE(child<QPushButton>(&dialog, "BtnOK")->text(), QStringLiteral("Sure"));
}

// The options are clear and borderless: each indicator, checked or not, must
// still stand out from the dialog behind it.
void TestSourceDialogs::everyOptionShowsItsIndicator()
{
    setSystemByte(mainSourceByte, 1);
    setSystemByte(mixSourceByte, 1);
    InputSourceDialog mainSource;
    AssistSourceDialog mixSource;
    for (QWidget *dialog : {static_cast<QWidget *>(&mainSource), static_cast<QWidget *>(&mixSource)}) {
        dialog->show();
        const QImage shown = dialog->grab().toImage();
        for (int number = 1; number <= 4; ++number) {
            const int contrast = indicatorContrast(radio(dialog, number), shown, dialog);
            QVERIFY2(contrast > 64, qPrintable(QStringLiteral("%1, option %2 (checked: %3): %4")
                                                   .arg(dialog->metaObject()->className())
                                                   .arg(number)
                                                   .arg(radio(dialog, number)->isChecked())
                                                   .arg(contrast)));
        }
    }
}

QTEST_MAIN(TestSourceDialogs)
#include "tst_source_dialogs.moc"
