#pragma once

#include "OutputFields.h"

#include <QtGlobal>

// The values of one output that its strip and its delay row edit: volume
// (with the volume link), delay, mute, phase and fine phase. Each read or
// edit is one hold of the record lock; an output outside 0..15 is left alone
// and reads as 0. Volumes are taken as signed 16-bit values.

constexpr int maxFinePhase = 360;

// The on/off bytes (outputFlag, toggleOutputFlag) are in OutputFields.h.

// The fine phase as shown; a stored value above 360 is written back as 360.
int shownFinePhase(int ch);
void setFinePhase(int ch, int degrees);
void stepStoredFinePhase(int ch, bool up);

int outputDelay(int ch);
// The delay alone, limited to 0..maxDelay (delay groups do not follow).
void setOutputDelay(int ch, int samples);
void stepOutputDelay(int ch, bool up);

int outputVolume(int ch);
// The volume link: when output ch's volLink flag is set, every other linked
// output in use moves by -d (d = ch's old volume minus its new one), each
// limited to 0..maxChannelVolume on its own. Expects the record lock held.
void applyGroupVolumeDeltaLocked(int ch, int d);
// Output ch's volume := volume (limited to 0..maxChannelVolume), the linked
// outputs moving by the change, in one hold.
void setLinkedOutputVolume(int ch, int volume);
// One raw step (0.1 dB) of output ch's volume within its range, the linked
// outputs moving by the step; at a limit nothing moves.
void stepLinkedOutputVolume(int ch, bool up);
