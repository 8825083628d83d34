#pragma once

#include "WholeExportOutcome.h"

#include <QString>

// The reply side of a whole-machine export: which of the blocks that
// readWholeMachine asks for (the names, music channels and outputs of the
// user groups) have arrived, and how the export ended.

// Writes var.wholeFile to a file, true on success: the scene files' writer,
// handed in at start (without one, an export ends as Failed).
using WholeFileWriter = bool (*)(const QString &path);
void setWholeFileWriter(WholeFileWriter writer);

// Blocks of one whole-machine read (84 with the limits in use).
int wholeBlockCount();

// Starts the record of a read: nothing arrived, outcome Reading,
// wholeReadActive set. Expects the record lock.
void beginWholeMachineReadLocked();

// Notes the arrival of a block of the running read: a name (data type 9,
// channel ignored), a music channel (3) or an output (4) of `group`.
// Expects the record lock; does nothing while no read runs.
void noteWholeBlockLocked(int dataType, int group, int channel);

// True for the request that ends a read: the last output of the last group.
bool isLastWholeBlock(int group, int dataType, int channel, int dataId);

// Ends a read whose last reply has come: writes the export file when every
// block arrived and records the outcome. Called without the record lock (the
// writer takes it); wholeReadActive is already clear. In a thread that
// writes exports aside, the file is written by a thread of its own and the
// outcome stays Reading until it has been.
void finishWholeMachineRead();

// Makes the calling thread hand export files to a thread of their own: the
// USB worker, whose next reply would otherwise wait for the file to be
// written and synced.
void writeWholeExportsAside();

// Waits until an export file handed aside has been written; called by the
// thread that handed it aside.
void waitForWholeExportWrite();

// The connection ended or the send queue was emptied while a read ran: the
// export ends as Interrupted. Nothing happens while no read runs.
void interruptWholeMachineRead();
void interruptWholeMachineReadLocked();

WholeExportOutcome wholeExportOutcome();
