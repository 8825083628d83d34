#!/usr/bin/env python3
"""Writes the forms of the detached car layouts next to this script:
UIOutSpeakerDelay.ui (the speaker-delay panel), DialogOutSettings.ui (its
output settings dialog) and DialogDelayI.ui (the car-layout delay dialog).

Each car holds 29 speaker buttons at places of its own, the settings dialog a
delay edit beside each and 16 output strips; they are written here from
their tables instead of by hand. Run it after changing a table:
python3 forms/generate_car_layouts.py. It needs nothing beyond Python's
standard library.
"""

import os

from generate_UIMMIX import MAX, Writer

HERE = os.path.dirname(os.path.abspath(__file__))
CENTRE = "Qt::AlignCenter"
SPEAKER_ICON = ":/images/top_normal.png"

# Button speak<N> of speaker type N at (x, y), by N - 1.
PANEL_SPEAKERS = (
    [(35, 25 * k) for k in range(5)] + [(175, 25 * k) for k in range(5)]
    + [(35, 140 + 25 * k) for k in range(5)] + [(175, 140 + 25 * k) for k in range(5)]
    + [(105, 0), (105, 30), (105, 220), (105, 190), (70, 250), (140, 250), (105, 250), (10, 120), (200, 120)]
)

# The settings dialog: the button and its delay edit (x, y, width, height).
SETTINGS_SPEAKERS = (
    [((250, 40 + 40 * k), (170, 40 + 40 * k, 80, 40)) for k in range(5)]
    + [((530, 40 + 40 * k), (570, 40 + 40 * k, 80, 40)) for k in range(5)]
    + [((250, 300 + 40 * k), (170, 300 + 40 * k, 80, 40)) for k in range(5)]
    + [((530, 300 + 40 * k), (570, 300 + 40 * k, 80, 40)) for k in range(5)]
    + [
        ((390, 40), (370, 20, 80, 21)),
        ((390, 100), (370, 80, 80, 21)),
        ((390, 420), (370, 460, 80, 21)),
        ((390, 360), (370, 400, 80, 21)),
        ((310, 480), (290, 520, 80, 40)),
        ((470, 480), (450, 520, 80, 40)),
        ((390, 480), (370, 520, 80, 40)),
        ((210, 250), (130, 250, 80, 40)),
        ((570, 250), (610, 250, 80, 40)),
    ]
)

DELAY_DIALOG_SPEAKERS = (
    [(50, 40 + 40 * k) for k in range(5)] + [(330, 40 + 40 * k) for k in range(5)]
    + [(50, 300 + 40 * k) for k in range(5)] + [(330, 300 + 40 * k) for k in range(5)]
    + [(190, 40), (190, 100), (190, 420), (190, 360), (110, 520), (270, 520), (190, 520), (50, 250), (330, 250)]
)

GROUP_BUTTONS = ["前声场", "后声场", "超低音", "全声场", "无"]
UNITS = ["  毫秒", "  厘米", "  英寸"]


def geometry(w, x, y, width, height):
    w.prop("geometry", ["<rect>", f" <x>{x}</x>", f" <y>{y}</y>", f" <width>{width}</width>",
                        f" <height>{height}</height>", "</rect>"])


def child(w, kind, name):
    w.open(f'<widget class="{kind}" name="{name}">')


def end(w):
    w.close("</widget>")


def label(w, name, rect, text):
    child(w, "QLabel", name)
    geometry(w, *rect)
    w.text("text", text)
    w.alignment(CENTRE)
    end(w)


def car_picture(w, rect):
    child(w, "QLabel", "lbBg")
    geometry(w, *rect)
    w.sizes((201, 251), (2010, 2510))
    w.text("text", "")
    end(w)


def speaker_button(w, number, x, y, side):
    child(w, "QPushButton", f"speak{number}")
    geometry(w, x, y, side, side)
    w.sizes((side, side), (side, side))
    w.text("text", "")
    w.prop("icon", ['<iconset resource="../images/images.qrc">',
                    f" <normaloff>{SPEAKER_ICON}</normaloff>{SPEAKER_ICON}</iconset>"])
    w.size("iconSize", side, side)
    end(w)


def grid_item(w, row, column, rowspan=None):
    span = f' rowspan="{rowspan}" colspan="1"' if rowspan else ""
    w.open(f'<item row="{row}" column="{column}"{span}>')


def stretched(w):
    w.prop("sizePolicy", ['<sizepolicy hsizetype="Expanding" vsizetype="Expanding">',
                          " <horstretch>1</horstretch>", " <verstretch>1</verstretch>", "</sizepolicy>"])


def vertical_spacer(w, name):
    w.open(f'<spacer name="{name}">')
    w.prop("orientation", ["<enum>Qt::Vertical</enum>"])
    w.open('<property name="sizeHint" stdset="0">')
    w.line("<size>")
    w.line(" <width>20</width>")
    w.line(" <height>47</height>")
    w.line("</size>")
    w.close("</property>")
    w.close("</spacer>")


def begin_form(w, cls, kind, width, height):
    w.line('<?xml version="1.0" encoding="UTF-8"?>')
    w.open('<ui version="4.0">')
    w.line(f"<class>{cls}</class>")
    w.open(f'<widget class="{kind}" name="{cls}">')
    geometry(w, 0, 0, width, height)


def end_form(w, custom):
    w.close("</widget>")
    if custom:
        w.open("<customwidgets>")
        for cls, extends, header in custom:
            w.open("<customwidget>")
            w.line(f"<class>{cls}</class>")
            w.line(f"<extends>{extends}</extends>")
            w.line(f"<header>{header}</header>")
            w.close("</customwidget>")
        w.close("</customwidgets>")
    w.open("<resources>")
    w.line('<include location="../images/images.qrc"/>')
    w.close("</resources>")
    w.line("<connections/>")
    w.close("</ui>")
    return "\n".join(w.lines) + "\n"


def panel():
    w = Writer()
    begin_form(w, "UIOutSpeakerDelay", "QWidget", 241, 291)
    w.sizes((241, 291), (241, 291))
    w.text("windowTitle", "Form")
    # The picture first: the buttons made after it lie on top.
    child(w, "QLabel", "lbBg")
    geometry(w, 20, 30, 201, 251)
    w.sizes((201, 251), (201, 251))
    w.text("text", "")
    end(w)
    for number, (x, y) in enumerate(PANEL_SPEAKERS, 1):
        speaker_button(w, number, x, y, 28)
    return end_form(w, [])


def settings():
    w = Writer()
    begin_form(w, "DialogOutSettings", "QDialog", 800, 675)
    w.text("windowTitle", "Dialog")
    car_picture(w, (210, 10, 401, 551))
    for number, ((x, y), _) in enumerate(SETTINGS_SPEAKERS, 1):
        speaker_button(w, number, x, y, 40)
    for number, (_, rect) in enumerate(SETTINGS_SPEAKERS, 1):
        child(w, "QLineEdit", f"leSpeakDelay{number}")
        geometry(w, *rect)
        w.font(11)
        w.text("text", "0.000" if number == 22 else "")
        w.alignment("Qt::AlignCenter")
        end(w)

    label(w, "lbgroup", (30, 40, 71, 23), "延时群组")
    child(w, "QGroupBox", "gbSpeak")
    geometry(w, 20, 70, 91, 161)
    w.text("title", "")
    for number, text in enumerate(GROUP_BUTTONS, 1):
        child(w, "QPushButton", f"btnGroup{number}")
        geometry(w, 10, 10 + 30 * (number - 1), 71, 23)
        w.text("text", text)
        end(w)
    end(w)

    child(w, "QGroupBox", "groupBox")
    geometry(w, 680, 70, 101, 111)
    w.text("title", "")
    label(w, "lbChannelSpeakType", (10, 10, 80, 23), "延时群组")
    label(w, "lbDelayVal1", (10, 40, 51, 23), "0.000")
    label(w, "lbDelayUnit1", (60, 40, 31, 23), "厘米")
    label(w, "lbDelayVal2", (10, 70, 51, 23), "0.000")
    label(w, "lbDelayUnit2", (60, 70, 31, 23), "厘米")
    end(w)

    child(w, "QGroupBox", "gbDelayUnit")
    geometry(w, 680, 40, 101, 23)
    w.text("title", "")
    child(w, "QComboBox", "cbDelayUnit")
    geometry(w, 10, 0, 80, 23)
    w.sizes((80, 23))
    for unit in UNITS:
        w.open("<item>")
        w.text("text", unit)
        w.close("</item>")
    end(w)
    end(w)

    child(w, "QWidget", "widget")
    geometry(w, 10, 570, 781, 85)
    w.sizes((781, 85), (781, 85))
    w.layout("QGridLayout", "gridLayout", margins=(0, 0, 0, 0))
    strips = [("UIOSTitle", "TitleQW")] + [("UIOSCH", f"OutCh{k}") for k in range(1, 17)]
    for column, (kind, name) in enumerate(strips):
        grid_item(w, 0, column)
        child(w, kind, name)
        w.sizes((41, 85), (41, 85))
        end(w)
        w.close("</item>")
    w.close("</layout>")
    end(w)
    return end_form(w, [("UIOSTitle", "QWidget", "detached/UIOSTitle.h"),
                        ("UIOSCH", "QWidget", "detached/UIOSCH.h")])


def delay_rows(w, box, layout, outputs):
    child(w, "QGroupBox", box)
    stretched(w)
    w.sizes((341, 681))
    w.text("title", "")
    w.layout("QVBoxLayout", layout)
    for output in outputs:
        w.item_widget("UIDelayItemI", f"delayCH_{output + 1}")
        stretched(w)
        w.end_item_widget()
    w.close("</layout>")
    end(w)


def delay_dialog():
    w = Writer()
    begin_form(w, "DialogDelayI", "QDialog", 1111, 711)
    w.sizes((1111, 711))
    w.text("windowTitle", "Dialog")
    w.layout("QVBoxLayout", "verticalLayout_3", spacing=0, margins=(0, 0, 0, 0))
    w.item_widget("UIDialogTitleBar", "titleBar")
    w.sizes((0, 30), (MAX, 30))
    w.end_item_widget()
    w.item_widget("QGroupBox", "gbCon")
    w.text("title", "")
    w.layout("QGridLayout", "gridLayout", spacing=0, margins=(0, 0, 0, 0))

    grid_item(w, 0, 0, 3)
    delay_rows(w, "gbDL", "verticalLayout", range(0, 10, 2))
    w.close("</item>")
    grid_item(w, 0, 1)
    vertical_spacer(w, "verticalSpacer")
    w.close("</item>")
    grid_item(w, 1, 1)
    child(w, "QGroupBox", "groupBox")
    w.sizes((401, 581), (521, MAX))
    w.text("title", "")
    for number, (x, y) in enumerate(DELAY_DIALOG_SPEAKERS, 1):
        speaker_button(w, number, x, y, 40)
    car_picture(w, (10, 10, 401, 551))
    end(w)
    w.close("</item>")
    grid_item(w, 2, 1)
    vertical_spacer(w, "verticalSpacer_2")
    w.close("</item>")
    grid_item(w, 0, 2, 3)
    delay_rows(w, "gbDR", "verticalLayout_2", range(1, 10, 2))
    w.close("</item>")

    w.close("</layout>")  # gridLayout
    w.end_item_widget()  # gbCon
    w.close("</layout>")  # verticalLayout_3
    return end_form(w, [("UIDialogTitleBar", "QWidget", "screenkit/UIDialogTitleBar.h"),
                        ("UIDelayItemI", "QWidget", "pages/delay/UIDelayItemI.h")])


if __name__ == "__main__":
    for name, form in (("UIOutSpeakerDelay.ui", panel), ("DialogOutSettings.ui", settings),
                       ("DialogDelayI.ui", delay_dialog)):
        with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
            out.write(form())
