#include "PageBlur.h"

#include <QPainter>

PageBlur::PageBlur(QObject *parent)
    : QGraphicsBlurEffect(parent)
{
}

void PageBlur::draw(QPainter *painter)
{
    // Without a blur the stack is drawn as it is, opaque, and needs no ground.
    if (blurRadius() >= 1) {
        const QRectF stack = sourceBoundingRect(Qt::DeviceCoordinates);
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->fillRect(stack, ground);
        painter->restore();
    }
    QGraphicsBlurEffect::draw(painter);
}
