"""The EQ, crossover, output-strip and delay pages' pictures."""

from drawing import *  # noqa: F401,F403
from shell import speaker
from system import padlock

SPEAKER_GREY = (0x5A, 0x66, 0x73, 255)
SPEAKER_RED = (0xE0, 0x2B, 0x2B, 255)
SPEAKER_STRIKE = (0x1C, 0x21, 0x27, 255)
CAR_BODY = (0x4A, 0x52, 0x5C, 255)
CAR_EDGE = (0x6E, 0x78, 0x84, 255)
CAR_GLASS = (0x2A, 0x31, 0x39, 255)
CAR_ROOF = (0x3E, 0x46, 0x4F, 255)
CAR_SEAT = (0x5C, 0x65, 0x70, 255)
TYRE = (0x1C, 0x21, 0x27, 255)


def facing(shape, side):
    """A shape drawn facing right, turned to face `side` (where the sound goes)."""
    turns = {
        "right": lambda x, y: (x, y),
        "left": lambda x, y: (24 - x, y),
        "down": lambda x, y: (y, 24 - x),
        "up": lambda x, y: (24 - y, x),
    }[side]
    return lambda x, y: shape(*turns(x, y))


def car_speaker(size, side, current, muted=False):
    """A position on the car: a disc with a speaker that faces into the car;
    grey, or red for the current output's. A muted output's speaker sends no
    waves and is struck through."""
    c = Canvas(size).fill(circle(12, 12, 11.5), SPEAKER_RED if current else SPEAKER_GREY)
    c.fill(ring(12, 12, 10.3, 1.0), (0xFF, 0xFF, 0xFF, 90))
    cone = polygon((5, 10), (8, 10), (12.5, 6), (12.5, 18), (8, 14), (5, 14))
    c.fill(facing(cone, side), WHITE)
    if muted:
        c.fill(line(5.5, 5.5, 18.5, 18.5, 2.4), SPEAKER_STRIKE)
        c.fill(line(5.5, 5.5, 18.5, 18.5, 1.2), WHITE)
        return c
    for r in (3.5, 6.5):
        c.fill(facing(ring(12.5, 12, r, 1.4, start=-50, end=50), side), WHITE)
    return c


def car(width, height):
    """A car seen from above, front at the top."""
    c = Canvas(width, height)
    h = height / c.scale  # the height in grid units
    mid = 12
    # Wheels under the body, mirrors beside the windscreen.
    for x in (2.2, 21.8):
        for y in (0.2 * h, 0.77 * h):
            c.fill(rect(x - 1.6, y - 2.6, x + 1.6, y + 2.6, 0.9), TYRE)
    c.fill(polygon((2.4, 0.33 * h), (0.8, 0.35 * h), (0.8, 0.37 * h), (3.2, 0.37 * h)), CAR_EDGE)
    c.fill(polygon((21.6, 0.33 * h), (23.2, 0.35 * h), (23.2, 0.37 * h), (20.8, 0.37 * h)), CAR_EDGE)
    # The body, its bonnet and boot lines.
    c.fill(rect(2.6, 0.4, 21.4, h - 0.4, 5.5), CAR_EDGE)
    c.fill(rect(3.1, 0.9, 20.9, h - 0.9, 5.0), CAR_BODY)
    c.fill(line(7, 0.08 * h, 7, 0.25 * h, 0.35), CAR_EDGE)
    c.fill(line(17, 0.08 * h, 17, 0.25 * h, 0.35), CAR_EDGE)
    # Windscreen, roof and rear window.
    c.fill(polygon((5.2, 0.3 * h), (18.8, 0.3 * h), (17.4, 0.39 * h), (6.6, 0.39 * h)), CAR_GLASS)
    c.fill(rect(6.2, 0.4 * h, 17.8, 0.8 * h, 1.5), CAR_ROOF)
    c.fill(polygon((6.4, 0.81 * h), (17.6, 0.81 * h), (18.6, 0.88 * h), (5.4, 0.88 * h)), CAR_GLASS)
    # Side windows.
    for x0, x1 in ((4.6, 5.6), (18.4, 19.4)):
        c.fill(rect(x0, 0.41 * h, x1, 0.79 * h, 0.4), CAR_GLASS)
    # Seats, two in front and a bench behind.
    for x in (mid - 3.2, mid + 3.2):
        c.fill(rect(x - 2.2, 0.45 * h, x + 2.2, 0.56 * h, 1.0), CAR_SEAT)
    c.fill(rect(mid - 5.4, 0.64 * h, mid + 5.4, 0.74 * h, 1.0), CAR_SEAT)
    return c


def reset_arrow(size, colour):
    """A band's reset button: an open circle with an arrow head, as "back to 0 dB"."""
    c = Canvas(size).fill(ring(12, 13, 7.5, 2.6, 120, 60), colour)
    # The arrow head at the ring's open end, pointing along it.
    return c.fill(polygon((11.5, 1.5), (17.5, 5.2), (11.5, 9.5)), colour)


def reset_zero(size):  # the gain is at 0 dB: nothing to restore yet
    return reset_arrow(size, GREY)


def reset_changed(size):  # the gain differs from 0 dB
    return reset_arrow(size, ACCENT)


def reset_all_pass(size):  # an all-pass band: the gain is fixed
    c = Canvas(size).fill(ring(12, 12, 8.5, 2.4), GREY)
    return c.fill(line(5, 19, 19, 5, 2.4), GREY)


def slider_handle(colour):
    """The gain slider's handle, 16 x 12 pixels."""
    c = Canvas(16, 12).fill(rect(1, 1, 23, 17, 4), colour)
    return c.fill(line(6, 9, 18, 9, 1.6), DARK)


def bell(cx, cy, width, height, thickness):
    """A band's bell curve, as a stroke: y = cy - height * exp(-((x - cx) / width)^2)."""
    import math

    def inside(x, y):
        crest = cy - height * math.exp(-((x - cx) / width) ** 2)
        return abs(y - crest) <= thickness / 2
    return inside


def eq_reset():  # reset all bands: a bell flattened by a turning arrow
    c = Canvas(24).fill(ring(12, 13, 7.5, 2.2, 120, 60), WHITE)
    c.fill(polygon((11.5, 1.8), (17.5, 5.4), (11.5, 9.5)), WHITE)
    return c.fill(line(9, 13, 15, 13, 1.8), WHITE)


def eq_restore():  # restore the saved gains: a bell coming back
    c = Canvas(24).fill(minus(bell(13, 16, 4.5, 9, 2.0), lambda x, y: x < 4 or x > 22), WHITE)
    c.fill(line(3, 20, 7.5, 20, 2.0), WHITE)
    return c.fill(polygon((1, 20), (5, 16.5), (5, 23.5)), WHITE)


def eq_bypass():  # bypass: a straight line through, the bell dimmed beneath
    c = Canvas(24).fill(minus(bell(12, 16, 4.5, 9, 1.6), lambda x, y: x < 3 or x > 21), (0, 0, 0, 110))
    c.fill(line(2, 16, 19, 16, 2.2), DARK)
    return c.fill(polygon((23, 16), (18, 12), (18, 20)), DARK)


def eq_logo():  # the graph's watermark: a response curve over bars in a ring
    c = Canvas(100)
    c.fill(ring(12, 12, 10.5, 0.9), GREY)
    for i, height in enumerate((3.0, 5.0, 7.5, 5.5, 8.5, 6.0, 4.0)):
        x = 6 + i * 2
        c.fill(line(x, 17, x, 17 - height, 1.0), ACCENT_DARK)
    c.fill(minus(bell(9, 12.5, 2.6, 5.5, 0.9), lambda x, y: x < 3.5 or x > 20.5), ACCENT)
    return c


def turned(shape, degrees, cx=12, cy=12):
    """A shape turned about (cx, cy), clockwise on the screen."""
    import math
    a = math.radians(degrees)
    cos, sin = math.cos(a), math.sin(a)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        return shape(cx + dx * cos + dy * sin, cy - dx * sin + dy * cos)
    return inside


def chain(c, colour, cy=12, gap=0.0, degrees=0.0):
    """Two links of a chain side by side; with a gap they part."""
    left = frame(2.5 - gap, cy - 4, 13.5 - gap, cy + 4, 1.8, 4)
    right = frame(10.5 + gap, cy - 4, 21.5 + gap, cy + 4, 1.8, 4)
    return c.fill(turned(union(left, right), degrees, 12, cy), colour)


def crossover_link(on):  # the left/right link: a chain, lit while linked
    return chain(Canvas(48), ACCENT if on else GREY, degrees=-45)


def crossover_lock(on):  # the output lock: a padlock, shut and lit while locked
    c = Canvas(48)
    if on:
        return padlock(c, 5, 4, 14, ACCENT)
    k = 14 / 12.0
    cx = 5 + 6 * k
    # The shackle lifted out of the body on its right leg.
    c.fill(ring(cx + 1, 4 + 2.2 * k, 3 * k, 1.4 * k, 0, 180), GREY)
    c.fill(line(cx + 1 + 3 * k, 4 + 2.2 * k, cx + 1 + 3 * k, 4 + 5.5 * k, 1.4 * k), GREY)
    c.fill(rect(5 + 1.5 * k, 4 + 5.5 * k, 5 + 10.5 * k, 4 + 12 * k, 1.2 * k), GREY)
    return c.fill(circle(cx, 4 + 8.7 * k, 1.1 * k), DARK)


def crossover_reset():  # the channel reset: a turning arrow around a dash
    c = Canvas(48).fill(ring(12, 12.5, 8, 2.2, 130, 70), WHITE)
    c.fill(polygon((13, 1.5), (19, 4.8), (13, 8.8)), WHITE)
    return c.fill(line(8.5, 12.5, 15.5, 12.5, 2.2), WHITE)


def volume_link(on):  # a strip's volume link: a chain, parted while off
    c = Canvas(64, 32)
    return chain(c, WHITE if on else GREY, cy=6, gap=0 if on else 1.6)


def alarm_outline():  # the channel reset's question: a warning triangle in outline
    c = Canvas(80).fill(frame_triangle(), AMBER)
    c.fill(line(12, 8.5, 12, 14.5, 2.2), AMBER)
    return c.fill(circle(12, 18, 1.3), AMBER)


def frame_triangle():
    outer = polygon((12, 1.5), (23, 21.5), (1, 21.5))
    inner = polygon((12, 5.6), (19.6, 19.6), (4.4, 19.6))
    return minus(outer, inner)


PNGS = {
    "eq_reset_normal.png": lambda: reset_zero(24),
    "eq_reset_press.png": lambda: reset_changed(24),
    "eq_reset_APnormal.png": lambda: reset_all_pass(24),
    "handlenormal.png": lambda: slider_handle(GREY),
    "handlepress.png": lambda: slider_handle(ACCENT),
    "left_normal.png": lambda: car_speaker(80, "right", False),
    "left_press.png": lambda: car_speaker(80, "right", True),
    "right_normal.png": lambda: car_speaker(80, "left", False),
    "right_press.png": lambda: car_speaker(80, "left", True),
    "top_normal.png": lambda: car_speaker(80, "down", False),
    "top_press.png": lambda: car_speaker(80, "down", True),
    "down_normal.png": lambda: car_speaker(80, "up", False),
    "down_press.png": lambda: car_speaker(80, "up", True),
    "left_normal_mute.png": lambda: car_speaker(80, "right", False, True),
    "left_press_mute.png": lambda: car_speaker(80, "right", True, True),
    "right_normal_mute.png": lambda: car_speaker(80, "left", False, True),
    "right_press_mute.png": lambda: car_speaker(80, "left", True, True),
    "top_normal_mute.png": lambda: car_speaker(80, "down", False, True),
    "top_press_mute.png": lambda: car_speaker(80, "down", True, True),
    "down_normal_mute.png": lambda: car_speaker(80, "up", False, True),
    "down_press_mute.png": lambda: car_speaker(80, "up", True, True),
    "delayset_mcar.png": lambda: car(401, 561),
    "eqreset.png": eq_reset,
    "eqrestore.png": eq_restore,
    "eqth.png": eq_bypass,
    "logo_eq.png": eq_logo,
    "outlinknormal.png": lambda: crossover_link(False),
    "outlinkpress.png": lambda: crossover_link(True),
    "outlocknormal.png": lambda: crossover_lock(False),
    "outlockpress.png": lambda: crossover_lock(True),
    "outreset.png": crossover_reset,
    "ch_link_normal.png": lambda: volume_link(False),
    "ch_link_press.png": lambda: volume_link(True),
    "alarmline.png": alarm_outline,
}
