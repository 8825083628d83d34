// The crossover panel as the user works it: its frequency edits, lists and
// wheel, and its link, lock and reset commands with their dialogs.
#include "OutputRecord.h"
#include "PageState.h"
#include "ScreenHelpers.h"

#include "screenkit/DialogACK.h"
#include "screenkit/DialogShowMsg.h"
#include "pages/eq/DialogOutLink.h"
#include "pages/eq/DialogOutSpeakType.h"
#include "pages/eq/UIOutHLFilter.h"

#include "device/MacData.h"
#include "device/SpeakerTypes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <array>
#include <cstring>
#include <functional>

namespace {

// The output the panel works on unless a test switches it. It is neither of outputs 0 and 1, which
// most link tests pair up.
constexpr int current = 2;

// A shown panel with its two signals recorded. The panel has to stay the first member: members are
// built in order of declaration, and the spies connect to it while they are built. They are
// therefore listening before the panel is shown.
struct Panel
{
    UIOutHLFilter panel;
    QSignalSpy data{&panel, &UIOutHLFilter::sendDataChange};
    QSignalSpy updates{&panel, &UIOutHLFilter::sendUIOutHLFilter_singals_Update};

    Panel() { showActive(&panel); }

    QLineEdit *edit(bool highPass) { return child<QLineEdit>(&panel, highPass ? "leFreqH" : "leFreqL"); }
    QComboBox *list(const char *name) { return child<QComboBox>(&panel, name); }
    QPushButton *button(const char *name) { return child<QPushButton>(&panel, name); }
    // The popup and the question are looked up as children of the panel before they are opened,
    // which lets a test register its answer ahead of the click.
    DialogShowMsg *popup() const { return panel.findChild<DialogShowMsg *>(); }
    DialogACK *question() const { return panel.findChild<DialogACK *>(); }

    // The last update signal's selection code; -1 without one.
    int lastSelection() const
    {
        // The codes stay distinct: 0 is the high-pass edit, 1 the low-pass edit, -1 means no
        // update at all, and -100 an update of another kind.
        if (updates.isEmpty())
            return -1;
        const QList<QVariant> &last = updates.last();
        return last.at(0).toInt() == UIOutHLFilter::crossoverUpdate ? last.at(1).toInt() : -100;
    }
    // Called after the preparing clicks, so that later counts cover only the action under test.
    void clearSpies()
    {
        data.clear();
        updates.clear();
    }
};

// Writes the record without going through the panel, so a panel that already exists shows the
// values only after refresh().
void setCrossover(int ch, int hp, int lp)
{
    storeOutput(ch, [&](OutputCh &out) {
        out.hpFreq = quint16(hp);
        out.lpFreq = quint16(lp);
    });
}

void setTypes(std::initializer_list<std::pair<int, int>> types)
{
    // This helper edits the record itself, so it takes the record lock. Outputs that are not
    // listed keep their types.
    const auto lock = gMac.lockRecords();
    for (const auto &[ch, type] : types)
        gMac.macRec.system.spkType[ch] = quint8(type);
}

// Output ch's 31 bands, each gain from `seed`.
void setBands(int ch, int seed)
{
    // The seeds must lie more than 30 apart for two outputs to share no gain: 400 fills 400 to
    // 430, and 500 fills 500 to 530. The high-pass frequency takes the seed too, so it also tells
    // the outputs apart.
    storeOutput(ch, [&](OutputCh &out) {
        for (int b = 0; b < OutputCh::bandCount; ++b)
            out.EQ[b].gain = quint16(seed + b);
        out.hpFreq = quint16(seed);
    });
}

bool sameEqAndCrossover(int a, int b)
{
    // Works on copies of both outputs. Only the bands and the six crossover fields count; other
    // fields, such as the volume, may differ between linked outputs.
    const OutputCh x = storedOutput(a);
    const OutputCh y = storedOutput(b);
    return std::memcmp(x.EQ, y.EQ, sizeof x.EQ) == 0 && x.hpFreq == y.hpFreq && x.lpFreq == y.lpFreq
        && x.hpSlope == y.hpSlope && x.lpSlope == y.lpSlope && x.hpType == y.hpType && x.lpType == y.lpType;
}

// Answers the next question of the panel, noting whether it ran modally.
std::shared_ptr<bool> answerQuestion(DialogACK *question, bool confirm)
{
    // The flag is shared because the lambda runs only when the question appears, after this
    // function has returned. The caller must call this before the click that opens the question
    // and read the flag after it.
    auto modal = std::make_shared<bool>(false);
    actWhenShown(question, [question, confirm, modal] {
        *modal = QApplication::activeModalWidget() == question;
        QTest::mouseClick(child<QPushButton>(question, confirm ? "btnOK" : "btnCancel"), Qt::LeftButton);
    });
    return modal;
}

// Links outputs 0 (type 1) and 1 (type 6) through the link button and its
// dialog, in `direction`.
void linkThroughTheDialog(Panel &p, int direction)
{
    // This click returns while the dialog is still open, unlike the one on the lock button, so the
    // dialog is worked step by step here and not from a registered action. Direction 0 picks rbL
    // and 1 picks rbR.
    QTest::mouseClick(p.button("btnLink"), Qt::LeftButton);
    auto *dialog = p.panel.findChild<DialogOutLink *>();
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(child<QWidget>(dialog, direction == 0 ? "rbL" : "rbR"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
}

QList<int> linkEntry(int ch)
{
    // Partner first, then the linked flag. Partner 0 alone says nothing, as output 0 is a valid
    // partner: {0, 1} is a link to output 0 and {0, 0} is no link.
    return {gMac.var.linkTab[ch].partner, gMac.var.linkTab[ch].linked};
}

} // namespace

class TestCrossoverPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void typedFrequency_data();
    void typedFrequency();
    void emptiedEditRestoresOnFocusLoss();
    void pressSelectsTheWholeText();
    void stepsByWheelAndKeys_data();
    void stepsByWheelAndKeys();
    void nothingStepsWithoutTheKeys_data();
    void nothingStepsWithoutTheKeys();
    void listsStoreTheChoice();
    void byteWithoutEntrySurvivesARefresh();
    void languageSwitchKeepsTheSlope();

    void linkingLocksAndCopiesOnce_data();
    void linkingLocksAndCopiesOnce();
    void linkedEditsMirrorBothWays();
    void confirmedUnlockUnlinks();
    void linkButtonAloneUnlinks();
    void lockAsksFirstAndNeedsATypedOutput();
    void popupsHideAfterTwentyTicks_data();
    void popupsHideAfterTwentyTicks();
    void resetKeepsLinkLockAndEntries();
    void staleEntryLeavesOutputZeroAlone();
    void resetDialogAnswers_data();
    void resetDialogAnswers();
    void noInputDuringATransfer();
};

void TestCrossoverPanel::init()
{
    // Page state is reset before the current output and its 100 Hz to 5000 Hz crossover are set.
    // No panel is built here, because several tests must change the record or the link table
    // first.
    resetPageState();
    gMac.var.curChannel = current;
    setCrossover(current, 100, 5000);
}

void TestCrossoverPanel::typedFrequency_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("hp");
    QTest::addColumn<int>("lp");
    QTest::addColumn<bool>("stored");

    // A typed value is first held within 20 to 20000 and then by the other edge: 8000 in the
    // high-pass stops at the low-pass's 5000, and 50 in the low-pass stops at the high-pass's 100.
    // Text without a number stores nothing and brings the old value back.
    QTest::newRow("5 in the high-pass") << true << "5" << 20 << 5000 << true;
    QTest::newRow("30000 in the low-pass") << false << "30000" << 100 << 20000 << true;
    QTest::newRow("high-pass above the low-pass") << true << "8000Hz" << 5000 << 5000 << true;
    QTest::newRow("low-pass below the high-pass") << false << "50" << 100 << 100 << true;
    QTest::newRow("Hz alone") << true << "Hz" << 100 << 5000 << false;
}

void TestCrossoverPanel::typedFrequency()
{
    QFETCH(bool, highPass);
    QFETCH(QString, typed);
    QFETCH(int, hp);
    QFETCH(int, lp);
    QFETCH(bool, stored);
    Panel p;
    p.panel.refresh();
    pressTypeAndReturn(p.edit(highPass), typed);

    const OutputCh now = storedOutput(current);
    QCOMPARE((QList<int>{now.hpFreq, now.lpFreq}), (QList<int>{hp, lp}));
    // Both edits are read, so a limit that moved the wrong edge would show here too. The Hz is
    // added again whether or not it was typed.
    QCOMPARE(p.edit(true)->text(), QStringLiteral("%1Hz").arg(hp));
    QCOMPARE(p.edit(false)->text(), QStringLiteral("%1Hz").arg(lp));
    QCOMPARE(p.data.isEmpty(), !stored);
    // The edit is reported as selected even when nothing was stored.
    QCOMPARE(p.lastSelection(), highPass ? 0 : 1);
    // Working in an edit also claims the current page, which decides whether wheel and arrow keys
    // step the frequency.
    QCOMPARE(int(gMac.var.curPage), UIOutHLFilter::crossoverPage);
}

// Return in an empty edit commits nothing (the validator holds it back);
// leaving it shows the stored value again and still reports the selection.
void TestCrossoverPanel::emptiedEditRestoresOnFocusLoss()
{
    Panel p;
    p.panel.refresh();
    QLineEdit *low = p.edit(false);
    QTest::mouseClick(low, Qt::LeftButton);
    // The selection may arrive only after the press has been handled, so the check lets the event
    // loop run until it does. Backspace then deletes the whole text and not one character.
    QTRY_COMPARE(low->selectedText(), QStringLiteral("5000Hz"));
    QTest::keyClick(low, Qt::Key_Backspace);
    QTest::keyClick(low, Qt::Key_Return);
    QCOMPARE(low->text(), QString());
    QVERIFY(p.data.isEmpty());

    // Dropping the updates from the first press leaves just those caused by the change of focus.
    p.updates.clear();
    QTest::mouseClick(p.edit(true), Qt::LeftButton);
    QCOMPARE(low->text(), QStringLiteral("5000Hz"));
    QCOMPARE(int(storedOutput(current).lpFreq), 5000);
    QVERIFY(p.data.isEmpty());
    // The press in the high-pass edit, and the commit of the low-pass edit
    // that lost the focus to it.
    QCOMPARE(p.updates.size(), 2);
    // The high-pass press has to report last, or the selection would go back to the edit that was
    // just left.
    QCOMPARE(p.lastSelection(), 0);
}

void TestCrossoverPanel::pressSelectsTheWholeText()
{
    Panel p;
    p.panel.refresh();
    // Building and refreshing a panel select nothing.
    QCOMPARE(p.lastSelection(), -1);
    QTest::mouseClick(p.edit(true), Qt::LeftButton);
    QVERIFY(p.edit(true)->hasFocus());
    QTRY_COMPARE(p.edit(true)->selectedText(), QStringLiteral("100Hz"));
    QCOMPARE(p.lastSelection(), 0);
    QVERIFY(p.data.isEmpty());
}

void TestCrossoverPanel::stepsByWheelAndKeys_data()
{
    QTest::addColumn<bool>("highPass");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("input");  // a key, or 0 for the wheel up and 1 for down
    QTest::addColumn<int>("to");

    // Steps follow the frequency and are not a fixed number of hertz: 46 goes to 47, 49 to 51 and
    // 1000 down to 972. At the ends the value holds, so 20 stays 20 and 19585 goes up to 20000.
    QTest::newRow("wheel up, high-pass 46") << true << 46 << 0 << 47;
    QTest::newRow("wheel down, low-pass 1000") << false << 1000 << 1 << 972;
    QTest::newRow("Up, high-pass 49") << true << 49 << int(Qt::Key_Up) << 51;
    QTest::newRow("Right, low-pass 19585") << false << 19585 << int(Qt::Key_Right) << 20000;
    QTest::newRow("Down, high-pass 50") << true << 50 << int(Qt::Key_Down) << 48;
    QTest::newRow("Left, high-pass 20") << true << 20 << int(Qt::Key_Left) << 20;
}

void TestCrossoverPanel::stepsByWheelAndKeys()
{
    QFETCH(bool, highPass);
    QFETCH(int, from);
    QFETCH(int, input);
    QFETCH(int, to);
    // The other edge is moved to the far end of the range, so that it cannot limit the step.
    setCrossover(current, highPass ? from : 20, highPass ? 20000 : from);
    gMac.var.linkOn = 1;
    // The link is set by hand, without its dialog, so output 7 has to receive the stepped value as
    // well.
    gMac.var.linkTab[current] = {7, 1};
    Panel p;
    p.panel.refresh();
    QTest::mouseClick(p.edit(highPass), Qt::LeftButton);
    p.clearSpies();

    // Key codes are far above 1, which leaves 0 and 1 free to stand for the two wheel directions.
    if (input <= 1)
        sendWheel(&p.panel, input == 0 ? 120 : -120);
    else
        QTest::keyClick(p.edit(highPass), Qt::Key(input));

    const OutputCh now = storedOutput(current);
    QCOMPARE(int(highPass ? now.hpFreq : now.lpFreq), to);
    QCOMPARE(p.edit(highPass)->text(), QStringLiteral("%1Hz").arg(to));
    QVERIFY(p.edit(highPass)->hasFocus());
    // One step sends one data signal, even the step from 20 that ends at 20 again.
    QCOMPARE(p.data.size(), 1);
    QCOMPARE(p.lastSelection(), highPass ? 0 : 1);
    QCOMPARE(int(highPass ? storedOutput(7).hpFreq : storedOutput(7).lpFreq), to);  // the link partner
}

void TestCrossoverPanel::nothingStepsWithoutTheKeys_data()
{
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("page");
    // Two separate reasons to ignore a step: Ctrl is held although the panel owns the page, or
    // another page has taken the keys although the edit still has the focus.
    QTest::newRow("Ctrl held") << true << UIOutHLFilter::crossoverPage;
    QTest::newRow("the strips took the keys") << false << int(PAGE_FUN_OUTPUT);
}

void TestCrossoverPanel::nothingStepsWithoutTheKeys()
{
    QFETCH(bool, ctrl);
    QFETCH(int, page);
    Panel p;
    p.panel.refresh();
    QTest::mouseClick(p.edit(true), Qt::LeftButton);
    // Set after the click, because pressing the edit makes the crossover page current again.
    gMac.var.curPage = quint16(page);
    p.clearSpies();
    sendWheel(&p.panel, 120, ctrl ? Qt::ControlModifier : Qt::NoModifier);
    if (!ctrl)
        QTest::keyClick(p.edit(true), Qt::Key_Up);
    QCOMPARE(int(storedOutput(current).hpFreq), 100);
    QVERIFY(p.data.isEmpty());
    QVERIFY(p.updates.isEmpty());
}

void TestCrossoverPanel::listsStoreTheChoice()
{
    // The starting values differ from the later choices, since a combo box sends no change signal
    // when it is given the index it already has.
    storeOutput(current, [](OutputCh &out) {
        out.lpType = 0;
        out.hpSlope = 1;
    });
    Panel p;
    p.panel.refresh();
    p.list("cbTypeL")->setCurrentIndex(2);
    p.list("cbDBH")->setCurrentIndex(8);
    const OutputCh now = storedOutput(current);
    // The list index is the stored value itself, with no table in between.
    QCOMPARE((QList<int>{now.lpType, now.hpSlope}), (QList<int>{2, 8}));
    QCOMPARE(p.data.size(), 2);
}

// A refresh stores nothing: a byte without an entry shows none and stays, and
// the link partner is not written.
void TestCrossoverPanel::byteWithoutEntrySurvivesARefresh()
{
    // 9 and 7 have no entry in their lists, while 5 has one and shows that the refresh did reach
    // the lists.
    storeOutput(current, [](OutputCh &out) {
        out.hpSlope = 9;
        out.lpType = 7;
        out.lpSlope = 5;
    });
    // The lists first show output 3, then move to the current output's bytes.
    gMac.var.curChannel = 3;
    Panel p;
    gMac.var.curChannel = current;
    // The link is switched on so that a stray store during the refresh would also reach output 5
    // and be caught there.
    gMac.var.linkOn = 1;
    gMac.var.linkTab[current] = {5, 1};
    const OutputCh partner = storedOutput(5);
    p.panel.refresh();
    QCOMPARE(p.list("cbDBL")->currentIndex(), 5);
    QCOMPARE(p.list("cbDBH")->currentIndex(), -1);
    QCOMPARE(p.list("cbTypeL")->currentIndex(), -1);
    QCOMPARE(int(storedOutput(current).hpSlope), 9);
    QCOMPARE(int(storedOutput(current).lpType), 7);
    QVERIFY(p.data.isEmpty());
    QVERIFY(p.updates.isEmpty());
    QVERIFY(sameOutputBytes(storedOutput(5), partner));
}

void TestCrossoverPanel::languageSwitchKeepsTheSlope()
{
    // The record stores the entry's index, here 8, and not its text. The switch replaces the text
    // of that entry, so the index must be the same afterwards and nothing may be stored.
    storeOutput(current, [](OutputCh &out) { out.lpSlope = 8; });
    Panel p;
    p.panel.refresh();
    QCOMPARE(p.list("cbDBL")->currentText(), QStringLiteral("关闭"));
    gMac.var.language = 1;
    p.panel.refresh();
    QCOMPARE(p.list("cbDBL")->currentIndex(), 8);
    QCOMPARE(p.list("cbDBL")->currentText(), QStringLiteral("OFF"));
    QCOMPARE(p.list("cbTypeH")->itemText(0), QStringLiteral(" Link-Ril"));
    QCOMPARE(child<QGroupBox>(&p.panel, "gbH")->title(), QStringLiteral("High Pass"));
    QCOMPARE(labelText(&p.panel, "lbLS"), QStringLiteral("Slope:"));
    QCOMPARE(p.button("btnLock")->text(), QStringLiteral("Lock"));
    QCOMPARE(int(storedOutput(current).lpSlope), 8);
    QVERIFY(p.data.isEmpty());
}

void TestCrossoverPanel::linkingLocksAndCopiesOnce_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("left to right") << 0;
    QTest::newRow("right to left") << 1;
}

void TestCrossoverPanel::linkingLocksAndCopiesOnce()
{
    QFETCH(int, direction);
    // Types 1 and 6 form a left and right pair. Output 2 gets a type without a partner, to show
    // that its entry stays unlinked.
    setTypes({{0, 1}, {1, 6}, {2, 21}});
    setBands(0, 400);
    setBands(1, 500);
    // Copied before linking, because the link overwrites one of the two outputs. Direction 0 takes
    // output 0 as the source and direction 1 takes output 1.
    const OutputCh source = storedOutput(direction == 0 ? 0 : 1);
    Panel p;
    p.panel.refresh();
    QCOMPARE(p.button("btnLock")->text(), QStringLiteral("锁定"));

    linkThroughTheDialog(p, direction);

    QVERIFY(gMac.var.linkOn);
    QVERIFY(gMac.var.lockOn);
    QCOMPARE(p.button("btnLock")->text(), QStringLiteral("解锁"));
    // The link button keeps its caption in both states and changes only its icon, whereas the lock
    // button changes both.
    QCOMPARE(p.button("btnLink")->text(), QStringLiteral("联调"));
    QVERIFY(sameIcon(p.button("btnLink")->icon(), QStringLiteral(":/images/outlinkpress.png")));
    QVERIFY(sameIcon(p.button("btnLock")->icon(), QStringLiteral(":/images/outlockpress.png")));
    QVERIFY(sameEqAndCrossover(0, 1));
    // Equal outputs alone would not tell which side won. Comparing with the earlier copy does:
    // from right to left, output 0 must now hold the gains 500 to 530.
    QCOMPARE(std::memcmp(storedOutput(0).EQ, source.EQ, sizeof source.EQ), 0);
    QCOMPARE(linkEntry(0), (QList<int>{1, 1}));
    QCOMPARE(linkEntry(1), (QList<int>{0, 1}));
    QCOMPARE(linkEntry(2), (QList<int>{0, 0}));  // FC Treble has no partner type
    QVERIFY(!p.data.isEmpty());
}

void TestCrossoverPanel::linkedEditsMirrorBothWays()
{
    setTypes({{0, 1}, {1, 6}});
    Panel p;
    linkThroughTheDialog(p, 0);

    // The partner is edited first and the left output afterwards, because the entries must work
    // from either side. The refresh moves the panel to the newly chosen output.
    gMac.var.curChannel = 1;
    p.panel.refresh();
    pressTypeAndReturn(p.edit(true), QStringLiteral("500"));
    QCOMPARE(int(storedOutput(0).hpFreq), 500);

    gMac.var.curChannel = 0;
    p.panel.refresh();
    p.list("cbDBL")->setCurrentIndex(3);
    // The wheel steps the edit that was selected last, so the low-pass is clicked first.
    QTest::mouseClick(p.edit(false), Qt::LeftButton);
    sendWheel(&p.panel, -120);
    QCOMPARE(int(storedOutput(1).lpSlope), 3);
    QCOMPARE(int(storedOutput(1).lpFreq), int(storedOutput(0).lpFreq));
    // Two equal frequencies would also result if neither had moved. This check shows that the
    // wheel took a step.
    QVERIFY(storedOutput(1).lpFreq < 20000);
    QVERIFY(sameEqAndCrossover(0, 1));
}

void TestCrossoverPanel::confirmedUnlockUnlinks()
{
    setTypes({{0, 1}, {1, 6}});
    Panel p;
    linkThroughTheDialog(p, 0);

    // The answer is registered first because the question runs modally: the click on the lock
    // button returns only after the question is closed.
    auto modal = answerQuestion(p.question(), false);
    QTest::mouseClick(p.button("btnLock"), Qt::LeftButton);
    QVERIFY(*modal);
    // Cancelling has to leave both the link and the lock in place.
    QVERIFY(gMac.var.linkOn);
    QVERIFY(gMac.var.lockOn);
    QCOMPARE(labelText(p.question(), "lbMsg"), QStringLiteral("确定解锁输出配置吗?"));

    modal = answerQuestion(p.question(), true);
    QTest::mouseClick(p.button("btnLock"), Qt::LeftButton);
    QVERIFY(*modal);
    // Unlocking takes the link down as well and clears the entries of both partners.
    QVERIFY(!gMac.var.linkOn);
    QVERIFY(!gMac.var.lockOn);
    QCOMPARE(linkEntry(0), (QList<int>{0, 0}));
    QCOMPARE(linkEntry(1), (QList<int>{0, 0}));
    QCOMPARE(p.button("btnLock")->text(), QStringLiteral("锁定"));
    QVERIFY(sameIcon(p.button("btnLink")->icon(), QStringLiteral(":/images/outlinknormal.png")));
}

void TestCrossoverPanel::linkButtonAloneUnlinks()
{
    setTypes({{0, 1}, {1, 6}});
    Panel p;
    linkThroughTheDialog(p, 0);
    p.clearSpies();
    // While linked, this button neither opens the dialog nor asks a question. It ends the link at
    // once and releases the lock with it.
    QTest::mouseClick(p.button("btnLink"), Qt::LeftButton);
    QVERIFY(p.panel.findChild<DialogOutLink *>()->isHidden());
    QVERIFY(!gMac.var.linkOn);
    QVERIFY(!gMac.var.lockOn);
    QCOMPARE(linkEntry(0), (QList<int>{0, 0}));
    QCOMPARE(p.button("btnLock")->text(), QStringLiteral("锁定"));
    QVERIFY(!p.data.isEmpty());
}

void TestCrossoverPanel::lockAsksFirstAndNeedsATypedOutput()
{
    Panel p;
    PopupRecorder popups(p.popup());
    // No output has a type here, so the lock is refused with a message before any question is
    // asked.
    QTest::mouseClick(p.button("btnLock"), Qt::LeftButton);
    QCOMPARE(popups.texts, QStringList{QStringLiteral("所有输出配置为空，输出配置不能锁定。")});
    QVERIFY(!gMac.var.lockOn);

    // A single typed output is enough for locking, and it needs no partner: locking does not
    // switch the link on.
    setTypes({{7, 31}});
    auto modal = answerQuestion(p.question(), true);
    QTest::mouseClick(p.button("btnLock"), Qt::LeftButton);
    QVERIFY(*modal);
    QCOMPARE(labelText(p.question(), "lbMsg"), QStringLiteral("确定锁定输出配置吗?"));
    QVERIFY(gMac.var.lockOn);
    QVERIFY(!gMac.var.linkOn);
    QCOMPARE(p.button("btnLock")->text(), QStringLiteral("解锁"));
}

void TestCrossoverPanel::popupsHideAfterTwentyTicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("typed");
    // A left speaker without its right partner.
    QTest::newRow("link without a pair") << "btnLink" << "没有左右通道可以联调！" << true;
    QTest::newRow("lock without a type") << "btnLock" << "所有输出配置为空，输出配置不能锁定。" << false;
}

// The popup runs modally and hides itself on the twentieth 100 ms tick.
void TestCrossoverPanel::popupsHideAfterTwentyTicks()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(bool, typed);
    // Types 1 and 11 are both set but do not form a pair, so the link has nothing to join. The
    // other row leaves the outputs without types, which is what makes the lock refuse.
    if (typed)
        setTypes({{0, 1}, {1, 11}});
    Panel p;
    // Only the test's ticks count: the panel's own timer would add those that
    // pass before the test sees the popup, more of them on a loaded machine.
    for (QTimer *timer : p.panel.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        timer->stop();
    DialogShowMsg *popup = p.popup();
    // The panel's timer ticks only while the popup counts down.
    auto *timer = p.panel.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    // Idle before the click, so finding it active inside the popup shows that the popup started
    // it.
    QVERIFY(!timer->isActive());
    QStringList seen;
    bool modal = false;
    bool shownAfter19 = false;
    bool ticking = false;
    // Runs while the popup's modal loop holds the click below, so results go into captured
    // variables and are checked once the click has returned.
    actWhenShown(popup, [&] {
        modal = QApplication::activeModalWidget() == popup;
        seen << popupText(popup);
        ticking = timer->isActive();
        // Nineteen ticks stand for 1.9 seconds and must leave the popup up; the one after the
        // check makes 2 seconds and hides it. Called on the same thread, the slot runs at once, so
        // visibility can be read straight after.
        for (int tick = 0; tick < 19; ++tick)
            QMetaObject::invokeMethod(&p.panel, "timeoutSlot");
        shownAfter19 = popup->isVisible();
        QMetaObject::invokeMethod(&p.panel, "timeoutSlot");
    });
    QTest::mouseClick(p.button(qPrintable(button)), Qt::LeftButton);
    QVERIFY(modal);
    QCOMPARE(seen, QStringList{message});
    QVERIFY(shownAfter19);
    QVERIFY(popup->isHidden());
    QVERIFY(ticking);
    QVERIFY(!timer->isActive());
    QVERIFY(!gMac.var.linkOn);
    // A refused command changes nothing and therefore reports no data.
    QVERIFY(p.data.isEmpty());
}

void TestCrossoverPanel::resetKeepsLinkLockAndEntries()
{
    setTypes({{0, 1}, {1, 6}});
    Panel p;
    linkThroughTheDialog(p, 0);
    auto *dialog = p.panel.findChild<DialogOutSpeakType *>();
    // Listens to the dialog itself, so that its report can be told apart from what the panel sends
    // on.
    QSignalSpy cleared(dialog, &DialogOutSpeakType::send_Signals_Fun_SpeakTypeChange);
    bool modal = false;
    actWhenShown(dialog, [&] {
        modal = QApplication::activeModalWidget() == dialog;
        click(dialog, "btnClean");
    });
    // Linking has already sent data signals, which must not count towards the two expected here.
    p.clearSpies();
    QTest::mouseClick(p.button("btnReset"), Qt::LeftButton);
    QVERIFY(modal);
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(p.data.size(), 2);  // the dialog's report and the end of its run
    // The types are gone, yet the link, the lock and both entries stay: the reset does not work
    // the link table out again.
    QCOMPARE(int(outputSpeakerType(0)), 0);
    QVERIFY(gMac.var.linkOn);
    QVERIFY(gMac.var.lockOn);
    QCOMPARE(linkEntry(0), (QList<int>{1, 1}));
    QCOMPARE(linkEntry(1), (QList<int>{0, 1}));
}

// An entry left linked to output 0 without a partner (as switching the link
// on by flags alone leaves it) is written afresh when the panel links, so an
// edit of that output never lands on output 0.
void TestCrossoverPanel::staleEntryLeavesOutputZeroAlone()
{
    setTypes({{0, 1}, {1, 6}, {2, 11}});
    // Type 11 on output 2 has no partner among the types set, so linking has to turn this entry
    // into {0, 0}.
    gMac.var.linkTab[2] = {0, 1};
    Panel p;
    linkThroughTheDialog(p, 0);
    QCOMPARE(linkEntry(2), (QList<int>{0, 0}));
    // Copied after linking, since the link itself may write output 0. From here on, output 0 must
    // not change by a single byte.
    const OutputCh zero = storedOutput(0);

    gMac.var.curChannel = 2;
    p.panel.refresh();
    pressTypeAndReturn(p.edit(true), QStringLiteral("2500"));
    QCOMPARE(int(storedOutput(2).hpFreq), 2500);
    QVERIFY(sameOutputBytes(storedOutput(0), zero));
}

void TestCrossoverPanel::resetDialogAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("clears");
    // Only the first answer clears. Closing the window from its title bar counts as a cancel.
    QTest::newRow("清空") << "btnClean" << true;
    QTest::newRow("取消") << "btnCannel" << false;
    QTest::newRow("the title bar's close button") << "btnClose" << false;
}

void TestCrossoverPanel::resetDialogAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, clears);
    for (int ch = 0; ch < MacRec::channelCount; ++ch) {
        setTypes({{ch, ch + 2}});
        // Frequencies and types depend on the output, so mixed-up outputs would show: output 3
        // gets 203 Hz, 8003 Hz and type 5. All values differ from those a reset writes, so each
        // field has something to lose.
        storeOutput(ch, [ch](OutputCh &out) {
            out.hpFreq = quint16(200 + ch);
            out.hpType = 1;
            out.hpSlope = 4;
            out.lpFreq = quint16(8000 + ch);
            out.lpType = 2;
            out.lpSlope = 6;
            // The volume is not part of the crossover and has to survive a reset.
            out.volume = 555;
        });
    }
    std::array<OutputCh, MacRec::channelCount> before;
    for (int ch = 0; ch < MacRec::channelCount; ++ch)
        before[std::size_t(ch)] = storedOutput(ch);
    DialogOutSpeakType dialog;
    dialog.updateLanguage();
    QCOMPARE(titleOf(&dialog), QStringLiteral("通道重置"));
    QCOMPARE(labelText(&dialog, "lbMsg"), QStringLiteral("是否清空配置？"));
    QSignalSpy cleared(&dialog, &DialogOutSpeakType::send_Signals_Fun_SpeakTypeChange);
    // Kept in a named variable so that the character pointer taken from it stays valid until the
    // click has been made.
    const QByteArray button = answer.toLatin1();
    // Registered before exec(), which blocks until the dialog is answered.
    clickWhenModal(&dialog, button.constData());
    dialog.exec();
    QVERIFY(dialog.isHidden());

    QCOMPARE(cleared.size(), clears ? 1 : 0);
    for (int ch = 0; ch < MacRec::channelCount; ++ch) {
        const OutputCh now = storedOutput(ch);
        QCOMPARE(int(outputSpeakerType(ch)), clears ? 0 : ch + 2);
        QCOMPARE(int(now.volume), 555);
        // Clearing removes the types of all outputs but resets the crossover of outputs 0 to 11
        // only, to the full range of 20 Hz to 20000 Hz. Outputs from 12 on keep their bytes, just
        // as all do after a cancel.
        if (clears && ch < 12) {
            QCOMPARE((QList<int>{now.hpFreq, now.hpType, now.hpSlope, now.lpFreq, now.lpType, now.lpSlope}),
                     (QList<int>{20, 0, 0, 20000, 0, 0}));
        } else {
            QVERIFY(sameOutputBytes(now, before[std::size_t(ch)]));
        }
    }
}

void TestCrossoverPanel::noInputDuringATransfer()
{
    setTypes({{0, 1}, {1, 6}});
    Panel p;
    p.panel.refresh();
    // The edit gets its focus and selection before the transfer starts. What follows is therefore
    // stopped by the transfer and not by a missing focus.
    QTest::mouseClick(p.edit(true), Qt::LeftButton);
    gMac.var.progressShown = 1;
    p.clearSpies();
    const OutputCh before = storedOutput(current);

    sendWheel(&p.panel, 120);
    QTest::keyClick(p.edit(true), Qt::Key_Up);
    QTest::keyClicks(p.edit(true), QStringLiteral("300"));
    QTest::keyClick(p.edit(true), Qt::Key_Return);
    // The choice is put back as well as not stored: the list must show the record's value again.
    p.list("cbTypeH")->setCurrentIndex(0);
    for (const char *button : {"btnLink", "btnLock", "btnReset"})
        QTest::mouseClick(p.button(button), Qt::LeftButton);

    QVERIFY(sameOutputBytes(storedOutput(current), before));
    QCOMPARE(p.edit(true)->text(), QStringLiteral("100Hz"));
    QCOMPARE(p.list("cbTypeH")->currentIndex(), int(before.hpType));
    // Guards the check above: had the stored type been 0, choosing entry 0 would have changed
    // nothing and proved nothing.
    QVERIFY(before.hpType != 0);
    QVERIFY(p.data.isEmpty());
    QVERIFY(!gMac.var.linkOn);
    QVERIFY(p.panel.findChild<DialogOutLink *>()->isHidden());
    QVERIFY(p.panel.findChild<DialogOutSpeakType *>()->isHidden());
    // gMac is global and outlives this test, so the flag is lowered by hand.
    gMac.var.progressShown = 0;
}

QTEST_MAIN(TestCrossoverPanel)
#include "tst_crossover_panel.moc"
