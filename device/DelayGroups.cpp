/*
 * Keeps the delays of outputs that share a non-zero group number moving together. The setters
 * change the leading output in macRec under the record lock, then pass the change to
 * checkDelayLinkLocked for its fellows. No offset between members is stored, so spacing lost at a
 * limit does not come back.
 */
#include "DelayGroups.h"

#include "LogCategories.h"
#include "MacData.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>

namespace {

bool isOutput(int ch)
{
    return ch >= 0 && ch < gMac.outputsInUse();
}

int limitedDelay(int samples)
{
    return qBound(0, samples, int(gMac.maxDelay));
}

} // namespace

bool isDelayGroupFellow(int i, int ch)
{
    if (!isOutput(i) || !isOutput(ch) || i == ch)
        return false;
    const quint16 group = gMac.var.delayGroup[ch];
    return group != 0 && gMac.var.delayGroup[i] == group;
}

void checkDelayLinkLocked(int ch, int diff)
{
    for (int i = 0; i < gMac.outputsInUse(); ++i) {
        if (!isDelayGroupFellow(i, ch))
            continue;
        qCDebug(lcLink).noquote() << i << "->checkDelayLink:" << diff;
        quint16 &delay = gMac.macRec.output[i].delay;
        // The subtraction is done in int, so 3 - 5 gives -2 and becomes 0 instead of wrapping.
        delay = static_cast<quint16>(limitedDelay(delay - diff));
    }
}

int setGroupedDelay(int ch, int samples)
{
    if (!isOutput(ch))
        return 0;
    const auto lock = gMac.lockRecords();
    quint16 &delay = gMac.macRec.output[ch].delay;
    const int old = delay;
    delay = static_cast<quint16>(limitedDelay(samples));
    // Uses the limited value: 800 to a requested 900 with maxDelay 840 moves the fellows by 40,
    // not 100.
    checkDelayLinkLocked(ch, old - delay);
    return delay;
}

int stepGroupedDelay(int ch, int step)
{
    if (!isOutput(ch))
        return 0;
    const auto lock = gMac.lockRecords();
    quint16 &delay = gMac.macRec.output[ch].delay;
    delay = static_cast<quint16>(limitedDelay(delay + step));
    checkDelayLinkLocked(ch, -step);
    return delay;
}

void clearDelayGroups()
{
    std::fill(std::begin(gMac.var.delayGroup), std::end(gMac.var.delayGroup), quint16(0));
}
