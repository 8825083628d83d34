/*
 * Turns requests such as a resync, a group recall or a scene export into frames on the send queue.
 * Two records are involved: macRec is the working state, while the payload of a write comes from
 * sentRec, so data is staged there before its frame is queued. Helpers ending in Locked expect the
 * caller to hold the record lock, which keeps staged bytes unchanged until they are queued. Queue
 * order matters, as in a recall, where a mute goes ahead of the channel reads and the unmute
 * follows them.
 */
#include "DeviceCommands.h"

#include "BlockCodecs.h"
#include "BlockDecoder.h"
#include "ChangeDetection.h"
#include "FrameBuilder.h"
#include "FrameFormat.h"
#include "LogCategories.h"
#include "MacData.h"
#include "SendQueue.h"
#include "WholeMachineExport.h"
#include "WholeMachineWrite.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

using namespace Frame;

// Counted from the start of the whole system record, so it indexes bytes() directly and is not an
// offset within item 5.
constexpr int muteFlagOffset = offsetof(SysData, MainvolMuteFlg);

bool connected()
{
    return gMac.var.usbConnected != 0;
}

bool isGroup(int group)
{
    return group >= 0 && group < MacRec::groupCount;
}

void queueSystemRead(int item, int len)
{
    queueFrame(commandHead(Read, 0, SystemData, item, 0, len));
}

void queueSystemWriteLocked(int item, int group = 0)
{
    // A group name has its own length; the other items written through here are itemSize long.
    const int len = item == USER_GROUP_NAME ? MacRec::groupNameSize : itemSize;
    queueFrameLocked(commandHead(Write, group, SystemData, item, 0, len));
}

// Copies system item `item` from macRec into sentRec, where its write takes
// its payload from.
void stageSystemItemLocked(int item)
{
    const int offset = systemItemOffset(item);
    std::memcpy(gMac.sentRec.system.bytes() + offset, gMac.macRec.system.bytes() + offset, itemSize);
}

// Queues item 5 with the master block of macRec; muted forces the mute flag.
void writeMasterBlock(bool muted)
{
    // The forced 0 goes into sentRec only. macRec keeps the user's flag, so a later call with
    // muted false sends that flag again, and a device the user had muted stays muted.
    const auto lock = gMac.lockRecords();
    stageSystemItemLocked(SYSTEM_BLOCK_1);
    if (muted)
        gMac.sentRec.system.bytes()[muteFlagOffset] = 0;
    queueSystemWriteLocked(SYSTEM_BLOCK_1);
}

void writeSystemItem(int item)
{
    const auto lock = gMac.lockRecords();
    stageSystemItemLocked(item);
    queueSystemWriteLocked(item);
}

void queueChannelReads(int group, int dataId)
{
    for (int ch = 0; ch < gMac.musicMaxCh; ++ch)
        queueFrame(commandHead(Read, group, MusicData, ch, dataId, 0));
    for (int ch = 0; ch < gMac.OutMaxCh; ++ch)
        queueFrame(commandHead(Read, group, OutputData, ch, dataId, 0));
}

// Group 0 and the system block of the whole-machine image into macRec.
void loadImageGroupZeroLocked(int outputs)
{
    const SceneWhole &image = gMac.var.wholeFile;
    const SceneGroup &group = image.groups[0];
    for (int item : systemBlockItems)
        decodeBlockLocked(SystemData, unsigned(item), image.system + systemItemOffset(item), itemSize);
    for (int ch = 0; ch < MacRec::channelCount; ++ch)
        decodeBlockLocked(MusicData, unsigned(ch), group.music[ch]);
    for (int ch = 0; ch < outputs; ++ch)
        decodeBlockLocked(OutputData, unsigned(ch), group.output[ch]);
}

void queueImageGroupsLocked()
{
    const SceneWhole &image = gMac.var.wholeFile;
    // Keeps a count taken from the image within its group array. With maxGroup 3, names go out for
    // groups 1 and 2, and channel blocks for groups 0, 1 and 2.
    const int groups = std::clamp(int(image.maxGroup), 0, int(SceneWhole::groupCount));
    qCDebug(lcLink).noquote() << "maxGroup:" << image.maxGroup;
    for (int g = 1; g < groups; ++g) {
        std::memcpy(gMac.sentRec.groupName[g], image.groups[g].groupName, MacRec::groupNameSize);
        queueSystemWriteLocked(USER_GROUP_NAME, g);
    }
    for (int g = 0; g < groups; ++g) {
        for (int ch = 0; ch < gMac.musicMaxCh; ++ch) {
            // sentRec has one slot per channel and no group index, so each block has to be queued
            // before the next group overwrites it.
            bytesToSentRecordLocked(MusicData, ch, image.groups[g].music[ch]);
            queueFrameLocked(commandHead(Write, g, MusicData, ch, 0, musicBlockSize));
        }
    }
    for (int g = 0; g < groups; ++g) {
        const int outputs = std::clamp(int(image.groups[g].outputCount), 0, int(gMac.OutMaxCh));
        for (int ch = 0; ch < outputs; ++ch) {
            bytesToSentRecordLocked(OutputData, ch, image.groups[g].output[ch]);
            queueFrameLocked(commandHead(Write, g, OutputData, ch, 0, outputBlockSize));
        }
    }
}

} // namespace

void syncInitList()
{
    const auto lock = gMac.lockRecords();
    MacVar &var = gMac.var;
    var.syncDone = 0;
    var.firmwareOk = 1;
    var.transferReadRefused = false;
    // Running transfers are settled before the queue is emptied, because the frames they wait for
    // are about to be dropped.
    interruptWholeMachineTransfersLocked();
    clearSendListLocked();
    for (int item : {SOFTWARE_VERSION, SOFT_PASSWORD, SUPER_PASSWORD, SYSTEM_BLOCK_0, CUR_PROGRAM_INFO, SYSTEM_BLOCK_1,
                     SYSTEM_BLOCK_2, SYSTEM_BLOCK_3, SYSTEM_BLOCK_4, SYSTEM_BLOCK_5})
        queueFrameLocked(commandHead(Read, 0, SystemData, item, 0, itemSize));
    for (int ch = 0; ch < gMac.musicMaxCh; ++ch)
        queueFrameLocked(commandHead(Read, 0, MusicData, ch, wholeChannelId, 0));
    for (int g = 1; g <= gMac.userGroupMax; ++g)
        queueFrameLocked(commandHead(Read, g, SystemData, USER_GROUP_NAME, 0, 0));
    for (int ch = 0; ch < gMac.OutMaxCh; ++ch)
        queueFrameLocked(commandHead(Read, 0, OutputData, ch, wholeChannelId, 0));
    qCDebug(lcLink).noquote() << "同步初始化列表命令 OutMaxCh:" << gMac.OutMaxCh
                              << ",Total Cmd:" << sendListSizeLocked();
}

QByteArray buildStatusPoll()
{
    return frameOf(commandHead(Read, 0, SystemData, LED_DATA, 0, 0));
}

void readCurProgramInfo()
{
    queueSystemRead(CUR_PROGRAM_INFO, itemSize);
}

void sendFactoryReset()
{
    queueFrame(commandHead(Write, 0, SystemData, RESTORE_FACTORY_DEVICE, 0, 0));
}

void deleteEffectGroup(int group)
{
    if (!isGroup(group))
        return;
    const auto lock = gMac.lockRecords();
    // The byte and string forms of the name are cleared in both records so that they agree, and
    // the queued write then carries zeros. The group's channel data stays as it is, and no
    // connection is required.
    for (MacRec *rec : {&gMac.macRec, &gMac.sentRec}) {
        std::memset(rec->groupName[group], 0, MacRec::groupNameSize);
        rec->groupNameStr[group].clear();
    }
    queueSystemWriteLocked(USER_GROUP_NAME, group);
}

void sendSystemBlock5ClearMute()
{
    if (!connected())
        return;
    gMac.var.syncDone = 0;
    writeMasterBlock(true);
}

void sendSystemBlock5()
{
    if (!connected())
        return;
    gMac.var.syncDone = 0;
    writeMasterBlock(false);
}

// The 2 in the name is the item number, whose constant is SYSTEM_BLOCK_0; in the same way
// writeSystemBlock5 writes SYSTEM_BLOCK_1, which is item 5.
void writeSystemBlock2()
{
    writeSystemItem(SYSTEM_BLOCK_0);
}

void writeSystemBlock5()
{
    writeSystemItem(SYSTEM_BLOCK_1);
}

void recallEffectGroup(int group)
{
    if (!connected() || !isGroup(group))
        return;
    gMac.var.syncDone = 0;
    // The mute has to be queued ahead of the reads, since the device makes the group live as it
    // serves them. The closing write sends the volume and mute flag from macRec.
    writeMasterBlock(true);
    queueChannelReads(group, 0);
    writeMasterBlock(false);
}

void saveEffectGroup(int group)
{
    if (!connected() || !isGroup(group))
        return;
    // The saved group holds what the user sees, edits not yet sent included.
    sendChangedData(true);
    const auto lock = gMac.lockRecords();
    // Only the name is staged here. The channel writes below send sentRec as sendChangedData left
    // it, so that call has to come first.
    std::memcpy(gMac.sentRec.groupName[group], gMac.macRec.groupName[group], MacRec::groupNameSize);
    gMac.sentRec.groupNameStr[group] = gMac.macRec.groupNameStr[group];
    queueSystemWriteLocked(USER_GROUP_NAME, group);
    for (int ch = 0; ch < gMac.musicMaxCh; ++ch)
        queueFrameLocked(commandHead(Write, group, MusicData, ch, 0, musicBlockSize));
    for (int ch = 0; ch < gMac.OutMaxCh; ++ch)
        queueFrameLocked(commandHead(Write, group, OutputData, ch, 0, outputBlockSize));
}

void readWholeMachine()
{
    if (!connected())
        return;
    const auto lock = gMac.lockRecords();
    beginWholeMachineReadLocked();
    const int groups = gMac.userGroupMax;
    for (int g = 1; g <= groups; ++g)
        queueFrameLocked(commandHead(Read, g, SystemData, USER_GROUP_NAME, 0, 0));
    // These reads use wholeChannelId and not the data id 0 of a recall, which would make each
    // group live on the device in turn.
    for (int g = 1; g <= groups; ++g) {
        for (int ch = 0; ch < gMac.musicMaxCh; ++ch)
            queueFrameLocked(commandHead(Read, g, MusicData, ch, wholeChannelId, 0));
    }
    for (int g = 1; g <= groups; ++g) {
        for (int ch = 0; ch < gMac.OutMaxCh; ++ch)
            queueFrameLocked(commandHead(Read, g, OutputData, ch, wholeChannelId, 0));
    }
}

void readWholeMachineInto(const QString &path)
{
    {
        // The inner block gives up the lock before readWholeMachine, which takes it itself.
        const auto lock = gMac.lockRecords();
        gMac.var.wholeFileName = path;
    }
    readWholeMachine();
}

void writeWholeMachine()
{
    {
        const auto lock = gMac.lockRecords();
        // Done before the connection check, so the scene reaches the working record without a
        // device too.
        loadImageGroupZeroLocked(MacRec::channelCount);
        sendChangedDataLocked(false);
    }
    if (!connected())
        return;
    {
        // One step: no change detection may compare the other groups' blocks
        // in sentRec with the working record and send them as live data.
        const auto lock = gMac.lockRecords();
        // Leaves the last group's channel blocks in sentRec, which is why group 0 is loaded and
        // synchronised once more below, within the same hold of the lock.
        queueImageGroupsLocked();
        const int outputs = std::clamp(int(gMac.var.wholeFile.groups[0].outputCount), 0, int(MacRec::channelCount));
        loadImageGroupZeroLocked(outputs);
        sendChangedDataLocked(false);
        // Nothing is staged in this loop: the writes send the system bytes sentRec holds after the
        // steps above. SYSTEM_BLOCK_1 carries the master volume and mute flag and goes last,
        // behind the channel data.
        for (int item : {SYSTEM_BLOCK_0, SYSTEM_BLOCK_2, SYSTEM_BLOCK_3, SYSTEM_BLOCK_4, SYSTEM_BLOCK_5, SYSTEM_BLOCK_1})
            queueSystemWriteLocked(item);
        beginWholeMachineWriteLocked();
    }
    readCurProgramInfo();
}
