/*
 * Offers the pages small helpers for showing values and reading input. The value setters block the
 * widget's signals for the length of one call, while the style and icon setters compare before
 * they touch the widget.
 */
#include "PageInput.h"

#include "device/MacData.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QIcon>
#include <QInputEvent>
#include <QLineEdit>
#include <QSignalBlocker>

bool pageInputBlocked()
{
    return gMac.var.progressShown != 0;
}

bool ctrlHeld(const QInputEvent *event)
{
    // A null event adds no modifier, which leaves the application's own state to decide.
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
    // In a list of 5 entries index 4 is shown, while 5 becomes -1, which clears the selection.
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
    // Vertical wins when both axes turn: (40, -120) gives -120, and (120, 0) gives 120.
    return turn.y() != 0 ? turn.y() : turn.x();
}

QString numberCharacters(const QString &text)
{
    QString kept;
    for (const QChar character : text) {
        // isDigit() also accepts digits of other scripts, hence the ASCII limit. "-12.5 dB" leaves
        // "-12.5", but "1-2" stays "1-2", so the result need not be a number.
        if (character.isDigit() && character.unicode() < 0x80)
            kept += character;
        else if (character == QLatin1Char('-') || character == QLatin1Char('.'))
            kept += character;
    }
    return kept;
}

void showStyle(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

void showIcon(QAbstractButton *button, const QIcon &icon)
{
    // Copies of one icon share a key; the same picture loaded anew has another key and is set
    // again.
    if (button->icon().cacheKey() != icon.cacheKey())
        button->setIcon(icon);
}

QFont yaHeiFont(int pixelSize)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(pixelSize);
    return font;
}
