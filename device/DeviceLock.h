#pragma once

#include <QtGlobal>

// The device-data lock. Output 0's lock byte is the marker (a space: not
// locked); outputs 1 to 6 hold the six password bytes in the same place.
// Each write sends the output's lock block: that byte and the seven after it.

constexpr int lockPasswordLength = 6;

bool isLockedMarker(quint8 marker);
// Output 0's lock byte in the working record.
quint8 lockMarker();

// Queues output 0's lock block as the working record holds it; var.encrypted
// follows its marker.
void sendLockBlock();
void sendLockBlockLocked();

// The password is already in outputs 1 to 6: their blocks are queued before
// the marker, in one step that change detection cannot split, so the device
// never holds a lock marker without its password.
void lockWithNewPassword();

// Every output in use back to its default (unlocked).
void restoreDefaultOutputs();
