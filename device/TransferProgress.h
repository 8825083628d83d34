#pragma once

// How a transfer whose progress is shown stands when the screen starts
// following it.
enum class TransferStart {
    Running,      // frames are queued: the link reports their progress and end
    AlreadyOver,  // the link drained the queue before: no report will come
    NoDevice,     // nothing goes out
};

// Marks the start of a transfer whose progress is shown, once its frames are
// queued: its total is what is queued now, and while it runs the pages and
// the function bar take no input (progressShown). Every screen that starts
// one calls this.
//
// The link reports progress only while progressShown is set, so a transfer
// it finished before this call would never report its end: progressShown
// then stays clear.
TransferStart startTransferProgress();
