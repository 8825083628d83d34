#pragma once

#include <QScopedValueRollback>

class QWidget;

// Whether a row, strip or band item that is selected takes the keyboard.
//
// Its owner selects the current item again at every refresh and after every
// report of an item, a commit's on a focus loss too. The item takes the
// keyboard only while a click on one of its own buttons is reported (the user
// works in it, and the buttons take no keyboard themselves), while the
// keyboard is in an edit of an item of its kind (Left and Right hand it on
// from one to the next), or while it is nowhere in its window: no widget has
// it, or the window holds it itself (at start, after a page switch). Anywhere
// else, in a list or an edit the user moved to, the keyboard stays, so that
// the next keys change what the user looks at.
class ItemKeyboard final
{
public:
    explicit ItemKeyboard(const QWidget *item);

    bool mayTake() const;
    // Held while the item reports a click on one of its buttons.
    [[nodiscard]] QScopedValueRollback<bool> clicked();

    // Held by the window while a page it has just shown refreshes with the
    // keyboard nowhere: what that refresh hands from item to item is nobody's
    // choice either, so every item the page selects may take it, and the
    // keyboard ends where the page's own refresh puts it.
    [[nodiscard]] static QScopedValueRollback<bool> placing();

private:
    const QWidget *item;
    bool clicking = false;
};

// The widget of `like`'s class one of whose line edits has the keyboard of
// `like`'s window (also while that window is not the active one); null when
// the keyboard is in no such edit.
const QWidget *itemWithKeyboard(const QWidget *like);

// Whether `window` has no widget with the keyboard: none has it, or the
// window holds it itself, so that keys reach no control.
bool keyboardNowhere(const QWidget *window);
