#include "SpeakerPositions.h"

namespace {

struct SideIcons
{
    const char *normal;
    const char *current;
};

// By SpeakerSide, None first.
const SideIcons sideIcons[] = {
    {nullptr, nullptr},
    {":/images/left_normal.png", ":/images/left_press.png"},
    {":/images/right_normal.png", ":/images/right_press.png"},
    {":/images/top_normal.png", ":/images/top_press.png"},
    {":/images/down_normal.png", ":/images/down_press.png"},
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

QString speakerIconPath(int type, bool current)
{
    const SideIcons &icons = sideIcons[static_cast<int>(speakerSide(type))];
    const char *path = current ? icons.current : icons.normal;
    return path ? QString::fromLatin1(path) : QString();
}
