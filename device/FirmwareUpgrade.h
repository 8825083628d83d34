#pragma once

// Queues the whole upgrade of one processor from var.firmwareImage: the raw
// preamble, the entry request (and for the MCU the erase), the image in
// 48-byte packets and the end packet with its check byte. 56 selects the
// MCU, any other value the DSP (items 58..60). Drops whatever was queued,
// sets upgradeRunning and the totals, and consumes the image; with no image
// it does nothing.
void syncProgramPackage(int ch);
