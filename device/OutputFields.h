#pragma once

#include "MacData.h"

#include <QtGlobal>

// One field of an output in the working record, read or written under the
// record lock by the screens that work on one output at a time. An index
// that names no output reads 0 and writes nothing.

template<typename Field>
Field outputField(int ch, Field OutputCh::*field)
{
    if (!isChannelIndex(ch))
        return Field(0);
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[ch].*field;
}

// Stores the low bits of `value` that the field holds.
template<typename Field>
void setOutputField(int ch, Field OutputCh::*field, int value)
{
    if (!isChannelIndex(ch))
        return;
    const auto lock = gMac.lockRecords();
    gMac.macRec.output[ch].*field = static_cast<Field>(value);
}

// A switch byte of the device records (an output's or a Nuvirama channel's
// mute and phase, the effect's switches): any value but 0 is on, and a click
// stores 0 for on and 1 for off.
constexpr quint8 toggledSwitch(quint8 flag)
{
    return flag != 0 ? 0 : 1;
}

// An on/off byte of an output: muteFlg (sound on) or phaseFlg (inverted).
using OutputFlag = quint8 OutputCh::*;

inline bool outputFlag(int ch, OutputFlag flag)
{
    return outputField(ch, flag) != 0;
}

// Switches the byte of output ch in one hold and returns its new value.
quint8 toggleOutputFlag(int ch, OutputFlag flag);
