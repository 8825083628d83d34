/*
 * Builds a real frameless window with a QTitleBar at its top and drives the bar with mouse events,
 * checking what happens to the window. For each test init() puts the bar into the window's layout
 * and installs it as the window's event filter, so title, icon and resize events pass the bar
 * before the window's own handlers. CountingWindow makes that visible: its counters stand still
 * when the bar keeps an event to itself. Closing is spread over time, so those tests run the event
 * loop between the click and the checks.
 */
#include "Deadlines.h"
#include "LogCapture.h"
#include "ScreenHelpers.h"

#include "detached/QTitleBar.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <QtTest>

// A window that counts the title changes and resizes its own handlers see.
class CountingWindow final : public QWidget
{
public:
    CountingWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
    }
    int titleChanges = 0;
    int resizes = 0;

protected:
    // Runs only for events that the installed filter lets through, so an unchanged counter means
    // that the bar reported the event handled. The base class call keeps QWidget's normal
    // handling.
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::WindowTitleChange)
            ++titleChanges;
        QWidget::changeEvent(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        ++resizes;
        QWidget::resizeEvent(event);
    }
};

// The title bar built in code for a frameless window.
class TestFramelessTitleBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void builtInCode();
    void followsTheWindowsTitleAndIcon();
    void doubleClickTogglesMaximised();
    void windowButtons();
    void drag_data();
    void drag();
    void closeFadesOutThenCloses();
    void closeOfAWindowGoneFadesNothing();
    void destructorLogs();

private:
    template<typename T>
    T *part(const char *name) const { return bar->findChild<T *>(QLatin1String(name)); }
    QPushButton *button(const char *name) const { return part<QPushButton>(name); }
    QLabel *iconLabel() const;

    // A QPointer turns null when the window is destroyed. One test deletes the window itself, and
    // cleanup() then deletes a null pointer, which does nothing.
    QPointer<CountingWindow> window;
    QTitleBar *bar = nullptr;
};

// Runs before every test function, so each one starts from a new window of 600 by 300 that is
// neither maximised nor faded.
void TestFramelessTitleBar::init()
{
    window = new CountingWindow;
    auto *layout = new QVBoxLayout(window);
    // Without margins the bar spans the window's full width, which followsTheWindowsTitleAndIcon()
    // relies on when it expects a bar of 700 in a window of 700.
    layout->setContentsMargins(0, 0, 0, 0);
    bar = new QTitleBar(window);
    layout->addWidget(bar);
    layout->addStretch();
    // Needed for the bar to see the window's title, icon and resize events. It is installed before
    // the window is shown and before any test changes the title.
    window->installEventFilter(bar);
    window->resize(600, 300);
    window->show();
    window->move(50, 60);
    // Sizes and positions inside the layout are settled only once the window is on screen, and the
    // tests measure them.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestFramelessTitleBar::cleanup()
{
    // The bar is a child of the window and goes with it, so it is not deleted here. The bar
    // pointer is left as it is until the next init() sets it.
    delete window;
}

// The label without a name.
QLabel *TestFramelessTitleBar::iconLabel() const
{
    // builtInCode() checks that the bar has two labels, one of them named whiteLabel, so the
    // nameless one is the icon. Giving it an object name would make this return null.
    for (QLabel *label : bar->findChildren<QLabel *>()) {
        if (label->objectName().isEmpty())
            return label;
    }
    return nullptr;
}

void TestFramelessTitleBar::builtInCode()
{
    QCOMPARE(bar->height(), 30);
    QCOMPARE(bar->minimumHeight(), 30);
    QCOMPARE(bar->maximumHeight(), 30);
    QCOMPARE(bar->findChildren<QLabel *>().size(), 2);
    QLabel *icon = iconLabel();
    QCOMPARE(icon->size(), QSize(20, 20));
    QVERIFY(icon->hasScaledContents());
    QLabel *title = part<QLabel>("whiteLabel");
    QVERIFY(title);
    QCOMPARE(title->alignment(), Qt::AlignLeft | Qt::AlignVCenter);

    const struct
    {
        const char *name;
        const char *tooltip;
        const char *picture;
    } buttons[] = {{"minimizeButton", "Minimize", ":/images/nar.png"},
                   {"maximizeButton", "Maximize", ":/images/exp.png"},
                   {"closeButton", "Close", ":/images/clo.png"}};
    for (const auto &expected : buttons) {
        QPushButton *b = button(expected.name);
        QVERIFY2(b, expected.name);
        QCOMPARE(b->size(), QSize(27, 27));
        QCOMPARE(b->toolTip(), QLatin1String(expected.tooltip));
        QVERIFY(sameIcon(b->icon(), QLatin1String(expected.picture)));
    }
    // Left to right: icon, title, then the three buttons at the right end.
    QVERIFY(icon->mapTo(bar, QPoint()).x() < title->mapTo(bar, QPoint()).x());
    // The button is 27 wide, so its left edge plus 27 must meet the bar's right edge exactly. A
    // right margin in the bar's layout would fail this.
    QCOMPARE(button("closeButton")->mapTo(bar, QPoint()).x() + 27, bar->width());
    QVERIFY(button("minimizeButton")->x() < button("maximizeButton")->x());
}

void TestFramelessTitleBar::followsTheWindowsTitleAndIcon()
{
    // The count is compared with this earlier value and not with zero, since showing the window
    // may have caused events of its own.
    const int before = window->titleChanges;
    window->setWindowTitle(QStringLiteral("Mixing"));
    QCOMPARE(part<QLabel>("whiteLabel")->text(), QStringLiteral("Mixing"));
    // Reported handled: the window's own handler never sees it.
    QCOMPARE(window->titleChanges, before);

    window->setWindowIcon(QIcon(QStringLiteral(":/images/alert.png")));
    const QPixmap pixmap = iconLabel()->pixmap(Qt::ReturnByValue);
    QCOMPARE(pixmap.size(), QSize(20, 20));
    // Comparing images checks the drawn pixels; two pixmaps made separately from the same picture
    // have no common identity to compare.
    QCOMPARE(pixmap.toImage(), QIcon(QStringLiteral(":/images/alert.png")).pixmap(QSize(20, 20)).toImage());

    // The layout still follows a resize; the window's handler does not see it.
    const int resizes = window->resizes;
    window->resize(700, 300);
    QCOMPARE(bar->width(), 700);
    QCOMPARE(window->resizes, resizes);
}

void TestFramelessTitleBar::doubleClickTogglesMaximised()
{
    QPushButton *maximize = button("maximizeButton");
    // The first double click lands on the title label and the second on the bar itself, so both
    // places must toggle. Picture, tooltip and maximizeProperty have to change together in both
    // directions.
    QTest::mouseDClick(part<QLabel>("whiteLabel"), Qt::LeftButton);
    QVERIFY(window->isMaximized());
    QCOMPARE(maximize->toolTip(), QStringLiteral("Restore"));
    QCOMPARE(maximize->property("maximizeProperty").toString(), QStringLiteral("restore"));
    QVERIFY(sameIcon(maximize->icon(), QStringLiteral(":/images/res.png")));

    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(300, 15));
    QVERIFY(!window->isMaximized());
    QCOMPARE(maximize->toolTip(), QStringLiteral("Maximize"));
    QCOMPARE(maximize->property("maximizeProperty").toString(), QStringLiteral("maximize"));
    QVERIFY(sameIcon(maximize->icon(), QStringLiteral(":/images/exp.png")));
}

void TestFramelessTitleBar::windowButtons()
{
    QTest::mouseClick(button("maximizeButton"), Qt::LeftButton);
    QVERIFY(window->isMaximized());
    QTest::mouseClick(button("maximizeButton"), Qt::LeftButton);
    QVERIFY(!window->isMaximized());
    QTest::mouseClick(button("minimizeButton"), Qt::LeftButton);
    QVERIFY(window->isMinimized());
}

void TestFramelessTitleBar::drag_data()
{
    QTest::addColumn<QString>("pressOn");  // empty: no press on the bar
    QTest::addColumn<QPoint>("moved");

    // The press is at global (200, 200) and the first move goes to (215, 193), hence an offset of
    // (15, -7). A null offset means that the window must stay where it is.
    QTest::newRow("from the title") << "whiteLabel" << QPoint(15, -7);
    QTest::newRow("from the free part") << "bar" << QPoint(15, -7);
    QTest::newRow("from a button: the button takes the press") << "closeButton" << QPoint();
    QTest::newRow("without a press on the bar") << "" << QPoint();
}

void TestFramelessTitleBar::drag()
{
    QFETCH(QString, pressOn);
    QFETCH(QPoint, moved);

    // The bar is not its own child, so findChild() could not return it and the row "bar" is
    // resolved by hand. For the row without a press the result is not used.
    QWidget *pressed = pressOn == QLatin1String("bar") ? bar
                                                        : bar->findChild<QWidget *>(pressOn);
    const QPoint start = window->pos();
    if (!pressOn.isEmpty())
        sendMouse(pressed, QEvent::MouseButtonPress, {5, 5}, {200, 200}, Qt::LeftButton, Qt::LeftButton);
    // The move is sent to the bar in every row, whichever widget took the press. Only the earlier
    // press decides whether it drags the window.
    sendMouse(bar, QEvent::MouseMove, {20, 8}, {215, 193}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window->pos(), start + moved);
    // A second move goes on from the first.
    sendMouse(bar, QEvent::MouseMove, {25, 8}, {220, 193}, Qt::NoButton, Qt::LeftButton);
    // The second move ends at (220, 193), which is (20, -7) from the press, or 5 further right
    // than the first. Adding the whole offset again to a window already moved would overshoot.
    QCOMPARE(window->pos(), start + (moved.isNull() ? QPoint() : moved + QPoint(5, 0)));
    if (!pressOn.isEmpty())
        sendMouse(pressed, QEvent::MouseButtonRelease, {5, 5}, {220, 193}, Qt::LeftButton, Qt::NoButton);
    // Released: no more moves.
    const QPoint released = window->pos();
    // The event still claims that the left button is held, so the bar has to remember the release
    // and cannot go by the button state alone.
    sendMouse(bar, QEvent::MouseMove, {40, 8}, {240, 193}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window->pos(), released);
}

void TestFramelessTitleBar::closeFadesOutThenCloses()
{
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(button("closeButton"), Qt::LeftButton);
    // The fade starts on the next pass of the event loop.
    QVERIFY(!window->findChild<QPropertyAnimation *>());
    // One pass of the event loop starts the fade. Before it the animation must not exist, as
    // checked above.
    QTest::qWait(0);
    auto *fade = window->findChild<QPropertyAnimation *>();
    QVERIFY(fade);
    QCOMPARE(fade->targetObject(), window.data());
    QCOMPARE(fade->propertyName(), QByteArray("windowOpacity"));
    QCOMPARE(fade->duration(), 1000);
    QCOMPARE(fade->startValue().toDouble(), 1.0);
    QCOMPARE(fade->endValue().toDouble(), 0.0);
    // Opacity runs from 1.0 to 0.0, so a value below 0.9 shows that the fade is under way while
    // the window is still visible.
    QTRY_VERIFY_WITH_TIMEOUT(window->windowOpacity() < 0.9, waitDeadlineMs);
    QVERIFY(window->isVisible());
    // The clock was started before the click, so the time checked below covers the whole fade. The
    // limit of 900 leaves some room for timer inaccuracy around the 1000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), waitDeadlineMs);
    // Closed when the fade of 1000 ms has run, not before.
    QVERIFY(clock.elapsed() >= 900);
}

void TestFramelessTitleBar::closeOfAWindowGoneFadesNothing()
{
    // The click only schedules the fade. The window is deleted before the event loop runs, and the
    // wait then gives a call still pending the chance to run against a window that is gone.
    QTest::mouseClick(button("closeButton"), Qt::LeftButton);
    delete window;
    QTest::qWait(10);
    QVERIFY(!window);
}

void TestFramelessTitleBar::destructorLogs()
{
    LogCapture log;
    // Deleting a child removes it from its parent, so cleanup() can still delete the window
    // without destroying the bar twice.
    delete bar;
    QVERIFY(LogCapture::lines().contains(QStringLiteral("~QTitleBar")));
}

QTEST_MAIN(TestFramelessTitleBar)
#include "tst_frameless_title_bar.moc"
