#pragma once

#include <QString>

class QAbstractButton;
class QFont;
class QIcon;
class QLineEdit;
class QWheelEvent;
class QWidget;

// Habits the editors of the input and Nuvirama page share.

// The characters of a typed value that can form a number: "-", "." and the
// digits, in their order, so that a shown unit ("dB", "Hz") drops out.
QString numberCharacters(const QString &text);

// A wheel turn steps up for a positive delta, down for any other.
bool wheelStepsUp(const QWheelEvent *event);

// Selects the whole text once the edit has handled the press that is being
// delivered, so that typing replaces the value.
void selectAllAfterPress(QLineEdit *edit);

// Sets a look only when it changes: a style sheet or an icon set again would
// re-polish or repaint the widget for nothing at every refresh.
void showStyle(QWidget *widget, const QString &sheet);
void showIcon(QAbstractButton *button, const QIcon &icon);

QFont yaHeiFont(int pixelSize);
