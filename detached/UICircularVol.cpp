/*
 * Draws a volume knob from one stored value. setValue keeps the value, asks for a repaint and
 * updates the number, and paintEvent later turns the value into arcs through knobArcs.
 */
#include "UICircularVol.h"
#include "ui_UICircularVol.h"

#include "KnobArcs.h"

#include "device/MacData.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int decibelOffset = 60;
constexpr int penWidth = 3;
const QColor ringColour(0xa0, 0xa0, 0xa4);
const QColor arcColour(0xff, 0xff, 0x00);

QString decibelText(int v)
{
    // Widened to 64 bits, so the subtraction cannot overflow for a very low int.
    return QString::number(qint64(v) - decibelOffset);
}

} // namespace

UICircularVol::UICircularVol(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UICircularVol)
{
    ui->setupUi(this);
    // Read after setupUi, which gives the widget its form size.
    knobWidth = frameGeometry().width();
    knobHeight = frameGeometry().height();
    knobSide = std::min(knobWidth, knobHeight);

    QFont font(QStringLiteral("Microsoft YaHei"), 16, QFont::Bold);
    font.setItalic(false);
    ui->lbVol->setFont(font);
    ui->lbVol->setText(decibelText(value));
}

UICircularVol::~UICircularVol()
{
    delete ui;
}

void UICircularVol::setValue(int v)
{
    value = v;
    update();
    ui->lbVol->setText(decibelText(v));
}

void UICircularVol::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = knobSide;
    // A side of 100 gives a square from 15 to 85, leaving room for the pen.
    const QRectF square(0.15 * side, 0.15 * side, 0.7 * side, 0.7 * side);

    painter.setPen(QPen(ringColour, penWidth));
    painter.drawEllipse(square);

    painter.setPen(QPen(arcColour, penWidth));
    // At 660 the value 56 sweeps about 305 degrees: 270 in the first arc, 35 in the second.
    const KnobArcs arcs = knobArcs(value, gMac.maxChannelVolume);
    for (int i = 0; i < arcs.count; ++i)
        painter.drawArc(square, arcs.arc[i].start, arcs.arc[i].span);
}
