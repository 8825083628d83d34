#pragma once

#include <QtGlobal>

// An output's volume one decibel (10 raw steps) up or down, from the stored
// value: at most maxChannelVolume, at least 0. The wheel and the +/- buttons
// of the single-output screens step it this way.
quint16 steppedOutputVolume(int volume, bool up);
