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


PNGS = {
    "eq_reset_normal.png": lambda: reset_zero(24),
    "eq_reset_press.png": lambda: reset_changed(24),
    "eq_reset_APnormal.png": lambda: reset_all_pass(24),
    "handlenormal.png": lambda: slider_handle(GREY),
    "handlepress.png": lambda: slider_handle(ACCENT),
}
