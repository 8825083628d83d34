/*
 * Turns speaker types into places on the car drawing and moves the delays of grouped positions
 * together. Two constant tables drive it: carSides gives a type its side and so its icon,
 * positionGroups gives a mode its sets of types. carSpeakers joins them with the live record into
 * the state of the buttons, while the delay functions write one position and spread its value over
 * the group. Stored types may lie outside 1..31, so lookups go through hasCarPosition.
 */
#include "SpeakerPositions.h"

#include "MacData.h"
#include "SpeakerTypes.h"

#include <QtGlobal>

#include <algorithm>

namespace {

struct SideIcons
{
    // By pressed, then sound on: normal muted, normal, pressed muted, pressed.
    const char *paths[2][2];
};

// By SpeakerSide, None first.
const SideIcons sideIcons[] = {
    {{{nullptr, nullptr}, {nullptr, nullptr}}},
    {{{":/images/left_normal_mute.png", ":/images/left_normal.png"},
      {":/images/left_press_mute.png", ":/images/left_press.png"}}},
    {{{":/images/right_normal_mute.png", ":/images/right_normal.png"},
      {":/images/right_press_mute.png", ":/images/right_press.png"}}},
    {{{":/images/top_normal_mute.png", ":/images/top_normal.png"},
      {":/images/top_press_mute.png", ":/images/top_press.png"}}},
    {{{":/images/down_normal_mute.png", ":/images/down_normal.png"},
      {":/images/down_press_mute.png", ":/images/down_press.png"}}},
};

constexpr SpeakerSide L = SpeakerSide::Left;
constexpr SpeakerSide R = SpeakerSide::Right;
constexpr SpeakerSide T = SpeakerSide::Top;
constexpr SpeakerSide D = SpeakerSide::Down;

// Types 1..31 at index type - 1: front left and right, rear left and right
// (treble to full range each), the centre positions and the subwoofers.
const SpeakerSide carSides[lastCarSpeakerType] = {
    L, L, L, L, L,  // 1..5 FL
    R, R, R, R, R,  // 6..10 FR
    L, L, L, L, L,  // 11..15 RL
    R, R, R, R, R,  // 16..20 RR
    T, T,           // 21, 22 FC treble and midrange
    D, D, D, D, D,  // 23 FC full range, 24..26 RC, 27 L SUBW 1
    L, R, T, D,     // 28 R SUBW 1, 29 L SUBW 2, 30 R SUBW 2, 31 SUBW
};

struct TypeSpan
{
    int first;
    int last;
};

// One delay group: up to two spans of types under one mode.
struct PositionGroup
{
    int mode;
    TypeSpan spans[2];
};

// Ends before it starts, so the loop in positionsOf adds nothing for it.
constexpr TypeSpan noSpan = {1, 0};

// The subwoofer mode groups the rear-centre positions 25 and 26, while the
// subwoofer 27 stays alone: the groups users of the layouts know.
const PositionGroup positionGroups[] = {
    {PositionGroupFront, {{1, 5}, noSpan}},
    {PositionGroupFront, {{6, 10}, noSpan}},
    {PositionGroupRear, {{11, 15}, noSpan}},
    {PositionGroupRear, {{16, 20}, noSpan}},
    {PositionGroupSubwoofer, {{25, 26}, noSpan}},
    {PositionGroupWhole, {{1, 5}, {11, 15}}},
    {PositionGroupWhole, {{6, 10}, {16, 20}}},
    {PositionGroupWhole, {{21, 24}, noSpan}},
    {PositionGroupWhole, {{25, 27}, noSpan}},
};

CarPositions positionsOf(const PositionGroup &group)
{
    CarPositions positions;
    for (const TypeSpan &span : group.spans) {
        for (int type = span.first; type <= span.last; ++type)
            positions.set(size_t(type));
    }
    return positions;
}

bool hasPositionIn(const CarPositions &positions, int type)
{
    // The range test must come first: bitset::test throws for a type such as 32, which an output
    // can carry.
    return hasCarPosition(type) && positions.test(size_t(type));
}

// Every other position of `type`'s group that an output in use carries gets
// `samples`, in the order of the outputs.
CarPositions spreadPositionDelayLocked(int type, int samples, int mode)
{
    const CarPositions group = positionDelayGroup(mode, type);
    CarPositions written;
    for (int i = 0; i < gMac.outputsInUse(); ++i) {
        const int member = gMac.macRec.system.spkType[i];
        // A second output with `type` itself is skipped, so the result holds only other positions.
        // With types 1, 3 and 5 in use in front mode, a delay of 40 for type 1 also goes to 3 and
        // 5, and {3, 5} is returned.
        if (member == type || !hasPositionIn(group, member))
            continue;
        setDelayBySpeakerTypeLocked(member, samples);
        written.set(size_t(member));
    }
    return written;
}

CarPositions setPositionDelayLocked(int type, int samples, int mode)
{
    setDelayBySpeakerTypeLocked(type, samples);
    return spreadPositionDelayLocked(type, samples, mode);
}

} // namespace

bool hasCarPosition(int type)
{
    return type >= firstCarSpeakerType && type <= lastCarSpeakerType;
}

SpeakerSide speakerSide(int type)
{
    return hasCarPosition(type) ? carSides[type - 1] : SpeakerSide::None;
}

QString speakerButtonName(int type)
{
    return hasCarPosition(type) ? QStringLiteral("speak%1").arg(type) : QString();
}

QString speakerIconPath(int type, bool pressed, bool soundOn)
{
    // The rows follow the numeric order of SpeakerSide, and the flags index as 0 or 1. Type 6,
    // pressed and muted, gives Right and paths[1][0], the right_press_mute image; a type without a
    // place meets a null pointer.
    const char *path = sideIcons[static_cast<int>(speakerSide(type))].paths[pressed][soundOn];
    return path ? QString::fromLatin1(path) : QString();
}

CarPositions positionDelayGroup(int mode, int type)
{
    // Groups of one mode share no type, so the first hit is the only one. Mode 3 with type 12
    // stops at the row of 1..5 and 11..15; mode 4 has no row and yields the empty set.
    for (const PositionGroup &group : positionGroups) {
        if (group.mode != mode)
            continue;
        const CarPositions positions = positionsOf(group);
        if (hasPositionIn(positions, type))
            return positions;
    }
    return CarPositions();
}

CarSpeakers carSpeakers(const CarDrawing &drawing)
{
    const int lastType = std::min(drawing.lastType, lastCarSpeakerType);
    const auto inLayout = [lastType](int type) { return type >= firstCarSpeakerType && type <= lastType; };
    CarSpeakers speakers;
    const auto draw = [&](int type, bool pressed, bool soundOn) {
        if (!inLayout(type))
            return;
        speakers[size_t(type)].pressed = pressed;
        speakers[size_t(type)].soundOn = soundOn || !drawing.showSound;
    };
    const auto typeOf = [](int ch) {
        // A channel outside the record yields type 0, which draw ignores, so curChannel needs no
        // check of its own.
        return ch >= 0 && ch < MacRec::channelCount ? int(gMac.macRec.system.spkType[ch]) : 0;
    };
    const auto soundOf = [](int ch) {
        return ch >= 0 && ch < MacRec::channelCount && gMac.macRec.output[ch].muteFlg != 0;
    };

    const auto lock = gMac.lockRecords();
    for (int i = 0; i < gMac.outputsInUse(); ++i) {
        draw(typeOf(i), false, soundOf(i));
        if (inLayout(typeOf(i)))
            speakers[size_t(typeOf(i))].shown = true;
    }
    const int current = gMac.var.curChannel;
    draw(typeOf(current), true, soundOf(current));
    // This pass can change the sound shown for the current position. Say outputs 0 (muted,
    // current) and 4 (on) both carry type 25 and showSound is set: without pressGroup the icon is
    // crossed out, with it in subwoofer mode output 4 is drawn last and the icon shows sound on.
    if (drawing.pressGroup) {
        const CarPositions group = positionDelayGroup(gMac.var.delayGroupMode, typeOf(current));
        for (int i = 0; i < gMac.outputsInUse(); ++i) {
            if (hasPositionIn(group, typeOf(i)))
                draw(typeOf(i), true, soundOf(i));
        }
    }
    return speakers;
}

CarPositions setPositionDelay(int type, int samples, int mode)
{
    const auto lock = gMac.lockRecords();
    return setPositionDelayLocked(type, samples, mode);
}

CarPositions stepPositionDelay(int type, bool up, int mode)
{
    const auto lock = gMac.lockRecords();
    // Read and write share one hold of the lock, so no other change slips between them. The group
    // takes the stepped value itself: stepping up from 12, a member at 20 also becomes 13.
    const int stored = delayBySpeakerTypeLocked(type);
    const int stepped = up ? std::min(stored + 1, int(gMac.maxDelay)) : std::max(stored - 1, 0);
    return setPositionDelayLocked(type, stepped, mode);
}
