// The EQ graph as the user works it: presses and drags of the markers (with
// the mended hit and drag rules), what it shows, and what it paints, checked
// on grab().
#include "pages/eq/UIEQGraph.h"
#include "pages/eq/UIEQPoint.h"

#include "Deadlines.h"
#include "OutputRecord.h"
#include "PageState.h"
#include "ScreenHelpers.h"

#include "screenkit/Styles.h"
#include "device/EqBandCommands.h"
#include "device/EqTables.h"
#include "device/MacData.h"

#include <QBackingStore>
#include <QLabel>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// Its colour is far from the guide line's cyan.
constexpr int channel = 1;
// A zero-based index: the marker of band 5 is named F_6.
constexpr int band = 5;
// Laid out at 1015 x 248: the plot is 965 x 223 at (40, 10), its middle row
// 121.5 (a curve at 0 dB covers pixel row 121), its bottom at 233.
const QSize graphSize(1015, 248);
constexpr int plotLeft = 40, plotTop = 10, plotRight = 1005, plotBottom = 233, midRow = 121;

// The 240 grid steps share 965 pixels, about 4.02 each, and the division rounds down: 1 kHz is
// index 136, at 40 + 546.83, which gives column 586.
int frequencyColumn(int hz)
{
    return plotLeft + freqToIndex(hz) * (plotRight - plotLeft) / 240;
}

// A pointer column that gives grid frequency hz.
int pointerAt(int hz)
{
    // The column was rounded down and can lie just before its grid point: column 586 works out at
    // index 135.8. One pixel further is 547 * 240 / 965 = 136.04, safely on 1 kHz.
    return frequencyColumn(hz) + 1;
}

// Hidden markers are found as well. Band m is named F_(m + 1).
UIEQPoint *marker(const UIEQGraph &graph, int m)
{
    const QString name = m == UIEQGraph::HighPassMarker ? QStringLiteral("PassH")
        : m == UIEQGraph::LowPassMarker                 ? QStringLiteral("PassL")
                                                        : QStringLiteral("F_%1").arg(m + 1);
    return graph.findChild<UIEQPoint *>(name);
}

QLabel *label(const UIEQGraph &graph, const char *name)
{
    return graph.findChild<QLabel *>(QLatin1String(name));
}

// In the parent's coordinates, which are the graph's for its direct children. For an even size
// this is one pixel right of and below geometry().center().
QPoint centreOf(const QWidget *widget)
{
    return widget->pos() + QPoint(widget->width() / 2, widget->height() / 2);
}

// The event goes to the graph, not to the marker under the pointer: the graph decides by position
// what was hit.
void press(UIEQGraph &graph, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(&graph, QEvent::MouseButtonPress, at, graph.mapToGlobal(at), button, button);
}

// A held move: no button changes, but the left one is reported as down.
void moveTo(UIEQGraph &graph, QPoint at)
{
    sendMouse(&graph, QEvent::MouseMove, at, graph.mapToGlobal(at), Qt::NoButton, Qt::LeftButton);
}

void release(UIEQGraph &graph, QPoint at)
{
    sendMouse(&graph, QEvent::MouseButtonRelease, at, graph.mapToGlobal(at), Qt::LeftButton, Qt::NoButton);
}

// Makes a single move between press and release, so an edit counts as one step.
void drag(UIEQGraph &graph, QPoint from, QPoint to)
{
    press(graph, from);
    moveTo(graph, to);
    release(graph, to);
}

// The picture alone: markers, handles and tips hidden while it is grabbed.
QImage plotOnly(UIEQGraph &graph)
{
    QList<QWidget *> hidden;
    for (QWidget *child : graph.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Remembers just the children that were showing. Handles and tips that the graph had
        // hidden must stay hidden afterwards, or the caller would find them visible.
        if (!child->isHidden()) {
            child->hide();
            hidden << child;
        }
    }
    // grab() paints at once, so no event loop is needed before the children come back.
    const QImage image = graph.grab().toImage();
    for (QWidget *child : hidden)
        child->show();
    return image;
}

QColor pixel(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// The sum of the three channel differences, from 0 for equal colours to 765 for black against
// white. Alpha is not looked at.
int distance(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// Some pixel of column x, rows from..to, within `tolerance` of `colour`.
bool columnHas(const QImage &image, int x, int from, int to, const QColor &colour, int tolerance = 60)
{
    for (int y = from; y <= to; ++y) {
        if (distance(pixel(image, x, y), colour) <= tolerance)
            return true;
    }
    return false;
}

// Rows from..to of column x show the empty plot, apart from the horizontal
// grid lines (every 27.875 rows) and the pixels next to them.
bool columnEmpty(const QImage &image, int x, int from, int to, const QColor &background)
{
    for (int y = from; y <= to; ++y) {
        // The distance of the pixel's centre below the last grid line. Row 38 gives 28.5 - 27.875
        // = 0.625 and is skipped as too near a line; row 50 gives 12.625 and is compared.
        const double offGrid = std::fmod(y - plotTop + 0.5, 223.0 / 8);
        if (offGrid < 2.5 || offGrid > 223.0 / 8 - 2.5)
            continue;
        if (pixel(image, x, y) != background)
            return false;
    }
    return true;
}

// Green and blue must both stand well above red, so greys, whatever their brightness, do not
// count.
bool cyanish(const QColor &c)
{
    return c.green() > c.red() + 60 && c.blue() > c.red() + 60;
}

// Rows of column x that the dash-dot guide line tints.
int guideRows(const QImage &image, int x)
{
    int rows = 0;
    // Leaves out two rows at either end, where the plot's edge is drawn.
    for (int y = plotTop + 2; y < plotBottom - 2; ++y) {
        // The line may tint the column on either side of its position, so both are looked at; a
        // row still counts once. A dash-dot line has gaps, so the tests ask for more than 40 rows,
        // not for the whole height.
        if (cyanish(pixel(image, x, y)) || cyanish(pixel(image, x - 1, y)))
            ++rows;
    }
    return rows;
}

// The graph on output `channel` as the panel leaves it after a refresh, and
// the signals it sends.
struct GraphWindow
{
    // Declared before the spies because they connect to it: members are built in this order and
    // destroyed in reverse.
    UIEQGraph graph;
    QSignalSpy dataChanged{&graph, &UIEQGraph::sendEQGraphDataChangeFun};
    QSignalSpy bandPicked{&graph, &UIEQGraph::sendEQGraphChChangeFun};
    QSignalSpy crossoverChanged{&graph, &UIEQGraph::sendHLPassDataChange};

    explicit GraphWindow(QSize size = graphSize)
    {
        // The spies are already listening here. Building the window sends none of the three
        // signals, so tests can count from 0 without clearing.
        graph.resize(size);
        graph.show();
        graph.recomputeCurrentCurve();
    }

    // For tests that first press a marker as preparation and want to count what comes after it.
    void clearSpies()
    {
        dataChanged.clear();
        bandPicked.clear();
        crossoverChanged.clear();
    }
};

// Counts the paints of a widget and keeps the largest painted rectangle.
class PaintWatch : public QObject
{
public:
    int paints = 0;
    QRect largest;
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QRegion region = static_cast<QPaintEvent *>(event)->region();
            painted += region;
            // Compares single rectangles of the paint region by area, not its bounding box: two
            // small far-apart rectangles do not pass for one large one.
            for (const QRect &r : region) {
                if (r.width() * r.height() > largest.width() * largest.height())
                    largest = r;
            }
        }
        // Lets the event go on to the widget, which still paints as usual.
        return false;
    }
};

} // namespace

// The editing tests send mouse events to the graph and compare the whole stored output, so a stray
// change in another field shows too. The painting tests read pixels of a grab, and some count
// paints or computed curves instead.
class TestEqGraph : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // Editing.
    void pressPicksABandMarker();
    void dragBand_data();
    void dragBand();
    void crossoverMarkersStopAtEachOther();
    void qHandleSetsTheBandwidth_data();
    void qHandleSetsTheBandwidth();
    void pressesThatPickNothing_data();
    void pressesThatPickNothing();
    void emptyPressReselectsTheCrossoverButDragsNothing();
    void releaseOrLeaveEndsTheDrag_data();
    void releaseOrLeaveEndsTheDrag();
    void linkedPartnerFollowsEachStep();
    void emptyPressThenMoveOverAMarkerChangesNothing();
    void overlappingMarkersDragTheOnePicked();
    void zeroWidthPlotEditsNothing();
    void noInputDuringATransfer();

    // Display.
    void graphicModeKeepsFactoryColumns();
    void deviceSixShowsFifteenBands();
    void selectCrossoverFromThePanel_data();
    void selectCrossoverFromThePanel();

    // Painting.
    void factoryDataDrawsAFlatLineWithoutFill();
    void overlayInItsColourWithoutFill();
    void currentOutputIsFilled();
    void curveHeldOnTheTopEdge();
    void noLineAlongTheBottomEdge();
    void guideLineThroughTheBandWhileAQHandleIsDragged();
    void widePlotDrawsTheWholeCurve();
    void curvesComputedOnlyWhenTheirBytesChange();
    void hiddenGraphShowsTheLatestDataWhenShown();
    void markerPulseRepaintsOnlyTheMarker();
    void pulseFramesFromTheCopyMatchFreshOnes_data();
    void pulseFramesFromTheCopyMatchFreshOnes();
    void fadedImage();
};

// Runs before each test and before each data row, so changes to gMac do not carry over. Band 5 is
// put at 1 kHz and 0 dB, which places its marker at a known column in the middle row.
void TestEqGraph::init()
{
    resetPageState();
    resetSavedGains();
    gMac.var.curChannel = channel;
    storeOutput(channel, [](OutputCh &out) {
        out.EQ[band].freq = 1000;
        out.EQ[band].gain = 600;
        out.EQ[band].qIndex = 52;
        out.EQ[band].type = 0;
    });
}

void TestEqGraph::pressPicksABandMarker()
{
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    const OutputCh before = storedOutput(channel);
    UIEQPoint *picked = marker(graph, band);
    // After the reset band 0 is the current one.
    QVERIFY(!picked->isSelected());

    press(graph, centreOf(picked));

    QCOMPARE(int(gMac.var.curEQ), band);
    QCOMPARE(window.bandPicked.count(), 1);
    QCOMPARE(window.dataChanged.count(), 0);
    QCOMPARE(window.crossoverChanged.count(), 0);
    // Picking a band changes the selection alone; the stored output stays as it was until a move.
    QVERIFY(sameOutputBytes(storedOutput(channel), before));
    QVERIFY(picked->isSelected());
    QVERIFY(!marker(graph, 0)->isSelected());
    QCOMPARE(label(graph, "EQInfo")->text(), QString::asprintf("1000Hz %.3fQ 0.0dB", qOfIndex(52)));
    QVERIFY(label(graph, "EQInfo")->isVisible());
    QVERIFY(label(graph, "QL")->isVisible());
    QVERIFY(label(graph, "QR")->isVisible());
    QVERIFY(!label(graph, "HLFreq")->isVisible());
    // The selected marker stands centred on the band.
    QCOMPARE(centreOf(picked).x(), frequencyColumn(1000));
    release(graph, centreOf(picked));
}

void TestEqGraph::dragBand_data()
{
    QTest::addColumn<quint8>("type");
    QTest::addColumn<bool>("graphicMode");
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("gain");
    QTest::addColumn<int>("cursor");

    QTest::newRow("top-left corner: 20 Hz, +12 dB")
        << quint8(0) << false << QPoint(plotLeft, plotTop) << 20 << 720 << int(Qt::SizeAllCursor);
    // Beyond the edges the values stop at their limits, and the drag goes on.
    QTest::newRow("far above and left: held at the corner")
        << quint8(0) << false << QPoint(-50, -50) << 20 << 720 << int(Qt::SizeAllCursor);
    QTest::newRow("bottom-right corner: 20 kHz, -12 dB")
        << quint8(0) << false << QPoint(plotRight, plotBottom) << 20000 << 480 << int(Qt::SizeAllCursor);
    // One row below the middle still counts as 0 dB.
    QTest::newRow("2 past the right edge: 20 kHz")
        << quint8(0) << false << QPoint(plotRight + 2, midRow + 1) << 20000 << 600 << int(Qt::SizeAllCursor);
    QTest::newRow("far right and below: held")
        << quint8(0) << false << QPoint(3000, 900) << 20000 << 480 << int(Qt::SizeAllCursor);
    // An all-pass band has no gain to set: the pointer goes to the top edge, the gain stays at
    // 600, and the cursor shows the sideways drag.
    QTest::newRow("all-pass: sideways only")
        << quint8(3) << false << QPoint(plotRight, plotTop) << 20000 << 600 << int(Qt::SizeHorCursor);
    // Band 5 of the graphic EQ stands at 63 Hz.
    QTest::newRow("graphic EQ: the gain only")
        << quint8(0) << true << QPoint(plotRight, plotTop) << 63 << 720 << int(Qt::SizeAllCursor);
}

void TestEqGraph::dragBand()
{
    QFETCH(quint8, type);
    QFETCH(bool, graphicMode);
    QFETCH(QPoint, target);
    QFETCH(int, freq);
    QFETCH(int, gain);
    QFETCH(int, cursor);

    // Stored before the window is built, so the graph takes the type and mode with its first
    // refresh.
    storeOutput(channel, [&](OutputCh &out) {
        out.EQ[band].type = type;
        out.eqMode = graphicMode ? 1 : 0;
    });
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    const OutputCh before = storedOutput(channel);

    press(graph, centreOf(marker(graph, band)));
    moveTo(graph, target);
    // Looked at while the button is held, since the release brings the arrow back.
    QCOMPARE(int(graph.cursor().shape()), cursor);
    release(graph, target);

    const OutputCh after = storedOutput(channel);
    QCOMPARE(int(after.EQ[band].freq), freq);
    QCOMPARE(int(after.EQ[band].gain), gain);
    // One for the single move; neither the press nor the release adds another.
    QCOMPARE(window.dataChanged.count(), 1);
    QCOMPARE(int(graph.cursor().shape()), int(Qt::ArrowCursor));
    // Nothing but the band's frequency and gain.
    OutputCh expected = before;
    // In the graphic EQ this changes as well: the 1000 Hz stored by init() becomes the band's
    // fixed 63 Hz.
    expected.EQ[band].freq = quint16(freq);
    expected.EQ[band].gain = quint16(gain);
    QVERIFY(sameOutputBytes(after, expected));
    QCOMPARE(label(graph, "EQInfo")->text(),
             QString::asprintf("%dHz %.3fQ %.1fdB", freq, qOfIndex(52), (gain - 600) / 10.0));
}

// The high-pass may be dragged up to the low-pass frequency but not past it, and the other way
// round. Equal frequencies are allowed.
void TestEqGraph::crossoverMarkersStopAtEachOther()
{
    storeOutput(channel, [](OutputCh &out) {
        out.hpFreq = 100;
        out.lpFreq = 1000;
    });
    GraphWindow window;
    UIEQGraph &graph = window.graph;

    press(graph, centreOf(marker(graph, UIEQGraph::HighPassMarker)));
    QVERIFY(marker(graph, UIEQGraph::HighPassMarker)->isSelected());
    QCOMPARE(label(graph, "HLFreq")->text(), QStringLiteral("100Hz"));
    QVERIFY(label(graph, "HLFreq")->isVisible());
    QVERIFY(!label(graph, "EQInfo")->isVisible());
    // Unlike a band, a crossover marker sends its change signal on the press already.
    QCOMPARE(window.crossoverChanged.count(), 1);
    moveTo(graph, QPoint(pointerAt(500), 50));
    QCOMPARE(int(storedOutput(channel).hpFreq), 500);
    QCOMPARE(int(graph.cursor().shape()), int(Qt::SizeHorCursor));
    moveTo(graph, QPoint(plotRight, 50));
    release(graph, QPoint(plotRight, 50));
    // The pointer is at 20 kHz, but the low-pass at 1000 Hz stops the high-pass there.
    QCOMPARE(int(storedOutput(channel).hpFreq), 1000);
    // One for the press and one for each of the two moves.
    QCOMPARE(window.crossoverChanged.count(), 3);
    QCOMPARE(label(graph, "HLFreq")->text(), QStringLiteral("1000Hz"));
    // H and L stand on their rows, in the same column now.
    QCOMPARE(centreOf(marker(graph, UIEQGraph::HighPassMarker)).y(), graph.plotGeometry().highPassRow());
    QCOMPARE(centreOf(marker(graph, UIEQGraph::LowPassMarker)).y(), graph.plotGeometry().lowPassRow());

    // Tries to take the low-pass down to 20 Hz. The high-pass now stands at 1000 Hz, so nothing
    // moves.
    drag(graph, centreOf(marker(graph, UIEQGraph::LowPassMarker)), QPoint(plotLeft, 200));
    QCOMPARE(int(storedOutput(channel).lpFreq), 1000);
    QCOMPARE(int(storedOutput(channel).hpFreq), 1000);
    QCOMPARE(window.dataChanged.count(), 0);
    QCOMPARE(window.bandPicked.count(), 0);
}

void TestEqGraph::qHandleSetsTheBandwidth_data()
{
    QTest::addColumn<QString>("handle");
    QTest::addColumn<int>("pointerOffset"); // from the band's column
    QTest::addColumn<int>("qIndex");

    // The left handle stands 17 + q / 2 pixels left of the band, so at 100 pixels q is 2 * (100 -
    // 17) = 166.
    QTest::newRow("left, 100 px away") << "QL" << -100 << 166;
    // 2 * (200 - 17) = 366 is held at the last index, 295.
    QTest::newRow("left, 200 px away") << "QL" << -200 << 295;
    // The right handle stands 5 + q / 2 pixels away, hence 2 * (100 - 5) = 190 for the same
    // distance.
    QTest::newRow("right, 100 px away") << "QR" << 100 << 190;
    // 2 * (0 - 17) would be negative and is held at 0.
    QTest::newRow("left, onto the band") << "QL" << 0 << 0;
}

void TestEqGraph::qHandleSetsTheBandwidth()
{
    QFETCH(QString, handle);
    QFETCH(int, pointerOffset);
    QFETCH(int, qIndex);

    GraphWindow window;
    UIEQGraph &graph = window.graph;
    // The handles belong to the selected band and are hidden until one is picked.
    press(graph, centreOf(marker(graph, band)));
    release(graph, centreOf(marker(graph, band)));
    QLabel *grip = label(graph, handle.toLatin1().constData());
    QVERIFY(grip->isVisible());
    window.clearSpies();

    const int bandX = frequencyColumn(1000);
    const QPoint target(bandX + pointerOffset, grip->y() + 4);
    press(graph, grip->pos() + QPoint(4, 4));
    // A press on a handle must not count as picking a band, although the marker is close by.
    QCOMPARE(window.bandPicked.count(), 0);
    moveTo(graph, target);
    QCOMPARE(int(graph.cursor().shape()), int(Qt::SizeHorCursor));
    release(graph, target);

    QCOMPARE(int(storedOutput(channel).EQ[band].qIndex), qIndex);
    QCOMPARE(int(storedOutput(channel).EQ[band].freq), 1000);
    QCOMPARE(window.dataChanged.count(), 1);
    QCOMPARE(int(gMac.var.curEQ), band);
    // Both handles stand where the new bandwidth puts them.
    QCOMPARE(label(graph, "QL")->x(), bandX - 17 - qIndex / 2);
    QCOMPARE(label(graph, "QR")->x(), bandX + 5 + qIndex / 2);
}

void TestEqGraph::pressesThatPickNothing_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("picks");

    // Band 0 is selected at 20 Hz: its large hit square reaches 24 px left
    // of the plot.
    QTest::newRow("right button on the marker") << QPoint(plotLeft, midRow) << int(Qt::RightButton) << false;
    QTest::newRow("9 px left of the plot") << QPoint(plotLeft - 9, midRow) << int(Qt::LeftButton) << false;
    // The counter-check for the row above: a press may lie up to 8 pixels outside the plot, so one
    // pixel makes the difference.
    QTest::newRow("8 px left of the plot") << QPoint(plotLeft - 8, midRow) << int(Qt::LeftButton) << true;
}

void TestEqGraph::pressesThatPickNothing()
{
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(bool, picks);

    storeOutput(channel, [](OutputCh &out) {
        out.EQ[0].freq = 20;
        out.EQ[0].gain = 600;
    });
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    // Selected without a press, as the current band after the reset; this gives it the large hit
    // square.
    QVERIFY(marker(graph, 0)->isSelected());
    const OutputCh before = storedOutput(channel);

    press(graph, at, Qt::MouseButton(button));
    // If the press did pick the band, this move changes it to +12 dB, so the stored output tells
    // the two cases apart.
    moveTo(graph, QPoint(500, plotTop));
    release(graph, QPoint(500, plotTop));

    QCOMPARE(window.bandPicked.count(), picks ? 1 : 0);
    QCOMPARE(sameOutputBytes(storedOutput(channel), before), !picks);
}

void TestEqGraph::emptyPressReselectsTheCrossoverButDragsNothing()
{
    storeOutput(channel, [](OutputCh &out) { out.hpFreq = 100; });
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    press(graph, centreOf(marker(graph, UIEQGraph::HighPassMarker)));
    release(graph, centreOf(marker(graph, UIEQGraph::HighPassMarker)));
    window.clearSpies();
    const OutputCh before = storedOutput(channel);

    // Empty space, then a held move over H.
    const QPoint empty(frequencyColumn(5000), plotTop + 5);
    press(graph, empty);
    // The press in empty space sends the signal for the crossover still selected. After a band,
    // the same press sends nothing.
    QCOMPARE(window.crossoverChanged.count(), 1);
    QVERIFY(marker(graph, UIEQGraph::HighPassMarker)->isSelected());
    // Passing over the marker with the button down must not pick it up: a drag starts with a press
    // on the marker or not at all.
    moveTo(graph, centreOf(marker(graph, UIEQGraph::HighPassMarker)));
    moveTo(graph, QPoint(frequencyColumn(2000), 100));
    release(graph, QPoint(frequencyColumn(2000), 100));

    QVERIFY(sameOutputBytes(storedOutput(channel), before));
    QCOMPARE(window.crossoverChanged.count(), 1);
}

void TestEqGraph::releaseOrLeaveEndsTheDrag_data()
{
    QTest::addColumn<bool>("leave");
    QTest::newRow("release") << false;
    QTest::newRow("leave") << true;
}

void TestEqGraph::releaseOrLeaveEndsTheDrag()
{
    QFETCH(bool, leave);

    GraphWindow window;
    UIEQGraph &graph = window.graph;
    press(graph, centreOf(marker(graph, band)));
    moveTo(graph, QPoint(pointerAt(2000), 60));
    QCOMPARE(int(storedOutput(channel).EQ[band].freq), 2000);
    // If the pointer leaves, the release may not reach the graph, so leaving has to end the drag
    // as well.
    if (leave) {
        QEvent left(QEvent::Leave);
        QApplication::sendEvent(&graph, &left);
    } else {
        release(graph, QPoint(pointerAt(2000), 60));
    }
    QCOMPARE(int(graph.cursor().shape()), int(Qt::ArrowCursor));
    const OutputCh ended = storedOutput(channel);
    // The button is still reported as held, so nothing but the ended drag keeps this move from
    // editing.
    moveTo(graph, QPoint(frequencyColumn(100), 200));
    QVERIFY(sameOutputBytes(storedOutput(channel), ended));
    QCOMPARE(window.dataChanged.count(), 1);
}

void TestEqGraph::linkedPartnerFollowsEachStep()
{
    constexpr int partner = 3;
    gMac.var.linkOn = 1;
    gMac.var.linkTab[channel] = {partner, 1};
    // A value of the partner's own outside the EQ, to show that the copy takes the bands and
    // leaves the rest.
    storeOutput(partner, [](OutputCh &out) { out.volume = 444; });
    GraphWindow window;
    UIEQGraph &graph = window.graph;

    press(graph, centreOf(marker(graph, band)));
    for (const int hz : {2000, 4000}) {
        // Checked after each move and before the release: the copy is part of the step, not of the
        // end of the drag.
        moveTo(graph, QPoint(pointerAt(hz), 60));
        const OutputCh own = storedOutput(channel), other = storedOutput(partner);
        QCOMPARE(std::memcmp(other.EQ, own.EQ, sizeof own.EQ), 0);
        QCOMPARE(int(other.EQ[band].freq), hz);
        QCOMPARE(int(other.volume), 444);
    }
    release(graph, QPoint(pointerAt(4000), 60));
}

// A held move after an empty press must not drag the marker selected before.
void TestEqGraph::emptyPressThenMoveOverAMarkerChangesNothing()
{
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    press(graph, centreOf(marker(graph, band)));
    release(graph, centreOf(marker(graph, band)));
    window.clearSpies();
    const OutputCh before = storedOutput(channel);

    const QPoint empty(frequencyColumn(5000), plotTop + 5);
    press(graph, empty);
    // Crosses another band's marker, which must not be picked either.
    moveTo(graph, centreOf(marker(graph, 10)));
    moveTo(graph, QPoint(frequencyColumn(300), plotTop));
    release(graph, QPoint(frequencyColumn(300), plotTop));

    QVERIFY(sameOutputBytes(storedOutput(channel), before));
    QCOMPARE(int(gMac.var.curEQ), band);
    // A sum of 0 means that none of the three signals was sent.
    QCOMPARE(window.dataChanged.count() + window.bandPicked.count() + window.crossoverChanged.count(), 0);
    QCOMPARE(int(graph.cursor().shape()), int(Qt::ArrowCursor));
}

// One hit rule for press and move: with the lowest marker picked and the
// highest followed, the guide line and the tip would show another band than
// the one dragged.
void TestEqGraph::overlappingMarkersDragTheOnePicked()
{
    constexpr int lower = 3, upper = 7;
    storeOutput(channel, [](OutputCh &out) {
        for (const int b : {lower, upper}) {
            out.EQ[b].freq = 500;
            out.EQ[b].gain = 600;
            out.EQ[b].qIndex = 52;
        }
    });
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    // Both markers must cover the same pixels, or the press would not be a choice between them.
    QCOMPARE(marker(graph, lower)->pos(), marker(graph, upper)->pos());

    const QPoint target(pointerAt(2000), 60);
    press(graph, centreOf(marker(graph, upper)));
    // The press aims at band 7, but of the markers under the pointer the lowest index is picked.
    QCOMPARE(int(gMac.var.curEQ), lower);
    moveTo(graph, target);
    const OutputCh after = storedOutput(channel);
    QCOMPARE(int(after.EQ[lower].freq), 2000);
    QCOMPARE(int(after.EQ[upper].freq), 500);
    QCOMPARE(label(graph, "EQInfo")->text(),
             QString::asprintf("2000Hz %.3fQ %.1fdB", qOfIndex(52), (after.EQ[lower].gain - 600) / 10.0));
    const QImage image = plotOnly(graph);
    // The line has to follow the dragged band to 2 kHz and leave none at 500 Hz, where the other
    // band stayed.
    QVERIFY(guideRows(image, centreOf(marker(graph, lower)).x()) > 40);
    QCOMPARE(guideRows(image, centreOf(marker(graph, upper)).x()), 0);
    release(graph, target);
}

void TestEqGraph::zeroWidthPlotEditsNothing()
{
    // The margins take 40 pixels on the left and 10 on the right, so a width of 50 leaves nothing
    // for the plot. A column then has no frequency: finding it would mean dividing by a width of
    // 0.
    GraphWindow window(QSize(50, 248));
    UIEQGraph &graph = window.graph;
    QCOMPARE(graph.plotGeometry().plotWidth(), 0.0);
    const OutputCh before = storedOutput(channel);
    for (const QPoint at : {centreOf(marker(graph, band)), centreOf(marker(graph, UIEQGraph::LowPassMarker))})
        drag(graph, at, QPoint(45, plotTop));
    QVERIFY(sameOutputBytes(storedOutput(channel), before));
    // Picks are not counted here; what must not happen is a change.
    QCOMPARE(window.dataChanged.count() + window.crossoverChanged.count(), 0);
}

void TestEqGraph::noInputDuringATransfer()
{
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    const OutputCh before = storedOutput(channel);
    // Set after the window is built, so the graph has to look at the flag when the input arrives.
    gMac.var.progressShown = 1;

    drag(graph, centreOf(marker(graph, band)), QPoint(plotLeft, plotTop));
    // One notch of the wheel, which is 120 units, over the band's marker.
    QWheelEvent wheel(centreOf(marker(graph, band)), graph.mapToGlobal(centreOf(marker(graph, band))), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&graph, &wheel);
    // A wheel event that is not accepted goes on to the parent widget, so the graph has to swallow
    // it even while it ignores input.
    QVERIFY(wheel.isAccepted());

    QVERIFY(sameOutputBytes(storedOutput(channel), before));
    QCOMPARE(window.dataChanged.count() + window.bandPicked.count() + window.crossoverChanged.count(), 0);
    QCOMPARE(int(gMac.var.curEQ), 0);
    gMac.var.progressShown = 0;
}

void TestEqGraph::graphicModeKeepsFactoryColumns()
{
    storeOutput(channel, [](OutputCh &out) {
        out.eqMode = 1;
        // A stored frequency that does not match the band's fixed one: the marker must not follow
        // it.
        out.EQ[band].freq = 5000;
    });
    gMac.var.curEQ = band;
    GraphWindow window;
    UIEQGraph &graph = window.graph;

    // Band 5 of the graphic EQ is fixed at 63 Hz.
    QCOMPARE(centreOf(marker(graph, band)).x(), frequencyColumn(63));
    QCOMPARE(centreOf(marker(graph, 0)).x(), frequencyColumn(20));
    // Frequency, bandwidth and gain are still shown, but the bandwidth cannot be dragged here.
    QVERIFY(label(graph, "EQInfo")->isVisible());
    QVERIFY(!label(graph, "QL")->isVisible());
    QVERIFY(!label(graph, "QR")->isVisible());
}

void TestEqGraph::deviceSixShowsFifteenBands()
{
    gMac.deviceId = 6;
    GraphWindow window;
    // The markers above the limit still exist and can be found; they are just not shown.
    for (int m = 0; m < UIEQGraph::bandMarkers; ++m)
        QCOMPARE(marker(window.graph, m)->isVisible(), m < 15);
    QVERIFY(marker(window.graph, UIEQGraph::HighPassMarker)->isVisible());
    QVERIFY(marker(window.graph, UIEQGraph::LowPassMarker)->isVisible());
    // A hidden marker is not picked either.
    storeOutput(channel, [](OutputCh &out) { out.EQ[20].freq = 10000; });
    window.graph.recomputeCurrentCurve();
    // A hidden widget keeps its position, so this presses exactly where the marker would be.
    press(window.graph, centreOf(marker(window.graph, 20)));
    QCOMPARE(window.bandPicked.count(), 0);
    gMac.deviceId = 1;
}

void TestEqGraph::selectCrossoverFromThePanel_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("highPassLarge");
    QTest::addColumn<bool>("lowPassLarge");
    QTest::addColumn<QString>("tip");

    QTest::newRow("high-pass") << 0 << true << false << "90Hz";
    QTest::newRow("low-pass") << 1 << false << true << "9000Hz";
    // Neither marker is enlarged, but the tip is shown all the same, with the low-pass frequency.
    QTest::newRow("nothing selected yet (255)") << 255 << false << false << "9000Hz";
}

void TestEqGraph::selectCrossoverFromThePanel()
{
    QFETCH(int, which);
    QFETCH(bool, highPassLarge);
    QFETCH(bool, lowPassLarge);
    QFETCH(QString, tip);

    storeOutput(channel, [](OutputCh &out) {
        out.hpFreq = 90;
        out.lpFreq = 9000;
    });
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    graph.selectCrossover(which);

    QCOMPARE(marker(graph, UIEQGraph::HighPassMarker)->isSelected(), highPassLarge);
    QCOMPARE(marker(graph, UIEQGraph::LowPassMarker)->isSelected(), lowPassLarge);
    // Selecting a crossover takes the selection away from the bands, and their tip and handles go
    // with it.
    for (int m = 0; m < UIEQGraph::bandMarkers; ++m)
        QVERIFY(!marker(graph, m)->isSelected());
    QCOMPARE(label(graph, "HLFreq")->text(), tip);
    QVERIFY(label(graph, "HLFreq")->isVisible());
    for (const char *hidden : {"EQInfo", "QL", "QR"})
        QVERIFY(!label(graph, hidden)->isVisible());
    // A selection made by the panel is not reported back to it; the signal is for presses and
    // drags on the graph.
    QCOMPARE(window.crossoverChanged.count(), 0);
}

void TestEqGraph::factoryDataDrawsAFlatLineWithoutFill()
{
    // Takes back the band set by init(), so that pure factory data is drawn.
    resetPageState();
    gMac.var.curChannel = channel;
    GraphWindow window;
    const QImage image = plotOnly(window.graph);
    // A pixel in the top right corner, outside the plot, gives the empty background colour.
    const QColor background = pixel(image, graphSize.width() - 2, 2);
    const QColor own = outputColours[channel];
    // Clear of the frequency grid and of the watermark.
    for (const int x : {60, 711, 900, 1000})
        QCOMPARE(pixel(image, x, midRow), own);
    const int x = 711;
    // Three rows away from the line on either side, which leaves out its soft edges.
    QVERIFY(columnEmpty(image, x, plotTop + 3, midRow - 3, background));
    QVERIFY(columnEmpty(image, x, midRow + 3, plotBottom - 3, background));
}

void TestEqGraph::overlayInItsColourWithoutFill()
{
    constexpr int overlay = 7;
    storeOutput(overlay, [](OutputCh &out) { out.EQ[10].freq = 2500, out.EQ[10].gain = 660, out.EQ[10].qIndex = 150; });
    GraphWindow window;
    // Taken before the overlay is switched on; it serves as the comparison for both switching on
    // and switching off.
    const QImage plain = plotOnly(window.graph);
    window.graph.setChannelCurveVisible(overlay, true);
    const QImage shown = plotOnly(window.graph);
    const QColor background = pixel(shown, graphSize.width() - 2, 2);

    // +6 dB at 2.5 kHz: 55.75 rows above the middle.
    const int x = frequencyColumn(2500);
    // 12 dB spans 111.5 rows, so 6 dB is 55.75 and the peak lies at 121.5 - 55.75 = 65.75. Rows 63
    // to 68 leave room for the line's width.
    QVERIFY(columnHas(shown, x, 63, 68, outputColours[overlay]));
    QVERIFY(!columnHas(plain, x, 63, 68, outputColours[overlay]));
    // The space between the curve and the middle row, which would be tinted if the overlay were
    // filled.
    QVERIFY(columnEmpty(shown, x, 70, midRow - 3, background));
    // The current output's own flat line is still drawn.
    QCOMPARE(pixel(shown, x, midRow), outputColours[channel]);

    window.graph.setChannelCurveVisible(overlay, false);
    // Compares the whole picture: hiding the overlay must leave no trace.
    QCOMPARE(plotOnly(window.graph), plain);
}

void TestEqGraph::currentOutputIsFilled()
{
    storeOutput(channel, [](OutputCh &out) { out.EQ[10].freq = 2500, out.EQ[10].gain = 660, out.EQ[10].qIndex = 150; });
    GraphWindow window;
    const QImage image = plotOnly(window.graph);
    const QColor background = pixel(image, graphSize.width() - 2, 2);
    const QColor own = outputColours[channel];

    const int x = frequencyColumn(2500);
    QVERIFY(columnHas(image, x, 63, 68, own));
    // Between the curve and the middle row: the output's colour shows through.
    for (const int y : {75, 95, 112}) {
        // The fill is see-through, so its exact colour is not fixed. It has to differ from the
        // background and lie nearer to the output's colour.
        const QColor tinted = pixel(image, x, y);
        QVERIFY(tinted != background);
        QVERIFY(distance(tinted, own) < distance(background, own));
    }
    // Below the middle row: nothing.
    QVERIFY(columnEmpty(image, x, midRow + 3, plotBottom - 3, background));
}

void TestEqGraph::curveHeldOnTheTopEdge()
{
    // Two +12 dB bands on each other: +24 dB at 1 kHz.
    storeOutput(channel, [](OutputCh &out) {
        // The plot ends at +12 dB, so the sum lies as far above the edge as the edge lies above
        // the middle.
        for (const int b : {band, band + 1}) {
            out.EQ[b].freq = 1000;
            out.EQ[b].gain = 720;
            out.EQ[b].qIndex = 100;
        }
    });
    GraphWindow window;
    const QImage image = plotOnly(window.graph);
    const QColor background = pixel(image, graphSize.width() - 2, 2);
    const int x = frequencyColumn(1000);
    // The curve stops at the top edge: nothing above the plot ...
    QVERIFY(columnEmpty(image, x, 0, plotTop - 3, background));
    // ... and the fill reaches up to it.
    const QColor justBelow = pixel(image, x, plotTop + 3);
    QVERIFY(distance(justBelow, outputColours[channel]) < distance(background, outputColours[channel]));
}

void TestEqGraph::noLineAlongTheBottomEdge()
{
    constexpr int overlay = 4;
    // A 48 dB per octave high-pass, a decade below its corner at 40 Hz, is about 160 dB down, far
    // below the plot.
    const auto steepHighPass = [](OutputCh &out) {
        out.hpFreq = 400;
        out.hpType = 2;
        out.hpSlope = 7;
    };
    storeOutput(channel, steepHighPass);
    // The overlay gets the same curve because the two kinds are drawn differently: the current
    // output with a fill, the overlay as a line alone.
    storeOutput(overlay, steepHighPass);
    GraphWindow window;
    window.graph.setChannelCurveVisible(overlay, true);
    const QImage image = plotOnly(window.graph);
    const QColor background = pixel(image, graphSize.width() - 2, 2);

    // Far below -12 dB at 40 Hz: neither curve shows along the bottom ...
    const int x = frequencyColumn(40);
    for (const int ch : {channel, overlay})
        QVERIFY(!columnHas(image, x, plotBottom - 4, plotBottom + 4, outputColours[ch], 30));
    QVERIFY(columnEmpty(image, x, plotBottom + 2, plotBottom + 4, background));
    // ... while the current output's fill reaches the bottom edge.
    const QColor nearBottom = pixel(image, x, plotBottom - 4);
    QVERIFY(nearBottom != background);
    QVERIFY(distance(nearBottom, outputColours[channel]) < distance(background, outputColours[channel]));
}

void TestEqGraph::guideLineThroughTheBandWhileAQHandleIsDragged()
{
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    press(graph, centreOf(marker(graph, band)));
    release(graph, centreOf(marker(graph, band)));
    // Selecting the band is not enough to show the line; it is there during a drag.
    QVERIFY(guideRows(plotOnly(graph), frequencyColumn(1000)) == 0);

    QLabel *left = label(graph, "QL");
    press(graph, left->pos() + QPoint(4, 4));
    moveTo(graph, left->pos() + QPoint(-60, 4));
    const QImage dragging = plotOnly(graph);
    QVERIFY(guideRows(dragging, centreOf(marker(graph, band)).x()) > 40);
    // The line marks the band's frequency, not the pointer or the handle, which has moved away to
    // the left.
    QCOMPARE(guideRows(dragging, left->x() + 4), 0);
    release(graph, left->pos());
    QCOMPARE(guideRows(plotOnly(graph), frequencyColumn(1000)), 0);
}

void TestEqGraph::widePlotDrawsTheWholeCurve()
{
    resetPageState();
    gMac.var.curChannel = channel;
    // Leaves a plot 5000 pixels wide from column 40 to 5040. The samples run nearly to its end, so
    // a curve drawn short would be noticed; the height is unchanged, so the middle row is the
    // same.
    GraphWindow window(QSize(5050, 248));
    const QImage image = plotOnly(window.graph);
    for (const int x : {100, 2500, 4200, 4800, 5030})
        QCOMPARE(pixel(image, x, midRow), outputColours[channel]);
}

// curvesComputed() counts real computations, so the differences show when a stored curve was
// reused.
void TestEqGraph::curvesComputedOnlyWhenTheirBytesChange()
{
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    // One full paint first, so that the curves needed for display are computed before the count is
    // read.
    plotOnly(graph);
    const int first = graph.curvesComputed();
    QVERIFY(first >= 1);

    // Asking for a new curve while the bytes are the same must not compute anything.
    graph.recomputeCurrentCurve();
    graph.grab();
    QCOMPARE(graph.curvesComputed(), first);

    storeOutput(channel, [](OutputCh &out) { out.EQ[band].gain = 650; });
    graph.recomputeCurrentCurve();
    graph.grab();
    // Exactly one more: the refresh computes the curve, and the paint after it uses the result.
    QCOMPARE(graph.curvesComputed(), first + 1);

    // An overlay is computed when first shown, not again when shown again.
    graph.setChannelCurveVisible(9, true);
    graph.setChannelCurveVisible(9, false);
    graph.setChannelCurveVisible(9, true);
    // The count already includes the overlay without a paint in between, and the second showing
    // did not add to it.
    QCOMPARE(graph.curvesComputed(), first + 2);

    // A change the graph was not told of (a link copy) shows at the next paint.
    storeOutput(9, [](OutputCh &out) { out.EQ[0].gain = 700; });
    // There is no call to recomputeCurrentCurve() here: the paint itself has to notice that the
    // bytes of output 9 changed.
    graph.grab();
    QCOMPARE(graph.curvesComputed(), first + 3);
}

void TestEqGraph::hiddenGraphShowsTheLatestDataWhenShown()
{
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    const QImage flatLine = plotOnly(graph);
    graph.hide();
    storeOutput(channel, [](OutputCh &out) { out.EQ[10].freq = 2500, out.EQ[10].gain = 660, out.EQ[10].qIndex = 150; });
    // Arrives while the graph is hidden and cannot paint; the new curve must not be lost until it
    // is shown.
    graph.recomputeCurrentCurve();
    graph.show();
    QVERIFY(QTest::qWaitForWindowExposed(&graph));

    const QImage shown = plotOnly(graph);
    const int x = frequencyColumn(2500);
    QVERIFY(columnHas(shown, x, 63, 68, outputColours[channel]));
    // Shows that the colour in these rows comes from the new data and was not there before.
    QVERIFY(!columnHas(flatLine, x, 63, 68, outputColours[channel]));
}

void TestEqGraph::markerPulseRepaintsOnlyTheMarker()
{
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    QVERIFY(QTest::qWaitForWindowExposed(&graph));
    // The selected marker is the one that pulses.
    press(graph, centreOf(marker(graph, band)));
    release(graph, centreOf(marker(graph, band)));
    PaintWatch pulses;
    marker(graph, band)->installEventFilter(&pulses);
    // Waits for two paints, so the marker has made its copy of what lies beneath before the other
    // paints are counted.
    QTRY_VERIFY_WITH_TIMEOUT(pulses.paints >= 2, waitDeadlineMs);
    const int computed = graph.curvesComputed();
    PaintWatch watch, tip;
    graph.installEventFilter(&watch);
    label(graph, "EQInfo")->installEventFilter(&tip);

    // The marker's pulse repaints its square over its copy of what lies
    // beneath: neither the graph nor the tip over the square is repainted.
    QVERIFY(label(graph, "EQInfo")->geometry().intersects(marker(graph, band)->geometry()));
    const int before = pulses.paints;
    QTRY_VERIFY_WITH_TIMEOUT(pulses.paints >= before + 3, waitDeadlineMs);
    QCOMPARE(watch.paints, 0);
    QCOMPARE(tip.paints, 0);
    // 48 by 48 pixels is the most a single frame of the pulse may cover.
    QVERIFY(pulses.largest.width() * pulses.largest.height() <= 48 * 48);
    QCOMPARE(graph.curvesComputed(), computed);

    // A changed curve repaints the plot, never the labels around it.
    watch.painted = QRegion();
    storeOutput(channel, [](OutputCh &out) { out.EQ[band].gain = 700; });
    graph.recomputeCurrentCurve();
    // The update comes through the event loop. A painted width above 900 means the plot, 965
    // pixels wide, has been repainted and not just a marker.
    QTRY_VERIFY_WITH_TIMEOUT(watch.painted.boundingRect().width() > 900, waitDeadlineMs);
    const QRegion labels = QRegion(0, 0, 30, graphSize.height())
        + QRegion(0, plotBottom + 17, graphSize.width(), graphSize.height() - plotBottom - 17);
    QCOMPARE(watch.painted & labels, QRegion());
    graph.removeEventFilter(&watch);
}

// The pulse's frames painted over the marker's copies, number included, are
// the frames painted over the graph and the tip themselves, also after a
// change beneath the marker or in its number. Two whole pulse cycles (18
// frames each) of each, frame by frame, as the window's own image holds them.
void TestEqGraph::pulseFramesFromTheCopyMatchFreshOnes_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("nothing changes") << 0;
    QTest::newRow("another output's curve shown beneath") << 1;
    QTest::newRow("the band below moved beneath") << 2;
    QTest::newRow("the marker's number changes") << 3;
}

// Draws the same pulse phases twice, first over the marker's stored copy, then with the copy
// thrown away before each frame, and compares the pictures.
void TestEqGraph::pulseFramesFromTheCopyMatchFreshOnes()
{
    QFETCH(int, change);
    constexpr int other = 2, cycles = 2, cycle = 18;
    // +2 dB at the same 1 kHz, so that this curve runs beneath the marker once it is shown.
    storeOutput(other, [](OutputCh &out) { out.EQ[band].freq = 1000, out.EQ[band].gain = 620; });
    GraphWindow window;
    UIEQGraph &graph = window.graph;
    QVERIFY(QTest::qWaitForWindowExposed(&graph));
    press(graph, centreOf(marker(graph, band)));
    release(graph, centreOf(marker(graph, band)));
    UIEQPoint *pulsing = marker(graph, band);
    // With the timer stopped the pulse moves on with the repaints made here and nothing else, so
    // the frames can be numbered.
    pulsing->findChild<QTimer *>()->stop();
    // The cast below is valid only if the window paints into a QImage.
    QVERIFY(graph.backingStore()->paintDevice()->devType() == QInternal::Image);
    const auto *shown = static_cast<const QImage *>(graph.backingStore()->paintDevice());
    const auto frame = [&] {
        // repaint() paints at once, unlike update(), so the window's image already holds the new
        // frame on the next line.
        pulsing->repaint();
        // The graph is its own window, so the marker's geometry fits the window's image directly.
        // copy() keeps the pixels, which the next frame overwrites.
        return shown->copy(pulsing->geometry());
    };
    // Past the first, longer cycle.
    for (int paint = 0; paint < 2 * cycle; ++paint)
        frame();
    if (change == 1) {
        graph.setChannelCurveVisible(other, true);
    } else if (change == 2) {
        // 1100 Hz is about twelve pixels right of the pulsing marker, close enough for the two to
        // overlap.
        storeOutput(channel, [](OutputCh &out) { out.EQ[band - 1].freq = 1100, out.EQ[band - 1].gain = 600; });
        graph.recomputeCurrentCurve();
    } else if (change == 3) {
        // Changes the marker alone; the graph is not told.
        pulsing->setText(QStringLiteral("7"));
    }
    // Two frames for the change to be painted and a new copy to be made before the paints are
    // counted.
    frame();
    frame();

    PaintWatch graphPaints;
    graph.installEventFilter(&graphPaints);
    QVector<QImage> copied, fresh;
    for (int paint = 0; paint < cycles * cycle; ++paint)
        copied << frame();
    // Shows that the first run really used the copies: a fresh frame would have needed a paint of
    // the graph.
    QCOMPARE(graphPaints.paints, 0);
    for (int paint = 0; paint < cycles * cycle; ++paint) {
        // Without its copy the marker has to get what lies beneath from the graph again.
        pulsing->forgetUnderlay();
        fresh << frame();
    }
    // Both runs are whole cycles long, so frame n has the same pulse phase in each.
    for (int paint = 0; paint < cycles * cycle; ++paint)
        QVERIFY2(copied[paint] == fresh[paint], qPrintable(QStringLiteral("frame %1").arg(paint)));
}

void TestEqGraph::fadedImage()
{
    QImage opaque(4, 4, QImage::Format_ARGB32_Premultiplied);
    opaque.fill(QColor(200, 100, 50));
    const QImage half = UIEQGraph::fadedImage(opaque, 0.5);
    QCOMPARE(half.size(), opaque.size());
    // Half of 255 is 127.5; the tolerance allows rounding either way.
    QVERIFY(qAbs(qAlpha(half.pixel(1, 1)) - 128) <= 1);
    // A factor outside 0 to 1 returns the picture unchanged. It is not held at the nearer limit,
    // so -0.1 does not give a transparent picture.
    for (const double outside : {-0.1, 1.5})
        QCOMPARE(UIEQGraph::fadedImage(opaque, outside), opaque);
}

QTEST_MAIN(TestEqGraph)
#include "tst_eq_graph.moc"
