#include "PageBuiltAlone.h"
#include "ProgramFixture.h"
#include "ScreenHelpers.h"

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "app/UIMMainVol.h"
#include "pages/delay/UIDelayItemI.h"
#include "pages/mixer/UIMMIX.h"
#include "pages/mixer/UIMixItemI.h"
#include "pages/system/UIMSYS.h"
#include "pages/system/UpgradeLog.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

// The main window as `main` builds it: the program's font is set after the
// window exists. No other test of this executable may set the font first.
class TestStartUpWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyWidgetTakesTheProgramsFont();
    void mixerCellsKeepTheirColumnsUnderTheCaptions();
    void delayStepButtonsShowTheRowBehindTheirIcons();
    void firmwareLogShowsAScrollBarOnlyWhenItsLinesDoNotFit_data();
    void firmwareLogShowsAScrollBarOnlyWhenItsLinesDoNotFit();

private:
    std::unique_ptr<ProgramFixture> program;
    std::unique_ptr<MainWindow> window;
    QFont platformFont;
};

namespace {

// The page shows the columns of outputs 0..11 and hides rows 13..18.
constexpr int shownColumns = 12;
constexpr int rowCount = UIMMIX::rowCount;

bool hiddenRow(int row)
{
    return row >= 13 && row <= 18;
}

UIMixItemI *cell(UIMMIX *page, int row, int column)
{
    return child<UIMixItemI>(page, qPrintable(QStringLiteral("M%1_CH_%2").arg(row).arg(column)));
}

QLineEdit *levelEdit(const UIMixItemI *cell)
{
    return cell->findChild<QLineEdit *>(QStringLiteral("leVal"));
}

// Left edge and width of every shown cell on the page, by row and column.
QVector<QVector<QPair<int, int>>> cellColumns(UIMMIX *page)
{
    QVector<QVector<QPair<int, int>>> columns(rowCount + 1, QVector<QPair<int, int>>(shownColumns + 1));
    for (int r = 1; r <= rowCount; ++r) {
        if (hiddenRow(r))
            continue;
        for (int c = 1; c <= shownColumns; ++c) {
            const UIMixItemI *item = cell(page, r, c);
            columns[r][c] = {item->mapTo(page, QPoint()).x(), item->width()};
        }
    }
    return columns;
}

} // namespace

void TestStartUpWindow::initTestCase()
{
    platformFont = QApplication::font();
    registerFontSubstitutes();
}

void TestStartUpWindow::init()
{
    program = std::make_unique<ProgramFixture>();
    // As the process started: the window is built in the platform's font.
    QApplication::setFont(platformFont);
    window = std::make_unique<MainWindow>();
    showMainWindow(*window);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestStartUpWindow::cleanup()
{
    window.reset();
    program.reset();
}

// Widgets given no font of their own show the program's, whichever page or
// dialog they are on: none keeps the font it was built in.
void TestStartUpWindow::everyWidgetTakesTheProgramsFont()
{
    QVERIFY(platformFont.family() != QApplication::font().family());
    QStringList kept;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->font().family() == platformFont.family())
            kept << QStringLiteral("%1 %2").arg(widget->metaObject()->className(), widget->objectName());
    }
    QVERIFY2(kept.isEmpty(),
             qPrintable(QString::number(kept.size()) + QLatin1Char(' ') + kept.mid(0, 10).join(QLatin1String(", "))));
}

// A restyled cell must not take another font or size than the others: one
// that did shrank, and its row slid against the captions OUT1..OUT12.
void TestStartUpWindow::mixerCellsKeepTheirColumnsUnderTheCaptions()
{
    click(window->findChild<UIMMainVol *>(), "btnFun_1");
    settle();
    auto *page = window->findChild<UIMMIX *>();
    QVERIFY(page);
    const auto before = cellColumns(page);

    step("click in rows 1 to 3, move the cursor with the keys and the mouse");
    for (int r = 1; r <= 3; ++r) {
        QLineEdit *edit = levelEdit(cell(page, r, 2 * r));
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::mouseMove(levelEdit(cell(page, r, 2 * r + 1)));
        settle();
    }

    const auto after = cellColumns(page);
    for (int r = 1; r <= rowCount; ++r) {
        if (hiddenRow(r))
            continue;
        for (int c = 1; c <= shownColumns; ++c) {
            const QString where = QStringLiteral("M%1_CH_%2").arg(r).arg(c);
            QVERIFY2(after[r][c] == before[r][c], qPrintable(where + QStringLiteral(" moved")));
            QVERIFY2(after[r][c] == after[1][c], qPrintable(where + QStringLiteral(" left its column")));
        }
    }
    // Each cell as high as in the page built alone: a row of cells measured
    // before their sheets would be equally wrong in every row.
    const PageBuiltAlone alone(1, page->size());
    QVERIFY(alone.isExposed());
    for (int r = 1; r <= rowCount; ++r) {
        if (hiddenRow(r))
            continue;
        for (int c = 1; c <= shownColumns; ++c)
            QCOMPARE(cell(page, r, c)->height(), cell(static_cast<UIMMIX *>(alone.page()), r, c)->height());
    }
    for (int c = 1; c <= shownColumns; ++c) {
        const QLabel *caption = child<QLabel>(page, qPrintable(QStringLiteral("lbch_%1").arg(c)));
        const int centre = caption->mapTo(page, caption->rect().center()).x();
        QVERIFY2(centre >= after[1][c].first && centre < after[1][c].first + after[1][c].second,
                 qPrintable(caption->objectName()));
    }
}

// The − and + buttons of each delay row show their round icons on the row's
// own colour: Fusion drew a sheet's clear background without a border style
// as a white bevelled square around them.
void TestStartUpWindow::delayStepButtonsShowTheRowBehindTheirIcons()
{
    click(window->findChild<UIMMainVol *>(), "btnFun_3");
    settle();
    const QImage shot = window->grab().toImage();
    const QColor rowFill(0x2B, 0x33, 0x3C);
    const auto rows = window->findChildren<UIDelayItemI *>();
    QCOMPARE(rows.size(), 12);
    for (UIDelayItemI *row : rows) {
        for (const char *name : {"btnSub", "btnInc"}) {
            const QWidget *button = child<QWidget>(row, name);
            QVERIFY(button->isVisible());
            // Two pixels in from each corner: outside the round icon, inside
            // the bevel's rounded corner.
            const QRect inWindow =
                QRect(button->mapTo(window.get(), QPoint()), button->size()).adjusted(2, 2, -2, -2);
            for (const QPoint &corner :
                 {inWindow.topLeft(), inWindow.topRight(), inWindow.bottomLeft(), inWindow.bottomRight()}) {
                const QColor seen = shot.pixelColor(corner);
                QVERIFY2(seen == rowFill, qPrintable(QStringLiteral("%1 %2 at (%3, %4): %5")
                                                         .arg(row->objectName(), QLatin1String(name))
                                                         .arg(corner.x())
                                                         .arg(corner.y())
                                                         .arg(seen.name())));
            }
        }
    }
}

void TestStartUpWindow::firmwareLogShowsAScrollBarOnlyWhenItsLinesDoNotFit_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("one line") << 1 << false;
    QTest::newRow("four lines") << 4 << false;
    QTest::newRow("six lines") << 6 << true;
}

// The log at the start size holds four lines. Each line it is given ends
// with a line break, and the empty line after the last one, with the text's
// margins, took more room than the box has: a light scroll bar of the plain
// style showed beside four lines.
void TestStartUpWindow::firmwareLogShowsAScrollBarOnlyWhenItsLinesDoNotFit()
{
    QFETCH(int, lines);
    QFETCH(bool, scrollBar);
    click(window->findChild<UIMMainVol *>(), "btnFun_4");
    settle();
    auto *log = child<QTextBrowser>(window->findChild<UIMSYS *>(), "tbProgramInfo");
    QVERIFY(log->isVisible());
    for (int line = 1; line <= lines; ++line)
        appendLogLine(log, QStringLiteral("文件路径：/home/user/firmware/mcu-%1.bin").arg(line));
    settle();
    QCOMPARE(log->verticalScrollBar()->isVisible(), scrollBar);
    // Where the bar would stand: the log's own colour, or the bar.
    const QImage shot = window->grab().toImage();
    const QPoint besideTheText = log->mapTo(window.get(), QPoint(log->width() - 8, log->height() / 2));
    QCOMPARE(shot.pixelColor(besideTheText) != QColor(0x22, 0x2D, 0x37), scrollBar);
}

QTEST_MAIN(TestStartUpWindow)
#include "tst_start_up_window.moc"
