#include "DelayUnits.h"

#include "MacData.h"

namespace {

// Tenths to whole units, half up.
int roundTenths(long long tenths)
{
    return static_cast<int>(tenths / 10 + (tenths % 10 >= 5 ? 1 : 0));
}

} // namespace

// The conversions reproduce the device software's single-precision steps on
// purpose: the displayed numbers must match it to the unit (840 samples are
// 605 cm, not 606).

double samplesToMilliseconds(int samples)
{
    const long long tenthMicroseconds = static_cast<long long>(samples) * 10000 / 48;
    const long long microseconds = roundTenths(tenthMicroseconds);
    return static_cast<double>(microseconds) / 1000.0;
}

int samplesToCentimetres(int samples)
{
    const float ms = static_cast<float>(samples) / 48.0f;
    const float metres = static_cast<float>(ms * 0.346);
    const long long tenths = static_cast<long long>(static_cast<long double>(metres) * 100 * 10);
    return roundTenths(tenths);
}

int samplesToInches(int samples, int maxDelay)
{
    const float ms = static_cast<float>(samples) / 48.0f;
    const float metres = samples < maxDelay ? static_cast<float>(0.346 * ms) : 0.3464f * ms;
    const float inches = static_cast<float>(static_cast<long double>(metres) * 3.2808 * 12);
    const long long tenths = static_cast<long long>(static_cast<long double>(inches) * 10);
    return roundTenths(tenths);
}

double delaySamplesToUnit(int samples, int unit)
{
    switch (unit) {
    case DelayMilliseconds:
        return samplesToMilliseconds(samples);
    case DelayCentimetres:
        return samplesToCentimetres(samples);
    case DelayInches:
        return samplesToInches(samples, gMac.maxDelay);
    default:
        return 0;
    }
}

QString delayText(int samples, int unit)
{
    switch (unit) {
    case DelayMilliseconds:
        return QString::asprintf("%.3f", samplesToMilliseconds(samples));
    case DelayCentimetres:
        return QString::number(samplesToCentimetres(samples));
    case DelayInches:
        return QString::number(samplesToInches(samples, gMac.maxDelay));
    default:
        return QString();
    }
}

int samplesForTypedDelay(double value, int unit)
{
    const int maxDelay = gMac.maxDelay;
    if (value >= delaySamplesToUnit(maxDelay, unit))
        return maxDelay;
    // Every conversion only grows with the count, so the scan stops at the
    // first count shown above the value.
    int samples = 0;
    for (int count = 1; count < maxDelay && delaySamplesToUnit(count, unit) <= value; ++count)
        samples = count;
    return samples;
}

std::optional<int> samplesForTypedWholeDelay(const QString &text, int unit)
{
    bool whole = false;
    const int typed = text.toInt(&whole, 10);
    if (!whole)
        return std::nullopt;
    return samplesForTypedDelay(typed, unit);
}
