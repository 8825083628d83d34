/*
 * Drives the delay rows and the delay page with simulated mouse, key and wheel input, then checks
 * the shared record gMac, the widgets' looks and the emitted signals. Row tests use Rows, a bare
 * window in which nothing answers a row's signals; page tests use Page, where such a signal has to
 * refresh highlights, icons and the other group members. Since gMac outlives a test, init resets
 * it first, and values that widgets must show from the start are stored before they are built.
 * Delays are counted in samples, 48 to a millisecond, from 0 to 960.
 */
#include "PageState.h"
#include "ScreenHelpers.h"

#include "screenkit/Styles.h"
#include "pages/delay/UIDelayItemI.h"
#include "pages/delay/UIMDelay.h"

#include "device/MacData.h"
#include "device/SpeakerPositions.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

// The delay rows and the delay page, driven as the user does.
class TestDelayPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, and again for each row of its
    // data table, so no case sees the delays of the one before.
    void init();
    void cleanup();

    // The row.
    void typedDelay_data();
    void typedDelay();
    void unreadableTextChangesNothing_data();
    void unreadableTextChangesNothing();
    void shownDelayCommitsNothing();
    void groupMembersMove_data();
    void groupMembersMove();
    void groupButtonsJoinMoveAndLeave();
    void arrowKeys_data();
    void arrowKeys();
    void wheel_data();
    void wheel();
    void muteAndPhase();
    void finePhaseAboveTheRangeIsStoredAs360();
    void focusOnlyInTheCurrentRow();
    void clearButtonsShowWhatIsBehind();
    void noInputDuringATransfer();

    // The page.
    void speakerIcons_data();
    void speakerIcons();
    void groupHighlight_data();
    void groupHighlight();
    void resetClearsGroupsAndKeepsDelays();
    void dataChangeFromAnotherRow();
    void resetButtonFollowsTheLanguageOnce();
    void groupCaptionFitsItsLabel_data();
    void groupCaptionFitsItsLabel();
    void resetButtonLooksPressed();
    void speakerClickChangesNothing();
};

namespace {

// The data table of groupMembersMove carries these as int, which needs no metatype registration;
// its switch turns them back into an input.
enum Act { Inc, Sub, Slider, TypedMs, WheelUp, KeyDown };

// Searches the whole subtree below parent, so a row must be passed to reach that row's own widget:
// the same names recur in the other rows. The result is null when nothing matches, and callers use
// it unchecked, so name has to equal the object name exactly.
template<typename T>
T *child(const QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Reads the stored value, not the shown one, widened to int so that it compares directly with the
// int columns of the data tables.
int delayOf(int ch)
{
    return gMac.macRec.output[ch].delay;
}

// Writes only the record: no signal goes out, and a row already on screen keeps its old text until
// it is refreshed. The value is not limited here, so callers stay within 0 to 960.
void setDelay(int ch, int samples)
{
    gMac.macRec.output[ch].delay = quint16(samples);
}

// Both boxes must carry the selected sheet; a row with only its frame or only its title restyled
// counts as not selected.
bool looksSelected(const QWidget *row)
{
    return child<QGroupBox>(row, "groupBox")->styleSheet() == delayRowSelectedStyle
        && child<QGroupBox>(row, "gbTitle")->styleSheet() == delayTitleSelectedStyle;
}

// The order is milliseconds, centimetres, inches, the same as in the expected lists; first() is
// therefore the millisecond text.
QStringList shownDelay(const QWidget *row)
{
    return {child<QLineEdit>(row, "leMS")->text(), child<QLineEdit>(row, "leCM")->text(),
            child<QLineEdit>(row, "leINCH")->text()};
}

// Rows for outputs 0 .. count - 1 in one shown, active window.
struct Rows
{
    // Store the values in gMac first where the rows should show them from the start. The window is
    // shown last, with the rows already in its layout, because the tests need real keyboard focus.
    explicit Rows(int count = 12)
    {
        auto *layout = new QHBoxLayout(&window);
        for (int ch = 0; ch < count; ++ch) {
            auto *row = new UIDelayItemI(&window);
            row->setChannel(ch);
            layout->addWidget(row);
            rows.append(row);
        }
        showActive(&window);
    }
    // The index is the output number counted from 0, and it must be below the count given to the
    // constructor.
    UIDelayItemI *operator[](int ch) const { return rows.at(ch); }

    // Parent of the rows and their layout, so it deletes them when the struct goes; the list below
    // holds plain pointers and owns nothing.
    QWidget window;
    QList<UIDelayItemI *> rows;
};

// A whole delay page, filled from gMac and then shown in an active window. Unlike in Rows, the
// page itself answers the signals of its rows.
struct Page
{
    Page()
        : page(std::make_unique<UIMDelay>())
    {
        page->flashPage();
        showActive(page.get());
    }
    // Object names count from 1 while outputs count from 0: row(4) looks for delayCH_5. The text
    // behind qPrintable lives only to the end of the full expression, so the lookup stays inside
    // it. An output without a row gives null.
    UIDelayItemI *row(int ch) const
    {
        return child<UIDelayItemI>(page.get(), qPrintable(QStringLiteral("delayCH_%1").arg(ch + 1)));
    }
    QPushButton *speaker(int type) const { return child<QPushButton>(page.get(), qPrintable(speakerButtonName(type))); }

    std::unique_ptr<UIMDelay> page;
};

} // namespace

// The general reset comes first, then speaker types and delays go to 0 for all channels of the
// record, including those past the twelve rows. Tests rely on this by setting only the outputs
// they care about.
void TestDelayPage::init()
{
    resetPageState();
    for (int ch = 0; ch < MacRec::channelCount; ++ch) {
        gMac.macRec.system.spkType[ch] = 0;
        setDelay(ch, 0);
    }
}

// A failing check leaves the test function at once, so the transfer flag is lowered here, which
// also runs after a failure. Left raised, it would make the rows ignore input in later tests.
void TestDelayPage::cleanup()
{
    gMac.var.progressShown = 0;
}

// One millisecond is 48 samples: 1.5 ms gives 72, and 0.01 ms gives 0.48, which is stored as 0.
// Several samples can share one whole centimetre or inch, and the last of them is stored: samples
// 1 and 2 both show 1 cm, so typing 1 cm stores 2.
void TestDelayPage::typedDelay_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QStringList>("shown");

    // The three texts at 960 samples, shared by the cases that reach the maximum or are limited to
    // it.
    const QStringList full{"20.000", "692", "273"};
    QTest::newRow("1.5 ms") << "leMS" << "1.5" << 72 << QStringList{"1.500", "52", "20"};
    QTest::newRow("20 ms is the maximum") << "leMS" << "20" << 960 << full;
    QTest::newRow("25 ms is limited") << "leMS" << "25" << 960 << full;
    QTest::newRow("0.01 ms is below the first sample") << "leMS" << "0.01" << 0 << QStringList{"0.000", "0", "0"};
    QTest::newRow("0.021 ms is one sample") << "leMS" << "0.021" << 1 << QStringList{"0.021", "1", "0"};
    // 19.979 times 48 is 958.992, so cutting off the fraction would store 958; the case demands
    // 959.
    QTest::newRow("19.979 ms is the last sample below the maximum") << "leMS" << "19.979" << 959
                                                                    << QStringList{"19.979", "691", "272"};
    QTest::newRow("1 cm is the last sample shown as 1") << "leCM" << "1" << 2 << QStringList{"0.042", "1", "1"};
    QTest::newRow("692 cm is the maximum") << "leCM" << "692" << 960 << full;
    // Sample 1 still shows 0 inches and sample 2 shows 1, so a typed 0 here stores 1 and not 0.
    QTest::newRow("0 inch is the last sample shown as 0") << "leINCH" << "0" << 1
                                                          << QStringList{"0.021", "1", "0"};
    QTest::newRow("273 inch is the maximum") << "leINCH" << "273" << 960 << full;
    QTest::newRow("300 inch is limited") << "leINCH" << "300" << 960 << full;
}

// Checks one typed value in four places: the record, the three edits, the slider and the signal.
// The last of five rows is used so that a signal carrying a fixed 0 would be noticed.
void TestDelayPage::typedDelay()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(int, samples);
    QFETCH(QStringList, shown);
    // 500 differs from all the expected results, 0 included, so a case cannot pass because nothing
    // was stored.
    setDelay(4, 500);
    Rows rows(5);
    QSignalSpy data(rows[4], &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelData);
    pressTypeAndReturn(rows[4]->findChild<QLineEdit *>(edit), typed);
    QCOMPARE(delayOf(4), samples);
    QCOMPARE(shownDelay(rows[4]), shown);
    QCOMPARE(rows[4]->findChild<QSlider *>()->value(), samples);
    // Return must commit once; a second signal would mean that the same edit was stored twice.
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.at(0).at(0).toInt(), 4);
}

// Texts that hold no number. Zero is not among them: it is a valid entry and is covered by
// typedDelay.
void TestDelayPage::unreadableTextChangesNothing_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty ms") << "leMS" << "";
    QTest::newRow("a lone point") << "leMS" << ".";
    QTest::newRow("empty cm") << "leCM" << "";
    QTest::newRow("empty inch") << "leINCH" << "";
}

// Neither Return nor leaving the edit stores anything; the text stays until
// the row is shown again.
void TestDelayPage::unreadableTextChangesNothing()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    setDelay(0, 300);
    Rows rows(2);
    auto *field = rows[0]->findChild<QLineEdit *>(edit);
    QSignalSpy data(rows[0], &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelData);
    QTest::mouseClick(field, Qt::LeftButton);
    // Pending events run before the key goes in, because one Backspace has to empty the whole
    // field, which takes its text to be selected by then.
    QCoreApplication::processEvents();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    // Moving the focus to another row is the second way to commit an edit, after Return. The check
    // below makes sure that the field was really left.
    rows[1]->findChild<QLineEdit *>(QStringLiteral("leMS"))->setFocus();
    QVERIFY(!field->hasFocus());
    QCOMPARE(delayOf(0), 300);
    QCOMPARE(field->text(), typed);
    QCOMPARE(data.count(), 0);
    // A refresh replaces the leftover text with the stored delay: 300 / 48 is 6.250 ms.
    rows[0]->refresh();
    QCOMPARE(shownDelay(rows[0]), (QStringList{"6.250", "216", "85"}));
}

// Leaving an edit whose text was set by the program, not typed, must not write that text back. The
// record is changed once more after the refresh, so that shown text (100) and stored value (200)
// differ and a write would be seen.
void TestDelayPage::shownDelayCommitsNothing()
{
    setDelay(0, 48);
    Rows rows(2);
    auto *ms = child<QLineEdit>(rows[0], "leMS");
    ms->setFocus();
    setDelay(0, 100);
    rows[0]->refreshDelay();
    setDelay(0, 200);  // a commit of the shown text would store 100
    child<QLineEdit>(rows[1], "leMS")->setFocus();
    QVERIFY(!ms->hasFocus());
    QCOMPARE(delayOf(0), 200);
}

// The other member moves by the change of the edited output, not to its value: typing 1.5 ms takes
// output 1 from 100 to 72, so output 3 goes from 200 to 172. Limits apply to each output
// separately: at +10, 955 stops at 960. A step is also passed on when the edited output is already
// at its limit. Group 0 means no group.
void TestDelayPage::groupMembersMove_data()
{
    QTest::addColumn<int>("act");
    QTest::addColumn<int>("group1");
    QTest::addColumn<int>("group3");
    QTest::addColumn<int>("before1");
    QTest::addColumn<int>("before3");
    QTest::addColumn<int>("after1");
    QTest::addColumn<int>("after3");

    QTest::newRow("Inc") << int(Inc) << 2 << 2 << 100 << 200 << 101 << 201;
    QTest::newRow("slider to 150") << int(Slider) << 2 << 2 << 100 << 200 << 150 << 250;
    QTest::newRow("a member at 955 stops at 960") << int(Slider) << 2 << 2 << 100 << 955 << 110 << 960;
    QTest::newRow("typed 1.5 ms") << int(TypedMs) << 2 << 2 << 100 << 200 << 72 << 172;
    QTest::newRow("wheel") << int(WheelUp) << 2 << 2 << 100 << 200 << 101 << 201;
    QTest::newRow("Down") << int(KeyDown) << 2 << 2 << 100 << 200 << 99 << 199;
    QTest::newRow("Sub at 0 lowers the other") << int(Sub) << 2 << 2 << 0 << 200 << 0 << 199;
    QTest::newRow("Sub at 0, none below 0") << int(Sub) << 2 << 2 << 0 << 0 << 0 << 0;
    QTest::newRow("Inc at 960 raises the other") << int(Inc) << 2 << 2 << 960 << 200 << 960 << 201;
    QTest::newRow("group 0 moves nobody") << int(Inc) << 0 << 0 << 100 << 200 << 101 << 200;
    QTest::newRow("group 0 is not moved") << int(Inc) << 2 << 0 << 100 << 200 << 101 << 200;
    QTest::newRow("another group is not moved") << int(Inc) << 2 << 3 << 100 << 200 << 101 << 200;
}

// Outputs 1 and 3; the edit is made in the row of output 1, and the page's
// part (showing the other member) is done here by hand.
void TestDelayPage::groupMembersMove()
{
    QFETCH(int, act);
    QFETCH(int, group1);
    QFETCH(int, group3);
    QFETCH(int, before1);
    QFETCH(int, before3);
    QFETCH(int, after1);
    QFETCH(int, after3);
    // Groups, delays and the current output are stored before the rows are built, so output 1 is
    // already current when its row gets the input.
    gMac.var.delayGroup[1] = quint16(group1);
    gMac.var.delayGroup[3] = quint16(group3);
    setDelay(1, before1);
    setDelay(3, before3);
    gMac.var.curChannel = 1;
    Rows rows(4);
    UIDelayItemI *row = rows[1];
    QSignalSpy data(row, &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelData);
    switch (act) {
    case Inc:
        QTest::mouseClick(child<QPushButton>(row, "btnInc"), Qt::LeftButton);
        break;
    case Sub:
        QTest::mouseClick(child<QPushButton>(row, "btnSub"), Qt::LeftButton);
        break;
    case Slider:
        // Setting the value in code makes the slider report a change as a drag would. after1
        // doubles as the slider position here, since the edited output takes it unchanged.
        row->findChild<QSlider *>()->setValue(after1);
        break;
    case TypedMs:
        pressTypeAndReturn(child<QLineEdit>(row, "leMS"), QStringLiteral("1.5"));
        break;
    case WheelUp:
        sendWheel(row, 120);
        break;
    case KeyDown:
        QTest::keyClick(child<QLineEdit>(row, "leCM"), Qt::Key_Down);
        break;
    }
    QCOMPARE(delayOf(1), after1);
    QCOMPARE(delayOf(3), after3);
    // One signal per input, naming the edited output only. It is also due when nothing could move,
    // as with Sub on two outputs at 0, and the moved member sends none that this spy would count.
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.at(0).at(0).toInt(), 1);
    rows[3]->refreshDelay();
    QCOMPARE(rows[3]->findChild<QSlider *>()->value(), after3);
}

// A group button joins its group, another one moves the output there, and the button of the
// current group leaves it: the stored group goes 0, 2, 5, 0. Joining changes no delay.
void TestDelayPage::groupButtonsJoinMoveAndLeave()
{
    setDelay(2, 123);
    Rows rows(3);
    UIDelayItemI *row = rows[2];
    QSignalSpy picked(row, &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelUI);
    QSignalSpy data(row, &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelData);
    // The numbers of the buttons in the active look; "?" for one in neither.
    const auto activeButtons = [row] {
        QStringList active;
        for (int g = 1; g <= 6; ++g) {
            auto *button = child<QPushButton>(row, qPrintable(QStringLiteral("btnG_%1").arg(g)));
            if (button->styleSheet() == delayGroupActiveStyle)
                active << button->text();
            else if (button->styleSheet() != delayGroupNormalStyle)
                active << QStringLiteral("?");
        }
        return active;
    };
    QCOMPARE(activeButtons(), QStringList());

    QTest::mouseClick(child<QPushButton>(row, "btnG_2"), Qt::LeftButton);
    QCOMPARE(int(gMac.var.delayGroup[2]), 2);
    QCOMPARE(activeButtons(), QStringList{"2"});
    QTest::mouseClick(child<QPushButton>(row, "btnG_5"), Qt::LeftButton);
    QCOMPARE(int(gMac.var.delayGroup[2]), 5);
    QCOMPARE(activeButtons(), QStringList{"5"});
    QTest::mouseClick(child<QPushButton>(row, "btnG_5"), Qt::LeftButton);
    QCOMPARE(int(gMac.var.delayGroup[2]), 0);
    QCOMPARE(activeButtons(), QStringList());

    // Group changes go out through the UI signal, one per click, and never through the data
    // signal, which is the one for changed output data.
    QCOMPARE(picked.count(), 3);
    for (const auto &signal : picked)
        QCOMPARE(signal.at(0).toInt(), 2);
    QCOMPARE(data.count(), 0);
    QCOMPARE(delayOf(2), 123);
}

// The step stops at both ends, outputs 0 and 11. From 16 a step left would be 15, which still has
// no row, so it ends at 11.
void TestDelayPage::arrowKeys_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("next");
    QTest::newRow("Left from output 5") << 5 << int(Qt::Key_Left) << 4;
    QTest::newRow("Right from output 5") << 5 << int(Qt::Key_Right) << 6;
    QTest::newRow("Left at output 0 stays") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("Right at the last output stays") << 11 << int(Qt::Key_Right) << 11;
    QTest::newRow("from an output past the rows") << 16 << int(Qt::Key_Left) << 11;
}

// Left and Right move from the current output, whichever row has the key.
void TestDelayPage::arrowKeys()
{
    QFETCH(int, current);
    QFETCH(int, key);
    QFETCH(int, next);
    // The only row is output 0, so a step counted from the row with the key would give 0 or 1
    // instead of the neighbour of current.
    Rows rows(1);
    gMac.var.curChannel = quint16(current);
    QSignalSpy picked(rows[0], &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelUI);
    QTest::keyClick(child<QLineEdit>(rows[0], "leINCH"), Qt::Key(key));
    QCOMPARE(int(gMac.var.curChannel), next);
    // The signal comes even when the step is stopped at an end, and it carries the new current
    // output, not the row's own.
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toInt(), next);
}

// A delta of 120 is one notch in Qt, and one notch is one sample: 101 / 48 shows as 2.104. With
// Ctrl held the row leaves the delay alone.
void TestDelayPage::wheel_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("shownMs");
    QTest::newRow("up") << 120 << int(Qt::NoModifier) << 101 << "2.104";
    QTest::newRow("down") << -120 << int(Qt::NoModifier) << 99 << "2.063";
    QTest::newRow("Ctrl held") << 120 << int(Qt::ControlModifier) << 100 << "2.083";
}

void TestDelayPage::wheel()
{
    QFETCH(int, delta);
    QFETCH(int, modifiers);
    QFETCH(int, after);
    QFETCH(QString, shownMs);
    setDelay(0, 100);
    Rows rows(1);
    QSignalSpy data(rows[0], &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelData);
    sendWheel(rows[0], delta, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(delayOf(0), after);
    // An expected 100 equals the starting delay and so stands for the case without a change, which
    // must send no signal.
    QCOMPARE(data.count(), after == 100 ? 0 : 1);
    QCOMPARE(shownDelay(rows[0]).first(), shownMs);
}

void TestDelayPage::muteAndPhase()
{
    // Any nonzero flag counts as sound on: 7 shows the speakon icon and the first click makes it
    // 0. The second click stores 1, not the former 7.
    gMac.macRec.output[0].muteFlg = 7;
    gMac.macRec.output[0].phaseFlg = 0;
    Rows rows(1);
    auto *mute = child<QPushButton>(rows[0], "btnMute");
    auto *phase = child<QPushButton>(rows[0], "btnPhase");
    QSignalSpy data(rows[0], &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelData);
    QVERIFY(sameIcon(mute->icon(), QStringLiteral(":/images/speakon.png")));
    QCOMPARE(phase->text(), QStringLiteral("正相"));

    QTest::mouseClick(mute, Qt::LeftButton);
    QCOMPARE(int(gMac.macRec.output[0].muteFlg), 0);
    QVERIFY(sameIcon(mute->icon(), QStringLiteral(":/images/speakoff.png")));
    QTest::mouseClick(mute, Qt::LeftButton);
    QCOMPARE(int(gMac.macRec.output[0].muteFlg), 1);

    QTest::mouseClick(phase, Qt::LeftButton);
    QCOMPARE(int(gMac.macRec.output[0].phaseFlg), 1);
    QCOMPARE(phase->text(), QStringLiteral("反相"));
    QCOMPARE(phase->styleSheet(), phaseInvertedStyle);
    // The language changes while the row is on screen; the next phase click already writes its
    // caption in the new language.
    gMac.var.language = 1;
    QTest::mouseClick(phase, Qt::LeftButton);
    QCOMPARE(int(gMac.macRec.output[0].phaseFlg), 0);
    QCOMPARE(phase->text(), QStringLiteral("0°"));
    QCOMPARE(phase->styleSheet(), phaseNormalStyle);
    // Two mute clicks and two phase clicks, each reported once.
    QCOMPARE(data.count(), 4);
}

// Showing a row is enough to correct the record: 500 becomes 360 without any input. Code that
// compares records before and after must therefore take its first copy once the widgets exist.
void TestDelayPage::finePhaseAboveTheRangeIsStoredAs360()
{
    gMac.macRec.output[0].phaseFine = 500;
    Rows rows(1);
    QCOMPARE(int(gMac.macRec.output[0].phaseFine), 360);
    auto *fine = child<QLineEdit>(rows[0], "lePhaseVal");
    QCOMPARE(fine->text(), QStringLiteral("360°"));
    // isHidden is true only for a widget hidden itself, so this holds although the window around
    // it is shown.
    QVERIFY(fine->isHidden());
}

// Highlight and keyboard focus are separate: a row of a group can look selected without being
// current, and only the current row may take the focus.
void TestDelayPage::focusOnlyInTheCurrentRow()
{
    gMac.var.curChannel = 1;
    Rows rows(3);
    auto *elsewhere = child<QLineEdit>(rows[2], "leCM");
    // The focus is placed in a row that is not current, so a wrong grab by rows 0 or 2 would show.
    elsewhere->setFocus();
    rows[0]->setSelected(true);
    rows[2]->setSelected(true);
    QVERIFY(looksSelected(rows[0]));
    QCOMPARE(QApplication::focusWidget(), elsewhere);

    // The current row takes the keyboard into the delay edit pressed last.
    QTest::mouseClick(child<QLineEdit>(rows[1], "leINCH"), Qt::LeftButton);
    // The focus leaves again before the selection, so that finding it in leINCH proves the row
    // remembered the edit and moved the focus there.
    elsewhere->setFocus();
    rows[1]->setSelected(true);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(rows[1], "leINCH"));
    rows[1]->setSelected(false);
    QVERIFY(!looksSelected(rows[1]));

    // From an edit that is no row's, a selection again (every refresh makes
    // one) takes nothing: the keyboard stays where the user typed.
    auto *beside = new QLineEdit(&rows.window);
    rows.window.layout()->addWidget(beside);
    beside->show();
    beside->setFocus();
    rows[1]->setSelected(true);
    QVERIFY(looksSelected(rows[1]));
    QCOMPARE(QApplication::focusWidget(), beside);
}

// The name buttons and the speaker buttons are clear (their sheets' colours
// have alpha 0): what shows is the band or the car behind them.
void TestDelayPage::clearButtonsShowWhatIsBehind()
{
    // Type 27 makes its speaker button visible. Output 3 is current so that row 0 is drawn in its
    // unselected look.
    gMac.macRec.system.spkType[0] = 27;
    gMac.var.curChannel = 3;
    Page page;
    const QList<QWidget *> clear = {child<QWidget>(page.row(0), "btnCH"), child<QWidget>(page.row(0), "btnSpeakType"),
                                    page.speaker(27)};
    // The page is drawn with the buttons and again without them. A point near each button's corner
    // must have the same colour both times, which holds only if the button paints nothing there.
    const QImage shown = page.page->grab().toImage();
    for (QWidget *button : clear)
        button->hide();
    const QImage behind = page.page->grab().toImage();
    for (QWidget *button : clear) {
        const QPoint corner = button->mapTo(page.page.get(), QPoint(2, 2));
        QCOMPARE(shown.pixelColor(corner), behind.pixelColor(corner));
    }
}

void TestDelayPage::noInputDuringATransfer()
{
    setDelay(0, 100);
    Rows rows(1);
    UIDelayItemI *row = rows[0];
    QSignalSpy picked(row, &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelUI);
    QSignalSpy data(row, &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelData);
    // The flag is raised after the row is built, as happens when a transfer starts while the page
    // is open.
    gMac.var.progressShown = 1;
    QTest::mouseClick(child<QPushButton>(row, "btnInc"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(row, "btnMute"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(row, "btnG_1"), Qt::LeftButton);
    // The slider really moves to 500 first, so the row has to put it back to 100 as well as ignore
    // the value.
    row->findChild<QSlider *>()->setValue(500);
    pressTypeAndReturn(child<QLineEdit>(row, "leMS"), QStringLiteral("3"));
    sendWheel(row, 120);
    QCOMPARE(delayOf(0), 100);
    QCOMPARE(row->findChild<QSlider *>()->value(), 100);
    QCOMPARE(shownDelay(row).first(), QStringLiteral("2.083"));
    // A click that got through would turn a nonzero flag to 0, as in muteAndPhase.
    QCOMPARE(int(gMac.macRec.output[0].muteFlg), 1);
    QCOMPARE(int(gMac.var.delayGroup[0]), 0);
    QCOMPARE(picked.count() + data.count(), 0);
}

// Only the outputs with rows and only positions in the car have an icon: surround types 32 and 35
// show none, nor do outputs 12 and 13 with types 30 and 31. Outputs sharing a position share one
// icon, pressed if either is current. The order within shown has no meaning.
void TestDelayPage::speakerIcons_data()
{
    QTest::addColumn<QVector<int>>("types");  // of outputs 0, 1, 2, ...
    QTest::addColumn<int>("current");
    QTest::addColumn<QVector<int>>("shown");
    QTest::addColumn<int>("pressed");  // the position in its current image, or 0

    QTest::newRow("no type anywhere") << QVector<int>{} << 0 << QVector<int>{} << 0;
    QTest::newRow("one position each") << QVector<int>{1, 6, 31} << 1 << QVector<int>{1, 6, 31} << 6;
    QTest::newRow("current output of type 0") << QVector<int>{1, 0, 6} << 1 << QVector<int>{1, 6} << 0;
    QTest::newRow("current output of a surround type") << QVector<int>{1, 32, 35} << 1 << QVector<int>{1} << 0;
    QTest::newRow("shared by two outputs, the first current") << QVector<int>{7, 7, 2} << 0 << QVector<int>{2, 7}
                                                              << 7;
    QTest::newRow("shared by two outputs, the second current") << QVector<int>{7, 7, 2} << 1
                                                               << QVector<int>{2, 7} << 7;
    QTest::newRow("past the outputs in use") << QVector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 31} << 0
                                             << QVector<int>{} << 0;
    QTest::newRow("current past the outputs in use") << QVector<int>{5} << 20 << QVector<int>{5} << 0;
}

void TestDelayPage::speakerIcons()
{
    QFETCH(QVector<int>, types);
    QFETCH(int, current);
    QFETCH(QVector<int>, shown);
    QFETCH(int, pressed);
    for (int ch = 0; ch < types.size(); ++ch)
        gMac.macRec.system.spkType[ch] = quint8(types[ch]);
    // Types and current output are stored before the page is built, which reads them when it is
    // filled.
    gMac.var.curChannel = quint16(current);
    Page page;
    for (int type = firstCarSpeakerType; type <= lastCarSpeakerType; ++type) {
        QPushButton *button = page.speaker(type);
        QCOMPARE(button->isVisible(), shown.contains(type));
        if (shown.contains(type))
            QVERIFY(sameIcon(button->icon(), speakerIconPath(type, type == pressed)));
    }
    // Output 20 has no row, so the lookup would give null; the check is limited to the twelve that
    // exist.
    if (current < 12)
        QVERIFY(looksSelected(page.row(current)));
}

// The whole group of the clicked output lights up. Group 0 is the exception: with output 4 in it,
// only row 4 is selected although many others also have 0.
void TestDelayPage::groupHighlight_data()
{
    QTest::addColumn<QVector<int>>("groups");  // of outputs 0, 1, 2, ...
    QTest::addColumn<int>("current");
    QTest::addColumn<QVector<int>>("selected");

    QTest::newRow("group 3 of three") << QVector<int>{0, 3, 0, 0, 3, 0, 0, 0, 0, 0, 0, 3} << 4
                                      << QVector<int>{1, 4, 11};
    QTest::newRow("no group") << QVector<int>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3} << 4 << QVector<int>{4};
    QTest::newRow("alone in its group") << QVector<int>{2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3} << 0
                                        << QVector<int>{0};
    QTest::newRow("two groups") << QVector<int>{1, 2, 1, 2, 1, 2} << 3 << QVector<int>{1, 3, 5};
}

void TestDelayPage::groupHighlight()
{
    QFETCH(QVector<int>, groups);
    QFETCH(int, current);
    QFETCH(QVector<int>, selected);
    // The groups are stored after the page was filled, so the highlight can only come from the
    // click.
    Page page;
    for (int ch = 0; ch < groups.size(); ++ch)
        gMac.var.delayGroup[ch] = quint16(groups[ch]);
    QSignalSpy picked(page.page.get(), &UIMDelay::sendUIDelay_Signals_Fun_UpdateChannelUI);
    QTest::mouseClick(child<QPushButton>(page.row(current), "btnCH"), Qt::LeftButton);
    QCOMPARE(int(gMac.var.curChannel), current);
    QCOMPARE(picked.count(), 1);
    for (int ch = 0; ch < 12; ++ch)
        QCOMPARE(looksSelected(page.row(ch)), selected.contains(ch));
    // The clicked row takes the keyboard into its delay edit.
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(page.row(current), "leMS"));
}

// Clearing covers all 32 group entries, not just the twelve with rows. The delays differ from row
// to row, so one that was moved or overwritten would be noticed.
void TestDelayPage::resetClearsGroupsAndKeepsDelays()
{
    for (int ch = 0; ch < 32; ++ch)
        gMac.var.delayGroup[ch] = 4;
    for (int ch = 0; ch < 12; ++ch)
        setDelay(ch, 10 * ch);
    gMac.var.curChannel = 2;
    Page page;
    // Row 7 is lit only through group 4, as output 2 is current. This proves there was a highlight
    // for the reset to remove.
    QVERIFY(looksSelected(page.row(7)));
    QTest::mouseClick(child<QPushButton>(page.page.get(), "btnResetDelayGroup"), Qt::LeftButton);
    for (int ch = 0; ch < 32; ++ch)
        QCOMPARE(int(gMac.var.delayGroup[ch]), 0);
    for (int ch = 0; ch < 12; ++ch) {
        QCOMPARE(delayOf(ch), 10 * ch);
        QCOMPARE(looksSelected(page.row(ch)), ch == 2);
        QCOMPARE(child<QPushButton>(page.row(ch), "btnG_4")->styleSheet(), delayGroupNormalStyle);
    }
}

// The changed row becomes current, and the other members of its group show
// the delays it moved.
void TestDelayPage::dataChangeFromAnotherRow()
{
    // Outputs 4 and 7 share a group and 9 is in another; the speaker types let the test see the
    // pressed icon move from output 0 to output 4.
    gMac.var.delayGroup[4] = 1;
    gMac.var.delayGroup[7] = 1;
    gMac.var.delayGroup[9] = 2;
    gMac.macRec.system.spkType[4] = 3;
    gMac.macRec.system.spkType[0] = 11;
    setDelay(4, 100);
    setDelay(7, 300);
    setDelay(9, 500);
    gMac.var.curChannel = 0;
    Page page;
    QSignalSpy data(page.page.get(), &UIMDelay::sendUIDelay_Signals_Fun_UpdateChannelData);
    QTest::mouseClick(child<QPushButton>(page.row(4), "btnInc"), Qt::LeftButton);
    QCOMPARE(int(gMac.var.curChannel), 4);
    QCOMPARE(data.count(), 1);
    for (int ch = 0; ch < 12; ++ch)
        QCOMPARE(looksSelected(page.row(ch)), ch == 4 || ch == 7);
    QVERIFY(sameIcon(page.speaker(3)->icon(), QStringLiteral(":/images/left_press.png")));
    QVERIFY(sameIcon(page.speaker(11)->icon(), QStringLiteral(":/images/left_normal.png")));
    // Output 7 went from 300 to 301 with the step, and 301 / 48 is 6.271 ms. The row shows it only
    // because the page refreshed it.
    QCOMPARE(child<QLineEdit>(page.row(7), "leMS")->text(), QStringLiteral("6.271"));
    QCOMPARE(page.row(7)->findChild<QSlider *>()->value(), 301);
    QCOMPARE(delayOf(9), 500);
}

// Captions follow a changed language at the next flashPage.
void TestDelayPage::resetButtonFollowsTheLanguageOnce()
{
    Page page;
    auto *reset = child<QPushButton>(page.page.get(), "btnResetDelayGroup");
    QCOMPARE(reset->text(), QStringLiteral("重置编组"));
    gMac.var.language = 1;
    page.page->flashPage();
    QCOMPARE(reset->text(), QStringLiteral("Reset groups"));
    QCOMPARE(child<QLabel>(page.row(0), "lbDelayTitle")->text(), QStringLiteral("Group"));
    // A marker text that the page would overwrite if it set captions on each flashPage; it
    // survives because the language is the same as last time.
    reset->setText(QStringLiteral("x"));
    page.page->flashPage();
    QCOMPARE(reset->text(), QStringLiteral("x"));
}

void TestDelayPage::groupCaptionFitsItsLabel_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << 0;
    QTest::newRow("English") << 1;
}

// The caption stands whole even where the row's layout gives its label no
// more than its least width.
void TestDelayPage::groupCaptionFitsItsLabel()
{
    QFETCH(int, language);
    // Stored before the page is built, so the captions are measured in the language under test.
    gMac.var.language = quint16(language);
    Page page;
    for (int ch = 0; ch < 12; ++ch) {
        const auto *caption = child<QLabel>(page.row(ch), "lbDelayTitle");
        QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->minimumWidth(),
                 qPrintable(caption->text()));
    }
}

// Press and release are sent separately to see the look in between, which a plain click would
// skip.
void TestDelayPage::resetButtonLooksPressed()
{
    Page page;
    auto *reset = child<QPushButton>(page.page.get(), "btnResetDelayGroup");
    QCOMPARE(reset->styleSheet(), delayResetButtonStyle);
    QTest::mousePress(reset, Qt::LeftButton);
    QCOMPARE(reset->styleSheet(), delayResetButtonPressedStyle);
    QTest::mouseRelease(reset, Qt::LeftButton);
    QCOMPARE(reset->styleSheet(), delayResetButtonStyle);
}

// The icons only display: a click on the one of output 3 must not make it current, touch its group
// or send a signal.
void TestDelayPage::speakerClickChangesNothing()
{
    gMac.macRec.system.spkType[3] = 9;
    gMac.var.delayGroup[3] = 2;
    Page page;
    QSignalSpy picked(page.page.get(), &UIMDelay::sendUIDelay_Signals_Fun_UpdateChannelUI);
    QSignalSpy data(page.page.get(), &UIMDelay::sendUIDelay_Signals_Fun_UpdateChannelData);
    // The raw bytes of all outputs are compared, so a change to any field counts. The copy is
    // taken after the page is built, because showing rows can itself store a corrected fine phase.
    const QByteArray before(reinterpret_cast<const char *>(&gMac.macRec.output), sizeof gMac.macRec.output);
    QTest::mouseClick(page.speaker(9), Qt::LeftButton);
    QCOMPARE(int(gMac.var.curChannel), 0);
    QCOMPARE(int(gMac.var.delayGroup[3]), 2);
    QCOMPARE(picked.count() + data.count(), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&gMac.macRec.output), sizeof gMac.macRec.output), before);
}

// Supplies main with an application object, which the widgets need. The moc file included next is
// required because the Q_OBJECT class is defined in this source; Qt Test finds the test slots
// through its meta-object.
QTEST_MAIN(TestDelayPage)
#include "tst_delay_page.moc"
