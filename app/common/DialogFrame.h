#pragma once

#include <QString>
#include <Qt>

class QWidget;
class UIDialogTitleBar;

// The frame every window of the program shares: no system frame, its own
// title bar, a fixed size and the dark theme's style sheets.

// Qt::Window | FramelessWindowHint | WindowSystemMenuHint |
// WindowMinimizeButtonHint | WindowMaximizeButtonHint (0xE801).
Qt::WindowFlags framelessWindowFlags();

// Frameless flags, the size fixed at the form's current size, dialogStyle.
void applyDialogFrame(QWidget *dialog);
// The same for a dialog with a title bar and a content panel gbCon: the
// panel on panelStyle, and only the title bar's close button shown.
void applyDialogFrame(QWidget *dialog, UIDialogTitleBar *titleBar, QWidget *gbCon);

// No push button of the dialog, its title bar's included, answers Return:
// Return in a text field is handled by the field's own slot alone.
void keepReturnInFields(QWidget *dialog);

extern const QString dialogStyle;  // the dialog itself and its title bar
extern const QString panelStyle;   // gbCon and other background panels
extern const QString clearStyle;   // labels on a panel, title-bar label and buttons
extern const QString editStyle;    // text fields
extern const QString buttonStyle;  // a dialog's push buttons
// A flat progress bar without a handle: the done part in #0d7e9c, the rest darker.
extern const QString progressBarStyle;
