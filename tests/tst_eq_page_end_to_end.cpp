// The EQ page's crossover panel and output strips through the whole program
// to the emulated device.
#include "FrameBytes.h"
#include "ProgramFixture.h"
#include "ScreenHelpers.h"

#include "app/MainWindow.h"
#include "screenkit/MenuCodes.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "pages/eq/DialogOutLink.h"
#include "pages/eq/UIMEQ.h"
#include "pages/eq/UIOutChItem.h"
#include "pages/eq/UIOutHLFilter.h"

#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QtTest>

#include <cstddef>

namespace {

// Dividing a field's byte offset in OutputCh by the item size gives the item number a write's head
// carries. A changed lpFreq is expected under this number too, so both crossover frequencies
// travel in one item that begins at hpFreq.
constexpr int crossoverItem = offsetof(OutputCh, hpFreq) / Frame::itemSize;
constexpr int volumeItem = offsetof(OutputCh, volume) / Frame::itemSize;
constexpr int speakerTypeItem = Frame::SYSTEM_BLOCK_2;  // spkType of outputs 0..7

} // namespace

// The three "arrives" tests share one pattern: start the program, let its traffic drain, take a
// frame mark, act on a widget, drain again. They then compare the heads of the frames written
// since the mark and the values the emulated device ended up with.
class TestEqPageEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void speakerTypeArrivesWithItsCrossover();
    void crossoverStepArrivesAsOneItem();
    void linkedVolumeArrivesOnBothOutputs();
    void menuLinkShowsOnThePanel();

private:
    // Looked up on each call because init() builds a new program for every test, so a kept pointer
    // would dangle.
    UIMEQ *page() { return program->window().findChild<UIMEQ *>(); }
    // `ch` counts from 0 but the object names count from 1: strip(3) finds lyCH4.
    UIOutChItem *strip(int ch)
    {
        return page()->findChild<UIOutChItem *>(QStringLiteral("lyCH%1").arg(ch + 1));
    }

    std::unique_ptr<ProgramFixture> program;
};

// Only builds the fixture. Each test calls start() itself, because one of them has to prepare the
// device's data through start()'s callback.
void TestEqPageEndToEnd::init()
{
    program = std::make_unique<ProgramFixture>();
}

void TestEqPageEndToEnd::cleanup()
{
    program.reset();
}

void TestEqPageEndToEnd::speakerTypeArrivesWithItsCrossover()
{
    QVERIFY(program->start());
    program->showPage(MainWindow::PageEQ);
    QVERIFY(program->waitUntilSent());
    // Taken only after the queue is empty; otherwise the writes of start-up and page change would
    // be counted as the menu's.
    const int mark = program->frameMark();

    QTest::mouseClick(child<QPushButton>(strip(3), "btnSpeakType"), Qt::LeftButton);
    auto *menu = strip(3)->findChild<QMenu *>();
    QVERIFY(menu);
    QAction *treble = nullptr;
    for (QAction *group : menu->actions()) {
        if (group->menu() && group->text() == QStringLiteral("前置"))
            treble = group->menu()->actions().first();
    }
    QCOMPARE(treble->text(), QStringLiteral("前置左高频"));
    treble->trigger();
    // trigger() runs the action without closing the popup menu, so the menu is closed by hand.
    menu->hide();
    QVERIFY(program->waitUntilSent());

    // The head for system data names the item first and then 0, while the one for output data
    // names the output first and then the item. Exactly one write of each kind is allowed.
    QCOMPARE(frameHeads(program->writesSince(mark, Frame::SystemData)),
             (QList<QList<int>>{writeHead(Frame::SystemData, speakerTypeItem, 0)}));
    QCOMPARE(frameHeads(program->writesSince(mark, Frame::OutputData)),
             (QList<QList<int>>{writeHead(Frame::OutputData, 3, crossoverItem)}));
    QCOMPARE(int(ProgramFixture::deviceSystem().spkType[3]), 1);
    const OutputCh device = ProgramFixture::deviceOutput(0, 3);
    QCOMPARE((QList<int>{device.hpFreq, device.lpFreq}), (QList<int>{4000, 20000}));
}

void TestEqPageEndToEnd::crossoverStepArrivesAsOneItem()
{
    QVERIFY(program->start());
    program->showPage(MainWindow::PageEQ);
    // Puts output 5 on the crossover panel. Whatever this sends is drained before the mark is
    // taken.
    QTest::mouseClick(child<QPushButton>(strip(5), "btnCH"), Qt::LeftButton);
    QVERIFY(program->waitUntilSent());
    const int mark = program->frameMark();

    auto *panel = page()->findChild<UIOutHLFilter *>();
    // The click makes the low-pass frequency the active field, so the wheel event sent to the
    // panel as a whole steps that value. -120 is one notch down.
    QTest::mouseClick(child<QLineEdit>(panel, "leFreqL"), Qt::LeftButton);
    sendWheel(panel, -120);
    QVERIFY(program->waitUntilSent());

    QCOMPARE(frameHeads(program->writesSince(mark, Frame::OutputData)),
             (QList<QList<int>>{writeHead(Frame::OutputData, 5, crossoverItem)}));
    QCOMPARE(int(ProgramFixture::deviceOutput(0, 5).lpFreq), 19585);
    // A frequency step must leave the speaker type alone, so no system data may be written.
    QVERIFY(program->writesSince(mark, Frame::SystemData).isEmpty());
}

void TestEqPageEndToEnd::linkedVolumeArrivesOnBothOutputs()
{
    QVERIFY(program->start());
    program->showPage(MainWindow::PageEQ);
    // Two clicks link outputs 0 and 4. Their own traffic is drained before the mark, which leaves
    // only the slider's writes to compare.
    QTest::mouseClick(child<QPushButton>(strip(0), "btnLink"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(strip(4), "btnLink"), Qt::LeftButton);
    QVERIFY(program->waitUntilSent());
    const int mark = program->frameMark();

    strip(4)->findChild<QSlider *>()->setValue(550);
    QVERIFY(program->waitUntilSent());

    // The slider of strip 4 was moved, yet output 0 is expected first: the comparison is strict
    // about order as well as content.
    QCOMPARE(frameHeads(program->writesSince(mark, Frame::OutputData)),
             (QList<QList<int>>{writeHead(Frame::OutputData, 0, volumeItem),
                                writeHead(Frame::OutputData, 4, volumeItem)}));
    QCOMPARE(int(ProgramFixture::deviceOutput(0, 0).volume), 550);
    QCOMPARE(int(ProgramFixture::deviceOutput(0, 4).volume), 550);
    // Output 1 is outside the link and keeps 600, which is 0 dB. The linked strip shows (550 -
    // 600) / 10 = -5.0 dB.
    QCOMPARE(int(ProgramFixture::deviceOutput(0, 1).volume), 600);
    QCOMPARE(child<QLineEdit>(strip(0), "leOutVol")->text(), QStringLiteral("-5.0dB"));
}

// The menu command switches the link through the one link routine; the
// page's refresh shows it on the crossover panel.
void TestEqPageEndToEnd::menuLinkShowsOnThePanel()
{
    // The callback gives outputs 0 and 1 a speaker type on the device; these are the two strips
    // whose type buttons are checked below.
    QVERIFY(program->start([](EmulatedDevice &device) {
        device.system().spkType[0] = 1;
        device.system().spkType[1] = 6;
    }));
    program->showPage(MainWindow::PageEQ);
    auto *panel = page()->findChild<UIOutHLFilter *>();
    QCOMPARE(child<QPushButton>(panel, "btnLock")->text(), QStringLiteral("锁定"));

    program->window().recUITitleBar_Signals_MenuOpt(MenuLink);
    // The search is limited to the window's direct children, so a DialogOutLink owned by a page
    // further down would not be picked up. The menu call has already returned here, with the
    // dialog still waiting for its answer.
    auto *dialog = program->window().findChild<DialogOutLink *>(QString(), Qt::FindDirectChildrenOnly);
    click(dialog, "btnOK");
    QVERIFY(gMac.var.linkOn);
    QCOMPARE(child<QPushButton>(panel, "btnLock")->text(), QStringLiteral("解锁"));
    QVERIFY(sameIcon(child<QPushButton>(panel, "btnLink")->icon(), QStringLiteral(":/images/outlinkpress.png")));
    for (const char *name : {"lyCH1", "lyCH2"})
        QVERIFY(!child<QPushButton>(page()->findChild<UIOutChItem *>(QLatin1String(name)), "btnSpeakType")->isEnabled());

    // With the link on, the same command takes it off at once; no dialog has to be answered.
    program->window().recUITitleBar_Signals_MenuOpt(MenuLink);
    QVERIFY(!gMac.var.linkOn);
    QCOMPARE(child<QPushButton>(panel, "btnLock")->text(), QStringLiteral("锁定"));
    QVERIFY(sameIcon(child<QPushButton>(panel, "btnLink")->icon(), QStringLiteral(":/images/outlinknormal.png")));
}

QTEST_MAIN(TestEqPageEndToEnd)
#include "tst_eq_page_end_to_end.moc"
