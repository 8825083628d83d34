#pragma once

#include "OutputCh.h"

// The two on/off bytes of an output as the screens read and switch them:
// muteFlg (sound on) and phaseFlg (inverted). Any value but 0 counts as set.
// Each call holds the record lock; an output outside 0..15 reads as clear
// and switches nothing.
using OutputFlag = quint8 OutputCh::*;

bool outputFlag(int ch, OutputFlag flag);
// Any set value becomes 0, 0 becomes 1.
void toggleOutputFlag(int ch, OutputFlag flag);
