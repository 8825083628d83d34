/*
 * Converts between what the EQ graph shows (Hz, raw gain, dB, bandwidth index) and pixel
 * positions, by arithmetic on a plot rectangle that the constructor derives from the widget size.
 * bandPoint() answers relative to the plot's corner, and bandMarkerTopLeft() and bandTip() add the
 * corner back; the pointer functions take widget coordinates. bandTip() places the resting Q
 * handles through qHandleDrag(), so both use the same gaps. Nothing changes after construction, so
 * a resized widget needs a new object.
 */
#include "EQGraphGeometry.h"

#include "device/EqTables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int labelColumn = 40;
constexpr int topMargin = 10;
constexpr int rightMargin = 10;
constexpr int frequencyLabelRow = 15;
constexpr int pressReach = 8;
constexpr int dragOvershoot = 2;
constexpr int tipEdgeZone = 100;
constexpr int qHandleInnerLeft = 17;
constexpr int qHandleInnerRight = 5;
constexpr int qHandleRightMargin = 12;
constexpr int longestQHandleDistance = 148;
constexpr int lastQIndex = int(qTable.size()) - 1;
constexpr int crossoverTipGap = 16;
constexpr int crossoverTipsCrowded = 48;

int towardZero(double value)
{
    return int(value);
}

// The lower bound wins when `high` is below `low`, as with a plot too small for a marker;
// std::clamp does not allow such bounds.
int held(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

EQGraphGeometry::EQGraphGeometry()
    : EQGraphGeometry(QSize(985, 170), GainAxis())
{
}

EQGraphGeometry::EQGraphGeometry(QSize widgetSize, GainAxis gainAxis)
    : widget(widgetSize)
    , gain(gainAxis)
    , left(labelColumn)
    , top(topMargin)
    , width(widgetSize.width() - labelColumn - rightMargin)
    , height(widgetSize.height() - topMargin - frequencyLabelRow)
{
}

int EQGraphGeometry::highPassRow() const
{
    return towardZero(top + 6 * height / 8);
}

int EQGraphGeometry::lowPassRow() const
{
    return towardZero(top + 7 * height / 8);
}

double EQGraphGeometry::gridX(int k) const
{
    return left + k * width / gridSteps;
}

int EQGraphGeometry::frequencyOffset(double hz) const
{
    return towardZero(freqToIndex(hz) * width / gridSteps);
}

int EQGraphGeometry::frequencyX(double hz) const
{
    return frequencyOffset(hz) + towardZero(left);
}

QPoint EQGraphGeometry::bandPoint(int freq, int bandGain) const
{
    // With the default axis and a plot 145 high, gain 600 gives (480 + 240 - 600) * 145 / 240 =
    // 72.5, so row 72. A span of 0 gives row 0 instead of a division by zero.
    const int y = gain.span > 0 ? towardZero(double(gain.min + gain.span - bandGain) * height / gain.span) : 0;
    return {frequencyOffset(freq), y};
}

double EQGraphGeometry::curveY(double db) const
{
    if (gain.span <= 0)
        return midRow();
    // The span counts 0.1 dB steps, hence the factor 10: at span 240 and height 145, +12 dB lies
    // 72.5 pixels above the middle row 82.5, exactly on the top edge at 10.
    return std::clamp(midRow() - db * 10.0 * height / gain.span, top, top + height);
}

QPoint EQGraphGeometry::bandMarkerTopLeft(int freq, int bandGain, bool selected) const
{
    const QPoint point = bandPoint(freq, bandGain);
    const int plotX = towardZero(left), plotY = towardZero(top), plotRows = towardZero(height);
    // The large marker may overhang the plot by 16 pixels at the top and at the bottom; the small
    // one stays inside.
    if (selected) {
        const int half = largeMarker / 2;
        return {point.x() + plotX - half,
                held(point.y() + plotY - half, plotY - smallMarker, plotY + plotRows - 2 * smallMarker)};
    }
    const int half = smallMarker / 2;
    return {point.x() + plotX - half, held(point.y() + plotY - half, plotY, plotY + plotRows - smallMarker)};
}

QPoint EQGraphGeometry::crossoverMarkerTopLeft(int freq, int row, bool selected) const
{
    const int half = (selected ? largeMarker : smallMarker) / 2;
    return {frequencyX(freq) - half, row - half};
}

BandTipPlace EQGraphGeometry::bandTip(QPoint point, int qIndex, bool graphicMode) const
{
    BandTipPlace place;
    const int h = point.x() + towardZero(left);
    const int l = point.y() + towardZero(top);
    place.bandX = h;

    int labelX = h - tipWidth / 2;
    if (h < left + tipEdgeZone)
        labelX = towardZero(left);
    else if (h > left + width - tipEdgeZone)
        labelX = towardZero(left + width - tipWidth);
    if (l > top + height / 2) {
        place.qHandleY = l - 50;
        place.label = {labelX, l - 40};
    } else {
        place.qHandleY = l + 40;
        place.label = {labelX, l + 20};
    }
    if (graphicMode)
        return place;
    // Feeds qHandleDrag() the column where the left handle stands for this index, so the distance
    // comes back as qIndex / 2: index 101 gives 50 pixels.
    const QHandleDrag handles = qHandleDrag(true, h, place.qHandleY, h - qHandleInnerLeft - std::max(qIndex, 0) / 2);
    place.leftHandle = handles.leftHandle;
    place.rightHandle = handles.rightHandle;
    place.leftShown = handles.leftShown;
    place.rightShown = handles.rightShown;
    return place;
}

QHandleDrag EQGraphGeometry::qHandleDrag(bool leftSide, int bandX, int qHandleY, int x) const
{
    QHandleDrag drag;
    // The inner gaps of 17 and 5 pixels are taken off first. With the band at 500, the left handle
    // pulled to 433 gives distance 50 and index 100, and the right one mirrors it at 555.
    const int distance = leftSide ? bandX - x - qHandleInnerLeft : x - bandX - qHandleInnerRight;
    drag.distance = held(distance, 0, longestQHandleDistance);
    drag.qIndex = std::min(2 * drag.distance, lastQIndex);
    drag.leftHandle = {bandX - qHandleInnerLeft - drag.distance, qHandleY};
    drag.rightHandle = {bandX + drag.distance + qHandleInnerRight, qHandleY};
    drag.leftShown = drag.leftHandle.x() >= left;
    drag.rightShown = drag.rightHandle.x() < left + width - qHandleRightMargin;
    return drag;
}

QPoint EQGraphGeometry::crossoverTip(int marker, QPoint highPass, QPoint lowPass, int tipLabelWidth)
{
    const bool crowded = highPass.x() + crossoverTipGap >= lowPass.x() - crossoverTipsCrowded;
    if (marker == 31) {
        const int x = crowded ? lowPass.x() - crossoverTipsCrowded : highPass.x() + crossoverTipGap;
        return {x, highPass.y() - crossoverTipGap};
    }
    const int x = crowded ? highPass.x() + crossoverTipGap : lowPass.x() - tipLabelWidth - crossoverTipGap;
    return {x, lowPass.y() - crossoverTipGap};
}

bool EQGraphGeometry::inHitSquare(const MarkerSpot &spot, QPoint p)
{
    const int side = spot.large ? largeMarker : smallMarker;
    const QPoint from = spot.topLeft;
    return from.x() <= p.x() && p.x() <= from.x() + side && from.y() <= p.y() && p.y() <= from.y() + side;
}

int EQGraphGeometry::markerAt(const MarkerSpot *spots, int count, QPoint p)
{
    for (int m = 0; m < count; ++m) {
        if (spots[m].shown && inHitSquare(spots[m], p))
            return m;
    }
    return -1;
}

bool EQGraphGeometry::inPressReach(QPoint p) const
{
    return left - pressReach <= p.x() && p.x() <= left + width + pressReach && top - pressReach <= p.y()
        && p.y() <= top + height + pressReach;
}

QPoint EQGraphGeometry::dragPoint(QPoint p) const
{
    return {held(p.x(), towardZero(left), towardZero(left + width) + dragOvershoot),
            held(p.y(), towardZero(top), towardZero(top + height))};
}

int EQGraphGeometry::xToFrequency(int x) const
{
    if (width <= 0)
        return int(freqTable.front());
    // Multiplied before dividing, so the right edge is exactly the last point.
    const int k = held(towardZero((x - left) * gridSteps / width), 0, gridSteps);
    // The index was truncated, so a column between two grid points takes the left one: in a plot
    // 935 wide, column 507 gives 467 * 240 / 935 = 119.9 and point 119.
    return int(freqTable[std::size_t(k)]);
}

int EQGraphGeometry::yToGain(int y) const
{
    if (height <= 0)
        return gain.min + std::min(gain.span / 2, gain.steps);
    // Steps below the top edge: at span 240 and height 145, row 46 gives 36 * 240 / 145 = 59.6,
    // cut to 59, so 181 steps above the minimum. Rows above the plot give the full span, rows
    // below it 0.
    const int a = towardZero((y - top) * gain.span / height);
    int above = 0;
    if (a < 0)
        above = gain.span;
    else if (a <= gain.span)
        above = gain.span - a;
    return gain.min + std::min(above, gain.steps);
}

QPoint EQGraphGeometry::wholePixels(QPointF p)
{
    // Halves go up on both sides of zero: 10.5 becomes 11 and -2.5 becomes -2, where std::round
    // would give -3.
    return {int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5))};
}
