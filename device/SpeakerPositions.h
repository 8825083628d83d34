#pragma once

#include <QString>

// The speaker positions on the car seen from above, front at the top.
//
// Speaker types 1..31 each have a place on the car with a button named
// "speak" + type; types 0 (none) and 32..35 (the surround positions) have
// none. The icon of a position is a speaker facing into the car from the side
// where it stands. Every car layout takes its button names and icons from
// here (and a position's name from speakerPositionName); where a button
// stands is its form's own.
enum class SpeakerSide { None, Left, Right, Top, Down };

constexpr int firstCarSpeakerType = 1;
constexpr int lastCarSpeakerType = 31;

bool hasCarPosition(int type);
// SpeakerSide::None for a type without a place.
SpeakerSide speakerSide(int type);
// "speak1".."speak31"; empty for a type without a place.
QString speakerButtonName(int type);
// The position's icon, the pressed image for the current output's position;
// empty for a type without a place.
QString speakerIconPath(int type, bool current);
