/*
 * Holds what is known of each speaker type (names, group, left/right partner) and applies it to
 * the outputs of the working record. Assigning a type also resets that output's crossover to the
 * defaults of the type's group. Linking finds the output that carries the partner type and copies
 * equaliser and crossover to it; the delay and sound calls address an output by its type instead
 * of its channel. The functions without the Locked suffix take the record lock and leave the work
 * to the Locked helpers.
 */
#include "SpeakerTypes.h"

#include "LogCategories.h"
#include "MacData.h"

#include <cstring>

namespace {

struct SpeakerTypeInfo
{
    const char *chinese;
    const char *english;
    SpeakerGroup group;
};

const SpeakerTypeInfo speakerTypes[speakerTypeCount] = {
    {"空", "Null", SpeakerGroup::None},
    {"前置左高频", "FL Treble", SpeakerGroup::Treble},
    {"前置左中频", "FL Midrange", SpeakerGroup::Midrange},
    {"前置左中低频", "FL Mid Bass", SpeakerGroup::MidBass},
    {"前置左低频", "FL Bass", SpeakerGroup::Bass},
    {"前置左全频", "FL Fullrange", SpeakerGroup::FullRange},
    {"前置右高频", "FR Treble", SpeakerGroup::Treble},
    {"前置右中频", "FR Midrange", SpeakerGroup::Midrange},
    {"前置右中低频", "FR Mid Bass", SpeakerGroup::MidBass},
    {"前置右低频", "FR Bass", SpeakerGroup::Bass},
    {"前置右全频", "FR Fullrange", SpeakerGroup::FullRange},
    {"后置左高频", "RL Treble", SpeakerGroup::Treble},
    {"后置左中频", "RL Midrange", SpeakerGroup::Midrange},
    {"后置左中低频", "RL Mid Bass", SpeakerGroup::MidBass},
    {"后置左低频", "RL Bass", SpeakerGroup::Bass},
    {"后置左全频", "RL Fullrange", SpeakerGroup::FullRange},
    {"后置右高频", "RR Treble", SpeakerGroup::Treble},
    {"后置右中频", "RR Midrange", SpeakerGroup::Midrange},
    {"后置右中低频", "RR Mid Bass", SpeakerGroup::MidBass},
    {"后置右低频", "RR Bass", SpeakerGroup::Bass},
    {"后置右全频", "RR Fullrange", SpeakerGroup::FullRange},
    {"前中置高频", "FC Treble", SpeakerGroup::Treble},
    {"前中置中频", "FC Midrange", SpeakerGroup::Midrange},
    {"前中置全频", "FC Fullrange", SpeakerGroup::FullRange},
    {"后中置高频", "RC Treble", SpeakerGroup::Treble},
    {"后中置中频", "RC Midrange", SpeakerGroup::Midrange},
    {"后中置全频", "RC Fullrange", SpeakerGroup::FullRange},
    {"左超低1", "L SUBW 1", SpeakerGroup::Subwoofer},
    {"右超低1", "R SUBW 1", SpeakerGroup::Subwoofer},
    {"左超低2", "L SUBW 2", SpeakerGroup::Subwoofer},
    {"右超低2", "R SUBW 2", SpeakerGroup::Subwoofer},
    {"超低", "SUBW", SpeakerGroup::Subwoofer},
    {"前左环绕", "FL SURR", SpeakerGroup::Surround},
    {"前右环绕", "FR SURR", SpeakerGroup::Surround},
    {"后左环绕", "RL SURR", SpeakerGroup::Surround},
    {"后右环绕", "RR SURR", SpeakerGroup::Surround},
};

struct CrossoverDefault
{
    quint16 hpFreq;
    quint16 lpFreq;
};

// The pass band of a group as {high-pass, low-pass}; None and FullRange leave the switch and get
// the whole range, 20 to 20000.
CrossoverDefault crossoverDefault(SpeakerGroup group)
{
    switch (group) {
    case SpeakerGroup::Treble:
        return {4000, 20000};
    case SpeakerGroup::Midrange:
        return {600, 3150};
    case SpeakerGroup::MidBass:
        return {80, 500};
    case SpeakerGroup::Bass:
        return {20, 500};
    case SpeakerGroup::Subwoofer:
        return {20, 60};
    case SpeakerGroup::Surround:
        return {315, 20000};
    case SpeakerGroup::None:
    case SpeakerGroup::FullRange:
        break;
    }
    return {20, 20000};
}

// Gives 0, the unassigned type, for a channel outside the record. The stored byte is returned
// unchecked and can exceed 35, so callers compare it with speakerTypeCount before indexing a
// table.
quint8 speakerTypeLocked(int ch)
{
    return isChannelIndex(ch) ? gMac.macRec.system.spkType[ch] : 0;
}

// Takes the frequencies from the type's group but the filter types and slopes from the same output
// of defaultRec. Type 27 is a subwoofer and gets hpFreq 20 and lpFreq 60. An unknown channel or
// type leaves the output as it is.
void applySpeakerTypeCrossoverLocked(int ch, int type)
{
    if (!isChannelIndex(ch) || type < 0 || type >= speakerTypeCount)
        return;
    const CrossoverDefault freqs = crossoverDefault(speakerTypes[type].group);
    OutputCh &out = gMac.macRec.output[ch];
    const OutputCh &factory = gMac.defaultRec.output[ch];
    out.hpFreq = freqs.hpFreq;
    out.lpFreq = freqs.lpFreq;
    out.hpType = factory.hpType;
    out.hpSlope = factory.hpSlope;
    out.lpType = factory.lpType;
    out.lpSlope = factory.lpSlope;
}

} // namespace

void copyChannelEQAndHLPassLocked(int from, int to)
{
    if (!isChannelIndex(from) || !isChannelIndex(to) || from == to)
        return;
    const OutputCh &src = gMac.macRec.output[from];
    OutputCh &dst = gMac.macRec.output[to];
    std::memcpy(dst.EQ, src.EQ, sizeof src.EQ);
    // Copies eight raw bytes starting at hpFreq, so the crossover fields must stay together there;
    // reordering OutputCh changes what the partner receives.
    std::memcpy(dst.bytes() + offsetof(OutputCh, hpFreq), src.bytes() + offsetof(OutputCh, hpFreq), 8);
}

namespace {

// First output 0..15 with the given speaker type, or -1.
int firstOutputOfTypeLocked(int type)
{
    // With type 25 on outputs 2 and 5, the delay and sound calls therefore reach output 2 only.
    // Type 0 finds the first unassigned output.
    for (int ch = 0; ch < MacRec::channelCount; ++ch) {
        if (gMac.macRec.system.spkType[ch] == type)
            return ch;
    }
    return -1;
}

QString nameText(int index)
{
    // Indexes 0..35 take the Chinese column and 36..71 the English one of the same row: 37 % 36 is
    // row 1, "FL Treble".
    const SpeakerTypeInfo &info = speakerTypes[index % speakerTypeCount];
    return QString::fromUtf8(index < speakerTypeCount ? info.chinese : info.english);
}

} // namespace

// Built at program start from speakerTypes, which is constant data and ready by then. Static
// objects in other source files must not read these names while they are constructed, as the order
// between files is not fixed.
const QString speakerNames[2 * speakerTypeCount] = {
    nameText(0),  nameText(1),  nameText(2),  nameText(3),  nameText(4),  nameText(5),  nameText(6),  nameText(7),
    nameText(8),  nameText(9),  nameText(10), nameText(11), nameText(12), nameText(13), nameText(14), nameText(15),
    nameText(16), nameText(17), nameText(18), nameText(19), nameText(20), nameText(21), nameText(22), nameText(23),
    nameText(24), nameText(25), nameText(26), nameText(27), nameText(28), nameText(29), nameText(30), nameText(31),
    nameText(32), nameText(33), nameText(34), nameText(35), nameText(36), nameText(37), nameText(38), nameText(39),
    nameText(40), nameText(41), nameText(42), nameText(43), nameText(44), nameText(45), nameText(46), nameText(47),
    nameText(48), nameText(49), nameText(50), nameText(51), nameText(52), nameText(53), nameText(54), nameText(55),
    nameText(56), nameText(57), nameText(58), nameText(59), nameText(60), nameText(61), nameText(62), nameText(63),
    nameText(64), nameText(65), nameText(66), nameText(67), nameText(68), nameText(69), nameText(70), nameText(71),
};

// Pairs are mutual, as {1, 6} and {6, 1}, and the left type has the smaller number, which
// findLinkPartnerLocked uses to order a pair. The first column is 0 in row 0 alone and so marks
// the empty type.
const quint8 speakerPairs[speakerTypeCount][2] = {
    {0, 0},   {1, 6},   {2, 7},   {3, 8},   {4, 9},   {5, 10},  {6, 1},   {7, 2},   {8, 3},
    {9, 4},   {10, 5},  {11, 16}, {12, 17}, {13, 18}, {14, 19}, {15, 20}, {16, 11}, {17, 12},
    {18, 13}, {19, 14}, {20, 15}, {21, 0},  {22, 0},  {23, 0},  {24, 0},  {25, 0},  {26, 0},
    {27, 28}, {28, 27}, {29, 30}, {30, 29}, {31, 0},  {32, 33}, {33, 32}, {34, 35}, {35, 34},
};

quint8 outputSpeakerType(int ch)
{
    const auto lock = gMac.lockRecords();
    return speakerTypeLocked(ch);
}

void setOutputSpeakerType(int ch, int type)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    gMac.macRec.system.spkType[ch] = static_cast<quint8>(type);
    // Done in the same hold, so nobody reading under the lock meets the new type with the old
    // crossover.
    applySpeakerTypeCrossoverLocked(ch, type);
}

void applySpeakerTypeCrossover(int ch, int type)
{
    const auto lock = gMac.lockRecords();
    applySpeakerTypeCrossoverLocked(ch, type);
}

QString speakerPositionName(int type)
{
    const int index = (type >= 0 && type < speakerTypeCount) ? type : 0;
    // Type 27 reads entry 27 when language is 0, otherwise entry 63, "L SUBW 1". A type outside
    // the table gets the name of the empty type.
    return speakerNames[gMac.var.language == 0 ? index : speakerTypeCount + index];
}

SpeakerGroup speakerGroup(int type)
{
    return type >= 0 && type < speakerTypeCount ? speakerTypes[type].group : SpeakerGroup::None;
}

bool hasLinkPair()
{
    const auto lock = gMac.lockRecords();
    const int outputs = gMac.OutMaxCh;
    for (int i = 0; i < outputs; ++i) {
        const quint8 type = speakerTypeLocked(i);
        if (type >= speakerTypeCount)
            continue;
        const quint8 partnerType = speakerPairs[type][1];
        if (partnerType == 0)
            continue;
        // j may run over i as well: no type is its own partner, so an output cannot match itself.
        for (int j = 0; j < outputs; ++j) {
            if (speakerTypeLocked(j) == partnerType)
                return true;
        }
    }
    return false;
}

bool anyOutputAssigned()
{
    const auto lock = gMac.lockRecords();
    for (int ch = 0; ch < gMac.OutMaxCh; ++ch) {
        if (speakerTypeLocked(ch) != 0)
            return true;
    }
    return false;
}

bool findLinkPartner(int ch, quint8 &partner, quint8 pair[2])
{
    const auto lock = gMac.lockRecords();
    return findLinkPartnerLocked(ch, partner, pair);
}

// Takes the lowest output below OutMaxCh that carries the partner type, and writes partner and
// pair only on success. Channel 3 of type 6 with type 1 on output 0 gives partner 0 and pair {0,
// 3}, left first.
bool findLinkPartnerLocked(int ch, quint8 &partner, quint8 pair[2])
{
    const quint8 type = speakerTypeLocked(ch);
    // A stored type beyond the table has no row, and so no partner.
    if (type >= speakerTypeCount || speakerPairs[type][0] == 0) {
        qCDebug(lcLink).noquote() << "通道" << ch << "输出类型为空！";
        return false;
    }
    const quint8 partnerType = speakerPairs[type][1];
    if (partnerType == 0) {
        qCDebug(lcLink).noquote() << "通道" << ch << "输出类型没有左右匹配";
        return false;
    }
    for (int i = 0; i < gMac.OutMaxCh; ++i) {
        if (i == ch || speakerTypeLocked(i) != partnerType)
            continue;
        partner = static_cast<quint8>(i);
        const bool chIsLeft = type < partnerType;
        pair[0] = static_cast<quint8>(chIsLeft ? ch : i);
        pair[1] = static_cast<quint8>(chIsLeft ? i : ch);
        return true;
    }
    return false;
}

void copyChannelEQAndHLPass(int from, int to)
{
    const auto lock = gMac.lockRecords();
    copyChannelEQAndHLPassLocked(from, to);
}

void followLink()
{
    const auto lock = gMac.lockRecords();
    followLinkLocked();
}

void followLinkLocked()
{
    if (gMac.var.linkOn == 0)
        return;
    const int ch = gMac.var.curChannel;
    // Checked before ch indexes linkTab; the copy then makes its own isChannelIndex test of both
    // channels.
    if (ch < 0 || ch >= 64 || !gMac.var.linkTab[ch].linked)
        return;
    copyChannelEQAndHLPassLocked(ch, gMac.var.linkTab[ch].partner);
}

int delayBySpeakerTypeLocked(int type)
{
    const int ch = firstOutputOfTypeLocked(type);
    return ch < 0 ? 0 : gMac.macRec.output[ch].delay;
}

void setDelayBySpeakerTypeLocked(int type, int samples)
{
    const int ch = firstOutputOfTypeLocked(type);
    // The value must already fit the 16-bit field: the cast would turn 65536 into 0.
    if (ch >= 0)
        gMac.macRec.output[ch].delay = static_cast<quint16>(samples);
}

int delayBySpeakerType(int type)
{
    const auto lock = gMac.lockRecords();
    return delayBySpeakerTypeLocked(type);
}

void setDelayBySpeakerType(int type, int samples)
{
    const auto lock = gMac.lockRecords();
    setDelayBySpeakerTypeLocked(type, samples);
}

int findOutputBySpeakerType(int type)
{
    const auto lock = gMac.lockRecords();
    const int ch = firstOutputOfTypeLocked(type);
    // Output 0 is also the answer when no output carries the type; outputSpeakerType(0) tells the
    // two cases apart.
    return ch < 0 ? 0 : ch;
}

bool toggleSpeakerTypeSound(int type)
{
    const auto lock = gMac.lockRecords();
    const int ch = firstOutputOfTypeLocked(type);
    if (ch < 0)
        return false;
    quint8 &sound = gMac.macRec.output[ch].muteFlg;
    sound = sound != 0 ? 0 : 1;
    return true;
}

void setDefaultSpeakerLayout()
{
    const auto lock = gMac.lockRecords();
    quint8 *types = gMac.macRec.system.spkType;
    // Cleared first, so that outputs past the layout end up unassigned. Only types change here;
    // crossovers and delays keep their values.
    std::memset(types, 0, MacRec::channelCount);
    const quint8 corners[] = {5, 10, 15, 20};
    std::memcpy(types, corners, sizeof corners);
    if (gMac.OutMaxCh == 6) {
        types[4] = 25;
        types[5] = 26;
        return;
    }
    const quint8 middle[] = {22, 24, 25, 25};
    std::memcpy(types + 4, middle, sizeof middle);
    // Eight outputs are complete at this point; counts other than 6 and 8 also get types for
    // outputs 8 and 9.
    if (gMac.OutMaxCh != 8) {
        types[8] = 28;
        types[9] = 29;
    }
}
