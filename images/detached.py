"""The pictures of the screens that no page opens."""

import math

from drawing import *  # noqa: F401,F403

CARD = (0x2B, 0x36, 0x42, 255)
CARD_EDGE = (0x49, 0x63, 0x76, 255)
AXIS = (0x5A, 0x6B, 0x7C, 255)
BLUETOOTH = (0x1E, 0x88, 0xE5, 255)


def wave(x0, x1, mid, amplitude, cycles, width, inverted):
    """A sine over x0..x1 around the height `mid`; inverted starts downwards
    (y points down on the canvas, so the normal wave starts upwards)."""
    sign = 1 if inverted else -1
    k = 2 * math.pi * cycles / (x1 - x0)
    half = width / 2

    def inside(x, y):
        if not x0 <= x <= x1:
            return False
        t = k * (x - x0)
        slope = sign * amplitude * k * math.cos(t)
        # The vertical distance that makes a stroke of even width.
        return abs(y - (mid + sign * amplitude * math.sin(t))) <= half * math.sqrt(1 + slope * slope)
    return inside


def phase(width, height, inverted):
    """The phase picture behind its label: a card with one and a half turns
    of a sine on an axis, rising for 0 degrees, falling and red for 180."""
    c = Canvas(width, height)
    h = height / c.scale  # the height in grid units
    c.fill(rect(0.3, 0.3, 23.7, h - 0.3, 2.2), CARD_EDGE)
    c.fill(rect(0.9, 0.9, 23.1, h - 0.9, 1.7), CARD)
    mid = h * 0.62
    c.fill(line(3, mid, 21, mid, 0.5), AXIS)
    c.fill(line(3, mid - 8, 3, mid + 8, 0.5), AXIS)
    return c.fill(wave(3, 21, mid, 6, 1.5, 1.6, inverted), RED if inverted else ACCENT)


def high_level_input(size):
    """A level input: a jack plug with its signal stepping out of it."""
    c = Canvas(size)
    c.fill(rect(2, 9, 10, 15, 1.2), GREY)
    c.fill(rect(10, 10.8, 14.5, 13.2), WHITE)
    c.fill(circle(15.2, 12, 1.5), WHITE)
    for x, top in ((18, 8), (20.5, 5), (23, 9)):
        c.fill(line(x, top, x, 16, 1.4), ACCENT)
    return c


def bluetooth(size):
    """The Bluetooth rune in white on a blue lozenge."""
    c = Canvas(size).fill(rect(4, 1, 20, 23, 8), BLUETOOTH)
    rune = union(
        line(11.5, 4.5, 11.5, 19.5, 1.8),
        line(11.5, 4.5, 16, 8.5, 1.8),
        line(16, 8.5, 7.5, 15.5, 1.8),
        line(11.5, 19.5, 16, 15.5, 1.8),
        line(16, 15.5, 7.5, 8.5, 1.8),
    )
    return c.fill(rune, WHITE)


def tray_arrow(size, into):
    """A preset tray with an arrow: out of it (recall) or into it (save)."""
    c = Canvas(size)
    c.fill(polyline([(4, 15), (4, 20.5), (20, 20.5), (20, 15)], 2), WHITE)
    shaft = line(12, 3.5, 12, 14, 2.4)
    if into:
        head = polygon((6.5, 10), (17.5, 10), (12, 16.5))
    else:
        head = polygon((6.5, 8), (17.5, 8), (12, 1.5))
    return c.fill(union(shaft, head), ACCENT)


def aux_cable(size):
    """A low-level input: a cable curving down into a plug with a split tip."""
    c = Canvas(size)
    c.fill(polyline([(3, 4), (8, 9), (8, 12)], 1.6), GREY)
    c.fill(rect(5.5, 12, 10.5, 18, 1), WHITE)
    c.fill(rect(7, 18, 9, 20.5), WHITE)
    c.fill(rect(7.4, 20.5, 8.6, 23), ACCENT)
    for y in (5, 11, 17):
        c.fill(line(14, y, 21, y, 1.4), ACCENT if y == 11 else GREY)
    return c


def player(size):
    """The player: two beamed notes."""
    c = Canvas(size)
    c.fill(union(line(9, 6, 9, 17, 1.5), line(19, 4, 19, 15, 1.5)), WHITE)
    c.fill(polygon((8.3, 5), (19.7, 2.5), (19.7, 6.5), (8.3, 9)), WHITE)
    return c.fill(union(circle(6.8, 17.5, 2.8), circle(16.8, 15.5, 2.8)), ACCENT)


def switched_off(size):
    """Off: the power sign, a broken ring and its stroke, in red."""
    c = Canvas(size)
    c.fill(ring(12, 13, 7.5, 2.2, 120, 60), RED)
    return c.fill(line(12, 3, 12, 12, 2.2), RED)


def step_button(size, plus):
    """A strip's step: a plus or a minus on a filled disc."""
    c = Canvas(size).fill(circle(12, 12, 10.5), ACCENT_DARK)
    sign = line(6.5, 12, 17.5, 12, 2.6)
    if plus:
        sign = union(sign, line(12, 6.5, 12, 17.5, 2.6))
    return c.fill(sign, WHITE)


PNGS = {
    "phase_normal.png": lambda: phase(111, 161, False),
    "phase_press.png": lambda: phase(111, 161, True),
    "mainvol.png": lambda: high_level_input(40),
    "online_bt.png": lambda: bluetooth(40),
    "effect_call.png": lambda: tray_arrow(32, False),
    "effect_save.png": lambda: tray_arrow(32, True),
    "AuxCabel.png": lambda: aux_cable(40),
    "home_local_seff.png": lambda: player(40),
    "exit1.png": lambda: switched_off(40),
    "toning_mv_inc_press.png": lambda: step_button(40, True),
    "toning_mv_sub_press.png": lambda: step_button(40, False),
}
