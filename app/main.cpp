#include "screenkit/LanguagePairs.h"
#include "screenkit/Setting.h"
#include "MainWindow.h"
#include "SingleInstanceGuard.h"
#include "StartUp.h"

#include "device/MacData.h"

#ifdef TALVEK_EMULATED_DEVICE
#include "hid/EmulatedHid.h"
#endif

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    setHighDpiAttributes();
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    setApplicationIdentity();
    registerFontSubstitutes();
#ifdef TALVEK_EMULATED_DEVICE
    // Without hardware: one emulated device is plugged in and found as a real one would be.
    EmulatedHid::attach(QStringLiteral("emulated-talvek55r-1"));
#endif

    // The settings file's one instance; its operations need none, so every
    // screen reaches them without it.
    const Setting settings;
    loadPersistedChoices();
    recordScreenScale();
    gMac.var.fontPixelSize = baseFontPixelSize;

    // Held until the process ends.
    static SingleInstanceGuard guard(QStringLiteral("TALVEK55R"));
    if (!guard.acquire()) {
        QMessageBox::critical(nullptr, translateText(QStringLiteral("打开程序失败")),
                              translateText(QStringLiteral("程序已经运行，无法重复打开！")), QMessageBox::Ok,
                              QMessageBox::NoButton);
        app.quit();
        return -1;
    }

    MainWindow window(nullptr);
    showMainWindow(window);
    return app.exec();
}
