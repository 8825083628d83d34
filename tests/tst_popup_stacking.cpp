#include "MainWindowTest.h"
#include "VirtualDisplay.h"
#include "WindowManager.h"

#include "screenkit/DialogInputStr.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/MenuCodes.h"
#include "screenkit/PopupTimer.h"
#include "pages/system/UIMSYS.h"

#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Which window lies above which is the X server's: the offscreen platform
// does not stack windows. This test's windows live on a display of its own,
// bare or, with --openbox, under a window manager.
class TestPopupStacking : public MainWindowTest
{
    Q_OBJECT

private slots:
    void refusalShowsAboveTheDialog_data() { refusedPasswordRows(); }
    void refusalShowsAboveTheDialog();
    void refusalGoesWithTheDialogOnlyWhenTheEntrySucceeds_data() { dialogEndingRows(); }
    void refusalGoesWithTheDialogOnlyWhenTheEntrySucceeds();
    void nameDialogTakesTheKeyboard_data();
    void nameDialogTakesTheKeyboard();

private:
    // The display runs, with the manager where the test runs under one, and
    // Qt draws on it; otherwise false, saying why.
    bool displayReady() const;
    // Where no manager runs, the program's own raise stacks the windows.
    bool bringTheDialogForward(QDialog *dialog, QPoint centre);
    // A manager keeps a window above the dialog it is transient for. The
    // dialog, raised, is dragged half out from under the popup: the manager
    // has handled the raise once the dialog shows beside the popup. Returns a
    // point where both lie.
    QPoint dragTheDialogAside(QDialog *dialog);
    bool popupOnTop(QPoint centre) const;
};

namespace {

std::unique_ptr<VirtualDisplay> display;
std::unique_ptr<WindowManager> manager;

// Keys pressed on the X server: they reach the window that has the keyboard.
bool pressKeyOnTheServer(const QStringList &keys)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys);
    return xdotool.waitForFinished(waitMs) && xdotool.exitCode() == 0;
}

// Where the X server has a window; empty when xdotool cannot tell. Under a
// manager, Qt's own note of a top-level window's place may be wrong (now and
// then it keeps the modal dialog at 0, 0).
QRect onScreen(QWidget *window)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window->winId())});
    if (!xdotool.waitForFinished(waitMs) || xdotool.exitCode() != 0)
        return {};
    QMap<QString, int> values;
    for (const QByteArray &line : xdotool.readAllStandardOutput().split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            values.insert(QString::fromLatin1(line.left(equals)), line.mid(equals + 1).toInt());
    }
    return {values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")), values.value(QStringLiteral("WIDTH")),
            values.value(QStringLiteral("HEIGHT"))};
}

// A click of the X server's pointer in the middle of `widget`, as the user
// makes it: without a manager, Qt gives the keyboard to the window clicked.
bool clickOnTheServer(QWidget *widget)
{
    QWidget *window = widget->window();
    const QPoint at = onScreen(window).topLeft() + widget->mapTo(window, widget->rect().center());
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                   QStringLiteral("click"), QStringLiteral("1")});
    return xdotool.waitForFinished(waitMs) && xdotool.exitCode() == 0;
}

} // namespace

bool TestPopupStacking::displayReady() const
{
    if (display->name().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(display->failure()));
        return false;
    }
    if (manager && !manager->running()) {
        std::fprintf(stderr, "%s\n", qPrintable(manager->failure()));
        return false;
    }
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool TestPopupStacking::popupOnTop(QPoint centre) const
{
    return waitUntil([&] { return QGuiApplication::topLevelAt(centre) == popup()->windowHandle(); },
                     "the popup on top");
}

bool TestPopupStacking::bringTheDialogForward(QDialog *dialog, QPoint centre)
{
    dialog->raise();
    return waitUntil([&] { return QGuiApplication::topLevelAt(centre) == dialog->windowHandle(); },
                     "the dialog on top");
}

QPoint TestPopupStacking::dragTheDialogAside(QDialog *dialog)
{
    const int popupLeft = onScreen(popup()).left();
    const QRect before = onScreen(dialog);
    dialog->raise();
    dialog->move(popupLeft - before.width() / 2, before.top());
    const int y = before.center().y();
    const QPoint besideThePopup(popupLeft - 10, y);
    if (!waitUntil([&] { return QGuiApplication::topLevelAt(besideThePopup) == dialog->windowHandle(); },
                   "the dialog beside the popup"))
        return {};
    return {popupLeft + 10, y};
}

// Shown again, a window keeps its place in the stack: a popup first shown
// before the dialog lay under it from then on. Under a manager, it lay under
// the modal dialog because it was no transient of the dialog.
void TestPopupStacking::refusalShowsAboveTheDialog()
{
    QFETCH(bool, locked);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QFETCH(bool, stillShown);
    QVERIFY(displayReady());
    QVERIFY(connectWithTheData(locked));
    QVERIFY(QTest::qWaitForWindowExposed(window()));

    step(stillShown ? "a message comes" : "a message comes and goes");
    window()->showMessage(1, QStringLiteral("提示"), QStringLiteral("加载成功！"));
    QVERIFY(QTest::qWaitForWindowExposed(popup()));
    if (!stillShown) {
        tick(PopupTimer::shownTicks);
        QVERIFY(popup()->isHidden());
    }

    step("the dialog refuses the entries");
    QDialog *dialog = passwordDialog();
    QString refusal;
    bool centreInDialog = false;
    QList<bool> onTop;
    bool keyReachedTheField = false;
    bool dialogForward = false;
    actWhenShown(dialog, [&] {
        if (QTest::qWaitForWindowExposed(dialog)) {
            confirmPasswords(dialog, first, second);
            refusal = popupText();
            const QPoint centre = onScreen(popup()).center();
            centreInDialog = onScreen(dialog).contains(centre);
            onTop << popupOnTop(centre);
            if (manager) {
                step("the user types on: the keys reach the dialog's field");
                auto *field = child<QLineEdit>(dialog, "lePW");
                field->clear();
                keyReachedTheField = pressKeyOnTheServer({QStringLiteral("7")})
                    && waitUntil([&] { return field->text() == QLatin1String("7"); }, "the key in the field");
                step("the user drags the dialog aside; the manager keeps the message above it");
                const QPoint overlap = dragTheDialogAside(dialog);
                dialogForward = !overlap.isNull();
                onTop << (dialogForward && QGuiApplication::topLevelAt(overlap) == popup()->windowHandle());
            } else {
                step("the user brings the dialog forward and tries again");
                dialogForward = bringTheDialogForward(dialog, centre);
                click(dialog, "BtnOK");
                onTop << popupOnTop(centre);
            }
        }
        click(dialog, "BtnCannel");
    });
    window()->recUIMSYS_Signals_Fun_MenuOPT(MenuDataLock);
    QCOMPARE(refusal, message);
    QVERIFY(centreInDialog);
    QVERIFY(dialogForward);
    QCOMPARE(onTop, (QList<bool>{true, true}));
    QCOMPARE(keyReachedTheField, bool(manager));
    QCOMPARE(popupText(), message);
}

// Where the popup showed, the X server shows the window once the dialog has
// closed, unless the message stays. Hidden only after the dialog, the
// popup was mapped again first, transient for the window.
void TestPopupStacking::refusalGoesWithTheDialogOnlyWhenTheEntrySucceeds()
{
    QFETCH(bool, locked);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QFETCH(QString, later);
    QFETCH(int, ending);
    QFETCH(QString, shownAfter);
    QVERIFY(displayReady());
    QVERIFY(connectWithTheData(locked));
    QVERIFY(QTest::qWaitForWindowExposed(window()));

    step("the dialog refuses the entries, then ends");
    QDialog *dialog = passwordDialog();
    QString refusal;
    QPoint centre;
    bool refusalOnTop = false;
    actWhenShown(dialog, [&] {
        if (QTest::qWaitForWindowExposed(dialog)) {
            confirmPasswords(dialog, first, second);
            refusal = popupText();
            centre = onScreen(popup()).center();
            refusalOnTop = popupOnTop(centre);
        }
        endPasswordDialog(dialog, later, ending);
    });
    window()->recUIMSYS_Signals_Fun_MenuOPT(MenuDataLock);
    QCOMPARE(refusal, message);
    QVERIFY(refusalOnTop);
    QVERIFY(dialog->isHidden());
    QCOMPARE(popupText(), shownAfter);
    QWindow *const expected = shownAfter.isEmpty() ? window()->windowHandle() : popup()->windowHandle();
    QVERIFY(waitUntil([&] { return QGuiApplication::topLevelAt(centre) == expected; },
                      shownAfter.isEmpty() ? "the window where the popup was" : "the popup on top"));
    QCOMPARE(popupText(), shownAfter);
}

void TestPopupStacking::nameDialogTakesTheKeyboard_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Return saves the name typed") << "Return" << true;
    QTest::newRow("Escape closes the dialog") << "Escape" << false;
}

// The group-name dialog is not modal, and Qt gives the keyboard only to the
// modal windows it shows: without a manager the keys went elsewhere.
void TestPopupStacking::nameDialogTakesTheKeyboard()
{
    QFETCH(QString, key);
    QFETCH(bool, saved);
    QVERIFY(displayReady());
    QVERIFY(connectAndSynchronise());
    showPage(MainWindow::PageSys);
    QVERIFY(QTest::qWaitForWindowExposed(window()));

    step("a group button in save mode asks for the name");
    auto *pageSys = only<UIMSYS>();
    auto *names = only<DialogInputStr>();
    QSignalSpy confirmed(names, &DialogInputStr::sendOKMsg);
    click(pageSys, "btnEffSave");
    QVERIFY(clickOnTheServer(child<QPushButton>(pageSys, "btnEff_2")));
    QVERIFY(waitUntil([&] { return names->isVisible(); }, "the name dialog"));
    QVERIFY(QTest::qWaitForWindowExposed(names));
    auto *field = child<QLineEdit>(names, "leStr");
    const QString name = field->text() + QStringLiteral("ab");

    step("the user types a name");
    QVERIFY(pressKeyOnTheServer({QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(waitUntil([&] { return field->text() == name; }, "the keys in the name field"));
    QVERIFY(pressKeyOnTheServer({key}));
    QVERIFY(waitUntil([&] { return names->isHidden(); }, "the name dialog to close"));
    QCOMPARE(confirmed.count(), int(saved));
    if (saved)
        QCOMPARE(confirmed.at(0).at(0).toString(), name);
}

int main(int argc, char *argv[])
{
    // --openbox is this test's own: QTest would refuse it.
    std::vector<char *> arguments(argv, argv + argc);
    const auto flag = std::find_if(arguments.begin() + 1, arguments.end(),
                                   [](const char *argument) { return std::strcmp(argument, "--openbox") == 0; });
    const bool underManager = flag != arguments.end();
    if (underManager)
        arguments.erase(flag);
    int count = int(arguments.size());

    display = std::make_unique<VirtualDisplay>();
    if (!display->name().isEmpty()) {
        qputenv("DISPLAY", display->name().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        if (underManager)
            manager = std::make_unique<WindowManager>(display->name());
    }
    int result = 0;
    {
        QApplication app(count, arguments.data());
        app.setAttribute(Qt::AA_Use96Dpi, true);
        TestPopupStacking test;
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, count, arguments.data());
    }
    manager.reset();
    display.reset();
    return result;
}

#include "tst_popup_stacking.moc"
