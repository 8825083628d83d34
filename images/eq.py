"""The EQ, crossover, output-strip and delay pages' pictures."""

from drawing import *  # noqa: F401,F403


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


PNGS = {
    "eq_reset_normal.png": lambda: reset_zero(24),
    "eq_reset_press.png": lambda: reset_changed(24),
    "eq_reset_APnormal.png": lambda: reset_all_pass(24),
    "handlenormal.png": lambda: slider_handle(GREY),
    "handlepress.png": lambda: slider_handle(ACCENT),
    "eqreset.png": eq_reset,
    "eqrestore.png": eq_restore,
    "eqth.png": eq_bypass,
    "logo_eq.png": eq_logo,
}
