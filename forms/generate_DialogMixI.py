#!/usr/bin/env python3
"""Writes DialogMixI.ui, the input mixing dialog's form, next to this script.

The form holds a grid of twelve source rows by ten output columns of level
cells, each row led by its caption button, with the output labels below;
its objects follow a few regular rules, written here once instead of by
hand. Run it after changing a rule: python3 forms/generate_DialogMixI.py.
It needs nothing beyond Python's standard library.
"""

import os

from uiwriter import Writer

HERE = os.path.dirname(os.path.abspath(__file__))
MAX = 16777215
SOURCES = 12
OUTPUTS = 10
CELL = (87, 30)

# Caption and picture of the row of source r - 1.
ROWS = [(f"高电平{r}", "mainvol.png") for r in range(1, 11)] + [
    ("蓝牙左", "online_bt.png"),
    ("蓝牙右", "online_bt.png"),
]


def grid_item(w, kind, name, row, column):
    w.open(f'<item row="{row}" column="{column}">')
    w.open(f'<widget class="{kind}" name="{name}">')


def end_grid_item(w):
    w.close("</widget>")
    w.close("</item>")


def icon(w, picture):
    path = f":/images/{picture}"
    w.prop("icon", [f'<iconset resource="../images/images.qrc"><normaloff>{path}</normaloff>{path}</iconset>'])


def caption(w, r):
    text, picture = ROWS[r]
    grid_item(w, "QPushButton", f"btnMCH_{r + 1}", r, 0)
    w.policy("Expanding", "Expanding")
    w.sizes(CELL)
    w.text("text", text)
    icon(w, picture)
    w.size("iconSize", 20, 20)
    end_grid_item(w)


def cells(w, r):
    for c in range(1, OUTPUTS + 1):
        grid_item(w, "UIMixItemI", f"M{r + 1}_CH_{c}", r, c)
        w.sizes(CELL)
        end_grid_item(w)


def output_labels(w):
    grid_item(w, "QLabel", "label", SOURCES, 0)
    w.policy("Expanding", "Expanding")
    w.sizes(CELL)
    w.text("text", "")
    end_grid_item(w)
    for c in range(1, OUTPUTS + 1):
        grid_item(w, "QLabel", f"lbch_{c}", SOURCES, c)
        w.sizes(CELL)
        w.font(13)
        w.text("text", f"CH{c}")
        w.alignment("Qt::AlignCenter")
        end_grid_item(w)


def form():
    w = Writer()
    w.begin_form("QDialog", "DialogMixI", 1046, 497)
    w.sizes(minimum=(1040, 440))
    w.text("windowTitle", "Dialog")
    w.layout("QVBoxLayout", "verticalLayout", spacing=0, margins=(0, 0, 0, 0))

    w.open("<item>")
    w.open('<widget class="UIDialogTitleBar" name="titleBar" native="true">')
    w.sizes((0, 30), (MAX, 30))
    w.close("</widget>")
    w.close("</item>")

    w.item_widget("QGroupBox", "gbCon")
    w.policy("Expanding", "Expanding")
    w.sizes(minimum=(1041, 461))
    w.text("title", "")
    w.layout("QGridLayout", "gridLayout")
    for r in range(SOURCES):
        caption(w, r)
        cells(w, r)
    output_labels(w)
    w.close("</layout>")  # gridLayout
    w.end_item_widget()  # gbCon

    w.close("</layout>")  # verticalLayout
    return w.end_form([("UIDialogTitleBar", "screenkit/UIDialogTitleBar.h", True),
                       ("UIMixItemI", "pages/mixer/UIMixItemI.h", False)],
                      ["../images/images.qrc"])


if __name__ == "__main__":
    with open(os.path.join(HERE, "DialogMixI.ui"), "w", encoding="utf-8") as out:
        out.write(form())
