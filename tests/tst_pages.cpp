/*
 * Drives the pages with simulated clicks and timer ticks, then checks what they show, emit and
 * write into the shared gMac state. Each test starts from the values init() sets; a test that
 * needs another language, an upgrade or a transfer writes gMac.var itself. Widgets are reached by
 * object name through child(), buttons are pressed through click(), and tick() makes time pass
 * without waiting. The last test is about real painting, so it shows a window and runs the event
 * loop.
 */
#include "ScreenHelpers.h"

#include "screenkit/DialogShowMsg.h"
#include "screenkit/Styles.h"
#include "pages/delay/UIMDelay.h"
#include "pages/eq/UIEQGraph.h"
#include "pages/eq/UIEQPoint.h"
#include "pages/eq/UIMEQ.h"
#include "pages/input/UIMNUVIRAMA.h"
#include "pages/mixer/UIMMIX.h"
#include "pages/system/UIMSYS.h"

#include "device/FactoryData.h"
#include "device/MacData.h"

#include <QLocale>
#include <QMap>
#include <QSignalSpy>
#include <QSlider>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

// The five pages as the main window uses them, and the system page's
// commands, progress bar and popup.
class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void pagesBuildAndRefresh();
    // Qt Test finds the rows by this name, the test's own name plus _data.
    void commandsOnlyWhileIdle_data();
    void commandsOnlyWhileIdle();
    void languageButtons();
    void progressBar();
    void upgradeFinishedShowsAndLogs();
    void popupOutlastsTheUpgrade();
    void textsFollowTheLanguage();
    void markerPulseRepaintsOnlyTheGraphUnderIt();
};

namespace {

// The idle state and the three in which the system page must ignore its buttons. The rows carry
// them as int, which the test table takes without any declaration.
enum Busy { Idle, Upgrading, TransferShown, PopupShown };

// Searches the whole tree below `parent`. The result is null when name or type does not match, and
// the callers use it unchecked.
template<typename T>
T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

void click(QWidget *page, const char *button)
{
    auto *target = child<QPushButton>(page, button);
    if (target->isVisible())
        QTest::mouseClick(target, Qt::LeftButton);
    else
        target->click();  // the hidden button, reached from code
}

// Calls the page's timer slot by name, one call for each 100 ms. The ticks arrive even while the
// timer itself is stopped.
void tick(UIMSYS &page, int times)
{
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(&page, "timeoutSlot");
}

} // namespace

// Qt Test runs this before each test and each data row, so no language or busy flag carries over
// from one to the next.
void TestPages::init()
{
    resetMacData();
    gMac.var.fontPixelSize = 12;
    gMac.var.language = 0;
    gMac.var.languageAuto = 0;
    gMac.var.upgradeRunning = 0;
    gMac.var.progressShown = 0;
}

void TestPages::pagesBuildAndRefresh()
{
    // Owns the five pages as their parent and deletes them at the end of the test.
    QWidget window;
    auto *input = new UIMNUVIRAMA(&window);
    auto *mixer = new UIMMIX(&window);
    auto *eq = new UIMEQ(&window);
    auto *delay = new UIMDelay(&window);
    auto *system = new UIMSYS(&window);
    const QList<QWidget *> pages = {input, mixer, eq, delay, system};
    const QStringList names = {"UIMNUVIRAMA", "UIMMIX", "UIMEQ", "UIMDelay", "UIMSYS"};
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(pages.at(i)->objectName(), names.at(i));
        QCOMPARE(pages.at(i)->parentWidget(), &window);
    }
    input->flashPage();
    mixer->flashPage();
    eq->flashPage();
    eq->refreshOutputVolumes();
    delay->flashPage();
    system->flashPage();
    QCOMPARE(system->minimumSize(), QSize(1260, 650));
    // The window is never shown, so isVisible() would be false for every button; isHidden() tells
    // that this one is hidden itself.
    QVERIFY(child<QPushButton>(system, "btnAdvFun_2")->isHidden());
}

void TestPages::commandsOnlyWhileIdle_data()
{
    QTest::addColumn<int>("busy");
    QTest::newRow("idle") << int(Idle);
    QTest::newRow("upgrade running") << int(Upgrading);
    QTest::newRow("transfer progress shown") << int(TransferShown);
    QTest::newRow("the page's popup shown") << int(PopupShown);
}

void TestPages::commandsOnlyWhileIdle()
{
    QFETCH(int, busy);
    UIMSYS page(nullptr);
    page.show();
    QSignalSpy codes(&page, &UIMSYS::sendUIMSYS_Signals_Fun_MenuOPT);
    QSignalSpy languages(&page, &UIMSYS::sendUIMSYS_Signals_Fun_UpdateLanguage);
    QSignalSpy files(&page, &UIMSYS::sendUIMSYS_Signals_Fun_EFFFILEOPT);
    // At most one flag is set per row. For the popup row both stay 0, so the popup alone has to
    // block the commands.
    gMac.var.upgradeRunning = busy == Upgrading;
    gMac.var.progressShown = busy == TransferShown;
    if (busy == PopupShown)
        page.upgradeFinished();

    for (const char *button : {"btnAdvFun_3", "btnAdvFun_4", "btnAdvFun_2", "btnLanEn", "btnLanAtuo", "btnLanCh"})
        click(&page, button);

    // The codes come in click order: btnAdvFun_3 gives 100, btnAdvFun_4 gives 101, btnAdvFun_2
    // gives 108. The language ends at 0 because btnLanCh is clicked last.
    if (busy == Idle) {
        QCOMPARE(codes.count(), 3);
        QCOMPARE(codes.at(0).at(0).toInt(), 100);
        QCOMPARE(codes.at(1).at(0).toInt(), 101);
        QCOMPARE(codes.at(2).at(0).toInt(), 108);
        QCOMPARE(languages.count(), 3);
        QCOMPARE(int(gMac.var.language), 0);
    } else {
        QCOMPARE(codes.count(), 0);
        QCOMPARE(languages.count(), 0);
        QCOMPARE(int(gMac.var.languageAuto), 0);
        QCOMPARE(int(gMac.var.language), 0);
    }
    // None of the six buttons asks for a file operation, busy or not.
    QCOMPARE(files.count(), 0);
}

void TestPages::languageButtons()
{
    UIMSYS page(nullptr);
    page.show();
    QSignalSpy languages(&page, &UIMSYS::sendUIMSYS_Signals_Fun_UpdateLanguage);
    gMac.var.languageAuto = 1;
    click(&page, "btnLanEn");
    QCOMPARE(int(gMac.var.language), 1);
    QCOMPARE(int(gMac.var.languageAuto), 0);
    click(&page, "btnLanEn");  // the same choice still emits
    QCOMPARE(languages.count(), 2);

    // The automatic button switches on with the system's language, and off
    // again keeping the language it chose.
    const int systemLanguage = QLocale::system().name() == QLatin1String("zh_CN") ? 0 : 1;
    // Starts from the opposite language, so that the click has to change it: where the system's is
    // 1, the value goes from 0 to 1.
    gMac.var.language = quint16(1 - systemLanguage);
    click(&page, "btnLanAtuo");
    QCOMPARE(int(gMac.var.languageAuto), 1);
    QCOMPARE(int(gMac.var.language), systemLanguage);
    click(&page, "btnLanAtuo");
    QCOMPARE(int(gMac.var.languageAuto), 0);
    QCOMPARE(int(gMac.var.language), systemLanguage);

    gMac.var.languageAuto = 1;
    click(&page, "btnLanCh");
    QCOMPARE(int(gMac.var.language), 0);
    QCOMPARE(int(gMac.var.languageAuto), 0);
    // Two clicks on English, two on automatic and one on Chinese: each click emits once.
    QCOMPARE(languages.count(), 5);
}

void TestPages::progressBar()
{
    UIMSYS page(nullptr);
    auto *bar = child<QSlider>(&page, "hsProgress");
    QCOMPARE(bar->maximum(), 100);
    // The slider only displays progress; disabled, it cannot be dragged by the user.
    QVERIFY(!bar->isEnabled());
    page.setProgress(42);
    QCOMPARE(bar->value(), 42);
    page.setProgress(100);
    QCOMPARE(bar->value(), 100);
    page.flashPage();
    QCOMPARE(bar->value(), 0);
}

void TestPages::upgradeFinishedShowsAndLogs()
{
    UIMSYS page(nullptr);
    page.show();
    auto *popup = page.findChild<DialogShowMsg *>();
    auto *log = child<QTextBrowser>(&page, "tbProgramInfo");
    page.upgradeFinished();
    QVERIFY(popup->isVisible());
    QCOMPARE(child<QLabel>(popup, "lbMsg")->text(), QStringLiteral("升级完成！"));
    QCOMPARE(log->toPlainText().trimmed(), QStringLiteral("升级完成！"));

    // Hidden by the page's timer after 2 s (20 ticks).
    tick(page, 19);
    QVERIFY(popup->isVisible());
    tick(page, 1);
    QVERIFY(!popup->isVisible());

    page.upgradeFinished();
    // The log keeps the first message when the second arrives; empty lines are not counted.
    QCOMPARE(log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2);
}

// The page's 100 ms timer ticks only while its popup counts down.
void TestPages::popupOutlastsTheUpgrade()
{
    UIMSYS page(nullptr);
    page.show();
    auto *popup = page.findChild<DialogShowMsg *>();
    // Only direct children are searched, so a timer inside the popup or another child cannot be
    // taken for the page's own.
    auto *timer = page.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(!timer->isActive());
    page.upgradeFinished();
    QVERIFY(timer->isActive());
    gMac.var.upgradeRunning = 1;
    // The countdown ends at tick 20 while the upgrade still runs: the timer stops but the popup
    // stays, and the five further ticks change nothing.
    tick(page, 25);
    QVERIFY(popup->isVisible());
    QVERIFY(!timer->isActive());
    gMac.var.upgradeRunning = 0;
    tick(page, 5);
    QVERIFY(popup->isVisible());  // its time ran out during the upgrade

    // A new message starts a fresh countdown, and with no upgrade running its 20 ticks hide the
    // popup again.
    page.upgradeFinished();
    tick(page, 20);
    QVERIFY(!popup->isVisible());
    QVERIFY(!timer->isActive());
}

void TestPages::textsFollowTheLanguage()
{
    UIMSYS page(nullptr);
    page.flashPage();
    QCOMPARE(child<QPushButton>(&page, "btnAdvFun_3")->text(), QStringLiteral("音效加密"));
    QCOMPARE(child<QPushButton>(&page, "btnAdvFun_4")->text(), QStringLiteral("恢复出厂设置"));
    QCOMPARE(child<QPushButton>(&page, "btnLanCh")->text(), QStringLiteral("中文"));
    gMac.var.language = 1;
    // The texts are compared only after this call, which applies the language just set.
    page.flashPage();
    QCOMPARE(child<QPushButton>(&page, "btnAdvFun_3")->text(), QStringLiteral("Encryption"));
    QCOMPARE(child<QPushButton>(&page, "btnLanEn")->text(), QStringLiteral("English"));
    QCOMPARE(child<QLabel>(&page, "lbAdvTitle")->text(), QStringLiteral("Advanced"));

    page.upgradeFinished();
    QCOMPARE(child<QTextBrowser>(&page, "tbProgramInfo")->toPlainText().trimmed(),
             QStringLiteral("Upgrade complete!"));
}

// A pulse of the selected marker repaints the graph's picture under the
// marker, and nothing behind the graph: the page's panels, whose sheets reach
// the graph, paint nothing.
void TestPages::markerPulseRepaintsOnlyTheGraphUnderIt()
{
    QWidget window;
    window.setStyleSheet(windowStyle);
    auto *page = new UIMEQ(&window);
    page->setStyleSheet(pageStyle);
    window.resize(1270, 738);
    page->resize(1260, 650);
    page->flashPage();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *graph = page->findChild<UIEQGraph *>();
    UIEQPoint *marker = nullptr;
    for (UIEQPoint *point : graph->findChildren<UIEQPoint *>()) {
        if (point->isSelected())
            marker = point;
    }
    // Ends the test here if no point is selected, before the pointer is used below.
    QVERIFY(marker);
    // Delivers the paints still pending from the first show, so that they are not counted.
    QApplication::processEvents();

    class PaintCounter : public QObject
    {
    public:
        QMap<QObject *, int> paints;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints[watched];
            // Lets the event through: the watched widgets still paint, and the filter only counts.
            return false;
        }
    } counter;
    QList<QWidget *> behind;
    // Collects every ancestor from the graph's parent up to the window.
    for (QWidget *widget = graph->parentWidget(); widget; widget = widget->parentWidget())
        behind << widget;
    for (QWidget *widget : behind + QList<QWidget *>{graph, marker})
        widget->installEventFilter(&counter);
    // By now the pulse may draw over its own copy of the picture beneath (on
    // a busy machine it has run some frames): it starts over without one, so
    // that the graph paints under its next frame.
    marker->forgetUnderlay();
    marker->update();
    // The marker's paint comes from the event loop, so it is waited for. Qt paints a parent before
    // its child, so the graph's count is already in when the marker's is.
    QTRY_VERIFY(counter.paints.value(marker) > 0);
    QVERIFY(counter.paints.value(graph) > 0);
    // A widget that never painted has no entry in the map, and value() then gives 0.
    for (QWidget *widget : behind)
        QVERIFY2(counter.paints.value(widget) == 0, widget->metaObject()->className());
}

// Creates the QApplication that widgets need, then runs the tests.
QTEST_MAIN(TestPages)
#include "tst_pages.moc"
