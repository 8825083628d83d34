/*
 * Drives a DialogUpgrade through its buttons and through updateUI, which takes the device's
 * answers, and compares its log, bar, percentage and popups with exact texts. A click on load
 * brings a scripted file choice into the dialog; a click on an upgrade button turns that image
 * into frames on the send list, whose length becomes the bar's maximum. The tests make up the
 * answers themselves and pass each one with a LinkSnapshot that carries the frames left. gMac and
 * the send list are shared by all tests, so init and cleanup reset them around each one, and a
 * test changes flags or totals only after that.
 */
#include "FileDialogScript.h"
#include "FirmwareFiles.h"
#include "LogCapture.h"
#include "ScreenHelpers.h"

#include "screenkit/DialogShowMsg.h"
#include "pages/system/DialogUpgrade.h"

#include "device/FactoryData.h"
#include "device/FrameFormat.h"
#include "device/LinkSnapshot.h"
#include "device/MacData.h"
#include "device/SendQueue.h"

#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

// The firmware upgrade dialog: loading an image, starting an upgrade and
// following the device's answers.
class TestUpgradeDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadShowsPathAndSizeAndSendsTheImage_data();
    void loadShowsPathAndSizeAndSendsTheImage();
    void imageWithoutContentIsRefused_data();
    void imageWithoutContentIsRefused();
    void failedOpenForgetsTheFile();
    void cancelKeepsTheFile();
    void upgradeNeedsAFileThenADevice();
    void sameFileSentAgain();

    void progressOfTheRunningUpgrade_data();
    void progressOfTheRunningUpgrade();
    void upgradeStartedElsewhereStartsTheBar();
    void stepsAreLogged();
    void endOfTheUpgrade_data();
    void endOfTheUpgrade();
    void answerDuringTheWarningTakesItsPlace();
    void popupTimerTicksOnlyWhileThePopupCounts();
    void textsFollowTheLanguage();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);

    // Lives as long as the test object, so all tests and rows share it and a file name used again
    // overwrites the earlier file.
    QTemporaryDir folder;
};

namespace {

// What the link worker says held when it sent a report.
const LinkSnapshot upgrading{true, 0};
// Goes with the last answer of a finished upgrade: nothing running and no frame left.
const LinkSnapshot idle{false, 0};

// Skipping empty parts matters for an empty log: split would otherwise return one empty string,
// and the comparisons with an empty QStringList would fail.
QStringList logLines(DialogUpgrade &dialog)
{
    return child<QTextBrowser>(&dialog, "tbProgramInfo")->toPlainText().split(QStringLiteral("\n"), Qt::SkipEmptyParts);
}

// Bundles the dialog with shortcuts to the widgets the tests press and read, looked up by object
// name.
struct Dialog
{
    Dialog()
        : popup(dialog.findChild<DialogShowMsg *>())
    {
    }
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(&dialog, button), Qt::LeftButton); }
    QSlider *bar() { return child<QSlider>(&dialog, "hsProgress"); }
    QString percent() { return child<QLabel>(&dialog, "lbp")->text(); }

    // Must stay declared before popup: members are initialised in this order, and the constructor
    // searches the finished dialog for its DialogShowMsg child. The dialog owns that child, so
    // popup is never deleted here.
    DialogUpgrade dialog{nullptr};
    DialogShowMsg *popup;
};

} // namespace

// Qt Test calls this before every test function and every data row, so no row inherits flags,
// totals or frames from the one before. The common start is a connected device with no upgrade
// running.
void TestUpgradeDialog::init()
{
    QVERIFY(folder.isValid());
    resetMacData();
    // Language 0 gives the Chinese texts most tests compare with. The window and button texts are
    // set when a dialog is constructed, so each test creates its dialog after this.
    gMac.var.language = 0;
    gMac.var.usbConnected = 1;
    gMac.var.upgradeRunning = 0;
    gMac.var.progressTotal = 0;
    gMac.var.sendTotal = 0;
    clearSendList();
}

// Leaves neither queued frames nor a shared image for the next test. The lock needs a name: an
// unnamed guard would be released at the end of its own statement, before the image is cleared.
void TestUpgradeDialog::cleanup()
{
    clearSendList();
    const auto lock = gMac.lockRecords();
    gMac.var.firmwareImage.clear();
}

// Returns the full path, or a null string if the file can't be opened or is written short. The
// QFile closes when the function returns, so the bytes are on disk before a dialog opens the path.
QString TestUpgradeDialog::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestUpgradeDialog::loadShowsPathAndSizeAndSendsTheImage_data()
{
    QTest::addColumn<QByteArray>("fileHeader");
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("frames");  // preamble, entry (and erase), packets, end
    // The sums fit packets of 48 content bytes: 100 bytes make 48 + 48 + 4, so three packets,
    // while 96 make two and one byte still takes one. The MCU rows have two frames between
    // preamble and packets, entry and erase; the DSP row has the entry only. That gives 7 frames
    // for the first row and 6 for the second.
    QTest::newRow("MCU, 100 bytes") << mcuHeader << 100 << "BtnMCU" << 1 + 2 + 3 + 1;
    QTest::newRow("DSP, 100 bytes") << mcuHeader << 100 << "BtnDSP" << 1 + 1 + 3 + 1;
    QTest::newRow("MCU, one byte") << mcuHeader << 1 << "BtnMCU" << 1 + 2 + 1 + 1;
    // The dialog drops any 8 bytes: the device judges the image.
    QTest::newRow("foreign header") << QByteArray("ABCDEFGH") << 96 << "BtnMCU" << 1 + 2 + 2 + 1;
}

// Follows one image from the file choice to the queue. Nothing answers the frames, so after the
// second click the whole upgrade is still queued and the queue's length, the shared total and the
// bar's maximum must agree.
void TestUpgradeDialog::loadShowsPathAndSizeAndSendsTheImage()
{
    QFETCH(QByteArray, fileHeader);
    QFETCH(int, imageSize);
    QFETCH(QString, button);
    QFETCH(int, frames);
    const QByteArray content = firmwareImage(imageSize);
    const QString path = writeFile(QStringLiteral("fw.BIN"), fileHeader + content);
    Dialog upgrade;
    FileDialogScript user({path});
    PopupRecorder popups(upgrade.popup);
    upgrade.click("BtnLoad");

    QCOMPARE(user.requests.size(), 1);
    QCOMPARE(user.requests.at(0).caption, QStringLiteral("读取文件"));
    QCOMPARE(user.requests.at(0).dir, QDir::rootPath());
    QCOMPARE(user.requests.at(0).filter, QStringLiteral("程序文件(*.bin *.BIN)"));
    const QStringList lines = logLines(upgrade.dialog);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("文件路径：") + path);
    // The size shown is that of the whole file, the 8 header bytes included: 108 for an image of
    // 100.
    QCOMPARE(lines.at(1), QStringLiteral("文件大小：%1字节").arg(8 + imageSize));
    QVERIFY(popups.texts.isEmpty());

    upgrade.click(button.toLatin1().constData());
    QCOMPARE(popups.texts, QStringList{QStringLiteral("升级时间较长，请勿断电！")});
    QCOMPARE(int(gMac.var.upgradeRunning), 1);
    QCOMPARE(sendListSize(), frames);
    QCOMPARE(int(gMac.var.progressTotal), frames);
    // The check byte is worked out over the content alone, so this fails if header bytes slip into
    // the image that is sent.
    QCOMPARE(gMac.sentRec.iapPacket[0], endPacketCheckByte(content));
    QCOMPARE(upgrade.bar()->maximum(), frames);
    QCOMPARE(upgrade.bar()->value(), 0);
    QCOMPARE(upgrade.percent(), QStringLiteral("0%"));
}

// All three files have nothing after the first 8 bytes: exactly 8, fewer than 8, and none.
void TestUpgradeDialog::imageWithoutContentIsRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("header only") << mcuHeader;
    QTest::newRow("five bytes") << mcuHeader.left(5);
    QTest::newRow("empty file") << QByteArray();
}

// Loads a good file first, so that a dialog which merely ignored the bad one would still have
// something to send and be caught below.
void TestUpgradeDialog::imageWithoutContentIsRefused()
{
    QFETCH(QByteArray, file);
    const QString good = writeFile(QStringLiteral("good.bin"), mcuHeader + firmwareImage(60));
    const QString empty = writeFile(QStringLiteral("empty.bin"), file);
    Dialog upgrade;
    FileDialogScript user({good, empty});
    PopupRecorder popups(upgrade.popup);
    upgrade.click("BtnLoad");
    upgrade.click("BtnLoad");
    QCOMPARE(popups.texts, QStringList{QStringLiteral("Bin 文件错误！")});
    // The log starts afresh with each load: index 1 is already the second file's size. If lines
    // were appended, it would still read 68, the 8 + 60 bytes of the good file.
    QCOMPARE(logLines(upgrade.dialog).at(1), QStringLiteral("文件大小：%1字节").arg(file.size()));

    // Neither the empty image nor the file loaded before is sent.
    upgrade.click("BtnMCU");
    QCOMPARE(popups.texts.last(), QStringLiteral("未加载程序！"));
    QCOMPARE(sendListSize(), 0);
    QCOMPARE(int(gMac.var.upgradeRunning), 0);
    // Without a percent sign this is the label's text before any upgrade, so the refused click has
    // not touched the progress display.
    QCOMPARE(upgrade.percent(), QStringLiteral("0"));
}

// The second path is never created, so opening it fails. The log keeps the lines of the first
// file, yet that file can no longer be sent.
void TestUpgradeDialog::failedOpenForgetsTheFile()
{
    const QString good = writeFile(QStringLiteral("good.bin"), mcuHeader + firmwareImage(60));
    Dialog upgrade;
    FileDialogScript user({good, folder.filePath(QStringLiteral("gone.bin"))});
    PopupRecorder popups(upgrade.popup);
    upgrade.click("BtnLoad");
    const QStringList before = logLines(upgrade.dialog);
    upgrade.click("BtnLoad");
    QCOMPARE(popups.texts,
             QStringList{QStringLiteral("抱歉!未能打开此文件, 这可能是由于没有足够的权限造成的。")});
    QCOMPARE(logLines(upgrade.dialog), before);
    upgrade.click("BtnDSP");
    QCOMPARE(popups.texts.last(), QStringLiteral("未加载程序！"));
    QCOMPARE(sendListSize(), 0);
}

void TestUpgradeDialog::cancelKeepsTheFile()
{
    const QByteArray content = firmwareImage(48);
    const QString good = writeFile(QStringLiteral("good.bin"), mcuHeader + content);
    Dialog upgrade;
    // The empty second answer stands for a cancelled file choice. Unlike a failed open, it must
    // leave the image and the log alone.
    FileDialogScript user({good, QString()});
    PopupRecorder popups(upgrade.popup);
    upgrade.click("BtnLoad");
    upgrade.click("BtnLoad");
    QCOMPARE(user.requests.size(), 2);
    QCOMPARE(logLines(upgrade.dialog).size(), 2);
    upgrade.click("BtnMCU");
    QCOMPARE(sendListSize(), 1 + 2 + 1 + 1);
    QCOMPARE(gMac.sentRec.iapPacket[0], endPacketCheckByte(content));
}

// Fixes the order of the two checks: with both file and device lacking, the message is about the
// file. Once a file is loaded, the missing connection stops the upgrade without a popup.
void TestUpgradeDialog::upgradeNeedsAFileThenADevice()
{
    Dialog upgrade;
    PopupRecorder popups(upgrade.popup);
    gMac.var.usbConnected = 0;
    upgrade.click("BtnMCU");
    QCOMPARE(popups.texts, QStringList{QStringLiteral("未加载程序！")});

    const QString good = writeFile(QStringLiteral("good.bin"), mcuHeader + firmwareImage(60));
    FileDialogScript user({good});
    upgrade.click("BtnLoad");
    // Values the dialog would not show by itself, so that the return to 0 of 100 on the refused
    // click can be seen.
    upgrade.bar()->setMaximum(7);
    upgrade.bar()->setValue(5);
    upgrade.click("BtnMCU");
    QCOMPARE(popups.texts.size(), 1);  // no device: no word
    QCOMPARE(upgrade.bar()->maximum(), 100);
    QCOMPARE(upgrade.bar()->value(), 0);
    QCOMPARE(sendListSize(), 0);
    QCOMPARE(int(gMac.var.upgradeRunning), 0);
}

// The dialog keeps its image: an upgrade consumes the shared copy only.
void TestUpgradeDialog::sameFileSentAgain()
{
    const QString good = writeFile(QStringLiteral("good.bin"), mcuHeader + firmwareImage(100));
    Dialog upgrade;
    FileDialogScript user({good});
    PopupRecorder popups(upgrade.popup);
    upgrade.click("BtnLoad");
    upgrade.click("BtnMCU");
    // An acknowledged end finishes the first upgrade in the dialog. Clearing the queue and the
    // total afterwards stands in for the link having sent everything, so the counts below belong
    // to the second upgrade alone.
    upgrade.dialog.updateUI(3, 0x51, 0, 9, Frame::MCU_UPGRADE_END, 0, idle);
    clearSendList();
    gMac.var.progressTotal = 0;

    upgrade.click("BtnDSP");
    // Three packets again for the 100 bytes: the image is complete although the first upgrade
    // already used it. Only the erase frame is missing, since this time the DSP is the target.
    QCOMPARE(sendListSize(), 1 + 1 + 3 + 1);
    QCOMPARE(int(gMac.var.progressTotal), 6);
    QCOMPARE(upgrade.bar()->maximum(), 6);
}

void TestUpgradeDialog::progressOfTheRunningUpgrade_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("framesLeft");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("percent");
    // The value is the total less the frames left, 3 - 1 = 2, and the percentage is cut off, not
    // rounded: 200 / 3 gives 66.
    QTest::newRow("2 of 3") << 3 << 1 << 3 << 2 << "66%";
    QTest::newRow("all answered") << 40 << 0 << 40 << 40 << "100%";
    QTest::newRow("none answered") << 40 << 40 << 40 << 0 << "0%";
    // More left than the upgrade's total, or no upgrade total at all, never
    // shows less than nothing nor divides by zero.
    QTest::newRow("more left than the total") << 3 << 5 << 3 << 0 << "0%";
    // With no total the bar falls back to a maximum of 100, which also shows that the 1000 of the
    // earlier report is gone.
    QTest::newRow("no total") << 0 << 2 << 100 << 0 << "0%";
}

// The bar shows what was left when the link reported the answer: the queue
// the window finds may have been emptied since by a failure (here it is
// empty throughout).
void TestUpgradeDialog::progressOfTheRunningUpgrade()
{
    QFETCH(int, total);
    QFETCH(int, framesLeft);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(QString, percent);
    Dialog upgrade;
    // A transfer before this one had another total: it is not kept.
    gMac.var.progressTotal = 1000;
    // 500 of 1000 frames left gives 50%. This report gives the bar a maximum and a value that the
    // row's own numbers then have to replace.
    upgrade.dialog.updateUI(3, 0x51, 0, 9, Frame::MCU_UPGRADE_PACKET, 0, LinkSnapshot{true, 500});
    QCOMPARE(upgrade.percent(), QStringLiteral("50%"));

    gMac.var.progressTotal = total;
    upgrade.dialog.updateUI(3, 0x51, 0, 9, Frame::DSP_UPGRADE_PACKET, 0, LinkSnapshot{true, framesLeft});
    QCOMPARE(upgrade.bar()->maximum(), maximum);
    QCOMPARE(upgrade.bar()->value(), value);
    QCOMPARE(upgrade.percent(), percent);
}

// The reports of an upgrade started on the system page reach the dialog too:
// the first of them starts its bar at nothing sent of the new total, even a
// refused entry, after which only the failure comes.
void TestUpgradeDialog::upgradeStartedElsewhereStartsTheBar()
{
    Dialog upgrade;
    PopupRecorder popups(upgrade.popup);
    gMac.var.progressTotal = 10;
    upgrade.dialog.updateUI(3, 0x51, 0, 9, Frame::MCU_UPGRADE_PACKET, 0, LinkSnapshot{true, 1});
    // Ends the first upgrade, so the next report counts as the start of another one and not as
    // further progress.
    upgrade.dialog.updateUI(3, 0x51, 0, 9, Frame::MCU_UPGRADE_END, 0, idle);
    QCOMPARE(upgrade.percent(), QStringLiteral("100%"));

    gMac.var.progressTotal = 7;
    gMac.var.upgradeRunning = 1;
    // The total less the frames left would be 7 - 6 = 1, but the expected value is 0: a first
    // report only sets up the bar and does not count the frame it answers.
    upgrade.dialog.updateUI(3, 0x52, 0, 9, Frame::MCU_UPGRADE_ENTER, 0, LinkSnapshot{true, 6});
    upgrade.dialog.updateUI(3, 0x52, 0, 9, Frame::MCU_UPGRADE_END, 0, LinkSnapshot{true, 6});
    QCOMPARE(popups.texts, QStringList({QStringLiteral("升级成功！"), QStringLiteral("本次升级失败！")}));
    QCOMPARE(upgrade.bar()->maximum(), 7);
    QCOMPARE(upgrade.bar()->value(), 0);
    QCOMPARE(upgrade.percent(), QStringLiteral("0%"));
}

void TestUpgradeDialog::stepsAreLogged()
{
    Dialog upgrade;
    gMac.var.upgradeRunning = 1;
    // Acknowledged items, including some that may add nothing. The comparison below covers the
    // whole log and its order, so a surplus line from any of these calls fails the test.
    for (ushort item : {54, 55, 58, 61, 0})
        upgrade.dialog.updateUI(3, 0x51, 0, 9, item, 0, upgrading);
    upgrade.dialog.updateUI(3, 0x51, 0, 4, 54, 0, upgrading);  // not the system type
    // Refused steps log nothing: the failed end that follows does.
    for (ushort item : {54, 55, 58})
        upgrade.dialog.updateUI(3, 0x52, 0, 9, item, 0, upgrading);
    const QStringList expected = {QStringLiteral("已进入IAP程序!"), QStringLiteral("准备擦除FLASH..."),
                                  QStringLiteral("擦除FLASH成功!"), QStringLiteral("开始更新程序......"),
                                  QStringLiteral("进入DSP IAP程序 OK!")};
    QCOMPARE(logLines(upgrade.dialog), expected);
    // Steps, accepted or refused, leave the upgrade running; only an answer to an end item clears
    // this flag, as endOfTheUpgrade checks.
    QCOMPARE(int(gMac.var.upgradeRunning), 1);
}

void TestUpgradeDialog::endOfTheUpgrade_data()
{
    QTest::addColumn<ushort>("dataType");
    QTest::addColumn<ushort>("item");
    QTest::addColumn<ushort>("frameType");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("outcome");  // log line and popup; empty: none

    // The casts are needed because Qt Test compares the type of each value with its column, and a
    // plain int does not match ushort.
    QTest::newRow("MCU acknowledged") << ushort(9) << ushort(57) << ushort(0x51) << true << "升级成功！";
    QTest::newRow("DSP acknowledged") << ushort(9) << ushort(60) << ushort(0x51) << true << "升级成功！";
    QTest::newRow("MCU refused") << ushort(9) << ushort(57) << ushort(0x52) << true << "本次升级失败！";
    QTest::newRow("DSP refused") << ushort(9) << ushort(60) << ushort(0x52) << true << "本次升级失败！";
    // Only an acknowledgement is a success.
    QTest::newRow("data reply to the end") << ushort(9) << ushort(57) << ushort(0x53) << true << "";
    QTest::newRow("another data type") << ushort(4) << ushort(57) << ushort(0x51) << false << "";
}

// Brings the bar to 4 of 10 first, so each row shows whether the end answer moves it. Success
// jumps to 100 of 100; a refusal, a data reply or a foreign data type leaves 4 and 40%.
void TestUpgradeDialog::endOfTheUpgrade()
{
    QFETCH(ushort, dataType);
    QFETCH(ushort, item);
    QFETCH(ushort, frameType);
    QFETCH(bool, ended);
    QFETCH(QString, outcome);
    Dialog upgrade;
    PopupRecorder popups(upgrade.popup);
    gMac.var.upgradeRunning = 1;
    gMac.var.progressTotal = 10;
    upgrade.dialog.updateUI(3, 0x51, 0, 9, Frame::MCU_UPGRADE_PACKET, 0, LinkSnapshot{true, 6});

    // The end packet was the last entry; the queue is empty.
    upgrade.dialog.updateUI(3, frameType, 0, dataType, item, 0, upgrading);
    // Ending and succeeding are separate: a data reply (0x53) to the end item clears the flag but
    // writes no line and opens no popup.
    QCOMPARE(int(gMac.var.upgradeRunning), ended ? 0 : 1);
    const bool succeeded = outcome == QStringLiteral("升级成功！");
    QCOMPARE(upgrade.bar()->value(), succeeded ? 100 : 4);
    QCOMPARE(upgrade.bar()->maximum(), succeeded ? 100 : 10);
    QCOMPARE(upgrade.percent(), succeeded ? QStringLiteral("100%") : QStringLiteral("40%"));
    QCOMPARE(logLines(upgrade.dialog), outcome.isEmpty() ? QStringList() : QStringList{outcome});
    QCOMPARE(popups.texts, outcome.isEmpty() ? QStringList() : QStringList{outcome});
}

// A short upgrade can end while the warning is still up: its outcome
// replaces the warning in the same popup.
void TestUpgradeDialog::answerDuringTheWarningTakesItsPlace()
{
    const QString good = writeFile(QStringLiteral("good.bin"), mcuHeader + firmwareImage(10));
    Dialog upgrade;
    FileDialogScript user({good});
    upgrade.click("BtnLoad");
    LogCapture log;
    QStringList seen;
    QTimer poll;
    // Runs inside the click on BtnMCU, which returns only once the warning popup is closed. The
    // timer fires in the event loop that serves the popup, so the end of the upgrade is delivered
    // while that call is still waiting.
    connect(&poll, &QTimer::timeout, &upgrade.dialog, [&] {
        if (!upgrade.popup->isVisible())
            return;
        // Stopped before anything else, so that no second tick repeats the answer.
        poll.stop();
        auto *text = child<QLabel>(upgrade.popup, "lbMsg");
        seen << text->text();
        clearSendList();  // the device has answered every frame
        upgrade.dialog.updateUI(3, 0x51, 0, 9, Frame::MCU_UPGRADE_END, 0, idle);
        seen << text->text();
        // Closing the popup lets the click on BtnMCU return; without it the test would not get
        // past that call.
        QTest::mouseClick(child<QPushButton>(upgrade.popup, "btnClose"), Qt::LeftButton);
    });
    poll.start(1);
    upgrade.click("BtnMCU");
    QCOMPARE(seen, QStringList({QStringLiteral("升级时间较长，请勿断电！"), QStringLiteral("升级成功！")}));
    QVERIFY(!upgrade.popup->isVisible());
    // Qt warns of a recursive call when exec() is called on a dialog already in exec(). Its
    // absence shows that the second text was put into the open popup.
    QVERIFY(!LogCapture::contains(QStringLiteral("Recursive")));
    QCOMPARE(upgrade.percent(), QStringLiteral("100%"));
    QCOMPARE(int(gMac.var.upgradeRunning), 0);
}

// The dialog's 100 ms timer ticks only while its popup counts down: at rest
// it wakes nobody. Hidden, the dialog still shows the end of an upgrade, and
// its popup still hides itself after its 2 s.
void TestUpgradeDialog::popupTimerTicksOnlyWhileThePopupCounts()
{
    Dialog upgrade;
    // The search stops at direct children, so a timer belonging to the popup or another child
    // widget is not picked up by mistake.
    auto *timer = upgrade.dialog.findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    bool tickingWhileShown = false;
    // Only if the popup never hid itself.
    QTimer rescue;
    rescue.setSingleShot(true);
    connect(&rescue, &QTimer::timeout, upgrade.popup, &QWidget::close);
    // Must be set up before the updateUI call below, which returns only after the popup has gone;
    // this is the one chance to look at the timer while the popup shows.
    actWhenShown(upgrade.popup, [&] {
        tickingWhileShown = timer->isActive();
        rescue.start(20000);
    });
    gMac.var.upgradeRunning = 1;
    upgrade.dialog.updateUI(3, 0x52, 0, 9, Frame::MCU_UPGRADE_END, 0, upgrading);
    QVERIFY(upgrade.dialog.isHidden());
    QVERIFY(tickingWhileShown);
    // The rescue timer is single-shot, so still being active means that it never fired and the
    // popup closed by itself, well within the 20 s.
    QVERIFY(rescue.isActive());
    QVERIFY(upgrade.popup->isHidden());
    QVERIFY(!timer->isActive());
}

void TestUpgradeDialog::textsFollowTheLanguage()
{
    // Set before the dialog is constructed, so the English texts come from construction alone,
    // with no call to updateLanguage().
    gMac.var.language = 1;
    Dialog upgrade;
    PopupRecorder popups(upgrade.popup);
    QCOMPARE(upgrade.dialog.windowTitle(), QStringLiteral("Firmware update"));
    QCOMPARE(child<QPushButton>(&upgrade.dialog, "BtnMCU")->text(), QStringLiteral("Update MCU"));
    QCOMPARE(upgrade.dialog.size(), QSize(421, 170));
    upgrade.dialog.updateUI(3, 0x52, 0, 9, Frame::DSP_UPGRADE_END, 0, upgrading);
    QCOMPARE(logLines(upgrade.dialog), QStringList{QStringLiteral("Update failed!")});
    QCOMPARE(popups.texts, QStringList{QStringLiteral("Update failed!")});

    gMac.var.language = 0;
    // Called on the existing dialog after the language has changed, so the texts are replaced in
    // place.
    upgrade.dialog.updateLanguage();
    QCOMPARE(upgrade.dialog.windowTitle(), QStringLiteral("固件更新"));
    QCOMPARE(child<QPushButton>(&upgrade.dialog, "BtnDSP")->text(), QStringLiteral("升级DSP"));
    QCOMPARE(child<QPushButton>(&upgrade.dialog, "BtnLoad")->text(), QStringLiteral("加载固件"));
}

// QTEST_MAIN creates the application object that widgets need before the tests run. The moc file
// is included after it because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestUpgradeDialog)
#include "tst_upgrade_dialog.moc"
