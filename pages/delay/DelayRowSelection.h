#pragma once

#include "UIDelayItemI.h"

#include <functional>
#include <vector>

// Keeps a host's delay rows in step with the current output and its delay
// group: the delay page and the car-layout delay dialog each give it their
// rows (row i shows output i) and call it from their two row slots.
//
// The current output's row and the rows of the other members of its group
// are highlighted; after a member changed its delay, the other members' rows
// show the delays it moved. `showCurrent` redraws what else the host shows
// of the current output (its car).
class DelayRowSelection final
{
public:
    DelayRowSelection(std::vector<UIDelayItemI *> rows, std::function<void()> showCurrent);
    DelayRowSelection(const DelayRowSelection &) = delete;
    DelayRowSelection &operator=(const DelayRowSelection &) = delete;

    // The rows "delayCH_1" .. "delayCH_<count>" of `host`, each given its
    // output: row i shows output i.
    static std::vector<UIDelayItemI *> boundRows(const QWidget *host, int count);

    const std::vector<UIDelayItemI *> &rows() const { return shown; }

    // Every row's two signals to the host's two row slots.
    template<typename Host>
    void connectRows(Host *host, void (Host::*picked)(int), void (Host::*changed)(int)) const
    {
        for (UIDelayItemI *row : shown) {
            QObject::connect(row, &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelUI, host, picked);
            QObject::connect(row, &UIDelayItemI::sendDelayItem_Signals_Fun_UpdateChannelData, host, changed);
        }
    }

    // Highlights output ch's row (the current output's) and the rows of the
    // other members of the current output's group; no other row.
    void highlight(int ch);
    // A row picked output ch: it becomes current.
    void outputPicked(int ch);
    // A row changed output ch's data: ch becomes current if it is not, and
    // the other members of its group show their delays again.
    void outputChanged(int ch);

private:
    std::vector<UIDelayItemI *> shown;
    std::function<void()> showCurrent;
};
