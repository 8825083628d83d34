/*
 * Sets up a slider the caller owns, which must not be null.
 */
#include "PanelSlider.h"

#include "screenkit/Styles.h"

#include <QSlider>

void setUpPanelSlider(QSlider *slider, int maximum)
{
    slider->setStyleSheet(outputPanelSliderStyle);
    slider->setRange(0, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(1);
}
