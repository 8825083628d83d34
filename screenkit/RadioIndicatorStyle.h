#pragma once

#include <QProxyStyle>

class QRadioButton;

// The application's style, but for a radio button's indicator, which it
// outlines in a shade of the button's text colour. The style outlines it in a
// shade of the button's background: under a clear sheet ("background-color:
// #00000000") the unchecked indicator was not drawn at all, and a user could
// not see there was a choice.
class RadioIndicatorStyle final : public QProxyStyle
{
    Q_OBJECT
    Q_DISABLE_COPY(RadioIndicatorStyle)

public:
    // Gives `radio` the one instance of this style; its sheet stays as it is.
    static void apply(QRadioButton *radio);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

private:
    RadioIndicatorStyle() = default;
};
