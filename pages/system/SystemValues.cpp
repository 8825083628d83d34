/*
 * Reads typed text and arrow keys into values for the system page. Text without a readable number
 * gives an empty result, so the caller can keep the stored value.
 */
#include "SystemValues.h"

#include <algorithm>

std::optional<int> typedNumber(const QString &text, bool withSign)
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (withSign && c == QLatin1Char('-')))
            kept += c;
    }
    bool ok = false;
    // Digits too many for an int also fail here and give an empty result.
    const int number = kept.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

int steppedValue(int value, bool up, int lowest, int highest)
{
    return up ? std::min(value + 1, highest) : std::max(value - 1, lowest);
}

std::optional<bool> arrowKeyStep(int key)
{
    if (key == Qt::Key_Up || key == Qt::Key_Right)
        return true;
    if (key == Qt::Key_Down || key == Qt::Key_Left)
        return false;
    return std::nullopt;
}

std::optional<quint8> typedNoiseGate(const QString &text, const NoiseGateScale &scale)
{
    const std::optional<int> dB = typedNumber(text, true);
    if (!dB)
        return std::nullopt;
    // In 64 bits: a typed number near the int limits must not wrap.
    const qint64 byte = qint64(*dB) + scale.offset;
    // Clamped before narrowing: on the page scale -45 gives 75, -130 gives -10 held at 0, and 5
    // gives 125 held at 100.
    return static_cast<quint8>(std::clamp<qint64>(byte, scale.lowest, scale.highest));
}
