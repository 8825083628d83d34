#include "MainWindowTest.h"
#include "VirtualDisplay.h"

#include "pages/system/DialogDeciphering.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/PopupTimer.h"

#include <QLineEdit>
#include <QWindow>

#include <memory>

// Which window lies above which is the X server's: the offscreen platform
// does not stack windows. This test's windows live on a display of its own.
class TestPopupStacking : public MainWindowTest
{
    Q_OBJECT

private slots:
    void refusedPasswordShowsAboveTheUnlockDialog();
};

namespace {

std::unique_ptr<VirtualDisplay> display;

} // namespace

// Shown again, a window keeps its place in the stack: a popup first shown
// before the unlock dialog was shown lay under it from then on.
void TestPopupStacking::refusedPasswordShowsAboveTheUnlockDialog()
{
    if (!VirtualDisplay::installed())
        QSKIP("Xvfb is not installed (scripts/install-deps.sh installs it)");
    QVERIFY2(!display->name().isEmpty(), qPrintable(display->failure()));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(connectAndSynchronise([](EmulatedDevice &d) { lockDevice(d, QByteArray("123456")); }));
    tick(1);
    QVERIFY(QTest::qWaitForWindowExposed(window()));

    step("a message comes and goes");
    window()->showMessage(1, QStringLiteral("提示"), QStringLiteral("加载成功！"));
    QVERIFY(QTest::qWaitForWindowExposed(popup()));
    tick(PopupTimer::shownTicks);
    QVERIFY(popup()->isHidden());

    step("the unlock dialog refuses a wrong password");
    auto *dialog = own<DialogDeciphering>();
    QString refusal;
    bool centreInDialog = false;
    bool dialogForward = false;
    QList<bool> popupOnTop;
    actWhenShown(dialog, [&] {
        if (QTest::qWaitForWindowExposed(dialog)) {
            auto *field = child<QLineEdit>(dialog, "lePW");
            typeText(field, QStringLiteral("654321"));
            click(dialog, "BtnOK");
            refusal = popupText();
            const QPoint centre = popup()->mapToGlobal(popup()->rect().center());
            centreInDialog = dialog->frameGeometry().contains(centre);
            const auto onTop = [&] {
                return QTest::qWaitFor([&] { return QGuiApplication::topLevelAt(centre) == popup()->windowHandle(); },
                                       waitMs);
            };
            popupOnTop << onTop();

            step("the user brings the dialog forward and tries again");
            dialog->raise();
            dialogForward =
                QTest::qWaitFor([&] { return QGuiApplication::topLevelAt(centre) == dialog->windowHandle(); }, waitMs);
            click(dialog, "BtnOK");
            popupOnTop << onTop();
        }
        click(dialog, "BtnCannel");
    });
    QTest::mouseClick(static_cast<QPushButton *>(cover()), Qt::LeftButton);
    QCOMPARE(refusal, QStringLiteral("请输入正确密码！"));
    QVERIFY(centreInDialog);
    QVERIFY(dialogForward);
    QCOMPARE(popupOnTop, (QList<bool>{true, true}));
}

int main(int argc, char *argv[])
{
    display = std::make_unique<VirtualDisplay>();
    if (!display->name().isEmpty()) {
        qputenv("DISPLAY", display->name().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        TestPopupStacking test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    display.reset();
    return result;
}

#include "tst_popup_stacking.moc"
