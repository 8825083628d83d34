"""The mixer page's pictures."""

from drawing import *  # noqa: F401,F403

TRACK_OFF = (0x3A, 0x45, 0x51, 255)
KNOB_OFF = (0x9A, 0xA5, 0xB1, 255)


def switch(width, height, on):
    """A slide switch: the knob right on a coloured track when on, left on a
    dark one when off."""
    c = Canvas(width, height)
    h = height / c.scale  # the height in grid units
    r = h / 2 - 0.6
    c.fill(rect(0.6, 0.6, 23.4, h - 0.6, r), ACCENT if on else TRACK_OFF)
    knob_x = 23.4 - r if on else 0.6 + r
    return c.fill(circle(knob_x, h / 2, r - 1.1), WHITE if on else KNOB_OFF)


PNGS = {
    "1switch_normal.png": lambda: switch(64, 32, False),
    "2switch_press.png": lambda: switch(64, 32, True),
}
