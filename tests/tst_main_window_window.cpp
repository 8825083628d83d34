#include "MainWindowTest.h"

#include "app/WindowEdges.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/Styles.h"
#include "pages/delay/UIMDelay.h"
#include "pages/input/UIMNUVIRAMA.h"
#include "pages/mixer/UIMMIX.h"
#include "pages/eq/UIEQPoint.h"
#include "pages/system/DialogUpgrade.h"
#include "pages/system/UIMSYS.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QFontInfo>
#include <QLabel>
#include <QRawFont>
#include <QScreen>
#include <QTimer>

// The main window itself: its popup, moving and resizing by mouse, and its
// look.
class TestMainWindowWindow : public MainWindowTest
{
    Q_OBJECT

private slots:
    void popupHidesTwoSecondsAfterTheLastMessage();
    void windowMovesAndResizesByMouse();
    void everyEdgeBandResizesTheWindow_data();
    void everyEdgeBandResizesTheWindow();
    void windowIsDarkAndItsChineseTextsHaveGlyphs();
    void pagesBuiltWhenFirstShownAsIfBuiltAtStart();
    void unpaintedPartsBuiltAfterTheFirstPaintAsIfBuiltAtStart();
    void reportBeforeTheFirstPaintFindsTheUnpaintedParts();
    void switchedPageIsComposedWhole();
    void switchRepaintLeavesThePageAreaToTheStack();
};

namespace {

// What the watched widgets painted, in their window's coordinates.
class PaintWatch final : public QObject
{
public:
    explicit PaintWatch(const QList<QWidget *> &widgets)
    {
        for (QWidget *widget : widgets)
            widget->installEventFilter(this);
    }

    QRegion painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *widget = static_cast<QWidget *>(watched);
            painted += static_cast<QPaintEvent *>(event)->region().translated(widget->mapTo(widget->window(), QPoint()));
        }
        return false;
    }
};

// The window as it paints itself, the EQ markers' squares blanked: each
// paint draws the next step of their pulse.
QImage windowPicture(QWidget *window)
{
    QImage picture = window->grab().toImage();
    QPainter painter(&picture);
    for (UIEQPoint *marker : window->findChildren<UIEQPoint *>()) {
        if (marker->isVisible())
            painter.fillRect(QRect(marker->mapTo(window, QPoint()), marker->size()), Qt::magenta);
    }
    return picture;
}

// A mouse event at the global point `at` as the screen delivers it: to the
// window's QWindow, which hands it to the child under the point. (QTest's
// own functions take the local point (0, 0) for the window's centre.)
void pointerEvent(QWindow *screen, QEvent::Type type, const QPoint &at, Qt::MouseButtons held,
                  Qt::MouseButton button = Qt::NoButton)
{
    static int timestamp = 0;
    timestamp += 1000;  // never a double click
    qt_handleMouseEvent(screen, screen->mapFromGlobal(at), at, held, button, type, Qt::NoModifier, timestamp);
}

} // namespace

void TestMainWindowWindow::popupHidesTwoSecondsAfterTheLastMessage()
{
    open(false);
    window()->findChild<QTimer *>(QStringLiteral("mainTimer"))->stop();
    window()->showMessage(0, QStringLiteral("提示"), QStringLiteral("one"));
    tick(10);
    window()->showMessage(0, QStringLiteral("提示"), QStringLiteral("two"));
    tick(19);
    QCOMPARE(popupText(), QStringLiteral("two"));
    tick(1);
    QVERIFY(popup()->isHidden());
}

void TestMainWindowWindow::windowMovesAndResizesByMouse()
{
    open(false);
    window()->move(100, 50);
    const QPoint origin = window()->mapToGlobal(QPoint(0, 0));

    step("drag from inside moves the window");
    const QPoint inside(2, 300);  // the layout's margin: the window itself gets the events
    sendMouse(window(), QEvent::MouseMove, QPoint(400, 400), origin + QPoint(400, 400), Qt::NoButton, Qt::NoButton);
    QCOMPARE(window()->cursor().shape(), Qt::ArrowCursor);
    sendMouse(window(), QEvent::MouseButtonPress, QPoint(400, 400), origin + QPoint(400, 400), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(window(), QEvent::MouseMove, QPoint(400, 400), origin + QPoint(430, 420), Qt::NoButton,
              Qt::LeftButton);
    QCOMPARE(window()->mapToGlobal(QPoint(0, 0)), origin + QPoint(30, 20));
    sendMouse(window(), QEvent::MouseButtonRelease, QPoint(400, 400), origin + QPoint(430, 420), Qt::LeftButton,
              Qt::NoButton);

    step("drag the bottom edge");
    const QPoint moved = window()->mapToGlobal(QPoint(0, 0));
    const QPoint bottom = moved + QPoint(600, window()->height() - 1);
    sendMouse(window(), QEvent::MouseMove, QPoint(600, window()->height() - 1), bottom, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window()->cursor().shape(), Qt::SizeVerCursor);
    sendMouse(window(), QEvent::MouseButtonPress, QPoint(600, window()->height() - 1), bottom, Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(window(), QEvent::MouseMove, inside, moved + QPoint(600, 750), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window()->height(), 750);
    QCOMPARE(window()->mapToGlobal(QPoint(0, 0)), moved);
    sendMouse(window(), QEvent::MouseButtonRelease, inside, moved + QPoint(600, 750), Qt::LeftButton,
              Qt::NoButton);
    QCOMPARE(window()->cursor().shape(), Qt::ArrowCursor);
}

// The band of three pixels inside each edge, pixel by pixel, with the events
// as the screen delivers them: to the child under the point first (the status
// bar over the last two rows, the encrypted-data cover over the left, right
// and bottom bands' inner pixels), right after the pointer left an edit,
// whose cursor is its own.
void TestMainWindowWindow::everyEdgeBandResizesTheWindow_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<bool>("covered");
    const struct
    {
        const char *name;
        EdgeRegion region;
    } bands[] = {
        {"top", EdgeRegion::Top},           {"bottom", EdgeRegion::Bottom},
        {"left", EdgeRegion::Left},         {"right", EdgeRegion::Right},
        {"top-left", EdgeRegion::TopLeft},  {"bottom-left", EdgeRegion::BottomLeft},
        {"bottom-right", EdgeRegion::BottomRight}, {"top-right", EdgeRegion::TopRight},
    };
    for (const auto &band : bands) {
        QTest::newRow(band.name) << int(band.region) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, the data locked").arg(QLatin1String(band.name))))
            << int(band.region) << true;
    }
}

void TestMainWindowWindow::everyEdgeBandResizesTheWindow()
{
    QFETCH(int, region);
    QFETCH(bool, covered);
    const auto band = EdgeRegion(region);
    const bool top = band == EdgeRegion::Top || band == EdgeRegion::TopLeft || band == EdgeRegion::TopRight;
    const bool bottom =
        band == EdgeRegion::Bottom || band == EdgeRegion::BottomLeft || band == EdgeRegion::BottomRight;
    const bool left = band == EdgeRegion::Left || band == EdgeRegion::TopLeft || band == EdgeRegion::BottomLeft;
    const bool right =
        band == EdgeRegion::Right || band == EdgeRegion::TopRight || band == EdgeRegion::BottomRight;

    open(false);
    if (covered) {
        gMac.var.encrypted = 1;
        window()->flashCurPage();
        tick(1);
        QVERIFY(cover()->isVisible());
    }
    QSignalSpy coverClicks(qobject_cast<QAbstractButton *>(cover()), &QAbstractButton::clicked);
    QWindow *screen = window()->windowHandle();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    window()->move(100, 50);
    const QRect start(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    QLineEdit *edit = nullptr;
    for (QLineEdit *candidate : window()->findChildren<QLineEdit *>()) {
        if (!edit && candidate->isVisible() && candidate->cursor().shape() == Qt::IBeamCursor)
            edit = candidate;
    }
    QVERIFY(edit);
    const QPoint onEdit = edit->mapToGlobal(edit->rect().center());
    // Some other child first, so that the pointer enters the edit afresh.
    const QPoint besideTheBands = start.topLeft() + QPoint(4, 400);

    // The band's pixels in the window, the corner's nine or an edge's three.
    const int w = start.width();
    const int h = start.height();
    const QList<int> xs = left ? QList<int>{0, 1, 2} : right ? QList<int>{w - 3, w - 2, w - 1} : QList<int>{600};
    const QList<int> ys = top ? QList<int>{0, 1, 2} : bottom ? QList<int>{h - 3, h - 2, h - 1} : QList<int>{400};
    const QPoint drag(left ? -25 : right ? 25 : 7, top ? -31 : bottom ? 31 : 5);
    for (int y : ys) {
        for (int x : xs) {
            const QString where = QStringLiteral(" at (%1, %2)").arg(x).arg(y);
            const QPoint at = start.topLeft() + QPoint(x, y);
            step(qPrintable(QStringLiteral("hover the edit, then the band") + where));
            pointerEvent(screen, QEvent::MouseMove, besideTheBands, Qt::NoButton);
            pointerEvent(screen, QEvent::MouseMove, onEdit, Qt::NoButton);
            pointerEvent(screen, QEvent::MouseMove, at, Qt::NoButton);
            QVERIFY2(screen->cursor().shape() == edgeCursor(band), qPrintable(QStringLiteral("cursor") + where));
            // Entering the window there shows the cursor of the child under
            // the pointer until the first move: none has one of its own.
            const QWidget *under = window()->childAt(QPoint(x, y));
            QVERIFY2(!under || !under->testAttribute(Qt::WA_SetCursor),
                     qPrintable(QStringLiteral("own cursor") + where + QLatin1String(": ")
                                + QLatin1String(under ? under->metaObject()->className() : "")));

            const QPoint pointer = at + drag;
            QRect expected = start;
            if (top)
                expected.setTop(pointer.y());
            if (bottom)
                expected.setBottom(pointer.y() - 1);
            if (left)
                expected.setLeft(pointer.x());
            if (right)
                expected.setRight(pointer.x() - 1);
            const auto dragTheBand = [&] {
                pointerEvent(screen, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
                pointerEvent(screen, QEvent::MouseMove, pointer, Qt::LeftButton);
                const QRect frame(window()->mapToGlobal(QPoint(0, 0)), window()->size());
                pointerEvent(screen, QEvent::MouseButtonRelease, pointer, Qt::NoButton, Qt::LeftButton);
                window()->setGeometry(start);
                return frame;
            };
            step(qPrintable(QStringLiteral("drag it") + where));
            QVERIFY2(dragTheBand() == expected, qPrintable(QStringLiteral("frame") + where));
            QCOMPARE(window()->cursor().shape(), Qt::ArrowCursor);

            step(qPrintable(QStringLiteral("back on the edit, then a press there at once and a drag") + where));
            pointerEvent(screen, QEvent::MouseMove, onEdit, Qt::NoButton);
            QCOMPARE(screen->cursor().shape(), Qt::IBeamCursor);
            QVERIFY2(dragTheBand() == expected, qPrintable(QStringLiteral("frame") + where));
        }
    }
    QCOMPARE(coverClicks.count(), 0);
}

void TestMainWindowWindow::windowIsDarkAndItsChineseTextsHaveGlyphs()
{
    open(false);
    QTest::qWait(50);
    const QImage shot = window()->grab().toImage();
    QCOMPARE(shot.size(), startSize());
    // The page area and the window frame are dark.
    for (const QPoint &at : {QPoint(600, 400), QPoint(1, 1), QPoint(shot.width() - 2, shot.height() - 2)})
        QVERIFY2(qGray(shot.pixel(at)) < 48, qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));

    step("every Chinese character shown is in the font that draws it");
    int checked = 0;
    QStringList missing;
    for (QWidget *widget : window()->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        const QRawFont font = QRawFont::fromFont(widget->font());
        for (const QChar character : text) {
            if (character.unicode() < 0x2E80)
                continue;
            ++checked;
            if (!font.supportsCharacter(character))
                missing << QStringLiteral("%1 in %2 (%3)").arg(character, widget->objectName(), font.familyName());
        }
    }
    QVERIFY(checked > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Microsoft YaHei"))).family(), QStringLiteral("WenQuanYi Micro Hei"));
}

// The input, mixer and delay pages are built when they are first shown, and
// are then as if built with the window: the mixer's cursor on its first cell
// without taking the output and source the user chose meanwhile, captions in
// the language of the moment, buttons that take no keyboard, and the
// keyboard left where it was.
void TestMainWindowWindow::pagesBuiltWhenFirstShownAsIfBuiltAtStart()
{
    open(false);
    QVERIFY(!window()->findChild<UIMNUVIRAMA *>());
    QVERIFY(!window()->findChild<UIMMIX *>());
    QVERIFY(!window()->findChild<UIMDelay *>());

    step("the user picks output 6 and source 21 elsewhere, and English");
    gMac.var.curChannel = 5;
    gMac.var.curMixSource = 20;
    window()->recUITitleBar_Signals_MenuOpt(106);
    QWidget *focused = QApplication::focusWidget();

    step("the mixer page is shown for the first time");
    showPage(MainWindow::PageMix);
    auto *mixer = only<UIMMIX>();
    auto *stack = child<QStackedWidget>(window(), "pageStack");
    QCOMPARE(stack->currentWidget(), mixer);
    QCOMPARE(stack->currentIndex(), int(MainWindow::PageMix));
    QCOMPARE(int(gMac.var.curChannel), 5);
    QCOMPARE(int(gMac.var.curMixSource), 20);
    auto cellSelected = [mixer](const char *cell) {
        return child<QGroupBox>(child<QWidget>(mixer, cell), "groupBox")->styleSheet() == mixCellSelectedStyle;
    };
    QVERIFY(cellSelected("M1_CH_1"));
    QVERIFY(!cellSelected("M21_CH_6"));
    QCOMPARE(child<QPushButton>(mixer, "btnMCH_1")->text(), QStringLiteral("Hi.Level 1"));
    for (QPushButton *button : mixer->findChildren<QPushButton *>())
        QVERIFY2(button->focusPolicy() == Qt::NoFocus, qPrintable(button->objectName()));
    QCOMPARE(QApplication::focusWidget(), focused);

    step("the other two, in the stack's order");
    showPage(MainWindow::PageDelay);
    showPage(MainWindow::PageNuvirama);
    QCOMPARE(stack->count(), 5);
    QVERIFY(qobject_cast<UIMNUVIRAMA *>(stack->widget(MainWindow::PageNuvirama)));
    QCOMPARE(stack->widget(MainWindow::PageMix), mixer);
    QVERIFY(qobject_cast<UIMDelay *>(stack->widget(MainWindow::PageDelay)));
    QCOMPARE(stack->currentIndex(), int(MainWindow::PageNuvirama));
}

// The system page and the shared dialogs, which the first paint does not
// show, come right after it, as if built with the window: the system page in
// its place in the stack behind the EQ page, in the language chosen
// meanwhile, buttons that take no keyboard, and the keyboard taken by none of
// them.
void TestMainWindowWindow::unpaintedPartsBuiltAfterTheFirstPaintAsIfBuiltAtStart()
{
    program->openUnpainted();
    step("English is chosen before the window is painted");
    window()->recUITitleBar_Signals_MenuOpt(106);

    step("the first paint");
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<UIMSYS *>(), waitMs);
    auto *pageSys = only<UIMSYS>();
    auto *stack = child<QStackedWidget>(window(), "pageStack");
    QCOMPARE(stack->count(), 5);
    QCOMPARE(stack->widget(MainWindow::PageSys), pageSys);
    QCOMPARE(stack->currentIndex(), int(MainWindow::PageEQ));
    QCOMPARE(child<QLabel>(pageSys, "lbLanTitle")->text(), QStringLiteral("Language"));
    QCOMPARE(child<QPushButton>(pageSys, "btnEffCall")->text(), QStringLiteral("Recall"));
    QVERIFY(own<DialogUpgrade>());
    QVERIFY(own<DialogShowMsg>());
    for (QPushButton *button : window()->findChildren<QPushButton *>())
        QVERIFY2(button->focusPolicy() == Qt::NoFocus, qPrintable(button->objectName()));
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(!focused || focused->window() == window());
    QVERIFY(!pageSys->isAncestorOf(focused));

    step("the system page shown as the user does");
    showPage(MainWindow::PageSys);
    QCOMPARE(stack->currentWidget(), pageSys);
    QCOMPARE(only<UIMSYS>(), pageSys);
}

// What the link or a command reports before the first paint finds the
// system page and the dialogs it goes to.
void TestMainWindowWindow::reportBeforeTheFirstPaintFindsTheUnpaintedParts()
{
    program->openUnpainted();
    window()->showMessage(0, QStringLiteral("提示"), QStringLiteral("early"));
    QCOMPARE(popupText(), QStringLiteral("early"));
    auto *pageSys = only<UIMSYS>();
    QCOMPARE(child<QStackedWidget>(window(), "pageStack")->widget(MainWindow::PageSys), pageSys);
    for (QPushButton *button : window()->findChildren<QPushButton *>())
        QVERIFY2(button->focusPolicy() == Qt::NoFocus, qPrintable(button->objectName()));
}

// QScreen::grabWindow reads the window as it was composed, QWidget::grab
// paints it afresh: after a switch, first or later, the composed window
// shows the new page whole, not pieces of the one before nor an empty stack.
// The EQ markers' squares are left out: each paint draws the next step of
// their pulse.
void TestMainWindowWindow::switchedPageIsComposedWhole()
{
    open(false);
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    auto *stack = child<QStackedWidget>(window(), "pageStack");
    const auto composedAsPainted = [this, stack] {
        QRegion pulsing;
        for (UIEQPoint *marker : window()->findChildren<UIEQPoint *>()) {
            if (marker->isVisible())
                pulsing += QRect(marker->mapTo(window(), QPoint()), marker->size());
        }
        const QImage composed = window()->screen()->grabWindow(window()->winId()).toImage();
        const QImage page = composed.copy(QRect(stack->mapTo(window(), QPoint()), stack->size()));
        QImage blank(page.size(), page.format());
        blank.fill(page.pixelColor(0, 0));
        const bool pageDrawn = differingPixels(page, blank) > page.width() * page.height() / 20;
        return pageDrawn && differingPixels(composed, window()->grab().toImage(), pulsing) == 0;
    };
    for (int page : {MainWindow::PageMix, MainWindow::PageNuvirama, MainWindow::PageDelay, MainWindow::PageSys,
                     MainWindow::PageEQ, MainWindow::PageMix, MainWindow::PageSys, MainWindow::PageNuvirama}) {
        step(qPrintable(QStringLiteral("page %1").arg(page)));
        showPage(page);
        QTRY_VERIFY_WITH_TIMEOUT(composedAsPainted(), waitMs);
    }
}

// The stack's sheet paints the page area opaque under every page, so a
// switch repaints that area from the stack up: the window and its central
// widget fill none of it. Each page looks as it does when they fill it too.
void TestMainWindowWindow::switchRepaintLeavesThePageAreaToTheStack()
{
    open(false);
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    auto *stack = child<QStackedWidget>(window(), "pageStack");
    const QRect pageArea(stack->mapTo(window(), QPoint()), stack->size());
    for (int page : {MainWindow::PageMix, MainWindow::PageNuvirama, MainWindow::PageDelay, MainWindow::PageSys,
                     MainWindow::PageEQ, MainWindow::PageMix}) {
        step(qPrintable(QStringLiteral("page %1").arg(page)));
        PaintWatch stackPaint({stack});
        PaintWatch beneath({window(), window()->centralWidget()});
        showPage(page);
        // Opaque children (the mixer's cells) take their own parts of the area.
        QTRY_VERIFY_WITH_TIMEOUT(stackPaint.painted.intersects(pageArea), waitMs);
        QVERIFY(!beneath.painted.intersects(pageArea));

        const QImage shown = windowPicture(window());
        stack->setAutoFillBackground(false);
        const QImage layered = windowPicture(window());
        stack->setAutoFillBackground(true);
        QCOMPARE(shown, layered);
    }
}

QTEST_MAIN(TestMainWindowWindow)
#include "tst_main_window_window.moc"
