#pragma once

#include <QString>

#include <optional>

// Delay display units of delayUnit.
enum DelayUnit { DelayMilliseconds = 0, DelayCentimetres = 1, DelayInches = 2 };

// Milliseconds, rounded half up to three decimals.
double samplesToMilliseconds(int samples);
// Whole centimetres for a sound speed of 0.346 m/ms.
int samplesToCentimetres(int samples);
// Whole inches; the full delay `maxDelay` uses the speed 0.3464 m/ms.
int samplesToInches(int samples, int maxDelay);
// One of the three conversions by unit; 0 for an unknown unit.
double delaySamplesToUnit(int samples, int unit);
// A delay as the pages show it: "1.500" ms, whole centimetres or inches;
// empty for an unknown unit.
QString delayText(int samples, int unit);

// A delay the user typed in a unit, as samples: the largest count below
// maxDelay whose shown value does not exceed it, or maxDelay at or above the
// shown value of maxDelay. The comparison is with the shown values themselves
// (milliseconds at their three decimals), so typing a shown value gives back
// its sample count. Negative values give 0.
int samplesForTypedDelay(double value, int unit);

// A delay typed as a whole number (the car layouts take nothing else, in
// any unit), mapped as samplesForTypedDelay does; a negative number gives 0.
// Nothing for a text that is not a whole number in base 10.
std::optional<int> samplesForTypedWholeDelay(const QString &text, int unit);
