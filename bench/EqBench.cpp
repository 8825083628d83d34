/*
 * Measures the EQ curve calculation on its own, then inside real widgets: a graph redrawn in full,
 * a marker dragged in the panel, and the panel left idle. The test outputs come from busyOutput
 * and reach the widgets through gMac.macRec, which storeOutput writes. The timed widget steps
 * force their own painting, so it falls inside the measured time.
 */
#include "BenchFigures.h"
#include "PagesBench.h"

#include "device/EqBandCommands.h"
#include "device/FactoryData.h"
#include "device/MacData.h"
#include "pages/eq/EQCurveCalc.h"
#include "pages/eq/UIEQ.h"
#include "pages/eq/UIEQGraph.h"
#include "pages/eq/UIEQPoint.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// An odd count, so the median is one of the measured times and not a mean of two.
constexpr int runs = 51;
constexpr int outputsShown = 12;
constexpr double twelveCurvesGoalMs = 1.0;
constexpr double overlaysRepaintGoalMs = 4.0;
constexpr double dragStepGoalMs = 8.0;
// The names countIdle prints say 5 s as plain text and must change with this value.
constexpr int idleMs = 5000;
constexpr int pulseAreaGoal = 48 * 48;

// The heaviest curve the graph draws: every band away from 0 dB and both
// crossovers 48 dB Bessel filters.
OutputCh busyOutput(int ch)
{
    OutputCh out = gMac.defaultRec.output[0];
    for (int band = 0; band < OutputCh::bandCount; ++band) {
        // 1 to 12 dB of boost or cut: never 0 dB, which would skip the band.
        const int tenths = 10 + (band * 37 + ch * 11) % 111;
        // Gain 600 is 0 dB and one step is 0.1 dB. Even bands are boosted, odd ones cut: band 1 of
        // channel 0 gets tenths 47 and gain 553, a cut of 4.7 dB.
        out.EQ[band].gain = quint16(band % 2 ? 600 - tenths : 600 + tenths);
        out.EQ[band].qIndex = quint16((band * 29 + ch) % 296);
        out.EQ[band].type = 0;
    }
    out.hpFreq = quint16(40 + 10 * ch);
    out.hpType = 1;
    out.hpSlope = 7;
    out.lpFreq = quint16(8000 + 500 * ch);
    out.lpType = 1;
    out.lpSlope = 7;
    return out;
}

void storeOutput(int ch, const OutputCh &out)
{
    // Lives until the function returns, so it covers the copy below.
    const auto lock = gMac.lockRecords();
    gMac.macRec.output[ch] = out;
}

void sendMouse(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    // Qt names no single button for a move; the buttons kept down travel in `held`.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Counts the graph's paints and keeps the largest rectangle it painted.
class PaintWatch : public QObject
{
public:
    int largestArea = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Rectangles are measured one by one, not added up, so small repaints far apart do not
            // pass for a large one.
            for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
                largestArea = std::max(largestArea, r.width() * r.height());
        }
        // False passes the event on, so the graph still paints while watched.
        return false;
    }
};

void showPanel(UIEQ &panel)
{
    panel.show();
    panel.retranslate();
    // Handles the first paint here, before the caller starts measuring.
    QApplication::processEvents();
}

// (a) Twelve outputs shown, every curve's bytes changed, one full paint.
void timeOverlays(const OutputCh (&outputs)[outputsShown])
{
    UIEQGraph graph;
    graph.resize(985, 170);
    graph.show();
    for (int ch = 0; ch < outputsShown; ++ch) {
        storeOutput(ch, outputs[ch]);
        graph.setChannelCurveVisible(ch, true);
    }
    QApplication::processEvents();
    int run = 0;
    printFigure("EQ graph, 12 curves recomputed and repainted at 985 x 170",
                medianMs(runs,
                         [&] {
                             ++run;
                             for (int ch = 0; ch < outputsShown; ++ch) {
                                 OutputCh changed = outputs[ch];
                                 // Shifts the gain by one step between runs, so the stored bytes
                                 // differ each time: output 0 starts at 610, then gets 611, 610,
                                 // 611.
                                 changed.EQ[0].gain = quint16(changed.EQ[0].gain + run % 2);
                                 storeOutput(ch, changed);
                             }
                             // repaint() paints before it returns; update() would only queue the
                             // paint, outside the timing.
                             graph.repaint();
                         }),
                overlaysRepaintGoalMs);
}

// (b) One held move of a band marker, to the repainted graph and rows.
void timeDragStep(const OutputCh &busy)
{
    storeOutput(0, busy);
    UIEQ panel;
    showPanel(panel);
    auto *graph = panel.findChild<UIEQGraph *>();
    const QPoint from = graph->findChild<UIEQPoint *>(QStringLiteral("F_16"))->geometry().center();
    sendMouse(graph, QEvent::MouseButtonPress, from, Qt::LeftButton);
    int run = 0;
    printFigure("EQ panel, one drag step with the graph repainted and the rows refreshed",
                medianMs(runs,
                         [&] {
                             ++run;
                             // Neighbouring runs differ in both x and y, so the pointer really
                             // moves: run 6 is offset by (54, 11), run 7 by (0, 22).
                             sendMouse(graph, QEvent::MouseMove, from + QPoint(run % 7 * 9, run % 5 * 11),
                                       Qt::LeftButton);
                             QApplication::processEvents();
                         }),
                dragStepGoalMs);
    sendMouse(graph, QEvent::MouseButtonRelease, from, Qt::NoButton);
}

// (c) The panel idle: its markers pulse, nothing else happens.
void countIdle(const OutputCh &busy)
{
    storeOutput(0, busy);
    UIEQ panel;
    showPanel(panel);
    auto *graph = panel.findChild<UIEQGraph *>();
    for (int n : {3, 7})
        panel.findChild<QPushButton *>(QStringLiteral("BtnEQCH_%1").arg(n))->click();
    // Finishes the work queued by the clicks, which would otherwise count as idle work.
    QApplication::processEvents();
    PaintWatch watch;
    graph->installEventFilter(&watch);
    // The counter keeps running from earlier work, so only the difference belongs to the idle
    // time.
    const int computed = graph->curvesComputed();
    QEventLoop idle;
    QTimer::singleShot(idleMs, &idle, &QEventLoop::quit);
    // A running event loop lets the panel's timers fire and paint, which a plain sleep would
    // block.
    idle.exec();
    graph->removeEventFilter(&watch);
    printCount("EQ panel idle 5 s, curves computed", graph->curvesComputed() - computed, 0);
    printCount("EQ panel idle 5 s, largest area the graph painted (px)", watch.largestArea, pulseAreaGoal);
}

} // namespace

void runEqBenchmarks()
{
    resetMacData();
    OutputCh outputs[outputsShown];
    for (int ch = 0; ch < outputsShown; ++ch)
        outputs[ch] = busyOutput(ch);
    EQCurveCalc calc;
    // Sums one point of each curve and is tested below, so the compiler cannot drop the
    // calculations as unused.
    double sink = 0.0;

    printFigure("EQ curve, one output", medianMs(runs, [&] { sink += calc.computeChannelCurve(outputs[0])[100]; }),
                twelveCurvesGoalMs / outputsShown);
    printFigure("EQ curves, 12 outputs", medianMs(runs, [&] {
                    for (const OutputCh &out : outputs)
                        sink += calc.computeChannelCurve(out)[100];
                }),
                twelveCurvesGoalMs);
    if (sink == 0.0)
        std::printf("(no curve)\n");

    gMac.var.curChannel = 0;
    gMac.var.curEQ = 15;
    gMac.var.fontPixelSize = 12;
    resetSavedGains();
    timeOverlays(outputs);
    timeDragStep(outputs[0]);
    countIdle(outputs[0]);
}
