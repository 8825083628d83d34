#pragma once

// The mixer levels (0..100) of the working record, read and written under
// the record lock by the cells of the mixer page and of the mixing dialogs.
// An output that does not exist reads 0 and is never written, as is a
// source that does not exist.

int mixLevel(int ch, int source);
// Stores the low 8 bits of `level`.
void setMixLevel(int ch, int source, int level);

// The channel mixing dialog's presets: the sixteen crossings of outputs 0..5
// with inputs 0..5 that both of them set (high level 1..4, low level left
// and right) take `level`, in one hold; no other byte changes.
void setChannelMixPreset(int level);
