/*
 * Decides from the window's focus widget and two flags whether an item may take the keyboard. One
 * flag belongs to the item, the other is shared by all items. Each is raised through a scoped
 * guard that restores the previous value, so the caller must keep the guard for as long as the
 * permission should last.
 */
#include "ItemKeyboard.h"

#include <QLineEdit>

namespace {

// Pages live in the GUI thread alone.
bool placingNow = false;

} // namespace

ItemKeyboard::ItemKeyboard(const QWidget *item)
    : item(item)
{
}

bool ItemKeyboard::mayTake() const
{
    return clicking || placingNow || keyboardNowhere(item->window()) || itemWithKeyboard(item);
}

QScopedValueRollback<bool> ItemKeyboard::clicked()
{
    return QScopedValueRollback<bool>(clicking, true);
}

QScopedValueRollback<bool> ItemKeyboard::placing()
{
    return QScopedValueRollback<bool>(placingNow, true);
}

const QWidget *itemWithKeyboard(const QWidget *like)
{
    const QWidget *focus = like->window()->focusWidget();
    if (!qobject_cast<const QLineEdit *>(focus))
        return nullptr;
    // Starts above the edit and compares exact classes, so a class derived from the item's does
    // not match.
    for (const QWidget *holder = focus->parentWidget(); holder; holder = holder->parentWidget()) {
        if (holder->metaObject() == like->metaObject())
            return holder;
    }
    return nullptr;
}

bool keyboardNowhere(const QWidget *window)
{
    const QWidget *focus = window->focusWidget();
    return !focus || focus == window;
}
