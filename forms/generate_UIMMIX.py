#!/usr/bin/env python3
"""Writes UIMMIX.ui, the mixer page's form, next to this script.

The form holds 29 source rows of a note edit, a caption button and 16 level
cells, and a caption bar under them; its 612 objects follow a few regular
rules, written here once instead of by hand. Run it after changing a rule:
python3 forms/generate_UIMMIX.py. It needs nothing beyond Python's standard
library.
"""

import os

from uiwriter import Writer

HERE = os.path.dirname(os.path.abspath(__file__))
MAX = 16777215
ROWS = 29
COLUMNS = 16

# The layout of row r is ROW_LAYOUTS[r - 1].
ROW_LAYOUTS = [
    "horizontalLayout", "horizontalLayout_14", "horizontalLayout_25", "horizontalLayout_26",
    "horizontalLayout_27", "horizontalLayout_28", "horizontalLayout_29", "horizontalLayout_30",
    "horizontalLayout_10", "horizontalLayout_2", "horizontalLayout_3", "horizontalLayout_4",
    "horizontalLayout_6", "horizontalLayout_7", "horizontalLayout_8", "horizontalLayout_9",
    "horizontalLayout_11", "horizontalLayout_12", "horizontalLayout_13", "horizontalLayout_15",
    "horizontalLayout_16", "horizontalLayout_17", "horizontalLayout_18", "horizontalLayout_19",
    "horizontalLayout_20", "horizontalLayout_21", "horizontalLayout_22", "horizontalLayout_23",
    "horizontalLayout_24",
]

# The form's own captions of the sources; the page puts its captions in the
# current language in their place.
ROW_CAPTIONS = (
    [f"高电平{r}" for r in range(1, 17)]
    + ["低电平左", "低电平右", "蓝牙左", "蓝牙右", "数字左", "数字右"]
    + ["星穹声道前左", "星穹声道前右", "星穹声道中置", "星穹声道左环绕", "星穹声道右环绕",
       "星穹声道左超低", "星穹声道右超低"]
)

CENTRE = "Qt::AlignCenter"
RIGHT = "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter"


def row(w, r):
    w.item_widget("QGroupBox", f"gbMixCh_{r}")
    w.text("title", "")
    w.layout("QHBoxLayout", ROW_LAYOUTS[r - 1], margins=(6, 0, 6, 0))

    w.item_widget("QLineEdit", f"leNote_{r}")
    w.policy("Preferred", "MinimumExpanding")
    w.sizes((80, 19), (90, 19))
    w.end_item_widget()

    w.item_widget("QPushButton", f"btnMCH_{r}")
    w.policy("Expanding", "Preferred")
    w.sizes((120, 20), (120, 200))
    w.text("text", ROW_CAPTIONS[r - 1])
    w.size("iconSize", 20, 20)
    w.end_item_widget()

    for c in range(1, COLUMNS + 1):
        w.item_widget("UIMixItemI", f"M{r}_CH_{c}")
        w.sizes((60, 20), (600, 200))
        w.end_item_widget()

    w.close("</layout>")
    w.end_item_widget()


def caption_bar(w):
    w.item_widget("QGroupBox", "gbOutCh")
    w.sizes(maximum=(MAX, 40))
    w.text("title", "")
    w.layout("QHBoxLayout", "horizontalLayout_31", margins=(6, 0, 6, 0))

    w.item_widget("QLabel", "lbNote")
    w.policy("Expanding", "Expanding")
    w.sizes((80, 30), (80, 30))
    w.font(9)
    w.text("text", "调音师便签")
    w.alignment(CENTRE)
    w.end_item_widget()

    w.item_widget("QGroupBox", "groupBox_2")
    w.sizes((110, 0), (110, MAX))
    w.text("title", "")
    w.alignment(RIGHT)
    w.layout("QHBoxLayout", "horizontalLayout_5", spacing=2, margins=(0, 0, 0, 0))
    w.item_widget("QLabel", "lbCol")
    w.policy("Expanding", "Expanding")
    w.sizes((40, 20), (MAX, 200))
    w.text("text", "同轴")
    w.alignment(RIGHT)
    w.end_item_widget()
    w.item_widget("QPushButton", "btnOCSelect")
    w.sizes((28, 28), (28, 28))
    w.text("text", "")
    w.end_item_widget()
    w.close("</layout>")
    w.end_item_widget()

    w.item_widget("QLabel", "lbCar")
    w.policy("Expanding", "Expanding")
    w.sizes((0, 0), (0, 0))
    w.text("text", "适用车型")
    w.alignment(CENTRE)
    w.end_item_widget()

    w.item_widget("QLineEdit", "leCar")
    w.policy("Expanding", "Expanding")
    w.sizes((0, 28), (0, 30))
    w.end_item_widget()

    for c in range(1, COLUMNS + 1):
        w.item_widget("QLabel", f"lbch_{c}")
        w.sizes((60, 20), (600, 200))
        w.font(11, "微软雅黑")
        w.text("text", f"OUT{c}")
        w.alignment(CENTRE)
        w.end_item_widget()

    w.close("</layout>")
    w.end_item_widget()


def form():
    w = Writer()
    w.begin_form("QWidget", "UIMMIX", 1260, 1003)
    w.sizes(minimum=(1260, 350))
    w.text("windowTitle", "Form")
    w.layout("QVBoxLayout", "verticalLayout_2", spacing=0, margins=(0, 0, 0, 0))

    w.item_widget("QGroupBox", "gbCon")
    w.policy("Expanding", "Expanding")
    w.sizes(minimum=(500, 461))
    w.text("title", "")
    w.layout("QVBoxLayout", "verticalLayout", spacing=0, margins=(0, 0, 0, 0))

    w.item_widget("QGroupBox", "groupBox")
    w.sizes((0, 0), (MAX, 0))
    w.text("title", "")
    w.end_item_widget()

    # The rows wait in the scroll area until the page has dressed them.
    w.item_widget("DeferredScrollArea", "scrollArea")
    w.prop("widgetResizable", ["<bool>true</bool>"])
    w.open('<widget class="QWidget" name="scrollAreaWidgetContents">')
    w.geometry(0, 0, 1276, 932)
    w.layout("QVBoxLayout", "verticalLayout_3", spacing=0, margins=(0, 0, 0, 0))
    for r in range(1, ROWS + 1):
        row(w, r)
    w.close("</layout>")
    w.close("</widget>")
    w.end_item_widget()

    caption_bar(w)

    w.close("</layout>")  # verticalLayout
    w.end_item_widget()  # gbCon
    w.close("</layout>")  # verticalLayout_2
    return w.end_form([("UIMixItemI", "pages/mixer/UIMixItemI.h", False),
                       ("DeferredScrollArea", "screenkit/DeferredScrollArea.h", True, "QScrollArea")])


if __name__ == "__main__":
    with open(os.path.join(HERE, "UIMMIX.ui"), "w", encoding="utf-8") as out:
        out.write(form())
