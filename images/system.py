"""The system page's pictures."""

from drawing import *  # noqa: F401,F403

FAINT_ACCENT = (0x40, 0xAC, 0xFF, 70)
FAINT_WHITE = (0xFF, 0xFF, 0xFF, 40)
TRACK = (0x12, 0x17, 0x1B, 255)


# ---------------------------------------------------------------- sources
# White glyphs on a clear ground: the button's own style gives the colour
# behind them (highlighted or not).

def digital(size):  # a square wave
    return Canvas(size).fill(polyline([(2.5, 16), (6.5, 16), (6.5, 8), (11.5, 8), (11.5, 16), (16.5, 16),
                                       (16.5, 8), (21.5, 8)], 2), WHITE)


def high_level(size):  # a loudspeaker with its sound
    c = Canvas(size).fill(rect(3, 9, 7, 15, 0.5), WHITE)
    c.fill(polygon((7, 9), (12, 5), (12, 19), (7, 15)), WHITE)
    c.fill(ring(13, 12, 4, 1.6, -50, 50), WHITE)
    return c.fill(ring(13, 12, 8, 1.6, -50, 50), WHITE)


def aux(size):  # a jack plug
    body = rect(2, 9, 9, 15, 1.5)
    sleeve = minus(rect(9, 10.2, 19, 13.8), union(rect(12.6, 9, 13.4, 15), rect(16.1, 9, 16.9, 15)))
    tip = polygon((19, 10.2), (20.5, 10.2), (22.5, 12), (20.5, 13.8), (19, 13.8))
    return Canvas(size).fill(union(body, sleeve, tip), WHITE)


def bluetooth_rune(dx=0.0, k=1.0):
    points = [(9, 7.5), (15, 16.5), (12, 19.5), (12, 4.5), (15, 7.5), (9, 16.5)]
    return polyline([(12 + (x - 12) * k + dx, 12 + (y - 12) * k) for x, y in points], 1.8 * k)


def bluetooth(size):
    return Canvas(size).fill(bluetooth_rune(), WHITE)


def bluetooth_otg(size):  # the rune beside a USB plug
    c = Canvas(size).fill(bluetooth_rune(-5, 0.8), WHITE)
    c.fill(frame(14, 9, 21, 19, 1.4, 1), WHITE)
    c.fill(rect(15.5, 5, 19.5, 9), WHITE)
    c.fill(rect(16.2, 6.2, 17.2, 7.4), DARK)
    return c.fill(rect(17.8, 6.2, 18.8, 7.4), DARK)


def source_off(size):  # a power symbol
    c = Canvas(size).fill(ring(12, 13, 7, 2, 125, 55), WHITE)
    return c.fill(line(12, 4, 12, 12, 2), WHITE)


# ---------------------------------------------------------------- switches
# Drawn at twice the icon size they are shown at; 24 units across.

def selector(width, knob_right):  # the digital input: coaxial (left) or optical (right)
    c = Canvas(width, width // 2).fill(rect(1, 1.5, 23, 10.5, 4.5), TRACK)
    c.fill(frame(1, 1.5, 23, 10.5, 0.8, 4.5), GREY)
    return c.fill(circle(18 if knob_right else 6, 6, 3.6), ACCENT)


def toggle(width, on):  # the mixing source's auto detection
    c = Canvas(width, width // 2).fill(rect(1, 1.5, 23, 10.5, 4.5), ACCENT_DARK if on else TRACK)
    c.fill(frame(1, 1.5, 23, 10.5, 0.8, 4.5), ACCENT if on else GREY)
    return c.fill(circle(18 if on else 6, 6, 3.6), WHITE)


def arrow(size, open_):  # the follow boxes' drop-down arrow
    if open_:
        return Canvas(size).fill(polyline([(6, 15), (12, 9), (18, 15)], 2.8), ACCENT)
    return Canvas(size).fill(polyline([(6, 9), (12, 15), (18, 9)], 2.8), WHITE)


# ---------------------------------------------------------------- backgrounds

def effect_ground(width, height):  # behind a user group's or a scene file's name
    c = Canvas(width, height)
    tall = 24.0 * height / width
    base = tall - 1.2
    peaks = [0.4, 0.9, 0.6, 1.0, 0.5, 0.8, 0.3, 0.7, 0.9, 0.4, 0.6, 0.8, 0.5, 0.3]
    step = 24.0 / (len(peaks) + 1)
    for i, peak in enumerate(peaks):
        x = step * (i + 1)
        c.fill(line(x, base, x, base - peak * 1.6, 0.35), FAINT_ACCENT)
    return c


def noise_ground(width, height):  # behind the noise gate's threshold
    c = Canvas(width, height)
    tall = 24.0 * height / width
    middle = tall / 2
    # Quiet hiss cut off below the gate line, a loud burst let through.
    for i, level in enumerate([0.3, 0.5, 0.2, 0.4, 2.6, 3.2, 2.2, 2.8, 0.3, 0.4, 0.2, 0.5]):
        x = 1.5 + i * 1.9
        c.fill(line(x, middle - level, x, middle + level, 0.5), FAINT_WHITE if level < 1 else FAINT_ACCENT)
    return c.fill(line(0.5, middle - 1.2, 23.5, middle - 1.2, 0.15), FAINT_ACCENT)


# The advanced buttons show their caption across their middle: the glyphs
# keep to the top of a tall picture, one unit a pixel.
ADV_WIDTH, ADV_HEIGHT = 24, 40


def padlock(c, x0, y0, size, colour=WHITE):
    """A padlock in the square of `size` units at (x0, y0)."""
    k = size / 12.0
    cx = x0 + 6 * k
    c.fill(ring(cx, y0 + 4 * k, 3 * k, 1.4 * k, 0, 180), colour)
    c.fill(line(cx - 3 * k, y0 + 4 * k, cx - 3 * k, y0 + 5.5 * k, 1.4 * k), colour)
    c.fill(line(cx + 3 * k, y0 + 4 * k, cx + 3 * k, y0 + 5.5 * k, 1.4 * k), colour)
    c.fill(rect(x0 + 1.5 * k, y0 + 5.5 * k, x0 + 10.5 * k, y0 + 12 * k, 1.2 * k), colour)
    return c.fill(circle(cx, y0 + 8.7 * k, 1.1 * k), DARK)


def machine_lock():
    c = Canvas(ADV_WIDTH, ADV_HEIGHT).fill(frame(4, 2, 13, 11, 1.2, 1.2), WHITE)
    for y in (4.5, 6.5, 8.5):
        c.fill(line(1.5, y, 4, y, 0.9), WHITE)
    return padlock(c, 13, 3, 9, ACCENT)


def data_lock():
    return padlock(Canvas(ADV_WIDTH, ADV_HEIGHT), 6, 0.5, 12)


def factory_reset():
    c = Canvas(ADV_WIDTH, ADV_HEIGHT).fill(ring(12, 7, 4.5, 1.5, 40, 320), WHITE)
    return c.fill(polygon((14.6, 1.6), (18.4, 4.4), (14.2, 5.9)), WHITE)


PNGS = {
    "DIGTAL.png": lambda: digital(30),
    "HILEVEL.png": lambda: high_level(30),
    "AUX1.png": lambda: aux(30),
    "BLUE.png": lambda: bluetooth(30),
    "BLUEOTG.png": lambda: bluetooth_otg(30),
    "CLOSE.png": lambda: source_off(30),
    "switchL.png": lambda: selector(56, False),
    "switchR.png": lambda: selector(56, True),
    "switch1_normal.png": lambda: toggle(80, False),
    "switch1_press.png": lambda: toggle(80, True),
    "downarrowready.png": lambda: arrow(15, False),
    "downarrowyes.png": lambda: arrow(15, True),
    "effbg.png": lambda: effect_ground(159, 48),
    "misc_adv_f1.png": lambda: noise_ground(148, 48),
    "misc_adv_f2.png": machine_lock,
    "misc_adv_f3.png": data_lock,
    "misc_adv_f4.png": factory_reset,
}
