/*
 * Lets pages read input state and put values into widgets without the widgets' signals firing back
 * as if the user had made the change.
 */
#include "PageInput.h"

#include "device/MacData.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QInputEvent>
#include <QLineEdit>
#include <QSignalBlocker>

bool pageInputBlocked()
{
    return gMac.var.progressShown != 0;
}

bool ctrlHeld(const QInputEvent *event)
{
    // A null event leaves just the application's keyboard state to decide.
    const Qt::KeyboardModifiers held = (event ? event->modifiers() : Qt::NoModifier) | QApplication::keyboardModifiers();
    return held.testFlag(Qt::ControlModifier);
}

void showText(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker quiet(edit);
    edit->setText(text);
}

void showIndex(QComboBox *box, int index)
{
    const QSignalBlocker quiet(box);
    // With four entries, index 4 or -2 becomes -1, which clears the selection.
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

void showValue(QAbstractSlider *slider, int value)
{
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
}

void showChecked(QAbstractButton *button, bool checked)
{
    const QSignalBlocker quiet(button);
    button->setChecked(checked);
}

int wheelDelta(const QWheelEvent *event)
{
    const QPoint turn = event->angleDelta();
    // Vertical movement wins; horizontal counts when y is 0.
    return turn.y() != 0 ? turn.y() : turn.x();
}
