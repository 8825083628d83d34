"""Writes the XML of a Qt Designer form, one property or widget at a time,
for the generators of the forms whose many objects follow regular rules."""

from xml.sax.saxutils import escape


class Writer:
    def __init__(self):
        self.lines = []
        self.depth = 0

    def line(self, text):
        self.lines.append(" " * self.depth + text)

    def open(self, text):
        self.line(text)
        self.depth += 1

    def close(self, text):
        self.depth -= 1
        self.line(text)

    def prop(self, name, body):
        self.open(f'<property name="{name}">')
        for text in body:
            self.line(text)
        self.close("</property>")

    def size(self, name, width, height):
        self.prop(name, ["<size>", f" <width>{width}</width>", f" <height>{height}</height>", "</size>"])

    def sizes(self, minimum=None, maximum=None):
        if minimum:
            self.size("minimumSize", *minimum)
        if maximum:
            self.size("maximumSize", *maximum)

    def policy(self, horizontal, vertical):
        self.prop("sizePolicy", [f'<sizepolicy hsizetype="{horizontal}" vsizetype="{vertical}">',
                                 " <horstretch>0</horstretch>", " <verstretch>0</verstretch>",
                                 "</sizepolicy>"])

    def text(self, name, value):
        self.prop(name, [f"<string>{escape(value)}</string>" if value else "<string/>"])

    def number(self, name, value):
        self.prop(name, [f"<number>{value}</number>"])

    def alignment(self, value):
        self.prop("alignment", [f"<set>{value}</set>"])

    def font(self, point_size, family=None):
        body = ["<font>"]
        if family:
            body.append(f" <family>{escape(family)}</family>")
        body += [f" <pointsize>{point_size}</pointsize>", "</font>"]
        self.prop("font", body)

    def layout(self, kind, name, spacing=None, margins=None):
        self.open(f'<layout class="{kind}" name="{name}">')
        if spacing is not None:
            self.number("spacing", spacing)
        if margins is not None:
            for side, value in zip(("left", "top", "right", "bottom"), margins):
                self.number(f"{side}Margin", value)

    def item_widget(self, kind, name):
        self.open("<item>")
        self.open(f'<widget class="{kind}" name="{name}">')

    def end_item_widget(self):
        self.close("</widget>")
        self.close("</item>")

    def geometry(self, x, y, width, height):
        self.prop("geometry", ["<rect>", f" <x>{x}</x>", f" <y>{y}</y>", f" <width>{width}</width>",
                               f" <height>{height}</height>", "</rect>"])

    def begin_form(self, kind, name, width, height):
        """The form's head and its top widget `name` of class `kind`."""
        self.line('<?xml version="1.0" encoding="UTF-8"?>')
        self.open('<ui version="4.0">')
        self.line(f"<class>{name}</class>")
        self.open(f'<widget class="{kind}" name="{name}">')
        self.geometry(0, 0, width, height)

    def end_form(self, custom_widgets, resources=()):
        """Closes the top widget; custom_widgets are (class, header,
        container), or (class, header, container, base class) for a class
        that extends another than QWidget, and resources the resource files
        its pictures come from."""
        self.close("</widget>")
        self.open("<customwidgets>")
        for kind, header, container, *base in custom_widgets:
            self.open("<customwidget>")
            self.line(f"<class>{kind}</class>")
            self.line(f"<extends>{base[0] if base else 'QWidget'}</extends>")
            self.line(f"<header>{header}</header>")
            if container:
                self.line("<container>1</container>")
            self.close("</customwidget>")
        self.close("</customwidgets>")
        if resources:
            self.open("<resources>")
            for location in resources:
                self.line(f'<include location="{location}"/>')
            self.close("</resources>")
        else:
            self.line("<resources/>")
        self.line("<connections/>")
        self.close("</ui>")
        return "\n".join(self.lines) + "\n"
