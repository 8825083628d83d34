#include "InputEditing.h"

#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>

bool wheelStepsUp(const QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    return (delta.y() != 0 ? delta.y() : delta.x()) > 0;
}

void selectAllAfterPress(QLineEdit *edit)
{
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
}
