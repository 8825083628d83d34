// The EQ graph's geometry alone: the plot, markers, tips and Q handles, the
// hit test, and a pointer turned into a frequency, gain or bandwidth.
#include "pages/eq/EQGraphGeometry.h"

#include <QtTest>

#include <vector>

namespace {

// The graph as it is laid out before its first resize: plot 935 x 145 at (40, 10).
const EQGraphGeometry usual;

} // namespace

// Qt Test calls the private slots one by one and runs a slot with a matching _data partner once
// per row of that table, so a new case is normally one more newRow. The tables hold literal pixel
// results instead of recomputing them, which pins rounding and clamping as well as the formulas.
// Most checks share the constant 985 x 170 geometry; tests that depend on widget size or gain span
// build their own. Gains are whole tenths of a dB with 600 as 0 dB, so 720 is +12 dB.
class TestEqGraphGeometry : public QObject
{
    Q_OBJECT

private slots:
    void plotFollowsTheWidget_data();
    void plotFollowsTheWidget();
    void bandMarkers_data();
    void bandMarkers();
    void crossoverMarkersStandOnTheirRows();
    void bandTipAndQHandles_data();
    void bandTipAndQHandles();
    void crossoverTips_data();
    void crossoverTips();
    void pointerToFrequencyAndGain_data();
    void pointerToFrequencyAndGain();
    void qHandleDrag_data();
    void qHandleDrag();
    void hitTest_data();
    void hitTest();
    void curveRowsStayOnThePlot();
};

void TestEqGraphGeometry::plotFollowsTheWidget_data()
{
    // Column names and types must match the QFETCH lines of the partner slot, because QFETCH looks
    // values up by name and aborts on a type mismatch.
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<double>("plotWidth");
    QTest::addColumn<double>("plotHeight");
    QTest::addColumn<int>("highPassRow");
    QTest::addColumn<int>("lowPassRow");
    QTest::addColumn<bool>("editable");

    // The plot is the widget less 50 in width and 25 in height. The two rows fit three quarters
    // and seven eighths of the plot height, truncated and moved down by 10: 145 x 0.75 = 108.75
    // gives 118, and 145 x 0.875 = 126.875 gives 136.
    QTest::newRow("before the first resize") << QSize(985, 170) << 935.0 << 145.0 << 118 << 136 << true;
    QTest::newRow("the form's size") << QSize(960, 300) << 910.0 << 275.0 << 216 << 250 << true;
    QTest::newRow("the panel's minimum") << QSize(951, 247) << 901.0 << 222.0 << 176 << 204 << true;
    QTest::newRow("very wide") << QSize(5050, 170) << 5000.0 << 145.0 << 118 << 136 << true;
    // A plot with no extent in either direction must report itself as not editable, since there
    // would be no pixels to divide into frequencies or gains. With no height, both crossover rows
    // collapse onto the plot's top at 10.
    QTest::newRow("no width left") << QSize(50, 170) << 0.0 << 145.0 << 118 << 136 << false;
    QTest::newRow("no height left") << QSize(985, 25) << 935.0 << 0.0 << 10 << 10 << false;
}

void TestEqGraphGeometry::plotFollowsTheWidget()
{
    QFETCH(QSize, widget);
    QFETCH(double, plotWidth);
    QFETCH(double, plotHeight);
    QFETCH(int, highPassRow);
    QFETCH(int, lowPassRow);
    QFETCH(bool, editable);

    const EQGraphGeometry geometry(widget, GainAxis());
    QCOMPARE(geometry.plotLeft(), 40.0);
    QCOMPARE(geometry.plotTop(), 10.0);
    QCOMPARE(geometry.plotWidth(), plotWidth);
    QCOMPARE(geometry.plotHeight(), plotHeight);
    QCOMPARE(geometry.highPassRow(), highPassRow);
    QCOMPARE(geometry.lowPassRow(), lowPassRow);
    QCOMPARE(geometry.editable(), editable);
}

void TestEqGraphGeometry::bandMarkers_data()
{
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("gain");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QPoint>("topLeft");

    // x: trunc(grid index x 935 / 240) + 40 - half the marker.
    QTest::newRow("+12 dB: top at the plot's top") << 1000 << 720 << false << QPoint(561, 10);
    // A small marker is 16 pixels wide and a selected one 48, both around the same centre. That
    // centre stops 8 pixels inside the plot, at y 18 here, so the small marker just touches the
    // edge while the selected one starts at 18 - 24 = -6.
    QTest::newRow("+12 dB selected: 16 above it") << 1000 << 720 << true << QPoint(545, -6);
    QTest::newRow("above the range: held at the top") << 1000 << 900 << false << QPoint(561, 10);
    // The middle of the plot is 10 + 72.5 = 82.5, truncated to 82, and 82 - 8 = 74. For x, 1000 Hz
    // is grid index 136: 136 x 935 / 240 = 529.8, so 529 + 40 - 8 = 561.
    QTest::newRow("0 dB: centred on the middle row") << 1000 << 600 << false << QPoint(561, 74);
    QTest::newRow("0 dB selected") << 1000 << 600 << true << QPoint(545, 58);
    QTest::newRow("-12 dB: bottom on the plot's bottom") << 1000 << 480 << false << QPoint(561, 139);
    QTest::newRow("-12 dB selected: 16 below the plot") << 1000 << 480 << true << QPoint(545, 123);
    QTest::newRow("below the range: held at the bottom") << 1000 << 0 << false << QPoint(561, 139);
    QTest::newRow("20 Hz on the left edge") << 20 << 600 << false << QPoint(32, 74);
    QTest::newRow("20000 Hz on the right edge") << 20000 << 600 << false << QPoint(967, 74);
    QTest::newRow("below the grid: its first point") << 5 << 600 << false << QPoint(32, 74);
    QTest::newRow("above the grid: its last point") << 30000 << 600 << true << QPoint(951, 58);
}

void TestEqGraphGeometry::bandMarkers()
{
    QFETCH(int, freq);
    QFETCH(int, gain);
    QFETCH(bool, selected);
    QFETCH(QPoint, topLeft);

    QCOMPARE(usual.bandMarkerTopLeft(freq, gain, selected), topLeft);
}

void TestEqGraphGeometry::crossoverMarkersStandOnTheirRows()
{
    for (const int freq : {20, 80, 1000, 20000}) {
        for (const bool selected : {false, true}) {
            // Adding half the marker size to the top left gives back the centre, which must not
            // move when the marker is selected. Unlike band markers these are not pulled inside
            // the plot: the selected low-pass marker reaches 136 + 24 = 160, below the plot's
            // bottom at 155.
            const int half = selected ? 24 : 8;
            const QPoint high = usual.crossoverMarkerTopLeft(freq, usual.highPassRow(), selected);
            const QPoint low = usual.crossoverMarkerTopLeft(freq, usual.lowPassRow(), selected);
            QCOMPARE(high.y() + half, 118);
            QCOMPARE(low.y() + half, 136);
            QCOMPARE(high.x() + half, usual.frequencyX(freq));
        }
    }
}

void TestEqGraphGeometry::bandTipAndQHandles_data()
{
    QTest::addColumn<QPoint>("bandPoint"); // relative to the plot's corner
    QTest::addColumn<int>("qIndex");
    QTest::addColumn<bool>("graphicMode");
    QTest::addColumn<QPoint>("label");
    QTest::addColumn<int>("qHandleY");
    // Zero can stand for hidden because a visible handle is never that close: the smallest offsets
    // are -17 and 5.
    QTest::addColumn<int>("leftOffset"); // handle x - band x, or 0 for hidden
    QTest::addColumn<int>("rightOffset");

    // The tip is 200 wide and centred on the band, so 540 - 100 = 440, and it sits 30 below the
    // band's y with the handles 20 lower still. Each handle moves out by half the Q index,
    // truncated: 295 / 2 = 147 gives 17 + 147 = 164 and 5 + 147 = 152.
    QTest::newRow("q0: 17 and 5 from the band") << QPoint(500, 72) << 0 << false << QPoint(440, 102) << 122 << -17 << 5;
    QTest::newRow("q295: 164 and 152 from the band")
        << QPoint(500, 72) << 295 << false << QPoint(440, 102) << 122 << -164 << 152;
    // Past the middle of the plot the tip flips to 30 above the band's y, 100 - 30 = 70, and the
    // handles go 10 above the tip instead of 20 below its top.
    QTest::newRow("lower half: tip and handles above")
        << QPoint(500, 100) << 52 << false << QPoint(440, 70) << 60 << -43 << 31;
    // The tip is clamped to the plot, but a handle that would leave it is hidden, not clamped: 90
    // - 164 is left of the plot's edge at 40. The other handle stays usable.
    QTest::newRow("left end: tip at the plot's left, left handle hidden")
        << QPoint(50, 20) << 295 << false << QPoint(40, 50) << 70 << 0 << 152;
    QTest::newRow("right end: tip at the plot's right, right handle hidden")
        << QPoint(900, 20) << 295 << false << QPoint(775, 50) << 70 << -164 << 0;
    QTest::newRow("graphic mode: no handles") << QPoint(500, 72) << 52 << true << QPoint(440, 102) << 122 << 0 << 0;
}

void TestEqGraphGeometry::bandTipAndQHandles()
{
    QFETCH(QPoint, bandPoint);
    QFETCH(int, qIndex);
    QFETCH(bool, graphicMode);
    QFETCH(QPoint, label);
    QFETCH(int, qHandleY);
    QFETCH(int, leftOffset);
    QFETCH(int, rightOffset);

    const BandTipPlace place = usual.bandTip(bandPoint, qIndex, graphicMode);
    // The band point is relative to the plot, while the returned places are in widget coordinates,
    // hence the plot's left margin of 40.
    const int bandX = bandPoint.x() + 40;
    QCOMPARE(place.bandX, bandX);
    QCOMPARE(place.label, label);
    QCOMPARE(place.qHandleY, qHandleY);
    QCOMPARE(place.leftShown, leftOffset != 0);
    QCOMPARE(place.rightShown, rightOffset != 0);
    if (leftOffset)
        QCOMPARE(place.leftHandle, QPoint(bandX + leftOffset, qHandleY));
    if (rightOffset)
        QCOMPARE(place.rightHandle, QPoint(bandX + rightOffset, qHandleY));
}

void TestEqGraphGeometry::crossoverTips_data()
{
    QTest::addColumn<QPoint>("highPass");
    QTest::addColumn<QPoint>("lowPass");
    QTest::addColumn<QPoint>("highPassTip");
    QTest::addColumn<QPoint>("lowPassTip");

    // Beside its marker, the high-pass tip starts 16 to the right of its point, and the low-pass
    // tip ends 16 to the left: 300 - 16 - 61 = 223. Both are 16 above their own point.
    QTest::newRow("apart: beside their markers")
        << QPoint(100, 110) << QPoint(300, 128) << QPoint(116, 94) << QPoint(223, 112);
    QTest::newRow("65 apart: still beside")
        << QPoint(100, 110) << QPoint(165, 128) << QPoint(116, 94) << QPoint(88, 112);
    // From 64 pixels down the x positions are taken from the opposite marker: 164 - 48 = 116 for
    // the high-pass tip and 100 + 16 = 116 for the low-pass one. The y values still follow their
    // own markers. Together with the 65 row this fixes the exact switching point.
    QTest::newRow("64 apart: swapped") << QPoint(100, 110) << QPoint(164, 128) << QPoint(116, 94) << QPoint(116, 112);
    QTest::newRow("on each other: swapped")
        << QPoint(200, 110) << QPoint(200, 128) << QPoint(152, 94) << QPoint(216, 112);
}

void TestEqGraphGeometry::crossoverTips()
{
    QFETCH(QPoint, highPass);
    QFETCH(QPoint, lowPass);
    QFETCH(QPoint, highPassTip);
    QFETCH(QPoint, lowPassTip);

    constexpr int tipWidth = 61;
    // The first argument selects the tip: 31 is the high-pass one and 32 the low-pass one.
    QCOMPARE(EQGraphGeometry::crossoverTip(31, highPass, lowPass, tipWidth), highPassTip);
    QCOMPARE(EQGraphGeometry::crossoverTip(32, highPass, lowPass, tipWidth), lowPassTip);
}

void TestEqGraphGeometry::pointerToFrequencyAndGain_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("gain");

    const QSize laidOut(1015, 247); // plot 965 x 222
    QTest::newRow("top-left corner") << laidOut << QPoint(40, 10) << 20 << 720;
    QTest::newRow("bottom edge") << laidOut << QPoint(40, 232) << 20 << 480;
    QTest::newRow("right edge") << laidOut << QPoint(1005, 121) << 20000 << 600;
    QTest::newRow("2 past the right edge") << laidOut << QPoint(1007, 121) << 20000 << 600;
    QTest::newRow("far past both edges") << laidOut << QPoint(3000, 900) << 20000 << 480;
    QTest::newRow("left of the plot, above it") << laidOut << QPoint(-30, -30) << 20 << 720;
    // Pixels are truncated to one of 240 steps: x gives 547 x 240 / 965 = 136.04, index 136, and y
    // gives 56 x 240 / 222 = 60.5, so 60 steps down from 720 is 660. Rounding to nearest would
    // give 659.
    QTest::newRow("1 kHz column, +6 dB row") << laidOut << QPoint(587, 66) << 1000 << 660;
    QTest::newRow("99.2 Hz: whole Hz") << laidOut << QPoint(266, 121) << 99 << 600;
    // Here pixels / (pixels / 240) lands a hair below 240: the last point and
    // the last row must still be reached.
    QTest::newRow("right and bottom edge of a 985 x 147 plot") << QSize(1035, 172) << QPoint(1025, 157) << 20000 << 480;
}

void TestEqGraphGeometry::pointerToFrequencyAndGain()
{
    QFETCH(QSize, widget);
    QFETCH(QPoint, pointer);
    QFETCH(int, freq);
    QFETCH(int, gain);

    const EQGraphGeometry geometry(widget, GainAxis());
    QCOMPARE(geometry.xToFrequency(pointer.x()), freq);
    QCOMPARE(geometry.yToGain(pointer.y()), gain);
}

void TestEqGraphGeometry::qHandleDrag_data()
{
    QTest::addColumn<bool>("leftSide");
    QTest::addColumn<int>("pointerX");
    QTest::addColumn<int>("qIndex");

    // The band at x 500.
    QTest::newRow("left, 100 px away") << true << 400 << 166;
    QTest::newRow("left, 200 px away: the widest") << true << 300 << 295;
    QTest::newRow("left, over the band: the narrowest") << true << 500 << 0;
    QTest::newRow("left, right of the band") << true << 700 << 0;
    QTest::newRow("right, 100 px away") << false << 600 << 190;
    // (152 - 5) x 2 = 294, one short of the maximum, because the index moves in steps of two per
    // pixel. Indices 294 and 295 put the handle on the same pixel.
    QTest::newRow("right, 152 px away: the widest") << false << 652 << 294;
    QTest::newRow("right, left of the band") << false << 450 << 0;
}

void TestEqGraphGeometry::qHandleDrag()
{
    QFETCH(bool, leftSide);
    QFETCH(int, pointerX);
    QFETCH(int, qIndex);

    const QHandleDrag drag = usual.qHandleDrag(leftSide, 500, 122, pointerX);
    QCOMPARE(drag.qIndex, qIndex);
    // Both handles move symmetrically, whichever is dragged.
    QCOMPARE(500 - drag.leftHandle.x() - 17, drag.rightHandle.x() - 500 - 5);
    QCOMPARE(drag.leftHandle.y(), 122);
    QCOMPARE(drag.rightHandle.y(), 122);
}

void TestEqGraphGeometry::hitTest_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("marker");

    // Marker 0 small at (100, 50), 1 large at (90, 40), 2 hidden at (300, 50),
    // 3 small at (300, 50).
    QTest::newRow("in both 0 and 1: the lower number") << QPoint(108, 58) << 0;
    QTest::newRow("only in the large square of 1") << QPoint(130, 80) << 1;
    // Marker 1 also covers this point, so an exclusive end on marker 0 would show up as 1 instead
    // of 0.
    QTest::newRow("corner of 0, both ends included") << QPoint(116, 66) << 0;
    QTest::newRow("a pixel past 1's large square") << QPoint(139, 89) << -1;
    QTest::newRow("a hidden marker is passed over") << QPoint(305, 55) << 3;
    QTest::newRow("nothing") << QPoint(500, 100) << -1;
}

void TestEqGraphGeometry::hitTest()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, marker);

    // Each spot is the top left, whether the marker is large, and whether it is shown. Order
    // matters, as the returned number is the index here and the lowest match wins.
    const std::vector<MarkerSpot> spots = {
        {QPoint(100, 50), false, true},
        {QPoint(90, 40), true, true},
        {QPoint(300, 50), true, false},
        {QPoint(300, 50), false, true},
    };
    QCOMPARE(EQGraphGeometry::markerAt(spots.data(), int(spots.size()), pointer), marker);
}

void TestEqGraphGeometry::curveRowsStayOnThePlot()
{
    const struct
    {
        // The curve uses the full plot height and keeps fractions, unlike the markers: -6 dB is 18
        // of 24 dB down, 10 + 0.75 x 145 = 118.75. Values outside the range are held on the plot's
        // edges.
        double db;
        double y;
    } rows[] = {{0.0, 82.5}, {12.0, 10.0}, {30.0, 10.0}, {-6.0, 118.75}, {-12.0, 155.0}, {-80.0, 155.0}};
    for (const auto &row : rows)
        QCOMPARE(usual.curveY(row.db), row.y);
    // The gain span of a device with +-20 dB.
    const EQGraphGeometry wide(QSize(985, 170), GainAxis{400, 400, 400});
    // With 40 dB over the same height, +10 dB lies a quarter of the way down: 10 + 145 / 4 =
    // 46.25. The top row becomes 800, while 600 stays in the middle, so the marker's y matches the
    // narrower span.
    QCOMPARE(wide.curveY(10.0), 46.25);
    QCOMPARE(wide.yToGain(10), 800);
    QCOMPARE(wide.bandMarkerTopLeft(1000, 600, false).y(), 74);
}

// No application object is created, so these tests must stay with plain value types such as QPoint
// and QSize and not construct widgets. The moc include below is needed because the Q_OBJECT class
// is defined in a source file.
QTEST_APPLESS_MAIN(TestEqGraphGeometry)
#include "tst_eq_graph_geometry.moc"
