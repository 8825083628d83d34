/*
 * Applies the shared window flags, fixed size and style sheets, the longer overload building on
 * the shorter one.
 */
#include "DialogFrame.h"

#include "UIDialogTitleBar.h"

#include <QPushButton>


Qt::WindowFlags framelessWindowFlags()
{
    return Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint;
}

void applyDialogFrame(QWidget *dialog)
{
    dialog->setWindowFlags(framelessWindowFlags());
    // size() must already be the form's, so setupUi has to run first.
    dialog->setFixedSize(dialog->size());
    dialog->setStyleSheet(dialogStyle);
}

void applyDialogFrame(QWidget *dialog, UIDialogTitleBar *titleBar, QWidget *gbCon)
{
    applyDialogFrame(dialog);
    gbCon->setStyleSheet(panelStyle);
    titleBar->setMinButtonHidden(true);
    titleBar->setMaxButtonHidden(true);
}

void keepReturnInFields(QWidget *dialog)
{
    // The search is recursive but finds only buttons that exist now; ones added later keep their
    // setting.
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        button->setAutoDefault(false);
}
