#pragma once

#include <QString>

class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QFont;
class QIcon;
class QInputEvent;
class QLineEdit;
class QWheelEvent;
class QWidget;

// The habits every page and screen shares when it shows a stored value or
// takes the user's input.
//
// A value shown from the device data is set with the widget's signals
// blocked: only what the user does writes, so a refresh never stores or sends
// anything. A stored byte that a list has no entry for shows no entry and
// stays as stored.

// True while a transfer runs: the pages then take no input, since an edit
// would be marked as sent by the end-of-transfer snapshot and never reach the
// device.
bool pageInputBlocked();

// Ctrl held, as the event says or as the application knows it.
bool ctrlHeld(const QInputEvent *event);

void showText(QLineEdit *edit, const QString &text);
// An index outside the list shows no entry.
void showIndex(QComboBox *box, int index);
void showValue(QAbstractSlider *slider, int value);
void showChecked(QAbstractButton *button, bool checked);

// The turn of a wheel event: vertical, or horizontal for a wheel that turns
// only sideways; above 0 steps up, anything else down.
int wheelDelta(const QWheelEvent *event);

// The characters of a typed value that can form a number: "-", "." and the
// digits, in their order, so that a shown unit ("dB", "Hz") drops out.
QString numberCharacters(const QString &text);

// Sets a look only when it changes: a style sheet or an icon set again would
// re-polish or repaint the widget for nothing at every refresh.
void showStyle(QWidget *widget, const QString &sheet);
void showIcon(QAbstractButton *button, const QIcon &icon);

// The pages' font, "Microsoft YaHei", at a size in pixels.
QFont yaHeiFont(int pixelSize);
