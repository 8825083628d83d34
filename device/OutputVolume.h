#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// An output's volume one decibel (10 raw steps) up or down, from the stored
// value: at most maxChannelVolume, at least 0. The wheel and the +/- buttons
// of the single-output screens step it this way.
quint16 steppedOutputVolume(int volume, bool up);

// A volume typed in whole decibels, as the output settings strips read it:
// only '-' and the digits count ("3dB" is 3, "+2" is 2), limited to -60 dB
// .. the top of maxChannelVolume. Nothing when no digit or sign is left, or
// what is left is not a whole number ("1-2").
std::optional<quint16> volumeForTypedDecibels(const QString &text);
