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
