#include "OutputVolume.h"

#include "MacData.h"

#include <algorithm>

namespace {

constexpr int volumeStep = 10;

} // namespace

quint16 steppedOutputVolume(int volume, bool up)
{
    const int stepped = up ? std::min(volume + volumeStep, int(gMac.maxChannelVolume))
                           : std::max(volume - volumeStep, 0);
    return static_cast<quint16>(std::max(stepped, 0));
}
