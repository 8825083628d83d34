#include "ItemKeyboard.h"

#include <QLineEdit>

ItemKeyboard::ItemKeyboard(const QWidget *item)
    : item(item)
{
}

bool ItemKeyboard::mayTake() const
{
    return clicking || !item->window()->focusWidget() || itemWithKeyboard(item);
}

QScopedValueRollback<bool> ItemKeyboard::clicked()
{
    return QScopedValueRollback<bool>(clicking, true);
}

const QWidget *itemWithKeyboard(const QWidget *like)
{
    const QWidget *focus = like->window()->focusWidget();
    if (!qobject_cast<const QLineEdit *>(focus))
        return nullptr;
    for (const QWidget *holder = focus->parentWidget(); holder; holder = holder->parentWidget()) {
        if (holder->metaObject() == like->metaObject())
            return holder;
    }
    return nullptr;
}
