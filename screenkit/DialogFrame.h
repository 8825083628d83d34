#pragma once

#include "Styles.h"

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

