#!/usr/bin/env python3
"""Draws the program's pictures, writes them next to this script and lists
them in images.qrc; the pictures an area installs into the desktop's icon
theme go below hicolor/, outside the resources.

Run it after changing a drawing: python3 images/generate.py [area ...]
(the areas are the modules below; all of them when none is named; the
resource list always names every picture). It needs nothing beyond Python's
standard library. Every picture is drawn on a 24-unit grid, scaled to its
pixel size and anti-aliased by supersampling.
"""

import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

# Each area keeps its pictures in a module of its own: PNGS maps a file name
# to a function that draws it; THEME, where an area has one, does the same
# for the pictures installed into the icon theme.
AREAS = ["shell", "eq", "mixer", "input", "system", "detached"]


def pictures(table):
    named = {}
    for area in AREAS:
        for name, draw in getattr(importlib.import_module(area), table, {}).items():
            if name in named:
                sys.exit(f"{name} is drawn by both {named[name][0]} and {area}")
            named[name] = (area, draw)
    return named


def write_resource_list(names):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '    <qresource prefix="/images">']
    lines += [f"        <file>{name}</file>" for name in sorted(names)]
    lines += ['    </qresource>', '</RCC>', '']
    with open(os.path.join(HERE, "images.qrc"), "w") as out:
        out.write("\n".join(lines))


def main(areas):
    unknown = set(areas) - set(AREAS)
    if unknown:
        sys.exit(f"no such area: {', '.join(sorted(unknown))}")
    named = pictures("PNGS")
    for name, (area, draw) in list(named.items()) + list(pictures("THEME").items()):
        if areas and area not in areas:
            continue
        picture = draw()
        if name.endswith(".ico"):
            picture.write_ico(name)
        elif name.endswith(".svg"):
            picture.write_svg(name)
        else:
            picture.write_png(name)
    write_resource_list(named)


if __name__ == "__main__":
    main(sys.argv[1:])
