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
// grid would move under the pointer, and the next click land on another row);
// a move of the cursor scrolls just enough to show its cell.
class TestMixerScrolling : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gridShowsFromItsFirstCell();
    void cellKeysLeaveTheGridWhereItIs_data();
    void cellKeysLeaveTheGridWhereItIs();
    void cursorMovedOutOfViewScrollsJustEnough_data();
    void cursorMovedOutOfViewScrollsJustEnough();
    void cellPickedAtTheEdgeStaysUnderThePointer();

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

// The least height of the mixer page, its frame's minimum: at it the rows
// are as low as they go, and the view holds all but about two of them.
constexpr int pageLeast = 461;

QLineEdit *levelEdit(UIMixItemI *cell)
{
    return child<QLineEdit>(cell, "leVal");
}

QPushButton *levelSwitch(UIMixItemI *cell)
{
    return child<QPushButton>(cell, "btnSW");
}

} // namespace

void TestMixerScrolling::init()
{
    program = std::make_unique<ProgramFixture>();
    program->open();
    MainWindow &window = program->window();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    step("make the window as low as the mixer page goes, then show the page");
    const QWidget *stack = child<QWidget>(&window, "pageStack");
    const QSize lower(window.width(), window.height() - (stack->height() - pageLeast));
    window.setMinimumSize(lower);
    window.resize(lower);
    settle();
    QCOMPARE(window.size(), lower);
    program->showPage(MainWindow::PageMix);
    settle();
    page = window.findChild<UIMMIX *>();
    QVERIFY(page);
    grid = child<QScrollArea>(page, "scrollArea");
    QVERIFY2(scrollBar()->maximum() > 2 * cell(0, 0)->height(), "the grid does not scroll");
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

// The page, built as it first shows, puts its cursor on the first cell and
// shows the grid from there.
void TestMixerScrolling::gridShowsFromItsFirstCell()
{
    QCOMPARE(scrollBar()->value(), 0);
    QCOMPARE(grid->horizontalScrollBar()->value(), 0);
}

// The cell of source 10 on output 3 sits in the middle of the view, with
// room to scroll both ways (a scroll would move the view to a limit or by a
// step). The keyboard reaches it by a click in its edit,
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
    QVERIFY(view > 0 && view < scrollBar()->maximum());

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

// The cursor starts on a cell at the edge of the view, and the key moves it
// to a cell out of view: the next row, or round the end of the grid to the
// neighbouring output. The view then shows that cell at its edge.
void TestMixerScrolling::cursorMovedOutOfViewScrollsJustEnough_data()
{
    QTest::addColumn<int>("fromOutput");
    QTest::addColumn<int>("fromSource");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toOutput");
    QTest::addColumn<int>("toSource");

    QTest::newRow("Right to the row below") << 2 << 26 << int(Qt::Key_Right) << 2 << 27;
    QTest::newRow("Left to the row above") << 2 << 1 << int(Qt::Key_Left) << 2 << 0;
    QTest::newRow("Right past the last source") << 4 << 28 << int(Qt::Key_Right) << 5 << 0;
    QTest::newRow("Left past the first source") << 4 << 0 << int(Qt::Key_Left) << 3 << 28;
}

void TestMixerScrolling::cursorMovedOutOfViewScrollsJustEnough()
{
    QFETCH(int, fromOutput);
    QFETCH(int, fromSource);
    QFETCH(int, key);
    QFETCH(int, toOutput);
    QFETCH(int, toSource);
    UIMixItemI *from = cell(fromOutput, fromSource);
    UIMixItemI *to = cell(toOutput, toSource);
    const bool below = topOf(to) > topOf(from);

    step("pick the cell at the edge of the view");
    scrollBar()->setValue(below ? bottomOf(from) - viewHeight() : topOf(from));
    QTest::mouseClick(levelEdit(from), Qt::LeftButton);
    settle();
    const int view = scrollBar()->value();
    QVERIFY(topOf(from) >= view && bottomOf(from) <= view + viewHeight());
    QVERIFY(below ? topOf(to) >= view + viewHeight() : bottomOf(to) <= view);

    step("move the cursor out of view");
    pressKey(key);
    QCOMPARE(QApplication::focusWidget(), levelEdit(to));
    QCOMPARE(scrollBar()->value(), below ? bottomOf(to) - viewHeight() : topOf(to));
}

// A click on a cell that the view cuts shows it whole, and the point
// clicked stays on that cell: the next click lands where it is aimed.
void TestMixerScrolling::cellPickedAtTheEdgeStaysUnderThePointer()
{
    UIMixItemI *picked = cell(6, 28);
    const int cut = picked->height() / 3;
    scrollBar()->setValue(bottomOf(picked) - viewHeight() - cut);
    settle();
    QCOMPARE(bottomOf(picked), scrollBar()->value() + viewHeight() + cut);
    const QPoint aim(levelEdit(picked)->width() / 2, 2);
    const QPoint where = levelEdit(picked)->mapTo(grid->viewport(), aim);
    QVERIFY(where.y() < viewHeight());

    step("click the cell where the view cuts it");
    QTest::mouseClick(levelEdit(picked), Qt::LeftButton, {}, aim);
    settle();
    QCOMPARE(int(gMac.var.curMixSource), 28);
    QCOMPARE(bottomOf(picked), scrollBar()->value() + viewHeight());
    QCOMPARE(grid->viewport()->childAt(where), levelEdit(picked));
}

QTEST_MAIN(TestMixerScrolling)
#include "tst_mixer_scrolling.moc"
