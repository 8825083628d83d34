#!/usr/bin/env python3
"""Writes the forms of the detached top function bar and its dialogs next to
this script: UITopFun.ui (the bar), DialogEffCall.ui and DialogEffSave.ui
(the twin effect-group dialogs), InputSourceDialog.ui and
AssistSourceDialog.ui (the two source dialogs, on one table of sources),
DialogMixCh.ui (the channel mixing dialog, 160 strips) and UIMixChItem.ui
(one strip).

Run it after changing a rule: python3 forms/generate_top_bar.py. It needs
nothing beyond Python's standard library.
"""

import os

from uiwriter import Writer

HERE = os.path.dirname(os.path.abspath(__file__))
MAX = 16777215
CENTRE = "Qt::AlignCenter"
RESOURCES = ["../images/images.qrc"]
TITLE_BAR = ("UIDialogTitleBar", "screenkit/UIDialogTitleBar.h", True)

# The sources both source dialogs offer, by their code's order: caption and
# picture. The auxiliary dialog adds "关闭" below them.
SOURCES = [
    ("高电平", "mainvol.png"),
    ("蓝牙", "online_bt.png"),
    ("低电平", "AuxCabel.png"),
    ("播放器", "home_local_seff.png"),
]
SOURCE_OFF = ("关闭", "exit1.png")
ATTENUATIONS = ["0%", "30%", "50%", "80%", "100%"]

# The effect-group buttons: (x, y) in the recall dialog; the save dialog
# stands 10 pixels further left.
GROUP_BUTTONS = [(20, 10), (150, 10), (280, 10), (20, 70), (150, 70), (280, 70)]
GROUP_TEXTS = ["预置一", "预置二", "预置三", "预置四", "预置五", "预置六"]

# The mixing dialog's rows: caption, picture and the button's y.
MIX_ROWS = [
    ("高电平1", "mainvol.png", 63),
    ("高电平2", "mainvol.png", 103),
    ("高电平3", "mainvol.png", 143),
    ("高电平4", "mainvol.png", 183),
    ("低电平左", "AuxCabel.png", 223),
    ("低电平右", "AuxCabel.png", 262),
    ("蓝牙左", "online_bt.png", 302),
    ("蓝牙右", "online_bt.png", 343),
    ("播放器左", "home_local_seff.png", 383),
    ("播放器右", "home_local_seff.png", 423),
]
MIX_OUTPUTS = 16


def child(w, kind, name, rect=None):
    w.open(f'<widget class="{kind}" name="{name}">')
    if rect:
        w.geometry(*rect)


def end(w):
    w.close("</widget>")


def policy(w, horizontal, vertical, horizontal_stretch=0, vertical_stretch=0):
    w.prop("sizePolicy", [f'<sizepolicy hsizetype="{horizontal}" vsizetype="{vertical}">',
                          f" <horstretch>{horizontal_stretch}</horstretch>",
                          f" <verstretch>{vertical_stretch}</verstretch>", "</sizepolicy>"])


def icon(w, picture):
    path = f":/images/{picture}"
    w.prop("icon", [f'<iconset resource="../images/images.qrc"><normaloff>{path}</normaloff>{path}</iconset>'])


def enum(w, name, value):
    w.prop(name, [f"<enum>{value}</enum>"])


def boolean(w, name, value):
    w.prop(name, [f"<bool>{'true' if value else 'false'}</bool>"])


def fixed(w, width, height):
    w.sizes((width, height), (width, height))


def push_button(w, name, rect, text, picture=None):
    child(w, "QPushButton", name, rect)
    w.text("text", text)
    if picture:
        icon(w, picture)
    end(w)


def title_bar_item(w):
    w.open("<item>")
    w.open('<widget class="UIDialogTitleBar" name="titleBar" native="true">')
    w.sizes((0, 30), (MAX, 30))
    w.close("</widget>")
    w.close("</item>")


def horizontal_spacer(w, name, width, height):
    w.open("<item>")
    w.open(f'<spacer name="{name}">')
    enum(w, "orientation", "Qt::Horizontal")
    w.open('<property name="sizeHint" stdset="0">')
    w.line("<size>")
    w.line(f" <width>{width}</width>")
    w.line(f" <height>{height}</height>")
    w.line("</size>")
    w.close("</property>")
    w.close("</spacer>")
    w.close("</item>")


# ---------------------------------------------------------------- the bar

def command_button(w, name, minimum, text, picture=None, horizontal_stretch=0):
    w.item_widget("QPushButton", name)
    policy(w, "Expanding", "Expanding", horizontal_stretch)
    w.sizes(minimum, (800, 40))
    w.text("text", text)
    if picture:
        icon(w, picture)
    w.end_item_widget()


def top_bar():
    w = Writer()
    w.begin_form("QWidget", "UITopFun", 210, 471)
    w.text("windowTitle", "Form")
    w.layout("QVBoxLayout", "verticalLayout_2", spacing=0, margins=(0, 0, 0, 0))
    w.item_widget("QGroupBox", "gbFCon")
    w.text("title", "")
    w.layout("QVBoxLayout", "verticalLayout_3", margins=(5, 0, 5, 0))

    w.item_widget("QLabel", "lbMainVolT")
    policy(w, "Expanding", "Fixed")
    w.sizes((80, 23), (MAX, 23))
    w.text("text", "总音量")
    w.alignment(CENTRE)
    w.end_item_widget()

    w.item_widget("QGroupBox", "groupBox")
    policy(w, "Preferred", "Expanding", 0, 1)
    w.text("title", "")
    w.layout("QHBoxLayout", "horizontalLayout_2", spacing=0, margins=(0, 0, 0, 0))
    w.item_widget("QSlider", "hsMainVol")
    w.sizes((23, 80), (23, MAX))
    enum(w, "orientation", "Qt::Vertical")
    w.end_item_widget()
    w.close("</layout>")
    w.end_item_widget()

    w.item_widget("QGroupBox", "gbMainVol")
    policy(w, "Expanding", "Fixed")
    w.sizes((0, 40), (MAX, 40))
    w.text("title", "")
    w.layout("QHBoxLayout", "horizontalLayout", spacing=0, margins=(0, 0, 0, 0))
    horizontal_spacer(w, "horizontalSpacer", 42, 18)
    w.item_widget("QPushButton", "btnMainVol")
    fixed(w, 40, 40)
    w.text("text", "")
    w.size("iconSize", 23, 23)
    w.end_item_widget()
    w.item_widget("QLabel", "lbMainVol")
    fixed(w, 40, 40)
    w.text("text", "36")
    w.alignment(CENTRE)
    w.end_item_widget()
    horizontal_spacer(w, "horizontalSpacer_2", 41, 18)
    w.close("</layout>")
    w.end_item_widget()

    w.item_widget("QWidget", "EffCallQW")
    policy(w, "Expanding", "Expanding", 1, 2)
    w.sizes((100, 71), (MAX, MAX))
    w.open('<layout class="QVBoxLayout" name="verticalLayout">')
    for side in ("left", "right", "bottom"):
        w.number(f"{side}Margin", 0)
    command_button(w, "btnEffectCall", (81, 32), "调用", horizontal_stretch=1)
    command_button(w, "btnEffectSave", (81, 32), "保存")
    command_button(w, "btnLink", (80, 32), "联调", "outlinknormal.png")
    command_button(w, "btnReset", (80, 32), "加密", "outreset.png")
    command_button(w, "btnLock", (80, 32), "锁定", "outlocknormal.png")
    w.close("</layout>")
    w.end_item_widget()

    w.close("</layout>")  # verticalLayout_3
    w.end_item_widget()  # gbFCon
    w.close("</layout>")  # verticalLayout_2
    return w.end_form([], RESOURCES)


# ---------------------------------------------------------------- the effect groups

def effect_dialog(name, shift, minimum):
    w = Writer()
    w.begin_form("QDialog", name, 400, 180)
    w.sizes(minimum=(400, 180) if minimum else None, maximum=(400, 180))
    w.text("windowTitle", "Dialog")
    w.layout("QVBoxLayout", "verticalLayout", spacing=0, margins=(0, 0, 0, 0))
    title_bar_item(w)
    w.item_widget("QGroupBox", "gbCon")
    w.text("title", "")
    for n, ((x, y), text) in enumerate(zip(GROUP_BUTTONS, GROUP_TEXTS), 1):
        push_button(w, f"btnEFF_{n}", (x - shift, y, 101, 41), text)
    child(w, "QLabel", "lbIndex", (20 - shift, 120, 361, 23))
    w.text("text", "*鼠标右键可删除预置音效")
    end(w)
    w.end_item_widget()
    w.close("</layout>")
    return w.end_form([TITLE_BAR])


# ---------------------------------------------------------------- the sources

def source_rows(w, rows, label_x, radio_x, top):
    for n, (text, picture) in enumerate(rows, 1):
        push_button(w, f"pushButton_{n}", (label_x, top + 30 * (n - 1), 91, 23), text, picture)
    for n in range(1, len(rows) + 1):
        child(w, "QRadioButton", f"radioButton_{n}", (radio_x, top + 30 * (n - 1), 51, 23))
        enum(w, "layoutDirection", "Qt::RightToLeft")
        w.text("text", "")
        end(w)


def ok_and_cancel(w, ok_x, cancel_x, y):
    for name, x, text in (("BtnOK", ok_x, "确认"), ("BtnCannel", cancel_x, "取消")):
        child(w, "QPushButton", name, (x, y, 75, 23))
        fixed(w, 75, 23)
        w.text("text", text)
        end(w)


def background(w, rect):
    child(w, "QLabel", "lbbg", rect)
    w.text("text", "")
    end(w)


def input_source_dialog():
    w = Writer()
    w.begin_form("QDialog", "InputSourceDialog", 223, 200)
    w.text("windowTitle", "Dialog")
    background(w, (-10, -10, 261, 251))
    source_rows(w, SOURCES, 30, 120, 20)
    ok_and_cancel(w, 20, 130, 160)
    return w.end_form([], RESOURCES)


def assist_source_dialog():
    w = Writer()
    w.begin_form("QDialog", "AssistSourceDialog", 240, 280)
    policy(w, "Fixed", "Fixed")
    fixed(w, 240, 280)
    w.text("windowTitle", "Dialog")
    background(w, (0, 20, 261, 251))
    child(w, "QLabel", "label_5", (0, 40, 181, 23))
    w.text("text", "主音源谴衰减量")
    w.alignment(CENTRE)
    end(w)
    child(w, "QComboBox", "cbTypeL", (183, 40, 51, 23))
    boolean(w, "editable", False)
    for text in ATTENUATIONS:
        w.open("<item>")
        w.text("text", text)
        w.close("</item>")
    end(w)
    source_rows(w, SOURCES + [SOURCE_OFF], 30, 150, 70)
    ok_and_cancel(w, 22, 150, 234)
    w.open('<widget class="UIDialogTitleBar" name="titleBar" native="true">')
    w.geometry(0, 0, 241, 30)
    w.sizes(maximum=(MAX, 30))
    w.close("</widget>")
    return w.end_form([TITLE_BAR], RESOURCES)


# ---------------------------------------------------------------- the mixing dialog and its strip

def mix_dialog():
    w = Writer()
    w.begin_form("QDialog", "DialogMixCh", 870, 505)
    fixed(w, 870, 505)
    w.text("windowTitle", "Dialog")
    push_button(w, "btnA", (330, 10, 80, 30), "被动输入")
    push_button(w, "btnN", (500, 10, 80, 30), "主动输入")
    for r, (text, picture, y) in enumerate(MIX_ROWS, 1):
        child(w, "QPushButton", f"btnMCH_{r}", (5, y, 87, 30))
        w.text("text", text)
        icon(w, picture)
        w.size("iconSize", 20, 20)
        end(w)

    child(w, "QScrollArea", "scrollArea", (90, 50, 771, 451))
    boolean(w, "widgetResizable", True)
    child(w, "QWidget", "scrollAreaWidgetContents", (0, 0, 2019, 432))
    w.open('<layout class="QGridLayout" name="gridLayout">')
    for side, value in zip(("left", "top", "right", "bottom"), (9, 0, 0, 0)):
        w.number(f"{side}Margin", value)
    w.number("horizontalSpacing", 6)
    w.number("verticalSpacing", 0)
    for r in range(1, len(MIX_ROWS) + 1):
        for c in range(1, MIX_OUTPUTS + 1):
            w.open(f'<item row="{r - 1}" column="{c - 1}">')
            child(w, "UIMixChItem", f"M{r}_CH_{c}")
            fixed(w, 120, 30)
            end(w)
            w.close("</item>")
    for c in range(1, MIX_OUTPUTS + 1):
        w.open(f'<item row="{len(MIX_ROWS)}" column="{c - 1}">')
        child(w, "QLabel", f"lbch_{c}")
        fixed(w, 120, 23)
        w.text("text", f"CH-{c}")
        w.alignment(CENTRE)
        end(w)
        w.close("</item>")
    w.close("</layout>")
    end(w)  # scrollAreaWidgetContents
    end(w)  # scrollArea
    return w.end_form([("UIMixChItem", "detached/UIMixChItem.h", False)], RESOURCES)


def mix_strip():
    w = Writer()
    w.begin_form("QWidget", "UIMixChItem", 120, 30)
    fixed(w, 120, 30)
    w.text("windowTitle", "Form")
    w.layout("QHBoxLayout", "horizontalLayout", spacing=0, margins=(0, 0, 0, 0))
    w.item_widget("QGroupBox", "groupBox")
    w.text("title", "")
    boolean(w, "checkable", False)
    for name, x in (("btnINC", 72), ("btnSUB", 5)):
        child(w, "QPushButton", name, (x, 5, 20, 20))
        fixed(w, 20, 20)
        w.text("text", "")
        w.size("iconSize", 20, 20)
        end(w)
    child(w, "QLineEdit", "leVal", (91, 3, 28, 23))
    w.prop("inputMethodHints", ["<set>Qt::ImhPreferNumbers</set>"])
    w.number("maxLength", 3)
    end(w)
    child(w, "QSlider", "hsVal", (28, 13, 41, 5))
    enum(w, "orientation", "Qt::Horizontal")
    end(w)
    w.end_item_widget()
    w.close("</layout>")
    return w.end_form([])


FORMS = {
    "UITopFun.ui": top_bar,
    "DialogEffCall.ui": lambda: effect_dialog("DialogEffCall", 0, True),
    "DialogEffSave.ui": lambda: effect_dialog("DialogEffSave", 10, False),
    "InputSourceDialog.ui": input_source_dialog,
    "AssistSourceDialog.ui": assist_source_dialog,
    "DialogMixCh.ui": mix_dialog,
    "UIMixChItem.ui": mix_strip,
}


if __name__ == "__main__":
    for file_name, write in FORMS.items():
        with open(os.path.join(HERE, file_name), "w", encoding="utf-8") as out:
            out.write(write())
