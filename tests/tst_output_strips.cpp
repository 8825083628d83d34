// The output strips, their row and the EQ page, driven as the user does.
#include "LogCapture.h"
#include "OutputRecord.h"
#include "PageState.h"
#include "ScreenHelpers.h"

#include "screenkit/Styles.h"
#include "pages/eq/UIEQ.h"
#include "pages/eq/UIEQGraph.h"
#include "pages/eq/UIEQPoint.h"
#include "pages/eq/UIMEQ.h"
#include "pages/eq/UIOutCh.h"
#include "pages/eq/UIOutChItem.h"
#include "pages/eq/UIOutHLFilter.h"

#include "device/MacData.h"
#include "device/SpeakerTypes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

using Emitted = QList<QList<int>>;

// Turns each recorded signal into a pair of its first two arguments, for a strip's signal the code
// and the output, so a test can compare the whole sequence and its order at once. A signal with
// fewer than two arguments can't be passed here.
Emitted emitted(const QSignalSpy &spy)
{
    Emitted all;
    for (const QList<QVariant> &signal : spy)
        all << QList<int>{signal.at(0).toInt(), signal.at(1).toInt()};
    return all;
}

// Volumes are in tenths of a decibel with 600 as 0 dB. A strip already on screen isn't told and
// keeps its old text until it is refreshed.
void setVolume(int ch, int volume)
{
    storeOutput(ch, [volume](OutputCh &out) { out.volume = quint16(volume); });
}

int volumeOf(int ch)
{
    return storedOutput(ch).volume;
}

// Holds the record lock over the whole loop, so the list goes in as one change. Entry i goes to
// output i; outputs past the end of a short list keep the type they had.
void setTypes(const QList<int> &types)
{
    const auto lock = gMac.lockRecords();
    for (int ch = 0; ch < types.size(); ++ch)
        gMac.macRec.system.spkType[ch] = quint8(types.at(ch));
}

// The row of strips, refreshed and shown in an active window.
struct Row
{
    // Declared before the spies because members are built in this order and both spies take its
    // address.
    UIOutCh row;
    QSignalSpy channelUI{&row, &UIOutCh::sendUIOutCh_Signals_Fun_UpdateChannelUI};
    QSignalSpy channelData{&row, &UIOutCh::sendUIOutCh_Signals_Fun_UpdateChannelData};

    // The strips read the record here, so a test has to set volumes, types, language and flags
    // before it creates a Row. The window is made active because the key tests depend on focus.
    Row()
    {
        row.refresh();
        showActive(&row);
    }
    // Outputs count from 0 in the record and from 1 in the object names, so output 3 is lyCH4.
    UIOutChItem *strip(int ch) { return row.findChild<UIOutChItem *>(QStringLiteral("lyCH%1").arg(ch + 1)); }
    QLineEdit *edit(int ch, const char *name) { return child<QLineEdit>(strip(ch), name); }
    QPushButton *button(int ch, const char *name) { return child<QPushButton>(strip(ch), name); }
    QString volumeText(int ch) { return edit(ch, "leOutVol")->text(); }
    // Selection and the lit channel button are told apart by their style sheets. They are separate
    // states: a linked partner has its button lit while its strip stays unselected.
    bool selected(int ch) { return child<QGroupBox>(strip(ch), "gbAll")->styleSheet() == outStripSelectedStyle; }
    bool channelLit(int ch) { return button(ch, "btnCH")->styleSheet() == outChannelCurrentStyle; }
    // Opens output ch's speaker-type menu.
    QMenu *openMenu(int ch)
    {
        QTest::mouseClick(button(ch, "btnSpeakType"), Qt::LeftButton);
        // Direct children, so an open submenu isn't mistaken for the menu itself. The visibility
        // check passes over a menu that was hidden before but is not deleted yet. Nothing visible,
        // for example with the button disabled, gives null.
        for (QMenu *menu : strip(ch)->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (menu->isVisible())
                return menu;
        }
        return nullptr;
    }
};

// The entries of a menu: the top level's texts, each submenu as its title
// followed by its entries in brackets.
QStringList entries(const QMenu *menu)
{
    // Calls itself for a submenu, so an empty one still shows up, as its title with empty
    // brackets.
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (QMenu *submenu = action->menu())
            texts << action->text() + QStringLiteral("[") + entries(submenu).join(QLatin1Char(',')) + QStringLiteral("]");
        else
            texts << action->text();
    }
    return texts;
}

// Counts the entries that can be chosen and not the submenu titles; an empty submenu adds nothing.
// The entry for no type counts as one.
int offeredTypes(const QMenu *menu)
{
    int count = 0;
    for (QAction *action : menu->actions())
        count += action->menu() ? offeredTypes(action->menu()) : 1;
    return count;
}

// The entry of a speaker type, in the menu or one of its submenus.
QAction *entry(const QMenu *menu, const QString &text)
{
    // Searches depth first in menu order. A submenu's title is never compared, so passing a
    // group's name gives null, as does a type that isn't offered.
    for (QAction *action : menu->actions()) {
        if (QMenu *submenu = action->menu()) {
            if (QAction *found = entry(submenu, text))
                return found;
        } else if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

// A strip reports to its row with a code and an output, and the row passes changes on to the page.
// The tests work at those three levels: on one strip inside a Row, on the row's own slot, and on a
// full UIMEQ page with its crossover panel and graph. Much of the checking is about what must not
// be sent or redrawn.
class TestOutputStrips : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // A strip.
    void typedVolume_data();
    void typedVolume();
    void unreadableVolumeRestores_data();
    void unreadableVolumeRestores();
    void linkedVolumesMoveTogether();
    void delayUnitCyclesOnEveryStrip();
    void typedDelay_data();
    void typedDelay();
    void delayStepEmitsNothing();
    void arrowKeysAtTheEnds_data();
    void arrowKeysAtTheEnds();
    void pressInTheCurrentStripEmitsNothing();
    void muteAndPhaseTurnAnySetByteOff();
    void finePhaseAboveTheRangeIsStoredAs360();
    void readoutCommitsNothing();
    void noInputDuringATransfer();

    // The speaker-type menu.
    void menuOffersTheFreeTypes();
    void frontSubmenuEmptyWhenAllTaken();
    void chosenTypeSetsTheCrossover();
    void menuFollowsTheLanguage();
    void lockedTypeCannotBeChosen();

    // The row and the page.
    void channelCodeMarksTheLinkedPartner_data();
    void channelCodeMarksTheLinkedPartner();
    void otherCodesOnlySetTheChannel_data();
    void otherCodesOnlySetTheChannel();
    void linkedVolumeRedrawsTheOtherStrips();
    void volumeRefreshShowsOnlyVolumes();
    void sameChannelAgainRefreshesNothing();
    void crossoverNotificationsReachTheGraph();
    void typeChoiceRefreshesThePage();
    void crossoverCommitKeepsTheKeyboard_data();
    void crossoverCommitKeepsTheKeyboard();
};

void TestOutputStrips::init()
{
    resetPageState();
}

// The stored value is 600 plus ten times the typed decibels, held within 0 to 660: -3.5 gives 565,
// and 10 would give 700 and stops at 660. Halves round away from zero, so 1.25 becomes 13 tenths
// (613) and -1.25 becomes -13 (587). The text is rewritten from the stored value.
void TestOutputStrips::typedVolume_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("-3.5") << "-3.5" << 565 << "-3.5dB";
    QTest::newRow("1.25 rounds up") << "1.25" << 613 << "1.3dB";
    QTest::newRow("-1.25 rounds down") << "-1.25" << 587 << "-1.3dB";
    QTest::newRow("10 stops at the top") << "10" << 660 << "6.0dB";
    QTest::newRow("-70 stops at the bottom") << "-70" << 0 << "-60.0dB";
    QTest::newRow("with its unit") << "-2dB" << 580 << "-2.0dB";
}

void TestOutputStrips::typedVolume()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    Row r;
    QSignalSpy signal(r.strip(3), &UIOutChItem::sendOutItem_singals_Update);
    pressTypeAndReturn(r.edit(3, "leOutVol"), typed);
    QCOMPARE(volumeOf(3), stored);
    QCOMPARE(r.volumeText(3), shown);
    // The strip's slider runs in tenths of a decibel like the record, so it can stand on 565
    // without changing it.
    QCOMPARE(r.strip(3)->findChild<QSlider *>()->value(), stored);
    // The press made output 3 current; the commit emits nothing more.
    QCOMPARE(emitted(signal), (Emitted{{UIOutChItem::SelectChannel, 3}}));
}

void TestOutputStrips::unreadableVolumeRestores_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("the unit alone") << "dB";
    QTest::newRow("a lone minus sign") << "-";
    QTest::newRow("two points") << "1.2.3";
}

void TestOutputStrips::unreadableVolumeRestores()
{
    QFETCH(QString, typed);
    setVolume(3, 575);
    Row r;
    QLineEdit *volume = r.edit(3, "leOutVol");
    // The focus is set in code and not by a mouse press, because a press would select output 3 and
    // emit a signal, and this test expects none.
    volume->setFocus();
    volume->selectAll();
    QSignalSpy signal(r.strip(3), &UIOutChItem::sendOutItem_singals_Update);
    QTest::keyClicks(volume, typed);
    QTest::keyClick(volume, Qt::Key_Return);
    // Text that can't be read as a number puts the stored volume back: 575 shows as (575 - 600) /
    // 10 = -2.5 dB.
    QCOMPARE(volume->text(), QStringLiteral("-2.5dB"));
    QCOMPARE(volumeOf(3), 575);
    QVERIFY(signal.isEmpty());
}

// Outputs 0 and 1 linked, at +6 dB and 0 dB.
void TestOutputStrips::linkedVolumesMoveTogether()
{
    setVolume(0, 660);
    setVolume(1, 600);
    setVolume(2, 500);
    Row r;
    // Each strip is linked by its own button, and output 2 stays out, so it serves as the one that
    // must not move.
    QTest::mouseClick(r.button(0, "btnLink"), Qt::LeftButton);
    QTest::mouseClick(r.button(1, "btnLink"), Qt::LeftButton);
    QCOMPARE((QList<int>{gMac.var.volLink[0], gMac.var.volLink[1], gMac.var.volLink[2]}), (QList<int>{1, 1, 0}));
    QVERIFY(sameIcon(r.button(0, "btnLink")->icon(), QStringLiteral(":/images/ch_link_press.png")));
    QCOMPARE(r.button(0, "btnLink")->styleSheet(), outVolumeLinkOnStyle);

    QSignalSpy signal(r.strip(0), &UIOutChItem::sendOutItem_singals_Update);
    // Output 0 is already at the top, so the wheel can't raise it. Its partner must then stay as
    // well, or the 6 dB between them would shrink.
    sendWheel(r.strip(0), 120);
    QCOMPARE((QList<int>{volumeOf(0), volumeOf(1)}), (QList<int>{660, 600}));

    // Linked outputs move by the same difference, not to the same value: 660 to 650 is -10, so
    // output 1 goes from 600 to 590.
    r.strip(0)->findChild<QSlider *>()->setValue(650);
    QCOMPARE((QList<int>{volumeOf(0), volumeOf(1), volumeOf(2)}), (QList<int>{650, 590, 500}));
    QCOMPARE(r.volumeText(1), QStringLiteral("-1.0dB"));
    QCOMPARE(r.volumeText(0), QStringLiteral("5.0dB"));

    signal.clear();
    // Types the value that is already stored. The difference is 0 and the partner stays at 590,
    // yet the commit still reports LinkedVolumeChanged, whereas the unlinked commit in typedVolume
    // reports nothing of its own.
    pressTypeAndReturn(r.edit(0, "leOutVol"), QStringLiteral("5"));
    QCOMPARE((QList<int>{volumeOf(0), volumeOf(1)}), (QList<int>{650, 590}));
    QCOMPARE(emitted(signal), (Emitted{{UIOutChItem::LinkedVolumeChanged, 0}}));
}

void TestOutputStrips::delayUnitCyclesOnEveryStrip()
{
    storeOutput(5, [](OutputCh &out) { out.delay = 480; });
    Row r;
    QSignalSpy signal(r.strip(2), &UIOutChItem::sendOutItem_singals_Update);
    // The unit after each click with its button text and the reading of output 5, whose 480
    // samples are 10 ms. The unit starts at 0 and goes 1, 2 and back to 0.
    const struct {
        int unit;
        QString button;
        QString delay;
    } cycle[] = {{1, QStringLiteral("延时\ncm"), QStringLiteral("346")},
                 {2, QStringLiteral("延时\nin"), QStringLiteral("136")},
                 {0, QStringLiteral("延时\nms"), QStringLiteral("10.000")}};
    for (const auto &step : cycle) {
        QTest::mouseClick(r.button(2, "btnDelayType"), Qt::LeftButton);
        QCOMPARE(int(gMac.var.delayUnit), step.unit);
        // The unit is shared by the strips, so a click on strip 2 has to relabel each of them and
        // redraw the reading on strip 5.
        for (int ch = 0; ch < UIOutCh::stripCount; ++ch)
            QCOMPARE(r.button(ch, "btnDelayType")->text(), step.button);
        QCOMPARE(r.edit(5, "leDelayVal")->text(), step.delay);
    }
    // Three clicks give three signals, so a click on this button doesn't report a selection on top
    // of the unit change.
    QCOMPARE(signal.size(), 3);
    QCOMPARE(emitted(signal).first(), (QList<int>{UIOutChItem::DelayUnitChanged, 2}));
}

// At 48 samples a millisecond, 0.5 ms is 24. Typing back the shown 19.979 gives 958.99, so the
// result must be rounded: cutting it off would lose a sample each time a shown value is committed.
void TestOutputStrips::typedDelay_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("samples");
    QTest::newRow("0.5 ms") << 0 << "0.5" << 24;
    QTest::newRow("19.979 ms, a shown value") << 0 << "19.979" << 959;
    QTest::newRow("100 cm") << 1 << "100" << 139;
    QTest::newRow("273 in") << 2 << "273" << 960;
}

// A typed delay reports the output even when it is current already.
void TestOutputStrips::typedDelay()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(int, samples);
    gMac.var.delayUnit = quint16(unit);
    // Output 4 is current before the press, so the press emits nothing and the one signal expected
    // below comes from the commit.
    gMac.var.curChannel = 4;
    Row r;
    QSignalSpy signal(r.strip(4), &UIOutChItem::sendOutItem_singals_Update);
    pressTypeAndReturn(r.edit(4, "leDelayVal"), typed);
    QCOMPARE(int(storedOutput(4).delay), samples);
    QCOMPARE(emitted(signal), (Emitted{{UIOutChItem::SelectChannel, 4}}));
}

void TestOutputStrips::delayStepEmitsNothing()
{
    storeOutput(4, [](OutputCh &out) { out.delay = 100; });
    gMac.var.curChannel = 4;
    Row r;
    // The press makes the delay the field that the wheel acts on. It comes before the spy, so its
    // effects aren't counted.
    QTest::mouseClick(r.edit(4, "leDelayVal"), Qt::LeftButton);
    QSignalSpy signal(r.strip(4), &UIOutChItem::sendOutItem_singals_Update);
    sendWheel(r.strip(4), 120);
    QTest::keyClick(r.edit(4, "leDelayVal"), Qt::Key_Up);
    // One wheel notch and one arrow key add a sample each, 100 to 102, and 102 / 48 is 2.125 ms.
    // Unlike a typed delay, a step sends no signal.
    QCOMPARE(int(storedOutput(4).delay), 102);
    QCOMPARE(r.edit(4, "leDelayVal")->text(), QStringLiteral("2.125"));
    QVERIFY(signal.isEmpty());
}

// The last column is the output that must be current after the key. At either end it equals the
// output the key was pressed on.
void TestOutputStrips::arrowKeysAtTheEnds_data()
{
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("current");
    QTest::newRow("Left on the first") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("Right on the last") << 11 << int(Qt::Key_Right) << 11;
    QTest::newRow("Right in the middle") << 6 << int(Qt::Key_Right) << 7;
}

void TestOutputStrips::arrowKeysAtTheEnds()
{
    QFETCH(int, ch);
    QFETCH(int, key);
    QFETCH(int, current);
    gMac.var.curChannel = quint16(ch);
    Row r;
    // A click on the channel button hands the keyboard to the volume field, which is where the
    // arrow keys are handled.
    QTest::mouseClick(r.button(ch, "btnCH"), Qt::LeftButton);
    QVERIFY(r.edit(ch, "leOutVol")->hasFocus());
    QSignalSpy signal(r.strip(ch), &UIOutChItem::sendOutItem_singals_Update);
    QTest::keyClick(r.edit(ch, "leOutVol"), Qt::Key(key));
    // The strip that got the key sends the signal, but with the number of the new output. At the
    // ends it is sent all the same, naming the output that was current already.
    QCOMPARE(emitted(signal), (Emitted{{UIOutChItem::SelectChannel, current}}));
    QCOMPARE(int(gMac.var.curChannel), current);
    QVERIFY(r.selected(current));

    // Another area took the keys: only a log line.
    gMac.var.curPage = UIOutHLFilter::crossoverPage;
    signal.clear();
    // The opposite key has somewhere to go in all three rows, so a channel that stays shows that
    // the key was ignored and not merely stopped at an end.
    QTest::keyClick(r.edit(current, "leOutVol"), Qt::Key(key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left));
    QTest::keyClick(r.edit(current, "leOutVol"), Qt::Key_Up);
    QVERIFY(signal.isEmpty());
    QCOMPARE(int(gMac.var.curChannel), current);
}

void TestOutputStrips::pressInTheCurrentStripEmitsNothing()
{
    // With output 3 current from the start, the press changes the active field but not the output,
    // so no signal is due.
    gMac.var.curChannel = 3;
    storeOutput(3, [](OutputCh &out) { out.delay = 48; });
    Row r;
    QSignalSpy current(r.strip(3), &UIOutChItem::sendOutItem_singals_Update);
    QLineEdit *delay = r.edit(3, "leDelayVal");
    QTest::mouseClick(delay, Qt::LeftButton);
    // Waits for the selection, which may arrive through the event loop after the press has
    // returned.
    QTRY_COMPARE(delay->selectedText(), QStringLiteral("1.000"));
    QVERIFY(current.isEmpty());
    QCOMPARE(gMac.var.eqFocus, PAGE_FUN_OUTPUT);
    QCOMPARE(int(gMac.var.curPage), PAGE_FUN_OUTPUT);
    sendWheel(r.strip(3), 120);  // the delay is the active field now
    QCOMPARE(int(storedOutput(3).delay), 49);

    QSignalSpy other(r.strip(5), &UIOutChItem::sendOutItem_singals_Update);
    QTest::mouseClick(r.edit(5, "leOutVol"), Qt::LeftButton);
    // The strip that was pressed reports itself; the row then moves the selection from 3 to 5.
    QCOMPARE(emitted(other), (Emitted{{UIOutChItem::SelectChannel, 5}}));
    QVERIFY(r.selected(5));
    QVERIFY(!r.selected(3));
}

void TestOutputStrips::muteAndPhaseTurnAnySetByteOff()
{
    // Any value but 0 counts as set. The first click must turn 7 and 200 into 0, and the second
    // must store 1; flipping a single bit would turn 7 into 6 and leave the output muted.
    storeOutput(2, [](OutputCh &out) {
        out.muteFlg = 7;
        out.phaseFlg = 200;
    });
    Row r;
    QCOMPARE(r.button(2, "btnPhase")->text(), QStringLiteral("反相"));
    QTest::mouseClick(r.button(2, "btnMute"), Qt::LeftButton);
    QTest::mouseClick(r.button(2, "btnPhase"), Qt::LeftButton);
    QCOMPARE((QList<int>{storedOutput(2).muteFlg, storedOutput(2).phaseFlg}), (QList<int>{0, 0}));
    // This picture goes with a mute flag of 0.
    QVERIFY(sameIcon(r.button(2, "btnMute")->icon(), QStringLiteral(":/images/speakoff.png")));
    QCOMPARE(r.button(2, "btnPhase")->text(), QStringLiteral("正相"));
    QCOMPARE(r.button(2, "btnPhase")->styleSheet(), phaseNormalStyle);

    QTest::mouseClick(r.button(2, "btnMute"), Qt::LeftButton);
    QTest::mouseClick(r.button(2, "btnPhase"), Qt::LeftButton);
    QCOMPARE((QList<int>{storedOutput(2).muteFlg, storedOutput(2).phaseFlg}), (QList<int>{1, 1}));
    QCOMPARE(r.button(2, "btnPhase")->styleSheet(), phaseInvertedStyle);
    QCOMPARE(int(gMac.var.curChannel), 2);
}

void TestOutputStrips::finePhaseAboveTheRangeIsStoredAs360()
{
    storeOutput(6, [](OutputCh &out) { out.phaseFine = 400; });
    // The correction is made while the row refreshes, with no input at all: 400 is stored back as
    // 360.
    Row r;
    QCOMPARE(int(storedOutput(6).phaseFine), 360);
    QCOMPARE(r.edit(6, "lePhaseVal")->text(), QStringLiteral("360°"));
    QVERIFY(r.edit(6, "lePhaseVal")->isHidden());
}

// Showing a value never marks an edit: leaving it commits nothing, so a
// volume stored beyond the range stays as stored.
void TestOutputStrips::readoutCommitsNothing()
{
    setVolume(1, 700);
    gMac.var.curChannel = 1;
    Row r;
    QSignalSpy signal(r.strip(1), &UIOutChItem::sendOutItem_singals_Update);
    QTest::mouseClick(r.edit(1, "leOutVol"), Qt::LeftButton);
    // Rewrites the volume field's text while it has the focus. If that counted as an edit, the
    // next click, which takes the focus away, would commit 10 dB and cut the stored 700 to 660.
    r.row.refresh();
    QTest::mouseClick(r.edit(1, "leDelayVal"), Qt::LeftButton);
    QCOMPARE(volumeOf(1), 700);
    QCOMPARE(r.volumeText(1), QStringLiteral("10.0dB"));
    QVERIFY(signal.isEmpty());
}

void TestOutputStrips::noInputDuringATransfer()
{
    Row r;
    // Selects output 3 and focuses its volume field while input is still accepted, so the typing
    // below reaches a field that has the keyboard.
    QTest::mouseClick(r.edit(3, "leOutVol"), Qt::LeftButton);
    gMac.var.progressShown = 1;
    const OutputCh before = storedOutput(3);
    QSignalSpy signal(r.strip(3), &UIOutChItem::sendOutItem_singals_Update);
    for (const char *button : {"btnCH", "btnMute", "btnPhase", "btnLink", "btnDelayType", "btnSpeakType"})
        QTest::mouseClick(r.button(3, button), Qt::LeftButton);
    sendWheel(r.strip(3), 120);
    // Moves the slider directly, without a mouse. The strip has to refuse the change and also put
    // the slider back to the stored volume, as checked below.
    r.strip(3)->findChild<QSlider *>()->setValue(100);
    QTest::keyClicks(r.edit(3, "leOutVol"), QStringLiteral("-9"));
    QTest::keyClick(r.edit(3, "leOutVol"), Qt::Key_Return);

    QVERIFY(sameOutputBytes(storedOutput(3), before));
    QCOMPARE(r.strip(3)->findChild<QSlider *>()->value(), int(before.volume));
    QCOMPARE(r.volumeText(3), QString::asprintf("%.1fdB", (before.volume - 600) / 10.0));
    QVERIFY(signal.isEmpty());
    QCOMPARE(int(gMac.var.delayUnit), 0);
    QCOMPARE(int(gMac.var.volLink[3]), 0);
    // No menu object may exist at all, not even a hidden one.
    QVERIFY(r.strip(3)->findChildren<QMenu *>().isEmpty());
    gMac.var.progressShown = 0;
}

void TestOutputStrips::menuOffersTheFreeTypes()
{
    // Twelve different types, one for each output. 23 remain free out of 35, and the menu also
    // offers the entry for no type, hence 1 + 23 below.
    setTypes({1, 6, 11, 16, 21, 24, 27, 28, 31, 32, 33, 35});
    Row r;
    QMenu *menu = r.openMenu(2);
    QVERIFY(menu);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("空"));
    QCOMPARE(offeredTypes(menu), 1 + 23);
    QVERIFY(!entry(menu, QStringLiteral("后置左高频")));  // output 2's own type
    QVERIFY(!entry(menu, QStringLiteral("前置左高频")));
    QVERIFY(entry(menu, QStringLiteral("前置左中频")));
    // The sixth entry, after the one for no type and four other groups. One surround type is left
    // that no output uses.
    QCOMPARE(entries(menu).at(5), QStringLiteral("环绕[后左环绕]"));
    QCOMPARE(int(gMac.var.curChannel), 2);
    menu->hide();
    // The menu is deleted some time after it hides, so the check has to wait for the event loop.
    QTRY_VERIFY(r.strip(2)->findChildren<QMenu *>().isEmpty());
}

void TestOutputStrips::frontSubmenuEmptyWhenAllTaken()
{
    // Types 1 to 10 fill the front group completely. Its submenu must stay in place though empty,
    // so the groups after it keep their positions.
    setTypes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    Row r;
    QMenu *menu = r.openMenu(11);
    QVERIFY(menu);
    const QStringList shown = entries(menu);
    QCOMPARE(shown.at(1), QStringLiteral("前置[]"));
    QCOMPARE(shown.mid(2, 1), QStringList{QStringLiteral("后置[后置左高频,后置左中频,后置左中低频,后置左低频,后置左全频,"
                                                          "后置右高频,后置右中频,后置右中低频,后置右低频,后置右全频]")});
    menu->hide();
}

void TestOutputStrips::chosenTypeSetsTheCrossover()
{
    // Values chosen to differ from what the choice writes, so that the frequencies, and the types
    // and slopes taken from the factory record, can be seen to change.
    storeOutput(4, [](OutputCh &out) {
        out.hpFreq = 300;
        out.hpType = 0;
        out.hpSlope = 5;
        out.lpFreq = 4000;
        out.lpType = 1;
        out.lpSlope = 6;
    });
    const OutputCh factory = gMac.defaultRec.output[4];
    Row r;
    QSignalSpy signal(r.strip(4), &UIOutChItem::sendOutItem_singals_Update);
    QMenu *menu = r.openMenu(4);
    // Triggering an entry in code doesn't close the menu as a mouse click would, so the test hides
    // it itself.
    entry(menu, QStringLiteral("空"))->trigger();
    menu->hide();
    const OutputCh now = storedOutput(4);
    // Choosing no type opens the band to 20 to 20000 Hz, and the filter types and slopes come from
    // this output's default record, not from the values stored before.
    QCOMPARE((QList<int>{now.hpFreq, now.hpType, now.hpSlope, now.lpFreq, now.lpType, now.lpSlope}),
             (QList<int>{20, factory.hpType, factory.hpSlope, 20000, factory.lpType, factory.lpSlope}));
    // The order matters: opening the menu selects output 4, and the choice is reported after that.
    // The row sends one data signal for the two.
    QCOMPARE(emitted(signal), (Emitted{{UIOutChItem::SelectChannel, 4}, {UIOutChItem::SpeakTypeChanged, 4}}));
    QCOMPARE(r.channelData.size(), 1);

    // Once chosen, a type is no longer offered on another strip.
    menu = r.openMenu(4);
    entry(menu, QStringLiteral("超低"))->trigger();
    menu->hide();
    QCOMPARE(int(outputSpeakerType(4)), 31);
    QCOMPARE((QList<int>{storedOutput(4).hpFreq, storedOutput(4).lpFreq}), (QList<int>{20, 60}));
    QCOMPARE(r.button(4, "btnSpeakType")->text(), QStringLiteral("超低"));
    // The menu is built from the types in use when it opens, so the type just given to output 4 is
    // gone here while other subwoofer types remain.
    menu = r.openMenu(7);
    QVERIFY(!entry(menu, QStringLiteral("超低")));
    QVERIFY(entry(menu, QStringLiteral("左超低1")));
    menu->hide();
}

void TestOutputStrips::menuFollowsTheLanguage()
{
    // Type 0 stands for none and may be held by several outputs at once. Output 3 takes type 2, so
    // the menu of strip 0 must leave that one out.
    setTypes({0, 0, 0, 2});
    Row r;
    QList<QAction *> before = r.strip(0)->findChildren<QAction *>();
    r.row.refresh();
    // Compares pointers, so a refresh that rebuilt the same actions under the same texts would
    // fail.
    QCOMPARE(r.strip(0)->findChildren<QAction *>(), before);  // the same language: kept

    gMac.var.language = 1;
    r.row.refresh();
    QCOMPARE(r.button(3, "btnSpeakType")->text(), QStringLiteral("FL Midrange"));
    QMenu *menu = r.openMenu(0);
    QStringList titles;
    for (QAction *action : menu->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList{"Null", "Front", "Rear", "Center", "Subwoofer", "Surround"}));
    QVERIFY(!entry(menu, QStringLiteral("FL Midrange")));
    entry(menu, QStringLiteral("FL Treble"))->trigger();
    menu->hide();
    QCOMPARE(r.button(0, "btnSpeakType")->text(), QStringLiteral("FL Treble"));
    QCOMPARE(int(outputSpeakerType(0)), 1);
    QCOMPARE(r.button(0, "btnPhase")->text(), QStringLiteral("0°"));
    QCOMPARE(r.button(0, "btnDelayType")->text(), QStringLiteral("TCR\nms"));
}

void TestOutputStrips::lockedTypeCannotBeChosen()
{
    gMac.var.lockOn = 1;
    Row r;
    for (int ch = 0; ch < UIOutCh::stripCount; ++ch) {
        QVERIFY(!r.button(ch, "btnSpeakType")->isEnabled());
        QCOMPARE(r.button(ch, "btnSpeakType")->styleSheet(), outSpeakTypeLockedStyle);
    }
    // A disabled button ignores the click, so no menu opens and the helper returns null.
    QVERIFY(!r.openMenu(3));
    gMac.var.lockOn = 0;
    // The lock is read on refresh; clearing the flag alone leaves the buttons disabled.
    r.row.refresh();
    QVERIFY(r.button(3, "btnSpeakType")->isEnabled());
    QCOMPARE(r.button(3, "btnSpeakType")->styleSheet(), outSpeakTypeStyle);
    QMenu *menu = r.openMenu(3);
    QVERIFY(menu);
    menu->hide();
}

void TestOutputStrips::channelCodeMarksTheLinkedPartner_data()
{
    QTest::addColumn<bool>("linked");
    QTest::newRow("link on") << true;
    QTest::newRow("link off") << false;
}

void TestOutputStrips::channelCodeMarksTheLinkedPartner()
{
    QFETCH(bool, linked);
    gMac.var.linkOn = linked ? 1 : 0;
    gMac.var.lockOn = linked ? 1 : 0;
    // Makes output 2 the partner of output 3. The entry is set in both rows, so the second shows
    // that it counts for nothing while linkOn is 0.
    gMac.var.linkTab[3] = {2, 1};
    Row r;
    QTest::mouseClick(r.button(3, "btnCH"), Qt::LeftButton);
    QCOMPARE(r.channelUI.size(), 1);
    for (int ch = 0; ch < UIOutCh::stripCount; ++ch) {
        QCOMPARE(r.selected(ch), ch == 3);
        // Both buttons of a linked pair are lit, but one strip is selected, the one clicked.
        QCOMPARE(r.channelLit(ch), ch == 3 || (linked && ch == 2));
        // This follows lockOn, which the test sets together with linkOn, and it applies to each
        // strip, not just to the pair.
        QCOMPARE(r.button(ch, "btnSpeakType")->isEnabled(), !linked);
    }
}

void TestOutputStrips::otherCodesOnlySetTheChannel_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("2") << 2;
    QTest::newRow("6") << 6;
}

void TestOutputStrips::otherCodesOnlySetTheChannel()
{
    QFETCH(int, code);
    gMac.var.curChannel = 1;
    Row r;
    r.row.refresh();
    // Stored behind the row's back. The text of strip 5 must still read 0.0 dB afterwards, which
    // shows that the call redrew nothing.
    setVolume(5, 100);
    // Calls the row's slot directly with a code and an output. The channel becomes 7, but the
    // selection stays drawn on 1 and neither signal goes on to the page.
    r.row.RecOutItem_singals_Update(code, 7);
    QCOMPARE(int(gMac.var.curChannel), 7);
    QVERIFY(r.selected(1));
    QVERIFY(!r.selected(7));
    QCOMPARE(r.volumeText(5), QStringLiteral("0.0dB"));
    QVERIFY(r.channelUI.isEmpty());
    QVERIFY(r.channelData.isEmpty());
}

void TestOutputStrips::linkedVolumeRedrawsTheOtherStrips()
{
    Row r;
    // A different volume for each strip, so a strip that showed another one's value would be
    // noticed: output 3 has 503 and must read -9.7 dB.
    for (int ch = 0; ch < UIOutCh::stripCount; ++ch)
        setVolume(ch, 500 + ch);
    r.row.RecOutItem_singals_Update(UIOutChItem::LinkedVolumeChanged, 4);
    // The strip that sent the code is left out of the redraw, so output 4 keeps its old 0.0 dB
    // although 504 is stored.
    for (int ch = 0; ch < UIOutCh::stripCount; ++ch)
        QCOMPARE(r.volumeText(ch), ch == 4 ? QStringLiteral("0.0dB") : QString::asprintf("%.1fdB", (ch - 100) / 10.0));
    QCOMPARE(int(gMac.var.curChannel), 4);
    QVERIFY(r.selected(0));  // no redraw of the selection
}

void TestOutputStrips::volumeRefreshShowsOnlyVolumes()
{
    Row r;
    setVolume(8, 450);
    // 96 samples would read 2.000 ms. The field must stay at 0.000, because refreshVolumes()
    // redraws the volume text and slider and not the delay.
    storeOutput(8, [](OutputCh &out) { out.delay = 96; });
    r.row.refreshVolumes();
    QCOMPARE(r.volumeText(8), QStringLiteral("-15.0dB"));
    QCOMPARE(r.strip(8)->findChild<QSlider *>()->value(), 450);
    QCOMPARE(r.edit(8, "leDelayVal")->text(), QStringLiteral("0.000"));
}

// The page refreshes the crossover panel for a change of output only.
void TestOutputStrips::sameChannelAgainRefreshesNothing()
{
    storeOutput(3, [](OutputCh &out) { out.hpFreq = 250; });
    UIMEQ page;
    page.flashPage();
    showActive(&page);
    auto *strips = page.findChild<UIOutCh *>();
    auto *highPass = child<QLineEdit>(page.findChild<UIOutHLFilter *>(), "leFreqH");
    auto *stripCH = child<QPushButton>(strips->findChild<UIOutChItem *>(QStringLiteral("lyCH4")), "btnCH");
    // The first click changes the current output from 0 to 3, so the crossover panel is refreshed
    // and shows the stored 250 Hz.
    QTest::mouseClick(stripCH, Qt::LeftButton);
    QCOMPARE(highPass->text(), QStringLiteral("250Hz"));

    // Changed behind the page's back. The 250 Hz that stays on screen proves that neither the
    // second click nor the volume refresh reaches the crossover panel, while flashPage() does.
    storeOutput(3, [](OutputCh &out) { out.hpFreq = 260; });
    QTest::mouseClick(stripCH, Qt::LeftButton);
    QCOMPARE(highPass->text(), QStringLiteral("250Hz"));
    page.refreshOutputVolumes();
    QCOMPARE(highPass->text(), QStringLiteral("250Hz"));
    page.flashPage();
    QCOMPARE(highPass->text(), QStringLiteral("260Hz"));
}

// Code 6 selects the graph's crossover marker; any other code only logs.
void TestOutputStrips::crossoverNotificationsReachTheGraph()
{
    UIMEQ page;
    page.flashPage();
    showActive(&page);
    auto *panel = page.findChild<UIOutHLFilter *>();
    auto *graph = page.findChild<UIEQGraph *>();
    auto *low = graph->findChild<UIEQPoint *>(QStringLiteral("PassL"));
    // Runs the real path: the press in the low-pass field makes the panel notify the page, which
    // selects the matching marker in the graph.
    QTest::mouseClick(child<QLineEdit>(panel, "leFreqL"), Qt::LeftButton);
    QVERIFY(low->isSelected());

    LogCapture log;
    // Clears the marker first, so that if code 5 selected it by mistake the check below would
    // fail.
    graph->selectCrossover(0);
    // Sent by hand. The log capture has to exist before this line, as the message is written
    // during the call.
    emit panel->sendUIOutHLFilter_singals_Update(5, 1);
    QVERIFY(!low->isSelected());
    QVERIFY(LogCapture::contains(QStringLiteral("recUIOutHLFilter_singals_Update ch: 1")));
}

void TestOutputStrips::typeChoiceRefreshesThePage()
{
    UIMEQ page;
    page.flashPage();
    showActive(&page);
    auto *strip = page.findChild<UIOutChItem *>(QStringLiteral("lyCH6"));
    QTest::mouseClick(child<QPushButton>(strip, "btnSpeakType"), Qt::LeftButton);
    QMenu *menu = strip->findChild<QMenu *>();
    entry(menu, QStringLiteral("前置右中频"))->trigger();
    menu->hide();
    // lyCH6 is output 5, which the press on its button has made current. The crossover panel must
    // then show the frequencies that came with the chosen type.
    QCOMPARE(int(gMac.var.curChannel), 5);
    auto *panel = page.findChild<UIOutHLFilter *>();
    QCOMPARE(child<QLineEdit>(panel, "leFreqH")->text(), QStringLiteral("600Hz"));
    QCOMPARE(child<QLineEdit>(panel, "leFreqL")->text(), QStringLiteral("3150Hz"));
    QVERIFY(child<QGroupBox>(strip, "gbAll")->styleSheet() == outStripSelectedStyle);

    // The crossover panel's reset reaches the strips.
    auto *reset = page.findChild<UIOutHLFilter *>();
    // Arranged before the click that opens the dialog, because a modal dialog would hold up that
    // click and the test couldn't go on to answer it.
    clickWhenModal(reset->findChild<QDialog *>(QStringLiteral("DialogOutSpeakType")), "btnClean");
    QTest::mouseClick(child<QPushButton>(reset, "btnReset"), Qt::LeftButton);
    QCOMPARE(child<QPushButton>(strip, "btnSpeakType")->text(), QStringLiteral("空"));
}

void TestOutputStrips::crossoverCommitKeepsTheKeyboard_data()
{
    QTest::addColumn<QString>("typedBefore");  // "", "band gain" or "strip delay"
    QTest::addColumn<bool>("slopeList");       // the crossover worked with the slope list's keys, or its frequency edit
    QTest::newRow("first edit on the page") << "" << false;
    QTest::newRow("after a band row's gain was typed into") << "band gain" << false;
    QTest::newRow("a slope chosen with the keys") << "" << true;
    QTest::newRow("from a strip's typed delay to the slope list") << "strip delay" << true;
}

// The page's refresh after a crossover edit, and a strip's commit when the
// keyboard leaves it, keep the keyboard where the user moved it: keys typed
// next must not land in a strip's volume or delay, nor in the gain of the band
// row used before.
void TestOutputStrips::crossoverCommitKeepsTheKeyboard()
{
    QFETCH(QString, typedBefore);
    QFETCH(bool, slopeList);
    // A slope away from either end of the list, so the keys below can go down and up: 3, 4, 3, 2.
    storeOutput(0, [](OutputCh &out) { out.hpSlope = 3; });
    UIMEQ page;
    page.flashPage();
    showActive(&page);
    // As the window leaves it whenever it shows the page.
    gMac.var.curPage = PAGE_FUN_OUTPUT;
    constexpr int band = 2;
    if (typedBefore == QLatin1String("band gain")) {
        // The rows are numbered from 1 in their names, so eqItem_3 is band index 2. A typed 1 dB
        // is stored as 610, on the same scale as the volume.
        auto *gain = child<QLineEdit>(child<QWidget>(&page, "eqItem_3"), "leG");
        pressTypeAndReturn(gain, QStringLiteral("1"));
        QCOMPARE(int(storedOutput(0).EQ[band].gain), 610);
    }
    if (typedBefore == QLatin1String("strip delay")) {
        auto *delay = child<QLineEdit>(page.findChild<UIOutChItem *>(QStringLiteral("lyCH1")), "leDelayVal");
        QTest::mouseClick(delay, Qt::LeftButton);
        // Lets work queued by the press finish before the typing, as the press also selects the
        // field's text and that may arrive late.
        QCoreApplication::processEvents();
        QTest::keyClicks(delay, QStringLiteral("1"));
        QVERIFY(delay->hasFocus());
    }
    // Read after the typing above, so it holds 610 where a gain was typed; the check at the end is
    // for changes made by later keys.
    const int bandGain = storedOutput(0).EQ[band].gain;
    const int delayBefore = storedOutput(0).delay;
    auto *panel = page.findChild<UIOutHLFilter *>();
    if (slopeList) {
        auto *slope = child<QComboBox>(panel, "cbDBH");
        // As a Tab that lands on the list: the strip's delay commits on the way.
        slope->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), slope);
        // The keys go to whichever widget has the focus and not to the list by name, so a refresh
        // that moved the keyboard would send them to the wrong field and be caught.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up})
            QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(int(storedOutput(0).hpSlope), 2);
        QCOMPARE(QApplication::focusWidget(), slope);
        // The 1 typed into the strip is 1 ms, committed as 48 samples when the focus moved to the
        // list. Where nothing was typed the delay must not change.
        QCOMPARE(int(storedOutput(0).delay), typedBefore.isEmpty() ? delayBefore : 48);
    } else {
        auto *highPass = child<QLineEdit>(panel, "leFreqH");
        pressTypeAndReturn(highPass, QStringLiteral("500"));
        QCOMPARE(int(storedOutput(0).hpFreq), 500);
        QCOMPARE(QApplication::focusWidget(), highPass);
        // The edit was committed with Return, and the field must still hold the keyboard: the key
        // steps the frequency on from 500, where a lost focus would change a volume or a gain.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(int(storedOutput(0).hpFreq), 515);
    }
    QCOMPARE(int(storedOutput(0).volume), 600);
    QCOMPARE(int(storedOutput(0).EQ[band].gain), bandGain);
}

QTEST_MAIN(TestOutputStrips)
#include "tst_output_strips.moc"
