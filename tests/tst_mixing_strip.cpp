/*
 * Drives a UIMixChItem with synthetic clicks, keys and wheel turns and checks three things against
 * each other: the mix byte in gMac.macRec, what the edit and slider show, and whether sendOpt was
 * emitted. A test usually goes through place(), which stores a level, points the strip at it and
 * shows the window; it then acts and compares. The record is global state shared by the tests, so
 * it is reset before each run and levels are read from it directly, not from the widgets. Buttons,
 * a committed Return and a press on the slider handle report the strip, while wheel turns and
 * slider value changes write silently.
 */
#include "PageState.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "screenkit/Styles.h"
#include "detached/UIMixChItem.h"

#include "device/MacData.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

#include <memory>

// The mixing strip of the channel mixing dialog: its steps, its typed
// levels, its slider, and the one byte it reaches.
class TestMixingStrip : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonsStepWithinTheRange_data();
    void buttonsStepWithinTheRange();
    void wheelStepsByOneWithoutReporting_data();
    void wheelStepsByOneWithoutReporting();
    void returnCommitsAWholeNumber_data();
    void returnCommitsAWholeNumber();
    void leavingTheEditCommitsNothing();
    void sliderWritesWithoutReportingAndItsPressReports();
    void levelAboveTheRangeShows_data();
    void levelAboveTheRangeShows();
    void inputOutsideTheBytes_data();
    void inputOutsideTheBytes();
    void selectionChangesOnlyTheBorder();

private:
    // Places the strip at (ch, id) over a stored level, in a shown window.
    void place(int ch, int id, int level);
    QLineEdit *edit() const { return child<QLineEdit>(strip, "leVal"); }
    QSlider *slider() const { return child<QSlider>(strip, "hsVal"); }

    // Owns the strip: the strip is created as its child and is deleted with it, so the raw pointer
    // below must not be used after the window is gone.
    std::unique_ptr<QWidget> window;
    UIMixChItem *strip = nullptr;
};

namespace {

// The two numbers differ, so a signal that swapped output and input would fail the comparison with
// {3, 7}.
constexpr int stripOutput = 3;
constexpr int stripInput = 7;

quint8 level(int ch = stripOutput, int id = stripInput)
{
    return gMac.macRec.output[ch].mix(id);
}

// Comparing the whole record, and not one level, also catches a write that lands on a neighbouring
// byte.
QByteArray workingBytes()
{
    return recordBytes(gMac.macRec);
}

// Replaces the edit's text as a user does: select all, then type.
void typeOver(QLineEdit *edit, const QString &text)
{
    // The click gives the edit the focus, which leavingTheEditCommitsNothing() then takes away
    // again.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// Where the slider draws its handle, as its own hit test places it.
QPoint handleCentre(QSlider *slider)
{
    // initStyleOption() is protected in QSlider; the using-declaration makes the name public here.
    struct StyleOption : QSlider
    {
        using QSlider::initStyleOption;
    };
    // The option carries the slider's value at this moment, so the point has to be asked for again
    // after the value changes.
    QStyleOptionSlider option;
    static_cast<StyleOption *>(slider)->initStyleOption(&option);
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

} // namespace

// Qt Test runs this before each test function and each data row, so no row starts from the levels
// or flags of the one before.
void TestMixingStrip::init()
{
    resetPageState();
    window = std::make_unique<QWidget>();
    strip = new UIMixChItem(window.get());
}

void TestMixingStrip::cleanup()
{
    window.reset();
    strip = nullptr;
}

void TestMixingStrip::place(int ch, int id, int stored)
{
    // The level is stored before the strip takes its position, so that it is there to be shown.
    // The cast allows 0 to 255, which lets a test store more than the slider's 100.
    gMac.macRec.output[ch].setMix(id, quint8(stored));
    strip->setPosition(ch, id);
    showActive(window.get());
}

void TestMixingStrip::buttonsStepWithinTheRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("transfer");
    QTest::addColumn<int>("expected");
    // Kept apart from the expected level because a press at either end changes nothing and still
    // reports; a press during a transfer does neither.
    QTest::addColumn<bool>("reported");

    QTest::newRow("minus at 0 stays and reports") << 0 << "btnSUB" << false << 0 << true;
    QTest::newRow("plus at 100 stays") << 100 << "btnINC" << false << 100 << true;
    QTest::newRow("minus") << 40 << "btnSUB" << false << 39 << true;
    QTest::newRow("plus") << 40 << "btnINC" << false << 41 << true;
    QTest::newRow("plus during a transfer") << 40 << "btnINC" << true << 40 << false;
}

void TestMixingStrip::buttonsStepWithinTheRange()
{
    QFETCH(int, stored);
    QFETCH(QString, button);
    QFETCH(bool, transfer);
    QFETCH(int, expected);
    QFETCH(bool, reported);

    place(stripOutput, stripInput, stored);
    gMac.var.progressShown = transfer;
    // Created after place(), so a signal sent while the strip is being set up is not counted.
    QSignalSpy picked(strip, &UIMixChItem::sendOpt);
    click(strip, qPrintable(button));

    QCOMPARE(int(level()), expected);
    QCOMPARE(slider()->value(), expected);
    QCOMPARE(edit()->text(), QString::number(expected));
    QCOMPARE(picked.count(), int(reported));
    if (reported)
        QCOMPARE(picked.first(), (QList<QVariant>{stripOutput, stripInput}));
}

void TestMixingStrip::wheelStepsByOneWithoutReporting_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("control");
    QTest::addColumn<int>("expected");

    QTest::newRow("up") << 40 << 120 << false << 41;
    // The size of the turn does not matter: 720 is six notches of 120, yet 40 goes to 41 and not
    // to 46.
    QTest::newRow("a long turn up is one step") << 40 << 720 << false << 41;
    QTest::newRow("down") << 40 << -120 << false << 39;
    // Only a delta above 0 counts as up, so 0 falls on the down side and 40 becomes 39.
    QTest::newRow("no turn counts as down") << 40 << 0 << false << 39;
    QTest::newRow("down at 0") << 0 << -120 << false << 0;
    QTest::newRow("up at 100") << 100 << 120 << false << 100;
    // With Control held the level stays, but the event must still be accepted like the others.
    QTest::newRow("with Control") << 40 << 120 << true << 40;
}

void TestMixingStrip::wheelStepsByOneWithoutReporting()
{
    QFETCH(int, stored);
    QFETCH(int, delta);
    QFETCH(bool, control);
    QFETCH(int, expected);

    place(stripOutput, stripInput, stored);
    QSignalSpy picked(strip, &UIMixChItem::sendOpt);
    QWheelEvent turn(QPointF(60, 15), QPointF(strip->mapToGlobal(QPoint(60, 15))), QPoint(), QPoint(0, delta),
                     Qt::NoButton, control ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    // A new event starts out accepted. Clearing that first makes isAccepted() below prove that the
    // turn was handled.
    turn.ignore();
    QApplication::sendEvent(strip, &turn);

    QVERIFY(turn.isAccepted());
    QCOMPARE(int(level()), expected);
    QCOMPARE(edit()->text(), QString::number(expected));
    QCOMPARE(picked.count(), 0);
}

void TestMixingStrip::returnCommitsAWholeNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    // Differs from the typed text when the commit rewrites it, as "007" becomes "7"; a refused
    // text stays as typed.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("reported");

    QTest::newRow("a level") << "42" << 42 << "42" << true;
    QTest::newRow("above 100 stores 100") << "150" << 100 << "100" << true;
    QTest::newRow("leading zeros") << "007" << 7 << "7" << true;
    // The edit lets a point be typed, but the commit takes whole numbers: the stored 30 stays and
    // nothing is reported.
    QTest::newRow("a point") << "1.5" << 30 << "1.5" << false;
    QTest::newRow("a lone point") << "." << 30 << "." << false;
}

void TestMixingStrip::returnCommitsAWholeNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, expected);
    QFETCH(QString, shown);
    QFETCH(bool, reported);

    place(stripOutput, stripInput, 30);
    // The expected record is a copy with one byte changed. For the refused texts that byte is set
    // to the 30 it already holds, so the record must come out untouched.
    MacRec before = gMac.macRec;
    before.output[stripOutput].setMix(stripInput, quint8(expected));
    QSignalSpy picked(strip, &UIMixChItem::sendOpt);
    typeOver(edit(), typed);
    QTest::keyClick(edit(), Qt::Key_Return);

    QCOMPARE(workingBytes(), recordBytes(before));
    QCOMPARE(edit()->text(), shown);
    QCOMPARE(picked.count(), int(reported));
}

void TestMixingStrip::leavingTheEditCommitsNothing()
{
    // Created before place() shows the window, so it is shown along with it and can take the
    // focus.
    auto *other = new QLineEdit(window.get());
    place(stripOutput, stripInput, 30);
    typeOver(edit(), QStringLiteral("55"));
    other->setFocus();
    QVERIFY(!edit()->hasFocus());
    QCOMPARE(int(level()), 30);
    QCOMPARE(edit()->text(), QStringLiteral("55"));
}

// A drag moves the level through the slider's change; only the press on
// the handle reports the strip.
void TestMixingStrip::sliderWritesWithoutReportingAndItsPressReports()
{
    place(stripOutput, stripInput, 0);
    QSignalSpy picked(strip, &UIMixChItem::sendOpt);
    QTest::keyClick(slider(), Qt::Key_Right);
    QCOMPARE(int(level()), 1);
    QCOMPARE(edit()->text(), QStringLiteral("1"));
    QCOMPARE(picked.count(), 0);

    // End jumps to the slider's maximum, which shows that its range ends at 100.
    QTest::keyClick(slider(), Qt::Key_End);
    QCOMPARE(int(level()), 100);
    QCOMPARE(picked.count(), 0);

    // Asked for only now, because the handle has moved to the far end.
    const QPoint handle = handleCentre(slider());
    QTest::mousePress(slider(), Qt::LeftButton, Qt::NoModifier, handle);
    QVERIFY(slider()->isSliderDown());
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first(), (QList<QVariant>{stripOutput, stripInput}));
    // Released where it was pressed, so there is no drag and the level must still be 100.
    QTest::mouseRelease(slider(), Qt::LeftButton, Qt::NoModifier, handle);
    QCOMPARE(int(level()), 100);
}

void TestMixingStrip::levelAboveTheRangeShows_data()
{
    QTest::addColumn<int>("shownFirst");
    QTest::addColumn<int>("storedThen");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("text");

    // The slider cannot show it: moving there stores what it shows.
    QTest::newRow("shown from a lower level") << 40 << 150 << 100 << "100";
    // The slider already stands at its end: nothing moves, nothing is written.
    QTest::newRow("slider already at its end") << 100 << 255 << 255 << "255";
}

void TestMixingStrip::levelAboveTheRangeShows()
{
    QFETCH(int, shownFirst);
    QFETCH(int, storedThen);
    QFETCH(int, expected);
    QFETCH(QString, text);

    place(stripOutput, stripInput, shownFirst);
    // Written past the strip, which learns of it through refresh(). In the first row the slider
    // moves from 40 to 100 and its change overwrites 150 with 100; in the second it stays at 100,
    // so 255 survives.
    gMac.macRec.output[stripOutput].setMix(stripInput, quint8(storedThen));
    strip->refresh();
    QCOMPARE(int(level()), expected);
    QCOMPARE(edit()->text(), text);
    QCOMPARE(slider()->value(), 100);

    // A step starts from the stored level.
    click(strip, "btnSUB");
    // For the second row this is 254, not 99: the step down is taken from the byte and is not
    // pulled into the slider's range.
    QCOMPARE(int(level()), expected - 1);
    QCOMPARE(edit()->text(), QString::number(expected - 1));
}

void TestMixingStrip::inputOutsideTheBytes_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<bool>("hasByte");

    QTest::newRow("input 15, the last byte") << 15 << true;
    QTest::newRow("input 16") << 16 << false;
    QTest::newRow("input -1") << -1 << false;
}

void TestMixingStrip::inputOutsideTheBytes()
{
    QFETCH(int, input);
    QFETCH(bool, hasByte);

    // Bytes near entry 15: sources 16 and 17 lie elsewhere in the record.
    for (int source = 0; source < 29; ++source)
        gMac.macRec.output[stripOutput].setMix(source, quint8(50 + source));
    strip->setPosition(stripOutput, input);
    showActive(window.get());
    // Source n holds 50 + n, so input 15 shows 65 while an input without a byte shows 0. The copy
    // is taken before the edits below, which must change nothing else.
    MacRec expected = gMac.macRec;
    QCOMPARE(edit()->text(), hasByte ? QStringLiteral("65") : QStringLiteral("0"));

    QSignalSpy picked(strip, &UIMixChItem::sendOpt);
    click(strip, "btnINC");
    typeOver(edit(), QStringLiteral("9"));
    QTest::keyClick(edit(), Qt::Key_Return);
    sendWheel(strip, 120);
    // The button makes 65 into 66, Return then stores 9, and the wheel raises that to 10.
    if (hasByte)
        expected.output[stripOutput].setMix(15, 10);
    QCOMPARE(workingBytes(), recordBytes(expected));
    // The button and Return report even for an input without a byte; the wheel adds no third
    // signal.
    QCOMPARE(picked.count(), 2);
    QCOMPARE(picked.last(), (QList<QVariant>{stripOutput, input}));
}

void TestMixingStrip::selectionChangesOnlyTheBorder()
{
    auto *other = new QLineEdit(window.get());
    place(stripOutput, stripInput, 30);
    // Puts the focus outside the strip, so that a selection that grabbed it would be noticed.
    other->setFocus();
    QSignalSpy picked(strip, &UIMixChItem::sendOpt);

    strip->setSelected(true);
    QCOMPARE(strip->styleSheet(), mixStripSelectedStyle);
    QVERIFY(other->hasFocus());
    strip->setSelected(false);
    QCOMPARE(strip->styleSheet(), mixStripNormalStyle);
    QVERIFY(other->hasFocus());
    QCOMPARE(picked.count(), 0);
}

// Supplies main() with an application object. The generated moc file has to be included in this
// source because the Q_OBJECT class is defined here and not in a header.
QTEST_MAIN(TestMixingStrip)
#include "tst_mixing_strip.moc"
