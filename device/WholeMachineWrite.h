#pragma once

#include "WholeWriteOutcome.h"

#include <QtGlobal>

// The send side of a whole-machine write: whether every frame that
// writeWholeMachine queued left the queue answered, or the connection ended
// (or the queue was emptied) first.

// Starts the record of a write whose frames were just queued, its last frame
// last in the queue. Expects the record lock.
void beginWholeMachineWriteLocked();

// The link worker removed the answered entry `id` from the queue: the write
// is done when that was its last frame. Expects the record lock.
void noteEntryAnsweredLocked(quint64 id);

// The connection ended, or the send queue is about to be emptied: a
// whole-machine read (an export) or write under way can no longer complete
// and ends as Interrupted. Nothing happens to one that is not under way.
void interruptWholeMachineTransfers();
void interruptWholeMachineTransfersLocked();

WholeWriteOutcome wholeWriteOutcome();
