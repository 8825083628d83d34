/*
 * Reads and edits the master volume and its mute byte in the shared working record. Each function
 * holds the record lock for its whole body, so a read and the store that depends on it cannot be
 * split by another holder.
 */
#include "MasterVolume.h"

#include "MacData.h"
#include "OutputFields.h"

namespace {

// Bounds while the value is still an int; narrowed first, -5 would become 65531 and end up at the
// maximum instead of 0.
quint16 boundedVolume(int value)
{
    return static_cast<quint16>(qBound(0, value, int(gMac.maxMasterVolume)));
}

} // namespace

quint16 masterVolume()
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.system.masterVolume;
}

void setMasterVolume(int value)
{
    const auto lock = gMac.lockRecords();
    gMac.macRec.system.masterVolume = boundedVolume(value);
}

quint8 masterMuteFlag()
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.system.MainvolMuteFlg;
}

void setMasterMuteFlag(quint8 flag)
{
    const auto lock = gMac.lockRecords();
    gMac.macRec.system.MainvolMuteFlg = flag;
}

quint8 toggleMasterMute()
{
    const auto lock = gMac.lockRecords();
    quint8 &flag = gMac.macRec.system.MainvolMuteFlg;
    flag = toggledSwitch(flag);
    return flag;
}

bool setMasterVolumeSoundOn(int value)
{
    const auto lock = gMac.lockRecords();
    SysData &system = gMac.macRec.system;
    system.masterVolume = boundedVolume(value);
    // The volume is already stored at this point, so false means only that the sound was on
    // before.
    if (system.MainvolMuteFlg != 0)
        return false;
    system.MainvolMuteFlg = 1;
    return true;
}
