#pragma once

#include <functional>
#include <vector>

class UIDelayItemI;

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

    const std::vector<UIDelayItemI *> &rows() const { return shown; }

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
