/*
 * Gives the main window's tests their common steps: starting the program against emulated devices,
 * stalling the link, loading a firmware image and working the password dialogs. init() builds a
 * new ProgramFixture for each test or data row and cleanup() destroys it, so no window or folder
 * carries over. The window has to be open before the helpers that click or look something up in
 * it. The two row functions only fill data tables; connectWithTheData(), passwordDialog(),
 * confirmPasswords() and endPasswordDialog() are the steps that act such rows out.
 */
#include "MainWindowTest.h"

#include "FileDialogScript.h"
#include "LogCapture.h"

#include "app/DialogEncryption.h"
#include "app/StartUp.h"
#include "app/UITitleBar.h"
#include "screenkit/DialogShowMsg.h"
#include "device/COMThread.h"
#include "pages/system/DialogDeciphering.h"
#include "pages/system/DialogUpgrade.h"

#include <QFile>
#include <QLineEdit>

void MainWindowTest::initTestCase()
{
    registerFontSubstitutes();
    setApplicationFont();
}

void MainWindowTest::init()
{
    program = std::make_unique<ProgramFixture>();
    // Borrowed from the fixture, so it is valid only until cleanup().
    dir = &program->folder();
}

void MainWindowTest::cleanup()
{
    dir = nullptr;
    program.reset();
}

QSize MainWindowTest::startSize() const
{
    // Takes the larger value of each dimension: a minimum hint of 1300 x 600 gives 1300 x 680.
    return QSize(1260, 680).expandedTo(window()->minimumSizeHint());
}

bool MainWindowTest::connectAndSynchronise(const std::function<void(EmulatedDevice &)> &prepare)
{
    return program->start(prepare);
}

bool MainWindowTest::openWithTheFirstOfTwoDevicesRefused()
{
    step("two devices; the first refuses to open");
    EmulatedHid::attach(devicePath);
    EmulatedHid::attach(secondPath, QStringLiteral("TV0002"));
    // Set before the window opens, so the link's first search already meets the refusal.
    EmulatedHid::refuseOpen(devicePath, true);
    open();
    // Searches everything captured so far, so the same line from an earlier step would end the
    // wait at once.
    return waitUntil([] { return LogCapture::contains(QStringLiteral("open_usb 打开USB失败: ") + devicePath); },
                     "the first device's refusal to open");
}

// Returns true once a write of the link has run into the stall, not merely when the stall is set
// up. The stall lasts waitMs unless releaseTheLink() ends it sooner.
bool MainWindowTest::holdTheLink()
{
    EmulatedHid::stallNextWrite(devicePath, std::chrono::milliseconds(waitMs));
    return waitUntil([] { return !EmulatedHid::writeStallPending(devicePath); }, "a write of the link to stall");
}

void MainWindowTest::releaseTheLink()
{
    EmulatedHid::endWriteStall(devicePath);
}

void MainWindowTest::clickConnect()
{
    click(only<UITitleBar>(), "btnConnect");
}

// Gives nullptr when the file can't be written or the dialog is not visible after loading.
DialogUpgrade *MainWindowTest::loadMcuImage()
{
    // Eight zero bytes, then 1000 pattern bytes, 1008 in all. The pattern wraps at 256: i = 36
    // gives 255, i = 37 gives 262, stored as 6.
    QByteArray image(8, '\0');
    for (int i = 0; i < 1000; ++i)
        image.append(char(i * 7 + 3));
    const QString file = dir->filePath(QStringLiteral("mcu.bin"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(image) != image.size())
        return nullptr;
    // Writes out what QFile still buffers, so the dialog reads the complete image.
    out.close();

    step("open the upgrade dialog and load the image");
    window()->recUITitleBar_Signals_MenuOpt(103);
    auto *dialogUpgrade = own<DialogUpgrade>();
    // Must be alive during the click, which asks for the file; it answers one request with this
    // path and would cancel a second.
    FileDialogScript dialogs({file});
    click(dialogUpgrade, "BtnLoad");
    return dialogUpgrade->isVisible() ? dialogUpgrade : nullptr;
}

DialogShowMsg *MainWindowTest::popup() const
{
    // Only a message box directly under the window counts, not one that belongs to a dialog.
    // Without one the result is nullptr.
    return window()->findChild<DialogShowMsg *>(QString(), Qt::FindDirectChildrenOnly);
}

// Each row is one refused attempt: whether the device is locked, the two entries, the message
// expected, and whether an earlier message is still on screen. Unlock rows leave the second entry
// empty.
void MainWindowTest::refusedPasswordRows()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("stillShown");
    const QString wrong = QStringLiteral("请输入正确密码！");
    const QString sixDigits = QStringLiteral("请输入6位数字密码！");
    const QString differ = QStringLiteral("两次密码输入不一致！");
    // Wrong because connectWithTheData() locks the device with 123456.
    const QString typed = QStringLiteral("654321");
    QTest::newRow("unlock, wrong password") << true << typed << QString() << wrong << false;
    QTest::newRow("unlock, wrong password, a message still shown") << true << typed << QString() << wrong << true;
    QTest::newRow("unlock, empty field") << true << QString() << QString() << sixDigits << false;
    QTest::newRow("lock, entries differ")
        << false << QStringLiteral("123456") << QStringLiteral("123457") << differ << false;
}

// Each row refuses an attempt, may show a later message, then ends the dialog in one of three
// ways; shownAfter is the message expected to remain. Success takes the dialog's own refusal away,
// so the first row expects none. Escape and the close button leave it, and a later message such as
// the one in the last two rows outlasts even a success.
void MainWindowTest::dialogEndingRows()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("later");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("shownAfter");
    const QString wrong = QStringLiteral("请输入正确密码！");
    const QString sixDigits = QStringLiteral("请输入6位数字密码！");
    const QString differ = QStringLiteral("两次密码输入不一致！");
    const QString loaded = QStringLiteral("加载成功！");
    const QString typed = QStringLiteral("654321");
    const QString password = QStringLiteral("123456");
    const QString other = QStringLiteral("123457");
    // The ending travels as an int, so the enum needs no registration as a meta type for the data
    // column.
    QTest::newRow("unlock, wrong password, then the right one")
        << true << typed << QString() << wrong << QString() << int(NextEntrySucceeds) << QString();
    QTest::newRow("unlock, empty field, then the right password")
        << true << QString() << QString() << sixDigits << QString() << int(NextEntrySucceeds) << QString();
    QTest::newRow("lock, entries differ, then equal ones")
        << false << password << other << differ << QString() << int(NextEntrySucceeds) << QString();
    QTest::newRow("unlock, wrong password, then Escape")
        << true << typed << QString() << wrong << QString() << int(EscapePressed) << wrong;
    QTest::newRow("lock, entries differ, then Escape")
        << false << password << other << differ << QString() << int(EscapePressed) << differ;
    QTest::newRow("unlock, wrong password, then the close button")
        << true << typed << QString() << wrong << QString() << int(CloseButton) << wrong;
    QTest::newRow("lock, entries differ, then the close button")
        << false << password << other << differ << QString() << int(CloseButton) << differ;
    QTest::newRow("unlock, wrong password, a later message, then the right one")
        << true << typed << QString() << wrong << loaded << int(NextEntrySucceeds) << loaded;
    QTest::newRow("lock, entries differ, a later message, then equal ones")
        << false << password << other << differ << loaded << int(NextEntrySucceeds) << loaded;
}

void MainWindowTest::endPasswordDialog(QDialog *dialog, const QString &later, int ending)
{
    // Shown before the ending, so that it is the newest message when the dialog goes.
    if (!later.isEmpty())
        window()->showMessage(1, QStringLiteral("提示"), later);
    switch (ending) {
    case NextEntrySucceeds:
        // Empties what the refused attempt may have left, so the next entry is not added to it.
        for (QLineEdit *field : dialog->findChildren<QLineEdit *>())
            field->clear();
        confirmPasswords(dialog, QStringLiteral("123456"), QStringLiteral("123456"));
        break;
    case EscapePressed:
        QTest::keyClick(child<QLineEdit>(dialog, "lePW"), Qt::Key_Escape);
        break;
    case CloseButton:
        click(dialog, "btnClose");
        break;
    }
    // Whatever the ending did, no dialog stays open into the checks that follow.
    if (dialog->isVisible())
        click(dialog, "BtnCannel");
}

bool MainWindowTest::connectWithTheData(bool locked)
{
    if (!connectAndSynchronise([locked](EmulatedDevice &d) {
            if (locked)
                lockDevice(d, QByteArray("123456"));
        }))
        return false;
    tick(1);
    // From here on no timeout of this timer can change the window between the test's steps.
    window()->findChild<QTimer *>(QStringLiteral("mainTimer"))->stop();
    return true;
}

QDialog *MainWindowTest::passwordDialog() const
{
    // Goes by the flag at the moment of the call, so ask only after the link has synchronised, and
    // before an attempt that may change it.
    if (gMac.var.encrypted)
        return own<DialogDeciphering>();
    return own<DialogEncryption>();
}

void MainWindowTest::confirmPasswords(QDialog *dialog, const QString &first, const QString &second)
{
    typeText(child<QLineEdit>(dialog, "lePW"), first);
    // A dialog without a second field simply ignores the second entry, so callers can pass the
    // password twice for either dialog.
    if (auto *secondField = dialog->findChild<QLineEdit *>(QStringLiteral("lePW_2")))
        typeText(secondField, second);
    click(dialog, "BtnOK");
}

QString MainWindowTest::popupText() const
{
    // The leading :: reaches the free function; without it the member of the same name would hide
    // it.
    return ::popupText(popup());
}

QString MainWindowTest::popupTitle() const
{
    return titleOf(popup());
}

QWidget *MainWindowTest::cover() const
{
    return child<QWidget>(window(), "encryptedOverlay");
}

COMThread *MainWindowTest::link() const
{
    return child<COMThread>(window(), "comThread");
}
