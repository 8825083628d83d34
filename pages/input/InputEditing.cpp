#include "InputEditing.h"

#include <QAbstractButton>
#include <QFont>
#include <QIcon>
#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>

QString numberCharacters(const QString &text)
{
    QString kept;
    for (const QChar character : text) {
        if (character.isDigit() && character.unicode() < 0x80)
            kept += character;
        else if (character == QLatin1Char('-') || character == QLatin1Char('.'))
            kept += character;
    }
    return kept;
}

bool wheelStepsUp(const QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    return (delta.y() != 0 ? delta.y() : delta.x()) > 0;
}

void selectAllAfterPress(QLineEdit *edit)
{
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
}

void showStyle(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

void showIcon(QAbstractButton *button, const QIcon &icon)
{
    if (button->icon().cacheKey() != icon.cacheKey())
        button->setIcon(icon);
}

QFont yaHeiFont(int pixelSize)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(pixelSize);
    return font;
}
