#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Values typed or stepped on the system page and in the noise-gate dialog.

// The whole number a typed text stands for, read from its digits alone, and
// with `withSign` from its "-" characters too: "-4.5dB" reads -45, "100%"
// reads 100. Empty when what is left does not read as a number ("", "%",
// "--45").
std::optional<int> typedNumber(const QString &text, bool withSign);

// One step from a stored value: up at most to `highest`, down at least to
// `lowest`. A value already outside the range moves from where it stands.
int steppedValue(int value, bool up, int lowest, int highest);

// The step an arrow key asks of the selected value: up for Up and Right,
// down for Down and Left; none for any other key.
std::optional<bool> arrowKeyStep(int key);

// The two readings of the noise-gate threshold, system byte 11: the byte
// stands for byte - offset dB, kept within lowest..highest.
struct NoiseGateScale
{
    int offset;
    int lowest;
    int highest;
};

// The system page: -119 dB to -20 dB, 0 switches the gate off.
constexpr NoiseGateScale pageNoiseGate{120, 0, 100};
// The noise-gate dialog: -120 dB to -20 dB, never off.
constexpr NoiseGateScale dialogNoiseGate{145, 25, 125};

// The byte a typed threshold stands for: -19 dB and above give the highest
// byte, below -120 dB the lowest. Empty when the text holds no number.
std::optional<quint8> typedNoiseGate(const QString &text, const NoiseGateScale &scale);
