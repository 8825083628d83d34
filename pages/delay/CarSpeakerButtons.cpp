/*
 * Pairs speaker types with the push buttons of one car layout and redraws them from the device
 * data. The constructor finds the buttons once, and draw() then hands each type's state to
 * setIcon() and showButton(). Both pass over a type without a button, so a layout may leave
 * positions out.
 */
#include "CarSpeakerButtons.h"

#include "screenkit/CachedIcons.h"
#include "screenkit/DirectChild.h"
#include "screenkit/Styles.h"

#include <algorithm>

namespace {

// Tests isHidden() rather than isVisible(): on a page that is not on screen a widget is not
// visible even though nobody hid it, and comparing that would call setVisible() on each refresh.
// Null is accepted, as a position may have no companion.
void showWidget(QWidget *widget, bool shown)
{
    if (widget && widget->isHidden() == shown)
        widget->setVisible(shown);
}

} // namespace

CarSpeakerButtons::CarSpeakerButtons(QWidget *parent, const CarDrawing &drawing)
    : drawing(drawing)
{
    // A layout asking for more types than the table holds is cut to its size; positions without a
    // button keep a null pointer.
    const int lastType = std::min(drawing.lastType, lastCarSpeakerType);
    for (int type = firstCarSpeakerType; type <= lastType; ++type) {
        QPushButton *button = directChild<QPushButton>(parent, speakerButtonName(type));
        if (button)
            button->setStyleSheet(carSpeakerButtonStyle);
        positions[size_t(type)].button = button;
    }
}

int CarSpeakerButtons::typeOf(const QObject *sender) const
{
    if (!sender)
        return 0;
    const auto found = std::find_if(positions.begin(), positions.end(),
                                     [sender](const Position &position) { return position.button == sender; });
    return found == positions.end() ? 0 : int(found - positions.begin());
}

QPushButton *CarSpeakerButtons::button(int type) const
{
    return type >= 0 && type <= lastCarSpeakerType ? positions[size_t(type)].button : nullptr;
}

void CarSpeakerButtons::setCompanion(int type, QWidget *companion)
{
    if (button(type))
        positions[size_t(type)].companion = companion;
}

void CarSpeakerButtons::draw()
{
    draw(drawing);
}

void CarSpeakerButtons::draw(const CarDrawing &how)
{
    const CarSpeakers speakers = carSpeakers(how);
    for (int type = firstCarSpeakerType; type <= lastCarSpeakerType; ++type) {
        const CarSpeaker &speaker = speakers[size_t(type)];
        // The icon goes on before the button appears, and a hidden button keeps its old one.
        if (speaker.shown)
            setIcon(type, speaker.pressed, speaker.soundOn);
        showButton(type, speaker.shown);
    }
}

void CarSpeakerButtons::setIcon(int type, bool pressed, bool soundOn)
{
    if (!button(type))
        return;
    Position &position = positions[size_t(type)];
    const QString icon = speakerIconPath(type, pressed, soundOn);
    if (icon == position.shownIcon)
        return;
    position.shownIcon = icon;
    position.button->setIcon(cachedIcon(icon));
}

void CarSpeakerButtons::show(int type)
{
    showButton(type, true);
}

void CarSpeakerButtons::showButton(int type, bool shown)
{
    if (!button(type))
        return;
    showWidget(positions[size_t(type)].button, shown);
    showWidget(positions[size_t(type)].companion, shown);
}
