"""The input and Nuvirama page's pictures."""

from drawing import *  # noqa: F401,F403

SWITCH_BLUE = (0x3D, 0xA1, 0xFF, 255)
TRACK_OFF = (0x17, 0x1D, 0x24, 255)
CAR_BODY = (0x3A, 0x46, 0x54, 255)
CAR_GLASS = (0x1E, 0x27, 0x31, 255)


def pill_switch(width, height, on, track, knob_colour, edge=None):
    """A rounded track with a round knob at its left (off) or right (on) end;
    the knob of the off state may be a hole with an outline."""
    c = Canvas(width, height)
    h = height / c.scale  # grid units
    r = h / 2
    body = rect(0, 0, 24, h, r)
    knob_x = 24 - r if on else r
    knob = circle(knob_x, r, r * 0.78)
    if knob_colour is None:
        c.fill(minus(body, knob), track)
        if edge:
            c.fill(ring(knob_x, r, r * 0.78 - 0.25, 0.5), edge)
        return c
    c.fill(body, track)
    return c.fill(knob, knob_colour)


def level_switch_off():  # an input of a mixer at level 0
    return pill_switch(80, 41, False, TRACK_OFF, None, GREY)


def level_switch_on():  # an input of a mixer at any other level
    return pill_switch(80, 40, True, SWITCH_BLUE, WHITE)


def speaker_body(c, colour):
    c.fill(rect(4, 9, 8.5, 15, 0.6), colour)
    return c.fill(polygon((8, 9), (13.5, 4.5), (13.5, 19.5), (8, 15)), colour)


def speaker_on():  # mute button: sound on
    c = speaker_body(Canvas(48), WHITE)
    c.fill(ring(13.5, 12, 3.8, 1.5, start=-50, end=50), WHITE)
    return c.fill(ring(13.5, 12, 7.2, 1.5, start=-50, end=50), WHITE)


def speaker_off():  # mute button: muted
    c = speaker_body(Canvas(48), WHITE)
    return c.fill(union(line(16, 9, 21.5, 15, 1.6), line(21.5, 9, 16, 15, 1.6)), RED)


def direction_arrow():  # from the mixers down to the strips
    c = Canvas(23).fill(line(12, 3, 12, 15, 2.6), ACCENT)
    return c.fill(polygon((12, 21.5), (5.5, 13), (18.5, 13)), ACCENT)


def car_speaker_mark():  # a speaker seen from the front, on the car
    c = Canvas(30).fill(circle(12, 12, 10.5), ACCENT_DARK)
    c.fill(ring(12, 12, 7, 1.4), WHITE)
    return c.fill(circle(12, 12, 3), WHITE)


def car_from_above():
    c = Canvas(101, 211)
    h = 211 / c.scale  # about 50 units
    wheel = (0x10, 0x14, 0x19, 255)
    for y in (9, h - 14):
        c.fill(rect(1.2, y, 4.2, y + 7, 1.2), wheel)
        c.fill(rect(19.8, y, 22.8, y + 7, 1.2), wheel)
    c.fill(rect(3, 1, 21, h - 1, 6), CAR_BODY)
    c.fill(frame(3, 1, 21, h - 1, 0.5, 6), GREY)
    # Windscreen, roof and rear window.
    c.fill(polygon((5.5, 13), (18.5, 13), (17, 18), (7, 18)), CAR_GLASS)
    c.fill(rect(7, 19, 17, h - 17, 1.5), (0x33, 0x3F, 0x4C, 255))
    c.fill(polygon((7, h - 16), (17, h - 16), (18.5, h - 12), (5.5, h - 12)), CAR_GLASS)
    # Mirrors and lights.
    c.fill(polygon((3, 15), (0.5, 16.5), (3, 17.5)), CAR_BODY)
    c.fill(polygon((21, 15), (23.5, 16.5), (21, 17.5)), CAR_BODY)
    for x in (6.5, 17.5):
        c.fill(circle(x, 2.6, 1.1), (0xF0, 0xF0, 0xD0, 255))
        c.fill(rect(x - 1.5, h - 2.8, x + 1.5, h - 1.8, 0.4), RED)
    return c


def input_logo():  # rings of sound spreading from a point, and level bars
    c = Canvas(126, 38)
    h = 38 / c.scale
    cy = h / 2
    c.fill(circle(3.6, cy, 1.1), ACCENT)
    for r in (2.2, 3.3):
        c.fill(ring(3.6, cy, r, 0.45), ACCENT)
    for i, top in enumerate((0.35, 0.25, 0.15, 0.3, 0.2, 0.4, 0.3, 0.22)):
        x = 9 + i * 1.8
        c.fill(line(x, cy + (0.5 - top) * h * 0.8, x, cy - (0.5 - top) * h * 0.8, 0.9), ACCENT)
    return c.fill(line(8.2, h - 0.6, 23, h - 0.6, 0.3), ACCENT_DARK)


PNGS = {
    "switch_normal.png": level_switch_off,
    "switch_press.png": level_switch_on,
    "speakon.png": speaker_on,
    "speakoff.png": speaker_off,
    "dir.png": direction_arrow,
    "nuvira_car_spkl.png": car_speaker_mark,
    "nuvira_car.png": car_from_above,
    "InputLogo.png": input_logo,
}
