#pragma once

// The yellow arcs of the circular volume knob, in the painter's terms: start
// and span in sixteenths of a degree, 0 at three o'clock, counter-clockwise
// positive. The arc starts at six o'clock and grows clockwise by k degrees a
// step of the knob's value, k = 5.45 (as a float) for the usual maximum output
// volume of 660 and 6 for any other; past 270 degrees (three o'clock) a second
// arc goes on from three o'clock.
struct KnobArc
{
    int start;
    int span;
};

struct KnobArcs
{
    int count;  // 1 or 2
    KnobArc arc[2];
};

KnobArcs knobArcs(int value, int maxChannelVolume);
