#pragma once

// Delay groups: outputs whose delayGroup entries hold the same number 1..6
// move together when one member's delay changes. The groups are run-time
// state only, never sent or saved. GUI thread only.

constexpr int delayGroupCount = 6;

// True when output i is another member of output ch's group (ch's group is
// not 0, i differs from ch); an output in group 0 has no fellow members.
bool isDelayGroupFellow(int i, int ch);

// Moves every other member of ch's group by -diff (diff = ch's old delay
// minus its new one), each limited to 0..maxDelay on its own. Expects the
// record lock held.
void checkDelayLinkLocked(int ch, int diff);

// Output ch's delay becomes `samples` (limited to 0..maxDelay) and the other
// members move by the same change, in one hold of the record lock. Returns
// the stored delay.
int setGroupedDelay(int ch, int samples);

// Output ch's delay steps by `step` (+1 or -1), limited to 0..maxDelay; the
// other members move by the full step even when ch stood at its limit, in
// one hold of the record lock. Returns the stored delay.
int stepGroupedDelay(int ch, int step);

// Every entry of delayGroup, those past the outputs in use included,
// becomes 0; no delay changes.
void clearDelayGroups();
