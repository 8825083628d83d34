#pragma once

#include <QByteArray>
#include <QString>

// The commands the system sends the device besides live edits. Each only
// queues its frames (through queueFrame) and returns; replies are stored by
// the receiver. Commands marked "connected" do nothing while usbConnected is
// clear. Group arguments lie in 0..20 (callers pass 0..6); others are refused.

// The connect-time read list: drops what is queued (ending a whole-machine
// read as interrupted), clears syncDone, sets firmwareOk and queues 29 reads.
void syncInitList();

// The status poll (read of item 3), built but not queued.
QByteArray buildStatusPoll();

// Read of the current user group (item 52).
void readCurProgramInfo();

// Write of item 96: the device restores its factory settings and restarts.
void sendFactoryReset();

// Clears the group's name in macRec and sentRec and queues the empty name.
void deleteEffectGroup(int group);

// Connected: clears syncDone and writes the master-volume item 5 from macRec,
// the first muted (the system block is sent around a scene import).
void sendSystemBlock5ClearMute();
void sendSystemBlock5();

// Write system item 2 (bytes 0..7) or 5 (bytes 8..15) as macRec holds it,
// connected or not, leaving syncDone alone.
void writeSystemBlock2();
void writeSystemBlock5();

// Connected: clears syncDone; mute, read the group's channels into macRec
// (data id 0: the device makes them live), unmute.
void recallEffectGroup(int group);

// Connected: queues the edits not yet sent, then writes the live name, music
// channels and outputs as the group (0: the live group itself).
void saveEffectGroup(int group);

// Connected: starts a whole-machine export: reads the names, music channels
// and outputs of the user groups; the receiver writes var.wholeFileName when
// the last one arrives.
void readWholeMachine();
// The same with var.wholeFileName := `path` first (set also without a device).
void readWholeMachineInto(const QString &path);

// Loads group 0 and the system block of var.wholeFile into macRec and
// sentRec; connected, it then writes every group of the image and the system
// items to the device and asks for the current group. The write's outcome is
// recorded (wholeWriteOutcome).
void writeWholeMachine();
