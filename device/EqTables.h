#pragma once

#include <array>

// Q of bandwidth index i: a band 0.05 + 0.01 i octaves wide, to three decimals.
extern const std::array<double, 296> qTable;
// The EQ graph's frequency grid, 20 Hz to 20 kHz in 24ths of an octave.
extern const std::array<double, 241> freqTable;

// Index of the table entry that a typed Q selects: the nearest entry that is
// equal or larger in thousandths.
int qToIndex(double q);
// Index of the grid frequency nearest to hz; a tie goes to the upper entry.
int freqToIndex(double hz);
// Q of a stored bandwidth index, bounded to the table.
double qOfIndex(int index);
