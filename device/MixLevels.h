#pragma once

// The mixer levels (0..100) of the working record, read and written under
// the record lock by the cells of the mixer page and of the mixing dialogs.
// An output that does not exist reads 0 and is never written, as is a
// source that does not exist.

#include <optional>

class QString;

// The highest level a cell stores from the user's steps and typed values.
constexpr int maxMixLevel = 100;

// One step of a level cell (a button, an arrow key, a wheel turn): up to at
// most 100, down to at least 0. A stored level above 100 steps from itself
// down and to 100 up.
int steppedMixLevel(int level, bool up);

// The level a typed text commits: a base-10 whole number, bounded to
// 0..100; none for a text that does not read as one ("1.5", ".").
std::optional<int> typedMixLevel(const QString &text);

int mixLevel(int ch, int source);
// Stores the low 8 bits of `level`.
void setMixLevel(int ch, int source, int level);

// The channel mixing dialog's presets: the sixteen crossings of outputs 0..5
// with inputs 0..5 that both of them set (high level 1..4, low level left
// and right) take `level`, in one hold; no other byte changes.
void setChannelMixPreset(int level);
