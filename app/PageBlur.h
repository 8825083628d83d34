#pragma once

#include <QColor>
#include <QGraphicsBlurEffect>

// The blur laid on the page stack while the device data are locked.
//
// The blur fades out across the stack's edges, so near them it is drawn
// half-transparent over whatever lies beneath. Qt paints nothing beneath a
// widget that paints its whole area itself (the mixer's cells), trusting it
// to cover that area, which under the fading blur it no longer does: there
// the blur was drawn over the pixels left from the last repaint, and each
// repaint under the cover (a caret's blink) brightened the first row of
// cells. So the blur first lays the ground the stack stands on, the
// window's black, under all of the stack.
class PageBlur final : public QGraphicsBlurEffect
{
    Q_OBJECT
    Q_DISABLE_COPY(PageBlur)

public:
    explicit PageBlur(QObject *parent = nullptr);

protected:
    void draw(QPainter *painter) override;

private:
    const QColor ground{Qt::black};
};
