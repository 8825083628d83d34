#pragma once

#include "screenkit/PageInput.h"

#include <QString>

class QLineEdit;
class QWheelEvent;

// Habits the editors of the input and Nuvirama page share, besides those of
// every page (PageInput.h).

// A wheel turn steps up for a positive delta, down for any other.
bool wheelStepsUp(const QWheelEvent *event);

// Selects the whole text once the edit has handled the press that is being
// delivered, so that typing replaces the value.
void selectAllAfterPress(QLineEdit *edit);
