#pragma once

#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>

class QWidget;

// One of the window's pages (0 input, 1 mixer, 2 EQ, 3 delay, 4 system)
// built alone: in a window of its own that carries the main window's sheet,
// at `size`, refreshed as the window refreshes it, shown, and then restyled
// afresh, so that every widget has measured itself with all its sheets and
// the program's font in place. The reference the window's pages are held
// against: its layout owes nothing to the order its sheets came in.
class PageBuiltAlone final
{
public:
    PageBuiltAlone(int index, const QSize &size);
    ~PageBuiltAlone();
    PageBuiltAlone(const PageBuiltAlone &) = delete;
    PageBuiltAlone &operator=(const PageBuiltAlone &) = delete;

    QWidget *page() const { return built; }
    bool isExposed() const { return exposed; }

private:
    std::unique_ptr<QWidget> host;
    QWidget *built = nullptr;
    bool exposed = false;
};

// Every named widget below `root` that `root` shows, by the path of names
// from `root` down (names repeat from cell to cell), with its geometry
// relative to `root`.
QMap<QString, QRect> namedGeometries(const QWidget *root);

// The geometries in `shown` that differ from `reference`, one line each; a
// name the reference lacks counts as differing.
QStringList differingGeometries(const QMap<QString, QRect> &shown, const QMap<QString, QRect> &reference);

// Every sheet below `root` applied again to every widget, as if all had come
// at once: each widget is polished and told of the change afresh.
void restyleAfresh(QWidget *root);
