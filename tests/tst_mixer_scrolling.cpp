#include "ProgramFixture.h"
#include "ScreenHelpers.h"

#include "app/MainWindow.h"
#include "pages/mixer/UIMMIX.h"
#include "pages/mixer/UIMixItemI.h"

#include "device/MacData.h"
#include "device/MixLevels.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

// The mixer page in a window lower than its rows, as `main` builds it: the
// grid scrolls. A key the cursor's cell acts on never also scrolls it (the
// grid would move under the pointer, and the next click land on another row).
class TestMixerScrolling : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cellKeysLeaveTheGridWhereItIs_data();
    void cellKeysLeaveTheGridWhereItIs();

private:
    UIMixItemI *cell(int output, int source) const;
    // The cell's top and bottom edges in the grid's coordinates, and those of
    // the part of the grid in view.
    int topOf(const UIMixItemI *cell) const;
    int bottomOf(const UIMixItemI *cell) const;
    int viewHeight() const;
    QScrollBar *scrollBar() const;
    void pressKey(int key);

    std::unique_ptr<ProgramFixture> program;
    UIMMIX *page = nullptr;
    QScrollArea *grid = nullptr;
};

namespace {

// How much lower than at its start the window is made: the view then holds
// about two thirds of the shown rows.
constexpr int lowerBy = 220;

QLineEdit *levelEdit(UIMixItemI *cell)
{
    return child<QLineEdit>(cell, "leVal");
}

QPushButton *levelSwitch(UIMixItemI *cell)
{
    return child<QPushButton>(cell, "btnSW");
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

void TestMixerScrolling::init()
{
    program = std::make_unique<ProgramFixture>();
    program->open();
    MainWindow &window = program->window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    step("show the mixer page, then make the window lower than its rows");
    program->showPage(MainWindow::PageMix);
    page = window.findChild<UIMMIX *>();
    QVERIFY(page);
    grid = child<QScrollArea>(page, "scrollArea");
    const QSize lower(window.width(), window.height() - lowerBy);
    window.setMinimumSize(lower);
    window.resize(lower);
    settle();
    QCOMPARE(window.size(), lower);
    QVERIFY2(scrollBar()->maximum() > 4 * scrollBar()->singleStep(), "the grid does not scroll");
}

void TestMixerScrolling::cleanup()
{
    page = nullptr;
    grid = nullptr;
    program.reset();
}

UIMixItemI *TestMixerScrolling::cell(int output, int source) const
{
    return child<UIMixItemI>(page, qPrintable(QStringLiteral("M%1_CH_%2").arg(source + 1).arg(output + 1)));
}

int TestMixerScrolling::topOf(const UIMixItemI *cell) const
{
    return cell->mapTo(grid->widget(), QPoint()).y();
}

int TestMixerScrolling::bottomOf(const UIMixItemI *cell) const
{
    return topOf(cell) + cell->height();
}

int TestMixerScrolling::viewHeight() const
{
    return grid->viewport()->height();
}

QScrollBar *TestMixerScrolling::scrollBar() const
{
    return grid->verticalScrollBar();
}

// As the keyboard sends it: to the window, which hands it to its focus.
void TestMixerScrolling::pressKey(int key)
{
    QTest::keyClick(program->window().windowHandle(), Qt::Key(key));
    settle();
}

// The cell of source 10 on output 3 sits in the middle of the view, with
// room to scroll both ways. The keyboard reaches it by a click in its edit,
// or by one or two clicks on its switch (the second on the cursor's cell
// already, where the click used to leave the keys to the scroll area).
void TestMixerScrolling::cellKeysLeaveTheGridWhereItIs_data()
{
    QTest::addColumn<int>("switchClicks");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("source");

    QTest::newRow("edit, Up at 50") << 0 << 50 << int(Qt::Key_Up) << 51 << 10;
    QTest::newRow("edit, Down at 50") << 0 << 50 << int(Qt::Key_Down) << 49 << 10;
    QTest::newRow("edit, Up at 100") << 0 << 100 << int(Qt::Key_Up) << 100 << 10;
    QTest::newRow("edit, Down at 0") << 0 << 0 << int(Qt::Key_Down) << 0 << 10;
    QTest::newRow("switched on, Down") << 1 << 0 << int(Qt::Key_Down) << 99 << 10;
    QTest::newRow("switched off, Up") << 1 << 40 << int(Qt::Key_Up) << 1 << 10;
    QTest::newRow("switched on, Left") << 1 << 0 << int(Qt::Key_Left) << 100 << 9;
    QTest::newRow("switched off and on, Up at 100") << 2 << 100 << int(Qt::Key_Up) << 100 << 10;
    QTest::newRow("switched on and off, Down at 0") << 2 << 0 << int(Qt::Key_Down) << 0 << 10;
    QTest::newRow("switched off and on, Right") << 2 << 100 << int(Qt::Key_Right) << 100 << 11;
}

void TestMixerScrolling::cellKeysLeaveTheGridWhereItIs()
{
    QFETCH(int, switchClicks);
    QFETCH(int, stored);
    QFETCH(int, key);
    QFETCH(int, level);
    QFETCH(int, source);
    constexpr int output = 3;
    UIMixItemI *picked = cell(output, 10);
    for (int neighbour : {9, 11}) {
        setMixLevel(output, neighbour, 30);
        cell(output, neighbour)->refresh();
    }
    setMixLevel(output, 10, stored);
    picked->refresh();
    scrollBar()->setValue((topOf(picked) + bottomOf(picked) - viewHeight()) / 2);
    const int view = scrollBar()->value();
    QVERIFY(view >= scrollBar()->singleStep() && view <= scrollBar()->maximum() - scrollBar()->singleStep());

    step("pick the cell");
    if (switchClicks == 0)
        QTest::mouseClick(levelEdit(picked), Qt::LeftButton);
    for (int i = 0; i < switchClicks; ++i)
        QTest::mouseClick(levelSwitch(picked), Qt::LeftButton);
    settle();
    QCOMPARE(scrollBar()->value(), view);

    step("press the key");
    pressKey(key);
    QCOMPARE(mixLevel(output, 10), level);
    QCOMPARE(int(gMac.var.curMixSource), source);
    QCOMPARE(int(gMac.var.curChannel), output);
    QCOMPARE(scrollBar()->value(), view);

    step("the keys go on from the cursor's cell");
    const int before = mixLevel(output, source);
    pressKey(Qt::Key_Down);
    QCOMPARE(mixLevel(output, source), qMax(before - 1, 0));
    QCOMPARE(scrollBar()->value(), view);
}

QTEST_MAIN(TestMixerScrolling)
#include "tst_mixer_scrolling.moc"
