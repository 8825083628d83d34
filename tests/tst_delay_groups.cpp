#include "LogCapture.h"

#include "device/DelayGroups.h"
#include "device/FactoryData.h"
#include "device/MacData.h"
#include "device/SpeakerPositions.h"

#include <QtTest>

#include <algorithm>
#include <iterator>

// The delay groups' shifts and the speaker positions on the car, without
// widgets.
class TestDelayGroups : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void shifts_data();
    void shifts();
    void fellowsAreTheOtherMembersInUse();
    void eachShiftIsLogged();
    void clearingKeepsDelays();
    void carPositions_data();
    void carPositions();
};

namespace {

enum Edit { StepUp, StepDown, SetTo };

int delayOf(int ch)
{
    return gMac.macRec.output[ch].delay;
}

} // namespace

void TestDelayGroups::init()
{
    resetMacData();
    std::fill(std::begin(gMac.var.delayGroup), std::end(gMac.var.delayGroup), quint16(0));
}

void TestDelayGroups::shifts_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("value");  // for SetTo
    QTest::addColumn<QVector<int>>("groups");  // of outputs 1, 3, 5
    QTest::addColumn<QVector<int>>("before");
    QTest::addColumn<QVector<int>>("after");

    const QVector<int> pair{2, 2, 0};
    QTest::newRow("step up moves the member") << int(StepUp) << 0 << pair << QVector<int>{100, 200, 300}
                                              << QVector<int>{101, 201, 300};
    QTest::newRow("set moves by the change") << int(SetTo) << 150 << pair << QVector<int>{100, 200, 300}
                                             << QVector<int>{150, 250, 300};
    QTest::newRow("a member stops at the maximum") << int(SetTo) << 110 << pair << QVector<int>{100, 955, 300}
                                                   << QVector<int>{110, 960, 300};
    QTest::newRow("set above the maximum") << int(SetTo) << 2000 << pair << QVector<int>{0, 0, 0}
                                                       << QVector<int>{960, 960, 0};
    QTest::newRow("step down at 0 still lowers the member") << int(StepDown) << 0 << pair << QVector<int>{0, 5, 9}
                                                            << QVector<int>{0, 4, 9};
    QTest::newRow("no member below 0") << int(StepDown) << 0 << pair << QVector<int>{0, 0, 0}
                                       << QVector<int>{0, 0, 0};
    QTest::newRow("step up at the maximum still raises the member")
        << int(StepUp) << 0 << pair << QVector<int>{960, 100, 0} << QVector<int>{960, 101, 0};
    QTest::newRow("all three in one group") << int(StepUp) << 0 << QVector<int>{6, 6, 6} << QVector<int>{1, 2, 3}
                                            << QVector<int>{2, 3, 4};
    QTest::newRow("group 0 moves nobody") << int(StepUp) << 0 << QVector<int>{0, 0, 0} << QVector<int>{1, 2, 3}
                                          << QVector<int>{2, 2, 3};
    QTest::newRow("group 0 is never moved") << int(SetTo) << 50 << QVector<int>{4, 0, 0} << QVector<int>{1, 2, 3}
                                            << QVector<int>{50, 2, 3};
    QTest::newRow("another group is not moved") << int(SetTo) << 50 << QVector<int>{4, 5, 4}
                                                << QVector<int>{1, 2, 3} << QVector<int>{50, 2, 52};
}

// Output 1 is edited; outputs 3 and 5 may be members of its group.
void TestDelayGroups::shifts()
{
    QFETCH(int, edit);
    QFETCH(int, value);
    QFETCH(QVector<int>, groups);
    QFETCH(QVector<int>, before);
    QFETCH(QVector<int>, after);
    const int outputs[] = {1, 3, 5};
    for (int i = 0; i < 3; ++i) {
        gMac.var.delayGroup[outputs[i]] = quint16(groups[i]);
        gMac.macRec.output[outputs[i]].delay = quint16(before[i]);
    }
    const int stored = edit == SetTo ? setGroupedDelay(1, value) : stepGroupedDelay(1, edit == StepUp ? 1 : -1);
    QCOMPARE(stored, after[0]);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(delayOf(outputs[i]), after[i]);
}

void TestDelayGroups::fellowsAreTheOtherMembersInUse()
{
    gMac.var.delayGroup[0] = 3;
    gMac.var.delayGroup[11] = 3;
    gMac.var.delayGroup[12] = 3;  // past the outputs in use
    QVERIFY(isDelayGroupFellow(11, 0));
    QVERIFY(isDelayGroupFellow(0, 11));
    QVERIFY(!isDelayGroupFellow(0, 0));
    QVERIFY(!isDelayGroupFellow(12, 0));
    QVERIFY(!isDelayGroupFellow(-1, 0));
    QVERIFY(!isDelayGroupFellow(1, 2));  // both in group 0
    gMac.macRec.output[12].delay = 7;
    setGroupedDelay(0, 100);
    QCOMPARE(delayOf(11), 100);
    QCOMPARE(delayOf(12), 7);
}

void TestDelayGroups::eachShiftIsLogged()
{
    LogCapture log;
    LogCapture::clear();
    gMac.var.delayGroup[2] = 1;
    gMac.var.delayGroup[7] = 1;
    gMac.macRec.output[2].delay = 10;
    setGroupedDelay(2, 4);
    QCOMPARE(LogCapture::lines(), QStringList{QStringLiteral("7 ->checkDelayLink: 6")});
}

void TestDelayGroups::clearingKeepsDelays()
{
    std::fill(std::begin(gMac.var.delayGroup), std::end(gMac.var.delayGroup), quint16(5));
    gMac.macRec.output[4].delay = 333;
    clearDelayGroups();
    QVERIFY(std::all_of(std::begin(gMac.var.delayGroup), std::end(gMac.var.delayGroup),
                        [](quint16 group) { return group == 0; }));
    QCOMPARE(delayOf(4), 333);
}

void TestDelayGroups::carPositions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("current");

    QTest::newRow("0 none") << 0 << "" << "" << "";
    QTest::newRow("1 FL treble") << 1 << "speak1" << ":/images/left_normal.png" << ":/images/left_press.png";
    QTest::newRow("10 FR full range") << 10 << "speak10" << ":/images/right_normal.png"
                                      << ":/images/right_press.png";
    QTest::newRow("15 RL full range") << 15 << "speak15" << ":/images/left_normal.png" << ":/images/left_press.png";
    QTest::newRow("16 RR treble") << 16 << "speak16" << ":/images/right_normal.png" << ":/images/right_press.png";
    QTest::newRow("22 FC midrange") << 22 << "speak22" << ":/images/top_normal.png" << ":/images/top_press.png";
    QTest::newRow("23 FC full range") << 23 << "speak23" << ":/images/down_normal.png" << ":/images/down_press.png";
    QTest::newRow("27 L SUBW 1") << 27 << "speak27" << ":/images/down_normal.png" << ":/images/down_press.png";
    QTest::newRow("28 R SUBW 1") << 28 << "speak28" << ":/images/left_normal.png" << ":/images/left_press.png";
    QTest::newRow("29 L SUBW 2") << 29 << "speak29" << ":/images/right_normal.png" << ":/images/right_press.png";
    QTest::newRow("30 R SUBW 2") << 30 << "speak30" << ":/images/top_normal.png" << ":/images/top_press.png";
    QTest::newRow("31 SUBW") << 31 << "speak31" << ":/images/down_normal.png" << ":/images/down_press.png";
    QTest::newRow("32 surround") << 32 << "" << "" << "";
    QTest::newRow("35 surround") << 35 << "" << "" << "";
    QTest::newRow("-1") << -1 << "" << "" << "";
    QTest::newRow("255") << 255 << "" << "" << "";
}

void TestDelayGroups::carPositions()
{
    QFETCH(int, type);
    QFETCH(QString, button);
    QFETCH(QString, plain);
    QFETCH(QString, current);
    QCOMPARE(hasCarPosition(type), !button.isEmpty());
    QCOMPARE(speakerButtonName(type), button);
    QCOMPARE(speakerIconPath(type, false), plain);
    QCOMPARE(speakerIconPath(type, true), current);
}

QTEST_GUILESS_MAIN(TestDelayGroups)
#include "tst_delay_groups.moc"
