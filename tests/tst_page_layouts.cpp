#include "MixerCellLook.h"
#include "PageBuiltAlone.h"
#include "ProgramFixture.h"
#include "ScreenHelpers.h"

#include "app/DialogAboutUs.h"
#include "app/DialogEncryption.h"
#include "app/DialogShutDownDelay.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "detached/AssistSourceDialog.h"
#include "detached/DialogDebug.h"
#include "detached/DialogDelayI.h"
#include "detached/DialogEffCall.h"
#include "detached/DialogEffSave.h"
#include "detached/DialogMixCh.h"
#include "detached/DialogMixI.h"
#include "detached/DialogOutSettings.h"
#include "detached/InputSourceDialog.h"
#include "detached/QTitleBar.h"
#include "detached/UITopFun.h"
#include "detached/UIOutDelay.h"
#include "detached/UIOutPhaseVol.h"
#include "detached/UIOutSpeakerDelay.h"
#include "detached/ViewEFFName.h"
#include "detached/ViewParamI.h"
#include "pages/eq/DialogOutLink.h"
#include "pages/eq/DialogOutSpeakType.h"
#include "pages/system/DialogDeciphering.h"
#include "pages/system/DialogNoiseT.h"
#include "pages/system/DialogUpgrade.h"
#include "screenkit/DialogACK.h"
#include "screenkit/DialogInputStr.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "device/MacData.h"
#include "pages/mixer/UIMMIX.h"
#include "pages/mixer/UIMixItemI.h"

#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <memory>

// The pages as a user first sees them: the window as `main` builds it (the
// program's font set after the window exists), shown at its start size, each
// page opened with the function bar's button. Every page is laid out as its
// form and sheets give it, however late it was built: as the same page built
// alone and restyled afresh.
class TestPageLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyPageWholeInTheWindow_data();
    void everyPageWholeInTheWindow();
    void screensLaidOutAsTheirSheetsGive_data();
    void screensLaidOutAsTheirSheetsGive();
    void mixerCellsLookAsTheirOwnSheetsGive_data();
    void mixerCellsLookAsTheirOwnSheetsGive();

private:
    void openWindow();

    std::unique_ptr<ProgramFixture> program;
    std::unique_ptr<MainWindow> window;
    QFont platformFont;
};

namespace {

// 1260 x 680 is too small for the system page's form (1260 x 650) under the
// bars: the window starts at the smallest size that holds every page.
const QSize startSize(1270, 738);

const char *const pageNames[] = {"input", "mixer", "EQ", "delay", "system"};

void showPage(MainWindow &window, int index)
{
    showPageIn(window, index);
    settle();
}

bool inScrolledArea(const QWidget *widget, const QWidget *page)
{
    for (const QWidget *parent = widget->parentWidget(); parent && parent != page; parent = parent->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
        if (area && area->viewport() == parent)
            return true;
    }
    return false;
}

// The shown widgets of `page` that reach outside the area where the page
// is seen; the rows of a scroll area may, and scroll.
QStringList outsideTheVisibleArea(const QWidget *page, const QRect &visible)
{
    QStringList outside;
    for (const QWidget *widget : page->findChildren<QWidget *>()) {
        if (widget->isWindow() || !widget->isVisibleTo(page) || widget->size().isEmpty() || inScrolledArea(widget, page))
            continue;
        const QRect at(widget->mapTo(page, QPoint()), widget->size());
        if (!visible.contains(at))
            outside << QStringLiteral("%1 %2").arg(QLatin1String(widget->metaObject()->className()), widget->objectName());
    }
    return outside;
}

using ScreenMaker = std::function<QWidget *(QWidget *parent)>;

template<typename Screen>
ScreenMaker maker()
{
    return [](QWidget *parent) -> QWidget * { return new Screen(parent); };
}

} // namespace

Q_DECLARE_METATYPE(ScreenMaker)

void TestPageLayouts::initTestCase()
{
    // The caret of the edit with the keyboard stays drawn: two renders of a
    // cell compared pixel by pixel never fall in two phases of its blink.
    QApplication::setCursorFlashTime(0);
    platformFont = QApplication::font();
    registerFontSubstitutes();
}

void TestPageLayouts::init()
{
    program = std::make_unique<ProgramFixture>();
}

void TestPageLayouts::cleanup()
{
    window.reset();
    program.reset();
}

// As `main` does: the window built in the platform's font, then shown.
void TestPageLayouts::openWindow()
{
    QApplication::setFont(platformFont);
    window = std::make_unique<MainWindow>();
    showMainWindow(*window);
}

void TestPageLayouts::everyPageWholeInTheWindow_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << 0;
    QTest::newRow("English") << 1;
}

void TestPageLayouts::everyPageWholeInTheWindow()
{
    QFETCH(int, language);
    gMac.var.language = quint16(language);
    openWindow();
    QCOMPARE(window->size(), startSize);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *stack = child<QStackedWidget>(window.get(), "pageStack");

    // The order a user may take: each page is built when first shown.
    for (int index : {0, 1, 2, 3, 4}) {
        step(pageNames[index]);
        showPage(*window, index);
        QCOMPARE(window->size(), startSize);
        QWidget *page = stack->currentWidget();
        QCOMPARE(stack->currentIndex(), index);

        const QRect visible = page->rect() & QRect(page->mapFrom(stack, QPoint()), stack->size());
        const QStringList outside = outsideTheVisibleArea(page, visible);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.mid(0, 8).join(QStringLiteral("; "))));

        const PageBuiltAlone alone(index, page->size());
        QVERIFY(alone.isExposed());
        const QStringList differing = differingGeometries(namedGeometries(page), namedGeometries(alone.page()));
        QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("%1 differ: ").arg(differing.size())
                                                 + differing.mid(0, 6).join(QStringLiteral("; "))));
    }

    step("the mixer shows every row");
    showPage(*window, 1);
    auto *rows = child<QScrollArea>(window.get(), "scrollArea");
    QVERIFY(!rows->verticalScrollBar()->isVisible());
    for (int row = 1; row <= UIMMIX::rowCount; ++row) {
        const QWidget *box = child<QWidget>(rows, qPrintable(QStringLiteral("gbMixCh_%1").arg(row)));
        if (box->isVisibleTo(rows))
            QVERIFY2(rows->viewport()->rect().contains(QRect(box->mapTo(rows->viewport(), QPoint()), box->size())),
                     qPrintable(box->objectName()));
    }
    QCOMPARE(window->size(), startSize);
}

void TestPageLayouts::screensLaidOutAsTheirSheetsGive_data()
{
    QTest::addColumn<ScreenMaker>("make");
    QTest::newRow("DialogACK") << maker<DialogACK>();
    QTest::newRow("DialogAboutUs") << maker<DialogAboutUs>();
    QTest::newRow("DialogDeciphering") << maker<DialogDeciphering>();
    QTest::newRow("DialogEncryption") << maker<DialogEncryption>();
    QTest::newRow("DialogInputStr") << maker<DialogInputStr>();
    QTest::newRow("DialogNoiseT") << maker<DialogNoiseT>();
    QTest::newRow("DialogOutLink") << maker<DialogOutLink>();
    QTest::newRow("DialogOutSpeakType") << maker<DialogOutSpeakType>();
    QTest::newRow("DialogShowMsg") << maker<DialogShowMsg>();
    QTest::newRow("DialogShutDownDelay") << maker<DialogShutDownDelay>();
    QTest::newRow("DialogUpgrade") << maker<DialogUpgrade>();
    QTest::newRow("AssistSourceDialog") << maker<AssistSourceDialog>();
    QTest::newRow("DialogDebug") << maker<DialogDebug>();
    QTest::newRow("DialogDelayI") << maker<DialogDelayI>();
    QTest::newRow("DialogEffCall") << maker<DialogEffCall>();
    QTest::newRow("DialogEffSave") << maker<DialogEffSave>();
    QTest::newRow("DialogMixCh") << maker<DialogMixCh>();
    QTest::newRow("DialogMixI") << maker<DialogMixI>();
    QTest::newRow("DialogOutSettings") << maker<DialogOutSettings>();
    QTest::newRow("InputSourceDialog") << maker<InputSourceDialog>();
    QTest::newRow("QTitleBar") << maker<QTitleBar>();
    QTest::newRow("UITopFun") << maker<UITopFun>();
    QTest::newRow("UIOutDelay") << maker<UIOutDelay>();
    QTest::newRow("UIOutPhaseVol") << maker<UIOutPhaseVol>();
    QTest::newRow("UIOutSpeakerDelay") << maker<UIOutSpeakerDelay>();
    QTest::newRow("ViewEFFName") << maker<ViewEFFName>();
    QTest::newRow("ViewParamI") << maker<ViewParamI>();
}

// The dialogs and the detached screens, built as the program builds its
// own: under a window that carries the main window's sheet, after the
// program's font. Each is laid out as when all its sheets had come at once.
void TestPageLayouts::screensLaidOutAsTheirSheetsGive()
{
    QFETCH(ScreenMaker, make);
    QApplication::setFont(yaHeiFont(baseFontPixelSize));
    QWidget host;
    host.setStyleSheet(windowStyle);
    host.resize(200, 200);
    host.show();
    QWidget *screen = make(&host);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    settle();
    const auto built = namedGeometries(screen);
    restyleAfresh(screen);
    settle();
    const QStringList differing = differingGeometries(built, namedGeometries(screen));
    QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("%1 differ: ").arg(differing.size())
                                             + differing.mid(0, 6).join(QStringLiteral("; "))));
}

namespace {

enum class CellChange { None, ValueTyped, HighlightMoved };

void changeCell(UIMixItemI *cell, CellChange change)
{
    QLineEdit *edit = child<QLineEdit>(cell, "leVal");
    switch (change) {
    case CellChange::None:
        return;
    case CellChange::ValueTyped:
        QTest::mouseClick(edit, Qt::LeftButton);
        settle();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("57"));
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    case CellChange::HighlightMoved:
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        break;
    }
    settle();
}

// The cells that `root` shows, each with its frame's border as painted
// halfway down its left edge; the selected one's is blue.
QStringList cellsWithoutTheirBorder(QWidget *root, const QImage &shown)
{
    QStringList wrong;
    int selected = 0;
    for (UIMixItemI *cell : root->findChildren<UIMixItemI *>()) {
        if (!cell->isVisibleTo(root))
            continue;
        auto *frame = child<QGroupBox>(cell, "groupBox");
        const bool isSelected = frame->styleSheet() == mixCellSelectedStyle;
        selected += isSelected;
        const QColor painted = shown.pixelColor(frame->mapTo(root, QPoint(0, frame->height() / 2)));
        if (painted != (isSelected ? MixerCellLook::selectedBorder : MixerCellLook::normalBorder))
            wrong << cell->objectName() + QLatin1Char(' ') + painted.name();
    }
    if (selected != 1)
        wrong << QStringLiteral("%1 cells selected").arg(selected);
    return wrong;
}

} // namespace

void TestPageLayouts::mixerCellsLookAsTheirOwnSheetsGive_data()
{
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<int>("change");
    for (const bool inDialog : {false, true}) {
        const char *where = inDialog ? "input mixing dialog" : "mixer page";
        QTest::addRow("%s, as built", where) << inDialog << int(CellChange::None);
        QTest::addRow("%s, a value typed", where) << inDialog << int(CellChange::ValueTyped);
        QTest::addRow("%s, the highlight moved", where) << inDialog << int(CellChange::HighlightMoved);
    }
}

// A cell fills its edit and switch with its frame's colour, and paints its
// frame and resting switch itself: the pixels are those of its form's own
// sheets, a frame bordered on every side with clear parts inside. In the
// window as `main` builds it, and in the input mixing dialog built under it.
void TestPageLayouts::mixerCellsLookAsTheirOwnSheetsGive()
{
    QFETCH(bool, inDialog);
    QFETCH(int, change);
    QWidget host;
    QWidget *root = nullptr;
    if (inDialog) {
        QApplication::setFont(yaHeiFont(baseFontPixelSize));
        host.setStyleSheet(windowStyle);
        root = new DialogMixI(&host);
    } else {
        openWindow();
        showPage(*window, 1);
        root = window->findChild<UIMMIX *>();
    }
    root->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(root->window()));
    changeCell(child<UIMixItemI>(root, "M3_CH_4"), CellChange(change));

    const QImage shown = MixerCellLook::paintedOverMagenta(root);
    const QStringList wrong = cellsWithoutTheirBorder(root, shown);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 8).join(QStringLiteral(", "))));
    MixerCellLook::dressWithTheirOwnSheets(root);
    settle();
    QVERIFY(shown == MixerCellLook::paintedOverMagenta(root));
}

QTEST_MAIN(TestPageLayouts)
#include "tst_page_layouts.moc"
