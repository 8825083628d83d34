#pragma once

#include "EQCurveCalc.h"
#include "EQGraphGeometry.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class UIEQPoint;

namespace Ui {
class UIEQGraph;
}

// The EQ panel's response graph: a dB grid over the log frequency axis, the
// curve of the current output (curChannel) with a translucent fill down to
// 0 dB, the curves of the outputs switched on as overlays, and markers for
// the 31 bands, the high-pass (H) and the low-pass (L) frequency, with two Q
// handles and tips. The left button edits the current output on it: a press
// picks a marker, a held move drags it, release or leave ends the drag.
//
// The graph keeps no device value: it reads the working record under the
// record lock, writes the dragged band or crossover in one hold, and tells
// the panel through its signals; every drag step ends with followLink.
//
// Painting: the grid and labels are drawn once per size into a picture; the
// curves over them into a second picture, redrawn only when an output's
// bytes, the shown outputs or the guide line changed. A curve is computed
// only when its output's band and crossover bytes changed. A paint copies
// the exposed part of the picture over the panel's background; a pulsing
// marker paints over its own copy of what lies beneath it, so its pulse
// repaints neither the graph nor the tips.
//
// Nothing is taken while a transfer runs (pageInputBlocked).
class UIEQGraph final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIEQGraph)

public:
    // Marker numbers: bands 0..30, then these.
    enum Marker { HighPassMarker = 31, LowPassMarker = 32, LeftQHandle = 33, RightQHandle = 34 };
    static constexpr int markerCount = 35;
    static constexpr int bandMarkers = 31;
    static constexpr int outputCount = 16;

    explicit UIEQGraph(QWidget *parent = nullptr);
    ~UIEQGraph() override;

    // The current output's bands changed elsewhere: shows them, with band
    // curEQ selected.
    void recomputeCurrentCurve();
    // Lays the curve of output ch over the graph, or takes it away.
    void setChannelCurveVisible(int ch, bool on);
    // Selects the high-pass (0) or the low-pass (any other) marker; a which
    // other than 0 and 1 draws neither large.
    void selectCrossover(int which);

    const EQGraphGeometry &plotGeometry() const { return geo; }
    // Curves computed since construction.
    int curvesComputed() const { return computedCurves; }

    // A copy of `image` drawn at `opacity` onto a clear image of its size; an
    // opacity outside 0..1 gives the image unchanged.
    static QImage fadedImage(const QImage &image, double opacity);

signals:
    // After each step of a band or Q handle drag: band curEQ changed.
    void sendEQGraphDataChangeFun();
    // After a press that picked a band marker: curEQ is that band.
    void sendEQGraphChChangeFun();
    // After a press that picked H or L, or an empty press while one of them
    // is selected, and after each step of a crossover drag.
    void sendHLPassDataChange();

protected:
    bool event(QEvent *event) override;
    // A release seen by a filter ends the drag; never consumes the event.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Swallowed: the wheel neither edits the graph nor reaches the panel.
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The current output and the factory bands, copied under the record lock.
    struct BandView
    {
        OutputCh output;
        OutputCh defaults;
        bool graphicMode() const { return output.eqMode != 0; }
    };

    // A curve and the output bytes it was computed from.
    struct ChannelCurve
    {
        static constexpr int keySize = sizeof(OutputCh::EQ) + 8;
        bool valid = false;
        std::array<char, keySize> key{};
        EQCurve db{};
        quint64 version = 0;
    };

    // What the curve picture shows.
    struct DrawnPlot
    {
        QSize size;
        QSize geometrySize;
        qreal pixelRatio = 0;
        int fontPixels = -1;
        int current = -1;
        std::array<bool, outputCount> shown{};
        std::array<quint64, outputCount> versions{};
        int guideX = -1;
    };

    BandView readView() const;
    UIEQPoint *pointMarker(int m) const;
    QWidget *markerWidget(int m) const;

    // Markers and tips.
    QPoint bandPoint(int i, const BandView &view) const;
    void placeBandMarker(int i, const BandView &view);
    void placeBandMarkers(const BandView &view);
    void placeHighPassMarker(const BandView &view);
    void placeLowPassMarker(const BandView &view);
    void setBandMarkerSelected(int i, bool selected, const BandView &view);
    void setCrossoverMarkerSelected(char which, bool selected, const BandView &view);
    void selectBand(int b, const BandView &view);
    void markCrossoverSelected(int which, const BandView &view);
    void refreshMarkers();
    void showBandTip(int i, const BandView &view);
    void showCrossoverTip(int m, const BandView &view);
    int markerCenterX(int m) const;

    // Editing.
    std::array<MarkerSpot, markerCount> markerSpots() const;
    void pickMarker(QPoint p);
    void actOnPickedMarker(int m);
    Qt::CursorShape dragCursor() const;
    void dragSelected(QPoint p);
    void dragBand(int b, QPoint p);
    void dragCrossover(char which, int x);
    void dragQHandle(char side, int x);
    void endDrag();
    void showCursor(Qt::CursorShape shape);

    // Painting.
    GainAxis gainAxis() const;
    // Outside a paint, a hidden graph only brings its curves up to date: the
    // picture follows at its next paint.
    void refreshPlot(bool painting = false);
    bool refreshCurve(int ch, const OutputCh &output);
    int guideLineX() const;
    void drawGrid();
    void drawPlot(const QRect &dirty);
    void drawCurve(QPainter &painter, int ch) const;
    void drawFill(QPainter &painter, int ch) const;
    QRect plotArea() const;
    QRect guideArea(int x) const;
    // A pulsing marker keeps a copy of what lies beneath it.
    void forgetMarkerUnderlays();

    Ui::UIEQGraph *ui;
    std::unique_ptr<EQCurveCalc> calc;
    std::array<UIEQPoint *, bandMarkers + 2> points{};
    EQGraphGeometry geo;

    QPoint pointer;
    bool dragging = false;
    // The last press picked a marker: only then do held moves drag.
    bool pressPicked = false;
    int activeMarker = 0;
    int selectedMarker = 0;
    int bandTipX = 0;
    int qHandleY = 0;
    Qt::CursorShape cursorShown = Qt::ArrowCursor;

    std::array<bool, outputCount> curveOn{};
    std::array<ChannelCurve, outputCount> channelCurves{};
    int computedCurves = 0;
    quint64 curveVersions = 0;

    QImage watermark;
    QImage gridPicture;
    QImage plotPicture;
    DrawnPlot drawn;
};
