#include "PopupStacking.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

PopupStacking::PopupStacking(QWidget *popup)
    : QObject(popup)
    , popup(popup)
{
    popup->setWindowFlags((popup->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    // A message leaves the keyboard where the user types (a dialog's field
    // among them). Qt reads this once, as the popup's window is made.
    popup->setAttribute(Qt::WA_ShowWithoutActivating);
    popup->installEventFilter(this);
}

void PopupStacking::followTheOpenDialog()
{
    if (!popup->isVisible())
        return;
    QWidget *target = windowToFollow();
    if (!target || target->windowHandle() == popup->windowHandle()->transientParent())
        return;
    becomeTransientFor(target);
    // A modal popup would end its run on hiding; Qt still knows the relation.
    if (!popup->isModal())
        mapAfresh();
}

bool PopupStacking::eventFilter(QObject *watched, QEvent *event)
{
    // By its show event the popup's window exists; it maps only after it.
    if (watched == popup && event->type() == QEvent::Show) {
        if (QWidget *target = windowToFollow())
            becomeTransientFor(target);
    } else if (watched == dialog && event->type() == QEvent::Hide) {
        watch(nullptr);
        followTheOpenDialog();
    }
    return false;
}

QWidget *PopupStacking::ownerWindow() const
{
    QWidget *owner = popup->parentWidget();
    return owner ? owner->window() : nullptr;
}

QWidget *PopupStacking::windowToFollow() const
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal != popup ? modal : ownerWindow();
}

void PopupStacking::becomeTransientFor(QWidget *window)
{
    popup->windowHandle()->setTransientParent(window->windowHandle());
    watch(window == ownerWindow() ? nullptr : window);
}

void PopupStacking::watch(QWidget *window)
{
    if (dialog)
        dialog->removeEventFilter(this);
    dialog = window;
    if (dialog)
        dialog->installEventFilter(this);
}

void PopupStacking::mapAfresh()
{
    popup->hide();
    popup->show();
    popup->raise();
}
