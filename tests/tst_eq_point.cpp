// The EQ graph's marker: its pulse, sizes, timer and mouse transparency.
#include "Deadlines.h"

#include "pages/eq/UIEQPoint.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

// One paint of the marker alone, without its label, onto a clear image.
QImage paintOnce(UIEQPoint &marker)
{
    // The image has exactly the marker's size, so image and marker coordinates agree and the
    // centre lies at half the width and height.
    QImage image(marker.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty render flags leave out the window background and the children, both of which the
    // default flags would draw. The label would otherwise show up in the sampled pixels.
    marker.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Alpha of the pixel `distance` pixels right of and below the centre, along
// the diagonal.
int alphaAt(const QImage &image, double distance)
{
    // Going diagonally leaves room to look outside a full pulse. In a 48-pixel image that radius
    // is 24; 25.5 pixels along the diagonal is about 18 each way, which is pixel 42, while 25.5
    // straight to the right would fall off the image.
    const double step = distance / std::sqrt(2.0);
    return qAlpha(image.pixel(int(image.width() / 2 + step), int(image.height() / 2 + step)));
}

// Counts the events of one type that reach the widgets it watches.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : counted(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == counted)
            ++count;
        // Returning false lets the event travel on to the widget, so counting does not change how
        // it is handled.
        return false;
    }

private:
    QEvent::Type counted;
};

// Plays the graph under the markers and keeps the presses that reach it, in its own coordinates
// and in order of arrival.
class PressRecorder : public QWidget
{
public:
    QList<QPoint> presses;

protected:
    void mousePressEvent(QMouseEvent *event) override { presses << event->pos(); }
};

} // namespace

class TestEqPoint : public QObject
{
    Q_OBJECT

private slots:
    void pulseGrowsFadesAndRestarts_data();
    void pulseGrowsFadesAndRestarts();
    void unselectedMarkerDrawsNothing();
    void pulseRunsOnlyWhileSelectedAndShown();
    void sizes();
    void intervalWrittenOnlyWhenItDiffers();
    void pressReachesTheGraphBeneath();
};

// The radius gains 8 units a paint: 12 paints give 96, and the 13th would give 104 but is held at
// 100. From the 13th on, each paint takes 10 from the alpha, so it is 70 there and 0 at the 20th.
// The 21st starts again at 20 with the full alpha of 80.
void TestEqPoint::pulseGrowsFadesAndRestarts_data()
{
    QTest::addColumn<int>("paints");
    QTest::addColumn<int>("radius");  // in the paint square of -100..100
    QTest::addColumn<int>("alpha");

    QTest::newRow("first paint") << 1 << 8 << 80;
    QTest::newRow("12 paints: grown to 96") << 12 << 96 << 80;
    QTest::newRow("13 paints: full size, fading") << 13 << 100 << 70;
    QTest::newRow("20 paints: faded out") << 20 << 100 << 0;
    QTest::newRow("21 paints: restarts small") << 21 << 20 << 80;
    QTest::newRow("22 paints: grows again") << 22 << 28 << 80;
}

void TestEqPoint::pulseGrowsFadesAndRestarts()
{
    QFETCH(int, paints);
    QFETCH(int, radius);
    QFETCH(int, alpha);

    // The graph is not shown, so the pulse advances by the paints the loop asks for and not by the
    // timer.
    QWidget graph;
    auto *marker = new UIEQPoint(&graph);
    marker->setSelected(true);
    QImage image;
    for (int paint = 0; paint < paints; ++paint)
        image = paintOnce(*marker);

    QCOMPARE(marker->bgColor().alpha(), alpha);
    // rgb() reports the colour as opaque, so this compares the colour alone, whatever the fade has
    // done to its alpha.
    QCOMPARE(marker->bgColor().rgb(), QColor(57, 159, 255).rgb());
    // Scales from the 200-unit paint square to pixels: 96 units on a 48-pixel side are 23.04
    // pixels. The samples lie 1.5 pixels inside and outside that radius, to keep clear of the edge
    // itself.
    const double pixels = radius * UIEQPoint::selectedSide / 200.0;
    if (alpha > 0)
        QVERIFY(qAbs(alphaAt(image, pixels - 1.5) - alpha) <= 1);
    QCOMPARE(alphaAt(image, pixels + 1.5), 0);
}

void TestEqPoint::unselectedMarkerDrawsNothing()
{
    QWidget graph;
    graph.resize(200, 100);
    auto *marker = new UIEQPoint(&graph);
    QImage clear(marker->size(), QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    for (int paint = 0; paint < 5; ++paint)
        QCOMPARE(paintOnce(*marker), clear);
    // Those paints left the pulse where it was.
    marker->setSelected(true);
    // Had the five unselected paints counted, these twelve would end on the 17th step with alpha
    // 30. Finding 80 here and 70 one paint later shows that the pulse began at its first step.
    for (int paint = 0; paint < 12; ++paint)
        paintOnce(*marker);
    QCOMPARE(marker->bgColor().alpha(), 80);
    paintOnce(*marker);
    QCOMPARE(marker->bgColor().alpha(), 70);
}

// The 120 ms pulse runs while there is a pulse to see: the marker selected
// and shown. An unselected marker, or one on a page that is not shown, wakes
// nobody.
void TestEqPoint::pulseRunsOnlyWhileSelectedAndShown()
{
    QWidget page;
    auto *graph = new QWidget(&page);
    graph->resize(200, 100);
    auto *marker = new UIEQPoint(graph);
    auto *timer = marker->findChild<QTimer *>();
    QVERIFY(timer);
    EventCounter repaints(QEvent::Paint);
    marker->installEventFilter(&repaints);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(!timer->isActive());

    marker->setSelected(true);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 120);
    // The baseline is read after selecting. Two more paints are awaited because a single one could
    // be the repaint for the selection itself.
    const int selected = repaints.count;
    QTRY_VERIFY_WITH_TIMEOUT(repaints.count >= selected + 2, waitDeadlineMs);

    // The steps build on each other and must stay in this order. The last one, for example, needs
    // the marker unselected by the step before, so that selecting it under a hidden graph is a
    // real change.
    const struct {
        const char *step;
        std::function<void()> act;
        bool pulsing;
    } steps[] = {
        {"the page is hidden", [&] { graph->hide(); }, false},
        {"and shown again", [&] { graph->show(); }, true},
        {"the window is hidden", [&] { page.hide(); }, false},
        {"and shown again", [&] { page.show(); }, true},
        {"the marker is unselected", [&] { marker->setSelected(false); }, false},
        {"hidden and selected", [&] { graph->hide(); marker->setSelected(true); }, false},
    };
    for (const auto &step : steps) {
        step.act();
        // Checked straight after the action, without running the event loop: the timer has to
        // follow within the call itself.
        QVERIFY2(timer->isActive() == step.pulsing, step.step);
    }
}

void TestEqPoint::sizes()
{
    QWidget graph;
    auto *marker = new UIEQPoint(&graph);
    QCOMPARE(marker->size(), QSize(33, 28));
    QCOMPARE(marker->sizeHint(), QSize(100, 100));
    QCOMPARE(marker->minimumSizeHint(), QSize(5, 5));
    auto *label = marker->findChild<QLabel *>(QStringLiteral("label"));
    marker->setText(QStringLiteral("H"));
    QCOMPARE(label->text(), QStringLiteral("H"));
    graph.show();

    const struct {
        bool selected;
        int side;
    } states[] = {{true, 48}, {false, 16}, {true, 48}};
    for (const auto &state : states) {
        marker->setSelected(state.selected);
        QCOMPARE(marker->isSelected(), state.selected);
        QCOMPARE(marker->size(), QSize(state.side, state.side));
        // Equal minimum and maximum sizes mean the side is fixed, so a layout cannot stretch the
        // marker.
        QCOMPARE(marker->minimumSize(), marker->maximumSize());
        QCOMPARE(label->size(), QSize(16, 16));
        // QRect::center() rounds down for an even size: a 16-pixel label at 16 reports 23, and
        // adding 1 gives 24, half of 48. The retry runs the event loop, since the label may be
        // placed only after the resize.
        QTRY_COMPARE(label->geometry().center() + QPoint(1, 1), QPoint(state.side / 2, state.side / 2));
    }
}

void TestEqPoint::intervalWrittenOnlyWhenItDiffers()
{
    UIEQPoint marker;
    auto *timer = marker.findChild<QTimer *>();
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 120);
    // The property starts at 80 while the timer runs at 120. Writing 80 again is no change and
    // must leave the timer at 120; a setter that wrote regardless would pull it to 80. Writing 50
    // differs and does reach the timer.
    QCOMPARE(marker.property("interval").toInt(), 80);
    QCOMPARE(marker.property("step").toInt(), 10);

    QVERIFY(marker.setProperty("interval", 80));
    QCOMPARE(timer->interval(), 120);
    marker.setInterval(50);
    QCOMPARE(timer->interval(), 50);
    QCOMPARE(marker.interval(), 50);

    QVERIFY(marker.setProperty("bgColor", QColor(1, 2, 3, 4)));
    QCOMPARE(marker.bgColor(), QColor(1, 2, 3, 4));
}

void TestEqPoint::pressReachesTheGraphBeneath()
{
    PressRecorder graph;
    graph.resize(200, 120);
    auto *selected = new UIEQPoint(&graph);
    selected->setSelected(true);
    selected->move(20, 30);
    auto *unselected = new UIEQPoint(&graph);
    unselected->setSelected(false);
    unselected->move(120, 40);
    EventCounter markerPresses(QEvent::MouseButtonPress);
    // Marker and label are both watched, because either could be the widget under the pointer and
    // take the press.
    for (QWidget *marker : {selected, unselected}) {
        marker->installEventFilter(&markerPresses);
        marker->findChild<QLabel *>()->installEventFilter(&markerPresses);
    }
    graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&graph));

    // Through the window, as the platform delivers a press: the widget under
    // the pointer is the one that would take it.
    const QPoint onSelected = selected->geometry().center();
    // The graph is the window, so a marker's geometry is already in window coordinates. The
    // 16-pixel label fills the unselected marker, so this point lies on the label too.
    const QPoint onUnselectedLabel = unselected->geometry().center();
    QTest::mouseClick(graph.windowHandle(), Qt::LeftButton, Qt::NoModifier, onSelected);
    QTest::mouseClick(graph.windowHandle(), Qt::LeftButton, Qt::NoModifier, onUnselectedLabel);
    QCOMPARE(graph.presses, (QList<QPoint>{onSelected, onUnselectedLabel}));
    QCOMPARE(markerPresses.count, 0);
}

QTEST_MAIN(TestEqPoint)
#include "tst_eq_point.moc"
