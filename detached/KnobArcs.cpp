#include "KnobArcs.h"

#include <algorithm>

namespace {

constexpr int sixteenths = 16;
constexpr double firstArcDegrees = 270.0;
constexpr int sixOClock = 270 * sixteenths;
constexpr int threeOClock = 360 * sixteenths;

// Beyond two turns either way the painter draws the same full circle (it
// takes at most one turn of an arc), and the integers below cannot overflow.
constexpr double sweepBound = 720.0;

double degreesPerStep(int maxChannelVolume)
{
    // The step is a float: 5.45f is 5.4499998..., so the value 60 sweeps
    // 326.99999 degrees, not 327.
    const float step = maxChannelVolume == 660 ? 5.45f : 6.0f;
    return double(step);
}

} // namespace

KnobArcs knobArcs(int value, int maxChannelVolume)
{
    const double sweep = std::clamp(value * degreesPerStep(maxChannelVolume), -sweepBound, sweepBound);
    if (sweep <= firstArcDegrees) {
        const int span = int(sweep * sixteenths);
        return {1, {{sixOClock - span, span}, {0, 0}}};
    }
    const int beyond = int(sweep - firstArcDegrees);
    return {2, {{0, sixOClock}, {threeOClock - beyond * sixteenths, beyond * sixteenths}}};
}
