/*
 * Redirects one palette colour while a radio indicator is drawn and passes other primitives on
 * unchanged. The instance is created at the first apply().
 */
#include "RadioIndicatorStyle.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyleOption>

void RadioIndicatorStyle::apply(QRadioButton *radio)
{
    // Lives as long as the application, after the widgets that use it.
    static RadioIndicatorStyle *style = [] {
        auto *created = new RadioIndicatorStyle;
        // setStyle() does not take ownership, so the application object owns the style and must
        // exist before the first call.
        created->setParent(qApp);
        return created;
    }();
    radio->setStyle(style);
}

void RadioIndicatorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const
{
    if (element != PE_IndicatorRadioButton) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Works on a copy, which limits the colour to this one drawing.
    QStyleOption outlined(*option);
    outlined.palette.setColor(QPalette::Window, option->palette.color(QPalette::WindowText));
    QProxyStyle::drawPrimitive(element, &outlined, painter, widget);
}
