// The EQ panel as the user works it: channel buttons, reset, bypass and
// restore, the mode switches, and how its rows, graph and bypass button keep
// each other current.
#include "pages/eq/UIEQ.h"
#include "pages/eq/UIEQGraph.h"
#include "pages/eq/UIEQItem.h"
#include "pages/eq/UIEQPoint.h"

#include "OutputRecord.h"
#include "PageState.h"
#include "ScreenHelpers.h"

#include "screenkit/DialogACK.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/Styles.h"
#include "device/EqTables.h"
#include "device/MacData.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Output indices count from 0, the channel buttons from 1: output 4 belongs to button BtnEQCH_5.
// `partner` is the output the link tests tie to it.
constexpr int channel = 4;
constexpr int partner = 5;
using Gains = std::array<int, 31>;

// Gains are stored in tenths of a dB with 600 as 0 dB: 560 is -4.0 dB, 630 is +3.0 dB and 720 is
// +12.0 dB.
Gains gainsOf(const OutputCh &out)
{
    Gains gains;
    for (int b = 0; b < 31; ++b)
        gains[std::size_t(b)] = out.EQ[b].gain;
    return gains;
}

// Reads the copy of the gains that bypass keeps per output and restore writes back; it lives in
// gMac.var, apart from the output record.
Gains savedGains(int ch = channel)
{
    Gains gains;
    std::copy(std::begin(gMac.var.gainBackup[ch]), std::end(gMac.var.gainBackup[ch]), gains.begin());
    return gains;
}

Gains flat()
{
    Gains gains;
    gains.fill(600);
    return gains;
}

// Gains off 0 dB on every third band.
Gains tuned()
{
    Gains gains = flat();
    // Bands 0, 3, ... 30 get 560, 563, ... 590. None of them reaches 600, so each differs from
    // flat() and from its neighbours, and a restore into the wrong band would show.
    for (std::size_t b = 0; b < gains.size(); b += 3)
        gains[b] = 560 + int(b);
    return gains;
}

// Changes nothing but the gains, so a test can set frequencies, mode or crossover separately,
// before or after this call.
void storeGains(const Gains &gains, int ch = channel)
{
    storeOutput(ch, [&](OutputCh &out) {
        for (int b = 0; b < 31; ++b)
            out.EQ[b].gain = quint16(gains[std::size_t(b)]);
    });
}

// Searches the whole subtree, and returns null if no widget of that type has the name.
template <typename T = QPushButton> T *child(const QWidget &parent, const QString &name)
{
    return parent.findChild<T *>(name);
}

// The question the confirmation asked, where it stood, and the answer given.
struct Asked
{
    // `shown` stays false until the dialog really appears, which is how tests prove that no
    // question was asked.
    QString question;
    QRect frame;
    bool shown = false;
};

// Arms an answer for the next confirmation and must be called before the click that raises it,
// because that click does not return until the dialog is closed. The text and position are copied
// while the dialog is up.
std::shared_ptr<Asked> answerNext(const UIEQ &panel, bool confirm)
{
    // Shared between the caller and the handler, since the handler may run late or not at all and
    // must not write into a result that is gone.
    auto asked = std::make_shared<Asked>();
    auto *dialog = panel.findChild<DialogACK *>();
    actWhenShown(dialog, [dialog, asked, confirm] {
        asked->shown = true;
        asked->question = dialog->findChild<QLabel *>(QStringLiteral("lbMsg"))->text();
        asked->frame = dialog->frameGeometry();
        QVERIFY(dialog->isModal() || QApplication::activeModalWidget() == dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(confirm ? "btnOK" : "btnCancel"), Qt::LeftButton);
    });
    return asked;
}

// The panel on output `channel`, refreshed as the page refreshes it.
struct Panel
{
    UIEQ panel;
    // Declared after `panel` because members are initialised in order and this search needs the
    // finished panel.
    UIEQGraph *graph = panel.findChild<UIEQGraph *>(QStringLiteral("eqGraph"));

    // Showing the panel makes the isVisible() checks meaningful; retranslate() then loads the
    // texts and the current output. Records stored before construction are therefore on screen,
    // while later changes need another refresh or an action on the panel.
    Panel()
    {
        panel.show();
        panel.retranslate();
    }

    QPushButton *bypass() const { return child(panel, QStringLiteral("BtnResetGain")); }
    QPushButton *reset() const { return child(panel, QStringLiteral("BtnResetEQ")); }
    QPushButton *channelButton(int n) const { return child(panel, QStringLiteral("BtnEQCH_%1").arg(n)); }
    // `band` counts from 0 and the row names from 1, so band 9 is eqItem_10.
    UIEQItem *row(int band) const { return child<UIEQItem>(panel, QStringLiteral("eqItem_%1").arg(band + 1)); }
    QLineEdit *gainEdit(int band) const { return child<QLineEdit>(*row(band), QStringLiteral("leG")); }

    // Clicks `button` and answers the question it asks.
    std::shared_ptr<Asked> clickAndAnswer(QPushButton *button, bool confirm)
    {
        // The order matters: click() blocks inside the modal dialog, so the answer must be armed
        // first. When click() returns, the answer has already taken effect.
        auto asked = answerNext(panel, confirm);
        button->click();
        return asked;
    }
};

// Bypass and Restore are the same button in two states; the other commands have a button each.
enum class Command { Reset, Bypass, Restore, ToGraphic, ToParametric };

void run(Panel &p, Command command, bool confirm)
{
    switch (command) {
    case Command::Reset:
        p.clickAndAnswer(p.reset(), confirm);
        break;
    case Command::Bypass:
    // Which of the two happens depends on the state of the panel, not on `command`. A caller that
    // wants Restore has to confirm a bypass first.
    case Command::Restore:
        p.clickAndAnswer(p.bypass(), confirm);
        break;
    case Command::ToGraphic:
        p.clickAndAnswer(child(p.panel, QStringLiteral("RBGEQ")), confirm);
        break;
    case Command::ToParametric:
        p.clickAndAnswer(child(p.panel, QStringLiteral("RBPEQ")), confirm);
        break;
    }
}

} // namespace

// Lets Command travel through QTest's data columns, which hold QVariants. The macro must stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)

class TestEqPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void channelButtonsByOutputCount_data();
    void channelButtonsByOutputCount();
    void startShowsTheTextsAndAsksToRestore();
    void bypassThenRestore();
    void secondBypassOverwritesTheSavedGains();
    void restoreAfterResetOrModeSwitchGivesZeroDb_data();
    void restoreAfterResetOrModeSwitchGivesZeroDb();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void linkedPartnerGetsBandsAndCrossover_data();
    void linkedPartnerGetsBandsAndCrossover();
    void switchToTheModeItHasAsksNothing();
    void overlaysSurviveAChannelChange();
    void rowsGraphAndBypassButtonFollowEachOther();
    void rowSelectionRunsTheLink();
    void crossoverMarkersReachThePage();
    void crossoverCodeDrawsItsMarkerLarge_data();
    void crossoverCodeDrawsItsMarkerLarge();
    void noInputDuringATransfer();
    void popupTimerRunsOnlyWhileThePopupCounts_data();
    void popupTimerRunsOnlyWhileThePopupCounts();
};

// The reset comes first, as the values below would not survive it. The window centre is an
// arbitrary point that bypassThenRestore checks the dialog's position against.
void TestEqPanel::init()
{
    resetPageState();
    gMac.var.curChannel = channel;
    gMac.var.winCenterX = 700;
    gMac.var.winCenterY = 420;
}

void TestEqPanel::channelButtonsByOutputCount_data()
{
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("visible");

    QTest::newRow("6") << 6 << 6;
    // Seven is the odd case: it shows all sixteen buttons instead of the first seven.
    QTest::newRow("7: all") << 7 << 16;
    QTest::newRow("8") << 8 << 8;
    QTest::newRow("10") << 10 << 10;
    QTest::newRow("12") << 12 << 12;
    QTest::newRow("16: all") << 16 << 16;
}

void TestEqPanel::channelButtonsByOutputCount()
{
    QFETCH(int, outputs);
    QFETCH(int, visible);

    // The output count matters only while the panel is built. It is put back before the first
    // comparison, because a failing QCOMPARE leaves the function and would pass the changed count
    // on to later tests.
    const quint16 usual = gMac.OutMaxCh;
    gMac.OutMaxCh = quint16(outputs);
    Panel p;
    gMac.OutMaxCh = usual;
    for (int n = 1; n <= 16; ++n) {
        QCOMPARE(p.channelButton(n)->isVisible(), n <= visible);
        QCOMPARE(p.channelButton(n)->text(), QString::number(n));
        QCOMPARE(p.channelButton(n)->styleSheet(), eqChannelButtonOffStyle);
    }
}

void TestEqPanel::startShowsTheTextsAndAsksToRestore()
{
    // The labels show half the span in each direction: 400 tenths give +20dB and -20dB, 240 give
    // +12dB. `wide` keeps its labels after the span is set back, since they were written when it
    // was built.
    gMac.gainSpan = 400;
    Panel wide;
    gMac.gainSpan = 240;
    QCOMPARE(child<QLabel>(wide.panel, QStringLiteral("lbGMax"))->text(), QStringLiteral("+20dB"));
    QCOMPARE(child<QLabel>(wide.panel, QStringLiteral("lbGMin"))->text(), QStringLiteral("-20dB"));

    Panel p;
    QCOMPARE(child<QLabel>(p.panel, QStringLiteral("lbGMax"))->text(), QStringLiteral("+12dB"));
    for (const char *hidden : {"lbGMax", "lbGMin", "lbZero", "RBGEQ", "RBPEQ"})
        QVERIFY(child<QWidget>(p.panel, QLatin1String(hidden))->isHidden());
    // With every gain at 0 dB there is nothing to bypass: the button has the restore icon and asks
    // the restore question, although its text is still the one for bypass.
    QCOMPARE(p.bypass()->text(), QStringLiteral("直通均衡"));
    QVERIFY(sameIcon(p.bypass()->icon(), QStringLiteral(":/images/eqrestore.png")));
    QCOMPARE(child<QLabel>(p.panel, QStringLiteral("lbQ"))->text(), QStringLiteral("Q值"));
    QCOMPARE(p.reset()->text(), QStringLiteral("重置均衡"));
    // Every saved gain starts at 0 dB.
    for (int ch = 0; ch < 16; ++ch)
        QCOMPARE(savedGains(ch), flat());

    const auto asked = p.clickAndAnswer(p.bypass(), true);
    QCOMPARE(asked->question, QStringLiteral("确定恢复所有均衡？"));
    QCOMPARE(gainsOf(storedOutput(channel)), flat());

    // Language 1 gives English texts. The labels change only with retranslate(), and the next
    // question comes up in the new language too.
    gMac.var.language = 1;
    p.panel.retranslate();
    QCOMPARE(p.bypass()->text(), QStringLiteral("Bypass EQ"));
    QCOMPARE(child<QLabel>(p.panel, QStringLiteral("lbType"))->text(), QStringLiteral("Type"));
    const auto english = p.clickAndAnswer(p.reset(), false);
    QCOMPARE(english->question, QStringLiteral("Resetting the EQ will erase all settings. Do you want to continue?"));
}

void TestEqPanel::bypassThenRestore()
{
    storeGains(tuned());
    Panel p;
    QCOMPARE(p.bypass()->text(), QStringLiteral("直通"));
    QCOMPARE(p.bypass()->styleSheet(), eqBypassStyle);
    QVERIFY(sameIcon(p.bypass()->icon(), QStringLiteral(":/images/eqth.png")));

    const auto bypassed = p.clickAndAnswer(p.bypass(), true);
    QCOMPARE(bypassed->question, QStringLiteral("确定直通所有均衡？"));
    // Centred on the main window.
    const QRect frame = bypassed->frame;
    // The dialog's frame is centred with integer halves: a frame 301 wide would start at 700 - 150
    // = 550.
    QCOMPARE(frame.topLeft(), QPoint(700 - frame.width() / 2, 420 - frame.height() / 2));
    QCOMPARE(gainsOf(storedOutput(channel)), flat());
    // Bypass saves the gains before it flattens them; in the other order the backup would hold 0
    // dB and restore would have nothing to bring back.
    QCOMPARE(savedGains(), tuned());
    QCOMPARE(p.bypass()->text(), QStringLiteral("恢复"));
    QCOMPARE(p.bypass()->styleSheet(), eqRestoreStyle);
    QCOMPARE(p.gainEdit(0)->text(), QStringLiteral("0.0"));

    const auto restored = p.clickAndAnswer(p.bypass(), true);
    QCOMPARE(restored->question, QStringLiteral("确定恢复所有均衡？"));
    QCOMPARE(gainsOf(storedOutput(channel)), tuned());
    QCOMPARE(p.bypass()->text(), QStringLiteral("直通"));
    // Band 0 was stored as 560, and (560 - 600) / 10 is shown as -4.0.
    QCOMPARE(p.gainEdit(0)->text(), QStringLiteral("-4.0"));
}

void TestEqPanel::secondBypassOverwritesTheSavedGains()
{
    storeGains(tuned());
    Panel p;
    p.clickAndAnswer(p.bypass(), true);

    // One gain edited in its row turns the button back to bypass.
    QLineEdit *gain = p.gainEdit(7);
    // Selecting the old text lets the typed 3 replace it instead of being added to it. Return
    // commits the edit: 600 + 3 * 10 = 630.
    gain->selectAll();
    QTest::keyClicks(gain, QStringLiteral("3"));
    QTest::keyClick(gain, Qt::Key_Return);
    QCOMPARE(int(storedOutput(channel).EQ[7].gain), 630);
    QCOMPARE(p.bypass()->text(), QStringLiteral("直通"));

    p.clickAndAnswer(p.bypass(), true);
    // The second bypass saves what is in the record now, which is 0 dB except for band 7. The
    // tuned gains of the first bypass are gone for good, and the restore below brings back only
    // the edited band.
    Gains expected = flat();
    expected[7] = 630;
    QCOMPARE(savedGains(), expected);
    p.clickAndAnswer(p.bypass(), true);
    QCOMPARE(gainsOf(storedOutput(channel)), expected);
}

void TestEqPanel::restoreAfterResetOrModeSwitchGivesZeroDb_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("question");

    // `mode` is the mode the output has before the command: 0 is parametric, 1 is graphic.
    QTest::newRow("reset") << Command::Reset << 0 << "是否重置均衡？";
    QTest::newRow("to graphic") << Command::ToGraphic << 0 << "是否由参量均衡切换到图示均衡？（所有设置将会丢失）";
    QTest::newRow("to parametric") << Command::ToParametric << 1
                                   << "是否由图示均衡切换到参量均衡？（所有设置将会丢失）";
}

void TestEqPanel::restoreAfterResetOrModeSwitchGivesZeroDb()
{
    QFETCH(Command, command);
    QFETCH(int, mode);
    QFETCH(QString, question);

    storeGains(tuned());
    // The values 777 and 123 are there to be told apart from the defaults: the band frequency has
    // to go back to its default, while the crossover frequency has to survive.
    storeOutput(channel, [mode](OutputCh &out) {
        out.eqMode = quint8(mode);
        out.EQ[3].freq = 777;
        out.hpFreq = 123;
    });
    Panel p;
    // Fills the backup with the tuned gains, so finding it flat afterwards proves that the command
    // cleared it.
    p.clickAndAnswer(p.bypass(), true);
    QCOMPARE(savedGains(), tuned());

    QPushButton *button = command == Command::Reset ? p.reset()
        : command == Command::ToGraphic             ? child(p.panel, QStringLiteral("RBGEQ"))
                                                    : child(p.panel, QStringLiteral("RBPEQ"));
    const auto asked = p.clickAndAnswer(button, true);
    QCOMPARE(asked->question, question);
    const OutputCh after = storedOutput(channel);
    // Compares the whole band array with the default record, so frequencies and the other band
    // fields must be reset along with the gains.
    QCOMPARE(std::memcmp(after.EQ, gMac.defaultRec.output[channel].EQ, sizeof after.EQ), 0);
    QCOMPARE(int(after.hpFreq), 123);
    QCOMPARE(savedGains(), flat());
    // A reset keeps the mode; a switch turns 0 into 1 and 1 into 0.
    QCOMPARE(int(after.eqMode), command == Command::Reset ? mode : 1 - mode);
    QCOMPARE(p.row(3)->findChild<QLineEdit *>(QStringLiteral("leF"))->text(), QString::number(after.EQ[3].freq));

    // The button still offers restore: it gives 0 dB everywhere.
    p.clickAndAnswer(p.bypass(), true);
    QCOMPARE(gainsOf(storedOutput(channel)), flat());
}

void TestEqPanel::cancelChangesNothing_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("reset") << Command::Reset;
    QTest::newRow("bypass") << Command::Bypass;
    QTest::newRow("restore") << Command::Restore;
    QTest::newRow("to graphic") << Command::ToGraphic;
}

void TestEqPanel::cancelChangesNothing()
{
    QFETCH(Command, command);

    storeGains(tuned());
    Panel p;
    // Only a confirmed bypass turns the button to restore, so this step has to come before the
    // state is recorded.
    if (command == Command::Restore)
        p.clickAndAnswer(p.bypass(), true);
    // The backup gets 500 to 530, values found neither in tuned() nor in flat(). Had a cancelled
    // command saved or cleared the gains, the comparison would show it.
    for (int b = 0; b < 31; ++b)
        gMac.var.gainBackup[channel][b] = 500 + b;
    const OutputCh before = storedOutput(channel);
    const Gains saved = savedGains();
    const QString label = p.bypass()->text();
    const QString style = p.bypass()->styleSheet();

    run(p, command, false);

    // Compares the complete record, not only the gains, and then the backup and the look of the
    // button.
    QVERIFY(sameOutputBytes(storedOutput(channel), before));
    QCOMPARE(savedGains(), saved);
    QCOMPARE(p.bypass()->text(), label);
    QCOMPARE(p.bypass()->styleSheet(), style);
}

void TestEqPanel::linkedPartnerGetsBandsAndCrossover_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("bypass") << Command::Bypass;
    QTest::newRow("restore") << Command::Restore;
    QTest::newRow("reset") << Command::Reset;
    QTest::newRow("to graphic") << Command::ToGraphic;
}

void TestEqPanel::linkedPartnerGetsBandsAndCrossover()
{
    QFETCH(Command, command);

    storeGains(tuned());
    storeOutput(channel, [](OutputCh &out) { out.hpFreq = 150; });
    // The odd volume marks a field the link must leave alone here: these commands carry over bands
    // and crossover, not the level.
    storeOutput(partner, [](OutputCh &out) { out.volume = 333; });
    Panel p;
    // Done before the link is switched on, so this preparing bypass cannot reach the partner.
    if (command == Command::Restore)
        p.clickAndAnswer(p.bypass(), true);
    gMac.var.linkOn = 1;
    gMac.var.linkTab[channel] = {partner, 1};
    // 610 marks the partner's backup. Bypass, reset and mode switch rewrite the backup of the
    // current output, but the partner's has to keep its own values.
    for (int b = 0; b < 31; ++b)
        gMac.var.gainBackup[partner][b] = 610;

    run(p, command, true);

    const OutputCh own = storedOutput(channel), other = storedOutput(partner);
    QCOMPARE(std::memcmp(other.EQ, own.EQ, sizeof own.EQ), 0);
    QCOMPARE(int(other.hpFreq), 150);
    // The mode is not carried over: after the switch to graphic the current output has mode 1 and
    // its partner still 0.
    QCOMPARE(int(other.eqMode), 0);
    QCOMPARE(int(other.volume), 333);
    Gains partnerSaved;
    partnerSaved.fill(610);
    QCOMPARE(savedGains(partner), partnerSaved);
}

void TestEqPanel::switchToTheModeItHasAsksNothing()
{
    Panel p;
    // Armed although no dialog is expected: if one did appear, it would be cancelled instead of
    // blocking the test, and `shown` would record it.
    const auto asked = answerNext(p.panel, false);
    child(p.panel, QStringLiteral("RBPEQ"))->click();
    // The mode is changed in the record without refreshing the panel, so the click below has to go
    // by the stored mode to stay silent.
    storeOutput(channel, [](OutputCh &out) { out.eqMode = 1; });
    child(p.panel, QStringLiteral("RBGEQ"))->click();
    // Gives a handler that is still pending the time to run before `shown` is read.
    QTest::qWait(20);
    QVERIFY(!asked->shown);
    QCOMPARE(int(storedOutput(channel).eqMode), 1);
}

void TestEqPanel::overlaysSurviveAChannelChange()
{
    Panel p;
    // Turns on the overlays of output 8 and of the current output 4. Styles are indexed from 0, so
    // button 9 takes entry 8.
    QTest::mouseClick(p.channelButton(9), Qt::LeftButton);
    QTest::mouseClick(p.channelButton(channel + 1), Qt::LeftButton);
    QCOMPARE(p.channelButton(9)->styleSheet(), eqChannelButtonStyles[8]);
    QCOMPARE(p.channelButton(channel + 1)->styleSheet(), eqChannelButtonStyles[channel]);
    QCOMPARE(eqChannelButtonStyles[15],
             QStringLiteral("background-color: rgb(53, 130, 204);color:rgba(255, 255, 255,255);"));

    // The baseline for counting. The graph is grabbed before the next comparison, which forces a
    // paint, so curves worked out while drawing are included.
    const int computed = p.graph->curvesComputed();
    gMac.var.curChannel = 0;
    // Setting curChannel does not move the panel by itself; this refresh makes the rows and graph
    // follow.
    p.panel.retranslate();
    QCOMPARE(p.channelButton(9)->styleSheet(), eqChannelButtonStyles[8]);
    QCOMPARE(p.row(0)->channel(), 0);
    // Output 8's overlay was computed already; output 0 is new.
    p.graph->grab();
    QCOMPARE(p.graph->curvesComputed(), computed + 1);

    // A second click on the same button takes its overlay off again.
    QTest::mouseClick(p.channelButton(9), Qt::LeftButton);
    QCOMPARE(p.channelButton(9)->styleSheet(), eqChannelButtonOffStyle);
}

void TestEqPanel::rowsGraphAndBypassButtonFollowEachOther()
{
    constexpr int band = 9;
    storeOutput(channel, [](OutputCh &out) { out.EQ[band].freq = 1000; });
    Panel p;
    gMac.var.eqFocus = PAGE_FUN_EQ;
    auto *point = p.graph->findChild<UIEQPoint *>(QStringLiteral("F_%1").arg(band + 1));
    // The mouse events go to the graph, not to the marker, so the position is in the graph's
    // coordinates: the marker's corner plus 8 pixels, which lies inside it.
    const QPoint at = point->pos() + QPoint(8, 8);
    sendMouse(p.graph, QEvent::MouseButtonPress, at, p.graph->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(int(gMac.var.curEQ), band);
    // The band's row is the selected one: its gain edit is the active field.
    QCOMPARE(p.gainEdit(band)->styleSheet(), eqItemActiveEditStyle);
    QCOMPARE(p.gainEdit(0)->styleSheet(), eqItemEditStyle);

    // Dragging to the top edge, y = 0, asks for the highest gain. With a span of 240 that is 600 +
    // 240 / 2 = 720, or +12.0 dB.
    const QPoint top(at.x(), 0);
    // A move has no button that caused it, only buttons held down, so the left button is passed in
    // the second place alone. Without it the graph would see no drag.
    sendMouse(p.graph, QEvent::MouseMove, top, p.graph->mapToGlobal(top), Qt::NoButton, Qt::LeftButton);
    sendMouse(p.graph, QEvent::MouseButtonRelease, top, p.graph->mapToGlobal(top), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(int(storedOutput(channel).EQ[band].gain), 720);
    QCOMPARE(p.gainEdit(band)->text(), QStringLiteral("12.0"));
    QCOMPARE(p.bypass()->text(), QStringLiteral("直通"));
}

void TestEqPanel::rowSelectionRunsTheLink()
{
    Panel p;
    // Stored after the panel was built, so the panel has not yet reacted to the new gain. The
    // click on the row has to bring the button up to date.
    storeOutput(channel, [](OutputCh &out) { out.EQ[2].gain = 650; });
    gMac.var.linkOn = 1;
    gMac.var.linkTab[channel] = {partner, 1};
    QTest::mouseClick(p.gainEdit(2), Qt::LeftButton);
    QCOMPARE(int(gMac.var.curEQ), 2);
    // Selecting the row is enough to copy to the partner; no value was edited.
    QCOMPARE(int(storedOutput(partner).EQ[2].gain), 650);
    QCOMPARE(p.bypass()->text(), QStringLiteral("直通"));
}

void TestEqPanel::crossoverMarkersReachThePage()
{
    Panel p;
    QSignalSpy crossover(&p.panel, &UIEQ::sendEQGraphHLPassDataChange);
    auto *high = p.graph->findChild<UIEQPoint *>(QStringLiteral("PassH"));
    auto *low = p.graph->findChild<UIEQPoint *>(QStringLiteral("PassL"));
    const QPoint at = high->pos() + QPoint(8, 8);
    sendMouse(p.graph, QEvent::MouseButtonPress, at, p.graph->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton);
    sendMouse(p.graph, QEvent::MouseButtonRelease, at, p.graph->mapToGlobal(at), Qt::LeftButton, Qt::NoButton);
    // Press and release on the marker give one signal together, not one each.
    QCOMPARE(crossover.count(), 1);
    QVERIFY(high->isSelected());

    // Selection from the page's side: 1 picks the low-pass marker, 0 the high-pass one. The count
    // must stay at 1, because a signal sent in answer to the page's own call would come back to
    // the page.
    p.panel.selectPassMarker(1);
    QVERIFY(low->isSelected());
    QVERIFY(!high->isSelected());
    p.panel.selectPassMarker(0);
    QVERIFY(high->isSelected());
    QCOMPARE(crossover.count(), 1);
}

void TestEqPanel::crossoverCodeDrawsItsMarkerLarge_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("highLarge");
    QTest::addColumn<bool>("lowLarge");
    QTest::addColumn<QString>("tip");
    QTest::newRow("high-pass edit") << 0 << true << false << "150Hz";
    QTest::newRow("low-pass edit") << 1 << false << true << "9000Hz";
    // Before the crossover panel had an edit selected: the tip, no marker.
    QTest::newRow("none selected yet") << 255 << false << false << "9000Hz";
}

// Read off the picture: a marker drawn large shows a wide disc of the
// selected blue where a small one shows its dark slate dot.
void TestEqPanel::crossoverCodeDrawsItsMarkerLarge()
{
    QFETCH(int, code);
    QFETCH(bool, highLarge);
    QFETCH(bool, lowLarge);
    QFETCH(QString, tip);
    storeOutput(channel, [](OutputCh &out) {
        out.hpFreq = 150;
        out.lpFreq = 9000;
    });
    gMac.var.curChannel = channel;
    Panel p;
    p.panel.retranslate();
    p.panel.selectPassMarker(code);

    // Grabbing paints the graph as it stands, so the test judges what is drawn and not a flag in
    // the marker.
    const QImage picture = p.graph->grab().toImage();
    const auto drawnLarge = [&picture](const QWidget *marker) {
        const QColor selectedBlue(0x39, 0x9f, 0xff);
        // A square of 25 by 25 pixels around the middle of the marker, from 12 pixels before the
        // centre to 12 after it.
        const QRect around(marker->geometry().center() - QPoint(12, 12), QSize(25, 25));
        int blue = 0;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Adds 1 for each pixel whose three colour differences sum to less than 40, so
                // slightly blended pixels still count. The additions bind tighter than the
                // comparison.
                blue += qAbs(c.red() - selectedBlue.red()) + qAbs(c.green() - selectedBlue.green())
                        + qAbs(c.blue() - selectedBlue.blue()) < 40;
            }
        }
        // More than 60 of the 625 pixels must be blue, so a few stray ones from a curve do not
        // pass for a large marker.
        return blue > 60;
    };
    QCOMPARE(drawnLarge(p.graph->findChild<UIEQPoint *>(QStringLiteral("PassH"))), highLarge);
    QCOMPARE(drawnLarge(p.graph->findChild<UIEQPoint *>(QStringLiteral("PassL"))), lowLarge);
    auto *frequencyTip = p.graph->findChild<QLabel *>(QStringLiteral("HLFreq"));
    QVERIFY(frequencyTip->isVisible());
    QCOMPARE(frequencyTip->text(), tip);
}

void TestEqPanel::noInputDuringATransfer()
{
    storeGains(tuned());
    Panel p;
    const OutputCh before = storedOutput(channel);
    // Armed to confirm, not to cancel: if a question did get through, its command would change the
    // record and the checks below would fail.
    const auto asked = answerNext(p.panel, true);
    // Set after the panel is built, so the lock has to work on a panel already in use.
    gMac.var.progressShown = 1;

    for (QPushButton *button : {p.reset(), p.bypass(), child(p.panel, QStringLiteral("RBGEQ")), p.channelButton(3)})
        QTest::mouseClick(button, Qt::LeftButton);
    auto *point = p.graph->findChild<UIEQPoint *>(QStringLiteral("F_1"));
    // The same drag that raises a band to the top gain in rowsGraphAndBypassButtonFollowEachOther;
    // here it must have no effect.
    const QPoint at = point->pos() + QPoint(8, 8), top(at.x(), 0);
    sendMouse(p.graph, QEvent::MouseButtonPress, at, p.graph->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton);
    sendMouse(p.graph, QEvent::MouseMove, top, p.graph->mapToGlobal(top), Qt::NoButton, Qt::LeftButton);
    sendMouse(p.graph, QEvent::MouseButtonRelease, top, p.graph->mapToGlobal(top), Qt::LeftButton, Qt::NoButton);
    QLineEdit *gain = p.gainEdit(1);
    QWheelEvent wheel(gain->rect().center(), gain->mapToGlobal(gain->rect().center()), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marks the hand-made event as coming from the window system, and notify() then delivers it
    // through the application, the way a real wheel turn arrives.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(gain, &wheel);
    QTest::qWait(20);

    QVERIFY(!asked->shown);
    QVERIFY(sameOutputBytes(storedOutput(channel), before));
    // The backup is still at 0 dB; a bypass that slipped through would have put the tuned gains
    // there.
    QCOMPARE(savedGains(), flat());
    QCOMPARE(p.channelButton(3)->styleSheet(), eqChannelButtonOffStyle);
    gMac.var.progressShown = 0;
}

void TestEqPanel::popupTimerRunsOnlyWhileThePopupCounts_data()
{
    QTest::addColumn<bool>("closedByHand");
    QTest::newRow("hides on the twentieth tick") << false;
    QTest::newRow("closed by hand") << true;
}

// The popup runs modally for twenty 100 ms ticks; the panel's timer runs
// only while it counts them.
void TestEqPanel::popupTimerRunsOnlyWhileThePopupCounts()
{
    QFETCH(bool, closedByHand);
    Panel p;
    auto *popup = p.panel.findChild<DialogShowMsg *>();
    // Only direct children are searched, which leaves out timers of nested widgets such as the
    // popup. Exactly one is expected: the timer that counts the popup's ticks.
    const auto timers = p.panel.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(timers.size(), 1);
    QTimer *timer = timers.first();
    QVERIFY(!timer->isActive());

    bool modal = false, countingWhileShown = false, shownAfter19 = false;
    QString seen;
    actWhenShown(popup, [&] {
        modal = QApplication::activeModalWidget() == popup;
        seen = popupText(popup);
        countingWhileShown = timer->isActive() && timer->interval() == 100;
        // Closing early skips the ticks, so `shownAfter19` keeps its false in this row, and the
        // timer has to stop without reaching its count.
        if (closedByHand) {
            popup->reject();
            return;
        }
        // The ticks are called by name through the meta-object, so the test need not wait out the
        // two seconds. After 19 the popup must still be up; the twentieth closes it.
        for (int tick = 0; tick < 19; ++tick)
            QMetaObject::invokeMethod(&p.panel, "timeoutSlot");
        shownAfter19 = popup->isVisible();
        QMetaObject::invokeMethod(&p.panel, "timeoutSlot");
    });
    // Blocks until the popup is closed, so the handler above has filled in its results when this
    // returns.
    p.panel.showMessage(0, QStringLiteral("提示"), QStringLiteral("均衡已重置"));
    QVERIFY(modal);
    QCOMPARE(seen, QStringLiteral("均衡已重置"));
    QVERIFY(countingWhileShown);
    QCOMPARE(shownAfter19, !closedByHand);
    QVERIFY(popup->isHidden());
    QVERIFY(!timer->isActive());
}

QTEST_MAIN(TestEqPanel)
#include "tst_eq_panel.moc"
