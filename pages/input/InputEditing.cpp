/*
 * Reads the wheel's direction and defers select-all until control returns to the event loop.
 */
#include "InputEditing.h"

#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>

bool wheelStepsUp(const QWheelEvent *event)
{
    return wheelDelta(event) > 0;
}

void selectAllAfterPress(QLineEdit *edit)
{
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
}
