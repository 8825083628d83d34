#!/usr/bin/env python3
"""Writes UIMSYS.ui, the system page's form, next to this script.

The page repeats a few shapes (source columns, source cells, effect cells,
boxes around one button), so the tree is written here once, with those
shapes as functions, and the form file is its output. Run it after changing
the tree: python3 forms/generate_uimsys.py. Standard library only.

The form sets names, parents, layouts, sizes, policies, fonts, alignments and
texts; the page class sets every style, range, validator and visibility.
"""

import os
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
MAX = 16777215
DEFAULT = -1  # the style's margin

CENTRE = "Qt::AlignCenter"
RIGHT = "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter"
LEFT = "Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter"
BOTTOM_CENTRE = "Qt::AlignBottom|Qt::AlignHCenter"


# ---------------------------------------------------------------- the tree

class Widget:
    def __init__(self, cls, name, props=(), layout=None, children=()):
        self.cls, self.name, self.props = cls, name, list(props)
        self.layout, self.children = layout, list(children)


class Layout:
    def __init__(self, cls, name, props=(), items=(), stretch=None):
        self.cls, self.name, self.props = cls, name, list(props)
        self.items, self.stretch = list(items), stretch


class Spacer:
    def __init__(self, name, vertical, width, height, size_type="Expanding"):
        self.name, self.vertical = name, vertical
        self.width, self.height, self.size_type = width, height, size_type


class Cell:
    """An item of a grid layout."""

    def __init__(self, thing, row, column, rows=1, columns=1):
        self.thing, self.row, self.column = thing, row, column
        self.rows, self.columns = rows, columns


_spacers = {"h": 0, "v": 0}


def hspacer(width, height, size_type="Expanding"):
    _spacers["h"] += 1
    number = _spacers["h"]
    name = "horizontalSpacer" if number == 1 else f"horizontalSpacer_{number}"
    return Spacer(name, False, width, height, size_type)


def vspacer(width, height):
    _spacers["v"] += 1
    number = _spacers["v"]
    name = "verticalSpacer" if number == 1 else f"verticalSpacer_{number}"
    return Spacer(name, True, width, height)


# ---------------------------------------------------------------- properties

def minimum(w, h):
    return ("minimumSize", ("size", w, h))


def maximum(w, h):
    return ("maximumSize", ("size", w, h))


def fixed(w, h):
    return [minimum(w, h), maximum(w, h)]


def policy(h, v, hs=0, vs=0):
    return ("sizePolicy", ("policy", h, v, hs, vs))


def font(points, bold=False):
    return ("font", ("font", points, bold))


def align(alignment):
    return ("alignment", ("set", alignment))


def text(value):
    return ("text", ("string", value))


def title():
    return ("title", ("string", ""))


def spacing(n):
    return [("spacing", ("number", n))]


def margins(left, top, right, bottom):
    return [("leftMargin", ("number", left)), ("topMargin", ("number", top)),
            ("rightMargin", ("number", right)), ("bottomMargin", ("number", bottom))]


def grid_spacing(horizontal, vertical):
    return [("horizontalSpacing", ("number", horizontal)), ("verticalSpacing", ("number", vertical))]


def flat(*groups):
    out = []
    for group in groups:
        out.extend(group if isinstance(group, list) else [group])
    return out


# ---------------------------------------------------------------- widgets

def group(name, props=(), layout=None, children=()):
    return Widget("QGroupBox", name, flat(*props, title()), layout, children)


def label(name, caption, *props):
    return Widget("QLabel", name, flat(*props, text(caption)))


def button(name, *props, caption=""):
    return Widget("QPushButton", name, flat(*props, text(caption)))


def slider(name, *props):
    return Widget("QSlider", name, flat(*props, ("orientation", ("enum", "Qt::Horizontal")),
                                        ("tickPosition", ("enum", "QSlider::NoTicks"))))


def edit(name, *props, caption=None):
    extra = [text(caption)] if caption is not None else []
    return Widget("QLineEdit", name, flat(*props, *extra))


def combo(name):
    return Widget("QComboBox", name, fixed(80, 20))


def vline(name):
    return Widget("QFrame", name, [("frameShape", ("enum", "QFrame::VLine")),
                                   ("frameShadow", ("enum", "QFrame::Raised"))])


def hbox(name, items, props=(), stretch=None):
    return Layout("QHBoxLayout", name, flat(*props), items, stretch)


def vbox(name, items, props=(), stretch=None):
    return Layout("QVBoxLayout", name, flat(*props), items, stretch)


def grid(name, cells, props=()):
    return Layout("QGridLayout", name, flat(*props), cells)


# ---------------------------------------------------------------- band 1

def source_cell(cell, layout, btn, caption_name, caption, spacers, first_column=False, ignored=False):
    """A source button above its caption."""
    caption_props = [fixed(80, 16), align(CENTRE)]
    if ignored:
        caption_props.insert(1, policy("Minimum", "Preferred"))
    cells = []
    btn_widget = button(btn, fixed(80, 35), policy("Minimum", "Preferred"))
    caption_widget = label(caption_name, caption, *caption_props)
    if first_column:
        cells = [Cell(btn_widget, 0, 0), Cell(caption_widget, 1, 0)]
    else:
        (lw, lh), (rw, rh), size_type = spacers
        cells = [Cell(btn_widget, 0, 0, 1, 3), Cell(hspacer(lw, lh, size_type), 1, 0),
                 Cell(caption_widget, 1, 1), Cell(hspacer(rw, rh, size_type), 1, 2)]
    props = [fixed(80, 60)]
    if ignored:
        props.append(policy("Ignored", "Ignored"))
    return group(cell, props, grid(layout, cells, [grid_spacing(0, 5), margins(0, 0, 0, 1)]))


MAIN_CELL_SPACERS = ((28, 12), (29, 12), "Expanding")
MIX_CELL_SPACERS = ((29, 12), (28, 13), "Expanding")


def source_column(column, layout, width, vertical_spacing, cell, follow, box, level_slider,
                  level_edit, level_row, spacers, first=False):
    """A main source: its cell, effect-follow combo box and level."""
    follow_label = label(follow, "音效跟随", fixed(80, 16), align(BOTTOM_CENTRE))
    follow_box = combo(box)
    level = slider(level_slider, minimum(0, 16), maximum(MAX, 16), policy("Expanding", "Fixed", 5, 0))
    level_text = edit(level_edit, fixed(50, 16), policy("Expanding", "Fixed", 1, 2), align(CENTRE))
    placed = {
        follow: Cell(follow_label, 0, 1, 1, 2),
        box: Cell(follow_box, 1, 1, 1, 2),
        level_slider: Cell(level, level_row, 0, 1, 2),
        level_edit: Cell(level_text, level_row, 2),
    }
    order = [level_edit, follow, level_slider, box] if first else [follow, box, level_slider, level_edit]
    cells = [cell] + [placed[name] for name in order]
    cells += [Cell(vspacer(20, 20), row, col, rows, 1) for row, col, rows in spacers]
    return group(column, [minimum(width, 100), maximum(width, MAX)],
                 grid(layout, cells, [grid_spacing(6, vertical_spacing), margins(0, 10, 0, 10)]))


def main_source_row():
    title_column = group("groupBox_36", [policy("Preferred", "Preferred")], vbox("verticalLayout_7", [
        vspacer(20, 22),
        label("label", "主音源选择", fixed(130, 16), font(9), align(CENTRE)),
        vspacer(20, 23),
        group("groupBox_53", [minimum(90, 24), maximum(MAX, 24), align(RIGHT)], hbox("horizontalLayout_42", [
            label("lbCol", "同轴", minimum(31, 20), maximum(MAX, 200), policy("Expanding", "Expanding"),
                  align(RIGHT)),
            button("btnOCSelect", fixed(28, 24)),
            label("lbCol_2", "光纤", minimum(31, 20), maximum(MAX, 200), policy("Expanding", "Expanding"),
                  align(LEFT)),
        ], [spacing(1), margins(0, 0, 0, 0)])),
    ], [margins(0, 10, 0, 10)]))

    columns = [
        source_column("groupBox_52", "gridLayout_7", 162, 0,
                      Cell(source_cell("groupBox_40", "gridLayout_2", "MDbtn", "label_4", "数字", None,
                                       first_column=True, ignored=True), 0, 0, 4, 1),
                      "label_16", "comboBox_4", "horizontalSlider_2", "lineEdit_2", 7,
                      [(2, 2, 4), (4, 0, 1)], first=True),
        source_column("groupBox_48", "gridLayout_13", 162, 1,
                      Cell(source_cell("groupBox_42", "gridLayout_5", "MHbtn", "label_6", "高电平",
                                       MAIN_CELL_SPACERS), 0, 0, 3, 1),
                      "label_14", "comboBox_2", "horizontalSlider_3", "lineEdit_3", 5, [(3, 0, 1), (2, 2, 2)]),
        source_column("groupBox_49", "gridLayout_12", 163, 0,
                      Cell(source_cell("groupBox_43", "gridLayout_6", "MAbtn", "label_7", "低电平",
                                       MAIN_CELL_SPACERS), 0, 0, 3, 1),
                      "label_15", "comboBox_3", "horizontalSlider_4", "lineEdit_4", 5, [(3, 0, 1), (2, 2, 2)]),
        source_column("groupBox_39", "gridLayout_14", 162, 0,
                      Cell(source_cell("groupBox_41", "gridLayout_4", "MBbtn", "label_5", "蓝牙",
                                       MAIN_CELL_SPACERS), 0, 0, 3, 1),
                      "label_13", "comboBox", "horizontalSlider_5", "lineEdit_5", 4, [(3, 0, 1), (2, 2, 2)]),
    ]
    sources = group("groupBox_50", [minimum(0, 100), policy("Expanding", "Expanding", 5, 0)],
                    hbox("horizontalLayout_40", columns, [spacing(50), margins(0, 0, 0, 0)]))

    def about(name, caption, column):
        if column == 0:
            return label(name, caption, minimum(131, 30), maximum(131, MAX), font(10), align(RIGHT))
        extra = [policy("Preferred", "Preferred")] if name == "lbCPY" else []
        return label(name, caption, minimum(112, 30), maximum(112, MAX), *extra, font(10), align(LEFT))

    about_rows = [("lbMACTitle", "软件版本：", "lbMAC", "自行添加故事"),
                  ("lbSWVTitle", "软件版本：", "lbSWV", "软件版本："),
                  ("lbHDVTitle", "硬件版本：", "lbHDV", "软件版本："),
                  ("lbCPYTitle", "软件版权：", "lbCPY", "自行添加故事")]
    about_cells = []
    for row, (left, left_text, right, right_text) in enumerate(about_rows):
        about_cells += [Cell(about(left, left_text, 0), row, 0), Cell(about(right, right_text, 1), row, 1)]
    about_box = group("groupBox_54", [minimum(255, 0), maximum(255, MAX), policy("Preferred", "Expanding")],
                      grid("gridLayout_15", about_cells, [grid_spacing(0, 1), margins(0, 0, 0, 0)]))

    return group("groupBox_34", [policy("Preferred", "Expanding")], hbox("horizontalLayout_39", [
        title_column, sources, vline("line"), about_box,
    ], [spacing(0), margins(0, 0, 0, 0)]))


def mixing_source_row():
    cells = [
        source_cell("groupBox_38", "gridLayout_3", "ADbtn", "label_8", "数字",
                    ((29, 12), (28, 13), "Ignored"), ignored=True),
        source_cell("groupBox_45", "gridLayout_9", "AHbtn", "label_10", "高电平", MIX_CELL_SPACERS),
        source_cell("groupBox_46", "gridLayout_10", "AAbtn", "label_11", "低电平", MIX_CELL_SPACERS),
        source_cell("groupBox_44", "gridLayout_8", "ABbtn", "label_9", "蓝牙", MIX_CELL_SPACERS),
        source_cell("groupBox_47", "gridLayout_11", "CLSbtn", "label_12", "关闭", MIX_CELL_SPACERS),
    ]
    sources = group("groupBox_51", [minimum(0, 80), policy("Expanding", "Expanding")],
                    hbox("horizontalLayout_41", cells, [spacing(80), margins(10, 0, 60, 1)]))

    auto_detect = group("groupBox_56", [], hbox("horizontalLayout_44", [
        label("label_17", "混音音源自动检测", fixed(143, 20)),
        label("lbCol_3", "关", minimum(32, 20), maximum(MAX, 30), policy("Expanding", "Expanding", 1, 0),
              align(RIGHT)),
        button("btnOCSelect_2", minimum(0, 0), maximum(MAX, MAX), policy("Minimum", "Fixed"),
               ("iconSize", ("size", 40, 20))),
        label("lbCol_4", "开", minimum(32, 20), maximum(MAX, 30), policy("Expanding", "Expanding", 1, 0),
              align(LEFT)),
    ], [spacing(1), margins(10, 0, 0, 0)]))
    attenuation = group("groupBox_55", [], grid("gridLayout", [
        Cell(label("label_2", "主音源音量衰减", minimum(143, 20), maximum(MAX, 20)), 0, 0, 1, 2),
        Cell(slider("horizontalSlider", policy("Expanding", "Fixed", 5, 2)), 1, 0),
        Cell(edit("lineEdit", minimum(50, 0), maximum(50, MAX), policy("Expanding", "Fixed", 1, 2),
                  align(CENTRE)), 1, 1),
    ], [margins(10, 3, 10, 3)]))
    switches = group("groupBox_37", [minimum(255, 0), maximum(255, MAX), policy("Preferred", "Expanding", 2, 0)],
                     vbox("verticalLayout_6", [auto_detect, attenuation], [spacing(0), margins(0, 0, 0, 0)]))

    return group("groupBox_35", [policy("Expanding", "Expanding")], hbox("horizontalLayout_45", [
        label("label_3", "辅助音源选择", fixed(130, 16), policy("Expanding", "Preferred"), align(CENTRE)),
        sources, vline("line_2"), switches,
    ], [spacing(0), margins(0, 0, 0, 0)]))


def band_1():
    rows = group("groupBox_33", [minimum(0, 180), policy("Expanding", "Preferred", 5, 0)],
                 vbox("verticalLayout_5", [main_source_row(), mixing_source_row()], [spacing(1), margins(0, 0, 0, 0)]))
    spare = group("groupBox_3", [minimum(0, 180), maximum(0, MAX), policy("Expanding", "Preferred", 3, 0)],
                  vbox("verticalLayout_9", [], [spacing(1), margins(0, 0, 0, 0)]))
    return group("gbSysFun_1", [minimum(1251, 180), policy("Preferred", "Expanding", 0, 3)],
                 hbox("horizontalLayout_38", [rows, spare], [spacing(1), margins(0, 0, 0, 0)], stretch="3,0"))


# ---------------------------------------------------------------- bands 2 and 3

EFFECT_CELLS = [
    ("gbs", "horizontalLayout_7", "gbEff_1", "horizontalLayout_23", "btnEff_1"),
    ("groupBox_4", "horizontalLayout_14", "gbEff_2", "horizontalLayout_24", "btnEff_2"),
    ("groupBox_5", "horizontalLayout_15", "gbEff_3", "horizontalLayout_25", "btnEff_3"),
    ("groupBox_6", "horizontalLayout_16", "gbEff_4", "horizontalLayout_26", "btnEff_4"),
    ("groupBox_7", "horizontalLayout_17", "gbEff_5", "horizontalLayout_27", "btnEff_5"),
    ("groupBox_8", "horizontalLayout_18", "gbEff_6", "horizontalLayout_28", "btnEff_6"),
    ("groupBox_13", "horizontalLayout_19", "gbEff_7", "horizontalLayout_29", "btnEff_7"),
    ("groupBox_14", "horizontalLayout_20", "gbEff_8", "horizontalLayout_30", "btnEff_8"),
    ("groupBox_15", "horizontalLayout_21", "gbEff_9", "horizontalLayout_31", "btnEff_9"),
    ("groupBox_16", "horizontalLayout_22", "gbEff_10", "horizontalLayout_32", "btnEff_10"),
]


def effect_cell(number):
    outer, outer_layout, cell, cell_layout, btn = EFFECT_CELLS[number - 1]
    inner = group(cell, [fixed(163, 52)], hbox(cell_layout, [
        button(btn, fixed(161, 50), policy("Minimum", "Fixed"), caption="音效"),
    ], [spacing(0), margins(0, 0, 0, 0)]))
    return group(outer, [policy("Expanding", "Preferred", 1, 0)], hbox(outer_layout, [inner]))


def band_2():
    modes = group("groupBox_9", [minimum(303, 32), maximum(MAX, 32)], hbox("horizontalLayout_43", [
        button(name, minimum(101, 30), maximum(MAX, 30), caption=caption)
        for name, caption in (("btnEffCall", "调用"), ("btnEffSave", "保存"), ("btnEffDelete", "删除"))
    ], [spacing(0), margins(1, 1, 1, 1)]))
    heading = group("groupBox", [minimum(0, 40), maximum(MAX, 40), policy("Preferred", "Preferred", 0, 1)],
                    hbox("horizontalLayout_3", [
                        label("lbEffTitle", "机器内置音效", minimum(169, 32), maximum(MAX, 32), font(10), align(LEFT)),
                        modes, hspacer(900, 20),
                    ], [margins(6, 6, 6, 6)]))
    groups = group("groupBox_2", [minimum(0, 80), maximum(MAX, 80), policy("Expanding", "Preferred", 1, 1)],
                   hbox("horizontalLayout_4", [effect_cell(n) for n in range(1, 7)],
                        [spacing(0), margins(0, 0, 0, 0)]))
    return group("gbSysFun_2", [minimum(1251, 100), policy("Preferred", "Expanding", 0, 1)],
                 vbox("verticalLayout_2", [heading, groups], [spacing(0), margins(0, 0, 0, 0)]))


def band_3():
    heading = group("groupBox_10", [minimum(0, 30), maximum(MAX, 30), policy("Preferred", "Preferred", 0, 1)],
                    hbox("horizontalLayout_5", [
                        label("lbEffFileTitle", "音效导出导入", minimum(300, 21), font(10), align(LEFT)),
                        hspacer(780, 20),
                    ]))
    fillers = [group(name, [policy("Expanding", "Preferred", 1, 0)]) for name in ("groupBox_17", "groupBox_18")]
    files = group("groupBox_12", [minimum(0, 80), maximum(MAX, 80), policy("Expanding", "Preferred", 1, 1)],
                  hbox("horizontalLayout_6", [effect_cell(n) for n in range(7, 11)] + fillers,
                       [spacing(0), margins(0, 0, 0, 0)]))
    return group("gbSysFun_3", [minimum(1251, 120), policy("Preferred", "Expanding", 0, 1)],
                 vbox("verticalLayout_3", [heading, files], [spacing(0), margins(0, 0, 0, 0)]))


# ---------------------------------------------------------------- band 4

def firmware_column():
    heading = group("groupBox_25", [minimum(391, 41)], hbox("horizontalLayout_13", [
        label("lbUpdateTitle", "程序升级", minimum(300, 31), font(10), align(LEFT)),
        hspacer(40, 20),
        button("BtnLoad", minimum(80, 25), maximum(MAX, 40), policy("Expanding", "Expanding", 1, 1),
               caption="加载固件"),
        button("BtnMCU", minimum(80, 25), maximum(MAX, 40), policy("Expanding", "Expanding", 1, 1),
               caption="升级MCU"),
    ], [margins(DEFAULT, 5, 0, 5)]))
    log = Widget("QTextBrowser", "tbProgramInfo", [minimum(391, 61)])
    return group("gbSysAdvFun_1", [minimum(410, 0), policy("Expanding", "Preferred", 1, 0)],
                 vbox("verticalLayout_18", [heading, log], [spacing(10), margins(5, 0, 5, 10)]))


def language_column():
    def language_button(name, caption):
        return button(name, policy("Minimum", "Expanding"), font(10, bold=True), caption=caption)

    def holder(name, layout, items, layout_margins):
        return group(name, [], vbox(layout, items, layout_margins))

    button_margins = [spacing(3), margins(30, 10, 30, 10)]
    row_props = [minimum(391, 41), maximum(391, MAX), policy("Maximum", "Expanding", 1, 3)]
    heading = group("groupBox_26", [minimum(391, 31), maximum(391, MAX), policy("Maximum", "Expanding", 1, 1)],
                    hbox("horizontalLayout_12", [
                        label("lbLanTitle", "语言选择", minimum(300, 31), font(10), align(LEFT)),
                        hspacer(265, 20),
                    ], [spacing(0), margins(0, 0, 0, 0)]))
    automatic = group("groupBox_27", row_props, hbox("horizontalLayout_10", [
        holder("groupBox_28", "verticalLayout_19", [language_button("btnLanAtuo", "自动")], button_margins),
        holder("groupBox_29", "verticalLayout_20", [], [margins(DEFAULT, 10, DEFAULT, 10)]),
    ], [spacing(0), margins(0, 0, 0, 0)]))
    chosen = group("groupBox_30", row_props, hbox("horizontalLayout_11", [
        holder("groupBox_31", "verticalLayout_21", [language_button("btnLanCh", "中文")], button_margins),
        holder("groupBox_32", "verticalLayout_22", [language_button("btnLanEn", "英文")], button_margins),
    ], [spacing(0), margins(0, 0, 0, 0)]))
    return group("gbSysAdvFun_2", [minimum(410, 0), policy("Expanding", "Preferred", 1, 0)],
                 vbox("verticalLayout_4", [heading, automatic, chosen], [margins(DEFAULT, 0, DEFAULT, 0)]))


def advanced_column():
    def holder(name, layout, thing):
        return group(name, [policy("Expanding", "Expanding")],
                     hbox(layout, [thing], [margins(DEFAULT, 0, DEFAULT, 0)]))

    title_label = label("lbAdvTitle", "高级功能", ("geometry", ("rect", 20, 0, 300, 31)), minimum(300, 31),
                        font(10), align(LEFT))
    heading = group("groupBox_11", [minimum(391, 31), maximum(391, MAX), policy("Maximum", "Expanding", 1, 0)],
                    children=[title_label])
    noise = group("gbNoise", [fixed(150, 50), policy("Minimum", "Expanding")], hbox("horizontalLayout_37", [
        label("lbNoise", "TextLabel", minimum(50, 0), maximum(MAX, MAX), policy("Expanding", "Expanding", 3, 0),
              align(CENTRE)),
        edit("leNoise", minimum(38, 0), maximum(MAX, MAX), policy("Expanding", "Expanding", 2, 0), align(CENTRE),
             caption="22"),
    ], [spacing(0), margins(5, 0, 5, 0)]))
    row_props = [minimum(0, 41), maximum(MAX, MAX), policy("Expanding", "Expanding", 1, 3)]
    upper = group("groupBox_19", row_props, hbox("horizontalLayout_8", [
        holder("groupBox_20", "horizontalLayout_33", noise),
        holder("groupBox_21", "horizontalLayout_34",
               button("btnAdvFun_2", fixed(150, 50), policy("Minimum", "Expanding"))),
    ], [spacing(0), margins(0, 0, 0, 0)]))
    lower = group("groupBox_22", row_props, hbox("horizontalLayout_9", [
        holder("groupBox_23", "horizontalLayout_36",
               button("btnAdvFun_3", minimum(100, 50), maximum(150, 50), policy("Minimum", "Expanding"))),
        holder("groupBox_24", "horizontalLayout_35",
               button("btnAdvFun_4", minimum(100, 50), maximum(150, 50), policy("Minimum", "Expanding"))),
    ], [spacing(0), margins(0, 0, 0, 0)]))
    return group("gbSysAdvFun_3", [minimum(410, 0), policy("Expanding", "Preferred", 1, 0)],
                 vbox("verticalLayout_13", [heading, upper, lower], [spacing(0), margins(9, 0, 9, 0)]))


def band_4():
    return group("gbSysFun_4", [minimum(1251, 140), policy("Preferred", "Expanding", 0, 1)],
                 hbox("horizontalLayout_2", [firmware_column(), language_column(), advanced_column()],
                      [spacing(2), margins(0, 0, 0, 0)]))


def page():
    progress = slider("hsProgress", minimum(1251, 21), maximum(MAX, 21))
    content = group("gbCon", [], vbox("verticalLayout", [band_1(), band_2(), band_3(), band_4(), progress],
                                      [spacing(2), margins(0, 0, 0, 0)], stretch="2,1,1,1,0"))
    return Widget("QWidget", "UIMSYS", [("geometry", ("rect", 0, 0, 1261, 650)), minimum(1260, 650),
                                        ("windowTitle", ("string", "Form"))],
                  grid("gridLayout_16", [Cell(content, 0, 0)], [margins(0, 0, 0, 0)]))


COMBO_ITEMS = ["关闭", "内置1", "内置2", "内置3", "内置4", "内置5", "内置6"]


# ---------------------------------------------------------------- writing

def value_element(value):
    kind = value[0]
    if kind == "size":
        e = ET.Element("size")
        ET.SubElement(e, "width").text = str(value[1])
        ET.SubElement(e, "height").text = str(value[2])
    elif kind == "rect":
        e = ET.Element("rect")
        for tag, number in zip(("x", "y", "width", "height"), value[1:]):
            ET.SubElement(e, tag).text = str(number)
    elif kind == "policy":
        e = ET.Element("sizepolicy", hsizetype=value[1], vsizetype=value[2])
        ET.SubElement(e, "horstretch").text = str(value[3])
        ET.SubElement(e, "verstretch").text = str(value[4])
    elif kind == "font":
        e = ET.Element("font")
        ET.SubElement(e, "pointsize").text = str(value[1])
        if value[2]:
            ET.SubElement(e, "weight").text = "75"
            ET.SubElement(e, "bold").text = "true"
    elif kind in ("set", "enum", "number", "string"):
        e = ET.Element(kind)
        if value[1] != "":
            e.text = str(value[1])
    else:
        raise ValueError(kind)
    return e


def property_element(name, value, stdset=True):
    e = ET.Element("property", name=name)
    if not stdset:
        e.set("stdset", "0")
    e.append(value_element(value))
    return e


def widget_element(widget):
    e = ET.Element("widget", {"class": widget.cls, "name": widget.name})
    for name, value in widget.props:
        e.append(property_element(name, value))
    if widget.cls == "QComboBox":
        for caption in COMBO_ITEMS:
            item = ET.SubElement(e, "item")
            item.append(property_element("text", ("string", caption)))
    if widget.layout is not None:
        e.append(layout_element(widget.layout))
    for child in widget.children:
        e.append(widget_element(child))
    return e


def spacer_element(spacer):
    e = ET.Element("spacer", name=spacer.name)
    e.append(property_element("orientation", ("enum", "Qt::Vertical" if spacer.vertical else "Qt::Horizontal")))
    e.append(property_element("sizeType", ("enum", f"QSizePolicy::{spacer.size_type}")))
    e.append(property_element("sizeHint", ("size", spacer.width, spacer.height), stdset=False))
    return e


def item_element(thing):
    if isinstance(thing, Widget):
        return widget_element(thing)
    if isinstance(thing, Spacer):
        return spacer_element(thing)
    return layout_element(thing)


def layout_element(layout):
    attributes = {"class": layout.cls, "name": layout.name}
    if layout.stretch:
        attributes["stretch"] = layout.stretch
    e = ET.Element("layout", attributes)
    for name, value in layout.props:
        e.append(property_element(name, value))
    for entry in layout.items:
        item = ET.SubElement(e, "item")
        if isinstance(entry, Cell):
            item.set("row", str(entry.row))
            item.set("column", str(entry.column))
            if entry.rows > 1:
                item.set("rowspan", str(entry.rows))
            if entry.columns > 1:
                item.set("colspan", str(entry.columns))
            entry = entry.thing
        item.append(item_element(entry))
    return e


def main():
    root = ET.Element("ui", version="4.0")
    ET.SubElement(root, "class").text = "UIMSYS"
    root.append(widget_element(page()))
    ET.SubElement(root, "resources")
    ET.SubElement(root, "connections")
    ET.indent(root, space=" ")
    body = ET.tostring(root, encoding="unicode")
    with open(os.path.join(HERE, "UIMSYS.ui"), "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n' + body + "\n")


if __name__ == "__main__":
    main()
