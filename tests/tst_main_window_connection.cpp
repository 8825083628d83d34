/*
 * Drives the main window against an emulated HID device and checks what the user sees together
 * with the shared state in gMac.var. A typical case attaches a device or adds faults, opens the
 * window, moves it on with ticks or clicks, then waits for the USB and link threads to take
 * effect. Some cases call updateUI() directly, to test a single report without a device.
 * syncsHandled() and the frames the emulator received show whether a synchronisation really ran.
 * Faults and stalls have to be in place before the action that meets them, because the workers run
 * on their own threads.
 */
#include "MainWindowTest.h"

#include "FileDialogScript.h"
#include "FirmwareFiles.h"
#include "LogCapture.h"

#include "app/UIUSBDevSelect.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/RateOfProgressQW.h"
#include "device/COMThread.h"
#include "device/DeviceCommands.h"
#include "device/USBThread.h"
#include "device/UsbDeviceList.h"
#include "pages/eq/UIMEQ.h"
#include "pages/system/DialogUpgrade.h"
#include "pages/system/UIMSYS.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>

// The main window and the connection: start, synchronisation and its
// progress, the link worker's news, the connect button and the device
// chooser, lost and returning devices.
class TestMainWindowConnection : public MainWindowTest
{
    Q_OBJECT

private slots:
    void startsOnTheEqPageAndStartsTheWorkerOnTheTenthTick();
    void connectsAndSynchronisesWithProgress();
    // Qt Test runs a slot named with _data first and then the test of the same name once for each
    // row. The two names must stay paired, or QFETCH finds no data.
    void progressFollowsTheQueue_data();
    void progressFollowsTheQueue();
    void systemPageTakesTheTotalAfresh();
    void lateEndOfATransferLeavesTheNextOne();
    void updatesWithoutADevice_data();
    void updatesWithoutADevice();
    void mainSourceSwitchedOnTheDeviceIsTaken();
    void wrongFirmwareFamilyEndsTheConnection();
    void upgradeFinishedOnlyAfterTheAcknowledgement_data();
    void upgradeFinishedOnlyAfterTheAcknowledgement();
    void refusedUpgradeLeavesTheBar_data();
    void refusedUpgradeLeavesTheBar();
    void refusedEndTakenLateLeavesTheBarsOneFrameShort_data();
    void refusedEndTakenLateLeavesTheBarsOneFrameShort();
    void unplugShowsDisconnectedAndReplugSynchronisesAgain();
    void connectButtonDisconnectsAndResumes();
    void noDeviceFoundSaysSo();
    void chooserOpensTheDeviceTheUserPicks();
    void unansweredDeviceIsOpenedAgainByTheTimer();
    void synchronisationWithARefusedReadSaysSo();
    void stalledWriteDoesNotFreezeTheWindow();
    void failedUpgradeWithTheDeviceGoneReconnects_data();
    void failedUpgradeWithTheDeviceGoneReconnects();
};

void TestMainWindowConnection::startsOnTheEqPageAndStartsTheWorkerOnTheTenthTick()
{
    open(false);
    QCOMPARE(window()->size(), startSize());
    QCOMPARE(int(window()->windowFlags()), 0xE801);
    auto *stack = child<QStackedWidget>(window(), "pageStack");
    // Page index 2 goes with btnFun_2: the highlight colour must be in that button's style sheet
    // and absent from btnFun_0's, so a highlight on both would fail too.
    QCOMPARE(stack->currentIndex(), 2);
    QVERIFY(qobject_cast<UIMEQ *>(stack->currentWidget()));
    QVERIFY(child<QPushButton>(window(), "btnFun_2")->styleSheet().contains(QLatin1String("#40ACFF")));
    QVERIFY(!child<QPushButton>(window(), "btnFun_0")->styleSheet().contains(QLatin1String("#40ACFF")));
    QVERIFY(cover()->isHidden());
    QVERIFY(own<RateOfProgressQW>()->isHidden());
    QVERIFY(own<UIUSBDevSelect>()->isHidden());
    QCOMPARE(child<QPushButton>(window(), "btnConnect")->focusPolicy(), Qt::NoFocus);

    step("nine ticks: the link worker waits; the tenth starts it");
    // The USB thread runs as soon as the window is open; the link worker is a separate thread that
    // starts later.
    QVERIFY(link()->usb()->isRunning());
    // Both sides of the boundary are checked, so a start one tick early or one tick late fails.
    tick(9);
    QVERIFY(!link()->isRunning());
    tick(1);
    QVERIFY(link()->isRunning());
}

void TestMainWindowConnection::connectsAndSynchronisesWithProgress()
{
    const QByteArray output5 = outputPattern(50, 5);
    EmulatedHid::attach(devicePath);
    // The values are put into the device before the window opens, so that the first
    // synchronisation has something recognisable to read: a byte pattern in output 5 and a volume
    // of 37.
    EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) {
        std::memcpy(d.group(0).output[5].bytes(), output5.constData(), sizeof(OutputCh));
        d.system().masterVolume = 37;
    });
    open(false);

    step("the device opens: connected, the overlay up at 0 before the worker runs");
    // No tick has been given yet, so the link worker is not running and no frame can be answered.
    // That keeps the overlay at 0% for the checks that follow.
    QTRY_VERIFY_WITH_TIMEOUT(gMac.var.usbConnected, waitMs);
    auto *overlay = own<RateOfProgressQW>();
    QVERIFY(overlay->isVisible());
    const QSize size = window()->size();
    // The overlay is centred as a 400 by 110 box and then shifted by 11 and 56. In a window of
    // 1000 by 700 that gives x = 300 + 11 = 311 and y = 295 + 56 = 351.
    QCOMPARE(overlay->pos(), QPoint((size.width() - 400) / 2 + 11, (size.height() - 110) / 2 + 56));
    QCOMPARE(labelText(overlay, "lbProgress"), QStringLiteral("0%"));
    QCOMPARE(labelText(overlay, "lbTile"), QStringLiteral("数据传输......"));
    QVERIFY(gMac.var.progressShown);
    // The total is the number of frames the synchronisation queues; the device must have received
    // the same 29 at the end of the test.
    QCOMPARE(gMac.var.sendTotal.load(), 29);
    QVERIFY(sameIcon(child<QPushButton>(window(), "btnConnect")->icon(), QStringLiteral(":/images/connected.png")));

    step("the worker starts and synchronises");
    tick(10);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 1, waitMs);
    QVERIFY(overlay->isHidden());
    // The label keeps its last text after the overlay is hidden, so the final 100% can still be
    // read here.
    QCOMPARE(labelText(overlay, "lbProgress"), QStringLiteral("100%"));
    QVERIFY(!gMac.var.progressShown);
    QVERIFY(cover()->isHidden());
    {
        // The lock is held for this block alone. The records are shared with the worker threads,
        // and the comparison needs a state that does not change under it.
        const auto lock = gMac.lockRecords();
        // QByteArray comparison includes the length, so the pattern has to be exactly
        // sizeof(OutputCh) bytes long.
        QCOMPARE(bytesOf(gMac.macRec.output[5].bytes(), int(sizeof(OutputCh))), output5);
    }
    // The refresh after the synchronisation shows the device's values.
    QCOMPARE(child<QLineEdit>(window(), "leVol")->text(), QStringLiteral("37"));
    QCOMPARE(child<QSlider>(window(), "sbMainVol")->value(), 37);
    QCOMPARE(framesBesidesPolls(devicePath).size(), 29);
}

void TestMainWindowConnection::progressFollowsTheQueue_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("queued");
    QTest::addColumn<int>("framesLeft");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("overlayUp");

    // The number the report carries counts, not the queue's length when the
    // window takes it: a failed upgrade may have emptied the queue since.
    QTest::newRow("29 in all, 10 left: 65.5 truncated") << 29 << 0 << 10 << "65%" << true;
    // Nothing sent means 29 - 29 = 0 frames done, hence 0%.
    QTest::newRow("nothing sent yet") << 29 << 29 << 29 << "0%" << true;
    // With a total of 0 there is nothing to divide by; the report must leave the label at 0% and
    // the overlay up.
    QTest::newRow("no total: nothing changes") << 0 << 10 << 10 << "0%" << true;
    // Taken after the next transfer started.
    QTest::newRow("a late report of a longer transfer") << 29 << 0 << 40 << "0%" << true;
    // A report of 0 frames left with an empty queue is the end of the transfer: 100% is written
    // and the overlay goes away.
    QTest::newRow("queue empty") << 29 << 0 << 0 << "100%" << false;
}

void TestMainWindowConnection::progressFollowsTheQueue()
{
    QFETCH(int, total);
    QFETCH(int, queued);
    QFETCH(int, framesLeft);
    QFETCH(QString, shown);
    QFETCH(bool, overlayUp);

    open(false);
    // No tick is given in this test, so the link worker does not run and these requests stay in
    // the queue.
    for (int i = 0; i < queued; ++i)
        readCurProgramInfo();
    window()->showTransferProgress();
    // Set after the progress has been opened, so that the row's total is the one in force when the
    // report arrives.
    gMac.var.sendTotal = total;
    // The shown value is (total - framesLeft) * 100 / total, truncated. With 29 and 10 that is
    // 1900 / 29 = 65. With 40 left of 29 the difference would be negative, and the row expects the
    // display to stay at 0%.
    window()->updateUI(COMThread::Progress, ushort(framesLeft), 0, 0, 0, 0);
    auto *overlay = own<RateOfProgressQW>();
    QCOMPARE(labelText(overlay, "lbProgress"), shown);
    QCOMPARE(overlay->isVisible(), overlayUp);
    auto *pageSys = only<UIMSYS>();
    // The system page's bar follows the same report in percent, even while another page is in
    // front. chopped(1) drops the percent sign, so "65%" becomes 65. The row without a total says
    // nothing about the bar and is left out.
    if (total != 0)
        QCOMPARE(child<QSlider>(pageSys, "hsProgress")->value(), shown.chopped(1).toInt());
}

void TestMainWindowConnection::systemPageTakesTheTotalAfresh()
{
    QVERIFY(connectAndSynchronise());
    showPage(MainWindow::PageSys);
    gMac.var.sendTotal = 500;  // an earlier, larger transfer

    step("save group 2 while the system page is shown");
    // Held, the link cannot end the transfer before its total is taken.
    QVERIFY(holdTheLink());
    window()->recSaveEff(2);
    // Copied while the link is still held, since the value belongs to this transfer only until
    // another one starts.
    const int total = gMac.var.sendTotal;
    // While the system page is in front its own bar shows the transfer, so the overlay has to stay
    // down.
    QVERIFY(own<RateOfProgressQW>()->isHidden());
    releaseTheLink();
    // The total itself is checked because the bar cannot reveal a stale one: with no frames left,
    // 500 would also end at 100%. A total that kept the 500 or added to it falls outside this
    // range.
    QVERIFY2(total >= 13 && total <= 14, qPrintable(QString::number(total)));
    auto *bar = child<QSlider>(only<UIMSYS>(), "hsProgress");
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.progressShown, waitMs);
    QCOMPARE(bar->value(), 100);
}

// The window can take the end of a recall late, after the user has saved a
// group: the save's progress must stay until its own frames are answered,
// or the user may unplug a device that has not stored the group yet.
void TestMainWindowConnection::lateEndOfATransferLeavesTheNextOne()
{
    QVERIFY(connectAndSynchronise());
    // An edited gain marks the data, so the copy the device stores in group 2 can be recognised at
    // the end.
    editGain(705);
    QVERIFY(holdTheLink());
    window()->recSaveEff(2);
    QVERIFY(gMac.var.progressShown);

    step("the end of an earlier transfer, taken now");
    // In the "queue empty" row of progressFollowsTheQueue the same report of 0 frames left ends
    // the display. Here the save's frames are still held back, and that has to make the
    // difference.
    emit link()->update(COMThread::Progress, 0, 0, 0, 0, 0, LinkSnapshot{});
    emit link()->update(COMThread::TransferDone, 0, 0, 0, 0, 0, LinkSnapshot{});
    QVERIFY(gMac.var.progressShown);

    step("the save's own end");
    releaseTheLink();
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.progressShown, waitMs);
    // Reads the gain from the emulated device's stored group 2, not from the program's own
    // records.
    const auto savedGain = [](EmulatedDevice &d) { return d.group(2).output[editChannel].EQ[editBand].gain; };
    // There is no waiting here on purpose: once progressShown has fallen, the device must already
    // hold the group.
    QCOMPARE(fromDevice<quint16>(devicePath, savedGain), quint16(705));
}

void TestMainWindowConnection::updatesWithoutADevice_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("upgrading");
    // The six numbers are passed to updateUI() in this order, the report type first. The factory
    // reset row, for example, carries the frame type second, and the data type and item in fourth
    // and fifth place.
    QTest::addColumn<QList<int>>("update");
    // An empty message means that no popup may appear; title and icon are then not compared.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("connectedAfter");
    QTest::addColumn<bool>("pausedAfter");

    const QString usb = QStringLiteral(":/images/usb_connect.png");
    QTest::newRow("unanswered frame") << true << false << QList<int>{0, 0, 0, 0, 0, 0} << "USB连接已断开!" << usb
                                      << false << true;
    // The report of a connection that a failed write has ended already: the
    // scan that the failed write asked for goes on.
    QTest::newRow("unanswered frame while not connected") << false << false << QList<int>{0, 0, 0, 0, 0, 0} << ""
                                                          << "" << false << false;
    // The connection must survive here, because an upgrade has its own handling of failure and a
    // dropped connection would cut it off.
    QTest::newRow("unanswered frame during an upgrade: only logged")
        << true << true << QList<int>{0, 0, 0, 0, 0, 0} << "" << "" << true << false;
    // This report ends with the popup and a paused scan even if the connection is already gone,
    // unlike the unanswered frame in the row before the upgrade one.
    QTest::newRow("wrong firmware while not connected") << false << false << QList<int>{6, 0, 0, 0, 0, 0}
                                                        << "USB连接已断开!" << usb << false << true;
    // The acknowledgement alone announces the restart; the connection flag and the scan stay as
    // they were.
    QTest::newRow("factory reset acknowledged")
        << true << false << QList<int>{3, Frame::Ack, 0, Frame::SystemData, Frame::RESTORE_FACTORY_DEVICE, 0}
        << "恢复出厂设置成功！等待重启，重新连接！" << ":/images/alert.png" << true << false;
    QTest::newRow("an unknown type") << true << false << QList<int>{7, 0, 0, 0, 0, 0} << "" << "" << true << false;
}

void TestMainWindowConnection::updatesWithoutADevice()
{
    QFETCH(bool, connected);
    QFETCH(bool, upgrading);
    QFETCH(QList<int>, update);
    QFETCH(QString, message);
    QFETCH(QString, icon);
    QFETCH(bool, connectedAfter);
    QFETCH(bool, pausedAfter);

    open(false);
    // The flags are set by hand after the window is open, as no device is attached that could set
    // them.
    gMac.var.usbConnected = connected;
    gMac.var.upgradeRunning = upgrading;
    window()->updateUI(ushort(update[0]), ushort(update[1]), ushort(update[2]), ushort(update[3]), ushort(update[4]),
                       ushort(update[5]));
    QCOMPARE(popupText(), message);
    if (!message.isEmpty()) {
        QCOMPARE(popupTitle(), QStringLiteral("提示"));
        QVERIFY(samePicture(child<QLabel>(popup(), "lbImg")->pixmap(Qt::ReturnByValue), icon));
    }
    QCOMPARE(bool(gMac.var.usbConnected), connectedAfter);
    QCOMPARE(bool(gMac.var.scanPaused), pausedAfter);
    // Type 0 is logged in each of its rows, including the two that show no popup.
    if (update[0] == 0)
        QVERIFY(LogCapture::contains(QStringLiteral("2：通信失败")));
}

void TestMainWindowConnection::mainSourceSwitchedOnTheDeviceIsTaken()
{
    QVERIFY(connectAndSynchronise());
    step("the device switches its main source");
    // The change is made on the device's side, so the program has to notice it without any action
    // of the user.
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.setMainSource(3); });
    // The lock is taken anew for each try and released on return. Held across the whole wait, it
    // would keep the link from storing the new source.
    const auto mainSource = [] {
        const auto lock = gMac.lockRecords();
        return int(gMac.macRec.system.mainSource);
    };
    QTRY_COMPARE_WITH_TIMEOUT(mainSource(), 3, waitMs);
}

void TestMainWindowConnection::wrongFirmwareFamilyEndsTheConnection()
{
    EmulatedHid::attach(devicePath);
    // The foreign version is set before the window opens, so the first connection already meets
    // it.
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.setFirmwareVersion("OTHERFW-V10"); });
    open();
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("USB连接已断开!"), waitMs);
    QVERIFY(!gMac.var.usbConnected);
    // The device stays attached, so the pause is what keeps the scan from opening it again and
    // failing in a loop. The 300 ms wait below gives such a reopening time to show.
    QVERIFY(gMac.var.scanPaused);
    QVERIFY(LogCapture::contains(QStringLiteral("5：固件版本不对通信失败")));
    QTest::qWait(300);
    QVERIFY(!gMac.var.usbConnected);
}

void TestMainWindowConnection::upgradeFinishedOnlyAfterTheAcknowledgement_data()
{
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("dialogLine");
    QTest::addColumn<QString>("pageLine");
    QTest::newRow("acknowledged") << int(Frame::Ack) << "升级成功！" << "升级完成！";
    QTest::newRow("refused") << int(Frame::ErrorReply) << "本次升级失败！" << "本次升级失败！";
}

void TestMainWindowConnection::upgradeFinishedOnlyAfterTheAcknowledgement()
{
    QFETCH(int, frameType);
    QFETCH(QString, dialogLine);
    QFETCH(QString, pageLine);

    open(false);
    auto *dialogUpgrade = own<DialogUpgrade>();
    auto *pageSys = only<UIMSYS>();
    // The upgrade dialog and the system page each have their own popup. The recorders are created
    // before the report, or the texts shown while it is handled would be missed.
    PopupRecorder upgradePopup(dialogUpgrade->findChild<DialogShowMsg *>());
    PopupRecorder systemPopup(pageSys->findChild<DialogShowMsg *>());
    gMac.var.upgradeRunning = 1;
    // Stands for the device's answer to the end packet. The frame type decides the outcome: Ack
    // means success, ErrorReply means failure, and either one must clear upgradeRunning.
    window()->updateUI(COMThread::Reply, ushort(frameType), 0, Frame::SystemData, Frame::MCU_UPGRADE_END, 0);
    QCOMPARE(upgradePopup.texts, QStringList{dialogLine});
    QVERIFY(!gMac.var.upgradeRunning);
    // The dialog's line is there when updateUI() returns, while the page's popup may come later
    // and is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(systemPopup.texts, QStringList{pageLine}, waitMs);
    // The whole log is compared, so a success line followed by a failure line, or the reverse,
    // would not pass.
    QCOMPARE(child<QTextBrowser>(pageSys, "tbProgramInfo")->toPlainText().trimmed(), pageLine);
}

void TestMainWindowConnection::refusedUpgradeLeavesTheBar_data()
{
    // The button chooses which upgrade is sent, and entryItem must name the entry request of that
    // same upgrade, or the fault would never be met.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("entryItem");
    QTest::addColumn<bool>("goodOneFirst");
    QTest::newRow("MCU refused at its entry") << "BtnMCU" << int(Frame::MCU_UPGRADE_ENTER) << false;
    QTest::newRow("DSP refused at its entry") << "BtnDSP" << int(Frame::DSP_UPGRADE_ENTER) << false;
    QTest::newRow("MCU refused at its entry after a good one") << "BtnMCU" << int(Frame::MCU_UPGRADE_ENTER) << true;
}

// The device refuses the upgrade's first step while the 2 s warning is up:
// the bar shows nothing sent of this upgrade (the emptied queue would read as
// all sent, and a good upgrade before it left the bar full); the next
// upgrade moves it again.
void TestMainWindowConnection::refusedUpgradeLeavesTheBar()
{
    QFETCH(QString, button);
    QFETCH(int, entryItem);
    QFETCH(bool, goodOneFirst);
    QVERIFY(connectAndSynchronise());
    auto *dialogUpgrade = loadMcuImage();
    QVERIFY(dialogUpgrade);
    auto *bar = child<QSlider>(dialogUpgrade, "hsProgress");
    const auto percent = [dialogUpgrade] { return labelText(dialogUpgrade, "lbp"); };
    // The popups run their full time: the bar is updated after the warning's.
    QStringList shown;
    // This local label hides the helper popupText() for the rest of the function; it belongs to
    // the upgrade dialog's popup, not to the main window's.
    auto *popupText = child<QLabel>(dialogUpgrade->findChild<DialogShowMsg *>(), "lbMsg");
    // Samples the popup every millisecond and keeps a text when it differs from the last one kept,
    // so a popup that stays up for 2 s adds one entry. The timer is declared after `shown` and is
    // therefore destroyed first, which keeps its lambda from touching a list that is gone.
    QTimer watch;
    connect(&watch, &QTimer::timeout, popupText, [&] {
        if (popupText->isVisible() && (shown.isEmpty() || shown.last() != popupText->text()))
            shown << popupText->text();
    });
    watch.start(1);
    // A failing check inside this lambda returns from the lambda and not from the test. A caller
    // with more steps to run has to look at QTest::currentTestFailed() afterwards.
    const auto upgradeSucceeds = [&] {
        shown.clear();
        click(dialogUpgrade, button.toLatin1().constData());
        QTRY_VERIFY_WITH_TIMEOUT(shown.contains(QStringLiteral("升级成功！")), waitDeadlineMs);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(percent(), QStringLiteral("100%"));
    };

    if (goodOneFirst) {
        step("a good upgrade");
        upgradeSucceeds();
        if (QTest::currentTestFailed())
            return;
    }

    step("the device answers the entry request with its error reply");
    // Added after the good upgrade, which must not meet it. The fault has to be used up by one
    // request: the upgrade at the end of the test succeeds without a call to clearFaults().
    EmulatedHid::withDevice(devicePath, [entryItem](EmulatedDevice &d) {
        d.addFault(Fault::ErrorAnswer, Match{-1, Frame::SystemData, entryItem, -1});
    });
    shown.clear();
    click(dialogUpgrade, button.toLatin1().constData());
    // The refusal came during the warning and took its popup's place.
    QVERIFY2(!shown.isEmpty() && shown.last() == QStringLiteral("本次升级失败！"), qPrintable(shown.join(u'|')));
    QVERIFY(!gMac.var.upgradeRunning);
    // The bar must already have this upgrade's total as its maximum; an old maximum with a value
    // of 0 would show the same 0%.
    QCOMPARE(bar->maximum(), int(gMac.var.progressTotal));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(percent(), QStringLiteral("0%"));

    if (!goodOneFirst) {
        step("the next upgrade moves the bar");
        upgradeSucceeds();
    }
}

void TestMainWindowConnection::refusedEndTakenLateLeavesTheBarsOneFrameShort_data()
{
    QTest::addColumn<bool>("fromSystemPage");
    QTest::newRow("started in the upgrade dialog") << false;
    QTest::newRow("started on the system page") << true;
}

// A loaded machine: the window takes nothing from the pause before the erase
// until the link has failed the upgrade on the device's refusal of its end
// packet and emptied the queue; then it takes every report at once. Each
// still counts as the upgrade's, and the bars stop where the last packet's
// answer left them: one frame short of full.
void TestMainWindowConnection::refusedEndTakenLateLeavesTheBarsOneFrameShort()
{
    QFETCH(bool, fromSystemPage);
    // The fault is placed while the device is being set up, long before the upgrade, and waits for
    // the end packet. The packets before it are answered normally.
    QVERIFY(connectAndSynchronise([](EmulatedDevice &d) {
        d.addFault(Fault::ErrorAnswer, Match{0, Frame::SystemData, Frame::MCU_UPGRADE_END, -1});
    }));
    auto *dialogUpgrade = loadMcuImage();
    QVERIFY(dialogUpgrade);
    auto *pageSys = only<UIMSYS>();
    if (fromSystemPage) {
        step("load the image on the system page");
        QByteArray image;
        for (int i = 0; i < 1000; ++i)
            image.append(char(i * 7 + 3));
        const QString file = dir->filePath(QStringLiteral("mcu-page.bin"));
        QFile out(file);
        // The written length is checked as 8 + 1000 bytes, so mcuHeader has to be exactly 8 bytes
        // long.
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(mcuHeader + image) == 8 + image.size());
        out.close();
        showPage(MainWindow::PageSys);
        // The script has to exist before the click, because the click opens the file dialog that
        // it answers.
        FileDialogScript dialogs({file});
        click(pageSys, "BtnLoad");
    }
    QTimer lateWindow;
    // Runs on the GUI thread and blocks it with plain sleeps, without an event loop, so the link's
    // reports pile up undelivered while the link itself carries on.
    connect(&lateWindow, &QTimer::timeout, &lateWindow, [&lateWindow] {
        if (!LogCapture::contains(QStringLiteral("在进入iap包后，要等一会再发擦除包")))
            return;
        // Stopped before the hold, so that the window is held up once and not again on the next
        // timeout.
        lateWindow.stop();
        QElapsedTimer held;
        held.start();
        // The time limit lets the test go on and fail in its checks, instead of hanging, if the
        // upgrade never fails.
        while (!LogCapture::contains(QStringLiteral("升级失败")) && held.elapsed() < waitMs)
            QThread::msleep(5);
    });
    lateWindow.start(1);

    step("upgrade the MCU; the device refuses the end packet");
    // The page and the dialog are different classes, so the conditional needs the cast to give
    // both sides the common type QObject pointer.
    click(fromSystemPage ? static_cast<QObject *>(pageSys) : dialogUpgrade, "BtnMCU");
    // Splitting into lines makes contains() match whole log lines and not parts of them.
    const auto dialogLog = [dialogUpgrade] {
        return child<QTextBrowser>(dialogUpgrade, "tbProgramInfo")->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    };
    QTRY_VERIFY_WITH_TIMEOUT(dialogLog().contains(QStringLiteral("本次升级失败！")), waitMs);
    QVERIFY(LogCapture::contains(QStringLiteral("升级失败")));
    // The failure's own report ends the page's display.
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.progressShown, waitMs);

    // These lines come from reports sent before the failure but taken after it, so finding them
    // shows that late reports are still credited to the upgrade.
    QVERIFY2(dialogLog().contains(QStringLiteral("擦除FLASH成功!")), qPrintable(dialogLog().join(u'|')));
    QVERIFY2(dialogLog().contains(QStringLiteral("开始更新程序......")), qPrintable(dialogLog().join(u'|')));
    const int total = gMac.var.progressTotal;
    // The sum is 25 frames. With the last one refused, 24 count as done, and 24 * 100 / 25 gives
    // the 96% expected below.
    QCOMPARE(total, 1 + 2 + 21 + 1);
    auto *bar = child<QSlider>(dialogUpgrade, "hsProgress");
    QCOMPARE(bar->maximum(), total);
    QCOMPARE(bar->value(), total - 1);
    QCOMPARE(labelText(dialogUpgrade, "lbp"), QStringLiteral("96%"));
    // The page counts from what was queued when it started following.
    const int pageTotal = gMac.var.sendTotal;
    // The page's own total may differ from the dialog's 25, so its value is worked out and not
    // taken as 96. A total of 24, for instance, would give 2300 / 24 = 95 after truncation.
    if (fromSystemPage)
        QCOMPARE(child<QSlider>(pageSys, "hsProgress")->value(), (pageTotal - 1) * 100 / pageTotal);
}

void TestMainWindowConnection::unplugShowsDisconnectedAndReplugSynchronisesAgain()
{
    QVERIFY(connectAndSynchronise());

    step("pull the device");
    EmulatedHid::unplug(devicePath);
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("USB连接已断开!"), waitMs);
    QVERIFY(!gMac.var.usbConnected);
    // Pulling the device must not pause the scan, as the user's own disconnect does; otherwise the
    // returning device would not be found.
    QVERIFY(!gMac.var.scanPaused);
    QVERIFY(sameIcon(child<QPushButton>(window(), "btnConnect")->icon(),
                     QStringLiteral(":/images/disconnect.png")));

    step("plug it in again under another path");
    EmulatedHid::replug(devicePath, replugPath);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    QVERIFY(gMac.var.usbConnected);
    QCOMPARE(link()->usb()->openPath(), replugPath);
    // The emulator's record goes on across the replug, so asking under the new path returns the
    // frames of both synchronisations.
    QCOMPARE(framesBesidesPolls(replugPath).size(), 2 * 29);
}

void TestMainWindowConnection::connectButtonDisconnectsAndResumes()
{
    QVERIFY(connectAndSynchronise());
    const int before = int(framesBesidesPolls(devicePath).size());

    step("the connect button while connected disconnects");
    clickConnect();
    QCOMPARE(popupText(), QStringLiteral("USB连接已断开!"));
    QVERIFY(!gMac.var.usbConnected);
    // The pause marks a disconnect that the user wanted, and it is what the ticks below must not
    // override.
    QVERIFY(gMac.var.scanPaused);

    step("a press while the popup is up does nothing");
    // Were this press accepted, it would resume the connection, since that is what the next press
    // does once the popup is gone.
    clickConnect();
    QVERIFY(!gMac.var.usbConnected);

    step("no re-open after the user's disconnect");
    // With the window's own timer stopped, ticks come from the test alone and can be counted.
    window()->findChild<QTimer *>(QStringLiteral("mainTimer"))->stop();
    // 40 ticks are more than the 31 after which an unanswered device is opened again, so this also
    // shows that the two kinds of disconnect are treated differently.
    tick(40);
    // The popup has to be gone before the next press, which would otherwise be ignored like the
    // last one.
    QVERIFY(popup()->isHidden());
    QVERIFY(!gMac.var.usbConnected);

    step("the next press resumes the same device and synchronises");
    // Held at its first frame, the link cannot end the synchronisation
    // before the window has looked at the progress.
    EmulatedHid::stallNextWrite(devicePath, std::chrono::milliseconds(waitMs));
    clickConnect();
    // Checked straight after the click: the device is open again when the press has been handled,
    // without waiting for a scan.
    QVERIFY(gMac.var.usbConnected);
    QVERIFY(own<RateOfProgressQW>()->isVisible());
    // The stall must have begun before it is released; released too early, it would still lie
    // ahead of the first write.
    QVERIFY(waitUntil([] { return !EmulatedHid::writeStallPending(devicePath); }, "the first frame to stall"));
    releaseTheLink();
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    QCOMPARE(link()->usb()->openPath(), devicePath);
    // Resuming does a full synchronisation of 29 frames, although the program already has the
    // device's data.
    QCOMPARE(int(framesBesidesPolls(devicePath).size()), before + 29);
}

void TestMainWindowConnection::noDeviceFoundSaysSo()
{
    // No device is attached, so the press finds nothing to offer and shows a message instead of
    // the chooser.
    open();
    clickConnect();
    QCOMPARE(popupText(), QStringLiteral("未连接设备!"));
    QVERIFY(samePicture(child<QLabel>(popup(), "lbImg")->pixmap(Qt::ReturnByValue),
                        QStringLiteral(":/images/usb_connect.png")));
}

void TestMainWindowConnection::chooserOpensTheDeviceTheUserPicks()
{
    // Two devices are attached and the first refuses to open, so the program stays unconnected and
    // the connect button leads to the chooser.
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
    // The index counts from 0 while the rows are labelled from 1: "USB 1" is index 0 and "USB 2"
    // is index 1.
    QCOMPARE(usbDevIndex.load(), 0);

    step("the user picks USB 2");
    clickConnect();
    // The rows are counted again because a second opening must not append the devices to the old
    // list, which would give four.
    QCOMPARE(rows->count(), 2);
    rows->setCurrentIndex(1);
    click(chooser, "btnOK");
    QVERIFY(chooser->isHidden());
    QCOMPARE(usbDevIndex.load(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 1, waitMs);
    QCOMPARE(link()->usb()->openPath(), secondPath);
    QCOMPARE(framesBesidesPolls(secondPath).size(), 29);
    // The first device never opened, so no synchronisation frame may have reached it.
    QVERIFY(framesBesidesPolls(devicePath).isEmpty());
}

void TestMainWindowConnection::unansweredDeviceIsOpenedAgainByTheTimer()
{
    QVERIFY(connectAndSynchronise());
    // Ticks are counted exactly below, and a running timer would add its own.
    window()->findChild<QTimer *>(QStringLiteral("mainTimer"))->stop();

    step("the device stops answering");
    // An empty Match with a count of -1 leaves every frame unanswered until clearFaults() is
    // called.
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.addFault(Fault::NoAnswer, Match{}, -1); });
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("USB连接已断开!"), waitMs);
    QVERIFY(!gMac.var.usbConnected);
    // The scan is paused just as after the user's disconnect, but here the timer must end the
    // pause by itself. sendFailed is checked as well, since it records that a failed exchange was
    // the cause.
    QVERIFY(gMac.var.scanPaused);
    QVERIFY(gMac.var.sendFailed);

    step("it answers again; 30 ticks wait, the 31st opens it");
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) { d.clearFaults(); });
    tick(30);
    // An open that had wrongly begun on the 30th tick gets 50 ms to show itself.
    QTest::qWait(50);
    QVERIFY(!gMac.var.usbConnected);
    tick(1);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    QVERIFY(gMac.var.usbConnected);
}

void TestMainWindowConnection::synchronisationWithARefusedReadSaysSo()
{
    EmulatedHid::attach(devicePath);
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) {
        // One read of the synchronisation is refused; the others are answered normally.
        d.addFault(Fault::ErrorAnswer, Match{0, Frame::SystemData, Frame::SYSTEM_BLOCK_0, -1});
    });
    open();
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("数据同步失败！"), waitMs);
    QCOMPARE(popupTitle(), QStringLiteral("提示"));
    QVERIFY(samePicture(child<QLabel>(popup(), "lbImg")->pixmap(Qt::ReturnByValue), QStringLiteral(":/images/alert.png")));
    QVERIFY(LogCapture::contains(QStringLiteral("数据同步失败！")));
    // A synchronisation with a refused read is not counted as handled, so the count stays at 0
    // although the progress has ended.
    QCOMPARE(syncsHandled(), 0);

    step("the rest of the end of the synchronisation, and the connection stays");
    QVERIFY(gMac.var.usbConnected);
    QVERIFY(gMac.var.syncDone);
    QVERIFY(!gMac.var.progressShown);
    QVERIFY(own<RateOfProgressQW>()->isHidden());
    // The refusal neither cuts the synchronisation short nor leads to a repeated request: the full
    // 29 frames were sent.
    QCOMPARE(framesBesidesPolls(devicePath).size(), 29);

    // Switched last, because the popup texts above are compared in Chinese.
    gMac.var.language = 1;
    QCOMPARE(translateText(QStringLiteral("数据同步失败！")), QStringLiteral("Data synchronization failed!"));
}

// The chooser stays open while the first device is found; when the user
// picks the second one, the USB worker is stuck in a write.
void TestMainWindowConnection::stalledWriteDoesNotFreezeTheWindow()
{
    QVERIFY(openWithTheFirstOfTwoDevicesRefused());
    step("the user opens the chooser");
    auto *chooser = own<UIUSBDevSelect>();
    clickConnect();
    QVERIFY(chooser->isVisible());

    step("meanwhile the first device opens and is synchronised");
    // The refusal is lifted while the chooser is open, so the scan connects to the first device
    // behind it.
    EmulatedHid::refuseOpen(devicePath, false);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 1, waitMs);
    QCOMPARE(link()->usb()->openPath(), devicePath);

    step("its next write stalls; the user picks the second device");
    EmulatedHid::stallNextWrite(devicePath, std::chrono::milliseconds(waitMs));
    // The test sends nothing itself; the link's regular traffic supplies the write that stalls.
    // The choice has to come after the stall has begun, or it could be carried out without meeting
    // it.
    QTRY_VERIFY2_WITH_TIMEOUT(!EmulatedHid::writeStallPending(devicePath), "no write began its stall", waitMs);
    child<QComboBox>(chooser, "cbCon")->setCurrentIndex(1);
    QElapsedTimer timer;
    timer.start();
    click(chooser, "btnOK");
    // A window waiting for the write would come back only when the stall ends.
    QVERIFY2(timer.elapsed() < waitMs / 2, qPrintable(QString::number(timer.elapsed())));

    step("once the write is through, the choice is carried out");
    // The second device can be opened only after the stuck write has returned, so the second
    // synchronisation is awaited from here on.
    EmulatedHid::endWriteStall(devicePath);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    QCOMPARE(link()->usb()->openPath(), secondPath);
    QCOMPARE(framesBesidesPolls(secondPath).size(), 29);
}

void TestMainWindowConnection::failedUpgradeWithTheDeviceGoneReconnects_data()
{
    QTest::addColumn<QString>("comebackPath");
    QTest::addColumn<bool>("pressConnect");
    // With 0 the GUI thread is not held at all. Otherwise it stays blocked for this many
    // milliseconds after the link has logged that the device is gone.
    QTest::addColumn<int>("windowLateMs");
    QTest::newRow("back under a new path") << replugPath << false << 0;
    QTest::newRow("back under its old path") << devicePath << false << 0;
    QTest::newRow("connect pressed while the device is away") << replugPath << true << 0;
    // A loaded machine: the window takes the news of the failure only after
    // the link worker's status poll to the absent device went unanswered.
    QTest::newRow("the window late to take the failure") << replugPath << false << 1500;
}

// The device restarts after the upgrade's entry request and stays away until
// 4 s after the upgrade has failed: the program finds it again by itself.
void TestMainWindowConnection::failedUpgradeWithTheDeviceGoneReconnects()
{
    QFETCH(QString, comebackPath);
    QFETCH(bool, pressConnect);
    QFETCH(int, windowLateMs);

    QVERIFY(connectAndSynchronise());
    auto *dialogUpgrade = loadMcuImage();
    QVERIFY(dialogUpgrade);
    // Armed before the click: the device takes the entry request and disappears straight after it.
    EmulatedHid::unplugAfterFrame(devicePath, Match{0, Frame::SystemData, Frame::MCU_UPGRADE_ENTER, -1});
    PopupRecorder upgradePopup(dialogUpgrade->findChild<DialogShowMsg *>());
    // Holds the GUI thread, as a loaded machine may, from the failed write
    // until `windowLateMs` after the link worker has found the device gone.
    QTimer lateWindow;
    // Waits for the failed write, then blocks the GUI thread until the link has logged the end of
    // the upgrade, with a limit of 10 s. The extra sleep afterwards lets the link go on polling
    // the absent device before the window learns of the failure.
    connect(&lateWindow, &QTimer::timeout, &lateWindow, [&lateWindow, windowLateMs] {
        if (!LogCapture::contains(QStringLiteral("发送失败:")))
            return;
        lateWindow.stop();
        QElapsedTimer held;
        held.start();
        while (!LogCapture::contains(QStringLiteral("升级失败，设备已断开")) && held.elapsed() < 10000)
            QThread::msleep(5);
        QThread::msleep(ulong(windowLateMs));
    });
    if (windowLateMs > 0)
        lateWindow.start(1);

    step("upgrade the MCU; the device goes after the entry request");
    click(dialogUpgrade, "BtnMCU");
    QTRY_VERIFY_WITH_TIMEOUT(LogCapture::contains(QStringLiteral("发送失败:")), waitMs);
    if (pressConnect) {
        // A press under a visible popup is ignored, so the popup has to close first.
        QTRY_VERIFY_WITH_TIMEOUT(popup()->isHidden(), waitMs);
        clickConnect();
        QCOMPARE(popupText(), QStringLiteral("USB连接已断开!"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(upgradePopup.texts.contains(QStringLiteral("本次升级失败！")), waitMs);
    // Measures the absence from the moment the failure is seen. If the steps below take 1200 ms,
    // the wait before the replug is 2800 ms; after more than 4000 ms it is 0.
    QElapsedTimer away;
    away.start();
    QVERIFY(!gMac.var.upgradeRunning);
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.usbConnected, waitMs);
    // This holds even in the row where the user pressed connect, a press that otherwise leaves the
    // scan paused. With the pause still set, the device could not be found again without the
    // user's help.
    QVERIFY(!gMac.var.scanPaused);

    if (pressConnect) {
        step("connect while the device is away, once the search has missed it");
        // A usbDevCount of 0 shows that a search has run and missed the device. Before that the
        // old list would still name it, and the press would not give the message for no device.
        QTRY_VERIFY_WITH_TIMEOUT(popup()->isHidden() && usbDevCount == 0, waitMs);
        clickConnect();
        QCOMPARE(popupText(), QStringLiteral("未连接设备!"));
    }

    step("the device comes back 4 s after the failure");
    // The device's own absence, not a wait for the program: a loaded machine
    // only makes it longer.
    QTest::qWait(int(std::max<qint64>(0, 4000 - away.elapsed())));
    // Still the first synchronisation: nothing may have been counted while the device was away.
    QCOMPARE(syncsHandled(), 1);
    EmulatedHid::replug(devicePath, comebackPath);
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    QVERIFY(gMac.var.usbConnected);
    QCOMPARE(link()->usb()->openPath(), comebackPath);
    // The reconnection must not be taken for a successful upgrade at any point, so the whole
    // record of popups is searched.
    QVERIFY(!upgradePopup.texts.contains(QStringLiteral("升级成功！")));
}

// The test class is declared in a .cpp file, so the code that moc generates for it has to be
// included at the end, after the class is known.
QTEST_MAIN(TestMainWindowConnection)
#include "tst_main_window_connection.moc"
