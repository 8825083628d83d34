"""Shapes, colours and the canvas the icon drawings share."""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4  # per axis, per pixel

# The dark theme's colours.
ACCENT = (0x40, 0xAC, 0xFF, 255)
ACCENT_DARK = (0x0D, 0x7E, 0x9C, 255)
WHITE = (0xFF, 0xFF, 0xFF, 255)
GREY = (0x8A, 0x96, 0xA3, 255)
PANEL = (0x25, 0x30, 0x3C, 255)
AMBER = (0xF5, 0xA6, 0x23, 255)
RED = (0xE0, 0x55, 0x55, 255)
DARK = (0x17, 0x1D, 0x24, 255)


# Shapes: functions of a point (x, y) in grid units that say whether it is inside.
# The simple ones also know their SVG element (`svg`, given the colour), so a
# drawing made of them can be written as a scalable picture too.

def _number(value):
    return f"{value:g}"


def _paint(colour, attribute="fill"):
    r, g, b, a = colour
    paint = f'{attribute}="#{r:02x}{g:02x}{b:02x}"'
    return paint if a == 255 else paint + f' {attribute}-opacity="{_number(a / 255)}"'


def _scalable(inside, element):
    inside.svg = element
    return inside


def circle(cx, cy, r):
    return _scalable(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                     lambda colour: f'<circle cx="{_number(cx)}" cy="{_number(cy)}" r="{_number(r)}" '
                                    f'{_paint(colour)}/>')


def ring(cx, cy, r, width, start=None, end=None):
    """A circle's outline; with start/end (degrees, counter-clockwise from
    3 o'clock, y pointing down) only that arc."""
    inner, outer = r - width / 2, r + width / 2

    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if not inner * inner <= d2 <= outer * outer:
            return False
        if start is None:
            return True
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return (angle - start) % 360 <= (end - start) % 360
    return inside


def rect(x0, y0, x1, y1, radius=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        dx = max(x0 + radius - x, 0, x - (x1 - radius))
        dy = max(y0 + radius - y, 0, y - (y1 - radius))
        return dx * dx + dy * dy <= radius * radius
    return _scalable(inside, lambda colour: f'<rect x="{_number(x0)}" y="{_number(y0)}" '
                                            f'width="{_number(x1 - x0)}" height="{_number(y1 - y0)}" '
                                            f'rx="{_number(radius)}" {_paint(colour)}/>')


def frame(x0, y0, x1, y1, width, radius=0.0):
    outer = rect(x0, y0, x1, y1, radius)
    inner = rect(x0 + width, y0 + width, x1 - width, y1 - width, max(radius - width, 0))
    return lambda x, y: outer(x, y) and not inner(x, y)


def line(x0, y0, x1, y1, width):
    """A segment with round ends."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1e-9
    half = width / 2

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= half * half
    return _scalable(inside, lambda colour: f'<line x1="{_number(x0)}" y1="{_number(y0)}" x2="{_number(x1)}" '
                                            f'y2="{_number(y1)}" stroke-width="{_number(width)}" '
                                            f'stroke-linecap="round" {_paint(colour, "stroke")}/>')


def polygon(*points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    corners = " ".join(f"{_number(x)},{_number(y)}" for x, y in points)
    return _scalable(inside, lambda colour: f'<polygon points="{corners}" fill-rule="evenodd" {_paint(colour)}/>')


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def polyline(points, width):
    """Round-ended segments through the points, in order."""
    return union(*(line(x0, y0, x1, y1, width) for (x0, y0), (x1, y1) in zip(points, points[1:])))


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def _write(name, data):
    path = os.path.join(HERE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


class Canvas:
    def __init__(self, width, height=None):
        self.width = width
        self.height = height or width
        self.scale = self.width / 24.0
        self.pixels = [[(0.0, 0.0, 0.0, 0.0)] * self.width for _ in range(self.height)]

    def fill(self, shape, colour):
        """Paints a shape given in grid units over what is there."""
        r, g, b, a = (c / 255.0 for c in colour)
        step = 1.0 / SAMPLES
        for py in range(self.height):
            row = self.pixels[py]
            for px in range(self.width):
                hits = 0
                for sy in range(SAMPLES):
                    gy = (py + (sy + 0.5) * step) / self.scale
                    for sx in range(SAMPLES):
                        gx = (px + (sx + 0.5) * step) / self.scale
                        if shape(gx, gy):
                            hits += 1
                if not hits:
                    continue
                alpha = a * hits / (SAMPLES * SAMPLES)
                dr, dg, db, da = row[px]
                out = alpha + da * (1 - alpha)
                if out > 0:
                    blend = lambda src, dst: (src * alpha + dst * da * (1 - alpha)) / out
                    row[px] = (blend(r, dr), blend(g, dg), blend(b, db), out)
        return self

    def rgba_rows(self):
        for row in self.pixels:
            yield bytes(round(channel * 255) for pixel in row for channel in pixel)

    def write_png(self, name):
        raw = b"".join(b"\x00" + row for row in self.rgba_rows())

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
        _write(name, data)

    def write_ico(self, name):
        """One 32-bit image in the classic bitmap form, bottom row first."""
        rows = list(self.rgba_rows())
        xor = b"".join(
            b"".join(bytes((row[i + 2], row[i + 1], row[i], row[i + 3])) for i in range(0, len(row), 4))
            for row in reversed(rows))
        mask_stride = ((self.width + 31) // 32) * 4
        mask = bytes(mask_stride * self.height)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height * 2, 1, 32, 0,
                           len(xor) + len(mask), 0, 0, 0, 0)
        image = info + xor + mask
        entry = struct.pack("<BBBBHHII", self.width % 256, self.height % 256, 0, 0, 1, 32, len(image), 6 + 16)
        _write(name, struct.pack("<HHH", 0, 1, 1) + entry + image)


class Scalable:
    """The same drawing as a Canvas, written as SVG on the 24-unit grid: only
    shapes that know their element can be painted on it."""

    def __init__(self):
        self.elements = []

    def fill(self, shape, colour):
        self.elements.append(shape.svg(colour))
        return self

    def write_svg(self, name):
        lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">']
        lines += [f"  {element}" for element in self.elements]
        lines += ["</svg>", ""]
        _write(name, "\n".join(lines).encode())
