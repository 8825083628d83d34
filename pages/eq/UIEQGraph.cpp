/*
 * Draws the response curves of the outputs with the current output's markers on top, and turns
 * pointer drags into edits of the working record. For drawing, refreshPlot() copies the outputs
 * under the record lock, recomputes the curves whose bytes changed and redraws the changed part of
 * a stored picture, which paintEvent() copies to the screen. For editing, a press picks a marker,
 * moves write the record under the lock, and markers, tips and picture are then renewed from the
 * record before a signal tells the panel. selectedMarker says what a move drags, activeMarker
 * where the guide line and the crossover tip belong.
 */
#include "UIEQGraph.h"
#include "ui_UIEQGraph.h"

#include "UIEQPoint.h"

#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "device/EqTables.h"
#include "device/MacData.h"
#include "device/SpeakerTypes.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

constexpr quint8 allPassType = 3;
constexpr int unityGain = 600;
constexpr int gainRows = 8;
constexpr int watermarkSide = 100;
constexpr double watermarkOpacity = 0.5;
constexpr double curvePenWidth = 1.6;
constexpr int fillAlpha = 50;
// Start of the crossover bytes in an output; refreshCurve() takes 8 bytes from here into its cache
// key.
constexpr int crossoverKeyOffset = offsetof(OutputCh, hpFreq);

// The frequency grid: a line at each, a label under some.
constexpr struct
{
    int hz;
    const char *label;
} frequencyGrid[] = {
    {20, nullptr}, {30, "30"},      {40, "40"},     {50, "50"},      {60, nullptr},   {70, "70"},     {80, nullptr},
    {90, nullptr}, {100, "100"},    {200, nullptr}, {300, "300"},    {400, nullptr},  {500, "500"},   {600, nullptr},
    {700, "700"},  {800, nullptr},  {900, nullptr}, {1000, "1K"},    {2000, "2K"},    {3000, "3K"},   {4000, "4K"},
    {5000, "5K"},  {6000, nullptr}, {7000, "7K"},   {8000, nullptr}, {9000, nullptr}, {10000, "10K"}, {20000, "20K"},
};

// Gain labels from the top row down, for the two spans that have them.
const char *const gainLabels240[gainRows + 1] = {"+12", "+9", "+6", "+3", "  0", "-3", "-6", "-9", "-12"};
// Eight rows over 40 dB make 5 dB a row; the rows at odd multiples of 5 dB carry no label.
const char *const gainLabels400[gainRows + 1] = {"+20", nullptr, "+10", nullptr, "  0", nullptr, "-10", nullptr, "-20"};

int currentChannel()
{
    return std::min<int>(gMac.var.curChannel, UIEQGraph::outputCount - 1);
}

int currentBand()
{
    // Not range-checked, so code that indexes a band with it has to pass isBand() first.
    return gMac.var.curEQ;
}

bool isBand(int m)
{
    return m >= 0 && m < UIEQGraph::bandMarkers;
}

QFont graphFont()
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    if (gMac.var.fontPixelSize > 0)
        font.setPixelSize(gMac.var.fontPixelSize);
    font.setItalic(false);
    font.setWeight(QFont::Normal);
    return font;
}

// Allocates device pixels but is painted in widget coordinates: 985 x 170 at a ratio of 2 holds
// 1970 x 340 pixels. An empty size gives a null image, which the callers test for.
QImage clearImage(QSize size, qreal pixelRatio)
{
    if (size.isEmpty())
        return {};
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

UIEQGraph::UIEQGraph(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIEQGraph)
    , calc(std::make_unique<EQCurveCalc>())
    , geo(QSize(985, 170), gainAxis())
{
    ui->setupUi(this);
    for (int i = 0; i < bandMarkers; ++i)
        points[std::size_t(i)] = findChild<UIEQPoint *>(QStringLiteral("F_%1").arg(i + 1));
    // The crossover markers follow the 31 bands in the same array, so a marker number serves
    // directly as its index.
    points[HighPassMarker] = ui->PassH;
    points[LowPassMarker] = ui->PassL;

    ui->QL->setStyleSheet(eqQHandleStyle);
    ui->QR->setStyleSheet(eqQHandleStyle);
    ui->EQInfo->setStyleSheet(eqTipStyle);
    ui->HLFreq->setStyleSheet(eqTipStyle);
    // Presses on the handles and tips fall through to the graph, which finds the marker under the
    // pointer itself; without this a Q handle could not be picked.
    for (QLabel *label : {ui->QL, ui->QR, ui->EQInfo, ui->HLFreq})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->QL->hide();
    ui->QR->hide();
    ui->HLFreq->hide();

    for (int i = 0; i < bandMarkers; ++i)
        points[std::size_t(i)]->setText(QString::number(i + 1));
    ui->PassH->setText(QStringLiteral("H"));
    ui->PassL->setText(QStringLiteral("L"));
    // Leaves the first 15 bands on show. markerSpots() reports hidden markers as not shown, so the
    // others cannot be picked either.
    if (gMac.deviceId == 6) {
        for (int i = 15; i < bandMarkers; ++i)
            points[std::size_t(i)]->hide();
    }

    const BandView view = readView();
    // The selected state sets a marker's size, and placement centres by that size, so it is
    // settled before the markers are placed.
    for (UIEQPoint *point : points)
        point->setSelected(false);
    placeBandMarkers(view);
    placeHighPassMarker(view);
    placeLowPassMarker(view);
    watermark = fadedImage(QImage(QStringLiteral(":/images/logo_eq.png")), watermarkOpacity);
}

UIEQGraph::~UIEQGraph()
{
    delete ui;
}

UIEQGraph::BandView UIEQGraph::readView() const
{
    const int ch = currentChannel();
    // Both records are read in one hold of the lock, so the output and its defaults belong to the
    // same moment. Edits end their own hold first and then call this again, to draw what was
    // really stored.
    const auto lock = gMac.lockRecords();
    return {gMac.macRec.output[ch], gMac.defaultRec.output[ch]};
}

UIEQPoint *UIEQGraph::pointMarker(int m) const
{
    return m >= 0 && m <= LowPassMarker ? points[std::size_t(m)] : nullptr;
}

QWidget *UIEQGraph::markerWidget(int m) const
{
    if (m == LeftQHandle)
        return ui->QL;
    if (m == RightQHandle)
        return ui->QR;
    return pointMarker(m);
}

GainAxis UIEQGraph::gainAxis() const
{
    return {gMac.gainMin, gMac.gainSpan, gMac.gainSteps};
}

// ---------------------------------------------------------------- what UIEQ calls

void UIEQGraph::recomputeCurrentCurve()
{
    // Makes the current band the selected marker again, so an earlier crossover selection ends
    // with each recompute.
    selectedMarker = currentBand();
    refreshPlot();
    refreshMarkers();
}

void UIEQGraph::setChannelCurveVisible(int ch, bool on)
{
    if (ch < 0 || ch >= outputCount)
        return;
    // The flag concerns the overlay alone: refreshPlot() shows the current output whether or not
    // its flag is set.
    curveOn[std::size_t(ch)] = on;
    refreshPlot();
    refreshMarkers();
}

void UIEQGraph::selectCrossover(int which)
{
    // Any code but 0 takes the low-pass marker, yet markCrossoverSelected() enlarges it for code 1
    // alone: with 255 its tip appears while both markers stay small.
    activeMarker = selectedMarker = which == 0 ? HighPassMarker : LowPassMarker;
    const BandView view = readView();
    markCrossoverSelected(which, view);
    showCrossoverTip(activeMarker, view);
    ui->QL->hide();
    ui->QR->hide();
    ui->EQInfo->hide();
    // Needed here because this path moves markers and tips without going through refreshPlot(),
    // which otherwise does it.
    forgetMarkerUnderlays();
}

// ---------------------------------------------------------------- markers and tips

QPoint UIEQGraph::bandPoint(int i, const BandView &view) const
{
    const EQBand &band = view.output.EQ[i];
    return geo.bandPoint(band.freq, band.gain);
}

// A marker stands centred on its point whichever size it has: in graphic EQ
// mode at the band's fixed frequency.
void UIEQGraph::placeBandMarker(int i, const BandView &view)
{
    const EQBand &band = view.output.EQ[i];
    const int freq = view.graphicMode() ? view.defaults.EQ[i].freq : band.freq;
    UIEQPoint *point = points[std::size_t(i)];
    point->move(geo.bandMarkerTopLeft(freq, band.gain, point->isSelected()));
}

void UIEQGraph::placeBandMarkers(const BandView &view)
{
    for (int i = 0; i < bandMarkers; ++i)
        placeBandMarker(i, view);
}

void UIEQGraph::placeHighPassMarker(const BandView &view)
{
    ui->PassH->move(geo.crossoverMarkerTopLeft(view.output.hpFreq, geo.highPassRow(), ui->PassH->isSelected()));
}

void UIEQGraph::placeLowPassMarker(const BandView &view)
{
    ui->PassL->move(geo.crossoverMarkerTopLeft(view.output.lpFreq, geo.lowPassRow(), ui->PassL->isSelected()));
}

// Selects first and places second: between the 16-pixel and the 48-pixel size the top-left corner
// has to shift by 16 pixels to keep the centre still.
void UIEQGraph::setBandMarkerSelected(int i, bool selected, const BandView &view)
{
    points[std::size_t(i)]->setSelected(selected);
    placeBandMarker(i, view);
}

void UIEQGraph::setCrossoverMarkerSelected(char which, bool selected, const BandView &view)
{
    if (which == 'H') {
        ui->PassH->setSelected(selected);
        placeHighPassMarker(view);
    } else {
        ui->PassL->setSelected(selected);
        placeLowPassMarker(view);
    }
}

// Each marker goes straight to its final state, so none grows and shrinks
// again on the way.
void UIEQGraph::selectBand(int b, const BandView &view)
{
    // A value that is no band is stored too; then no band marker is large and the tips stay as
    // they were.
    gMac.var.curEQ = quint16(b);
    for (int i = 0; i < bandMarkers; ++i)
        setBandMarkerSelected(i, i == b, view);
    setCrossoverMarkerSelected('H', false, view);
    setCrossoverMarkerSelected('L', false, view);
    if (isBand(b)) {
        ui->EQInfo->show();
        ui->HLFreq->hide();
    }
}

void UIEQGraph::markCrossoverSelected(int which, const BandView &view)
{
    for (int i = 0; i < bandMarkers; ++i)
        setBandMarkerSelected(i, false, view);
    setCrossoverMarkerSelected('H', which == 0, view);
    setCrossoverMarkerSelected('L', which == 1, view);
}

// The order matters. The crossover markers are placed before their tip, which takes its place from
// their positions, and selectBand() comes last: with a valid current band it hides the crossover
// tip again, so the band's tip is the one left showing.
void UIEQGraph::refreshMarkers()
{
    const BandView view = readView();
    placeBandMarkers(view);
    setCrossoverMarkerSelected('H', false, view);
    setCrossoverMarkerSelected('L', false, view);
    showBandTip(currentBand(), view);
    showCrossoverTip(activeMarker, view);
    selectBand(currentBand(), view);
}

void UIEQGraph::showBandTip(int i, const BandView &view)
{
    if (!isBand(i))
        return;
    const EQBand &band = view.output.EQ[i];
    // Gain 630 reads as (630 - 600) / 10 = 3.0 dB.
    ui->EQInfo->setText(
        QString::asprintf("%dHz %.3fQ %.1fdB", int(band.freq), qOfIndex(band.qIndex), (band.gain - unityGain) / 10.0));
    const BandTipPlace place = geo.bandTip(bandPoint(i, view), band.qIndex, view.graphicMode());
    // Kept for dragQHandle(), which measures the pointer's distance from this column and keeps the
    // handles on this row.
    bandTipX = place.bandX;
    qHandleY = place.qHandleY;
    ui->EQInfo->move(place.label);
    if (view.graphicMode()) {
        ui->QL->hide();
        ui->QR->hide();
        return;
    }
    ui->QL->move(place.leftHandle);
    ui->QL->setVisible(place.leftShown);
    ui->QR->move(place.rightHandle);
    ui->QR->setVisible(place.rightShown);
}

void UIEQGraph::showCrossoverTip(int m, const BandView &view)
{
    // Band and Q handle numbers are ignored, so callers may pass activeMarker as it stands.
    if (m != HighPassMarker && m != LowPassMarker)
        return;
    const int hz = m == HighPassMarker ? view.output.hpFreq : view.output.lpFreq;
    ui->HLFreq->setText(QString::asprintf("%dHz", hz));
    ui->HLFreq->move(EQGraphGeometry::crossoverTip(m, ui->PassH->pos(), ui->PassL->pos(), ui->HLFreq->width()));
    ui->HLFreq->show();
}

int UIEQGraph::markerCenterX(int m) const
{
    // A Q handle counts as 16 pixels wide. Point markers use the size they have now, and a number
    // that is no marker gives 0.
    if (m == LeftQHandle || m == RightQHandle)
        return markerWidget(m)->x() + EQGraphGeometry::smallMarker / 2;
    if (const UIEQPoint *point = pointMarker(m))
        return point->x() + (point->isSelected() ? EQGraphGeometry::largeMarker : EQGraphGeometry::smallMarker) / 2;
    return 0;
}

// ---------------------------------------------------------------- editing

std::array<MarkerSpot, UIEQGraph::markerCount> UIEQGraph::markerSpots() const
{
    // The array index is the marker number, and markerAt() takes the lowest match, so where hit
    // squares overlap a band wins over a crossover marker. The current band and both crossover
    // markers get the large square even while drawn small. isHidden() reports a marker's own state
    // and does not depend on whether the graph is on screen.
    std::array<MarkerSpot, markerCount> spots;
    const int current = currentBand();
    for (int m = 0; m < markerCount; ++m) {
        const QWidget *marker = markerWidget(m);
        // What the user cannot see cannot be picked.
        spots[std::size_t(m)] = {marker->pos(), m == current || m == HighPassMarker || m == LowPassMarker,
                                 !marker->isHidden()};
    }
    return spots;
}

// A release seen on a watched object ends the drag and removes the guide line. The event is not
// consumed here but passed to the base class.
bool UIEQGraph::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        dragging = false;
        refreshPlot();
    }
    return QWidget::eventFilter(watched, event);
}

void UIEQGraph::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || pageInputBlocked())
        return;
    pointer = EQGraphGeometry::wholePixels(event->localPos());
    // Cleared on each accepted press, so a press that misses the markers leaves nothing for the
    // following moves to drag.
    pressPicked = false;
    if (geo.editable() && geo.inPressReach(pointer))
        pickMarker(pointer);
}

void UIEQGraph::pickMarker(QPoint p)
{
    const std::array<MarkerSpot, markerCount> spots = markerSpots();
    const int m = EQGraphGeometry::markerAt(spots.data(), markerCount, p);
    if (m >= 0) {
        selectedMarker = activeMarker = m;
        pressPicked = true;
        actOnPickedMarker(m);
    } else if (selectedMarker == HighPassMarker || selectedMarker == LowPassMarker) {
        // The selected crossover marker is picked again, but not dragged.
        actOnPickedMarker(selectedMarker);
    }
}

void UIEQGraph::actOnPickedMarker(int m)
{
    const BandView view = readView();
    if (isBand(m)) {
        // curEQ is stored before the signal at the end, because the panel reads it there to
        // highlight the row.
        gMac.var.curEQ = quint16(m);
        ui->HLFreq->hide();
        showBandTip(m, view);
        selectBand(m, view);
        refreshPlot();
        emit sendEQGraphChChangeFun();
        return;
    }
    if (m == HighPassMarker || m == LowPassMarker) {
        // curEQ stays unchanged: the band keeps its place as current band while its marker shrinks
        // and its tip and Q handles are hidden.
        markCrossoverSelected(m == HighPassMarker ? 0 : 1, view);
        refreshPlot();
        ui->QL->hide();
        ui->QR->hide();
        ui->EQInfo->hide();
        showCrossoverTip(activeMarker, view);
        emit sendHLPassDataChange();
    }
    // A Q handle: the following moves drag it.
}

Qt::CursorShape UIEQGraph::dragCursor() const
{
    if (!isBand(selectedMarker))
        return Qt::SizeHorCursor;
    const int ch = currentChannel();
    const auto lock = gMac.lockRecords();
    // An all-pass band moves sideways only, since dragBand() holds its gain at 600; its cursor
    // shows that.
    return gMac.macRec.output[ch].EQ[selectedMarker].type == allPassType ? Qt::SizeHorCursor : Qt::SizeAllCursor;
}

void UIEQGraph::showCursor(Qt::CursorShape shape)
{
    if (shape == cursorShown)
        return;
    cursorShown = shape;
    setCursor(shape);
}

// A held move drags the marker the press picked, wherever the pointer goes,
// until release or leave.
void UIEQGraph::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (pageInputBlocked() || !pressPicked)
        return;
    pointer = EQGraphGeometry::wholePixels(event->localPos());
    // Set before the drag step, so that the refreshPlot() inside it already draws the guide line.
    dragging = true;
    showCursor(dragCursor());
    dragSelected(geo.dragPoint(pointer));
}

void UIEQGraph::dragSelected(QPoint p)
{
    if (!geo.editable())
        return;
    // A dragged band is taken from curEQ, which the pick has set; the other markers go by their
    // own number.
    if (isBand(selectedMarker))
        dragBand(currentBand(), p);
    else if (selectedMarker == HighPassMarker)
        dragCrossover('H', p.x());
    else if (selectedMarker == LowPassMarker)
        dragCrossover('L', p.x());
    else if (selectedMarker == LeftQHandle)
        dragQHandle('L', p.x());
    else if (selectedMarker == RightQHandle)
        dragQHandle('R', p.x());
}

void UIEQGraph::dragBand(int b, QPoint p)
{
    if (!isBand(b))
        return;
    const int ch = currentChannel();
    const int freq = geo.xToFrequency(p.x());
    const int gain = geo.yToGain(p.y());
    {
        const auto lock = gMac.lockRecords();
        const OutputCh &factory = gMac.defaultRec.output[ch];
        OutputCh &output = gMac.macRec.output[ch];
        EQBand &band = output.EQ[b];
        // In graphic EQ mode the band keeps its default frequency whatever the pointer's column,
        // and an all-pass band stays at 600 (0 dB) whatever its row.
        band.freq = quint16(output.eqMode != 0 ? factory.EQ[b].freq : freq);
        band.gain = quint16(band.type == allPassType ? unityGain : gain);
        // The link runs in the same hold of the lock as the edit, so another holder of the lock
        // cannot find the one without the other.
        followLinkLocked();
    }
    const BandView view = readView();
    selectBand(currentBand(), view);
    showBandTip(b, view);
    refreshPlot();
    emit sendEQGraphDataChangeFun();
}

void UIEQGraph::dragCrossover(char which, int x)
{
    const int ch = currentChannel();
    const int freq = geo.xToFrequency(x);
    {
        const auto lock = gMac.lockRecords();
        OutputCh &output = gMac.macRec.output[ch];
        // The crossovers may meet but not pass each other: with the low-pass at 3000 Hz, a
        // high-pass dragged to 5000 Hz is stored as 3000.
        if (which == 'H')
            output.hpFreq = quint16(std::min<int>(freq, output.lpFreq));
        else
            output.lpFreq = quint16(std::max<int>(freq, output.hpFreq));
        followLinkLocked();
    }
    const BandView view = readView();
    // Both markers are placed although one moved, because the tip's side depends on the distance
    // between them.
    placeHighPassMarker(view);
    placeLowPassMarker(view);
    showCrossoverTip(which == 'H' ? HighPassMarker : LowPassMarker, view);
    refreshPlot();
    emit sendHLPassDataChange();
}

void UIEQGraph::dragQHandle(char side, int x)
{
    const int b = currentBand();
    if (!isBand(b))
        return;
    // Measured from the column and row that the last showBandTip() stored, so a tip must have been
    // shown before.
    const QHandleDrag drag = geo.qHandleDrag(side == 'L', bandTipX, qHandleY, x);
    ui->QL->move(drag.leftHandle);
    ui->QL->setVisible(drag.leftShown);
    ui->QR->move(drag.rightHandle);
    ui->QR->setVisible(drag.rightShown);
    const int ch = currentChannel();
    {
        const auto lock = gMac.lockRecords();
        gMac.macRec.output[ch].EQ[b].qIndex = quint16(drag.qIndex);
        followLinkLocked();
    }
    // Places the handles once more, now from the stored index. At the far end this moves them in
    // by one pixel: distance 148 gives index 295 by the cap, and 295 / 2 is 147.
    showBandTip(b, readView());
    refreshPlot();
    emit sendEQGraphDataChangeFun();
}

void UIEQGraph::endDrag()
{
    // The flags are cleared before the redraw, because guideLineX() then gives -1 and the old line
    // is wiped.
    dragging = false;
    pressPicked = false;
    refreshPlot();
    showCursor(Qt::ArrowCursor);
}

void UIEQGraph::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    endDrag();
}

void UIEQGraph::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    endDrag();
}

void UIEQGraph::wheelEvent(QWheelEvent *event)
{
    // Accepted without effect, so turning the wheel over the graph does not reach the parent
    // widgets.
    event->accept();
}

void UIEQGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The geometry is rebuilt before both refreshes, which take their pixel positions from it; the
    // gain limits are read afresh as well.
    geo = EQGraphGeometry(size(), gainAxis());
    refreshPlot();
    refreshMarkers();
}

// ---------------------------------------------------------------- painting

QImage UIEQGraph::fadedImage(const QImage &image, double opacity)
{
    // Written as a negated range so that NaN fails it too; such an opacity, or a null image, gives
    // the image back unchanged.
    if (!(opacity >= 0.0 && opacity <= 1.0) || image.isNull())
        return image;
    QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
    faded.setDevicePixelRatio(image.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(opacity);
    painter.drawImage(0, 0, image);
    return faded;
}

bool UIEQGraph::refreshCurve(int ch, const OutputCh &output)
{
    ChannelCurve &curve = channelCurves[std::size_t(ch)];
    std::array<char, ChannelCurve::keySize> key;
    std::memcpy(key.data(), output.EQ, sizeof output.EQ);
    // The key is the raw bytes of all bands plus 8 bytes of crossover settings, which counts on
    // OutputCh keeping those fields together from hpFreq on. A field that comes to affect the
    // curve has to join the key, or the old curve stays on screen.
    std::memcpy(key.data() + sizeof output.EQ, output.bytes() + crossoverKeyOffset, 8);
    if (curve.valid && key == curve.key)
        return false;
    curve.key = key;
    curve.db = calc->computeChannelCurve(output);
    curve.valid = true;
    // One counter serves all outputs, so a recomputed curve gets a new number and refreshPlot()
    // can compare numbers instead of 241 points.
    curve.version = ++curveVersions;
    ++computedCurves;
    return true;
}

int UIEQGraph::guideLineX() const
{
    if (!dragging)
        return -1;
    // While a Q handle is dragged the line stands on the band, not on the handle.
    const bool qHandle = activeMarker == LeftQHandle || activeMarker == RightQHandle;
    return markerCenterX(qHandle ? currentBand() : activeMarker);
}

// With the plot at 40..975 by 10..155 this is the rectangle from (38, 8) to (977, 157).
QRect UIEQGraph::plotArea() const
{
    // The curves' pens and the 2-pixel edges reach a little past the plot.
    return QRect(QPoint(int(std::floor(geo.plotLeft())) - 2, int(std::floor(geo.plotTop())) - 2),
                 QPoint(int(std::ceil(geo.plotRight())) + 2, int(std::ceil(geo.plotBottom())) + 2));
}

QRect UIEQGraph::guideArea(int x) const
{
    // No line gives an empty rectangle, which adds nothing when refreshPlot() unites the old and
    // new areas.
    if (x < 0)
        return {};
    return QRect(QPoint(x - 2, int(std::floor(geo.plotTop())) - 1),
                 QPoint(x + 2, int(std::ceil(geo.plotBottom())) + 1));
}

// Brings the curves up to date with the record and redraws what changed of
// the picture: the plot when a shown curve or the set of shown outputs
// changed, the guide line's columns when it moved, all after a resize.
void UIEQGraph::refreshPlot(bool painting)
{
    const int current = currentChannel();
    std::array<bool, outputCount> shown = curveOn;
    // The current output is shown even when its overlay is off.
    shown[std::size_t(current)] = true;
    std::array<OutputCh, outputCount> outputs;
    {
        // The records are copied in one hold of the lock and the curves computed afterwards, so
        // the slow part does not keep others waiting.
        const auto lock = gMac.lockRecords();
        std::copy(std::begin(gMac.macRec.output), std::begin(gMac.macRec.output) + outputCount, outputs.begin());
    }
    for (int ch = 0; ch < outputCount; ++ch) {
        if (shown[std::size_t(ch)])
            refreshCurve(ch, outputs[std::size_t(ch)]);
    }
    // Each change of the graph comes here: the tips, handles and markers
    // beneath a pulsing marker as well as the curves.
    if (!painting)
        forgetMarkerUnderlays();
    // While the graph is hidden the curves are kept up to date but `drawn` is not touched, so the
    // next paint still sees the difference and redraws.
    if (!painting && !isVisible())
        return;

    DrawnPlot next;
    next.size = size();
    // Compared apart from the widget's size: a picture drawn before resizeEvent() has rebuilt the
    // geometry is redrawn once the geometry changes.
    next.geometrySize = geo.widgetSize();
    next.pixelRatio = devicePixelRatioF();
    next.fontPixels = gMac.var.fontPixelSize;
    next.current = current;
    next.shown = shown;
    // Hidden outputs count as version 0, so a change in a curve that is not shown causes no
    // redraw.
    for (int ch = 0; ch < outputCount; ++ch)
        next.versions[std::size_t(ch)] = shown[std::size_t(ch)] ? channelCurves[std::size_t(ch)].version : 0;
    next.guideX = guideLineX();

    QRect dirty;
    if (next.size != drawn.size || next.geometrySize != drawn.geometrySize || next.pixelRatio != drawn.pixelRatio
        || next.fontPixels != drawn.fontPixels) {
        // Assigned before drawGrid(), which takes the pixel ratio from `drawn`.
        drawn = next;
        drawGrid();
        plotPicture = clearImage(size(), next.pixelRatio);
        dirty = rect();
    } else {
        if (next.current != drawn.current || next.shown != drawn.shown || next.versions != drawn.versions)
            dirty = plotArea();
        // Takes in the old columns as well as the new, so the line is wiped where it stood.
        if (next.guideX != drawn.guideX)
            dirty |= guideArea(drawn.guideX) | guideArea(next.guideX);
        drawn = next;
    }
    if (dirty.isEmpty() || plotPicture.isNull())
        return;
    drawPlot(dirty);
    // Also reached from paintEvent(), where it asks for one more paint. That paint finds nothing
    // changed against `drawn` and leaves above, so the repaints do not go on by themselves.
    update(dirty);
    if (painting)
        forgetMarkerUnderlays();
}

void UIEQGraph::forgetMarkerUnderlays()
{
    for (UIEQPoint *point : points)
        point->forgetUnderlay();
}

void UIEQGraph::drawGrid()
{
    gridPicture = clearImage(size(), drawn.pixelRatio);
    if (gridPicture.isNull())
        return;
    QPainter painter(&gridPicture);
    painter.setFont(graphFont());
    painter.setRenderHint(QPainter::Antialiasing);
    const double left = geo.plotLeft(), top = geo.plotTop(), right = geo.plotRight(), bottom = geo.plotBottom();
    // One eighth of the plot: with a height of 145 a row is 18.125 pixels, which is 3 dB at span
    // 240.
    const double row = geo.plotHeight() / gainRows;

    painter.setPen(QPen(eqGraphGridColour, 1));
    for (int i = 1; i < gainRows; ++i)
        painter.drawLine(QPointF(left, top + i * row), QPointF(right, top + i * row));
    for (const auto &line : frequencyGrid) {
        const int x = geo.frequencyX(line.hz);
        painter.setPen(QPen(eqGraphGridColour, 1));
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        if (line.label) {
            painter.setPen(eqGraphLabelColour);
            painter.drawText(QPointF(x - 10, bottom + 15), QString::fromLatin1(line.label));
        }
    }

    const int span = geo.gainAxis().span;
    // Other spans get grid lines without gain labels, as the two tables fit no other scale.
    const char *const *labels = span == 240 ? gainLabels240 : span == 400 ? gainLabels400 : nullptr;
    if (labels) {
        painter.setPen(eqGraphLabelColour);
        for (int i = 0; i <= gainRows; ++i) {
            if (labels[i])
                painter.drawText(QPointF(EQGraphGeometry::gainLabelX, int(top + i * row)),
                                 QString::fromLatin1(labels[i]));
        }
    }

    painter.setPen(QPen(eqGraphGridColour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(left, top), QPointF(right - 1, bottom - 1)));

    if (!watermark.isNull()) {
        // Slightly off the plot's middle: a plot of 935 x 145 puts the 100-pixel image at (385,
        // 30).
        const QRectF place(int((geo.plotWidth() - watermarkSide) * 0.5 - 32),
                           int((geo.plotHeight() - watermarkSide) * 0.5 + 8), watermarkSide, watermarkSide);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, watermark);
    }
}

// Redraws the picture inside `dirty`: the grid, each shown curve in its
// output's colour, the current output's fill, the plot's top and bottom
// edges again, and the guide line while a marker is dragged.
void UIEQGraph::drawPlot(const QRect &dirty)
{
    QPainter painter(&plotPicture);
    painter.setClipRect(dirty);
    // Source mode replaces the pixels, alpha included, and so wipes the old curves; drawn over
    // them, the transparent parts of the grid picture would let them show through.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPointF(0, 0), gridPicture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);

    for (int ch = 0; ch < outputCount; ++ch) {
        if (drawn.shown[std::size_t(ch)])
            drawCurve(painter, ch);
    }
    drawFill(painter, drawn.current);

    // Drawn again because curves held at the plot's limits and the fill have just covered these
    // two edges.
    painter.setPen(QPen(eqGraphGridColour, 2));
    const double left = geo.plotLeft(), right = geo.plotRight();
    painter.drawLine(QPointF(left, geo.plotTop()), QPointF(right, geo.plotTop()));
    painter.drawLine(QPointF(left, geo.plotBottom()), QPointF(right, geo.plotBottom()));

    if (drawn.guideX >= 0) {
        painter.setPen(QPen(eqGraphGuideColour, 1, Qt::DashDotLine));
        painter.drawLine(QPointF(drawn.guideX, geo.plotTop()), QPointF(drawn.guideX, geo.plotBottom()));
    }
}

// A line between each two neighbouring grid points, except where both lie
// on the plot's bottom edge. Separate lines, not one polyline: the stroker
// joins a polyline's segments at a cost several times that of the lines.
void UIEQGraph::drawCurve(QPainter &painter, int ch) const
{
    const EQCurve &db = channelCurves[std::size_t(ch)].db;
    const double bottom = geo.plotBottom();
    QVector<QLineF> lines;
    lines.reserve(eqCurvePoints - 1);
    QPointF previous(geo.gridX(0), geo.curveY(db[0]));
    for (int k = 1; k < eqCurvePoints; ++k) {
        const QPointF point(geo.gridX(k), geo.curveY(db[std::size_t(k)]));
        // Rows grow downwards, so "less than bottom" means above the edge. curveY() holds low
        // values exactly at the edge, so a deeply cut range draws no line along it.
        if (previous.y() < bottom || point.y() < bottom)
            lines.append(QLineF(previous, point));
        previous = point;
    }
    painter.setPen(QPen(outputColours[ch], curvePenWidth));
    painter.drawLines(lines);
}

// The area between the 0 dB row and the curve, in the output's colour at
// alpha 50.
void UIEQGraph::drawFill(QPainter &painter, int ch) const
{
    const EQCurve &db = channelCurves[std::size_t(ch)].db;
    const double mid = geo.midRow();
    QPolygonF area;
    // The 241 curve points and one point on the 0 dB row at each end, which close the area for
    // boosts above the row and cuts below it alike.
    area.reserve(eqCurvePoints + 2);
    area << QPointF(geo.gridX(0), mid);
    for (int k = 0; k < eqCurvePoints; ++k)
        area << QPointF(geo.gridX(k), geo.curveY(db[std::size_t(k)]));
    area << QPointF(geo.gridX(eqCurvePoints - 1), mid);
    QColor colour = outputColours[ch];
    colour.setAlpha(fillAlpha);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(area, Qt::OddEvenFill);
    painter.setBrush(Qt::NoBrush);
}

// The graph paints its whole area itself (paintEvent), so that a repaint
// under a marker repaints the graph's picture there and nothing behind it.
// A style sheet's polish takes the attribute away (the panel's sheet, which
// reaches the graph, has rounded corners): it is set again after each.
bool UIEQGraph::event(QEvent *event)
{
    // The base class runs first because its handling of the polish is what removes the attribute
    // set next.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_OpaquePaintEvent);
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
        // These changes can alter what lies beneath a marker without passing through
        // refreshPlot().
        forgetMarkerUnderlays();
        break;
    default:
        break;
    }
    return handled;
}

// The picture over the background the panel would show through it.
void UIEQGraph::paintEvent(QPaintEvent *event)
{
    // Catches up with record changes that nobody reported to the graph, before the picture is
    // copied.
    refreshPlot(true);
    QPainter painter(this);
    const QBrush background = palette().brush(QPalette::Window);
    const qreal ratio = plotPicture.devicePixelRatio();
    for (const QRect &exposed : event->region()) {
        // Filled first because the picture is transparent between its lines and Qt does not clear
        // an opaque widget before painting.
        painter.fillRect(exposed, background);
        if (!plotPicture.isNull())
            painter.drawImage(exposed, plotPicture, QRectF(exposed.topLeft() * ratio, QSizeF(exposed.size()) * ratio));
    }
    for (UIEQPoint *point : points) {
        // Told only to selected markers whose whole rectangle was repainted; a marker covered in
        // part still has old pixels beneath the rest.
        if (point->isSelected() && (QRegion(point->geometry()) - event->region()).isEmpty())
            point->notePaintedUnder();
    }
}
