/*
 * Drives the complete main window against emulated HID devices and checks what the user sees
 * together with what reached the device. A test attaches and prepares a device, opens the window,
 * and lets timer ticks start the link worker; connectAndSynchronise does this in one call. Results
 * arrive from worker threads, so they are awaited with a deadline, shared records are read under
 * gMac's lock, and device memory is read through EmulatedHid::withDevice. gMac, the settings file
 * and the emulated bus outlive a window, so init puts them back, and cleanup closes the window
 * before the log capture ends.
 */
#include "FileDialogScript.h"
#include "LinkHarness.h"
#include "LogCapture.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "app/common/DialogACK.h"
#include "app/DialogAboutUs.h"
#include "app/DialogEncryption.h"
#include "app/common/DialogShowMsg.h"
#include "app/DialogShutDownDelay.h"
#include "app/common/LanguagePairs.h"
#include "app/common/MenuCodes.h"
#include "app/MainWindow.h"
#include "app/common/RateOfProgressQW.h"
#include "app/common/Setting.h"
#include "app/StartUp.h"
#include "app/common/UIDialogTitleBar.h"
#include "app/UIMMainVol.h"
#include "app/UITitleBar.h"
#include "app/UIUSBDevSelect.h"
#include "app/WindowEdges.h"
#include "device/COMThread.h"
#include "device/DeviceCommands.h"
#include "device/FactoryData.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "device/USBThread.h"
#include "device/UsbDeviceList.h"
#include "device/WholeMachineExport.h"
#include "device/WholeMachineWrite.h"
#include "hid/EmulatedHid.h"
#include "pages/eq/DialogOutLink.h"
#include "pages/eq/UIMEQ.h"
#include "pages/system/DialogDeciphering.h"
#include "pages/system/DialogNoiseT.h"
#include "pages/system/DialogUpgrade.h"
#include "pages/system/UIMSYS.h"

#include <QComboBox>
#include <QFontInfo>
#include <QGraphicsBlurEffect>
#include <QLineEdit>
#include <QRawFont>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

using Fault = EmulatedDevice::Fault;
using Match = EmulatedDevice::FrameMatch;

namespace {

// The first device, a second one for the chooser, and the path under which a pulled device comes
// back.
const QString devicePath = QStringLiteral("/dev/hidraw-emu-0");
const QString secondPath = QStringLiteral("/dev/hidraw-emu-1");
const QString replugPath = QStringLiteral("/dev/hidraw-emu-7");

constexpr int waitMs = 5000;
// The data id of the 8-byte block at the end of an output that begins with encByte: 36 * 8 = 288,
// the offset outputPattern writes to.
constexpr int lockBlockId = 36;

// Finds a descendant by object name and aborts if there is none, so callers can use the result
// unchecked. The message goes straight to stderr because captured log output would not be seen.
template<typename T>
T *child(QObject *root, const char *name)
{
    T *found = root->findChild<T *>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "no %s\n", name);
        std::abort();
    }
    return found;
}

void click(QWidget *root, const char *button)
{
    QTest::mouseClick(child<QPushButton>(root, button), Qt::LeftButton);
}

// Reads the gain of the band that editGain changes. The value is copied out under the lock,
// because the link worker writes to the same records.
quint16 workingGain()
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[editChannel].EQ[editBand].gain;
}

// The lock marker in the program's own copy of the data: 0 means locked, a blank unlocked.
quint8 workingMarker()
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[0].encByte;
}

// Runs read on the emulated device and hands its result out by value, so nothing refers to the
// device once withDevice has returned. Callers name Value themselves, since a lambda's result
// cannot be deduced through std::function.
template<typename Value>
Value fromDevice(const QString &path, const std::function<Value(EmulatedDevice &)> &read)
{
    Value value{};
    EmulatedHid::withDevice(path, [&](EmulatedDevice &d) { value = read(d); });
    return value;
}

// The lock marker as the device holds it; it follows workingMarker once the write has gone
// through, so tests wait for it.
quint8 deviceMarker(const QString &path = devicePath)
{
    return fromDevice<quint8>(path, [](EmulatedDevice &d) { return d.group(0).output[0].encByte; });
}

// The password is spread over the lock bytes of outputs 1 to 6 in the live group, one character
// each; output 0 holds the marker. For 123456, output 1 holds '1' and output 6 holds '6'.
QByteArray devicePassword(const QString &path = devicePath)
{
    return fromDevice<QByteArray>(path, [](EmulatedDevice &d) {
        QByteArray bytes;
        for (int output = 1; output <= 6; ++output)
            bytes += char(d.group(0).output[output].encByte);
        return bytes;
    });
}

QByteArray deviceOutput(int group, int output, const QString &path = devicePath)
{
    return fromDevice<QByteArray>(path, [&](EmulatedDevice &d) {
        return bytesOf(d.group(group).output[output].bytes(), int(sizeof(OutputCh)));
    });
}

// Changes the device's memory directly, without a frame, so the program does not learn of it. The
// array must hold at least sizeof(OutputCh) bytes.
void setDeviceOutput(int group, int output, const QByteArray &bytes, const QString &path = devicePath)
{
    EmulatedHid::withDevice(path, [&](EmulatedDevice &d) {
        std::memcpy(d.group(group).output[output].bytes(), bytes.constData(), sizeof(OutputCh));
    });
}

// An output block whose lock byte stays as the factory left it.
QByteArray outputPattern(int seed, int output)
{
    QByteArray bytes = patternBlock(int(sizeof(OutputCh)), seed);
    // Byte 288 is encByte. A pattern value left there could set the lock marker in output 0 or a
    // password character in outputs 1 to 6.
    bytes[288] = char(factoryOutputBlock(output).encByte);
    return bytes;
}

// The device data locked with `password` (six bytes, zeros for none).
void lockDevice(EmulatedDevice &device, const QByteArray &password)
{
    // Marker 0 stands for locked; character i goes to output 1 + i, the layout devicePassword
    // reads back.
    device.group(0).output[0].encByte = 0;
    for (int i = 0; i < 6; ++i)
        device.group(0).output[1 + i].encByte = quint8(password.at(i));
}

int syncsHandled()
{
    // Counts the log lines equal to this text. The captured log grows during a test, so a second
    // synchronisation brings the count to 2; init clears it.
    return int(LogCapture::lines().count(QStringLiteral("数据同步完成!")));
}

// Every write of the lock block (id 36), by output, in the order sent.
QList<int> lockBlockWrites(const QString &path = devicePath)
{
    QList<int> outputs;
    for (const auto &frame : framesFor(path, Frame::OutputData, -1, lockBlockId)) {
        // Reads of the same block, such as those of a synchronisation, are left out.
        if (quint8(frame.bytes[Frame::opAt]) == Frame::Write)
            outputs << quint8(frame.bytes[Frame::channelAt]);
    }
    return outputs;
}

// Tells whether the device has received a frame for this system item, whatever its op.
bool receivedItem(int item, const QString &path = devicePath)
{
    return !framesFor(path, Frame::SystemData, item).isEmpty();
}

QString labelText(QWidget *root, const char *name)
{
    return child<QLabel>(root, name)->text();
}

} // namespace

// The whole program on emulated devices: the main window with its pages,
// dialogs and both link workers.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsOnTheEqPageAndStartsTheWorkerOnTheTenthTick();
    void connectsAndSynchronisesWithProgress();
    void progressFollowsTheQueue_data();
    void progressFollowsTheQueue();
    void systemPageTakesTheTotalAfresh();
    void updatesWithoutADevice_data();
    void updatesWithoutADevice();
    void mainSourceSwitchedOnTheDeviceIsTaken();
    void wrongFirmwareFamilyEndsTheConnection();
    void upgradeFinishedOnlyAfterTheAcknowledgement_data();
    void upgradeFinishedOnlyAfterTheAcknowledgement();
    void unplugShowsDisconnectedAndReplugSynchronisesAgain();
    void connectButtonDisconnectsAndResumes();
    void noDeviceFoundSaysSo();
    void chooserOpensTheDeviceTheUserPicks();
    void unansweredDeviceIsOpenedAgainByTheTimer();
    void synchronisationWithARefusedReadSaysSo();
    void stalledWriteDoesNotFreezeTheWindow();
    void failedUpgradeWithTheDeviceGoneReconnects_data();
    void failedUpgradeWithTheDeviceGoneReconnects();

    void lockCoversEveryPageButTheSystemPageAndUnlockLiftsIt();
    void lockSendsThePasswordBeforeTheMarker();
    void unansweredLockFrameIsLoggedWithoutItsPassword();
    void lockRefusesAPasswordOfOtherCharacters();
    void emptyStoredPasswordIsUnlockedByAnEmptyEntry();
    void clearingTheLockedDataRestoresTheDefaultOutputs();

    void singleSceneSavedAndLoadedRestoresTheTuning();
    void singleSceneSaveOutcomeIsReported_data();
    void singleSceneSaveOutcomeIsReported();
    void sceneDialogsStartInTheLastFolder_data();
    void sceneDialogsStartInTheLastFolder();
    void sceneFileNotLoadedIsReported_data();
    void sceneFileNotLoadedIsReported();
    void wholeExportWritesAFileThatLoadsBack();
    void wholeExportThatFailsSaysSo_data();
    void wholeExportThatFailsSaysSo();
    void deviceLostWhileTheDialogIsOpen_data();
    void deviceLostWhileTheDialogIsOpen();
    void wholeMachineCommandsNeedADevice();
    void wholeLoadCutOffByAnUnplugSaysSo();

    void factoryResetAfterTheQuestion();
    void questionsAreModal_data();
    void questionsAreModal();
    void failedUpgradeIsReportedAsFailed();
    void menuCodes_data();
    void menuCodes();
    void languageChoicesAreStored();
    void linkCopiesInTheChosenDirection();
    void groupRecallAndSave();

    void popupHidesTwoSecondsAfterTheLastMessage();
    void edgesAndCursors_data();
    void edgesAndCursors();
    void edgeDragKeepsTheMinimumSize();
    void windowMovesAndResizesByMouse();
    void windowIsDarkAndItsChineseTextsHaveGlyphs();

private:
    // With startWorker the ten ticks that start the link worker are run at once; without it the
    // worker stays off and queued frames stay in the queue.
    void open(bool startWorker = true);
    // 1260 x 680, or the least the pages' forms allow.
    QSize startSize() const;
    void tick(int times);
    bool connectAndSynchronise(const std::function<void(EmulatedDevice &)> &prepare = {});
    // Two devices, the first refusing to open: the window opens and its
    // search fails on the first.
    bool openWithTheFirstOfTwoDevicesRefused();
    void clickConnect();
    void lockThroughTheMenu(const QString &password);
    void showPage(int index);
    // Opens the upgrade dialog and loads an MCU image of 1000 bytes into it.
    DialogUpgrade *loadMcuImage();
    DialogShowMsg *popup() const;
    QString popupText() const;
    QString popupTitle() const;
    QWidget *cover() const;
    COMThread *link() const;
    // The one child of type T, wherever it lies below the window.
    template<typename T>
    T *only() const;
    // The window's own T (the dialogs and panels it creates).
    template<typename T>
    T *own() const;

    // Members are destroyed in reverse order, so the window goes first, while its folder and the
    // log capture still exist.
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<MainWindow> window;
};

void TestMainWindow::initTestCase()
{
    // Done once for the process. The substitutes are what lets a request for Microsoft YaHei end
    // at WenQuanYi Micro Hei, which the last test checks.
    registerFontSubstitutes();
    setApplicationFont();
}

void TestMainWindow::init()
{
    resetEmulatedLink();
    MacVar &var = gMac.var;
    // These fields live in the global gMac and would carry a lock, a language or a link from one
    // test into the next.
    var.encrypted = 0;
    var.language = 0;
    var.languageAuto = 0;
    var.fontPixelSize = baseFontPixelSize;
    var.curGroup = 0;
    var.linkOn = 0;
    var.lockOn = 0;
    var.linkDirection = 0;
    var.wholeExportOutcome = WholeExportOutcome::None;
    var.wholeWriteOutcome = WholeWriteOutcome::None;
    // Without this a language or a last file path stored by an earlier test would be read back by
    // the next window.
    QFile::remove(Setting::filePath());
    dir = std::make_unique<QTemporaryDir>();
    // Files written with a relative path land in the test's own folder and go away with it.
    QDir::setCurrent(dir->path());
    // Loading a scene leaves its plain copy in the data folder: the test's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir->filePath(QStringLiteral("data"))));
    log = std::make_unique<LogCapture>();
    LogCapture::clear();
}

void TestMainWindow::cleanup()
{
    step("close the window");
    // The window goes before the log capture, so messages written while it closes are still
    // captured. QtTest calls cleanup after a failed test too.
    window.reset();
    log.reset();
}

void TestMainWindow::open(bool startWorker)
{
    step("open the window");
    window = std::make_unique<MainWindow>();
    window->show();
    // Calls the timer slot directly instead of waiting; the tenth tick starts the link worker.
    if (startWorker)
        tick(10);
}

// Returns the single element and aborts on none or several, so a second widget of the same type is
// noticed instead of one being picked by chance.
template<typename T>
T *unique(const QList<T *> &found)
{
    if (found.size() != 1) {
        // Printed: the log capture would swallow qFatal's message.
        std::fprintf(stderr, "%d children of type %s\n", int(found.size()), T::staticMetaObject.className());
        std::abort();
    }
    return found.first();
}

// Searches the whole tree below the window, for types that exist once, such as the pages and the
// title bar.
template<typename T>
T *TestMainWindow::only() const
{
    return unique(window->findChildren<T *>());
}

// Looks at direct children alone. That matters for types that also sit deeper down, since a dialog
// or page can have a child of the same type.
template<typename T>
T *TestMainWindow::own() const
{
    return unique(window->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly));
}

QSize TestMainWindow::startSize() const
{
    // expandedTo takes the larger value per dimension: a hint of 1300 x 600 would give 1300 x 680.
    return QSize(1260, 680).expandedTo(window->minimumSizeHint());
}

// Runs the main timer's slot by hand. The real mainTimer goes on firing during waits, so tests
// that count ticks over a wait stop it first.
void TestMainWindow::tick(int times)
{
    for (int i = 0; i < times; ++i)
        window->timeoutSlot();
}

// Returns true once the first synchronisation has been logged, false when the deadline passes.
// prepare runs between attaching the device and opening the window, so the first read already sees
// its changes.
bool TestMainWindow::connectAndSynchronise(const std::function<void(EmulatedDevice &)> &prepare)
{
    step("attach a device and synchronise");
    EmulatedHid::attach(devicePath);
    if (prepare)
        EmulatedHid::withDevice(devicePath, prepare);
    open();
    return QTest::qWaitFor([] { return syncsHandled() == 1; }, waitMs);
}

// The system page's lock command, the new password typed twice and confirmed.
void TestMainWindow::lockThroughTheMenu(const QString &password)
{
    auto *dialogEncryption = own<DialogEncryption>();
    // Arranged before the command below, which runs the dialog and comes back after it has closed;
    // typing placed after the command would come too late.
    actWhenShown(dialogEncryption, [dialogEncryption, password] {
        typeText(child<QLineEdit>(dialogEncryption, "lePW"), password);
        typeText(child<QLineEdit>(dialogEncryption, "lePW_2"), password);
        click(dialogEncryption, "BtnOK");
    });
    window->recUIMSYS_Signals_Fun_MenuOPT(MenuDataLock);
}

bool TestMainWindow::openWithTheFirstOfTwoDevicesRefused()
{
    step("two devices; the first refuses to open");
    EmulatedHid::attach(devicePath);
    EmulatedHid::attach(secondPath, QStringLiteral("TV0002"));
    // Refused before the window opens, so the first search already fails on this device and leaves
    // the second unopened. The wait ends when the failure is logged.
    EmulatedHid::refuseOpen(devicePath, true);
    open();
    return QTest::qWaitFor(
        [] { return LogCapture::contains(QStringLiteral("open_usb 打开USB失败: ") + devicePath); }, waitMs);
}

void TestMainWindow::clickConnect()
{
    click(only<UITitleBar>(), "btnConnect");
}

DialogUpgrade *TestMainWindow::loadMcuImage()
{
    // The file begins with 8 zero bytes, followed by 1000 patterned ones: 1008 in all.
    QByteArray image(8, '\0');
    for (int i = 0; i < 1000; ++i)
        image.append(char(i * 7 + 3));
    const QString file = dir->filePath(QStringLiteral("mcu.bin"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(image) != image.size())
        return nullptr;
    // Closed, and with that flushed, before the dialog reads the file.
    out.close();

    step("open the upgrade dialog and load the image");
    window->recUITitleBar_Signals_MenuOpt(103);
    auto *dialogUpgrade = own<DialogUpgrade>();
    // Answers the file dialog with the image's path, so it has to exist before the click on
    // BtnLoad.
    FileDialogScript dialogs({file});
    click(dialogUpgrade, "BtnLoad");
    // Null, here and after a failed write above, tells the caller that no upgrade can be started;
    // the callers check it first.
    return dialogUpgrade->isVisible() ? dialogUpgrade : nullptr;
}

void TestMainWindow::showPage(int index)
{
    // The buttons are named by page index: page 4, the system page, has btnFun_4.
    click(only<UIMMainVol>(), qPrintable(QStringLiteral("btnFun_%1").arg(index)));
}

DialogShowMsg *TestMainWindow::popup() const
{
    // Direct children only, because the upgrade dialog and the system page have popups of the same
    // type.
    return window->findChild<DialogShowMsg *>(QString(), Qt::FindDirectChildrenOnly);
}

QString TestMainWindow::popupText() const
{
    // A hidden popup counts as no text, so a comparison with an empty string proves that no
    // message is up.
    return popup()->isVisible() ? labelText(popup(), "lbMsg") : QString();
}

QString TestMainWindow::popupTitle() const
{
    return labelText(child<QWidget>(popup(), "titleBar"), "lbTitle");
}

QWidget *TestMainWindow::cover() const
{
    // The sheet laid over the pages while the device data is locked; a click on it asks for the
    // password.
    return child<QWidget>(window.get(), "encryptedOverlay");
}

COMThread *TestMainWindow::link() const
{
    return child<COMThread>(window.get(), "comThread");
}

// ---------------------------------------------------------------- start and connection

void TestMainWindow::startsOnTheEqPageAndStartsTheWorkerOnTheTenthTick()
{
    open(false);
    QCOMPARE(window->size(), startSize());
    QCOMPARE(int(window->windowFlags()), 0xE801);
    auto *stack = child<QStackedWidget>(window.get(), "pageStack");
    QCOMPARE(stack->currentIndex(), 2);
    QVERIFY(qobject_cast<UIMEQ *>(stack->currentWidget()));
    // The button of the page shown carries the highlight colour, the others do not; page 0 stands
    // for those.
    QVERIFY(child<QPushButton>(window.get(), "btnFun_2")->styleSheet().contains(QLatin1String("#40ACFF")));
    QVERIFY(!child<QPushButton>(window.get(), "btnFun_0")->styleSheet().contains(QLatin1String("#40ACFF")));
    QVERIFY(cover()->isHidden());
    QVERIFY(own<RateOfProgressQW>()->isHidden());
    QVERIFY(own<UIUSBDevSelect>()->isHidden());
    QCOMPARE(child<QPushButton>(window.get(), "btnConnect")->focusPolicy(), Qt::NoFocus);

    step("nine ticks: the link worker waits; the tenth starts it");
    // The USB worker runs from the start and looks for devices; the link worker, which sends
    // frames, is the one that waits for the ticks.
    QVERIFY(link()->usb()->isRunning());
    tick(9);
    QVERIFY(!link()->isRunning());
    tick(1);
    QVERIFY(link()->isRunning());
}

void TestMainWindow::connectsAndSynchronisesWithProgress()
{
    const QByteArray output5 = outputPattern(50, 5);
    EmulatedHid::attach(devicePath);
    EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) {
        std::memcpy(d.group(0).output[5].bytes(), output5.constData(), sizeof(OutputCh));
        d.system().masterVolume = 37;
    });
    // Without the ten ticks nothing is sent yet, so the overlay can be seen at 0% with the full
    // queue behind it.
    open(false);

    step("the device opens: connected, the overlay up at 0 before the worker runs");
    QTRY_VERIFY_WITH_TIMEOUT(gMac.var.usbConnected, waitMs);
    auto *overlay = own<RateOfProgressQW>();
    QVERIFY(overlay->isVisible());
    const QSize size = window->size();
    // Centred for a size of 400 x 110 and then shifted by 11 and 56. A window of 1260 x 680 gives
    // (441, 341).
    QCOMPARE(overlay->pos(), QPoint((size.width() - 400) / 2 + 11, (size.height() - 110) / 2 + 56));
    QCOMPARE(labelText(overlay, "lbProgress"), QStringLiteral("0%"));
    QCOMPARE(labelText(overlay, "lbTile"), QStringLiteral("数据传输......"));
    QVERIFY(gMac.var.progressShown);
    // The number of frames in a full synchronisation, the base for the percentages and for the
    // frame counts in the tests below.
    QCOMPARE(gMac.var.sendTotal.load(), 29);
    QVERIFY(sameIcon(child<QPushButton>(window.get(), "btnConnect")->icon(), QStringLiteral(":/images/connected.png")));

    step("the worker starts and synchronises");
    tick(10);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 1, waitMs);
    QVERIFY(overlay->isHidden());
    // The label keeps its last value after the overlay is hidden, which shows that the transfer
    // was counted to its end.
    QCOMPARE(labelText(overlay, "lbProgress"), QStringLiteral("100%"));
    QVERIFY(!gMac.var.progressShown);
    QVERIFY(cover()->isHidden());
    {
        // The block limits the lock to this comparison, so the link worker is not held up by what
        // follows.
        const auto lock = gMac.lockRecords();
        QCOMPARE(bytesOf(gMac.macRec.output[5].bytes(), int(sizeof(OutputCh))), output5);
    }
    // The refresh after the synchronisation shows the device's values.
    QCOMPARE(child<QLineEdit>(window.get(), "leVol")->text(), QStringLiteral("37"));
    QCOMPARE(child<QSlider>(window.get(), "sbMainVol")->value(), 37);
    // No frame beyond the 29 reads: the values just received are not sent back to the device.
    QCOMPARE(framesBesidesPolls(devicePath).size(), 29);
}

void TestMainWindow::progressFollowsTheQueue_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("queued");
    QTest::addColumn<int>("framesLeft");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("overlayUp");

    // The queue's length counts, not the number the report carries.
    QTest::newRow("29 in all, 10 left: 65.5 truncated") << 29 << 10 << 3 << "65%" << true;
    // Here (29 - 29) / 29 gives 0. A total of 0 in the next row must change nothing, and an empty
    // queue ends the transfer: 100% and the overlay hidden.
    QTest::newRow("nothing sent yet") << 29 << 29 << 29 << "0%" << true;
    QTest::newRow("no total: nothing changes") << 0 << 10 << 10 << "0%" << true;
    QTest::newRow("queue empty") << 29 << 0 << 0 << "100%" << false;
}

void TestMainWindow::progressFollowsTheQueue()
{
    QFETCH(int, total);
    QFETCH(int, queued);
    QFETCH(int, framesLeft);
    QFETCH(QString, shown);
    QFETCH(bool, overlayUp);

    open(false);
    // Used to fill the queue, one entry per call. No worker runs here, so the length stays as set.
    for (int i = 0; i < queued; ++i)
        readCurProgramInfo();
    window->showTransferProgress();
    // Set after showTransferProgress, so that the row's total is the one in force when updateUI
    // calculates.
    gMac.var.sendTotal = total;
    window->updateUI(COMThread::Progress, ushort(framesLeft), 0, 0, 0, 0);
    auto *overlay = own<RateOfProgressQW>();
    QCOMPARE(labelText(overlay, "lbProgress"), shown);
    QCOMPARE(overlay->isVisible(), overlayUp);
    auto *pageSys = only<UIMSYS>();
    // The system page's bar follows the same percentage; chopped(1) cuts the percent sign, so
    // "65%" is compared as 65.
    if (total != 0)
        QCOMPARE(child<QSlider>(pageSys, "hsProgress")->value(), shown.chopped(1).toInt());
}

void TestMainWindow::systemPageTakesTheTotalAfresh()
{
    QVERIFY(connectAndSynchronise());
    showPage(MainWindow::PageSys);
    gMac.var.sendTotal = 500;  // an earlier, larger transfer

    step("save group 2 while the system page is shown");
    window->recSaveEff(2);
    const int total = gMac.var.sendTotal;
    // Far below the 500 left over: the total is taken from the queue now, not kept as a maximum.
    // With 500 the bar would begin near its end.
    QVERIFY2(total >= 13 && total <= 14, qPrintable(QString::number(total)));
    // On the system page the page's own bar shows the progress, so the overlay stays down.
    QVERIFY(own<RateOfProgressQW>()->isHidden());
    auto *bar = child<QSlider>(only<UIMSYS>(), "hsProgress");
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.progressShown, waitMs);
    QCOMPARE(bar->value(), 100);
}

void TestMainWindow::updatesWithoutADevice_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("upgrading");
    // The six arguments of updateUI: the kind of update, then for a reply its op, group, data
    // type, channel or item, and data id.
    QTest::addColumn<QList<int>>("update");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("connectedAfter");
    QTest::addColumn<bool>("pausedAfter");

    const QString usb = QStringLiteral(":/images/usb_connect.png");
    QTest::newRow("unanswered frame") << true << false << QList<int>{0, 0, 0, 0, 0, 0} << "USB连接已断开!" << usb
                                      << false << true;
    QTest::newRow("unanswered frame while not connected") << false << false << QList<int>{0, 0, 0, 0, 0, 0} << ""
                                                          << "" << false << true;
    // An upgrade must not be torn down by one unanswered frame, so the connection stays and the
    // search is not paused.
    QTest::newRow("unanswered frame during an upgrade: only logged")
        << true << true << QList<int>{0, 0, 0, 0, 0, 0} << "" << "" << true << false;
    // Unlike an unanswered frame, this shows the popup even though no connection was up.
    QTest::newRow("wrong firmware while not connected") << false << false << QList<int>{6, 0, 0, 0, 0, 0}
                                                        << "USB连接已断开!" << usb << false << true;
    QTest::newRow("factory reset acknowledged")
        << true << false << QList<int>{3, Frame::Ack, 0, Frame::SystemData, Frame::RESTORE_FACTORY_DEVICE, 0}
        << "恢复出厂设置成功！等待重启，重新连接！" << ":/images/alert.png" << true << false;
    QTest::newRow("an unknown type") << true << false << QList<int>{7, 0, 0, 0, 0, 0} << "" << "" << true << false;
}

void TestMainWindow::updatesWithoutADevice()
{
    QFETCH(bool, connected);
    QFETCH(bool, upgrading);
    QFETCH(QList<int>, update);
    QFETCH(QString, message);
    QFETCH(QString, icon);
    QFETCH(bool, connectedAfter);
    QFETCH(bool, pausedAfter);

    open(false);
    // Set after the window is open and just before the update, so the row's state is what updateUI
    // meets.
    gMac.var.usbConnected = connected;
    gMac.var.upgradeRunning = upgrading;
    window->updateUI(ushort(update[0]), ushort(update[1]), ushort(update[2]), ushort(update[3]), ushort(update[4]),
                     ushort(update[5]));
    QCOMPARE(popupText(), message);
    if (!message.isEmpty()) {
        QCOMPARE(popupTitle(), QStringLiteral("提示"));
        QVERIFY(samePicture(child<QLabel>(popup(), "lbImg")->pixmap(Qt::ReturnByValue), icon));
    }
    QCOMPARE(bool(gMac.var.usbConnected), connectedAfter);
    QCOMPARE(bool(gMac.var.scanPaused), pausedAfter);
    // An unanswered frame is logged in each of its three rows, also where the user sees nothing.
    if (update[0] == 0)
        QVERIFY(LogCapture::contains(QStringLiteral("2：通信失败")));
}

void TestMainWindow::mainSourceSwitchedOnTheDeviceIsTaken()
{
    QVERIFY(connectAndSynchronise());
    step("the device switches its main source");
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.setMainSource(3); });
    // Reads a copy under the lock at each try, since the link worker stores the polled value.
    const auto mainSource = [] {
        const auto lock = gMac.lockRecords();
        return int(gMac.macRec.system.mainSource);
    };
    QTRY_COMPARE_WITH_TIMEOUT(mainSource(), 3, waitMs);
}

void TestMainWindow::wrongFirmwareFamilyEndsTheConnection()
{
    EmulatedHid::attach(devicePath);
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.setFirmwareVersion("OTHERFW-V10"); });
    open();
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("USB连接已断开!"), waitMs);
    QVERIFY(!gMac.var.usbConnected);
    QVERIFY(gMac.var.scanPaused);
    QVERIFY(LogCapture::contains(QStringLiteral("5：固件版本不对通信失败")));
    // Time enough for a re-open to show. The device is still attached, but the paused search must
    // leave it alone.
    QTest::qWait(300);
    QVERIFY(!gMac.var.usbConnected);
}

void TestMainWindow::upgradeFinishedOnlyAfterTheAcknowledgement_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("dialogLine");
    QTest::addColumn<QString>("pageLine");
    QTest::newRow("acknowledged") << int(Frame::Ack) << "升级成功！" << "升级完成！";
    QTest::newRow("refused") << int(Frame::ErrorReply) << "本次升级失败！" << "本次升级失败！";
}

void TestMainWindow::upgradeFinishedOnlyAfterTheAcknowledgement()
{
    QFETCH(int, frameType);
    QFETCH(QString, dialogLine);
    QFETCH(QString, pageLine);

    open(false);
    auto *dialogUpgrade = own<DialogUpgrade>();
    auto *pageSys = only<UIMSYS>();
    // The dialog and the system page each have a popup of their own. The recorders keep the texts,
    // so a message is not lost when the popup hides or shows the next one.
    PopupRecorder upgradePopup(dialogUpgrade->findChild<DialogShowMsg *>());
    PopupRecorder systemPopup(pageSys->findChild<DialogShowMsg *>());
    gMac.var.upgradeRunning = 1;
    window->updateUI(COMThread::Reply, ushort(frameType), 0, Frame::SystemData, Frame::MCU_UPGRADE_END, 0);
    QCOMPARE(upgradePopup.texts, QStringList{dialogLine});
    QVERIFY(!gMac.var.upgradeRunning);
    // The dialog reports at once; the system page's line follows through the event loop, which
    // this wait runs.
    QTest::qWait(20);
    QCOMPARE(systemPopup.texts, QStringList{pageLine});
    QCOMPARE(child<QTextBrowser>(pageSys, "tbProgramInfo")->toPlainText().trimmed(), pageLine);
}

void TestMainWindow::unplugShowsDisconnectedAndReplugSynchronisesAgain()
{
    QVERIFY(connectAndSynchronise());

    step("pull the device");
    EmulatedHid::unplug(devicePath);
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("USB连接已断开!"), waitMs);
    QVERIFY(!gMac.var.usbConnected);
    // Pulling the device leaves the search running, so it is found again by itself. A disconnect
    // by the user or an unanswered frame pauses the search instead.
    QVERIFY(!gMac.var.scanPaused);
    QVERIFY(sameIcon(child<QPushButton>(window.get(), "btnConnect")->icon(),
                     QStringLiteral(":/images/disconnect.png")));

    step("plug it in again under another path");
    EmulatedHid::replug(devicePath, replugPath);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    QVERIFY(gMac.var.usbConnected);
    QCOMPARE(link()->usb()->openPath(), replugPath);
    // The emulator's record moves with the device to its new path: 29 frames before the unplug and
    // 29 after it make 58.
    QCOMPARE(framesBesidesPolls(replugPath).size(), 2 * 29);
}

void TestMainWindow::connectButtonDisconnectsAndResumes()
{
    QVERIFY(connectAndSynchronise());
    // The base for the count at the end; the resumed connection must add exactly one
    // synchronisation.
    const int before = int(framesBesidesPolls(devicePath).size());

    step("the connect button while connected disconnects");
    clickConnect();
    QCOMPARE(popupText(), QStringLiteral("USB连接已断开!"));
    QVERIFY(!gMac.var.usbConnected);
    QVERIFY(gMac.var.scanPaused);

    step("a press while the popup is up does nothing");
    clickConnect();
    QVERIFY(!gMac.var.usbConnected);

    step("no re-open after the user's disconnect");
    // Stopped so that the 40 ticks are the ones counted. They cover the 20 that hide the popup and
    // go past the 31st, where a device that failed to answer would be opened again.
    window->findChild<QTimer *>(QStringLiteral("mainTimer"))->stop();
    tick(40);
    QVERIFY(popup()->isHidden());
    QVERIFY(!gMac.var.usbConnected);

    step("the next press resumes the same device and synchronises");
    clickConnect();
    // True right after the click: the same device is taken up again without waiting for a search.
    QVERIFY(gMac.var.usbConnected);
    QVERIFY(own<RateOfProgressQW>()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    QCOMPARE(link()->usb()->openPath(), devicePath);
    QCOMPARE(int(framesBesidesPolls(devicePath).size()), before + 29);
}

void TestMainWindow::noDeviceFoundSaysSo()
{
    open();
    clickConnect();
    QCOMPARE(popupText(), QStringLiteral("未连接设备!"));
    QVERIFY(samePicture(child<QLabel>(popup(), "lbImg")->pixmap(Qt::ReturnByValue),
                        QStringLiteral(":/images/usb_connect.png")));
}

void TestMainWindow::chooserOpensTheDeviceTheUserPicks()
{
    QVERIFY(openWithTheFirstOfTwoDevicesRefused());
    QVERIFY(!gMac.var.usbConnected);
    auto *chooser = own<UIUSBDevSelect>();
    auto *rows = child<QComboBox>(chooser, "cbCon");

    step("cancel leaves everything as it was");
    clickConnect();
    QVERIFY(chooser->isVisible());
    QCOMPARE(chooser->pos(), QPoint(0, 0));
    QCOMPARE(rows->count(), 2);
    QCOMPARE(rows->itemText(0), QStringLiteral("USB 1"));
    QCOMPARE(rows->itemText(1), QStringLiteral("USB 2"));
    QCOMPARE(labelText(chooser, "lbT"), QStringLiteral("设备"));
    click(chooser, "btnCanncel");
    QVERIFY(chooser->isHidden());
    // Cancel leaves the chosen index at the first device, although the chooser was open.
    QCOMPARE(usbDevIndex.load(), 0);

    step("the user picks USB 2");
    clickConnect();
    // Still two rows: the list is filled anew at each opening, not added to.
    QCOMPARE(rows->count(), 2);
    rows->setCurrentIndex(1);
    click(chooser, "btnOK");
    QVERIFY(chooser->isHidden());
    QCOMPARE(usbDevIndex.load(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 1, waitMs);
    QCOMPARE(link()->usb()->openPath(), secondPath);
    QCOMPARE(framesBesidesPolls(secondPath).size(), 29);
    // The first device refused to open, so nothing can have reached it.
    QVERIFY(framesBesidesPolls(devicePath).isEmpty());
}

void TestMainWindow::unansweredDeviceIsOpenedAgainByTheTimer()
{
    QVERIFY(connectAndSynchronise());
    // The popup, the pause and the re-open depend on ticks; with the timer stopped, tick alone
    // moves them on.
    window->findChild<QTimer *>(QStringLiteral("mainTimer"))->stop();

    step("the device stops answering");
    // An empty Match hits any frame and -1 keeps the fault until clearFaults, so polls and repeats
    // go unanswered too.
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.addFault(Fault::NoAnswer, Match{}, -1); });
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("USB连接已断开!"), waitMs);
    QVERIFY(!gMac.var.usbConnected);
    QVERIFY(gMac.var.scanPaused);
    // sendFailed sets this apart from a disconnect by the user: the search is paused in both
    // cases, but here the ticks open the device again.
    QVERIFY(gMac.var.sendFailed);

    step("it answers again; 30 ticks wait, the 31st opens it");
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.clearFaults(); });
    tick(30);
    // Gives the workers time to act on a re-open that came too early.
    QTest::qWait(50);
    QVERIFY(!gMac.var.usbConnected);
    tick(1);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    QVERIFY(gMac.var.usbConnected);
}

void TestMainWindow::synchronisationWithARefusedReadSaysSo()
{
    EmulatedHid::attach(devicePath);
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) {
        // Refuses the read of one system block; -1 stands for any data id. The other reads are
        // answered normally.
        d.addFault(Fault::ErrorAnswer, Match{0, Frame::SystemData, Frame::SYSTEM_BLOCK_0, -1});
    });
    open();
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("数据同步失败！"), waitMs);
    QCOMPARE(popupTitle(), QStringLiteral("提示"));
    QVERIFY(samePicture(child<QLabel>(popup(), "lbImg")->pixmap(Qt::ReturnByValue), QStringLiteral(":/images/alert.png")));
    QVERIFY(LogCapture::contains(QStringLiteral("数据同步失败！")));
    // The success line must not be logged next to the failure.
    QCOMPARE(syncsHandled(), 0);

    step("the rest of the end of the synchronisation, and the connection stays");
    QVERIFY(gMac.var.usbConnected);
    QVERIFY(gMac.var.syncDone);
    QVERIFY(!gMac.var.progressShown);
    QVERIFY(own<RateOfProgressQW>()->isHidden());
    // The refused read is not repeated and the reads after it are still sent, so the count is the
    // same as for a good synchronisation.
    QCOMPARE(framesBesidesPolls(devicePath).size(), 29);

    gMac.var.language = 1;
    QCOMPARE(translateText(QStringLiteral("数据同步失败！")), QStringLiteral("Data synchronization failed!"));
}

// The chooser stays open while the first device is found; when the user
// picks the second one, the USB worker is stuck in a write.
void TestMainWindow::stalledWriteDoesNotFreezeTheWindow()
{
    QVERIFY(openWithTheFirstOfTwoDevicesRefused());
    step("the user opens the chooser");
    auto *chooser = own<UIUSBDevSelect>();
    clickConnect();
    QVERIFY(chooser->isVisible());

    step("meanwhile the first device opens and is synchronised");
    // The search is still running, so the device opens by itself while the chooser stays on the
    // screen.
    EmulatedHid::refuseOpen(devicePath, false);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 1, waitMs);
    QCOMPARE(link()->usb()->openPath(), devicePath);

    step("its next write stalls for 3 s; the user picks the second device");
    EmulatedHid::stallNextWrite(devicePath, std::chrono::milliseconds(3000));
    // Lets the worker run into the stall with its next poll before the user chooses.
    QTest::qWait(200);
    child<QComboBox>(chooser, "cbCon")->setCurrentIndex(1);
    QElapsedTimer timer;
    timer.start();
    click(chooser, "btnOK");
    // About 2800 ms of the stall are left at the click. Staying under 1300 ms shows that the
    // window's thread does not wait for the write.
    QVERIFY2(timer.elapsed() < 1300, qPrintable(QString::number(timer.elapsed())));

    step("once the write is through, the choice is carried out");
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    QCOMPARE(link()->usb()->openPath(), secondPath);
    // The stalled device got the first synchronisation, the chosen one exactly one of its own.
    QCOMPARE(framesBesidesPolls(secondPath).size(), 29);
}

void TestMainWindow::failedUpgradeWithTheDeviceGoneReconnects_data()
{
    QTest::addColumn<QString>("comebackPath");
    QTest::addColumn<bool>("pressConnect");
    QTest::newRow("back under a new path") << replugPath << false;
    QTest::newRow("back under its old path") << devicePath << false;
    QTest::newRow("connect pressed while the device is away") << replugPath << true;
}

// The device restarts after the upgrade's entry request and stays away until
// 4 s after the upgrade has failed: the program finds it again by itself.
void TestMainWindow::failedUpgradeWithTheDeviceGoneReconnects()
{
    QFETCH(QString, comebackPath);
    QFETCH(bool, pressConnect);

    QVERIFY(connectAndSynchronise());
    auto *dialogUpgrade = loadMcuImage();
    QVERIFY(dialogUpgrade);
    // The request itself still arrives; the device vanishes after it, so the frame that follows
    // finds nobody.
    EmulatedHid::unplugAfterFrame(devicePath, Match{0, Frame::SystemData, Frame::MCU_UPGRADE_ENTER, -1});
    PopupRecorder upgradePopup(dialogUpgrade->findChild<DialogShowMsg *>());

    step("upgrade the MCU; the device goes after the entry request");
    click(dialogUpgrade, "BtnMCU");
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("发送失败:")), waitMs);
    if (pressConnect) {
        // A press is ignored while the popup is up, so the test waits for it to go. This first
        // press meets a connection still marked as open and therefore disconnects.
        QTRY_VERIFY_WITH_TIMEOUT(popup()->isHidden(), waitMs);
        clickConnect();
        QCOMPARE(popupText(), QStringLiteral("USB连接已断开!"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(upgradePopup.texts.contains(QStringLiteral("本次升级失败！")), 10000);
    QElapsedTimer away;
    away.start();
    QVERIFY(!gMac.var.upgradeRunning);
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.usbConnected, 1000);
    // The search must go on although an upgrade has failed; a paused one would not find the device
    // when it returns.
    QVERIFY(!gMac.var.scanPaused);

    if (pressConnect) {
        step("connect while the device is away, once the search has missed it");
        // usbDevCount drops to 0 once the search has noticed the loss. A press before that could
        // still meet the old list and give another message.
        QTRY_VERIFY_WITH_TIMEOUT(popup()->isHidden() && usbDevCount == 0, waitMs);
        clickConnect();
        QCOMPARE(popupText(), QStringLiteral("未连接设备!"));
    }

    step("the device comes back 4 s after the failure");
    // Waits for what is left of the 4 s: with 1500 ms already gone, 2500 remain. max keeps the
    // wait from turning negative when the steps above took longer.
    QTest::qWait(int(std::max<qint64>(0, 4000 - away.elapsed())));
    QCOMPARE(syncsHandled(), 1);
    EmulatedHid::replug(devicePath, comebackPath);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    QVERIFY(gMac.var.usbConnected);
    QCOMPARE(link()->usb()->openPath(), comebackPath);
    // The synchronisation after the return must not be taken for the end of the upgrade.
    QVERIFY(!upgradePopup.texts.contains(QStringLiteral("升级成功！")));
}

// ---------------------------------------------------------------- device-data lock

void TestMainWindow::lockCoversEveryPageButTheSystemPageAndUnlockLiftsIt()
{
    QVERIFY(connectAndSynchronise());
    auto *pageSys = only<UIMSYS>();
    auto *dialogEncryption = own<DialogEncryption>();
    auto *dialogDeciphering = own<DialogDeciphering>();
    auto *blur = qobject_cast<QGraphicsBlurEffect *>(child<QWidget>(window.get(), "pageStack")->graphicsEffect());
    showPage(MainWindow::PageSys);

    step("lock with 123456 on the system page");
    // The click on btnAdvFun_3 returns after the dialog has closed, so the typing is arranged
    // beforehand.
    actWhenShown(dialogEncryption, [dialogEncryption] {
        typeText(child<QLineEdit>(dialogEncryption, "lePW"), QStringLiteral("123456"));
        typeText(child<QLineEdit>(dialogEncryption, "lePW_2"), QStringLiteral("123456"));
        click(dialogEncryption, "BtnOK");
    });
    click(pageSys, "btnAdvFun_3");
    QVERIFY(gMac.var.encrypted);
    QCOMPARE(workingMarker(), quint8(0));
    // Locked, but the system page stays free, as the lock is managed there.
    QVERIFY(cover()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(deviceMarker(), quint8(0), waitMs);
    // The marker is written last, so once it has arrived the password is complete and needs no
    // further wait.
    QCOMPARE(devicePassword(), QByteArray("123456"));

    step("every other page lies under the cover");
    for (int page : {0, 1, 2, 3}) {
        showPage(page);
        tick(1);
        QVERIFY(cover()->isVisible());
        // 2 pixels of frame stay free at the left, right and bottom, and 72 at the top: 72 +
        // height - 74 ends at height - 2. A window of 1260 x 680 has a cover of 1256 x 606.
        QCOMPARE(cover()->geometry(), QRect(2, 72, window->width() - 4, window->height() - 74));
        // Fetched again from the page stack for each page, so the radius is read from the effect
        // now in place.
        blur = qobject_cast<QGraphicsBlurEffect *>(child<QWidget>(window.get(), "pageStack")->graphicsEffect());
        QVERIFY(blur);
        QCOMPARE(blur->blurRadius(), 5.0);
    }
    showPage(MainWindow::PageSys);
    QVERIFY(cover()->isHidden());
    QCOMPARE(blur->blurRadius(), 0.0);

    step("a click on the cover asks for the password; a wrong one keeps the lock");
    showPage(MainWindow::PageEQ);
    // The outcome is carried out in variables and checked after the dialog has closed: a failing
    // QCOMPARE in the lambda would leave only the lambda, with the dialog still open.
    bool stayedOpen = false;
    QString refusal;
    actWhenShown(dialogDeciphering, [&] {
        auto *field = child<QLineEdit>(dialogDeciphering, "lePW");
        typeText(field, QStringLiteral("654321"));
        click(dialogDeciphering, "BtnOK");
        stayedOpen = dialogDeciphering->isVisible();
        refusal = popupText();
        // The wrong entry is removed first; otherwise the correct digits would be typed behind it.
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
    // Unlocking changes the marker alone; the password bytes stay on the device.
    QCOMPARE(devicePassword(), QByteArray("123456"));
}

void TestMainWindow::lockSendsThePasswordBeforeTheMarker()
{
    QVERIFY(connectAndSynchronise());
    lockThroughTheMenu(QStringLiteral("a1b2c3"));
    QTRY_COMPARE_WITH_TIMEOUT(lockBlockWrites().size(), 7, waitMs);
    // Password characters first, marker last. If the transfer broke off in between, the device
    // would hold part of a password but would not be locked by it.
    QCOMPARE(lockBlockWrites(), (QList<int>{1, 2, 3, 4, 5, 6, 0}));
    QCOMPARE(devicePassword(), QByteArray("a1b2c3"));
    QCOMPARE(deviceMarker(), quint8(0));
    // The password must not appear in the log as text.
    QVERIFY(!LogCapture::contains(QStringLiteral("a1b2c3")));
}

void TestMainWindow::unansweredLockFrameIsLoggedWithoutItsPassword()
{
    QVERIFY(connectAndSynchronise());
    constexpr int output = 3;  // carries the third character, 'b'
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) {
        // Leaves just this output's lock block unanswered; -1 covers the repeat as well.
        d.addFault(Fault::NoAnswer, Match{0, Frame::OutputData, output, lockBlockId}, -1);
    });
    lockThroughTheMenu(QStringLiteral("a1b2c3"));

    step("the frame sent twice in vain is dumped to the log");
    const QString label = QStringLiteral("RetryCnt 3 发送失败：");
    QStringList shown;
    // The lambda runs anew at each try and searches the captured log until the dump appears. The
    // text behind the label is split at blanks into one entry per byte.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const QString &line : LogCapture::lines()) {
                if (line.startsWith(label))
                    shown = line.mid(label.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            }
            return !shown.isEmpty();
        }(),
        waitMs);
    // One entry per byte of a frame with one item, so the offsets in Frame can be used as indices
    // below.
    QCOMPARE(shown.size(), Frame::overhead + Frame::itemSize);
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
    // Exactly two places are starred: the password character and the check byte. The rest of the
    // item and the head stay readable.
    QCOMPARE(hidden, (QList<int>{Frame::payloadAt, checkAt}));
}

void TestMainWindow::lockRefusesAPasswordOfOtherCharacters()
{
    QVERIFY(connectAndSynchronise());
    auto *dialogEncryption = own<DialogEncryption>();
    bool stayedOpen = false;
    QString refusal;
    actWhenShown(dialogEncryption, [&] {
        // Six characters, so the length is right and the last character must be the cause of the
        // refusal.
        typeText(child<QLineEdit>(dialogEncryption, "lePW"), QStringLiteral("12345é"));
        typeText(child<QLineEdit>(dialogEncryption, "lePW_2"), QStringLiteral("12345é"));
        click(dialogEncryption, "BtnOK");
        stayedOpen = dialogEncryption->isVisible();
        refusal = popupText();
        // The refused dialog stays open, and the menu command does not return until it is
        // cancelled.
        click(dialogEncryption, "BtnCannel");
    });
    window->recUIMSYS_Signals_Fun_MenuOPT(MenuDataLock);
    QVERIFY(stayedOpen);
    QCOMPARE(refusal, QStringLiteral("请输入6位数字密码！"));
    // Gives the link worker time to send a write that should not exist.
    QTest::qWait(150);
    QVERIFY(lockBlockWrites().isEmpty());
    QCOMPARE(workingMarker(), quint8(' '));
    QVERIFY(!gMac.var.encrypted);
}

void TestMainWindow::emptyStoredPasswordIsUnlockedByAnEmptyEntry()
{
    // Locked with six zero bytes, the state of a device whose marker is set but which has no
    // password.
    QVERIFY(connectAndSynchronise([](EmulatedDevice &d) { lockDevice(d, QByteArray(6, '\0')); }));
    // The cover follows the lock on a tick of the main timer.
    tick(1);
    QVERIFY(gMac.var.encrypted);
    QVERIFY(cover()->isVisible());

    step("confirm the empty field");
    auto *dialogDeciphering = own<DialogDeciphering>();
    clickWhenModal(static_cast<QDialog *>(dialogDeciphering), "BtnOK");
    QTest::mouseClick(static_cast<QPushButton *>(cover()), Qt::LeftButton);
    QVERIFY(!gMac.var.encrypted);
    QVERIFY(cover()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(deviceMarker(), quint8(' '), waitMs);
}

void TestMainWindow::clearingTheLockedDataRestoresTheDefaultOutputs()
{
    QVERIFY(connectAndSynchronise([](EmulatedDevice &d) {
        lockDevice(d, QByteArray("123456"));
        // A tuning value that can be recognised, so the check below can tell the device's data
        // from the defaults.
        d.group(0).output[editChannel].EQ[editBand].gain = 733;
    }));
    QVERIFY(gMac.var.encrypted);
    const quint16 defaultGain = gMac.defaultRec.output[editChannel].EQ[editBand].gain;
    // Were the default 733 as well, the comparison after the clearing would prove nothing.
    QVERIFY(defaultGain != 733);

    window->recEncryptionCleanMsg();
    QVERIFY(!gMac.var.encrypted);
    QVERIFY(cover()->isHidden());
    QCOMPARE(workingGain(), defaultGain);
    QTRY_COMPARE_WITH_TIMEOUT(deviceMarker(), quint8(' '), waitMs);
    // The defaults must reach the device too, not just the records of the program.
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), defaultGain, waitMs);
}

// ---------------------------------------------------------------- scene files

void TestMainWindow::singleSceneSavedAndLoadedRestoresTheTuning()
{
    QVERIFY(connectAndSynchronise());
    auto *titleBar = only<UITitleBar>();
    editGain(731);
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), quint16(731), waitMs);

    step("save the single group, the extension added");
    const QString file = dir->filePath(QStringLiteral("car1.tvk55s"));
    // The user's answer has no extension; the program has to add .tvk55s, and the full name is
    // what is found on disk and remembered.
    FileDialogScript dialogs({dir->filePath(QStringLiteral("car1"))});
    emit titleBar->sendUITitleBar_Signals_MenuOpt(201);
    QCOMPARE(popupText(), QStringLiteral("保存成功！"));
    QVERIFY(QFile::exists(file));
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), file);
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests[0].caption, QStringLiteral("保存本地场景"));
    QVERIFY(dialogs.requests[0].filter.contains(QLatin1String("*.tvk55s")));

    step("tune on, then load the file");
    // Moves the program and the device away from the saved 731, so that the load has something to
    // restore.
    editGain(650);
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), quint16(650), waitMs);
    dialogs.replies << file;
    emit titleBar->sendUITitleBar_Signals_MenuOpt(200);
    QCOMPARE(popupText(), QStringLiteral("加载成功！"));
    QCOMPARE(dialogs.requests[1].caption, QStringLiteral("加载本地场景"));
    // The second dialog starts in the folder of the file just saved, which shows that the stored
    // path is used.
    QCOMPARE(dialogs.requests[1].dir, dir->path() + QLatin1Char('/'));
    QCOMPARE(workingGain(), quint16(731));
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), quint16(731), waitMs);
    // The plain copy lies below XDG_DATA_HOME, in a folder named after the application, and not in
    // the working folder.
    QVERIFY(QFile::exists(dir->filePath(QStringLiteral("data/tst_main_window/single.tvk55s"))));
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("single.tvk55s"))));
}

void TestMainWindow::singleSceneSaveOutcomeIsReported_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("remembered");
    QTest::newRow("written") << "ok.tvk55s" << "保存成功！" << true;
    // The path is remembered although writing fails; a cancelled dialog gives an empty path, with
    // neither a message nor an entry.
    QTest::newRow("folder missing") << "missing/ok.tvk55s" << "保存失败！" << true;
    QTest::newRow("cancelled") << "" << "" << false;
}

void TestMainWindow::singleSceneSaveOutcomeIsReported()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(bool, remembered);

    open(false);
    // An empty answer stays empty: joined to the folder it would become a valid path and no longer
    // stand for cancel.
    const QString path = answer.isEmpty() ? QString() : dir->filePath(answer);
    FileDialogScript dialogs({path});
    window->recUIMSYS_Signals_Fun_EFFFILEOPT(2);
    QCOMPARE(popupText(), message);
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), remembered ? path : QString());
}

void TestMainWindow::sceneDialogsStartInTheLastFolder_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("folder");
    // The folder is the stored path up to its last slash. A path without a slash is taken as the
    // folder itself, and without a path the dialog starts at the root.
    QTest::newRow("a file") << "D:/scenes/car1.tvk55s" << "D:/scenes/";
    QTest::newRow("none") << "" << QDir::rootPath();
    QTest::newRow("no slash") << "abc" << "abc/";
}

void TestMainWindow::sceneDialogsStartInTheLastFolder()
{
    QFETCH(QString, last);
    QFETCH(QString, folder);

    if (!last.isEmpty())
        Setting::setValue(QLatin1String(SETTINGS_FILEPATHLAST), last);
    open(false);
    // Without replies the dialogs count as cancelled, so the requests can be looked at and nothing
    // is loaded or saved.
    FileDialogScript dialogs;
    for (int operation : {0, 2})
        window->recUIMSYS_Signals_Fun_EFFFILEOPT(operation);
    QCOMPARE(dialogs.requests.size(), 2);
    for (const auto &request : dialogs.requests)
        QCOMPARE(request.dir, folder);
    QVERIFY(popup()->isHidden());
    // Cancelling must leave the remembered path alone.
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), last);
}

void TestMainWindow::sceneFileNotLoadedIsReported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Empty content means that the file is not created at all, so opening it fails; that case has
    // its own title and message.
    QTest::newRow("cannot be read") << QByteArray() << "打开失败"
                                    << "抱歉!未能打开此文件, 这可能是由于没有足够的权限造成的。";
    QTest::newRow("not a scene") << QByteArray("not a scene file") << "提示" << "加载失败！";
    // 4 MiB and one byte, 4194305 in all, one more than a size of exactly 4 MiB.
    QTest::newRow("larger than a scene can be") << QByteArray(4 * 1024 * 1024 + 1, ' ') << "提示" << "加载失败！";
}

void TestMainWindow::sceneFileNotLoadedIsReported()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, title);
    QFETCH(QString, message);

    const QString file = dir->filePath(QStringLiteral("bad.tvk55s"));
    if (!content.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    open(false);
    const QByteArray before = recordBytes(gMac.macRec);
    FileDialogScript dialogs({file});
    window->loadSingleSceneFile();
    QCOMPARE(popupText(), message);
    QCOMPARE(popupTitle(), title);
    // The path is remembered although nothing was loaded, as with a failed save.
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), file);
    // A refused file must leave the records exactly as they were, not partly filled.
    QCOMPARE(recordBytes(gMac.macRec), before);
}

void TestMainWindow::wholeExportWritesAFileThatLoadsBack()
{
    const QByteArray saved = outputPattern(31, 2);
    QVERIFY(connectAndSynchronise([&](EmulatedDevice &d) {
        // Placed in group 3, which is not the live group, so the export has to fetch it from the
        // device.
        std::memcpy(d.group(3).output[2].bytes(), saved.constData(), sizeof(OutputCh));
    }));
    auto *titleBar = only<UITitleBar>();

    step("export the whole machine");
    const QString file = dir->filePath(QStringLiteral("all.tvk55a"));
    FileDialogScript dialogs({file});
    emit titleBar->sendUITitleBar_Signals_MenuOpt(203);
    QCOMPARE(dialogs.requests[0].caption, QStringLiteral("保存整机场景"));
    QVERIFY(own<RateOfProgressQW>()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("保存成功！"), waitMs);
    QVERIFY(QFile::exists(file));

    step("the device changes; load the file back");
    // The device changes without the program knowing. Only a real write of the file's data can
    // bring the saved bytes back.
    setDeviceOutput(3, 2, outputPattern(77, 2));
    dialogs.replies << file;
    emit titleBar->sendUITitleBar_Signals_MenuOpt(202);
    QCOMPARE(dialogs.requests[1].caption, QStringLiteral("加载整机场景"));
    QVERIFY(own<RateOfProgressQW>()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.progressShown, waitMs);
    QCOMPARE(deviceOutput(3, 2), saved);
    QVERIFY(QFile::exists(dir->filePath(QStringLiteral("data/tst_main_window/whole.tvk55a"))));
}

void TestMainWindow::wholeExportThatFailsSaysSo_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("disconnect");
    QTest::newRow("the file cannot be written") << "missing/all.tvk55a" << false;
    QTest::newRow("the connection ends during the read") << "all.tvk55a" << true;
}

void TestMainWindow::wholeExportThatFailsSaysSo()
{
    QFETCH(QString, answer);
    QFETCH(bool, disconnect);

    QVERIFY(connectAndSynchronise([disconnect](EmulatedDevice &d) {
        // Holds the answer to the read of the first output in group 3, so the export is stuck at a
        // known place in its middle.
        if (disconnect)
            d.addFault(Fault::HeldAnswer, Match{3, Frame::OutputData, 0, Frame::wholeChannelId});
    }));
    FileDialogScript dialogs({dir->filePath(answer)});
    window->saveWholeSceneFile();
    if (disconnect) {
        step("the user disconnects while a reply is held");
        // Waits until the held read is at the head of the queue. Disconnecting earlier could hit
        // the export at another frame.
        const auto heldReadFirst = [] {
            const auto head = sendListHead();
            return head && quint8(head->bytes[Frame::groupAt]) == 3
                && quint8(head->bytes[Frame::dataTypeAt]) == Frame::OutputData
                && quint8(head->bytes[Frame::channelAt]) == 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(heldReadFirst(), waitMs);
        window->recUITitleBar_Signals_Connect();
        QCOMPARE(popupText(), QStringLiteral("USB连接已断开!"));
    }
    // The second message replaces the one about the connection. The outcome tells the causes
    // apart: a break in the reading is Interrupted, a file that cannot be written is Failed.
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("保存失败！"), waitMs);
    QCOMPARE(wholeExportOutcome(), disconnect ? WholeExportOutcome::Interrupted : WholeExportOutcome::Failed);
    // A failed export must not leave a partial file behind.
    QVERIFY(!QFile::exists(dir->filePath(answer)));
}

void TestMainWindow::deviceLostWhileTheDialogIsOpen_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("whole-machine load") << 1;
    QTest::newRow("whole-machine export") << 3;
}

void TestMainWindow::deviceLostWhileTheDialogIsOpen()
{
    QFETCH(int, operation);
    QVERIFY(connectAndSynchronise());
    const QString file = dir->filePath(QStringLiteral("all.tvk55a"));
    const QByteArray before = recordBytes(gMac.macRec);
    FileDialogs::setAnswerer([&](const FileDialogs::Request &) {
        // Runs while the program waits for the dialog's answer. The connection was there when the
        // command began, so it has to be checked again after the dialog.
        window->recUITitleBar_Signals_Connect();  // the user disconnects meanwhile
        return file;
    });
    window->recUIMSYS_Signals_Fun_EFFFILEOPT(operation);
    // The answerer refers to local variables, so it is taken away before they go out of scope.
    FileDialogs::setAnswerer({});
    QCOMPARE(popupText(), QStringLiteral("设备未连接！"));
    QVERIFY(own<RateOfProgressQW>()->isHidden());
    QCOMPARE(recordBytes(gMac.macRec), before);
    // Time for a transfer started by mistake to show itself: it would change the message or write
    // the file.
    QTest::qWait(250);
    QCOMPARE(popupText(), QStringLiteral("设备未连接！"));
    QVERIFY(!QFile::exists(file));
}

void TestMainWindow::wholeMachineCommandsNeedADevice()
{
    open(false);
    FileDialogScript dialogs;
    for (int operation : {1, 3}) {
        window->recUIMSYS_Signals_Fun_EFFFILEOPT(operation);
        QCOMPARE(popupText(), QStringLiteral("设备未连接！"));
        // Hidden by hand, so that the second round cannot pass on the message of the first.
        popup()->hide();
    }
    // The connection is checked before a file is asked for.
    QVERIFY(dialogs.requests.isEmpty());

    step("a single group is saved and loaded without one");
    const QString file = dir->filePath(QStringLiteral("alone.tvk55s"));
    editGain(700);
    // One answer for the save and one for the load.
    dialogs.replies << file << file;
    window->saveSingleSceneFile();
    QCOMPARE(popupText(), QStringLiteral("保存成功！"));
    editGain(610);
    window->loadSingleSceneFile();
    QCOMPARE(popupText(), QStringLiteral("加载成功！"));
    QCOMPARE(workingGain(), quint16(700));
}

// The device is pulled while a whole-machine file is being written to it.
void TestMainWindow::wholeLoadCutOffByAnUnplugSaysSo()
{
    QVERIFY(connectAndSynchronise());
    const QString file = dir->filePath(QStringLiteral("all.tvk55a"));
    // The same file twice: first for the export, then for loading it back.
    FileDialogScript dialogs({file, file});
    window->saveWholeSceneFile();
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("保存成功！"), waitMs);

    step("load it back; the device stops answering halfway");
    const Match groupThree{3, Frame::OutputData, 0, 0};
    // From the first block of group 3 on, the device is silent, which stops the write at a known
    // place for as long as the fault lasts.
    EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) { d.addFault(Fault::NoAnswer, groupThree, -1); });
    window->loadWholeSceneFile();
    QVERIFY(own<RateOfProgressQW>()->isVisible());
    const auto groupThreeSent = [&] {
        for (const auto &frame : framesBesidesPolls(devicePath)) {
            // The op is compared as well, because the export before has already read the same
            // blocks.
            if (groupThree.matchesFrame(frame.bytes) && quint8(frame.bytes[Frame::opAt]) == Frame::Write)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(groupThreeSent(), waitMs);

    step("unplug");
    EmulatedHid::unplug(devicePath);
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("加载失败！"), waitMs);
    // The message and the outcome both come from the break in the write; the lost connection alone
    // would not set the outcome.
    QCOMPARE(wholeWriteOutcome(), WholeWriteOutcome::Interrupted);
    QVERIFY(!gMac.var.usbConnected);
}

// ---------------------------------------------------------------- menu commands

void TestMainWindow::factoryResetAfterTheQuestion()
{
    const QByteArray tuned = outputPattern(12, 5);
    QVERIFY(connectAndSynchronise([&](EmulatedDevice &d) {
        std::memcpy(d.group(0).output[5].bytes(), tuned.constData(), sizeof(OutputCh));
    }));
    auto *pageSys = only<UIMSYS>();
    auto *question = own<DialogACK>();

    step("cancel the question");
    // Arranged before the click, which does not return while the question is open.
    clickWhenModal(question, "btnCancel");
    click(pageSys, "btnAdvFun_4");
    QTest::qWait(100);
    // Cancel must not send the command; the wait before gives the link worker time to do so.
    QVERIFY(!receivedItem(Frame::RESTORE_FACTORY_DEVICE));

    step("confirm it");
    // Recorded, since the restart that follows brings further messages and the popup may already
    // show another one.
    PopupRecorder popups(popup());
    clickWhenModal(question, "btnOK");
    click(pageSys, "btnAdvFun_4");
    QCOMPARE(labelText(question, "lbMsg"), QStringLiteral("是否恢复出厂设置? 所有数据会丢失！"));
    QTRY_VERIFY_WITH_TIMEOUT(popups.texts.contains(QStringLiteral("恢复出厂设置成功！等待重启，重新连接！")), waitMs);
    QVERIFY(receivedItem(Frame::RESTORE_FACTORY_DEVICE));

    step("the device restarts and is synchronised again");
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    // The tuned block is gone from the device, and the second synchronisation has carried the
    // factory values into the program's records.
    QCOMPARE(deviceOutput(0, 5), bytesOf(factoryOutputBlock(5).bytes(), int(sizeof(OutputCh))));
    const auto lock = gMac.lockRecords();
    QCOMPARE(bytesOf(gMac.macRec.output[5].bytes(), int(sizeof(OutputCh))), deviceOutput(0, 5));
}

void TestMainWindow::questionsAreModal_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("factory reset") << 0 << "btnCancel";
    QTest::newRow("new password") << 1 << "BtnCannel";
    QTest::newRow("unlock") << 2 << "BtnCannel";
}

// While a question runs, a click on the window behind it reaches nothing
// (here the connect button, which would end the connection).
void TestMainWindow::questionsAreModal()
{
    QFETCH(int, question);
    QFETCH(QString, cancel);
    QVERIFY(connectAndSynchronise([question](EmulatedDevice &d) {
        // The same command asks for a new password or for the old one, depending on the lock; the
        // unlock question needs a device that is already locked.
        if (question == 2)
            lockDevice(d, QByteArrayLiteral("123456"));
    }));
    QDialog *dialog = nullptr;
    if (question == 0)
        dialog = own<DialogACK>();
    else if (question == 1)
        dialog = own<DialogEncryption>();
    else
        dialog = own<DialogDeciphering>();

    bool modal = false;
    actWhenShown(dialog, [&] {
        modal = QApplication::activeModalWidget() == dialog;
        auto *connect = child<QPushButton>(only<UITitleBar>(), "btnConnect");
        // The button's centre in window coordinates, because the click is sent to the window and
        // not to the button.
        const QPoint at = connect->mapTo(window.get(), connect->rect().center());
        // Goes through the window handle, where Qt applies modality. A click sent to the widget
        // itself would reach the button even behind a modal dialog.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        // Closes the question, without which the command below would not return.
        QTest::mouseClick(child<QPushButton>(dialog, qPrintable(cancel)), Qt::LeftButton);
    });
    if (question == 0)
        window->restoreFactorySettings();
    else
        window->openEncryptionDialog();
    QVERIFY(modal);
    QCOMPARE(int(gMac.var.usbConnected), 1);
    QVERIFY(!dialog->isVisible());
}

void TestMainWindow::failedUpgradeIsReportedAsFailed()
{
    QVERIFY(connectAndSynchronise());
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) {
        // Refuses the request that begins the upgrade, before any image packet is taken.
        d.addFault(Fault::ErrorAnswer, Match{0, Frame::SystemData, Frame::MCU_UPGRADE_ENTER, -1});
    });
    auto *dialogUpgrade = loadMcuImage();
    QVERIFY(dialogUpgrade);

    step("upgrade the MCU; the device refuses");
    PopupRecorder upgradePopup(dialogUpgrade->findChild<DialogShowMsg *>());
    PopupRecorder systemPopup(only<UIMSYS>()->findChild<DialogShowMsg *>());
    click(dialogUpgrade, "BtnMCU");
    QTRY_VERIFY_WITH_TIMEOUT(upgradePopup.texts.contains(QStringLiteral("本次升级失败！")), waitMs);
    QVERIFY(!gMac.var.upgradeRunning);
    // Time for a late report of success to reach one of the two popups.
    QTest::qWait(100);
    QVERIFY(!systemPopup.texts.contains(QStringLiteral("升级完成！")));
    QVERIFY(!upgradePopup.texts.contains(QStringLiteral("升级成功！")));
    QVERIFY(gMac.var.usbConnected);
    // After the refusal the queued rest is not sent, so the closing request never arrives.
    QVERIFY(!receivedItem(Frame::MCU_UPGRADE_END));
}

void TestMainWindow::menuCodes_data()
{
    QTest::addColumn<QString>("dispatcher");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("dialog");

    const QString notConnected = QStringLiteral("设备未连接！");
    // These codes need a device: without one the user gets a message and no dialog opens.
    for (int code : {100, 101, 102, 103})
        QTest::addRow("title bar %d without a device", code) << "title" << code << notConnected << "";
    for (int code : {100, 101})
        QTest::addRow("system page %d without a device", code) << "system" << code << notConnected << "";
    QTest::newRow("about") << "title" << 107 << "" << "DialogAboutUs";
    QTest::newRow("noise gate") << "title" << 109 << "" << "DialogNoiseT";
    QTest::newRow("link without a pair") << "title" << 110 << "没有左右通道可以联调！" << "";
    // Codes without a command of their own, a negative one among them, must pass without a
    // message, a file dialog or another dialog.
    for (int code : {104, 108, 111, 204, -1})
        QTest::addRow("title bar %d does nothing", code) << "title" << code << "" << "";
    for (int code : {108, 102, 200})
        QTest::addRow("system page %d does nothing", code) << "system" << code << "" << "";
    for (int operation : {4, -1})
        QTest::addRow("file operation %d does nothing", operation) << "file" << operation << "" << "";
}

void TestMainWindow::menuCodes()
{
    QFETCH(QString, dispatcher);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, dialog);

    open(false);
    FileDialogScript dialogs;
    if (dispatcher == QLatin1String("title"))
        window->recUITitleBar_Signals_MenuOpt(code);
    else if (dispatcher == QLatin1String("system"))
        window->recUIMSYS_Signals_Fun_MenuOPT(code);
    else
        window->recUIMSYS_Signals_Fun_EFFFILEOPT(code);
    QCOMPARE(popupText(), message);
    QVERIFY(dialogs.requests.isEmpty());
    const QList<QDialog *> windowDialogs{own<DialogAboutUs>(),       own<DialogNoiseT>(),  own<DialogUpgrade>(),
                                         own<DialogShutDownDelay>(), own<DialogOutLink>(), own<DialogEncryption>(),
                                         own<DialogDeciphering>(),   own<DialogACK>()};
    // Compares class names, so exactly the dialog named in the row may be visible; an empty name
    // allows none.
    for (QDialog *shown : windowDialogs)
        QCOMPARE(shown->isVisible(), dialog == QLatin1String(shown->metaObject()->className()));
}

void TestMainWindow::languageChoicesAreStored()
{
    open(false);
    auto *functionBar = only<UIMMainVol>();

    step("code 106: English, the automatic choice left alone");
    window->recUITitleBar_Signals_MenuOpt(106);
    QCOMPARE(gMac.var.language, quint16(1));
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_LANGUAGE)), QStringLiteral("1"));
    // An empty value means that nothing was stored: this menu code changes the language but not
    // the automatic choice.
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_LANGUAGEAUTO)), QString());
    QCOMPARE(child<QPushButton>(functionBar, "btnFun_4")->text(), translateText(QStringLiteral("系统")));
    // Guards the comparison above, which would also hold if the text had no translation.
    QVERIFY(child<QPushButton>(functionBar, "btnFun_4")->text() != QStringLiteral("系统"));

    step("the system page's Chinese button stores both");
    showPage(MainWindow::PageSys);
    click(only<UIMSYS>(), "btnLanCh");
    QCOMPARE(gMac.var.language, quint16(0));
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_LANGUAGE)), QStringLiteral("0"));
    // The buttons on the system page count as the user's own choice, so the automatic one is
    // switched off along with them.
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_LANGUAGEAUTO)), QStringLiteral("0"));
    QCOMPARE(child<QPushButton>(functionBar, "btnFun_4")->text(), QStringLiteral("系统"));
}

void TestMainWindow::linkCopiesInTheChosenDirection()
{
    open(false);
    // The bytes of all equaliser bands of one output, 8 per band.
    const QByteArray rightBands = patternBlock(OutputCh::bandCount * 8, 9);
    {
        const auto lock = gMac.lockRecords();
        quint8 *types = gMac.macRec.system.spkType;
        types[0] = 1;   // a left speaker
        types[1] = 6;   // its right partner
        types[2] = 11;  // a type whose partner no output carries
        std::memcpy(gMac.macRec.output[1].EQ, rightBands.constData(), size_t(rightBands.size()));
        // A leftover entry that claims a link with output 5; making the pairs anew has to clear
        // it.
        gMac.var.linkTab[2] = LinkEntry{5, 1};
    }

    step("the link dialog, right to left");
    window->recUITitleBar_Signals_MenuOpt(110);
    auto *dialogOutLink = own<DialogOutLink>();
    QVERIFY(dialogOutLink->isVisible());
    // Selects right to left, so output 1 is the source and output 0 takes its bands.
    QTest::mouseClick(child<QWidget>(dialogOutLink, "rbR"), Qt::LeftButton);
    click(dialogOutLink, "btnOK");
    QVERIFY(gMac.var.linkOn);
    {
        const auto lock = gMac.lockRecords();
        QCOMPARE(bytesOf(gMac.macRec.output[0].EQ, rightBands.size()), rightBands);
    }
    const LinkEntry *tab = gMac.var.linkTab;
    // Outputs 0 and 1 point at each other and are linked; output 2 has no partner and its old
    // entry is gone.
    QCOMPARE((QList<int>{tab[0].partner, tab[0].linked, tab[1].partner, tab[1].linked, tab[2].partner, tab[2].linked}),
             (QList<int>{1, 1, 0, 1, 0, 0}));

    step("asked again, the link goes off without the dialog");
    dialogOutLink->hide();
    window->recUITitleBar_Signals_MenuOpt(110);
    // The command works as a switch: with the link on it clears the link and the table, and asks
    // nothing.
    QVERIFY(!gMac.var.linkOn);
    QVERIFY(!gMac.var.lockOn);
    QVERIFY(dialogOutLink->isHidden());
    QCOMPARE(tab[0].partner, 0);
}

void TestMainWindow::groupRecallAndSave()
{
    const QByteArray stored = outputPattern(44, 4);
    QVERIFY(connectAndSynchronise([&](EmulatedDevice &d) {
        std::memcpy(d.group(3).output[4].bytes(), stored.constData(), sizeof(OutputCh));
    }));

    step("recall group 3");
    window->recCallEff(3);
    // The current group changes with the command itself, before the transfer is through.
    QCOMPARE(gMac.var.curGroup.load(), 3);
    // The records hold the group's data once the transfer has ended, so they are compared after
    // that.
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.progressShown, waitMs);
    {
        const auto lock = gMac.lockRecords();
        QCOMPARE(bytesOf(gMac.macRec.output[4].bytes(), int(sizeof(OutputCh))), stored);
    }

    step("save the live data as group 2, edits included");
    editGain(705);
    window->recSaveEff(2);
    // Saving to group 2 copies the live data there; group 3 remains the current one.
    QCOMPARE(gMac.var.curGroup.load(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.progressShown, waitMs);
    const auto savedGain = [](EmulatedDevice &d) { return d.group(2).output[editChannel].EQ[editBand].gain; };
    // Read from the stored group 2, so the edit was part of the save and not just sent to the live
    // group.
    QCOMPARE(fromDevice<quint16>(devicePath, savedGain), quint16(705));
}

// ---------------------------------------------------------------- popup, edges and look

void TestMainWindow::popupHidesTwoSecondsAfterTheLastMessage()
{
    open(false);
    window->findChild<QTimer *>(QStringLiteral("mainTimer"))->stop();
    window->showMessage(0, QStringLiteral("提示"), QStringLiteral("one"));
    tick(10);
    window->showMessage(0, QStringLiteral("提示"), QStringLiteral("two"));
    // A popup lasts 20 ticks. Without a restart by the second message it would go after 10 of
    // these 19, being 20 ticks after the first.
    tick(19);
    QCOMPARE(popupText(), QStringLiteral("two"));
    tick(1);
    QVERIFY(popup()->isHidden());
}

void TestMainWindow::edgesAndCursors_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("cursor");

    // A window from (100, 50) to (1359, 729).
    QTest::newRow("top-left pixel") << QPoint(100, 50) << 4 << int(Qt::SizeFDiagCursor);
    // The band is 3 pixels wide: 100 to 102 belong to the left edge and 103 does not. On the right
    // it is 1357 to 1359, as the corners given are the last pixels inside the window.
    QTest::newRow("three pixels in: outside the band") << QPoint(103, 300) << 8 << int(Qt::ArrowCursor);
    QTest::newRow("left band") << QPoint(102, 300) << 2 << int(Qt::SizeHorCursor);
    QTest::newRow("right band") << QPoint(1357, 300) << 3 << int(Qt::SizeHorCursor);
    QTest::newRow("top band") << QPoint(600, 52) << 0 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom band") << QPoint(600, 729) << 1 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom-left") << QPoint(101, 728) << 5 << int(Qt::SizeBDiagCursor);
    // In a corner both bands apply, and the corner's own region is returned instead of one of the
    // two edges.
    QTest::newRow("bottom-right") << QPoint(1359, 729) << 6 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right") << QPoint(1358, 51) << 7 << int(Qt::SizeBDiagCursor);
}

void TestMainWindow::edgesAndCursors()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, region);
    QFETCH(int, cursor);
    const EdgeRegion found = edgeRegionAt(QPoint(100, 50), QPoint(1359, 729), pointer);
    QCOMPARE(int(found), region);
    QCOMPARE(int(edgeCursor(found)), cursor);
}

void TestMainWindow::edgeDragKeepsTheMinimumSize()
{
    const QPoint topLeft(100, 50);
    const QPoint bottomRight(1359, 729);
    const QSize minimum(300, 200);
    // The left edge follows until the width would fall to the minimum.
    QCOMPARE(resizedFrame(EdgeRegion::Left, topLeft, bottomRight, QPoint(1000, 0), minimum).left(), 1000);
    // 1359 - 1059 = 300 is the minimum itself and is already refused, so the edge stays at 100;
    // 1359 - 1000 = 359 was accepted. The top edge does the same at 729 - 529 = 200.
    QCOMPARE(resizedFrame(EdgeRegion::Left, topLeft, bottomRight, QPoint(1059, 0), minimum).left(), 100);
    QCOMPARE(resizedFrame(EdgeRegion::Top, topLeft, bottomRight, QPoint(0, 529), minimum).top(), 50);
    // Bottom and right end a pixel before the pointer.
    QCOMPARE(resizedFrame(EdgeRegion::Bottom, topLeft, bottomRight, QPoint(0, 800), minimum).bottom(), 799);
    QCOMPARE(resizedFrame(EdgeRegion::BottomRight, topLeft, bottomRight, QPoint(1500, 800), minimum),
             QRect(QPoint(100, 50), QPoint(1499, 799)));
    QCOMPARE(resizedFrame(EdgeRegion::None, topLeft, bottomRight, QPoint(5, 5), minimum),
             QRect(topLeft, bottomRight));
    // Well inside means more than 20 pixels from an edge: 121 is 21 from the left edge and passes,
    // 120 is exactly 20 and does not.
    QVERIFY(isWellInside(topLeft, bottomRight, QPoint(121, 71)));
    QVERIFY(!isWellInside(topLeft, bottomRight, QPoint(120, 300)));
}

void TestMainWindow::windowMovesAndResizesByMouse()
{
    open(false);
    window->move(100, 50);
    // Taken from the window instead of assuming (100, 50), since the platform may place it
    // elsewhere.
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));

    step("drag from inside moves the window");
    const QPoint inside(2, 300);  // the layout's margin: the window itself gets the events
    // A move without a button comes first, so that the window works out its region and cursor
    // before the press.
    sendMouse(window.get(), QEvent::MouseMove, QPoint(400, 400), origin + QPoint(400, 400), Qt::NoButton, Qt::NoButton);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    sendMouse(window.get(), QEvent::MouseButtonPress, QPoint(400, 400), origin + QPoint(400, 400), Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(window.get(), QEvent::MouseMove, QPoint(400, 400), origin + QPoint(430, 420), Qt::NoButton,
              Qt::LeftButton);
    // The window follows the pointer's global movement of (30, 20); the local position in the
    // event is unchanged.
    QCOMPARE(window->mapToGlobal(QPoint(0, 0)), origin + QPoint(30, 20));
    sendMouse(window.get(), QEvent::MouseButtonRelease, QPoint(400, 400), origin + QPoint(430, 420), Qt::LeftButton,
              Qt::NoButton);

    step("drag the bottom edge");
    const QPoint moved = window->mapToGlobal(QPoint(0, 0));
    // The last pixel row of the window, which lies in the bottom band.
    const QPoint bottom = moved + QPoint(600, window->height() - 1);
    sendMouse(window.get(), QEvent::MouseMove, QPoint(600, window->height() - 1), bottom, Qt::NoButton, Qt::NoButton);
    QCOMPARE(window->cursor().shape(), Qt::SizeVerCursor);
    sendMouse(window.get(), QEvent::MouseButtonPress, QPoint(600, window->height() - 1), bottom, Qt::LeftButton,
              Qt::LeftButton);
    sendMouse(window.get(), QEvent::MouseMove, inside, moved + QPoint(600, 750), Qt::NoButton, Qt::LeftButton);
    // The pointer is 750 below the top and the bottom edge ends a pixel before it, so the last row
    // is 749 and the height 750.
    QCOMPARE(window->height(), 750);
    QCOMPARE(window->mapToGlobal(QPoint(0, 0)), moved);
    sendMouse(window.get(), QEvent::MouseButtonRelease, inside, moved + QPoint(600, 750), Qt::LeftButton,
              Qt::NoButton);
    // The release ends the drag, and the resize cursor goes with it.
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

void TestMainWindow::windowIsDarkAndItsChineseTextsHaveGlyphs()
{
    open(false);
    // Lets the first painting finish before the picture is taken.
    QTest::qWait(50);
    const QImage shot = window->grab().toImage();
    QCOMPARE(shot.size(), startSize());
    // The page area and the window frame are dark.
    for (const QPoint &at : {QPoint(600, 400), QPoint(1, 1), QPoint(shot.width() - 2, shot.height() - 2)})
        QVERIFY2(qGray(shot.pixel(at)) < 48, qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));

    step("every Chinese character shown is in the font that draws it");
    int checked = 0;
    QStringList missing;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Hidden pages are skipped, so just the texts on the screen are checked; other widgets
        // leave the text empty and add nothing.
        if (!widget->isVisible())
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        // The raw font is the one the widget's font resolves to, without fallback, so a character
        // that Qt would borrow from another font is reported as missing.
        const QRawFont font = QRawFont::fromFont(widget->font());
        for (const QChar character : text) {
            // Latin letters, digits and general punctuation lie below 0x2E80; the CJK blocks begin
            // there.
            if (character.unicode() < 0x2E80)
                continue;
            ++checked;
            if (!font.supportsCharacter(character))
                missing << QStringLiteral("%1 in %2 (%3)").arg(character, widget->objectName(), font.familyName());
        }
    }
    // Without this the test would also pass if no Chinese text had been found at all.
    QVERIFY(checked > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Microsoft YaHei"))).family(), QStringLiteral("WenQuanYi Micro Hei"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
