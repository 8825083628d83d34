/*
 * Works one input page through simulated clicks, keys and wheel turns and compares the widgets
 * with the first music record in gMac. A test usually seeds the record with editMusic, calls
 * flashPage to make the page show it, acts on a widget, and reads a fresh copy back with music or
 * musicBytes. The page shares its selected strip, current page, language, delay unit and transfer
 * flag with the program through gMac.var, and tests set these directly. Since the record and those
 * variables are global, init resets them before building the page.
 */
#include "PageState.h"
#include "ScreenHelpers.h"

#include "screenkit/Styles.h"
#include "pages/input/UIEQSigLevel.h"
#include "pages/input/UIInputMixer.h"
#include "pages/input/UIInputMixerItem.h"
#include "pages/input/UIMNUVIRAMA.h"

#include "device/DelayUnits.h"
#include "device/MacData.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpontaneKeyEvent>
#include <QVBoxLayout>
#include <QtTest>

#include <cstring>
#include <functional>

using MusicEdit = std::function<void(MusicCh &)>;
Q_DECLARE_METATYPE(MusicEdit)

// The input and Nuvirama page as the user works it: the channel strips, the
// input mixers, the boost bars, the effect and subwoofer fields, and what
// none of them may do (store a value the user did not choose, take input
// during a transfer).
class TestInputPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Channel strips.
    void stripVolumeTyped_data();
    void stripVolumeTyped();
    void stripDelayTyped_data();
    void stripDelayTyped();
    void emptiedStripDelayRestores();
    void clickMovesTheSelection();
    void arrowStepsSignalOnlyForVolume_data();
    void arrowStepsSignalOnlyForVolume();
    void leftAndRightMoveTheSelection_data();
    void leftAndRightMoveTheSelection();
    void arrowsOutsideTheStripsDoNothing();
    void wheelStepsTheStripUnderThePointer_data();
    void wheelStepsTheStripUnderThePointer();
    void oddFlagsShowAsSetAndClickToZero_data();
    void oddFlagsShowAsSetAndClickToZero();

    // Input mixers.
    void mixerLevelTyped_data();
    void mixerLevelTyped();
    void emptiedMixerLevel();
    void mixerKeysSkipHiddenInputs();
    void storedLevelAbove100Steps_data();
    void storedLevelAbove100Steps();
    void mixersWriteOnlyTheirOwnBytes_data();
    void mixersWriteOnlyTheirOwnBytes();

    // Boost bars.
    void trebleStepsAndBypass();
    void storedBoostAbove10LightsTen();
    void bassClickTouchesNothingElse();

    // The page.
    void factoryShows_data();
    void factoryShows();
    void subFieldTyped_data();
    void subFieldTyped();
    void returnOnTheShownUnitDoesNothing();
    void wheelStepsTheFieldLastPressed();
    void switchesToggle_data();
    void switchesToggle();
    void noStripHighlightedOutsideTheChannels();
    void refreshRestylesNoStripThatKeepsItsLook();
    void refreshLeavesTheKeyboardWhereTheUserTyped_data();
    void refreshLeavesTheKeyboardWhereTheUserTyped();
    void textsOnlyAfterALanguageChange();

    // What the page must never store.
    void storedEffectOutsideTheListStays();
    void noInputDuringATransfer_data();
    void noInputDuringATransfer();
    void buildingAndRefreshingStoreNothing();

    // The form.
    void neverNarrowerThanItsMinimum();
    void carPanelStaysCentredAndFixed_data();
    void carPanelStaysCentredAndFixed();

private:
    // Owns page and elsewhere as their parent, so deleting it frees both. The two pointers are not
    // cleared then and must not be used until init has set them again.
    QWidget *window = nullptr;
    UIMNUVIRAMA *page = nullptr;
    // An edit outside the page that can take the focus, for the cases where an edit is abandoned
    // without Return.
    QLineEdit *elsewhere = nullptr;

    // Searches all descendants and returns null for an unknown name, so a renamed widget in the
    // form shows up as a null pointer in the test.
    template<typename T>
    T *child(const QString &name) const
    {
        return page->findChild<T *>(name);
    }
    // Channels count from 0 here and in the record, the form's names from 1: channel 4 is lyCH5.
    UIInputMixerItem *strip(int ch) const { return child<UIInputMixerItem>(QStringLiteral("lyCH%1").arg(ch + 1)); }
    QLineEdit *stripEdit(int ch, const char *name) const;
    UIInputMixer *mixer(int side) const { return child<UIInputMixer>(side == 0 ? "inputMixL" : "inputMixR"); }
    QLineEdit *mixerEdit(int side, int input) const;
    QPushButton *pageButton(QObject *parent, const QString &name) const;
    void typeInto(QLineEdit *edit, const QString &text);
    // Takes the focus off the edit in use, which is the second way, besides Return, by which an
    // edit ends its input.
    void leave() { elsewhere->setFocus(Qt::MouseFocusReason); }
    // Typing over the whole value without the click that selects it.
    static void typeOver(QLineEdit *edit, const QString &text)
    {
        // Sets focus and selection on the edit directly, so the typing does not depend on how the
        // page answers a press. The transfer tests rely on that.
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

namespace {

// Returns a copy made under the lock, so the result does not follow later changes. Call it again
// after each action.
MusicCh music()
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.music[0];
}

// Changes the record without any widget taking part; the page keeps showing the old values until
// flashPage. The callback runs with the lock held, so keep it to plain assignments on the record.
void editMusic(const MusicEdit &edit)
{
    const auto lock = gMac.lockRecords();
    edit(gMac.macRec.music[0]);
}

// Copies the record first, so the lock is already released when the bytes are put into the array.
QByteArray musicBytes()
{
    const MusicCh copy = music();
    return QByteArray(reinterpret_cast<const char *>(copy.bytes()), sizeof copy);
}

// A wheel turn as the window system delivers it: it goes to the widget under
// the pointer and on to its parents until one takes it.
void turnWheel(QWidget *over, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at = over->rect().center();
    QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // A wheel event from the window system counts as spontaneous, and sendEvent would clear that
    // mark. Hence the direct call of notify, which still offers the event to the parents when the
    // widget does not accept it.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(over, &event);
}

// A strip counts as selected when its frame carries exactly the selected style sheet; the record
// and gMac.var are not asked.
bool selectedFrame(UIInputMixerItem *strip)
{
    return strip->findChild<QGroupBox *>(QStringLiteral("gbAll"))->styleSheet() == stripFrameSelectedStyle;
}

int highlightedStrips(const QList<UIInputMixerItem *> &strips)
{
    int count = 0;
    for (UIInputMixerItem *strip : strips)
        count += selectedFrame(strip) ? 1 : 0;
    return count;
}

// An empty name stands for no focus at all, so a compare with an expected name fails instead of
// dereferencing null.
QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

void TestInputPage::init()
{
    // Has to come before the page is built, so that the widgets start from the reset record and
    // not from what the last test left.
    resetPageState();
    window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    page = new UIMNUVIRAMA(window);
    elsewhere = new QLineEdit(window);
    layout->addWidget(page);
    layout->addWidget(elsewhere);
    window->resize(1300, 720);
    window->show();
    QApplication::setActiveWindow(window);
    // Key and focus checks need an active window. The refresh after it puts the page in the state
    // each test starts from.
    QVERIFY(QTest::qWaitForWindowActive(window));
    page->flashPage();
}

void TestInputPage::cleanup()
{
    // Deleting null does nothing, which buildingAndRefreshingStoreNothing relies on after it has
    // deleted the window itself.
    delete window;
    window = nullptr;
    gMac.var.language = 0;
    // A transfer flag left at 1 would make the page ignore input in later tests.
    gMac.var.progressShown = 0;
}

QLineEdit *TestInputPage::stripEdit(int ch, const char *name) const
{
    return strip(ch)->findChild<QLineEdit *>(QLatin1String(name));
}

QLineEdit *TestInputPage::mixerEdit(int side, int input) const
{
    return mixer(side)->findChild<QLineEdit *>(QStringLiteral("leVal_%1").arg(input + 1));
}

QPushButton *TestInputPage::pageButton(QObject *parent, const QString &name) const
{
    return parent->findChild<QPushButton *>(name);
}

// As a user types: a click selects the whole value, the keys replace it.
void TestInputPage::typeInto(QLineEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    // The edit may select its text only after the press has been handled. Keys sent too early
    // would be added to the old value.
    QTRY_COMPARE(edit->selectedText(), edit->text());
    // keyClicks with an empty text sends nothing, so clearing the field takes a Backspace on the
    // selected value.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// ---------------------------------------------------------------- strips

void TestInputPage::stripVolumeTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");

    // Volume is stored as 600 plus ten times the dB value, within 0 to 660: -3.5 dB gives 565 and
    // 1.3 dB gives 613. Values past either end stop there, so 6.5 dB becomes 660 and shows as
    // 6.0dB, and -70 dB becomes 0.
    QTest::newRow("-3.5") << "-3.5" << 565 << "-3.5dB";
    QTest::newRow("1.3") << "1.3" << 613 << "1.3dB";
    QTest::newRow("with the unit") << "1.0dB" << 610 << "1.0dB";
    QTest::newRow("above +6 dB") << "6.5" << 660 << "6.0dB";
    QTest::newRow("below -60 dB") << "-70" << 0 << "-60.0dB";
    // Half a tenth rounds away from zero on both sides: 0.05 dB is 0.5 steps and becomes 601,
    // -0.05 dB becomes 599.
    QTest::newRow("half a tenth up, away from zero") << "0.05" << 601 << "0.1dB";
    QTest::newRow("half a tenth down, away from zero") << "-0.05" << 599 << "-0.1dB";
    QTest::newRow("only the unit") << "dB" << 600 << "0.0dB";
    QTest::newRow("no number") << "--" << 600 << "0.0dB";
}

void TestInputPage::stripVolumeTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);

    QLineEdit *edit = stripEdit(1, "leOutVol");
    typeInto(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(int(music().nuvira[1].volume), stored);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(strip(1)->findChild<QSlider *>(QStringLiteral("sbOutVol"))->value(), stored);
    // The strip beside it keeps its reset value, so the edit wrote to its own channel only.
    QCOMPARE(int(music().nuvira[0].volume), 600);
}

void TestInputPage::stripDelayTyped_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");

    // A millisecond is 48 samples, so 0.5 ms is 24. 0.52 ms is 24.96 samples and is cut to 24,
    // whereas 0.521 ms, the text shown for 25 samples, comes to 25.008 and gives 25 back. A value
    // read from the field can thus be typed in again without drifting.
    QTest::newRow("0.5 ms") << int(DelayMilliseconds) << "0.5" << 24;
    QTest::newRow("0.52 ms, not rounded up") << int(DelayMilliseconds) << "0.52" << 24;
    QTest::newRow("0.521 ms, the shown value of 25") << int(DelayMilliseconds) << "0.521" << 25;
    QTest::newRow("1.021 ms, below a floored product") << int(DelayMilliseconds) << "1.021" << 49;
    QTest::newRow("20 ms") << int(DelayMilliseconds) << "20" << 960;
    // 25 ms would be 1200 samples; the strip stops at 960, which is 20 ms.
    QTest::newRow("25 ms, the maximum") << int(DelayMilliseconds) << "25" << 960;
    // In whole centimetres or inches several sample counts show the same number, and the largest
    // of them is stored: 1 cm stands for 1 and 2 samples and gives 2, 0 inch stands for 0 and 1
    // and gives 1. 0 cm is shown by 0 alone.
    QTest::newRow("1 cm, shown by 1 and 2") << int(DelayCentimetres) << "1" << 2;
    QTest::newRow("0 cm") << int(DelayCentimetres) << "0" << 0;
    QTest::newRow("0 inch, shown by 0 and 1") << int(DelayInches) << "0" << 1;
}

void TestInputPage::stripDelayTyped()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(int, stored);

    gMac.var.delayUnit = quint16(unit);
    // The unit was changed behind the page, so the fields need a refresh before text in that unit
    // is typed.
    page->flashPage();
    QLineEdit *edit = stripEdit(2, "leDelayVal");
    typeInto(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(int(music().nuvira[2].delay), stored);
    // The expected text comes from the stored sample count, not from what was typed: 25 ms typed
    // has to show as 20.000.
    QCOMPARE(edit->text(), unit == DelayMilliseconds ? QString::asprintf("%.3f", samplesToMilliseconds(stored))
                                                     : QString::number(int(delaySamplesToUnit(stored, unit))));
}

void TestInputPage::emptiedStripDelayRestores()
{
    editMusic([](MusicCh &m) { m.nuvira[0].delay = 24; });
    page->flashPage();
    QLineEdit *edit = stripEdit(0, "leDelayVal");
    typeInto(edit, QString());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QString());  // Return takes no empty text
    // Losing the focus, not Return, brings back the stored value: 24 samples / 48 = 0.500 ms.
    leave();
    QCOMPARE(edit->text(), QStringLiteral("0.500"));
    QCOMPARE(int(music().nuvira[0].delay), 24);
}

void TestInputPage::clickMovesTheSelection()
{
    // Created before the click, since a spy records only the signals sent after it was attached.
    QSignalSpy worked(strip(2), &UIInputMixerItem::sendNuviraItem_singals_Update);
    QVERIFY(selectedFrame(strip(0)));
    QTest::mouseClick(pageButton(strip(2), QStringLiteral("btnCH")), Qt::LeftButton);

    QCOMPARE(worked.count(), 1);
    // The strip only reports the channel it was worked in. The checks below cover what has to
    // follow from that: the shared selection and current page, the frame styles, and the focus in
    // the volume edit of the strip that was clicked.
    QCOMPARE(worked.first(), (QVariantList{UIInputMixerItem::channelWorkedIn, 2}));
    QCOMPARE(int(gMac.var.curNuviraCh), 2);
    QCOMPARE(int(gMac.var.curPage), int(UIInputMixerItem::PAGE_FUN_INPUT));
    QVERIFY(selectedFrame(strip(2)));
    QVERIFY(!selectedFrame(strip(0)));
    QCOMPARE(focusName(), QStringLiteral("leOutVol"));
    QVERIFY(strip(2)->isAncestorOf(QApplication::focusWidget()));
}

void TestInputPage::arrowStepsSignalOnlyForVolume_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("delay");
    QTest::addColumn<bool>("announces");

    // Volume goes from 600 to 601 and is announced, which makes strip 3 the selected one. A delay
    // step goes from 0 to 1 without a signal, so the selection stays at the 0 the test put there.
    QTest::newRow("volume") << "leOutVol" << 601 << 0 << true;
    QTest::newRow("delay") << "leDelayVal" << 600 << 1 << false;
}

void TestInputPage::arrowStepsSignalOnlyForVolume()
{
    QFETCH(QString, edit);
    QFETCH(int, volume);
    QFETCH(int, delay);
    QFETCH(bool, announces);

    QLineEdit *field = strip(3)->findChild<QLineEdit *>(edit);
    QTest::mouseClick(field, Qt::LeftButton);  // works in strip 3
    gMac.var.curNuviraCh = 0;                  // while another strip is the selected one
    QSignalSpy worked(strip(3), &UIInputMixerItem::sendNuviraItem_singals_Update);
    QTest::keyClick(field, Qt::Key_Up);

    QCOMPARE(int(music().nuvira[3].volume), volume);
    QCOMPARE(int(music().nuvira[3].delay), delay);
    QCOMPARE(worked.count(), announces ? 1 : 0);
    QCOMPARE(int(gMac.var.curNuviraCh), announces ? 3 : 0);
}

void TestInputPage::leftAndRightMoveTheSelection_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");

    // The seven strips are channels 0 to 6 and the selection does not wrap. At an end the strip
    // still sends its signal, naming the channel that stays selected.
    QTest::newRow("Left at 0 stays") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("Right at 6 stays") << 6 << int(Qt::Key_Right) << 6;
    QTest::newRow("Right from 2") << 2 << int(Qt::Key_Right) << 3;
    QTest::newRow("Left from 5") << 5 << int(Qt::Key_Left) << 4;
}

void TestInputPage::leftAndRightMoveTheSelection()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);

    QLineEdit *field = stripEdit(from, "leOutVol");
    QTest::mouseClick(field, Qt::LeftButton);
    QCOMPARE(int(gMac.var.curNuviraCh), from);
    QSignalSpy worked(strip(from), &UIInputMixerItem::sendNuviraItem_singals_Update);
    QTest::keyClick(field, Qt::Key(key));

    QCOMPARE(worked.count(), 1);  // also at the ends
    QCOMPARE(worked.first(), (QVariantList{UIInputMixerItem::channelWorkedIn, to}));
    QCOMPARE(int(gMac.var.curNuviraCh), to);
    QVERIFY(selectedFrame(strip(to)));
    QCOMPARE(highlightedStrips({strip(0), strip(1), strip(2), strip(3), strip(4), strip(5), strip(6)}), 1);
}

void TestInputPage::arrowsOutsideTheStripsDoNothing()
{
    QLineEdit *field = stripEdit(4, "leOutVol");
    QTest::mouseClick(field, Qt::LeftButton);
    // Strips take arrow keys only while gMac.var.curPage names the input page. The click above set
    // it, and this line takes it away again although the edit still has the focus.
    gMac.var.curPage = 0;  // the main window gave the keys to the page
    const QByteArray before = musicBytes();
    QSignalSpy worked(strip(4), &UIInputMixerItem::sendNuviraItem_singals_Update);
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(field, key);
    QCOMPARE(musicBytes(), before);
    QCOMPARE(worked.count(), 0);
    QCOMPARE(int(gMac.var.curNuviraCh), 4);
}

void TestInputPage::wheelStepsTheStripUnderThePointer_data()
{
    QTest::addColumn<bool>("control");
    QTest::newRow("plain") << false;
    QTest::newRow("with Ctrl") << true;
}

void TestInputPage::wheelStepsTheStripUnderThePointer()
{
    QFETCH(bool, control);

    QCOMPARE(int(gMac.var.curNuviraCh), 0);
    // Three turns over three buttons of one strip: up, down, up, which nets one step from 600 to
    // 601. They also show that the buttons let the wheel through to the strip.
    turnWheel(pageButton(strip(4), QStringLiteral("btnCH")), 120, control ? Qt::ControlModifier : Qt::NoModifier);
    turnWheel(pageButton(strip(4), QStringLiteral("btnPhase")), -120,
              control ? Qt::ControlModifier : Qt::NoModifier);
    turnWheel(pageButton(strip(4), QStringLiteral("btnMute")), 120, control ? Qt::ControlModifier : Qt::NoModifier);

    // With Ctrl the turns neither change the volume nor select the strip.
    QCOMPARE(int(music().nuvira[4].volume), control ? 600 : 601);
    QCOMPARE(int(music().nuvira[0].volume), 600);
    QCOMPARE(int(gMac.var.curNuviraCh), control ? 0 : 4);
    QCOMPARE(selectedFrame(strip(4)), !control);
    // The page steps the subwoofer frequency on a plain wheel turn. Had the strip passed the turns
    // on to its parent, this value could have moved off 20.
    QCOMPARE(music().subFreq, quint16(20));  // the page never saw the turns
}

void TestInputPage::oddFlagsShowAsSetAndClickToZero_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("mute") << "btnMute";
    QTest::newRow("phase") << "btnPhase";
}

void TestInputPage::oddFlagsShowAsSetAndClickToZero()
{
    QFETCH(QString, button);
    const bool mute = button == QLatin1String("btnMute");

    // Any non-zero flag counts as set, so 7 looks like 1. The first click stores 0, and the next
    // one stores 1 instead of bringing the 7 back.
    editMusic([mute](MusicCh &m) { (mute ? m.nuvira[5].muteFlg : m.nuvira[5].phaseFlg) = 7; });
    page->flashPage();
    QPushButton *target = pageButton(strip(5), button);
    if (mute)
        QVERIFY(sameIcon(target->icon(), QStringLiteral(":/images/speakon.png")));
    else
        QCOMPARE(target->text(), QStringLiteral("反相"));

    QTest::mouseClick(target, Qt::LeftButton);
    const NuviraCh item = music().nuvira[5];
    QCOMPARE(int(mute ? item.muteFlg : item.phaseFlg), 0);
    if (mute)
        QVERIFY(sameIcon(target->icon(), QStringLiteral(":/images/speakoff.png")));
    else
        QCOMPARE(target->text(), QStringLiteral("正相"));

    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(int(mute ? music().nuvira[5].muteFlg : music().nuvira[5].phaseFlg), 1);
}

// ---------------------------------------------------------------- mixers

void TestInputPage::mixerLevelTyped_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("stored");

    // A mixer's levels lie two bytes apart: input i, from 0, is byte 56 + 2 * i on the left and 81
    // + 2 * i on the right. Left input 10 is byte 76 and right input 9 is byte 99. Levels stop at
    // 100, so 250 is stored as 100.
    QTest::newRow("left 1: 250 is 100") << 0 << 0 << "250" << 56 << 100;
    QTest::newRow("left 11: 007 is 7") << 0 << 10 << "007" << 76 << 7;
    QTest::newRow("right 10: 42") << 1 << 9 << "42" << 99 << 42;
}

void TestInputPage::mixerLevelTyped()
{
    QFETCH(int, side);
    QFETCH(int, input);
    QFETCH(QString, typed);
    QFETCH(int, byte);
    QFETCH(int, stored);

    QLineEdit *edit = mixerEdit(side, input);
    typeInto(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(int(music().bytes()[byte]), stored);
    QCOMPARE(edit->text(), QString::number(stored));
    // Each row stores a level above zero, so the input's switch has to look pressed.
    QVERIFY(sameIcon(pageButton(mixer(side), QStringLiteral("btnSW_%1").arg(input + 1))->icon(),
                     QStringLiteral(":/images/switch_press.png")));
}

void TestInputPage::emptiedMixerLevel()
{
    editMusic([](MusicCh &m) { m.mixL(3) = 35; });
    page->flashPage();
    QLineEdit *edit = mixerEdit(0, 3);
    // An empty field is not read as level 0: Return leaves both the field and the record as they
    // are, and losing the focus shows the stored 35 again.
    typeInto(edit, QString());
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QString());
    QCOMPARE(int(music().mixL(3)), 35);
    leave();
    QCOMPARE(edit->text(), QStringLiteral("35"));
    QCOMPARE(int(music().mixL(3)), 35);
}

void TestInputPage::mixerKeysSkipHiddenInputs()
{
    // Starts at input 1 of the right mixer. Eight inputs are shown (1 to 6, 10 and 11), so eight
    // presses in either direction pass each of them once and wrap back to the start.
    QTest::mouseClick(mixerEdit(1, 0), Qt::LeftButton);
    QStringList right;
    for (int i = 0; i < 8; ++i) {
        // Each press moves the focus, so the next key goes to whichever edit holds it now, as with
        // a real keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        right << focusName();
    }
    QCOMPARE(right, QStringList({"leVal_2", "leVal_3", "leVal_4", "leVal_5", "leVal_6", "leVal_10", "leVal_11",
                                 "leVal_1"}));
    QStringList left;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        left << focusName();
    }
    QCOMPARE(left, QStringList({"leVal_11", "leVal_10", "leVal_6", "leVal_5", "leVal_4", "leVal_3", "leVal_2",
                                "leVal_1"}));
    QCOMPARE(mixer(1)->findChild<QGroupBox *>(QStringLiteral("gbM_1"))->styleSheet(), inputMixerCellSelectedStyle);
    QCOMPARE(mixer(1)->findChild<QGroupBox *>(QStringLiteral("gbM_11"))->styleSheet(), inputMixerCellStyle);
}

void TestInputPage::storedLevelAbove100Steps_data()
{
    QTest::addColumn<int>("action");  // a key, or 0 for the switch
    QTest::addColumn<int>("level");

    // A stored 150 lies above the limit of 100 and is shown as it is. Down takes one off and
    // leaves 149, Up lands on the limit of 100 instead of 151, and the switch sets 0.
    QTest::newRow("Down") << int(Qt::Key_Down) << 149;
    QTest::newRow("Up") << int(Qt::Key_Up) << 100;
    QTest::newRow("switch") << 0 << 0;
}

void TestInputPage::storedLevelAbove100Steps()
{
    QFETCH(int, action);
    QFETCH(int, level);

    editMusic([](MusicCh &m) { m.mixR(4) = 150; });
    page->flashPage();
    QLineEdit *edit = mixerEdit(1, 4);
    QCOMPARE(edit->text(), QStringLiteral("150"));
    if (action == 0) {
        QTest::mouseClick(pageButton(mixer(1), QStringLiteral("btnSW_5")), Qt::LeftButton);
    } else {
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key(action));
    }
    QCOMPARE(int(music().mixR(4)), level);
    QCOMPARE(edit->text(), QString::number(level));
}

void TestInputPage::mixersWriteOnlyTheirOwnBytes_data()
{
    QTest::addColumn<int>("side");
    QTest::newRow("left: even bytes 56..76") << 0;
    QTest::newRow("right: odd bytes 81..101") << 1;
}

void TestInputPage::mixersWriteOnlyTheirOwnBytes()
{
    QFETCH(int, side);

    editMusic([](MusicCh &m) {
        // Gives the record a pattern in which nearby bytes differ, so a write to a wrong byte is
        // unlikely to go unnoticed. None of the mixers' own bytes starts out at 11, the final
        // value, so each of them must appear in the list of changes.
        for (int b = 0; b < int(sizeof(MusicCh)); ++b)
            m.bytes()[b] = quint8(b * 7 + 3);
    });
    page->flashPage();
    const QByteArray before = musicBytes();

    // Every way into every shown input: the switch, typing, keys and the wheel.
    for (int input : {0, 1, 2, 3, 4, 5, 9, 10}) {
        // The switch comes first and its result is overwritten: typing gives 9, Up makes it 10 and
        // the wheel 11.
        QTest::mouseClick(pageButton(mixer(side), QStringLiteral("btnSW_%1").arg(input + 1)), Qt::LeftButton);
        typeInto(mixerEdit(side, input), QStringLiteral("9"));
        QTest::keyClick(mixerEdit(side, input), Qt::Key_Return);
        QTest::keyClick(mixerEdit(side, input), Qt::Key_Up);
        // The pointer is over the first input's label each time, yet the wheel steps the input
        // last worked in. If it stepped the first one instead, that byte would go past 11 and the
        // others would stop at 10.
        turnWheel(mixer(side)->findChild<QLabel *>(QStringLiteral("lbMixer_1")), 120);
    }

    const QByteArray after = musicBytes();
    QList<int> changed;
    for (int b = 0; b < before.size(); ++b) {
        if (before[b] != after[b])
            changed << b;
    }
    // Built in ascending order, as the scan above finds the changes. On the left that is 56 to 66
    // in steps of two, then 74 and 76; bytes 68, 70 and 72 of the hidden inputs must stay as they
    // were.
    QList<int> own;
    for (int input : {0, 1, 2, 3, 4, 5, 9, 10})
        own << (side == 0 ? 56 : 81) + 2 * input;
    QCOMPARE(changed, own);
    for (int b : own)
        QCOMPARE(int(quint8(after[b])), 11);
}

// ---------------------------------------------------------------- boost bars

void TestInputPage::trebleStepsAndBypass()
{
    // Each bar has two neighbouring bytes, bass then treble: bar 3's treble is 117, while bar 2's
    // bass is 114 and bar 4's bass 118.
    auto *bar = child<UIEQSigLevel>(QStringLiteral("sigWG_3"));
    auto step = [this, bar](int n) { return pageButton(bar, QStringLiteral("btnSigH_%1").arg(n)); };
    // Collects the numbers of the lit steps by their style sheet, so a gap in the row would show
    // as well as a wrong length.
    auto litSteps = [&step] {
        QList<int> lit;
        for (int n = 1; n <= 10; ++n) {
            if (step(n)->styleSheet() == boostStepLitStyle)
                lit << n;
        }
        return lit;
    };
    QPushButton *bypass = pageButton(bar, QStringLiteral("btnByPassH"));

    QTest::mouseClick(step(7), Qt::LeftButton);
    QCOMPARE(int(music().bytes()[117]), 7);
    QCOMPARE(litSteps(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(bypass->styleSheet(), boostBypassLitStyle);

    // A click on a lower step sets the value to that step and darkens the ones above it; it does
    // not toggle the step itself.
    QTest::mouseClick(step(3), Qt::LeftButton);
    QCOMPARE(int(music().bytes()[117]), 3);
    QCOMPARE(litSteps(), (QList<int>{1, 2, 3}));

    // The bypass button stores 0. Its lit look goes with a boost above zero, so it turns plain
    // along with the steps.
    QTest::mouseClick(bypass, Qt::LeftButton);
    QCOMPARE(int(music().bytes()[117]), 0);
    QCOMPARE(litSteps(), QList<int>());
    QCOMPARE(bypass->styleSheet(), boostBypassStyle);
}

void TestInputPage::storedBoostAbove10LightsTen()
{
    // The bar has ten steps, so a stored 12 lights all of them. Showing it must not pull the
    // record down to 10.
    editMusic([](MusicCh &m) { m.loud[0][0] = 12; });
    page->flashPage();
    auto *bar = child<UIEQSigLevel>(QStringLiteral("sigWG_1"));
    for (int n = 1; n <= 10; ++n)
        QCOMPARE(pageButton(bar, QStringLiteral("btnSigL_%1").arg(n))->styleSheet(), boostStepLitStyle);
    QCOMPARE(pageButton(bar, QStringLiteral("btnByPassL"))->styleSheet(), boostBypassLitStyle);
    QCOMPARE(int(music().loud[0][0]), 12);
}

void TestInputPage::bassClickTouchesNothingElse()
{
    QByteArray expected = musicBytes();
    QTest::mouseClick(pageButton(child<UIEQSigLevel>(QStringLiteral("sigWG_2")), QStringLiteral("btnSigL_4")),
                      Qt::LeftButton);
    // Only the bass byte of bar 2 may differ from the snapshot taken before the click.
    expected[114] = 4;
    QCOMPARE(musicBytes(), expected);

    QStringList lit;
    // Searches every bar, bass and treble alike, so a button lit on a neighbouring bar would
    // appear in the list. Sorting makes the compare independent of the order in which the children
    // are found.
    for (UIEQSigLevel *bar : page->findChildren<UIEQSigLevel *>()) {
        for (QPushButton *button : bar->findChildren<QPushButton *>()) {
            if (button->styleSheet() == boostStepLitStyle || button->styleSheet() == boostBypassLitStyle)
                lit << bar->objectName() + QLatin1Char('.') + button->objectName();
        }
    }
    lit.sort();
    QCOMPARE(lit, QStringList({"sigWG_2.btnByPassL", "sigWG_2.btnSigL_1", "sigWG_2.btnSigL_2", "sigWG_2.btnSigL_3",
                               "sigWG_2.btnSigL_4"}));
}

// ---------------------------------------------------------------- the page

void TestInputPage::factoryShows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<QString>("strength");
    QTest::addColumn<QString>("phase");

    QTest::newRow("Chinese") << 0 << "舞曲" << "弱" << "正相";
    QTest::newRow("English") << 1 << "Club" << "Weak" << "0°";
}

void TestInputPage::factoryShows()
{
    QFETCH(int, language);
    QFETCH(QString, effect);
    QFETCH(QString, strength);
    QFETCH(QString, phase);

    gMac.var.language = quint16(language);
    page->flashPage();
    QCOMPARE(child<QComboBox>(QStringLiteral("cbNuviraEff"))->currentText(), effect);
    QPushButton *strengthButton = pageButton(page, QStringLiteral("btnNuviraStr"));
    QCOMPARE(strengthButton->text(), strength);
    QCOMPARE(strengthButton->styleSheet(), nuviraWeakStyle);
    QCOMPARE(child<QLineEdit>(QStringLiteral("leSubFreq"))->text(), QStringLiteral("20Hz"));
    // Depth and strength are stored in tenths: 13 shows as 1.3D and 12 as 1.2T. The frequency is
    // in whole hertz.
    QCOMPARE(child<QLineEdit>(QStringLiteral("leSubDepth"))->text(), QStringLiteral("1.3D"));
    QCOMPARE(child<QLineEdit>(QStringLiteral("leSubStr"))->text(), QStringLiteral("1.2T"));
    QVERIFY(sameIcon(pageButton(page, QStringLiteral("btnSubSW"))->icon(), QStringLiteral(":/images/switch1_normal.png")));

    QCOMPARE(stripEdit(0, "leOutVol")->text(), QStringLiteral("0.0dB"));
    QCOMPARE(strip(0)->findChild<QSlider *>(QStringLiteral("sbOutVol"))->value(), 600);
    QCOMPARE(stripEdit(0, "leDelayVal")->text(), QStringLiteral("0.000"));
    QCOMPARE(pageButton(strip(0), QStringLiteral("btnPhase"))->text(), phase);
    QVERIFY(sameIcon(pageButton(strip(0), QStringLiteral("btnMute"))->icon(), QStringLiteral(":/images/speakon.png")));
    QCOMPARE(mixerEdit(0, 0)->text(), QStringLiteral("0"));
}

void TestInputPage::subFieldTyped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");

    // Frequency stays within 20 to 150 Hz. Depth is stored in tenths from 1 to 30, so 25 stops at
    // 30 and 0 is raised to 1, while 1.35 loses its second decimal and gives 13. A lone point is
    // no number and leaves the strength at its reset value of 12. The unit may be typed along with
    // the value.
    QTest::newRow("frequency 10") << "leSubFreq" << "10" << 20 << "20Hz";
    QTest::newRow("frequency 200") << "leSubFreq" << "200" << 150 << "150Hz";
    QTest::newRow("frequency 80Hz") << "leSubFreq" << "80Hz" << 80 << "80Hz";
    QTest::newRow("depth 2.5") << "leSubDepth" << "2.5" << 25 << "2.5D";
    QTest::newRow("depth 25") << "leSubDepth" << "25" << 30 << "3.0D";
    QTest::newRow("depth 0") << "leSubDepth" << "0" << 1 << "0.1D";
    QTest::newRow("depth 1.35 drops the second decimal") << "leSubDepth" << "1.35" << 13 << "1.3D";
    QTest::newRow("strength 2.9") << "leSubStr" << "2.9" << 29 << "2.9T";
    QTest::newRow("strength .") << "leSubStr" << "." << 12 << "1.2T";
}

void TestInputPage::subFieldTyped()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);

    QLineEdit *edit = child<QLineEdit>(field);
    typeInto(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    // One snapshot serves the three cases, and the field's name picks the member to compare.
    const MusicCh m = music();
    const int value = field == QLatin1String("leSubFreq") ? m.subFreq
                    : field == QLatin1String("leSubDepth") ? m.subDepth
                                                            : m.subStr;
    QCOMPARE(value, stored);
    QCOMPARE(edit->text(), shown);
}

void TestInputPage::returnOnTheShownUnitDoesNothing()
{
    QLineEdit *depth = child<QLineEdit>(QStringLiteral("leSubDepth"));
    editMusic([](MusicCh &m) { m.subDepth = 20; });  // the field still shows 1.3D
    // Takes the focus without a press, so the text stays unedited. If Return or losing the focus
    // stored the shown 1.3D, the 20 in the record would become 13.
    depth->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(depth, Qt::Key_Return);
    leave();
    QCOMPARE(int(music().subDepth), 20);
    QCOMPARE(depth->text(), QStringLiteral("1.3D"));
}

void TestInputPage::wheelStepsTheFieldLastPressed()
{
    // Before any field has been pressed, the wheel steps the frequency: two notches take it from
    // 20 to 22. The pointer is over a boost button, so the bar has to let the turn through to the
    // page.
    QWidget *overBar = pageButton(child<UIEQSigLevel>(QStringLiteral("sigWG_2")), QStringLiteral("btnSigH_5"));
    turnWheel(overBar, 120);
    turnWheel(overBar, 120);
    QCOMPARE(int(music().subFreq), 22);
    QCOMPARE(child<QLineEdit>(QStringLiteral("leSubFreq"))->text(), QStringLiteral("22Hz"));

    turnWheel(overBar, 120, Qt::ControlModifier);
    QCOMPARE(int(music().subFreq), 22);

    // The press makes the strength the field the wheel steps from here on, wherever on the page
    // the pointer is: 12 goes down to 11 and the frequency keeps its 22.
    QTest::mouseClick(child<QLineEdit>(QStringLiteral("leSubStr")), Qt::LeftButton);
    turnWheel(child<QLabel>(QStringLiteral("lbSubSWTitle")), -120);
    QCOMPARE(int(music().subStr), 11);
    QCOMPARE(int(music().subFreq), 22);
    QCOMPARE(child<QLineEdit>(QStringLiteral("leSubStr"))->text(), QStringLiteral("1.1T"));

    // The arrow keys step their own field, whatever the wheel steps.
    QLineEdit *depth = child<QLineEdit>(QStringLiteral("leSubDepth"));
    // Right and Up both step upwards, 13 to 15, and go to the edit they are sent to although the
    // strength was the last one pressed.
    QTest::keyClick(depth, Qt::Key_Right);
    QTest::keyClick(depth, Qt::Key_Up);
    QCOMPARE(int(music().subDepth), 15);
    QCOMPARE(int(music().loud[1][1]), 0);  // the bar under the pointer took nothing
}

void TestInputPage::switchesToggle_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("clicks");

    // Any non-zero byte counts as on, so the first click turns a stored 5 or 2 into 0 and the
    // second stores 1.
    QTest::newRow("strength from weak") << "btnNuviraStr" << 105 << 0 << QList<int>{1, 0};
    QTest::newRow("strength stored as 5") << "btnNuviraStr" << 105 << 5 << QList<int>{0, 1};
    QTest::newRow("subwoofer switch") << "btnSubSW" << 110 << 0 << QList<int>{1, 0};
    QTest::newRow("subwoofer switch stored as 2") << "btnSubSW" << 110 << 2 << QList<int>{0, 1};
}

void TestInputPage::switchesToggle()
{
    QFETCH(QString, button);
    QFETCH(int, byte);
    QFETCH(int, stored);
    QFETCH(QList<int>, clicks);

    // Sets the byte by its offset, since the odd values could not be entered through the buttons.
    editMusic([byte, stored](MusicCh &m) { m.bytes()[byte] = quint8(stored); });
    page->flashPage();
    QPushButton *target = pageButton(page, button);
    const bool strength = button == QLatin1String("btnNuviraStr");
    // The two buttons show their state differently: the strength by its style sheet, the subwoofer
    // switch by its icon.
    auto looksOn = [target, strength] {
        return strength ? target->styleSheet() == nuviraStrongStyle
                        : sameIcon(target->icon(), QStringLiteral(":/images/switch1_press.png"));
    };
    QCOMPARE(looksOn(), stored != 0);
    for (int expected : clicks) {
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(int(music().bytes()[byte]), expected);
        QCOMPARE(looksOn(), expected != 0);
    }
    if (strength)
        QCOMPARE(target->text(), clicks.last() != 0 ? QStringLiteral("强") : QStringLiteral("弱"));
}

void TestInputPage::noStripHighlightedOutsideTheChannels()
{
    // There are seven strips, 0 to 6. A selection of 9 leaves all of them plain, and moving it to
    // 6, the last valid one, highlights that strip alone again.
    gMac.var.curNuviraCh = 9;
    page->flashPage();
    QCOMPARE(highlightedStrips(page->findChildren<UIInputMixerItem *>()), 0);
    for (UIInputMixerItem *strip : page->findChildren<UIInputMixerItem *>())
        QCOMPARE(pageButton(strip, QStringLiteral("btnCH"))->styleSheet(), stripNameStyle);

    gMac.var.curNuviraCh = 6;
    page->flashPage();
    QCOMPARE(highlightedStrips(page->findChildren<UIInputMixerItem *>()), 1);
    QVERIFY(selectedFrame(strip(6)));
}

// A refresh sets each strip to its look once: the highlighted one is not
// dressed as unselected and restyled back, which re-polishes its children.
void TestInputPage::refreshRestylesNoStripThatKeepsItsLook()
{
    // An event filter that only counts: returning false passes the event on, so the widgets are
    // styled as usual.
    struct StyleChanges final : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::StyleChange;
            return false;
        }
    } changes;
    gMac.var.curNuviraCh = 3;
    // Applies the move to strip 3 before the filters are installed, so that its style changes are
    // not counted.
    page->flashPage();
    for (UIInputMixerItem *item : page->findChildren<UIInputMixerItem *>()) {
        item->findChild<QGroupBox *>(QStringLiteral("gbAll"))->installEventFilter(&changes);
        pageButton(item, QStringLiteral("btnCH"))->installEventFilter(&changes);
    }
    // Nothing has changed since the last refresh, so not even the selected strip may get its style
    // sheet set again.
    page->flashPage();
    QCOMPARE(changes.count, 0);
    QVERIFY(selectedFrame(strip(3)));

    gMac.var.curNuviraCh = 5;
    page->flashPage();
    QVERIFY(changes.count > 0);  // strips 3 and 5 change their looks
    QCOMPARE(highlightedStrips(page->findChildren<UIInputMixerItem *>()), 1);
}

void TestInputPage::refreshLeavesTheKeyboardWhereTheUserTyped_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("an edit beside the page") << "beside";
    // A name without a case of its own in the test below is used as the object name of an edit on
    // the page.
    QTest::newRow("the subwoofer frequency") << "leSubFreq";
    QTest::newRow("the left mixer's fourth input") << "left mixer";
    QTest::newRow("the selected strip's delay") << "strip";
}

// Every refresh selects the strip and the mixers' inputs again; the keyboard
// stays in the edit the user pressed, wherever it is.
void TestInputPage::refreshLeavesTheKeyboardWhereTheUserTyped()
{
    QFETCH(QString, where);
    QLineEdit *typedIn = where == QLatin1String("beside")       ? elsewhere
                         : where == QLatin1String("left mixer") ? mixerEdit(0, 3)
                         : where == QLatin1String("strip")      ? stripEdit(3, "leDelayVal")
                                                                : child<QLineEdit>(where);
    // For the strip row the press lands in the delay edit. Selecting a strip by its name button
    // puts the focus into its volume edit, and a refresh that did the same would take the keyboard
    // away here.
    QTest::mouseClick(typedIn, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), typedIn);
    page->flashPage();
    QCOMPARE(QApplication::focusWidget(), typedIn);
}

void TestInputPage::textsOnlyAfterALanguageChange()
{
    QLabel *caption = child<QLabel>(QStringLiteral("lbSubSWTitle"));
    QLabel *mixerCaption = mixer(0)->findChild<QLabel *>(QStringLiteral("lbMixer_6"));
    QLabel *boostCaption = child<UIEQSigLevel>(QStringLiteral("sigWG_4"))->findChild<QLabel *>("lbSigTitle");
    QComboBox *effects = child<QComboBox>(QStringLiteral("cbNuviraEff"));
    QCOMPARE(caption->text(), QStringLiteral("超低音开关"));
    QCOMPARE(mixerCaption->text(), QStringLiteral("高电平11/低电平左"));
    // The "x" is a marker: as long as it stands, nothing has set the caption again. The fields
    // still follow the record, as the new frequency of 99 shows, so a refresh without a language
    // change updates values only.
    caption->setText(QStringLiteral("x"));
    mixerCaption->setText(QStringLiteral("x"));
    boostCaption->setText(QStringLiteral("x"));
    editMusic([](MusicCh &m) { m.subFreq = 99; });
    page->flashPage();
    QCOMPARE(caption->text(), QStringLiteral("x"));
    QCOMPARE(mixerCaption->text(), QStringLiteral("x"));
    QCOMPARE(boostCaption->text(), QStringLiteral("x"));
    QCOMPARE(child<QLineEdit>(QStringLiteral("leSubFreq"))->text(), QStringLiteral("99Hz"));

    gMac.var.language = 1;
    page->flashPage();
    QCOMPARE(caption->text(), QStringLiteral("Sub switch"));
    QCOMPARE(child<QLabel>(QStringLiteral("lbEQTitle"))->text(), QStringLiteral("DLC Configuration"));
    QCOMPARE(mixerCaption->text(), QStringLiteral("Hi.Level 11/AUX-L"));
    QCOMPARE(mixer(1)->findChild<QLabel *>(QStringLiteral("lbMixer_6"))->text(), QStringLiteral("Hi.Level 12/AUX-R"));
    QCOMPARE(boostCaption->text(), QStringLiteral("SPDIF"));
    QCOMPARE(pageButton(strip(3), QStringLiteral("btnCH"))->text(), QStringLiteral("Nuvirama SURR L"));
    QStringList entries;
    // Exactly seven entries: the list has to be filled anew in the other language, not appended
    // to.
    for (int i = 0; i < effects->count(); ++i)
        entries << effects->itemText(i);
    QCOMPARE(entries, QStringList({"Club", "Music", "Stadium", "Cinema", "Hall", "Rock", "Jazz"}));
}

// ---------------------------------------------------------------- never stored

void TestInputPage::storedEffectOutsideTheListStays()
{
    QComboBox *effects = child<QComboBox>(QStringLiteral("cbNuviraEff"));
    editMusic([](MusicCh &m) { m.nuviraEff = 9; });
    // Covers a refresh without a language change and then a change in each direction. Refilling
    // the effect list alters its current index, and that must not be taken for a choice and stored
    // over the 9.
    for (int language : {0, 1, 0}) {
        gMac.var.language = quint16(language);
        page->flashPage();
        // The list has entries 0 to 6, so 9 is shown as no selection.
        QCOMPARE(effects->currentIndex(), -1);
        QCOMPARE(int(music().nuviraEff), 9);
    }
    QCOMPARE(effects->count(), 7);

    // Only the user's own choice writes.
    effects->setFocus(Qt::OtherFocusReason);
    // A key press is the user's own choice, so now the index is stored and replaces the 9.
    QTest::keyClick(effects, Qt::Key_Down);
    QCOMPARE(int(music().nuviraEff), effects->currentIndex());
    QVERIFY(effects->currentIndex() >= 0);
}

void TestInputPage::noInputDuringATransfer_data()
{
    QTest::addColumn<QString>("what");
    // The text is both the row's name and the key that picks the branch in the test. A new entry
    // needs a branch there, since a text that matches none does nothing and passes.
    for (const char *what : {"strip keys", "strip wheel", "strip clicks", "strip slider", "strip typing",
                             "mixer keys", "mixer wheel", "mixer switch", "mixer typing", "boost clicks",
                             "page wheel", "page keys", "page switches", "page typing", "effect list"})
        QTest::newRow(what) << QString::fromLatin1(what);
}

void TestInputPage::noInputDuringATransfer()
{
    QFETCH(QString, what);

    // Give the keys to the strips and the fields before the transfer starts.
    QTest::mouseClick(stripEdit(2, "leOutVol"), Qt::LeftButton);
    QTest::mouseClick(child<QLineEdit>(QStringLiteral("leSubDepth")), Qt::LeftButton);
    // Taken after the presses above, which move the selection to strip 2, and before the flag is
    // set. Every branch is then measured against the same state by the two compares at the end.
    const QByteArray before = musicBytes();
    const int selected = gMac.var.curNuviraCh;
    gMac.var.progressShown = 1;

    if (what == QLatin1String("strip keys")) {
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
            QTest::keyClick(stripEdit(2, "leOutVol"), key);
    } else if (what == QLatin1String("strip wheel")) {
        turnWheel(pageButton(strip(5), QStringLiteral("btnCH")), 120);
    } else if (what == QLatin1String("strip clicks")) {
        for (const char *button : {"btnMute", "btnPhase", "btnCH"})
            QTest::mouseClick(pageButton(strip(5), QLatin1String(button)), Qt::LeftButton);
    } else if (what == QLatin1String("strip slider")) {
        QSlider *slider = strip(5)->findChild<QSlider *>(QStringLiteral("sbOutVol"));
        slider->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(slider, Qt::Key_Up);
        // The slider moves itself on a key, so its own position has to be checked too and not only
        // the record.
        QCOMPARE(slider->value(), 600);
    } else if (what == QLatin1String("strip typing")) {
        typeOver(stripEdit(5, "leOutVol"), QStringLiteral("3"));
        QTest::keyClick(stripEdit(5, "leOutVol"), Qt::Key_Return);
        // The volume is ended with Return and the delay by losing the focus, so both ways of
        // finishing an edit are tried during the transfer.
        typeOver(stripEdit(5, "leDelayVal"), QStringLiteral("3"));
        leave();
        QCOMPARE(stripEdit(5, "leOutVol")->text(), QStringLiteral("0.0dB"));
    } else if (what == QLatin1String("mixer keys")) {
        QTest::keyClick(mixerEdit(0, 0), Qt::Key_Up);
    } else if (what == QLatin1String("mixer wheel")) {
        turnWheel(mixerEdit(1, 2), 120);
    } else if (what == QLatin1String("mixer switch")) {
        QTest::mouseClick(pageButton(mixer(0), QStringLiteral("btnSW_3")), Qt::LeftButton);
    } else if (what == QLatin1String("mixer typing")) {
        typeOver(mixerEdit(0, 4), QStringLiteral("50"));
        QTest::keyClick(mixerEdit(0, 4), Qt::Key_Return);
        // The refused text must not stay in the field: it goes back to the stored level.
        QCOMPARE(mixerEdit(0, 4)->text(), QStringLiteral("0"));
    } else if (what == QLatin1String("boost clicks")) {
        auto *bar = child<UIEQSigLevel>(QStringLiteral("sigWG_1"));
        QTest::mouseClick(pageButton(bar, QStringLiteral("btnSigH_4")), Qt::LeftButton);
        QTest::mouseClick(pageButton(bar, QStringLiteral("btnSigL_2")), Qt::LeftButton);
        // The look counts as well as the byte: no step may light up for a click that was not
        // taken.
        QCOMPARE(pageButton(bar, QStringLiteral("btnSigH_1"))->styleSheet(), boostStepStyle);
    } else if (what == QLatin1String("page wheel")) {
        turnWheel(child<QLabel>(QStringLiteral("lbSubFreqTitle")), 120);
    } else if (what == QLatin1String("page keys")) {
        QTest::keyClick(child<QLineEdit>(QStringLiteral("leSubDepth")), Qt::Key_Up);
    } else if (what == QLatin1String("page switches")) {
        QTest::mouseClick(pageButton(page, QStringLiteral("btnNuviraStr")), Qt::LeftButton);
        QTest::mouseClick(pageButton(page, QStringLiteral("btnSubSW")), Qt::LeftButton);
        QCOMPARE(pageButton(page, QStringLiteral("btnNuviraStr"))->styleSheet(), nuviraWeakStyle);
    } else if (what == QLatin1String("page typing")) {
        typeOver(child<QLineEdit>(QStringLiteral("leSubFreq")), QStringLiteral("99"));
        QTest::keyClick(child<QLineEdit>(QStringLiteral("leSubFreq")), Qt::Key_Return);
        QCOMPARE(child<QLineEdit>(QStringLiteral("leSubFreq"))->text(), QStringLiteral("20Hz"));
    } else if (what == QLatin1String("effect list")) {
        QComboBox *effects = child<QComboBox>(QStringLiteral("cbNuviraEff"));
        effects->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(effects, Qt::Key_Down);
        QCOMPARE(effects->currentIndex(), 0);
    }

    QCOMPARE(musicBytes(), before);
    QCOMPARE(int(gMac.var.curNuviraCh), selected);
}

void TestInputPage::buildingAndRefreshingStoreNothing()
{
    // Leaves the page built below as the only one. From here on page, elsewhere and the helpers
    // that use them point to freed widgets; window is set to null because cleanup deletes it
    // again.
    delete window;
    window = nullptr;
    // Values no widget can show as they are.
    editMusic([](MusicCh &m) {
        // Most of these lie outside what the page accepts from a user: 400 Hz against a limit of
        // 150, depth 0 against a minimum of 1, volume 900 against 660, delay 2000 against 960. A
        // widget that clamps its value and reports it as a change would write to the record, and
        // the byte compares would show it.
        m.nuviraEff = 9;
        m.nuviraStr = 5;
        m.subFreq = 400;
        m.subDepth = 0;
        m.subStr = 99;
        m.subSW = 3;
        m.nuvira[2].volume = 900;
        m.nuvira[2].delay = 2000;
        m.nuvira[2].muteFlg = 9;
        m.mixL(0) = 200;
        m.mixR(10) = 255;
        m.loud[1][1] = 40;
    });
    gMac.var.curNuviraCh = 2;
    const QByteArray before = musicBytes();

    UIMNUVIRAMA built(nullptr);
    // Checked before the page is shown or refreshed, so a write made by the constructor is told
    // apart from one made later.
    QCOMPARE(musicBytes(), before);
    built.show();
    QVERIFY(QTest::qWaitForWindowExposed(&built));
    // The second pass changes the language, which also sets the texts and the effect list again.
    for (int language : {0, 1}) {
        gMac.var.language = quint16(language);
        built.flashPage();
        QCOMPARE(musicBytes(), before);
    }
    // The fields show the stored numbers as they are, not the nearest value a user could enter.
    QCOMPARE(built.findChild<QLineEdit *>(QStringLiteral("leSubFreq"))->text(), QStringLiteral("400Hz"));
    QCOMPARE(built.findChild<UIInputMixer *>(QStringLiteral("inputMixR"))
                 ->findChild<QLineEdit *>(QStringLiteral("leVal_11"))
                 ->text(),
             QStringLiteral("255"));
}

// ---------------------------------------------------------------- the form

void TestInputPage::neverNarrowerThanItsMinimum()
{
    // Without a parent the page is a window of its own, so no surrounding layout decides its size.
    UIMNUVIRAMA alone(nullptr);
    QCOMPARE(alone.size(), QSize(1262, 650));
    alone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alone));
    // Asks for less than the minimum width; the page has to keep at least 1250 although 600 was
    // requested.
    alone.resize(600, 650);
    QVERIFY2(alone.width() >= 1250, qPrintable(QString::number(alone.width())));
    // The second title is hidden and gives up its space, which is why the logo is expected to take
    // more than three quarters of the row.
    QVERIFY(alone.findChild<QWidget *>(QStringLiteral("lbNuviraTitle_2"))->isHidden());
    const auto *logo = alone.findChild<QWidget *>(QStringLiteral("pushButton"));
    QVERIFY(logo->width() > logo->parentWidget()->width() * 3 / 4);  // the logo fills its row alone
}

void TestInputPage::carPanelStaysCentredAndFixed_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("as built") << QSize(1262, 650);
    QTest::newRow("wider and higher") << QSize(1600, 900);
    QTest::newRow("full HD") << QSize(1920, 1040);
}

void TestInputPage::carPanelStaysCentredAndFixed()
{
    QFETCH(QSize, size);

    UIMNUVIRAMA alone(nullptr);
    alone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alone));
    alone.resize(size);
    // The window system may apply the new size later, and the layout follows it, so the positions
    // are read only once the size has arrived.
    QTRY_COMPARE(alone.size(), size);

    auto *car = alone.findChild<QWidget *>(QStringLiteral("gbCar"));
    auto *panel = alone.findChild<QWidget *>(QStringLiteral("gbTK"));
    // Both centres are whole pixels, so an odd amount of free space puts them up to one apart. The
    // panel's geometry is in its parent's coordinates, which is why it is compared with the car
    // box's own rect.
    QVERIFY(qAbs(panel->geometry().center().x() - car->rect().center().x()) <= 1);
    QVERIFY(qAbs(panel->geometry().center().y() - car->rect().center().y()) <= 1);

    // Positions inside the panel, as x, y, width and height. They are the same for every window
    // size, since the panel moves as a whole and its contents do not stretch.
    const QList<QPair<QString, QRect>> fixed = {
        {"lbBg", {31, 15, 101, 211}},           {"btnSPK_1", {10, 60, 31, 31}},
        {"btnSPK_3", {65, 20, 31, 31}},         {"btnSPK_7", {90, 210, 31, 31}},
        {"cbNuviraEff", {100, 275, 71, 20}},    {"btnNuviraStr", {100, 300, 71, 21}},
        {"btnSubSW", {100, 325, 71, 21}},       {"leSubFreq", {100, 351, 71, 20}},
        {"leSubDepth", {100, 376, 71, 20}},     {"leSubStr", {100, 401, 71, 20}},
        {"lbSubStrTitle", {0, 400, 83, 21}},    {"lbNuviraEffTitle", {0, 275, 101, 21}},
    };
    for (const auto &place : fixed) {
        auto *widget = panel->findChild<QWidget *>(place.first);
        // findChild also finds deeper descendants, but a geometry can be compared with these
        // numbers only when the panel is the direct parent.
        QVERIFY2(widget && widget->parentWidget() == panel, qPrintable(place.first));
        QCOMPARE(widget->geometry(), place.second);
    }
    // The car lies beneath the speaker marks.
    QCOMPARE(panel->children().indexOf(panel->findChild<QWidget *>(QStringLiteral("lbBg"))), 0);
}

QTEST_MAIN(TestInputPage)
#include "tst_input_page.moc"
