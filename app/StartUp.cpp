#include "StartUp.h"

#include "screenkit/PageInput.h"
#include "screenkit/Setting.h"
#include "screenkit/StyledLayout.h"

#include "device/LogCategories.h"
#include "device/MacData.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QWidget>

namespace {

// Qt tells only the windows of a new application font, and a widget under a
// style sheet takes its font from its parent when it is polished: the
// widgets built before the font would keep the one they were built in, and a
// widget restyled later (a mixer cell the user clicks) would take the new one
// alone and change its size. So every widget built so far reads its font
// again, parents before their children; then what Qt measured in the old
// font is measured again.
void refontBuiltWidgets()
{
    QEvent fontChanged(QEvent::ApplicationFontChange);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->parentWidget())
            continue; // among its parent's children
        QCoreApplication::sendEvent(window, &fontChanged);
        for (QWidget *widget : window->findChildren<QWidget *>())
            QCoreApplication::sendEvent(widget, &fontChanged);
        settleStyledLayout(window);
    }
}

} // namespace

void setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("QV"));
    QCoreApplication::setApplicationName(QStringLiteral("TALVEK55R"));
}

void setHighDpiAttributes()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling, true);
}

void registerFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("Microsoft YaHei"),
                               {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

quint16 languageFlag(const QString &stored)
{
    bool isNumber = false;
    const int number = stored.toInt(&isNumber, 10);
    return isNumber && number <= 1 ? static_cast<quint16>(number) : 0;
}

void loadPersistedChoices()
{
    QStringList keys{QLatin1String(SETTINGS_LANGUAGE), QLatin1String(SETTINGS_LANGUAGEAUTO)};
    for (int i = 0; i < settingsNoteCount; ++i)
        keys << settingsNoteKey(i + 1);
    keys << QLatin1String(SETTINGS_NOTECAR);
    const QStringList stored = Setting::values(keys);

    MacVar &var = gMac.var;
    var.language = languageFlag(stored.at(0));
    var.languageAuto = languageFlag(stored.at(1));
    const auto lock = gMac.lockRecords();
    for (int i = 0; i < settingsNoteCount; ++i)
        var.noteArr[i] = stored.at(2 + i);
    var.noteCar = stored.at(2 + settingsNoteCount);
}

void recordScreenScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    gMac.var.uiScale = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    qCDebug(lcScreens).noquote() << "放大倍数:" << gMac.var.uiScale;
    const QSize size = screen ? screen->size() : QSize();
    qCDebug(lcScreens).noquote() << "当前屏分辨率:" << size.width() << "x" << size.height();
    qCDebug(lcScreens).noquote() << "执行屏分辨率:" << designWidth << "x" << designHeight;
}

void setApplicationFont()
{
    gMac.var.fontPixelSize = baseFontPixelSize;
    QApplication::setFont(yaHeiFont(gMac.var.fontPixelSize));
    refontBuiltWidgets();
}

void showMainWindow(QWidget &window)
{
    window.setWindowTitle(QStringLiteral("TALVEK55R"));
    setApplicationFont();
    window.show();
}
