/*
 * Follows the current output, gMac.var.curChannel, in a list of delay rows. A pick stores the
 * output, highlights its row and its group's, then lets the host redraw; a change does the same
 * first if the output was not current, then refreshes the delays of the group's other rows.
 */
#include "DelayRowSelection.h"

#include "device/DelayGroups.h"
#include "device/MacData.h"

#include <utility>

DelayRowSelection::DelayRowSelection(std::vector<UIDelayItemI *> rows, std::function<void()> showCurrent)
    : shown(std::move(rows))
    , showCurrent(std::move(showCurrent))
{
}

std::vector<UIDelayItemI *> DelayRowSelection::boundRows(const QWidget *host, int count)
{
    std::vector<UIDelayItemI *> rows;
    for (int i = 0; i < count; ++i) {
        // With count 2, delayCH_1 gets output 0 and delayCH_2 output 1; each must exist below
        // host, since setChannel() is called on it at once.
        rows.push_back(host->findChild<UIDelayItemI *>(QStringLiteral("delayCH_%1").arg(i + 1)));
        rows.back()->setChannel(i);
    }
    return rows;
}

// A row that stays highlighted is not cleared first, so a refresh restyles
// nothing that stays.
void DelayRowSelection::highlight(int ch)
{
    const int count = int(shown.size());
    for (int i = 0; i < count; ++i) {
        if (i != ch && !isDelayGroupFellow(i, gMac.var.curChannel))
            shown[size_t(i)]->setSelected(false);
    }
    if (ch >= 0 && ch < count)
        shown[size_t(ch)]->setSelected(true);
    for (int i = 0; i < count; ++i) {
        if (i != ch && isDelayGroupFellow(i, gMac.var.curChannel))
            shown[size_t(i)]->setSelected(true);
    }
}

void DelayRowSelection::outputPicked(int ch)
{
    // highlight() takes the group from curChannel, so this must be stored first.
    gMac.var.curChannel = static_cast<quint16>(ch);
    highlight(ch);
    showCurrent();
}

void DelayRowSelection::outputChanged(int ch)
{
    if (ch != gMac.var.curChannel)
        outputPicked(ch);
    const int count = int(shown.size());
    for (int i = 0; i < count; ++i) {
        if (isDelayGroupFellow(i, gMac.var.curChannel))
            shown[size_t(i)]->refreshDelay();
    }
}
