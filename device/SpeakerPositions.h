#pragma once

#include <QString>

#include <array>
#include <bitset>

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
// The car layouts of the detached screens stop before the second pair of
// subwoofers: their positions are 1..29.
constexpr int lastDetachedCarSpeakerType = 29;

bool hasCarPosition(int type);
// SpeakerSide::None for a type without a place.
SpeakerSide speakerSide(int type);
// "speak1".."speak31"; empty for a type without a place.
QString speakerButtonName(int type);
// The position's icon: pressed for the current output's position (and where
// a layout draws it, the other positions of its delay group), crossed out
// for a muted output; empty for a type without a place.
QString speakerIconPath(int type, bool pressed, bool soundOn = true);

// A set of positions, bit t for type t.
using CarPositions = std::bitset<lastCarSpeakerType + 1>;

// The delay-group modes of the output settings dialog (delayGroupMode): the
// positions whose delays move together.
enum PositionGroupMode {
    PositionGroupFront = 0,     // 1-5; 6-10
    PositionGroupRear = 1,      // 11-15; 16-20
    PositionGroupSubwoofer = 2, // 25 and 26
    PositionGroupWhole = 3,     // 1-5 with 11-15; 6-10 with 16-20; 21-24; 25-27
    PositionGroupNone = 4,
};

// The positions that share one delay with `type` under `mode`, `type`
// included; none when the type lies in no group of the mode, or the mode is
// unknown.
CarPositions positionDelayGroup(int mode, int type);

// What a car layout shows of one position.
struct CarSpeaker
{
    bool shown = false;
    bool pressed = false;
    bool soundOn = true;
};
using CarSpeakers = std::array<CarSpeaker, lastCarSpeakerType + 1>;  // by type, 0 unused

struct CarDrawing
{
    int lastType = lastCarSpeakerType;  // positions beyond it have no button
    bool showSound = false;             // muted outputs crossed out
    bool pressGroup = false;            // the current position's delay group pressed too
};

// The car's positions from the device data, in one hold of the record lock:
// shown where an output in use carries the type; the current output's
// position pressed, and with pressGroup every position of its group under
// delayGroupMode that an output in use carries. Several outputs of one type
// share its button: each sets it in index order, the current output's after
// all but its group, so the icon shows the sound of the last one set.
CarSpeakers carSpeakers(const CarDrawing &drawing);

// Position `type`'s delay becomes `samples` (in the first output carrying
// it), and under `mode` every other position of its group that an output in
// use carries gets the same delay, not the same change; in one hold of the
// record lock. Returns the other positions written.
CarPositions setPositionDelay(int type, int samples, int mode);
// The position's delay one sample up or down from the stored one, limited
// to 0..maxDelay, spread as setPositionDelay does.
CarPositions stepPositionDelay(int type, bool up, int mode);
