#pragma once

#include "device/SpeakerPositions.h"

#include <QPushButton>
#include <QString>

#include <array>

// The speaker buttons of a car layout, drawn from the device data.
//
// Every car (the delay page, the car-layout delay dialog, the speaker-delay
// panel and its output settings dialog) finds its buttons "speak1" ..
// "speak<lastType>" among a parent's direct children and draws them here:
// the positions that outputs in use carry shown, the rest hidden, each with
// the icon of its side, pressed and sound as CarDrawing asks. The buttons are
// clear: only their icons show on the car. A button's icon and visibility
// are set only when they change, so a refresh neither reloads pictures nor
// moves the keyboard focus.
class CarSpeakerButtons final
{
public:
    CarSpeakerButtons(QWidget *parent, const CarDrawing &drawing);
    CarSpeakerButtons(const CarSpeakerButtons &) = delete;
    CarSpeakerButtons &operator=(const CarSpeakerButtons &) = delete;

    // Every button's click to the host's slot.
    template<typename Host>
    void connectClicks(Host *host, void (Host::*clicked)()) const
    {
        for (const Position &position : positions) {
            if (position.button)
                QObject::connect(position.button, &QPushButton::clicked, host, clicked);
        }
    }
    // The type whose button `sender` is; 0 for anything else.
    int typeOf(const QObject *sender) const;
    QPushButton *button(int type) const;
    // A widget shown and hidden with the button of `type` (a delay edit
    // beside it).
    void setCompanion(int type, QWidget *companion);
    // Draws with the layout's own CarDrawing, or with another.
    void draw();
    void draw(const CarDrawing &drawing);
    // One button: its side's icon as asked, or shown; a type without a
    // button changes nothing.
    void setIcon(int type, bool pressed, bool soundOn);
    void show(int type);

private:
    struct Position
    {
        QPushButton *button = nullptr;
        QWidget *companion = nullptr;
        QString shownIcon;  // empty until drawn
    };

    void showButton(int type, bool shown);

    CarDrawing drawing;
    std::array<Position, lastCarSpeakerType + 1> positions;  // by type, 0 unused
};
