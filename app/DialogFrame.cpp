/*
 * Holds the style sheets the dialogs share and the helpers that give a window its frameless look.
 * A dialog calls applyDialogFrame() after its form is set up, since the size it freezes and the
 * title bar and panel it dresses come from the form.
 */
#include "DialogFrame.h"

#include "UIDialogTitleBar.h"

#include <QPushButton>

const QString dialogStyle = QStringLiteral(
    "background-color:#25303c;color:#ffffff;border-color:#12171b;border-radius:0px;border-width:0px;"
    "border-style: solid;");
const QString panelStyle = QStringLiteral(
    "background-color:#222A31;color:#ffffff;border-color:#222A31;border-radius:0px;border-width:0px;"
    "border-style: solid;");
const QString clearStyle = QStringLiteral("background-color:#00000000;border-width:0px;");
const QString editStyle = QStringLiteral(
    "background-color:#F0F0F0;color:#25303c;border-color:#555E66;border-radius:0px;border-width:0px;"
    "border-style: solid;");
const QString buttonStyle = QStringLiteral(
    "QPushButton {  color: white;  background-color:#25303c;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #12171b;}"
    "QPushButton:hover {  color: white;  background-color:#25303c;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #40ACFF;}"
    "QPushButton:pressed {  color: white;  background-color:#20272E;  border-radius: 3px;  border-width:1px;  "
    "border-style: solid;  border-color: #4c555d;}");

Qt::WindowFlags framelessWindowFlags()
{
    return Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint;
}

void applyDialogFrame(QWidget *dialog)
{
    // Qt hides a widget whose window flags change, so this belongs before the dialog is shown.
    dialog->setWindowFlags(framelessWindowFlags());
    dialog->setFixedSize(dialog->size());
    dialog->setStyleSheet(dialogStyle);
}

void applyDialogFrame(QWidget *dialog, UIDialogTitleBar *titleBar, QWidget *gbCon)
{
    applyDialogFrame(dialog);
    // The dialog's sheet has no selector and so reaches its children too; the panel's own sheet
    // overrides it for the panel and its contents.
    gbCon->setStyleSheet(panelStyle);
    titleBar->setMinButtonHidden(true);
    titleBar->setMaxButtonHidden(true);
}

void keepReturnInFields(QWidget *dialog)
{
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Return would click
    // one. Buttons created after this call are not covered.
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        button->setAutoDefault(false);
}
