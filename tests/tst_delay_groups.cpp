/*
 * Checks how an edit to one output's delay reaches other outputs, either as a relative shift
 * inside a numbered delay group or as one value copied across a group of car positions. It also
 * checks which button name and icon belong to a speaker type, and how the sound of a type is
 * toggled. Tests that need state write it straight into the global gMac, make one or more calls,
 * then read gMac back. QtTest runs init() before each data row, so no row builds on the delays or
 * groups left by another.
 */
#include "LogCapture.h"

#include "device/DelayGroups.h"
#include "device/FactoryData.h"
#include "device/MacData.h"
#include "device/SpeakerPositions.h"
#include "device/SpeakerTypes.h"

#include <QtTest>

#include <algorithm>
#include <iterator>

// The delay groups' shifts, the speaker positions on the car and the
// position groups of the car layouts, without widgets.
class TestDelayGroups : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // QtTest pairs a test with its rows by name: the slot ending in _data runs first, and the test
    // then runs once per row. Renaming one of the two without the other breaks the pair.
    void shifts_data();
    void shifts();
    void fellowsAreTheOtherMembersInUse();
    void eachShiftIsLogged();
    void clearingKeepsDelays();
    void carPositions_data();
    void carPositions();
    void soundOffIcons_data();
    void soundOffIcons();
    void positionGroups_data();
    void positionGroups();
    void positionDelaySpreads_data();
    void positionDelaySpreads();
    void positionDelaySteps_data();
    void positionDelaySteps();
    void soundOfAPosition();
};

namespace {

// Rows carry these as int, a type QtTest columns take without a metatype declaration.
enum Edit { StepUp, StepDown, SetTo };

// Widens the stored delay to int, so that QCOMPARE gets the same type on both sides. The index is
// not checked, so ch must be a valid output.
int delayOf(int ch)
{
    return gMac.macRec.output[ch].delay;
}

} // namespace

void TestDelayGroups::init()
{
    resetMacData();
    // The group numbers are cleared here explicitly, over the whole array, so the tests do not
    // depend on resetMacData() for it. Tests that set two or three groups rely on the rest being
    // 0.
    std::fill(std::begin(gMac.var.delayGroup), std::end(gMac.var.delayGroup), quint16(0));
}

void TestDelayGroups::shifts_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("value");  // for SetTo
    QTest::addColumn<QVector<int>>("groups");  // of outputs 1, 3, 5
    QTest::addColumn<QVector<int>>("before");
    QTest::addColumn<QVector<int>>("after");

    // Outputs 1 and 3 share group 2, while output 5 is in group 0, which means no group. Its last
    // value should therefore stay as it was in the rows using this.
    const QVector<int> pair{2, 2, 0};
    QTest::newRow("step up moves the member") << int(StepUp) << 0 << pair << QVector<int>{100, 200, 300}
                                              << QVector<int>{101, 201, 300};
    // The member moves by the difference, not to the same value: 100 to 150 is +50, so 200 becomes
    // 250.
    QTest::newRow("set moves by the change") << int(SetTo) << 150 << pair << QVector<int>{100, 200, 300}
                                             << QVector<int>{150, 250, 300};
    // The change is +10, which would take 955 to 965; the member is limited to 960 by itself and
    // the edited output still gets its full 110.
    QTest::newRow("a member stops at the maximum") << int(SetTo) << 110 << pair << QVector<int>{100, 955, 300}
                                                   << QVector<int>{110, 960, 300};
    QTest::newRow("set above the maximum") << int(SetTo) << 2000 << pair << QVector<int>{0, 0, 0}
                                                       << QVector<int>{960, 960, 0};
    // A step reaches the member even when the edited output cannot move. Output 1 stays at 0, yet
    // output 3 goes from 5 to 4, so the shift is the requested step and not the change that was
    // actually stored.
    QTest::newRow("step down at 0 still lowers the member") << int(StepDown) << 0 << pair << QVector<int>{0, 5, 9}
                                                            << QVector<int>{0, 4, 9};
    QTest::newRow("no member below 0") << int(StepDown) << 0 << pair << QVector<int>{0, 0, 0}
                                       << QVector<int>{0, 0, 0};
    QTest::newRow("step up at the maximum still raises the member")
        << int(StepUp) << 0 << pair << QVector<int>{960, 100, 0} << QVector<int>{960, 101, 0};
    QTest::newRow("all three in one group") << int(StepUp) << 0 << QVector<int>{6, 6, 6} << QVector<int>{1, 2, 3}
                                            << QVector<int>{2, 3, 4};
    // All three share the number 0, but that does not make them a group: output 1 goes from 1 to 2
    // and the others stay.
    QTest::newRow("group 0 moves nobody") << int(StepUp) << 0 << QVector<int>{0, 0, 0} << QVector<int>{1, 2, 3}
                                          << QVector<int>{2, 2, 3};
    QTest::newRow("group 0 is never moved") << int(SetTo) << 50 << QVector<int>{4, 0, 0} << QVector<int>{1, 2, 3}
                                            << QVector<int>{50, 2, 3};
    // Output 1 goes from 1 to 50, a change of 49, so output 5 in the same group 4 goes from 3 to
    // 52. Output 3 in group 5 keeps its 2.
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
    // Both calls return the delay stored for the edited output after limiting, which is why the
    // result is compared with after[0] and not with the requested value.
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
    // The relation holds both ways round, but an output is not its own fellow. Output 12 has the
    // same group number and is still refused, and a negative index gives false.
    QVERIFY(isDelayGroupFellow(11, 0));
    QVERIFY(isDelayGroupFellow(0, 11));
    QVERIFY(!isDelayGroupFellow(0, 0));
    QVERIFY(!isDelayGroupFellow(12, 0));
    QVERIFY(!isDelayGroupFellow(-1, 0));
    QVERIFY(!isDelayGroupFellow(1, 2));  // both in group 0
    gMac.macRec.output[12].delay = 7;
    // Outputs 0 and 11 start from the same delay after the reset, so the shift brings 11 to the
    // same 100. Output 12 keeps its 7 although its group number matches.
    setGroupedDelay(0, 100);
    QCOMPARE(delayOf(11), 100);
    QCOMPARE(delayOf(12), 7);
}

void TestDelayGroups::eachShiftIsLogged()
{
    LogCapture log;
    // Empties the capture first, because the whole list is compared below and an earlier line
    // would make it fail.
    LogCapture::clear();
    gMac.var.delayGroup[2] = 1;
    gMac.var.delayGroup[7] = 1;
    gMac.macRec.output[2].delay = 10;
    setGroupedDelay(2, 4);
    // The line starts with the number of the member, 7, not of the edited output 2. The drop from
    // 10 to 4 appears as 6, without a minus sign.
    QCOMPARE(LogCapture::lines(), QStringList{QStringLiteral("7 ->checkDelayLink: 6")});
}

void TestDelayGroups::clearingKeepsDelays()
{
    // Fills every entry, including those past the outputs in use, so the check below proves that
    // clearing covers the whole array.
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
    // For 27 to 30 the arrow direction cannot be worked out from the label or the number: 28 has
    // the left icon and 29 the right one. The expected paths are a fixed choice per type.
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
    // A row without a button name stands for a type that has no place on the car, so one column
    // gives the expected answer for both calls.
    QCOMPARE(hasCarPosition(type), !button.isEmpty());
    QCOMPARE(speakerButtonName(type), button);
    QCOMPARE(speakerIconPath(type, false), plain);
    QCOMPARE(speakerIconPath(type, true), current);
}

void TestDelayGroups::soundOffIcons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QString>("icon");
    QTest::newRow("1 muted") << 1 << false << ":/images/left_normal_mute.png";
    QTest::newRow("28 muted and pressed") << 28 << true << ":/images/left_press_mute.png";
    QTest::newRow("29 muted") << 29 << false << ":/images/right_normal_mute.png";
    QTest::newRow("21 muted and pressed") << 21 << true << ":/images/top_press_mute.png";
    QTest::newRow("27 muted") << 27 << false << ":/images/down_normal_mute.png";
    QTest::newRow("0 has none") << 0 << true << "";
    QTest::newRow("36 has none") << 36 << false << "";
}

void TestDelayGroups::soundOffIcons()
{
    QFETCH(int, type);
    QFETCH(bool, pressed);
    QFETCH(QString, icon);
    // The third argument tells whether the sound is on; false selects the icon with the _mute
    // suffix, in both the normal and the pressed state.
    QCOMPARE(speakerIconPath(type, pressed, false), icon);
    // With the sound on, the plain icon of the same state.
    QCOMPARE(speakerIconPath(type, pressed, true), speakerIconPath(type, pressed));
}

namespace {

// Lists the set positions in ascending order, so expected lists must be ascending too, as in
// span(1, 5) + span(11, 15).
QVector<int> typesIn(const CarPositions &positions)
{
    QVector<int> types;
    for (int type = 0; type < int(positions.size()); ++type) {
        if (positions.test(size_t(type)))
            types << type;
    }
    return types;
}

// Both ends are included: span(1, 5) gives 1, 2, 3, 4, 5.
QVector<int> span(int first, int last)
{
    QVector<int> types;
    for (int type = first; type <= last; ++type)
        types << type;
    return types;
}

} // namespace

void TestDelayGroups::positionGroups_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<int>>("group");

    // A group contains the asked type itself, so 3 is part of the expected 1 to 5. Left and right
    // stay apart in the front, rear and whole modes.
    QTest::newRow("front: 3 with the left front") << 0 << 3 << span(1, 5);
    QTest::newRow("front: 10 with the right front") << 0 << 10 << span(6, 10);
    QTest::newRow("front: a rear position has none") << 0 << 11 << QVector<int>{};
    QTest::newRow("rear: 11") << 1 << 11 << span(11, 15);
    QTest::newRow("rear: 20") << 1 << 20 << span(16, 20);
    QTest::newRow("subwoofer: 25 with 26") << 2 << 25 << QVector<int>{25, 26};
    QTest::newRow("subwoofer: 27 has none") << 2 << 27 << QVector<int>{};
    QTest::newRow("whole: 3 with both left sides") << 3 << 3 << span(1, 5) + span(11, 15);
    QTest::newRow("whole: 16 with both right sides") << 3 << 16 << span(6, 10) + span(16, 20);
    QTest::newRow("whole: the centre 21..24") << 3 << 22 << span(21, 24);
    // The same type can be grouped in one mode and alone in another: 27 joins 25 and 26 here, but
    // has no group in the subwoofer mode.
    QTest::newRow("whole: 25..27") << 3 << 27 << span(25, 27);
    QTest::newRow("whole: 28 has none") << 3 << 28 << QVector<int>{};
    QTest::newRow("whole: 29 has none") << 3 << 29 << QVector<int>{};
    QTest::newRow("none") << 4 << 3 << QVector<int>{};
    QTest::newRow("an unknown mode") << 9 << 3 << QVector<int>{};
    QTest::newRow("a type beyond the car") << 3 << 200 << QVector<int>{};
    QTest::newRow("type 0") << 3 << 0 << QVector<int>{};
}

void TestDelayGroups::positionGroups()
{
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(QVector<int>, group);
    QCOMPARE(typesIn(positionDelayGroup(mode, type)), group);
}

void TestDelayGroups::positionDelaySpreads_data()
{
    QTest::addColumn<QVector<int>>("types");  // of outputs 0, 1, 2, ...
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("position");
    QTest::addColumn<QVector<int>>("written");  // the outputs given the delay

    // The index is the output and the value its speaker type. Types 5 and 13 sit on outputs 12 and
    // 13, past those in use, so the whole-car row for 3 writes outputs 0, 1, 3, 4 and 6 but leaves
    // these two alone.
    const QVector<int> sides{1, 3, 6, 11, 15, 7, 12, 0, 0, 0, 0, 0, 5, 13};
    QTest::newRow("whole: 3 reaches present 1-5 and 11-15 in use") << sides << 3 << 3 << QVector<int>{0, 1, 3, 4, 6};
    QTest::newRow("front: 3 reaches 1") << sides << 0 << 3 << QVector<int>{0, 1};
    QTest::newRow("none: 3 alone") << sides << 4 << 3 << QVector<int>{1};
    const QVector<int> low{25, 26, 27, 28, 29};
    QTest::newRow("subwoofer: 25 reaches 26") << low << 2 << 25 << QVector<int>{0, 1};
    QTest::newRow("subwoofer: 27 alone") << low << 2 << 27 << QVector<int>{2};
    QTest::newRow("whole: 27 reaches 25 and 26") << low << 3 << 27 << QVector<int>{0, 1, 2};
    QTest::newRow("whole: 28 alone") << low << 3 << 28 << QVector<int>{3};
    QTest::newRow("whole: 29 alone") << low << 3 << 29 << QVector<int>{4};
    // Outputs 1 and 2 both carry type 4, and the delay goes to output 1, the first of them.
    QTest::newRow("two outputs of a member: the first") << QVector<int>{2, 4, 4} << 0 << 2 << QVector<int>{0, 1};
    // Type 3 is on no output, yet its group members 2 and 4 still get the delay.
    QTest::newRow("a position no output carries still spreads") << QVector<int>{2, 4} << 0 << 3
                                                                << QVector<int>{0, 1};
}

// Every delay starts at 100; the typed position gets 500.
void TestDelayGroups::positionDelaySpreads()
{
    QFETCH(QVector<int>, types);
    QFETCH(int, mode);
    QFETCH(int, position);
    QFETCH(QVector<int>, written);
    for (int ch = 0; ch < MacRec::channelCount; ++ch) {
        // Outputs beyond the row's list get type 0, which belongs to no position group, so they
        // should keep their 100.
        gMac.macRec.system.spkType[ch] = quint8(ch < types.size() ? types[ch] : 0);
        gMac.macRec.output[ch].delay = 100;
    }
    const CarPositions others = setPositionDelay(position, 500, mode);
    QVector<int> delays, expected;
    for (int ch = 0; ch < MacRec::channelCount; ++ch) {
        delays << delayOf(ch);
        // Every output is compared, so a delay written to a wrong output fails the row just like a
        // missing one.
        expected << (written.contains(ch) ? 500 : 100);
    }
    QCOMPARE(delays, expected);
    // The returned set names the other positions that were reached and leaves out the edited one,
    // which the caller already knows.
    QVERIFY(!others.test(size_t(position)));
    for (int ch : written) {
        if (types[ch] != position)
            QVERIFY(others.test(size_t(types[ch])));
    }
}

void TestDelayGroups::positionDelaySteps_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("stepped");
    QTest::newRow("up") << 100 << true << 101;
    QTest::newRow("down") << 100 << false << 99;
    QTest::newRow("up at the maximum stays") << 960 << true << 960;
    QTest::newRow("down at 0 stays") << 0 << false << 0;
    // The limit applies after the step: 1000 becomes 1001 and is stored as 960.
    QTest::newRow("a stored 1000 steps up to the maximum") << 1000 << true << 960;
}

// The member gets the stepped delay, not the step.
void TestDelayGroups::positionDelaySteps()
{
    QFETCH(int, stored);
    QFETCH(bool, up);
    QFETCH(int, stepped);
    // Types 6 and 8 both belong to the right front group, so stepping 6 also writes output 5.
    // Starting at 100, that output goes from 333 to 101, not to 334 as a shift would give.
    gMac.macRec.system.spkType[4] = 6;
    gMac.macRec.system.spkType[5] = 8;
    gMac.macRec.output[4].delay = quint16(stored);
    gMac.macRec.output[5].delay = 333;
    stepPositionDelay(6, up, PositionGroupFront);
    QCOMPARE(delayOf(4), stepped);
    QCOMPARE(delayOf(5), stepped);
}

void TestDelayGroups::soundOfAPosition()
{
    gMac.macRec.system.spkType[2] = 9;
    gMac.macRec.system.spkType[6] = 9;
    // A value other than 0 and 1 shows that the toggle is no bit flip: 7 becomes 0, and the next
    // call makes it 1. Output 6 has the same type and keeps its 7, so only the first output of a
    // type is toggled.
    gMac.macRec.output[2].muteFlg = 7;
    gMac.macRec.output[6].muteFlg = 7;
    QVERIFY(toggleSpeakerTypeSound(9));
    QCOMPARE(int(gMac.macRec.output[2].muteFlg), 0);
    QVERIFY(toggleSpeakerTypeSound(9));
    QCOMPARE(int(gMac.macRec.output[2].muteFlg), 1);
    QCOMPARE(int(gMac.macRec.output[6].muteFlg), 7);

    // QByteArray copies the bytes here, so this is a snapshot that later writes to gMac cannot
    // change. The comparison covers every field of all outputs, proving that a type on no output
    // returns false and alters nothing.
    const QByteArray before(reinterpret_cast<const char *>(gMac.macRec.output), sizeof gMac.macRec.output);
    QVERIFY(!toggleSpeakerTypeSound(25));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(gMac.macRec.output), sizeof gMac.macRec.output), before);
}

// Icon paths are compared as text and no image is loaded, so an application without a GUI is
// enough. The moc file must be included after the class, because a Q_OBJECT class declared in a
// .cpp file has its meta-object code there.
QTEST_GUILESS_MAIN(TestDelayGroups)
#include "tst_delay_groups.moc"
