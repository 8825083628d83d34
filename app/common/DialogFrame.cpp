/*
 * Gives dialogs their shared window behaviour and look. A dialog builds its form first, because
 * both applyDialogFrame overloads freeze the size it has at that moment, and the longer overload
 * adds the panel and title bar on top of the shorter one. The style strings are bare declarations
 * or selector rules, handed to Qt's style sheet parser when they are set.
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
const QString progressBarStyle = QStringLiteral(
    "QSlider::groove:horizontal {border: 0px solid #bbb;}"
    "QSlider::sub-page:horizontal {background:#0d7e9c;border-radius: 0px;margin-top:0px;margin-bottom:0px;}"
    "QSlider::add-page:horizontal {background: rgb(34, 45, 55);border: 0px solid #777;border-radius: 0px;"
    "margin-top:0px;margin-bottom:0px;}"
    "QSlider::handle:horizontal {background: #00484848;width:0px;border: 0px solid #00484848;border-radius: 0px;"
    "margin-top:0px;margin-bottom:0px;}"
    "QSlider::handle:horizontal:hover { background: #00484848;width: 0px;border: 0px solid #00484848;"
    "border-radius: 0px;margin-top:0px;margin-bottom:0px;}");

// Qt::Window makes a dialog that has a parent a window of its own instead of a child drawn inside
// that parent.
Qt::WindowFlags framelessWindowFlags()
{
    return Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint;
}

void applyDialogFrame(QWidget *dialog)
{
    // Changing the flags of a visible widget hides it, so this belongs before the dialog is shown.
    dialog->setWindowFlags(framelessWindowFlags());
    // Minimum and maximum both become the current size; a form laid out at 400 by 300 stays 400 by
    // 300.
    dialog->setFixedSize(dialog->size());
    dialog->setStyleSheet(dialogStyle);
}

void applyDialogFrame(QWidget *dialog, UIDialogTitleBar *titleBar, QWidget *gbCon)
{
    applyDialogFrame(dialog);
    // The panel needs its own sheet because dialogStyle, set on the dialog, also reaches its
    // descendants; the nearer sheet wins.
    gbCon->setStyleSheet(panelStyle);
    titleBar->setMinButtonHidden(true);
    titleBar->setMaxButtonHidden(true);
}

void keepReturnInFields(QWidget *dialog)
{
    // The search goes through all levels of children but finds just the buttons that exist now, so
    // buttons created later keep their auto-default setting.
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        button->setAutoDefault(false);
}
