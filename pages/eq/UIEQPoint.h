#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>

class QTimer;

namespace Ui {
class UIEQPoint;
}

// A marker on the EQ graph: a 16-pixel dot with a band number or a
// crossover letter; selected, it grows to 48 x 48, turns light blue and
// shows a disc that keeps expanding from its centre and fading.
//
// It knows nothing of the device data: the graph writes its text, selects it
// and moves it by its top-left corner. Its centre is its geometric centre,
// (8, 8) unselected and (24, 24) selected. It takes no mouse event, so
// presses, moves and releases reach the graph beneath.
//
// The pulse repaints the square alone: once the graph has painted what lies
// beneath it, the marker keeps a copy of those pixels and paints opaquely
// over it, and keeps each pulse frame it painted, number included, so that a
// later pulse only copies a frame and its number is not laid out and painted
// again. Whoever changes what lies beneath calls forgetUnderlay().
class UIEQPoint final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIEQPoint)
    // Stored only; nothing draws with it.
    Q_PROPERTY(int step READ step WRITE setStep)
    // The pulse timer's period in ms. It reads 80 at first while the timer
    // runs at 120 ms, until a different value is written. The timer runs
    // only while the marker is selected and shown.
    Q_PROPERTY(int interval READ interval WRITE setInterval)
    // The pulse colour; its alpha follows the pulse once the marker painted.
    Q_PROPERTY(QColor bgColor READ bgColor WRITE setBgColor)

public:
    static constexpr int unselectedSide = 16;
    static constexpr int selectedSide = 48;

    explicit UIEQPoint(QWidget *parent = nullptr);
    ~UIEQPoint() override;

    // Selected: 48 x 48, light blue, pulsing; otherwise 16 x 16. The pulse
    // stays where it was while unselected and continues from there.
    void setSelected(bool on);
    bool isSelected() const { return selected; }
    void setText(const QString &text);
    // What lies beneath the marker changed: the next paint takes it afresh.
    void forgetUnderlay();
    // The parent has just painted all that lies beneath the marker, in the
    // paint that is under way.
    void notePaintedUnder() { paintedUnder = true; }

    int step() const { return stepValue; }
    int interval() const { return intervalMs; }
    QColor bgColor() const { return pulseColour; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setStep(int step);
    void setInterval(int interval);
    void setBgColor(const QColor &bgColor);

protected:
    // Each paint of a selected marker advances the pulse by one step.
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The number's paint: skipped when the frame copied holds it, and kept
    // with the frame when the frame is painted afresh.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool paintNumber(QEvent *event);
    void skipNumber(bool skip);
    void keepFrame();
    void advancePulse(int &discRadius);
    void drawDisc(QPainter &painter, int radius);
    void drawOverUnderlay(QPainter &painter, int radius, QImage *window, const QRect &inWindow, bool whole);
    // The pulse's timer runs while there is a pulse to see: the marker
    // selected and shown.
    void runPulseWhileSeen();

    Ui::UIEQPoint *ui;
    QTimer *pulseTimer;
    int stepValue = 10;
    int intervalMs = 80;
    QColor pulseColour{57, 159, 255, 255};
    bool selected = false;
    int pulseRadius = 0;
    int pulseAlpha = 80;

    bool paintedUnder = false;
    // What lies beneath, as painted on the window; and the frames painted
    // over it, by radius and alpha.
    QImage underlay;
    QHash<quint32, QImage> frames;
    // Set by the marker's paint for its number's paint that follows in the
    // same pass: the frame copied holds the number; or the frame painted
    // afresh, to keep once the number is on it.
    bool numberInFrame = false;
    bool keepFrameAfterNumber = false;
    bool numberPainting = false;
    quint32 frameToKeep = 0;
    QImage *frameWindow = nullptr;
    QRect frameInWindow;
};
