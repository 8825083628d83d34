/*
 * Drives two panels that edit one output's phase, volume and delay in the global gMac record, and
 * a knob that draws and labels a value. Tests fill the record before they build a panel, because
 * building reads it and may already store a rounded or capped value back. Clicks and keys follow,
 * then the record, the widgets' texts and the count of sendDataChange signals are compared. The
 * record holds volume in tenths of a decibel with 600 as 0 dB, while the slider has whole decibels
 * from 0 to 66, so a value such as 605 lies between two slider positions.
 */
#include "PageState.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "screenkit/Styles.h"
#include "detached/KnobArcs.h"
#include "detached/UICircularVol.h"
#include "detached/UIOutDelay.h"
#include "detached/UIOutPhaseVol.h"

#include "device/MacData.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <climits>
#include <memory>

// The single-output panels: phase and volume with their knob, and the delay
// slider with its readings, driven as the user does.
class TestOutputPanels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so the reset
    // applies row by row.
    void init();

    // The knob.
    void knobArcsByValue_data();
    void knobArcsByValue();
    void anyValuePaintsSafely_data();
    void anyValuePaintsSafely();
    void knobText();
    void knobPaintsItsArcClockwiseFromSixOClock();

    // Phase and volume.
    void volumeButtons_data();
    void volumeButtons();
    void phaseToggledTwice();
    void refreshStoresWhatTheSliderShows_data();
    void refreshStoresWhatTheSliderShows();
    void builtBetweenTwoDecibelsStoresTheWholeDecibel();
    void sliderKeysStepOneDecibel();

    // Delay.
    void delayReadings_data();
    void delayReadings();
    void delayKeysMoveOneSample();
    void delayTextsFollowTheLanguage();

    // Both.
    void noInputDuringATransfer();
    void anOutputThatDoesNotExistIsLeftAlone();
};

namespace {

// Index of the output under test, which init also makes the current channel. As it is not 0, a
// write that lands on the first output by mistake can be seen, as phaseToggledTwice checks.
constexpr int output = 3;

// Looks through the whole tree below parent, not just its direct children. A name that isn't found
// gives null, and the helpers and tests below use the pointer without a check, so the names must
// match the panels' object names.
template<typename T>
T *child(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

QPushButton *button(const QObject *panel, const char *name)
{
    return child<QPushButton>(panel, name);
}

QString text(const QObject *panel, const char *name)
{
    return child<QLabel>(panel, name)->text();
}

// A live reference into the working record, so writing through it changes what a panel reads next
// without the panel being told. It is tied to the constant above and not to curChannel, which one
// test moves elsewhere.
OutputCh &current()
{
    return gMac.macRec.output[output];
}

// Covers the whole record rather than one output, so that comparing two of these also catches a
// write to a neighbouring output or field.
QByteArray workingBytes()
{
    return recordBytes(gMac.macRec);
}

// Renders the widget into an image, which works without showing it. The coordinates are image
// pixels and match widget coordinates at a device pixel ratio of 1.
QColor pixelAt(QWidget *widget, int x, int y)
{
    return widget->grab().toImage().pixelColor(x, y);
}

// Key tests need a window that can hold the focus, hence the activation. The record has to be
// filled before this call, since the constructor reads it; the caller owns the panel through the
// returned pointer.
template<typename Panel>
std::unique_ptr<Panel> shownPanel()
{
    auto panel = std::make_unique<Panel>();
    showActive(panel.get());
    return panel;
}

} // namespace

void TestOutputPanels::init()
{
    resetPageState();
    // The panels edit whichever output curChannel names, so this must be set before a test builds
    // one.
    gMac.var.curChannel = output;
}

// Angles are in sixteenths of a degree, anticlockwise from 3 o'clock, as QPainter takes them, so
// 4320 is 270 degrees or 6 o'clock. The arc grows clockwise from there: 49 of 660 gives 267.05,
// cut to 267 degrees, so it starts at (270 - 267) * 16 = 48 and spans 267 * 16 = 4272.
void TestOutputPanels::knobArcsByValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("secondDegrees");

    // 5.45 is a float: 5.4499998 degrees a step.
    QTest::newRow("0 of 660: no arc from 6 o'clock") << 0 << 660 << 1 << 4320 << 0 << 0;
    QTest::newRow("49 of 660: 267.05 degrees, one arc") << 49 << 660 << 1 << 48 << 4272 << 0;
    // Past 270 degrees a second arc is needed. The product falls just short of 327 and is cut to
    // 326, which leaves 326 - 270 = 56; rounding to the nearest degree would give 57 and fail
    // here.
    QTest::newRow("60 of 660: 326.99999, so 56 past 3 o'clock") << 60 << 660 << 2 << 0 << 4320 << 56;
    QTest::newRow("66 of 660: 359.7, so 89") << 66 << 660 << 2 << 0 << 4320 << 89;
    // The step depends on the maximum: 360 / 60 gives exactly six degrees, so 60 steps close the
    // circle with 270 + 90.
    QTest::newRow("60 of 600: six degrees, a full turn") << 60 << 600 << 2 << 0 << 4320 << 90;
    QTest::newRow("the new knob's 56 of 660") << 56 << 660 << 2 << 0 << 4320 << 35;
}

void TestOutputPanels::knobArcsByValue()
{
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(int, span);
    QFETCH(int, secondDegrees);

    const KnobArcs arcs = ::knobArcs(value, maximum);
    QCOMPARE(arcs.count, count);
    QCOMPARE(arcs.arc[0].start, start);
    QCOMPARE(arcs.arc[0].span, span);
    // The second arc runs on below 3 o'clock, so its start is counted back from 360. With 56
    // degrees that is (360 - 56) * 16 = 4864 and a span of 896. With a count of 1 the second arc
    // is not looked at.
    if (count == 2) {
        QCOMPARE(arcs.arc[1].start, (360 - secondDegrees) * 16);
        QCOMPARE(arcs.arc[1].span, secondDegrees * 16);
    }
}

// The label shows value - 60. At INT_MIN that is -2147483708, which doesn't fit in an int, so the
// subtraction has to be done in a wider type.
void TestOutputPanels::anyValuePaintsSafely_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("largest") << INT_MAX << "2147483587";
    QTest::newRow("smallest") << INT_MIN << "-2147483708";
    QTest::newRow("negative") << -7 << "-67";
    QTest::newRow("past the range") << 200 << "140";
}

// The painter takes at most a turn of an arc: the arcs stay within two turns
// and their numbers never overflow.
void TestOutputPanels::anyValuePaintsSafely()
{
    QFETCH(int, value);
    QFETCH(QString, shown);

    // Both maxima are tried because each has its own degrees per step, 5.45 and 6.
    for (int maximum : {660, 600}) {
        const KnobArcs arcs = ::knobArcs(value, maximum);
        for (int i = 0; i < arcs.count; ++i) {
            QVERIFY(qAbs(arcs.arc[i].span) <= 720 * 16);
            QVERIFY(qAbs(arcs.arc[i].start) <= 1080 * 16);
        }
    }
    // The knob takes a value outside 0 to 66 as it is and doesn't clamp it, so its label and
    // painting have to cope with the full int range.
    UICircularVol knob;
    knob.setValue(value);
    QCOMPARE(text(&knob, "lbVol"), shown);
    QVERIFY(!knob.grab().isNull());
}

void TestOutputPanels::knobText()
{
    UICircularVol knob;
    QCOMPARE(knob.objectName(), QStringLiteral("UICircularVol"));
    QCOMPARE(knob.size(), QSize(101, 101));
    // A new knob stands at 56, which reads as 56 - 60 = -4.
    QCOMPARE(text(&knob, "lbVol"), QStringLiteral("-4"));
    const QFont font = child<QLabel>(&knob, "lbVol")->font();
    QCOMPARE(font.family(), QStringLiteral("Microsoft YaHei"));
    QCOMPARE(font.pointSize(), 16);
    QVERIFY(font.bold());
    for (const auto &[value, shown] : {std::pair{60, "0"}, {66, "6"}, {0, "-60"}}) {
        knob.setValue(value);
        QCOMPARE(text(&knob, "lbVol"), QLatin1String(shown));
    }
}

// On the ring (radius 35.35 about 50.5, 50.5): 12 o'clock lies 180 degrees
// clockwise from 6 o'clock, and 285 degrees (just right of 6 o'clock) is
// the last part that 60 (327 degrees) leaves grey.
void TestOutputPanels::knobPaintsItsArcClockwiseFromSixOClock()
{
    const QColor grey(0xa0, 0xa0, 0xa4);
    const QColor yellow(0xff, 0xff, 0x00);
    UICircularVol knob;
    // At 0 the arc has no length, so the top of the ring shows the grey track. The same pixel has
    // to turn yellow at 60, which proves that the colour comes from the arc.
    knob.setValue(0);
    QCOMPARE(pixelAt(&knob, 50, 15), grey);
    knob.setValue(60);
    QCOMPARE(pixelAt(&knob, 50, 15), yellow);
    // The 9 o'clock point, a quarter turn clockwise from the start. An arc drawn the other way
    // round would not show its direction at 12 o'clock alone, which lies half a turn off either
    // way.
    QCOMPARE(pixelAt(&knob, 15, 50), yellow);
    QCOMPARE(pixelAt(&knob, 59, 84), grey);
}

// A click moves the stored volume by 10, held within 0 to 660, and announces it even when nothing
// changed. If the slider then has to move, it stores its own whole decibel and announces again.
// From 605, plus gives 615, the slider goes from 60 to 61 and stores 610, so two signals. From 5,
// minus gives 0 and the slider is at 0 already, so one.
void TestOutputPanels::volumeButtons_data()
{
    QTest::addColumn<int>("built");   // the volume when the panel is built
    QTest::addColumn<int>("stored");  // then stored behind its back
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("emissions");

    QTest::newRow("5 minus: 0") << 5 << 5 << false << 0 << 1;
    QTest::newRow("0 minus: stays, the slider stays") << 0 << 0 << false << 0 << 1;
    QTest::newRow("655 plus: capped, the slider stores 660") << 650 << 655 << true << 660 << 2;
    QTest::newRow("605 plus: 615, the slider stores 610") << 600 << 605 << true << 610 << 2;
    QTest::newRow("605 minus: 595, the slider stores 590") << 600 << 605 << false << 590 << 2;
    QTest::newRow("660 plus: stays") << 660 << 660 << true << 660 << 1;
}

void TestOutputPanels::volumeButtons()
{
    QFETCH(int, built);
    QFETCH(int, stored);
    QFETCH(bool, up);
    QFETCH(int, volume);
    QFETCH(int, emissions);

    current().volume = quint16(built);
    const auto panel = shownPanel<UIOutPhaseVol>();
    // Stored without telling the panel, so the slider still stands where the first volume put it.
    // This is how a value between two slider positions survives until the click.
    current().volume = quint16(stored);
    // A full copy taken after the last store and changed in one field, so the comparison at the
    // end fails if the click touches anything else in the record.
    MacRec expected = gMac.macRec;
    expected.output[output].volume = quint16(volume);
    // Attached after building, so a signal sent by the constructor isn't counted.
    QSignalSpy changes(panel.get(), &UIOutPhaseVol::sendDataChange);

    QTest::mouseClick(button(panel.get(), up ? "btnOutVolInc" : "btnOutVolSub"), Qt::LeftButton);

    QCOMPARE(int(current().volume), volume);
    QCOMPARE(changes.count(), emissions);
    QCOMPARE(child<QSlider>(panel.get(), "vsVol")->value(), volume / 10);
    QCOMPARE(text(panel.get(), "lbVol"), QString::number(volume / 10 - 60));
    QCOMPARE(workingBytes(), recordBytes(expected));
}

// Two buttons show the phase, one by text and style and one by its icon. Clicking the text button
// has to update both.
void TestOutputPanels::phaseToggledTwice()
{
    const auto panel = shownPanel<UIOutPhaseVol>();
    QSignalSpy changes(panel.get(), &UIOutPhaseVol::sendDataChange);
    QPushButton *label = button(panel.get(), "btnPhaseB");
    QPushButton *picture = button(panel.get(), "btnPhase");
    QCOMPARE(label->text(), QStringLiteral("正相"));

    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(int(current().phaseFlg), 1);
    QCOMPARE(label->text(), QStringLiteral("反相"));
    QCOMPARE(label->styleSheet(), outputPhaseInvertedStyle);
    QVERIFY(sameIcon(picture->icon(), QStringLiteral(":/images/phase_press.png")));

    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(int(current().phaseFlg), 0);
    QCOMPARE(label->text(), QStringLiteral("正相"));
    QCOMPARE(label->styleSheet(), outputPhaseNormalStyle);
    QVERIFY(sameIcon(picture->icon(), QStringLiteral(":/images/phase_normal.png")));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(int(gMac.macRec.output[0].phaseFlg), 0);

    // The language is read when the panel refreshes, so the texts change after refresh() and not
    // on the assignment.
    gMac.var.language = 1;
    panel->refresh();
    QCOMPARE(label->text(), QStringLiteral("0°"));
    QCOMPARE(text(panel.get(), "lbVolT"), QStringLiteral("Vol(dB)"));
    current().phaseFlg = 7;  // any value but 0 is inverted
    panel->refresh();
    QCOMPARE(label->text(), QStringLiteral("180°"));
}

void TestOutputPanels::refreshStoresWhatTheSliderShows_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("knobFirst");  // what the knob shows before the slider moves
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("emissions");

    QTest::newRow("605: the slider moves to 60 and stores 600") << 605 << 60 << 600 << 1;
    QTest::newRow("700: past the slider's end, 660") << 700 << 70 << 660 << 1;
    QTest::newRow("the slider's own position: nothing") << 0 << 0 << 0 << 0;
}

void TestOutputPanels::refreshStoresWhatTheSliderShows()
{
    QFETCH(int, stored);
    QFETCH(int, knobFirst);
    QFETCH(int, volume);
    QFETCH(int, emissions);

    // Puts the slider at 0 when the panel is built, so the three stored values differ in whether
    // refresh() has to move it.
    current().volume = 0;
    const auto panel = shownPanel<UIOutPhaseVol>();
    current().volume = quint16(stored);
    QLabel *knob = child<QLabel>(panel.get(), "lbVol");
    QSignalSpy changes(panel.get(), &UIOutPhaseVol::sendDataChange);
    // Updates the knob straight from the record and leaves the slider and the record alone: 700
    // reads as 70 - 60 = 10 dB here, although the slider ends at 66.
    panel->showVolume();
    QCOMPARE(knob->text(), QString::number(knobFirst - 60));

    // Moves the slider to the stored value, and the slider's move stores what it can show. For 605
    // that is position 60 and 600; for 700 it stops at 66 and stores 660.
    panel->refresh();
    QCOMPARE(int(current().volume), volume);
    QCOMPARE(changes.count(), emissions);
    QCOMPARE(knob->text(), QString::number(volume / 10 - 60));
    QCOMPARE(child<QSlider>(panel.get(), "vsVol")->maximum(), 66);
}

void TestOutputPanels::builtBetweenTwoDecibelsStoresTheWholeDecibel()
{
    // No refresh is needed for this: the constructor sets the slider, whose move from 0 to 60
    // already writes 600 back.
    current().volume = 605;
    UIOutPhaseVol panel;
    QCOMPARE(int(current().volume), 600);
    QCOMPARE(child<QSlider>(&panel, "vsVol")->value(), 60);
    QCOMPARE(panel.objectName(), QStringLiteral("UIOutPhaseVol"));
    QCOMPARE(panel.size(), QSize(306, 211));
    QVERIFY(panel.testAttribute(Qt::WA_StyledBackground));
}

void TestOutputPanels::sliderKeysStepOneDecibel()
{
    current().volume = 300;
    const auto panel = shownPanel<UIOutPhaseVol>();
    QSlider *slider = child<QSlider>(panel.get(), "vsVol");
    slider->setFocus();
    QSignalSpy changes(panel.get(), &UIOutPhaseVol::sendDataChange);
    QTest::keyClick(slider, Qt::Key_Up);
    QCOMPARE(int(current().volume), 310);
    // The page step equals the single step, so two presses take 310 to 290 and not further.
    QTest::keyClick(slider, Qt::Key_PageDown);
    QTest::keyClick(slider, Qt::Key_PageDown);
    QCOMPARE(int(current().volume), 290);
    QCOMPARE(text(panel.get(), "lbVol"), QStringLiteral("-31"));
    QCOMPARE(changes.count(), 3);
}

// The delay is stored in samples, 48 to a millisecond, so 959 / 48 gives 19.979. The inch reading
// is not the shown centimetres divided by 2.54: at 960 that would give 272, but 273 is shown.
void TestOutputPanels::delayReadings_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("ms");
    QTest::addColumn<QString>("cm");
    QTest::addColumn<QString>("inch");

    QTest::newRow("0") << 0 << 0 << "0.000" << "0" << "0";
    QTest::newRow("48: 1 ms") << 48 << 48 << "1.000" << "35" << "14";
    QTest::newRow("959") << 959 << 959 << "19.979" << "691" << "272";
    QTest::newRow("960: the end") << 960 << 960 << "20.000" << "692" << "273";
    QTest::newRow("1000: stored as the end") << 1000 << 960 << "20.000" << "692" << "273";
}

void TestOutputPanels::delayReadings()
{
    QFETCH(int, delay);
    QFETCH(int, slider);
    QFETCH(QString, ms);
    QFETCH(QString, cm);
    QFETCH(QString, inch);

    current().delay = quint16(delay);
    UIOutDelay panel;
    QCOMPARE(int(current().delay), slider);
    QCOMPARE(child<QSlider>(&panel, "vsDelay")->value(), slider);
    QCOMPARE(text(&panel, "lbDelayMS"), ms);
    QCOMPARE(text(&panel, "lbDelayCM"), cm);
    QCOMPARE(text(&panel, "lbDelayInch"), inch);

    // A refresh stores the same delay again, and announces it only when the
    // slider moves.
    QSignalSpy changes(&panel, &UIOutDelay::sendDataChange);
    panel.refresh();
    QCOMPARE(changes.count(), 0);
    // Changed behind the panel's back, so the refresh has to bring the slider to 0. In the first
    // row it is there already and no signal follows.
    current().delay = 0;
    panel.refresh();
    QCOMPARE(changes.count(), slider == 0 ? 0 : 1);
}

void TestOutputPanels::delayKeysMoveOneSample()
{
    current().delay = 100;
    const auto panel = shownPanel<UIOutDelay>();
    QSlider *slider = child<QSlider>(panel.get(), "vsDelay");
    slider->setFocus();
    QSignalSpy changes(panel.get(), &UIOutDelay::sendDataChange);
    // Each key with the delay expected after it, starting from 100. Page keys move one sample too,
    // and the walk ends where it began, at 100 / 48 = 2.083 ms.
    const QList<QPair<Qt::Key, int>> keys = {
        {Qt::Key_Up, 101}, {Qt::Key_PageUp, 102}, {Qt::Key_Down, 101}, {Qt::Key_PageDown, 100}};
    for (const auto &[key, delay] : keys) {
        QTest::keyClick(slider, key);
        QCOMPARE(int(current().delay), delay);
    }
    QCOMPARE(changes.count(), 4);
    QCOMPARE(text(panel.get(), "lbDelayMS"), QStringLiteral("2.083"));

    // At the upper end a further step up must leave the stored delay as it is.
    current().delay = 960;
    panel->refresh();
    QTest::keyClick(slider, Qt::Key_Up);
    QCOMPARE(int(current().delay), 960);
}

void TestOutputPanels::delayTextsFollowTheLanguage()
{
    UIOutDelay panel;
    QCOMPARE(text(&panel, "lbDelayT"), QStringLiteral("延时"));
    QCOMPARE(text(&panel, "lbUnitMS"), QStringLiteral("毫秒"));
    gMac.var.language = 1;
    panel.refresh();
    QCOMPARE(text(&panel, "lbDelayT"), QStringLiteral("TCR"));
    QCOMPARE(text(&panel, "lbUnitMS"), QStringLiteral("ms"));
    QCOMPARE(text(&panel, "lbUnitCM"), QStringLiteral("cm"));
    QCOMPARE(text(&panel, "lbUnitInch"), QStringLiteral("inch"));
    QCOMPARE(child<QWidget>(&panel, "qwDelay")->styleSheet(), delayReadingsBoxStyle);
}

// An edit taken while a transfer runs would be marked as sent by its end.
void TestOutputPanels::noInputDuringATransfer()
{
    current().volume = 300;
    current().delay = 100;
    const auto volumePanel = shownPanel<UIOutPhaseVol>();
    const auto delayPanel = shownPanel<UIOutDelay>();
    QSignalSpy volumeChanges(volumePanel.get(), &UIOutPhaseVol::sendDataChange);
    QSignalSpy delayChanges(delayPanel.get(), &UIOutDelay::sendDataChange);
    // Taken after both panels are built, as building may store, and before the transfer flag goes
    // up.
    const QByteArray before = workingBytes();
    gMac.var.progressShown = 1;

    for (const char *name : {"btnPhaseB", "btnOutVolInc", "btnOutVolSub"})
        QTest::mouseClick(button(volumePanel.get(), name), Qt::LeftButton);
    QSlider *volumeSlider = child<QSlider>(volumePanel.get(), "vsVol");
    volumeSlider->setFocus();
    QTest::keyClick(volumeSlider, Qt::Key_Up);
    QSlider *delaySlider = child<QSlider>(delayPanel.get(), "vsDelay");
    delaySlider->setFocus();
    QTest::keyClick(delaySlider, Qt::Key_Up);

    QCOMPARE(workingBytes(), before);
    QCOMPARE(volumeChanges.count(), 0);
    QCOMPARE(delayChanges.count(), 0);
    // The sliders must not run ahead of the record: 300 stays at position 30 and 100 at 100.
    QCOMPARE(volumeSlider->value(), 30);
    QCOMPARE(delaySlider->value(), 100);
}

void TestOutputPanels::anOutputThatDoesNotExistIsLeftAlone()
{
    gMac.var.curChannel = 16;
    // Taken before the panels are built, unlike in the transfer test, so a write by a constructor
    // would show as well.
    const QByteArray before = workingBytes();
    const auto volumePanel = shownPanel<UIOutPhaseVol>();
    const auto delayPanel = shownPanel<UIOutDelay>();
    for (const char *name : {"btnPhaseB", "btnOutVolInc", "btnOutVolSub"})
        QTest::mouseClick(button(volumePanel.get(), name), Qt::LeftButton);
    QSlider *delaySlider = child<QSlider>(delayPanel.get(), "vsDelay");
    delaySlider->setFocus();
    QTest::keyClick(delaySlider, Qt::Key_Up);
    QCOMPARE(workingBytes(), before);
}

// Supplies main() with a QApplication. The generated moc code is included below because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestOutputPanels)
#include "tst_output_panels.moc"
