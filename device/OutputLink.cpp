/*
 * Switches the left/right link by keeping two flags and a table of partners in step under one hold
 * of the record lock. The helpers ending in Locked take no lock themselves and expect the caller
 * to hold it.
 */
#include "OutputLink.h"

#include "LogCategories.h"
#include "MacData.h"
#include "SpeakerTypes.h"

namespace {

void clearLinkTableLocked()
{
    for (int output = 0; output < gMac.OutMaxCh; ++output)
        gMac.var.linkTab[output] = LinkEntry{0, 0};
}

void setLinkFlagsLocked(bool on)
{
    gMac.var.linkOn = on ? 1 : 0;
    gMac.var.lockOn = on ? 1 : 0;
}

} // namespace

void switchLinkOff()
{
    const auto lock = gMac.lockRecords();
    setLinkFlagsLocked(false);
    clearLinkTableLocked();
}

void switchLinkFlagsOn()
{
    const auto lock = gMac.lockRecords();
    setLinkFlagsLocked(true);
}

void setOutputLock(bool on)
{
    const auto lock = gMac.lockRecords();
    // linkOn and the table stay as they are, so the lock can change without touching the link.
    gMac.var.lockOn = on ? 1 : 0;
}

bool switchLinkOn()
{
    MacVar &var = gMac.var;
    const auto lock = gMac.lockRecords();
    setLinkFlagsLocked(true);
    bool copied = false;
    for (int output = 0; output < gMac.OutMaxCh; ++output) {
        quint8 partner = 0;
        quint8 pair[2] = {};
        if (!findLinkPartnerLocked(output, partner, pair)) {
            // Partner 0 is also a real output, so the second value is what tells a cleared entry
            // from a link to output 0.
            var.linkTab[output] = LinkEntry{0, 0};
            qCDebug(lcLink).noquote() << "通道" << output << "不能联调";
            continue;
        }
        var.linkTab[output] = LinkEntry{partner, 1};
        qCDebug(lcLink).noquote() << "通道:" << output << "->联调通道:" << partner;
        qCDebug(lcLink).noquote() << "有联调组:" << output << "<->" << partner << ",linkArr[0]:" << pair[0]
                                  << ",linkArr[1]" << pair[1];
        // pair[0] is the left output and pair[1] the right, whichever of the two the loop is
        // visiting.
        if (var.linkDirection == 0)
            copyChannelEQAndHLPassLocked(pair[0], pair[1]);
        else
            copyChannelEQAndHLPassLocked(pair[1], pair[0]);
        copied = true;
    }
    // False does not mean the link is off: the flags were set before the search, even if no output
    // found a partner.
    return copied;
}
