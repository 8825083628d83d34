#pragma once

#include <QtGlobal>

// The master volume (0..maxMasterVolume) and its mute byte in the working
// record, read and written under the record lock by the function bars.

quint16 masterVolume();
// Stores `value` limited to 0..maxMasterVolume.
void setMasterVolume(int value);

// 1 while the master sound is on, 0 while muted.
quint8 masterMuteFlag();
void setMasterMuteFlag(quint8 flag);
// Mutes a sounding master, sounds a muted one, in one hold; the new flag.
quint8 toggleMasterMute();

// A moved volume always leaves the sound on: stores `value` (limited as
// above) and sets a mute byte of 0 to 1, in one hold. True when it unmuted.
bool setMasterVolumeSoundOn(int value);
