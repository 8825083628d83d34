#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

// The EQ graph's gain axis, from the device limits: raw gains with 600 = 0 dB
// in 0.1 dB steps.
struct GainAxis
{
    int min = 480;   // the plot's bottom edge
    int span = 240;  // from the bottom edge to the top edge
    int steps = 240; // the most an edit may set above `min`
};

// A marker as the hit test sees it: its top-left corner, whether its hit
// square is the large one, and whether it is shown at all.
struct MarkerSpot
{
    QPoint topLeft;
    bool large = false;
    bool shown = true;
};

// Where the band tip, its Q handles and the band itself stand for one band.
struct BandTipPlace
{
    int bandX = 0;      // the band's pixel column
    int qHandleY = 0;   // top of both Q handles
    QPoint label;       // top-left of the 200-pixel tip
    QPoint leftHandle;  // top-left of QL
    QPoint rightHandle; // top-left of QR
    bool leftShown = false;
    bool rightShown = false;
};

// The Q handles while one is dragged, and the bandwidth index they give.
struct QHandleDrag
{
    int distance = 0; // pixels between the band and the handles' inner gaps
    int qIndex = 0;
    QPoint leftHandle;
    QPoint rightHandle;
    bool leftShown = false;
    bool rightShown = false;
};

// The pixel geometry of the EQ graph, for a widget of a given size: the plot
// rectangle, frequency <-> x on the 241-point log grid, gain <-> y, where
// markers, tips and Q handles stand, the markers' hit squares, and a pointer
// turned into a frequency, gain or bandwidth. Values in, pixels out: no
// widget and no device data.
//
// "trunc" throughout rounds towards zero. The plot leaves 40 pixels on the
// left for the gain labels and 15 below for the frequency labels.
class EQGraphGeometry final
{
public:
    static constexpr int gridSteps = 240; // freqTable has gridSteps + 1 points
    static constexpr int smallMarker = 16;
    static constexpr int largeMarker = 48;
    static constexpr int tipWidth = 200;
    static constexpr int gainLabelX = 5;

    // The size the graph assumes until it is first laid out.
    EQGraphGeometry();
    EQGraphGeometry(QSize widget, GainAxis gain);

    QSize widgetSize() const { return widget; }
    GainAxis gainAxis() const { return gain; }
    double plotLeft() const { return left; }
    double plotTop() const { return top; }
    double plotWidth() const { return width; }
    double plotHeight() const { return height; }
    double plotRight() const { return left + width; }
    double plotBottom() const { return top + height; }
    double midRow() const { return top + height / 2; }
    // The rows of the high-pass and low-pass markers, at 6/8 and 7/8 of the plot.
    int highPassRow() const;
    int lowPassRow() const;
    // A plot without room turns no pointer into a value.
    bool editable() const { return width > 0 && height > 0; }

    // x of grid point k.
    double gridX(int k) const;
    // The column of a frequency, placed at its nearest grid point.
    int frequencyX(double hz) const;
    // A band relative to the plot's top-left corner: +12 dB (with the usual
    // limits) on the top edge, 0 dB in the middle, -12 dB on the bottom edge.
    QPoint bandPoint(int freq, int gain) const;
    // y of a curve value in dB, held on the plot's edges.
    double curveY(double db) const;

    // Top-left corners. A band marker is drawn at `freq` (its own, or the
    // fixed one in graphic EQ mode) and stays within the plot's height; a
    // crossover marker is centred on its row.
    QPoint bandMarkerTopLeft(int freq, int gain, bool selected) const;
    QPoint crossoverMarkerTopLeft(int freq, int row, bool selected) const;

    // The band tip beside the band point `point` (plot-relative), kept inside
    // the plot, above the band when it lies in the lower half; the Q handles
    // qIndex / 2 pixels apart from it, each hidden where it would leave the
    // plot, and both in graphic EQ mode.
    BandTipPlace bandTip(QPoint point, int qIndex, bool graphicMode) const;
    // Q handle `leftSide` dragged to pointer column x: both move
    // symmetrically, up to 148 pixels; the index is twice the distance,
    // 295 at most.
    QHandleDrag qHandleDrag(bool leftSide, int bandX, int qHandleY, int x) const;
    // The crossover tip of marker 31 (high-pass) or 32 (low-pass), from the
    // markers' top-left corners; when they stand within 64 pixels, each tip
    // moves to the other side so the two never cover each other.
    static QPoint crossoverTip(int marker, QPoint highPass, QPoint lowPass, int tipLabelWidth);

    // Hit squares reach 16 or 48 pixels right of and below the corner, both
    // ends included.
    static bool inHitSquare(const MarkerSpot &spot, QPoint p);
    // The lowest-numbered shown marker whose hit square holds p, or -1.
    static int markerAt(const MarkerSpot *spots, int count, QPoint p);
    // A press acts within 8 pixels of the plot.
    bool inPressReach(QPoint p) const;
    // A dragged pointer held to the plot, and up to 2 pixels past its right edge.
    QPoint dragPoint(QPoint p) const;
    // The grid frequency of pointer column x in whole Hz: 20 Hz at the left
    // edge and before it, 20000 Hz at the right edge and past it.
    int xToFrequency(int x) const;
    // The gain of pointer row y: gain.min + span at the top, gain.min at the
    // bottom, never more than gain.steps above gain.min.
    int yToGain(int y) const;

    // A pointer position in whole pixels, a half pixel going upwards.
    static QPoint wholePixels(QPointF p);

private:
    int frequencyOffset(double hz) const;

    QSize widget;
    GainAxis gain;
    double left = 40;
    double top = 10;
    double width = 0;
    double height = 0;
};
