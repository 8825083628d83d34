/*
 * Builds one page in a host window and turns a widget tree into data that can be compared. The
 * constructor lays the page out, shows the host and restyles it before it returns, so a caller can
 * measure at once. namedGeometries then flattens a tree into a map from name path to rectangle,
 * and differingGeometries turns two such maps into readable lines.
 */
#include "PageBuiltAlone.h"

#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "pages/delay/UIMDelay.h"
#include "pages/eq/UIMEQ.h"
#include "pages/input/UIMNUVIRAMA.h"
#include "pages/mixer/UIMMIX.h"
#include "pages/system/UIMSYS.h"

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>

namespace {

template<typename Page>
Page *buildPage(QWidget *host, const QString &sheet)
{
    auto *page = new Page(host);
    showStyle(page, sheet);
    page->flashPage();
    return page;
}

// An index outside 0 to 3 falls to the system page, the one page here dressed with windowStyle
// instead of pageStyle.
QWidget *buildPage(int index, QWidget *host)
{
    switch (index) {
    case 0:
        return buildPage<UIMNUVIRAMA>(host, pageStyle);
    case 1:
        return buildPage<UIMMIX>(host, pageStyle);
    case 2:
        return buildPage<UIMEQ>(host, pageStyle);
    case 3:
        return buildPage<UIMDelay>(host, pageStyle);
    default:
        return buildPage<UIMSYS>(host, windowStyle);
    }
}

} // namespace

PageBuiltAlone::PageBuiltAlone(int index, const QSize &size)
    : host(std::make_unique<QWidget>())
{
    host->setStyleSheet(windowStyle);
    auto *layout = new QVBoxLayout(host.get());
    layout->setContentsMargins(0, 0, 0, 0);
    built = buildPage(index, host.get());
    layout->addWidget(built);
    host->resize(size);
    host->show();
    // The result is kept, not checked here: a caller asks isExposed() before relying on the
    // geometries.
    exposed = QTest::qWaitForWindowExposed(host.get());
    restyleAfresh(host.get());
    // Restyling can leave layout requests in the event queue; they are delivered here, so the
    // sizes have settled when the constructor returns.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Defined here because the header only declares QWidget, and unique_ptr needs the complete type to
// delete the host.
PageBuiltAlone::~PageBuiltAlone() = default;

QMap<QString, QRect> namedGeometries(const QWidget *root)
{
    QMap<QString, QRect> geometries;
    for (const QWidget *widget : root->findChildren<QWidget *>()) {
        // Names starting with "qt_" belong to Qt's own inner widgets. isVisibleTo asks about
        // visibility relative to root, so a root that is itself hidden still yields its children.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))
            || !widget->isVisibleTo(root))
            continue;
        QString path = widget->objectName();
        for (const QWidget *parent = widget->parentWidget(); parent && parent != root; parent = parent->parentWidget())
            path = parent->objectName() + QLatin1Char('/') + path;
        // An edit "leVal" in "cell" in "page" gets the key "page/cell/leVal". Should two widgets
        // share a whole path, the later one found replaces the earlier.
        geometries.insert(path, QRect(widget->mapTo(root, QPoint()), widget->size()));
    }
    return geometries;
}

QStringList differingGeometries(const QMap<QString, QRect> &shown, const QMap<QString, QRect> &reference)
{
    QStringList differing;
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // Only the names in `shown` are walked, so a widget present in the reference alone yields no
    // line.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        if (!reference.contains(it.key()))
            differing << it.key() + QStringLiteral(": not in the reference");
        else if (reference.value(it.key()) != it.value())
            differing << QStringLiteral("%1: %2, not %3").arg(it.key(), text(it.value()), text(reference.value(it.key())));
    }
    return differing;
}

void restyleAfresh(QWidget *root)
{
    // Copied first, since the placeholder sheet overwrites it.
    const QString sheet = root->styleSheet();
    root->setStyleSheet(QStringLiteral("*{}"));
    root->setStyleSheet(sheet);
}
