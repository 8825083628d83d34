#include "UIEQPoint.h"
#include "ui_UIEQPoint.h"

#include "screenkit/Styles.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace {

constexpr int firstPulsePeriodMs = 120;
// The paint square runs from -100 to 100 whatever the marker's size.
constexpr int paintHalfSide = 100;
constexpr int pulseGrowth = 8;
constexpr int pulseFade = 10;
constexpr int pulseRestartRadius = 20;
constexpr int pulseOpaqueAlpha = 80;
// More frames than one pulse cycle has; past it, something is amiss.
constexpr int framesKept = 64;

// The window's own image when `painter` paints on it with a plain offset,
// with where `widget` lies on it; otherwise null (a grab, a graphics effect,
// a scaled screen).
QImage *windowImage(QPainter &painter, const QWidget &widget, QRect &inWindow)
{
    QPaintEngine *engine = painter.paintEngine();
    QBackingStore *store = widget.backingStore();
    if (!engine || !store || engine->paintDevice() != store->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image
        || painter.deviceTransform().type() > QTransform::TxTranslate)
        return nullptr;
    auto *image = static_cast<QImage *>(engine->paintDevice());
    inWindow = painter.deviceTransform().mapRect(widget.rect());
    return image->rect().contains(inWindow) ? image : nullptr;
}

quint32 frameKey(int radius, int alpha)
{
    return quint32(radius) << 16 | quint32(alpha & 0xffff);
}

} // namespace

UIEQPoint::UIEQPoint(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIEQPoint)
    , pulseTimer(new QTimer(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->label->installEventFilter(this);
    ui->label->setStyleSheet(eqPointStyle);
    // Painted at once: the timer's wake-up also paints, without a second
    // turn of the event loop for a posted update.
    connect(pulseTimer, &QTimer::timeout, this, QOverload<>::of(&QWidget::repaint));
    pulseTimer->setInterval(firstPulsePeriodMs);
    setStyleSheet(clearStyle);
}

UIEQPoint::~UIEQPoint()
{
    delete ui;
}

void UIEQPoint::setSelected(bool on)
{
    const bool changed = on != selected;
    selected = on;
    if (changed)
        ui->label->setStyleSheet(on ? eqPointSelectedStyle : eqPointStyle);
    const int side = on ? selectedSide : unselectedSide;
    setFixedSize(side, side);
    if (changed)
        forgetUnderlay();
    runPulseWhileSeen();
}

void UIEQPoint::forgetUnderlay()
{
    if (underlay.isNull() && !testAttribute(Qt::WA_OpaquePaintEvent))
        return;
    underlay = QImage();
    frames.clear();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();
}

void UIEQPoint::runPulseWhileSeen()
{
    const bool seen = selected && isVisible();
    if (seen == pulseTimer->isActive())
        return;
    if (seen)
        pulseTimer->start();
    else
        pulseTimer->stop();
}

void UIEQPoint::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    forgetUnderlay();
    runPulseWhileSeen();
}

void UIEQPoint::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    forgetUnderlay();
    runPulseWhileSeen();
}

void UIEQPoint::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    forgetUnderlay();
}

void UIEQPoint::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    forgetUnderlay();
}

void UIEQPoint::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    forgetUnderlay();
}

bool UIEQPoint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->label)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        return paintNumber(event);
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::LanguageChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // The number's look or place changed: the frames kept show the old.
        forgetUnderlay();
        break;
    default:
        break;
    }
    return false;
}

bool UIEQPoint::paintNumber(QEvent *event)
{
    if (numberPainting)
        return false;
    if (numberInFrame) {
        skipNumber(false);
        return true;
    }
    if (!std::exchange(keepFrameAfterNumber, false))
        return false;
    // Painted within the marker's paint pass, so that it lands on the window
    // before the frame is kept.
    numberPainting = true;
    QCoreApplication::sendEvent(ui->label, event);
    numberPainting = false;
    keepFrame();
    return true;
}

// The number's style sheet background is painted before its paint event,
// unless it is told it has none.
void UIEQPoint::skipNumber(bool skip)
{
    numberInFrame = skip;
    if (ui->label->testAttribute(Qt::WA_NoSystemBackground) != skip)
        ui->label->setAttribute(Qt::WA_NoSystemBackground, skip);
}

void UIEQPoint::keepFrame()
{
    if (frames.size() >= framesKept)
        frames.clear();
    frames.insert(frameToKeep, frameWindow->copy(frameInWindow));
}

void UIEQPoint::setText(const QString &text)
{
    ui->label->setText(text);
    forgetUnderlay();
}

QSize UIEQPoint::sizeHint() const
{
    return {100, 100};
}

QSize UIEQPoint::minimumSizeHint() const
{
    return {5, 5};
}

void UIEQPoint::setStep(int step)
{
    if (step == stepValue)
        return;
    stepValue = step;
    update();
}

void UIEQPoint::setInterval(int interval)
{
    if (interval == intervalMs)
        return;
    intervalMs = interval;
    pulseTimer->setInterval(interval);
    update();
}

void UIEQPoint::setBgColor(const QColor &bgColor)
{
    if (bgColor == pulseColour)
        return;
    pulseColour = bgColor;
    update();
}

void UIEQPoint::advancePulse(int &discRadius)
{
    pulseRadius += pulseGrowth;
    if (pulseRadius < paintHalfSide) {
        pulseAlpha = pulseOpaqueAlpha;
        discRadius = pulseRadius;
        return;
    }
    // Full size: hold it while it fades, then start again small.
    pulseAlpha -= pulseFade;
    pulseRadius = paintHalfSide;
    if (pulseAlpha < 0) {
        pulseRadius = pulseRestartRadius;
        pulseAlpha = pulseOpaqueAlpha;
    }
    discRadius = pulseRadius;
}

void UIEQPoint::drawDisc(QPainter &painter, int radius)
{
    const int side = qMin(width(), height());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(width() / 2, height() / 2);
    painter.scale(side / (2.0 * paintHalfSide), side / (2.0 * paintHalfSide));
    pulseColour.setAlpha(pulseAlpha);
    // A radial gradient with its one stop fills the disc evenly with the
    // stop's colour: a plain brush of that colour paints the same pixels for
    // a third less.
    painter.setPen(Qt::NoPen);
    painter.setBrush(pulseColour);
    painter.drawEllipse(QRectF(-radius, -radius, 2 * radius, 2 * radius));
}

// Opaque: the pixels beneath come from the copy, and a frame painted before
// is copied whole.
void UIEQPoint::drawOverUnderlay(QPainter &painter, int radius, QImage *window, const QRect &inWindow, bool whole)
{
    const quint32 key = frameKey(radius, pulseAlpha);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const auto frame = frames.constFind(key);
    if (frame != frames.constEnd()) {
        pulseColour.setAlpha(pulseAlpha);
        painter.drawImage(QPoint(0, 0), *frame);
        skipNumber(true);
        return;
    }
    painter.drawImage(QPoint(0, 0), underlay);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    drawDisc(painter, radius);
    if (window && whole && ui->label->isVisible()) {
        keepFrameAfterNumber = true;
        frameToKeep = key;
        frameWindow = window;
        frameInWindow = inWindow;
    }
}

void UIEQPoint::paintEvent(QPaintEvent *event)
{
    const bool underPainted = std::exchange(paintedUnder, false);
    skipNumber(false);
    keepFrameAfterNumber = false;
    if (!selected)
        return;
    QPainter painter(this);
    int radius = 0;
    advancePulse(radius);
    QRect inWindow;
    QImage *window = windowImage(painter, *this, inWindow);
    const bool whole = (QRegion(rect()) - event->region()).isEmpty();
    if (testAttribute(Qt::WA_OpaquePaintEvent) && !underlay.isNull()) {
        drawOverUnderlay(painter, radius, window, inWindow, whole);
        return;
    }
    // Whatever lies beneath was painted first: the disc goes over it.
    if (window && underPainted && whole) {
        underlay = window->copy(inWindow);
        frames.clear();
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    drawDisc(painter, radius);
}
