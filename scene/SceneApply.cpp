#include "SceneApply.h"

#include "device/BlockDecoder.h"
#include "device/ChangeDetection.h"
#include "device/DeviceCommands.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"

void applySingleScene()
{
    {
        // One step: an idle pass between decoding and marking as sent would
        // queue the loaded values as live writes besides the group's.
        const auto lock = gMac.lockRecords();
        const SceneGroup &group = gMac.var.singleFile.group;
        for (int ch = 0; ch < MacRec::channelCount; ++ch)
            decodeBlockLocked(Frame::MusicData, unsigned(ch), group.music[ch]);
        for (int ch = 0; ch < MacRec::channelCount; ++ch)
            decodeBlockLocked(Frame::OutputData, unsigned(ch), group.output[ch]);
        sendChangedDataLocked(false);
    }
    saveEffectGroup(0);
    readCurProgramInfo();
}

void applyWholeScene()
{
    writeWholeMachine();
}
