#pragma once

// Marks the start of a transfer whose progress is shown: with a device
// connected the pages and the function bar take no input until it has
// drained, and its total is what is queued now (the commands have just
// queued their frames). Every screen that starts one calls this.
void startTransferProgress();
