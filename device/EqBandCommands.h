#pragma once

#include <QtGlobal>

// The EQ panel's commands on all 31 bands of one output at once. Each one
// changes the bands and the output's saved gains (gainBackup) in one hold of
// the record lock, so the device never receives half of it. None copies to
// the link partner: the caller runs followLink afterwards. An output outside
// 0..15 is left alone.

// Every saved gain of every output at 0 dB, as when the panel starts.
void resetSavedGains();
// Saves the output's 31 gains and sets them to 0 dB.
void bypassOutputGains(int ch);
// Puts the output's saved gains back.
void restoreOutputGains(int ch);
// The output's factory bands, and its saved gains at 0 dB.
void resetOutputBands(int ch);
// eqMode := mode (0 parametric, 1 graphic), with the bands reset as above.
void switchOutputEqMode(int ch, quint8 mode);

// Whether a gain of the output's bands 0 .. bands - 1 differs from 0 dB.
bool outputGainsOffZero(int ch, int bands);
quint8 outputEqMode(int ch);
