#pragma once

#include <QString>
#include <QtGlobal>

constexpr int speakerTypeCount = 36;

// What a speaker type plays: its crossover defaults and the function bar's
// subwoofer volume follow it.
enum class SpeakerGroup { None, Treble, Midrange, MidBass, Bass, FullRange, Subwoofer, Surround };
// The group of a type; None for a type beyond the table.
SpeakerGroup speakerGroup(int type);

// Chinese names of types 0..35, then the English names of types 0..35.
extern const QString speakerNames[2 * speakerTypeCount];
// {own type, left/right partner type} per type; partner 0 = none.
extern const quint8 speakerPairs[speakerTypeCount][2];

quint8 outputSpeakerType(int ch);
void setOutputSpeakerType(int ch, int type);
void applySpeakerTypeCrossover(int ch, int type);
QString speakerPositionName(int type);

bool hasLinkPair();
// Whether some output below OutMaxCh carries a speaker type: only then can
// the output configuration be locked.
bool anyOutputAssigned();
bool findLinkPartner(int ch, quint8 &partner, quint8 pair[2]);
bool findLinkPartnerLocked(int ch, quint8 &partner, quint8 pair[2]);
void copyChannelEQAndHLPass(int from, int to);
void copyChannelEQAndHLPassLocked(int from, int to);
void followLink();
// The same, with the records lock held: an edit and its copy to the partner
// made under one hold reach the device in the same pass.
void followLinkLocked();

// Used by the car-layout delay screens only. A speaker type's output is the
// first output, lowest index among all 16, that carries it.
int delayBySpeakerType(int type);
void setDelayBySpeakerType(int type, int samples);
int findOutputBySpeakerType(int type);
int delayBySpeakerTypeLocked(int type);
void setDelayBySpeakerTypeLocked(int type, int samples);
// Switches the sound of the type's output: muteFlg 0 becomes 1, any other
// value 0. False, and no byte changes, when no output carries the type.
bool toggleSpeakerTypeSound(int type);
void setDefaultSpeakerLayout();
