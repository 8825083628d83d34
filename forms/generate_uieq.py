#!/usr/bin/env python3
"""Writes UIEQ.ui (the EQ panel) and UIEQGraph.ui (its graph) next to this
script.

Both forms repeat one shape many times (16 channel buttons, 31 band rows, 33
markers), so they are written here, and the form files are the output. Run
it after changing a tree: python3 forms/generate_uieq.py. Standard library
only.

The forms set names, parents, layouts, sizes, texts and icons; the classes
set every style, font and visibility.
"""

import os
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
MAX = 16777215
CENTRE = "Qt::AlignCenter"


def sub(parent, tag, text=None, **attributes):
    element = ET.SubElement(parent, tag, attributes)
    if text is not None:
        element.text = str(text)
    return element


def prop(widget, name, kind, *values):
    """One <property>: kind is rect, size, string, set, number or icon."""
    p = sub(widget, "property", name=name)
    if kind == "rect":
        r = sub(p, "rect")
        for tag, value in zip(("x", "y", "width", "height"), values):
            sub(r, tag, value)
    elif kind == "size":
        s = sub(p, "size")
        sub(s, "width", values[0])
        sub(s, "height", values[1])
    elif kind == "string":
        attributes = {"notr": "true"} if len(values) > 1 and values[1] == "notr" else {}
        sub(p, "string", values[0], **attributes)
    elif kind == "icon":
        icon = sub(p, "iconset", resource="../images/images.qrc")
        sub(icon, "normaloff", values[0]).tail = values[0]
    else:
        sub(p, kind, values[0])
    return p


def fixed(widget, width, height):
    prop(widget, "minimumSize", "size", width, height)
    prop(widget, "maximumSize", "size", width, height)


def no_margins(layout, spacing=None):
    if spacing is not None:
        prop(layout, "spacing", "number", spacing)
    for side in ("leftMargin", "topMargin", "rightMargin", "bottomMargin"):
        prop(layout, side, "number", 0)


def form(cls, width, height):
    ui = ET.Element("ui", version="4.0")
    sub(ui, "class", cls)
    top = sub(ui, "widget", **{"class": "QWidget", "name": cls})
    prop(top, "geometry", "rect", 0, 0, width, height)
    return ui, top


def window_title(top):
    prop(top, "windowTitle", "string", "Form", "notr")


def custom_widgets(ui, classes):
    block = sub(ui, "customwidgets")
    for cls, header in classes:
        custom = sub(block, "customwidget")
        sub(custom, "class", cls)
        sub(custom, "extends", "QWidget")
        sub(custom, "header", header)
    sub(ui, "resources")
    sub(ui, "connections")


def item(layout, cls, name):
    return sub(sub(layout, "item"), "widget", **{"class": cls, "name": name})


def spacer(layout, name, width, height):
    s = sub(sub(layout, "item"), "spacer", name=name)
    prop(s, "orientation", "enum", "Qt::Horizontal")
    prop(s, "sizeHint", "size", width, height)


def group(box, layout_cls, layout_name):
    """A group box without a title, and its layout."""
    prop(box, "title", "string", "", "notr")
    return sub(box, "layout", **{"class": layout_cls, "name": layout_name})


def write(ui, name):
    ET.indent(ui, space=" ")
    text = ET.tostring(ui, encoding="unicode")
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n' + text + "\n")


# ---------------------------------------------------------------- the graph

def graph_form():
    ui, top = form("UIEQGraph", 960, 300)
    window_title(top)

    def label(name, x, y, width, height, is_fixed):
        widget = sub(top, "widget", **{"class": "QLabel", "name": name})
        prop(widget, "geometry", "rect", x, y, width, height)
        if is_fixed:
            fixed(widget, width, height)
        prop(widget, "text", "string", "", "notr")
        prop(widget, "alignment", "set", CENTRE)

    label("QR", 520, 120, 8, 8, True)
    label("EQInfo", 380, 60, 200, 23, False)
    label("QL", 430, 120, 8, 8, True)
    label("HLFreq", 700, 200, 61, 23, True)
    names = [f"F_{n}" for n in range(1, 32)] + ["PassH", "PassL"]
    for index, name in enumerate(names):
        marker = sub(top, "widget", **{"class": "UIEQPoint", "name": name})
        prop(marker, "geometry", "rect", 40 + 28 * index, 150, 16, 16)
    custom_widgets(ui, [("UIEQPoint", "pages/eq/UIEQPoint.h")])
    write(ui, "UIEQGraph.ui")


# ---------------------------------------------------------------- the panel

HEADINGS = [("lbID", "标号"), ("lbType", "类型"), ("lbFreq", "频率"), ("lbQ", "Q 值"), ("lbG", "增益"),
            ("lbGMax", "+12dB"), ("lbZero", "0dB"), ("lbGMin", "-12dB"), ("lbR", "直通")]

COMMANDS = [("BtnResetEQ", "重置", ":/images/eqreset.png", False),
            ("BtnResetGain", "直通", ":/images/eqrestore.png", False),
            ("RBGEQ", "图示", ":/images/eq_reset_normal.png", True),
            ("RBPEQ", "参量", ":/images/eq_reset_press.png", False)]


def panel_form():
    ui, top = form("UIEQ", 1015, 521)
    prop(top, "minimumSize", "size", 971, 371)
    window_title(top)
    column = sub(top, "layout", **{"class": "QVBoxLayout", "name": "verticalLayout"})

    strip = item(column, "QWidget", "wgCH")
    strip_row = sub(strip, "layout", **{"class": "QHBoxLayout", "name": "horizontalLayout"})
    no_margins(strip_row)
    for n in range(1, 17):
        button = item(strip_row, "QPushButton", f"BtnEQCH_{n}")
        fixed(button, 20, 20)
        prop(button, "text", "string", n, "notr")
    spacer(strip_row, "horizontalSpacer", 40, 20)
    commands = item(strip_row, "QWidget", "wgEQFun")
    prop(commands, "minimumSize", "size", 0, 19)
    prop(commands, "maximumSize", "size", MAX, 25)
    command_row = sub(commands, "layout", **{"class": "QHBoxLayout", "name": "horizontalLayout_2"})
    no_margins(command_row)
    for name, caption, icon, small_icon in COMMANDS:
        button = item(command_row, "QPushButton", name)
        fixed(button, 90, 23)
        prop(button, "text", "string", caption)
        prop(button, "icon", "icon", icon)
        if small_icon:
            prop(button, "iconSize", "size", 16, 16)

    graph_box = item(column, "QGroupBox", "groupBox")
    prop(graph_box, "minimumSize", "size", 0, 247)
    graph_grid = group(graph_box, "QGridLayout", "gridLayout")
    no_margins(graph_grid)
    graph = sub(sub(graph_grid, "item", row="0", column="0"), "widget", **{"class": "UIEQGraph", "name": "eqGraph"})
    prop(graph, "minimumSize", "size", 951, 247)

    params = item(column, "QGroupBox", "gbEQParam")
    params_row = group(params, "QHBoxLayout", "horizontalLayout_3")
    no_margins(params_row, 0)
    index = item(params_row, "QGroupBox", "gbEqIndex")
    prop(index, "minimumSize", "size", 41, 0)
    index_column = group(index, "QVBoxLayout", "verticalLayout_2")
    no_margins(index_column, 0)
    for name, caption in HEADINGS:
        heading = item(index_column, "QLabel", name)
        prop(heading, "text", "string", caption)
        prop(heading, "alignment", "set", CENTRE)
    for n in range(1, 32):
        item(params_row, "UIEQItem", f"eqItem_{n}")

    custom_widgets(ui, [("UIEQGraph", "pages/eq/UIEQGraph.h"), ("UIEQItem", "pages/eq/UIEQItem.h")])
    write(ui, "UIEQ.ui")


if __name__ == "__main__":
    graph_form()
    panel_form()
