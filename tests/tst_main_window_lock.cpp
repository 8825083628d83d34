/*
 * Drives the device-data lock from end to end in the real window against an emulated device. A
 * test connects, locks or unlocks through the menu, a system page button or the cover, then
 * compares three views: the program's records in gMac, the device's own copy, and what the window
 * shows. The program's state is checked at once, but the device's copy changes only when frames
 * arrive, so it is polled. Dialog entries are scripted before the call that opens the dialog,
 * because the checks after that call rely on the script having run.
 */
#include "MainWindowTest.h"

#include "LogCapture.h"

#include "app/DialogEncryption.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/MenuCodes.h"
#include "screenkit/PopupTimer.h"
#include "pages/system/DialogDeciphering.h"
#include "pages/eq/UIEQPoint.h"
#include "pages/system/UIMSYS.h"

#include <QGraphicsBlurEffect>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QWindow>

namespace {

// Data id of the frames that carry an output's encByte. Output 0 holds the marker, 0 when locked
// and a space when not; outputs 1 to 6 hold one password character each.
constexpr int lockBlockId = 36;

// The marker in the program's own records. It changes before the device's copy does, so the tests
// compare it directly but poll deviceMarker().
quint8 workingMarker()
{
    // Held until the return value has been read, so the byte is taken while the records are
    // locked.
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[0].encByte;
}

quint8 deviceMarker(const QString &path = devicePath)
{
    return fromDevice<quint8>(path, [](EmulatedDevice &d) { return d.group(0).output[0].encByte; });
}

// Joins the characters of outputs 1 to 6 in order: for "a1b2c3", output 1 holds 'a' and output 6
// holds '3'. Output 0 is left out because it is the marker.
QByteArray devicePassword(const QString &path = devicePath)
{
    return fromDevice<QByteArray>(path, [](EmulatedDevice &d) {
        QByteArray bytes;
        for (int output = 1; output <= 6; ++output)
            bytes += char(d.group(0).output[output].encByte);
        return bytes;
    });
}

// Every write of the lock block (id 36), by output, in the order sent.
QList<int> lockBlockWrites(const QString &path = devicePath)
{
    QList<int> outputs;
    for (const auto &frame : framesFor(path, Frame::OutputData, -1, lockBlockId)) {
        // Other frames about the same block are passed over, so the list holds writes alone. The
        // casts keep the bytes in 0 to 255 where char is signed.
        if (quint8(frame.bytes[Frame::opAt]) == Frame::Write)
            outputs << quint8(frame.bytes[Frame::channelAt]);
    }
    return outputs;
}

// Counts the paint events of the widgets it watches.
class PaintCount final : public QObject
{
public:
    // The pointers must not be null, as each is used at once. Qt drops the filter when this object
    // is destroyed, so counting ends with its scope.
    explicit PaintCount(const QList<QWidget *> &widgets)
    {
        for (QWidget *widget : widgets)
            widget->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a paint event and 0 for any other; the one total covers all
        // the watched widgets.
        paints += event->type() == QEvent::Paint;
        // False passes the event on. Returning true would swallow it, and the watched widgets
        // would no longer paint.
        return false;
    }
};

// The cover's colour, #88222D37, over `under`.
QColor coverOver(const QColor &under)
{
    const QColor cover(0x22, 0x2D, 0x37);
    constexpr int alpha = 0x88;
    // Blends one channel with integers; adding 127 before the division rounds to the nearest
    // value. Red over white: (34 * 136 + 255 * 119 + 127) / 255 = 137.
    const auto mix = [](int top, int bottom) { return (top * alpha + bottom * (255 - alpha) + 127) / 255; };
    return QColor(mix(cover.red(), under.red()), mix(cover.green(), under.green()), mix(cover.blue(), under.blue()));
}

} // namespace

// The main window and the device-data lock: the cover, the password before
// the marker, refused passwords and clearing the locked data.
class TestMainWindowLock : public MainWindowTest
{
    Q_OBJECT

private slots:
    void lockCoversEveryPageButTheSystemPageAndUnlockLiftsIt();
    void coverStaysTranslucentAboveWhateverRepaintsUnderIt();
    void lockSendsThePasswordBeforeTheMarker();
    void unansweredLockFrameIsLoggedWithoutItsPassword();
    void lockRefusesAPasswordOfOtherCharacters();
    void emptyStoredPasswordIsUnlockedByAnEmptyEntry();
    void clearingTheLockedDataRestoresTheDefaultOutputs();
    void refusalIsTransientForTheDialogThatRaisedIt_data() { refusedPasswordRows(); }
    void refusalIsTransientForTheDialogThatRaisedIt();
    void refusalGoesWhenTheNextEntrySucceeds_data() { dialogEndingRows(); }
    void refusalGoesWhenTheNextEntrySucceeds();

private:
    // Repaints under the cover: two small widgets far apart on the page
    // shown, and on the EQ page some 3 s of its markers' pulse.
    void repaintUnderTheCover(int page);
    QRegion pulsing(const QRect &area) const;
    // The system page's lock command, the new password typed twice and confirmed.
    void lockThroughTheMenu(const QString &password);
};

void TestMainWindowLock::lockThroughTheMenu(const QString &password)
{
    auto *dialogEncryption = own<DialogEncryption>();
    // Set up before the menu command below, which opens the dialog; the dialog and the password
    // are captured by value, so the script doesn't depend on this call's variables.
    actWhenShown(dialogEncryption, [dialogEncryption, password] {
        typeText(child<QLineEdit>(dialogEncryption, "lePW"), password);
        typeText(child<QLineEdit>(dialogEncryption, "lePW_2"), password);
        click(dialogEncryption, "BtnOK");
    });
    window()->recUIMSYS_Signals_Fun_MenuOPT(MenuDataLock);
}

void TestMainWindowLock::lockCoversEveryPageButTheSystemPageAndUnlockLiftsIt()
{
    QVERIFY(connectAndSynchronise());
    auto *pageSys = only<UIMSYS>();
    auto *dialogEncryption = own<DialogEncryption>();
    auto *dialogDeciphering = own<DialogDeciphering>();
    auto *blur = qobject_cast<QGraphicsBlurEffect *>(child<QWidget>(window(), "pageStack")->graphicsEffect());
    showPage(MainWindow::PageSys);

    step("lock with 123456 on the system page");
    actWhenShown(dialogEncryption, [dialogEncryption] {
        typeText(child<QLineEdit>(dialogEncryption, "lePW"), QStringLiteral("123456"));
        typeText(child<QLineEdit>(dialogEncryption, "lePW_2"), QStringLiteral("123456"));
        click(dialogEncryption, "BtnOK");
    });
    click(pageSys, "btnAdvFun_3");
    QVERIFY(gMac.var.encrypted);
    QCOMPARE(workingMarker(), quint8(0));
    // The data is locked, yet the system page stays free: the cover depends on the page shown as
    // well as on the lock.
    QVERIFY(cover()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(deviceMarker(), quint8(0), waitMs);
    // Needs no polling of its own: the marker is sent after the six characters, so once it has
    // arrived they have too.
    QCOMPARE(devicePassword(), QByteArray("123456"));

    step("every other page lies under the cover");
    for (int page : {0, 1, 2, 3}) {
        showPage(page);
        tick(1);
        QVERIFY(cover()->isVisible());
        // Leaves 72 px free at the top and 2 px on the other sides: a 1000 x 700 window gets a
        // cover of 996 x 626 at (2, 72).
        QCOMPARE(cover()->geometry(), QRect(2, 72, window()->width() - 4, window()->height() - 74));
        // Fetched again on each page, so that the radius is read from the effect the stack has now
        // and not through a pointer taken before the lock.
        blur = qobject_cast<QGraphicsBlurEffect *>(child<QWidget>(window(), "pageStack")->graphicsEffect());
        QVERIFY(blur);
        QCOMPARE(blur->blurRadius(), 5.0);
    }
    showPage(MainWindow::PageSys);
    QVERIFY(cover()->isHidden());
    QCOMPARE(blur->blurRadius(), 0.0);

    step("a click on the cover asks for the password; a wrong one keeps the lock");
    showPage(MainWindow::PageEQ);
    bool stayedOpen = false;
    QString refusal;
    actWhenShown(dialogDeciphering, [&] {
        auto *field = child<QLineEdit>(dialogDeciphering, "lePW");
        typeText(field, QStringLiteral("654321"));
        click(dialogDeciphering, "BtnOK");
        stayedOpen = dialogDeciphering->isVisible();
        // Read before the right password is entered, since a successful entry takes the refusal
        // away with the dialog.
        refusal = popupText();
        field->clear();
        typeText(field, QStringLiteral("123456"));
        click(dialogDeciphering, "BtnOK");
    });
    QTest::mouseClick(static_cast<QPushButton *>(cover()), Qt::LeftButton);
    QVERIFY(stayedOpen);
    QCOMPARE(refusal, QStringLiteral("请输入正确密码！"));
    QVERIFY(!gMac.var.encrypted);
    QVERIFY(cover()->isHidden());
    QCOMPARE(blur->blurRadius(), 0.0);
    QTRY_COMPARE_WITH_TIMEOUT(deviceMarker(), quint8(' '), waitMs);
    // Unlocking changes the marker alone; the password characters stay stored in the device.
    QCOMPARE(devicePassword(), QByteArray("123456"));
}

// Where the EQ markers shown lie in `area` of the window, blurred: each
// paint of a marker draws the next step of its pulse.
QRegion TestMainWindowLock::pulsing(const QRect &area) const
{
    // Twice the blur radius of 5 that the lock puts on the page stack, as a blurred marker colours
    // pixels outside its own rectangle.
    constexpr int blurReach = 10;
    QRegion markers;
    for (UIEQPoint *marker : window()->findChildren<UIEQPoint *>()) {
        if (marker->isVisible()) {
            // Relative to the corner of `area`, as the compared images are. With `area` at (2,
            // 72), a marker at (102, 272) in the window lies at (100, 200), and its region starts
            // at (90, 190).
            const QRect shown(marker->mapTo(window(), QPoint()) - area.topLeft(), marker->size());
            markers += shown.adjusted(-blurReach, -blurReach, blurReach, blurReach);
        }
    }
    return markers;
}

void TestMainWindowLock::repaintUnderTheCover(int page)
{
    auto *stack = child<QStackedWidget>(window(), "pageStack");
    QWidget *shown = stack->widget(page);
    // The limit is 1/64 of the page's area: 9600 square px on a page of 960 x 640. It keeps large
    // containers out, whose repaint would cover much of the page.
    const int small = shown->width() * shown->height() / 64;
    QWidget *first = nullptr;
    QWidget *last = nullptr;
    // Measured from the page's top left corner, so the nearest and the farthest small widget lie
    // well apart and their repaints are separate patches.
    const auto distance = [shown](QWidget *w) { return w->mapTo(shown, QPoint()).manhattanLength(); };
    for (QWidget *widget : shown->findChildren<QWidget *>()) {
        const int size = widget->width() * widget->height();
        if (!widget->isVisible() || size == 0 || size > small)
            continue;
        if (!first || distance(widget) < distance(first))
            first = widget;
        if (!last || distance(widget) > distance(last))
            last = widget;
    }
    QVERIFY(first && last && first != last);
    // The window painted whole now, the two widgets alone next.
    window()->repaint();
    // Installed after the full repaint, which is synchronous, so its paint events aren't counted.
    PaintCount painted({first, last});
    first->update();
    last->update();
    // update() only posts a request; the paint events come while this check runs the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(painted.paints >= 2, waitMs);

    if (page == MainWindow::PageEQ) {
        // 25 pulses of 120 ms.
        PaintCount pulses({shown->findChild<UIEQPoint *>()});
        QTRY_VERIFY_WITH_TIMEOUT(pulses.paints >= 25, 4 * waitMs);
    }
}

// QScreen::grabWindow reads the window as it was composed, repaint after
// repaint; QWidget::grab paints it afresh. A repaint under the cover that the
// cover did not follow shows where the two differ.
void TestMainWindowLock::coverStaysTranslucentAboveWhateverRepaintsUnderIt()
{
    // The device is locked before the connection, so the program learns of the lock from the data
    // it reads and not from a command.
    QVERIFY(connectAndSynchronise([](EmulatedDevice &d) { lockDevice(d, QByteArray("123456")); }));
    tick(1);
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    for (int page : {0, 1, 2, 3}) {
        step(qPrintable(QStringLiteral("page %1").arg(page)));
        showPage(page);
        tick(1);
        repaintUnderTheCover(page);
        // A failed check in repaintUnderTheCover() returns from that helper alone, so the failure
        // has to be looked for here to end the test.
        if (QTest::currentTestFailed())
            return;
        const QRect area = cover()->geometry();
        // A repaint already asked for (a text cursor's blink, on a loaded
        // machine) is composed first: grab() below would paint it already.
        QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
        const QImage composed = window()
                                    ->screen()
                                    ->grabWindow(window()->winId(), area.x(), area.y(), area.width(), area.height())
                                    .toImage();
        // No pixel may differ, apart from the markers' region: grab() paints the markers once more
        // and so moves their pulse on from the composed picture.
        QCOMPARE(differingPixels(composed, window()->grab(area).toImage(), pulsing(area)), 0);

        // Hidden just long enough to read the page's colours without it. `composed` was taken
        // earlier and still shows the cover.
        cover()->hide();
        const QImage under = window()->grab(area).toImage();
        cover()->show();
        // Four sample points, 6 px in from the corners. An area of 996 x 626 gives x of 6 and 989,
        // and y of 6 and 619.
        const QRect inside = QRect(QPoint(), area.size()).adjusted(6, 6, -6, -6);
        for (const QPoint &at : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()})
            QVERIFY2(near(composed.pixelColor(at), coverOver(under.pixelColor(at))),
                     qPrintable(QStringLiteral("(%1, %2): %3 over %4")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(composed.pixelColor(at).name(), under.pixelColor(at).name())));
    }
}

void TestMainWindowLock::lockSendsThePasswordBeforeTheMarker()
{
    QVERIFY(connectAndSynchronise());
    lockThroughTheMenu(QStringLiteral("a1b2c3"));
    QTRY_COMPARE_WITH_TIMEOUT(lockBlockWrites().size(), 7, waitMs);
    // The marker, output 0, must come last: were it sent first, a transfer cut short would leave
    // the device locked with an incomplete password.
    QCOMPARE(lockBlockWrites(), (QList<int>{1, 2, 3, 4, 5, 6, 0}));
    QCOMPARE(devicePassword(), QByteArray("a1b2c3"));
    QCOMPARE(deviceMarker(), quint8(0));
    QVERIFY(!LogCapture::contains(QStringLiteral("a1b2c3")));
}

void TestMainWindowLock::unansweredLockFrameIsLoggedWithoutItsPassword()
{
    QVERIFY(connectAndSynchronise());
    constexpr int output = 3;  // carries the third character, 'b'
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) {
        // Only output 3's frame of the lock block goes unanswered, so the log line looked for
        // below has a known channel and payload.
        d.addFault(Fault::NoAnswer, Match{0, Frame::OutputData, output, lockBlockId}, -1);
    });
    lockThroughTheMenu(QStringLiteral("a1b2c3"));

    step("the frame sent twice in vain is dumped to the log");
    const QString label = QStringLiteral("RetryCnt 3 发送失败：");
    QStringList shown;
    // The lambda is called anew at each poll, as the line appears only after the retries. If
    // several lines match, the last one is kept.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString &line : LogCapture::lines()) {
                if (line.startsWith(label))
                    shown = line.mid(label.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            }
            return !shown.isEmpty();
        }(),
        waitMs);
    // The dump has one hexadecimal field per byte, so the Frame offsets also index `shown`.
    QCOMPARE(shown.size(), Frame::overhead + Frame::itemSize);
    // toInt() gives 0 for text that isn't a number, so a masked channel field would fail here
    // instead of passing as 3.
    QCOMPARE(shown[Frame::channelAt].toInt(nullptr, 16), output);
    QCOMPARE(shown[Frame::dataIdAt].toInt(nullptr, 16), lockBlockId);

    // The check byte is the XOR of op .. payload: were it shown, the XOR of
    // the shown bytes would be the hidden password character.
    const int checkAt = Frame::payloadAt + Frame::itemSize;
    QList<int> hidden;
    for (int i = Frame::opAt; i <= checkAt; ++i) {
        if (shown[i] == QLatin1String("**"))
            hidden << i;
    }
    // Exactly these two places may be masked; a mask on any other field from op onwards fails as
    // well, since it would make the dump less useful.
    QCOMPARE(hidden, (QList<int>{Frame::payloadAt, checkAt}));
}

void TestMainWindowLock::lockRefusesAPasswordOfOtherCharacters()
{
    QVERIFY(connectAndSynchronise());
    auto *dialogEncryption = own<DialogEncryption>();
    bool stayedOpen = false;
    QString refusal;
    actWhenShown(dialogEncryption, [&] {
        // Six characters, the same in both fields, so neither the length nor a mismatch explains
        // the refusal: the last character does.
        typeText(child<QLineEdit>(dialogEncryption, "lePW"), QStringLiteral("12345é"));
        typeText(child<QLineEdit>(dialogEncryption, "lePW_2"), QStringLiteral("12345é"));
        click(dialogEncryption, "BtnOK");
        stayedOpen = dialogEncryption->isVisible();
        refusal = popupText();
        click(dialogEncryption, "BtnCannel");
    });
    window()->recUIMSYS_Signals_Fun_MenuOPT(MenuDataLock);
    QVERIFY(stayedOpen);
    QCOMPARE(refusal, QStringLiteral("请输入6位数字密码！"));
    // An absent frame can't be waited for, so the test gives a wrongly sent one 150 ms to turn up
    // before checking that there is none.
    QTest::qWait(150);
    QVERIFY(lockBlockWrites().isEmpty());
    QCOMPARE(workingMarker(), quint8(' '));
    QVERIFY(!gMac.var.encrypted);
}

void TestMainWindowLock::emptyStoredPasswordIsUnlockedByAnEmptyEntry()
{
    QVERIFY(connectAndSynchronise([](EmulatedDevice &d) { lockDevice(d, QByteArray(6, '\0')); }));
    tick(1);
    QVERIFY(gMac.var.encrypted);
    QVERIFY(cover()->isVisible());

    step("confirm the empty field");
    auto *dialogDeciphering = own<DialogDeciphering>();
    // Set up before the click on the cover, which opens the dialog; the checks after that click
    // expect the dialog to be finished.
    clickWhenModal(static_cast<QDialog *>(dialogDeciphering), "BtnOK");
    QTest::mouseClick(static_cast<QPushButton *>(cover()), Qt::LeftButton);
    QVERIFY(!gMac.var.encrypted);
    QVERIFY(cover()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(deviceMarker(), quint8(' '), waitMs);
}

void TestMainWindowLock::clearingTheLockedDataRestoresTheDefaultOutputs()
{
    QVERIFY(connectAndSynchronise([](EmulatedDevice &d) {
        lockDevice(d, QByteArray("123456"));
        // A gain unlike the default, so that the restored value can be told from the one the
        // device came with.
        d.group(0).output[editChannel].EQ[editBand].gain = 733;
    }));
    QVERIFY(gMac.var.encrypted);
    const quint16 defaultGain = gMac.defaultRec.output[editChannel].EQ[editBand].gain;
    // Were the default also 733, the comparisons below would hold without anything having been
    // restored.
    QVERIFY(defaultGain != 733);

    window()->recEncryptionCleanMsg();
    QVERIFY(!gMac.var.encrypted);
    QVERIFY(cover()->isHidden());
    QCOMPARE(workingGain(), defaultGain);
    QTRY_COMPARE_WITH_TIMEOUT(deviceMarker(), quint8(' '), waitMs);
    // The defaults must reach the device too, not just the program's records; otherwise the next
    // synchronisation would bring 733 back.
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), defaultGain, waitMs);
}

// A window manager keeps a modal dialog above every window not transient for
// it: the popup answering the dialog is transient for the dialog while it is
// open, and for the window again once it has closed.
void TestMainWindowLock::refusalIsTransientForTheDialogThatRaisedIt()
{
    QFETCH(bool, locked);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QFETCH(bool, stillShown);
    QVERIFY(connectWithTheData(locked));

    step("a message with no dialog open");
    window()->showMessage(1, QStringLiteral("提示"), QStringLiteral("加载成功！"));
    QCOMPARE(popup()->windowHandle()->transientParent(), window()->windowHandle());
    // Rows without stillShown let the first message run out, so the refusal has to show a hidden
    // popup; the others have it replace a message still on show.
    if (!stillShown) {
        tick(PopupTimer::shownTicks);
        QVERIFY(popup()->isHidden());
    }

    step("the dialog refuses the entries and closes while the refusal counts down");
    QDialog *dialog = passwordDialog();
    QString refusal;
    QWindow *transientInDialog = nullptr;
    QWindow *dialogWindow = nullptr;
    actWhenShown(dialog, [&] {
        confirmPasswords(dialog, first, second);
        refusal = popupText();
        // Noted while the dialog is open, because the transient parent changes back as soon as it
        // closes; the comparison itself waits until after the call.
        transientInDialog = popup()->windowHandle()->transientParent();
        dialogWindow = dialog->windowHandle();
        click(dialog, "BtnCannel");
    });
    window()->recUIMSYS_Signals_Fun_MenuOPT(MenuDataLock);
    QCOMPARE(refusal, message);
    QVERIFY(dialogWindow);
    QCOMPARE(transientInDialog, dialogWindow);
    QVERIFY(dialog->isHidden());
    // Cancelling leaves the refusal on show, so its new transient parent is checked on a popup
    // still in use.
    QCOMPARE(popupText(), message);
    QCOMPARE(popup()->windowHandle()->transientParent(), window()->windowHandle());
}

// Popups take no keyboard: the user types on while a refusal counts down.
// The refusal goes with the dialog when the next entry succeeds (it would
// have stayed over the unlocked page), and with it its time, in which the
// connect button answers nothing. Closed otherwise, the dialog leaves it.
void TestMainWindowLock::refusalGoesWhenTheNextEntrySucceeds()
{
    QFETCH(bool, locked);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    QFETCH(QString, later);
    QFETCH(int, ending);
    QFETCH(QString, shownAfter);
    QVERIFY(connectWithTheData(locked));

    step("the dialog refuses the entries, then ends");
    QDialog *dialog = passwordDialog();
    QString refusal;
    actWhenShown(dialog, [&] {
        confirmPasswords(dialog, first, second);
        refusal = popupText();
        endPasswordDialog(dialog, later, ending);
    });
    window()->recUIMSYS_Signals_Fun_MenuOPT(MenuDataLock);
    QCOMPARE(refusal, message);
    QVERIFY(dialog->isHidden());
    const bool succeeded = ending == NextEntrySucceeds;
    // Success flips the state: an unlocked device gets locked and a locked one unlocked. With any
    // other ending both sides equal `locked`, so nothing has changed.
    QCOMPARE(bool(gMac.var.encrypted), locked != succeeded);
    QCOMPARE(popupText(), shownAfter);

    step("the connect button answers only once no message counts down");
    clickConnect();
    // The device is connected at this point, so an answered click disconnects it. With a message
    // still counting down the click does nothing and usbConnected stays true.
    QCOMPARE(bool(gMac.var.usbConnected), !shownAfter.isEmpty());
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class definition.
QTEST_MAIN(TestMainWindowLock)
#include "tst_main_window_lock.moc"
