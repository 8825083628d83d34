#pragma once

// Compares macRec with sentRec in 8-byte items (system items 2, 5..9, the
// music channels in use, then each output's bands and blocks 31..36), copies
// every differing item into sentRec and, with `send`, queues one write frame
// for it at once. Only ever sets queuedFlag. sendChangedData holds the record
// lock for the whole pass; the Locked form expects the caller to hold it.
void sendChangedData(bool send);
void sendChangedDataLocked(bool send);
