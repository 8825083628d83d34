#pragma once

// Applies a loaded single-group scene (var.singleFile): its music channels
// and outputs become the working record and count as sent, and the live
// group is written to the device (when connected), then the current group is
// read.
void applySingleScene();

// Applies a loaded whole-machine scene (var.wholeFile): writeWholeMachine.
void applyWholeScene();
