#include "UIEQPoint.h"
#include "ui_UIEQPoint.h"

#include "screenkit/Styles.h"

#include <QPainter>
#include <QTimer>

namespace {

constexpr int firstPulsePeriodMs = 120;
// The paint square runs from -100 to 100 whatever the marker's size.
constexpr int paintHalfSide = 100;
constexpr int pulseGrowth = 8;
constexpr int pulseFade = 10;
constexpr int pulseRestartRadius = 20;
constexpr int pulseOpaqueAlpha = 80;

} // namespace

UIEQPoint::UIEQPoint(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIEQPoint)
    , pulseTimer(new QTimer(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->label->setStyleSheet(eqPointStyle);
    connect(pulseTimer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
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
    runPulseWhileSeen();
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
    runPulseWhileSeen();
}

void UIEQPoint::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    runPulseWhileSeen();
}

void UIEQPoint::setText(const QString &text)
{
    ui->label->setText(text);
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

void UIEQPoint::paintEvent(QPaintEvent *)
{
    if (!selected)
        return;
    const int side = qMin(width(), height());
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(width() / 2, height() / 2);
    painter.scale(side / (2.0 * paintHalfSide), side / (2.0 * paintHalfSide));

    int radius = 0;
    advancePulse(radius);
    pulseColour.setAlpha(pulseAlpha);
    // A radial gradient with its one stop fills the disc evenly with the
    // stop's colour: a plain brush of that colour paints the same pixels for
    // a third less.
    painter.setPen(Qt::NoPen);
    painter.setBrush(pulseColour);
    painter.drawEllipse(QRectF(-radius, -radius, 2 * radius, 2 * radius));
}
