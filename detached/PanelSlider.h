#pragma once

class QSlider;

// The vertical slider of the single-output panels: their look, 0 to
// `maximum`, and one step for the arrow and the page keys alike.
void setUpPanelSlider(QSlider *slider, int maximum);
