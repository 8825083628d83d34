"""The shell's icons: popups, title bars, the function bar and the menus."""

from drawing import *  # noqa: F401,F403


def exclamation(colour):
    return [(line(12, 6.5, 12, 13.5, 2.6), colour), (circle(12, 17.5, 1.5), colour)]


def alert(size):  # outcome of an operation: information
    c = Canvas(size).fill(circle(12, 12, 11), ACCENT)
    c.fill(circle(12, 7, 1.5), WHITE)
    return c.fill(line(12, 10.5, 12, 17.5, 2.6), WHITE)


def alarm(size):  # warning about the current settings
    c = Canvas(size).fill(polygon((12, 1.5), (23, 21.5), (1, 21.5)), AMBER)
    for shape, colour in exclamation(DARK):
        c.fill(shape, colour)
    return c


def usb_connect(size):  # connection messages
    c = Canvas(size).fill(circle(12, 12, 11.5), PANEL)
    return usb_symbol(c, WHITE)


def usb_symbol(c, colour):
    c.fill(line(12, 5.5, 12, 19, 1.6), colour)
    c.fill(polygon((12, 2.5), (14.6, 6.5), (9.4, 6.5)), colour)
    c.fill(line(12, 15.5, 7.5, 12, 1.4), colour)
    c.fill(line(7.5, 12, 7.5, 9.5, 1.4), colour)
    c.fill(circle(7.5, 8.6, 1.6), colour)
    c.fill(line(12, 13.5, 16.5, 10.5, 1.4), colour)
    c.fill(line(16.5, 10.5, 16.5, 8.5, 1.4), colour)
    c.fill(rect(15.1, 6.2, 17.9, 9.0), colour)
    return c.fill(circle(12, 19.5, 2.2), colour)


def minimise(size):
    return Canvas(size).fill(line(6, 17, 18, 17, 2), WHITE)


def maximise(size):
    return Canvas(size).fill(frame(5, 5, 19, 19, 1.8, 1), WHITE)


def restore(size):
    c = Canvas(size).fill(minus(frame(8, 4, 20, 16, 1.8, 1), rect(4, 8, 16, 20)), WHITE)
    return c.fill(frame(4, 8, 16, 20, 1.8, 1), WHITE)


def close(size):
    return Canvas(size).fill(union(line(6, 6, 18, 18, 2), line(18, 6, 6, 18, 2)), WHITE)


def application(c):  # on a Canvas, or as the scalable picture
    c.fill(rect(1, 1, 23, 23, 5), ACCENT_DARK)
    for x, top in ((6, 9), (10, 5), (14, 11), (18, 7)):
        c.fill(line(x, top, x, 18, 2.4), WHITE)
    return c


def plug(size, connected):
    colour = ACCENT if connected else GREY
    gap = 0 if connected else 2.5
    c = Canvas(size)
    # Left half: body with two pins pointing right.
    c.fill(rect(3 - gap, 8, 10 - gap, 16, 1.5), colour)
    c.fill(line(1, 12, 3 - gap, 12, 2), colour)
    c.fill(line(10 - gap, 10, 12 - gap, 10, 1.4), colour)
    c.fill(line(10 - gap, 14, 12 - gap, 14, 1.4), colour)
    # Right half: the socket.
    c.fill(rect(12 + gap, 8, 21 + gap, 16, 1.5), colour)
    c.fill(line(21 + gap, 12, 23, 12, 2), colour)
    if not connected:
        c.fill(line(9, 20, 15, 4, 1.8), RED)
    return c


def menu_lines(size):
    c = Canvas(size)
    for y in (6, 12, 18):
        c.fill(line(4, y, 20, y, 2.2), WHITE)
    return c


def arrow_head(x, y, direction, half=3.5, length=4):
    """A filled triangle whose tip is at (x, y), pointing up (-1) or down (1)."""
    return polygon((x, y), (x - half, y - direction * length), (x + half, y - direction * length))


def factory_reset(size):  # circular arrow
    c = Canvas(size).fill(ring(12, 12, 7.5, 2.2, start=120, end=60), ACCENT_DARK)
    return c.fill(polygon((14.5, 1.5), (19.5, 5.5), (13.5, 9)), ACCENT_DARK)


def firmware(size):  # chip with an arrow up
    c = Canvas(size).fill(frame(5, 5, 19, 19, 1.8, 1.5), ACCENT_DARK)
    for p in (8, 12, 16):
        for shape in (line(p, 2, p, 5, 1.4), line(p, 19, p, 22, 1.4),
                      line(2, p, 5, p, 1.4), line(19, p, 22, p, 1.4)):
            c.fill(shape, ACCENT_DARK)
    c.fill(line(12, 10.5, 12, 16, 1.8), ACCENT_DARK)
    return c.fill(arrow_head(12, 8, -1, 3, 3), ACCENT_DARK)


def language(size):  # globe
    c = Canvas(size).fill(ring(12, 12, 9, 1.8), ACCENT_DARK)
    ellipse = lambda x, y: abs(((x - 12) / 4.0) ** 2 + ((y - 12) / 9.0) ** 2 - 1) <= 0.22
    c.fill(ellipse, ACCENT_DARK)
    c.fill(line(3, 12, 21, 12, 1.6), ACCENT_DARK)
    c.fill(line(5, 7.5, 19, 7.5, 1.4), ACCENT_DARK)
    return c.fill(line(5, 16.5, 19, 16.5, 1.4), ACCENT_DARK)


def about(size):
    c = Canvas(size).fill(ring(12, 12, 9.5, 2), ACCENT_DARK)
    c.fill(circle(12, 7.5, 1.4), ACCENT_DARK)
    return c.fill(line(12, 11, 12, 17, 2.2), ACCENT_DARK)


def transfer(size, upwards, double):
    """A file command: an arrow into (down) or out of (up) a tray; the whole
    machine's commands carry two arrows."""
    c = Canvas(size).fill(polyline([(3, 15), (3, 21), (21, 21), (21, 15)], 2), ACCENT_DARK)
    for x in ((8.5, 15.5) if double else (12,)):
        if upwards:
            c.fill(line(x, 7, x, 17, 2), ACCENT_DARK)
            c.fill(arrow_head(x, 2.5, -1, 3, 5), ACCENT_DARK)
        else:
            c.fill(line(x, 3, x, 12, 2), ACCENT_DARK)
            c.fill(arrow_head(x, 17, 1, 3, 5), ACCENT_DARK)
    return c


def speaker(size, colour, waves, muted):
    c = Canvas(size).fill(polygon((3, 9), (7, 9), (12, 4.5), (12, 19.5), (7, 15), (3, 15)), colour)
    if muted:
        c.fill(union(line(15.5, 9, 21, 15, 1.8), line(21, 9, 15.5, 15, 1.8)), RED)
    for r in range(waves):
        c.fill(ring(12.5, 12, 4 + 3.5 * r, 1.7, start=-45, end=45), colour)
    return c


def step_button(size, plus):
    c = Canvas(size).fill(circle(12, 12, 11), PANEL)
    c.fill(ring(12, 12, 10.5, 1.2), ACCENT)
    c.fill(line(7, 12, 17, 12, 2.2), WHITE)
    if plus:
        c.fill(line(12, 7, 12, 17, 2.2), WHITE)
    return c


def slider_handle(width, height):
    c = Canvas(width, height)
    c.scale = width / 24.0
    grid_height = height / c.scale
    c.fill(rect(1, 1, 23, grid_height - 1, 5), (0xE8, 0xEC, 0xF0, 255))
    return c.fill(line(12, 6, 12, grid_height - 6, 3), ACCENT_DARK)


PNGS = {
    "app.ico": lambda: application(Canvas(32)),
    "alert.png": lambda: alert(48),
    "alarm.png": lambda: alarm(48),
    "usb_connect.png": lambda: usb_connect(32),
    "nar.png": lambda: minimise(40),
    "exp.png": lambda: maximise(40),
    "res.png": lambda: restore(40),
    "clo.png": lambda: close(40),
    "connected.png": lambda: plug(48, True),
    "disconnect.png": lambda: plug(48, False),
    "option24.png": lambda: menu_lines(44),
    "option1.png": lambda: factory_reset(32),
    "option3.png": lambda: firmware(32),
    "option4.png": lambda: language(32),
    "option5.png": lambda: about(32),
    "net_upload.png": lambda: transfer(32, True, False),
    "net_down.png": lambda: transfer(32, False, False),
    "net_upload_all.png": lambda: transfer(32, True, True),
    "net_down_all.png": lambda: transfer(32, False, True),
    "mutepress.png": lambda: speaker(46, ACCENT, 2, False),
    "mutenormal.png": lambda: speaker(46, GREY, 0, True),
    "mutemove.png": lambda: speaker(46, WHITE, 2, False),
    "delay_sub_button_press.png": lambda: step_button(60, False),
    "delay_inc_button_press.png": lambda: step_button(60, True),
    "sbeq.png": lambda: slider_handle(14, 22),
}

# The application icon in the desktop's icon theme, installed beside the
# program under its desktop id (CMakeLists.txt installs the folder).
APP_ID = "com.qv.talvek55r"
THEME = {f"hicolor/{n}x{n}/apps/{APP_ID}.png": (lambda n=n: application(Canvas(n)))
         for n in (16, 22, 24, 32, 48, 64, 128, 256)}
THEME[f"hicolor/scalable/apps/{APP_ID}.svg"] = lambda: application(Scalable())
