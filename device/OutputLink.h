#pragma once

// The left/right link of the outputs, the one routine behind every command
// that switches it (the menu, the crossover panel, the detached function
// bar).
//
// While the link is on, an EQ or crossover edit of a linked output is copied
// to its partner (followLink). An entry that names no partner output must
// never stay linked: it would copy that output over output 0.
//
// The flags and the entries are written under the record lock.

// Off: the link and the lock flags cleared, and every entry below OutMaxCh
// cleared (partner 0, not linked).
void switchLinkOff();

// On: the link and lock flags set; every entry below OutMaxCh written afresh,
// linked to the first other output of the partner type (findLinkPartner's
// rule) or cleared; each pair's EQ and crossover copied from left to right
// when linkDirection is 0, right to left otherwise. True when a pair was
// copied. The table and the copies are made in one hold of the record lock.
bool switchLinkOn();

// On by the flags alone (the detached function bar): the entries stay as
// they are, which switchLinkOff left cleared.
void switchLinkFlagsOn();

// The lock of the output configuration alone.
void setOutputLock(bool on);
