#include "ChangeDetection.h"

#include "BlockCodecs.h"
#include "FrameBuilder.h"
#include "FrameFormat.h"
#include "MacData.h"

#include <cstring>

namespace {

using namespace Frame;

constexpr int firstOutputBlockId = OutputCh::bandCount;  // ids 31..36: bytes 248..295
constexpr int outputBlockIds = 6;
constexpr int musicItemCount = musicBlockSize / itemSize;

// One item: brings sentRec up to date and queues its write when asked.
void syncItemLocked(const quint8 *working, quint8 *sent, int dataType, int channel, int dataId, bool send)
{
    if (std::memcmp(working, sent, itemSize) == 0)
        return;
    std::memcpy(sent, working, itemSize);
    if (send)
        queueFrameLocked(commandHead(Write, 0, dataType, channel, dataId, itemSize));
}

template<typename Block>
bool sameBytes(const Block &working, const Block &sent)
{
    return std::memcmp(working.bytes(), sent.bytes(), sizeof(Block)) == 0;
}

// Walks every covered item in the order frames leave; `visit` runs one item.
// A block equal to what was sent, the idle pass's usual case, costs one
// comparison: its items cannot differ.
template<typename Visit>
void forEachItem(Visit visit)
{
    MacRec &working = gMac.macRec;
    MacRec &sent = gMac.sentRec;
    if (!sameBytes(working.system, sent.system)) {
        for (int item : systemBlockItems) {
            const int offset = systemItemOffset(item);
            visit(working.system.bytes() + offset, sent.system.bytes() + offset, SystemData, item, 0);
        }
    }
    for (int ch = 0; ch < gMac.musicMaxCh && ch < MacRec::channelCount; ++ch) {
        if (sameBytes(working.music[ch], sent.music[ch]))
            continue;
        for (int id = 0; id < musicItemCount; ++id)
            visit(working.music[ch].bytes() + itemSize * id, sent.music[ch].bytes() + itemSize * id, MusicData, ch, id);
    }
    for (int ch = 0; ch < gMac.outputsInUse(); ++ch) {
        if (sameBytes(working.output[ch], sent.output[ch]))
            continue;
        quint8 *from = working.output[ch].bytes();
        quint8 *to = sent.output[ch].bytes();
        for (int id = 0; id < gMac.EQMax && id < OutputCh::bandCount; ++id)
            visit(from + itemSize * id, to + itemSize * id, OutputData, ch, id);
        for (int id = firstOutputBlockId; id < firstOutputBlockId + outputBlockIds; ++id)
            visit(from + itemSize * id, to + itemSize * id, OutputData, ch, id);
    }
}

} // namespace

void sendChangedDataLocked(bool send)
{
    forEachItem([send](const quint8 *working, quint8 *sent, int dataType, int channel, int dataId) {
        syncItemLocked(working, sent, dataType, channel, dataId, send);
    });
}

// One hold for the whole pass: a multi-field edit, made in one hold, leaves
// whole in one pass.
void sendChangedData(bool send)
{
    const auto lock = gMac.lockRecords();
    sendChangedDataLocked(send);
}
