/*
 * Clicks the buttons of a UIMSYS page by object name and checks what follows in its widgets, popup
 * and log and in the global gMac. A fresh page is built in init() for each test row, with the
 * connected flag up and the queue empty; cleanup() destroys it and lowers the flags, because gMac
 * outlives the page. Queued frames stay put to be counted and decoded, and a progress or upgrade
 * flag stays up until a test lowers it. File dialogs get their answer from a script or callback
 * set up before the click. The helpers copy names and frames out of gMac under its record lock, so
 * the checks work on copies.
 */
#include "Deadlines.h"
#include "FileDialogScript.h"
#include "FirmwareFiles.h"
#include "LogCapture.h"
#include "PageState.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "screenkit/DialogACK.h"
#include "screenkit/DialogInputStr.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/PopupTimer.h"
#include "screenkit/Setting.h"
#include "screenkit/Styles.h"
#include "pages/system/UIMSYS.h"

#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "device/TransferProgress.h"
#include "scene/SceneLoader.h"
#include "scene/SceneWriter.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <cstring>
#include <memory>

// The system page's commands without a link: the user groups, scene import
// and export, and firmware loading and the MCU upgrade. What they queue is
// read from the send queue; "connected" is the flag alone.
class TestSystemPageCommands : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() and cleanup() around each data row, not just around each test function,
    // so rows can't lean on one another.
    void init();
    void cleanup();

    void savedNameIsStoredAsTheDeviceKeepsIt_data();
    void savedNameIsStoredAsTheDeviceKeepsIt();
    void deleteIsConfirmedFirst_data();
    void deleteIsConfirmedFirst();
    void recallStartsTheTransfer();
    void progressFollowsOnlyARunningTransfer_data();
    void progressFollowsOnlyARunningTransfer();
    void groupClickWithoutDevice_data();
    void groupClickWithoutDevice();
    void commandsWhileBusyDoNothing_data();
    void commandsWhileBusyDoNothing();

    void fileDialogsStartInTheLastFolder_data();
    void fileDialogsStartInTheLastFolder();
    void sceneFileThatIsNoScene_data();
    void sceneFileThatIsNoScene();
    void singleImportWithoutDevice();
    void wholeCommandsNeedADevice_data();
    void wholeCommandsNeedADevice();
    void singleExportSaysHowItEnded_data();
    void singleExportSaysHowItEnded();

    void firmwareLoadedAndSent();
    void firmwareFileRefused_data();
    void firmwareFileRefused();
    void upgradeNeedsAFileThenADevice();
    void endOfTheUpgrade_data();
    void endOfTheUpgrade();

private:
    // The leading :: reaches the free helper of the same name, which this member would otherwise
    // hide; click() below does the same.
    template<typename T = QWidget>
    T *child(const char *name) const { return ::child<T>(page.get(), name); }
    void click(const char *name) const { ::click(page.get(), name); }
    DialogShowMsg *popup() const { return page->findChild<DialogShowMsg *>(); }
    // The text of the page's popup, which is then closed; empty when none
    // shows.
    QString takePopup() const;
    // Looks at the icon only, not at whether the popup shows, so it can still be asked after
    // takePopup() has hidden it.
    bool popupIsConnectionIcon() const;
    // Gives the full path inside the temporary folder, or an empty string when the file could not
    // be opened or written whole.
    QString writeFile(const QString &name, const QByteArray &bytes) const;
    QStringList logLines() const;

    // Built in init() and destroyed first in cleanup(), while the log capture and the gMac flags
    // it ran with are still in place.
    std::unique_ptr<UIMSYS> page;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<LogCapture> log;
};

namespace {


// Both enums travel through the data tables as int, which QFETCH can read without registering a
// metatype.
enum Busy { TransferRunning, UpgradeRunning, NameDialogShown, ConfirmationShown, PopupShown };
enum Command { GroupClick, FileButton, LoadButton, UpgradeButton };

// The name frame of a save: system item 0 of the group, its 16 bytes.
QByteArray queuedName(const QByteArray &frame)
{
    // A frame that ends early gives fewer than 16 bytes, so the comparison fails instead of
    // reading past its end.
    return frame.mid(Frame::payloadAt, 16);
}

// The return value is made before the lock is released, so callers can walk through the frames
// without holding it.
QList<QByteArray> queue()
{
    const auto lock = gMac.lockRecords();
    return gMac.var.sendList;
}

// The length is given explicitly because names are padded with zero bytes; without it the copy
// would stop at the first zero and the padding would go unchecked.
QByteArray storedName(int group)
{
    const auto lock = gMac.lockRecords();
    return QByteArray(reinterpret_cast<const char *>(gMac.macRec.groupName[group]), 16);
}

QString storedText(int group)
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.groupNameStr[group];
}

// Gives the group the same name in macRec and sentRec. The 16 bytes are zeroed first so that a
// shorter name leaves no tail of the old one; bytes must hold at most 16, as nothing here cuts it.
void setName(int group, const QString &text, const QByteArray &bytes)
{
    const auto lock = gMac.lockRecords();
    for (MacRec *rec : {&gMac.macRec, &gMac.sentRec}) {
        rec->groupNameStr[group] = text;
        std::memset(rec->groupName[group], 0, 16);
        std::memcpy(rec->groupName[group], bytes.constData(), size_t(bytes.size()));
    }
}


} // namespace

// Shared state is put in order before the page is built, so the page starts from known values. The
// device counts as connected by default; tests of the refusals lower the flag themselves.
void TestSystemPageCommands::init()
{
    resetPageState();
    clearSendList();
    MacVar &var = gMac.var;
    var.usbConnected = 1;
    var.curGroup = 0;
    var.sendTotal = 0;
    var.languageAuto = 0;
    {
        // The lock covers just this name and is released at the brace, before the page is built
        // and shown.
        const auto lock = gMac.lockRecords();
        var.wholeFileName.clear();
    }
    // With no remembered path, the file dialogs start at the root folder unless a test sets one.
    Setting::remove(QLatin1String(SETTINGS_FILEPATHLAST));
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    log = std::make_unique<LogCapture>();
    // Drops what was captured earlier, so a text found by a test comes from its own page.
    LogCapture::clear();
    page = std::make_unique<UIMSYS>(nullptr);
    showActive(page.get());
    page->flashPage();
}

// The page goes before the flags are lowered and the queue is emptied, so it no longer exists to
// react to either.
void TestSystemPageCommands::cleanup()
{
    page.reset();
    log.reset();
    clearSendList();
    gMac.var.usbConnected = 0;
    gMac.var.progressShown = 0;
    gMac.var.upgradeRunning = 0;
    const auto lock = gMac.lockRecords();
    // A loaded image lives in gMac, not in the page. Left there, it would let a later test send
    // firmware it never loaded.
    gMac.var.firmwareImage.clear();
}

// Hiding the popup matters as much as reading it: the page ignores commands while its popup shows,
// so a test that clicks again has to take the popup first. It also makes a second call return an
// empty string unless a new message came up.
QString TestSystemPageCommands::takePopup() const
{
    if (popup()->isHidden())
        return QString();
    const QString text = popup()->findChild<QLabel *>(QStringLiteral("lbMsg"))->text();
    popup()->hide();
    return text;
}

bool TestSystemPageCommands::popupIsConnectionIcon() const
{
    return samePicture(popup()->findChild<QLabel *>(QStringLiteral("lbImg"))->pixmap(Qt::ReturnByValue),
                       QStringLiteral(":/images/usb_connect.png"));
}

// The QFile is closed when the function returns, which flushes its buffer, so the page finds the
// whole content on disk.
QString TestSystemPageCommands::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Empty parts are skipped because splitting an empty text would otherwise give one empty line, and
// an untouched log could not be told from a written one.
QStringList TestSystemPageCommands::logLines() const
{
    return child<QTextBrowser>("tbProgramInfo")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// ---------------------------------------------------------------- user groups

void TestSystemPageCommands::savedNameIsStoredAsTheDeviceKeepsIt_data()
{
    QTest::addColumn<QString>("name");
    // Sending the signal directly bypasses the line edit, so the name reaches the page whatever
    // the edit would accept.
    QTest::addColumn<bool>("typed");  // in the dialog, else sent by its signal
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");

    QTest::newRow("abc") << "abc" << true << QByteArray::fromHex("616263") << "abc";
    QTest::newRow("seven Chinese characters, 14 bytes")
        << "汽车音效设置好" << true << QByteArray::fromHex("c6fbb3b5d2f4d0a7c9e8d6c3bac3") << "汽车音效设置好";
    // The first character takes one byte and the eight others two each, 17 in all. Byte 16 would
    // be half of the last character, so that one is dropped whole: 15 bytes remain, and one zero
    // fills the field.
    QTest::newRow("17 bytes: cut after the last whole character")
        << "a汽车音效设置好了" << false << QByteArray::fromHex("61c6fbb3b5d2f4d0a7c9e8d6c3bac3") << "a汽车音效设置好";
    // The literal is split before the b because a hex escape takes in every hex digit that
    // follows, and b is one. The emoji becomes a single question mark, in the caption too: the
    // page shows the name as stored, not as entered.
    QTest::newRow("an emoji the codec cannot hold") << QString::fromUtf8("a\xF0\x9F\x98\x80" "b") << false
                                                   << QByteArray("a?b") << "a?b";
}

// Save is the mode at start.
void TestSystemPageCommands::savedNameIsStoredAsTheDeviceKeepsIt()
{
    QFETCH(QString, name);
    QFETCH(bool, typed);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);

    // A stale total, so that the match with the number of frames at the end proves it was set by
    // this save.
    gMac.var.sendTotal = 999;
    auto *dialog = page->findChild<DialogInputStr *>();
    click("btnEff_3");
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(child("btnEff_3")->styleSheet(), sysEffSelectedStyle);
    if (typed) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("leStr"));
        edit->clear();
        typeText(edit, name);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("BtnOK")), Qt::LeftButton);
    } else {
        // The signal alone skips the dialog's OK button, so the dialog is hidden by hand.
        emit dialog->sendOKMsg(name);
        dialog->hide();
    }

    // The field is 16 bytes whatever the name's length: "abc" is followed by 13 zeros.
    const QByteArray expected = bytes + QByteArray(16 - bytes.size(), '\0');
    QCOMPARE(storedName(3), expected);
    QCOMPARE(storedText(3), caption);
    QCOMPARE(child<QPushButton>("btnEff_3")->text(), caption);
    // The group lists hold one entry per group, with the group number as index, and all four have
    // to follow the new name.
    for (const char *box : {"comboBox", "comboBox_2", "comboBox_3", "comboBox_4"})
        QCOMPARE(child<QComboBox>(box)->itemText(3), caption);

    // The name, the music channel and the 12 outputs, as group 3.
    const QList<QByteArray> frames = queue();
    QCOMPARE(frames.size(), 1 + 1 + 12);
    for (const QByteArray &frame : frames) {
        QCOMPARE(int(quint8(frame[Frame::opAt])), int(Frame::Write));
        QCOMPARE(int(quint8(frame[Frame::groupAt])), 3);
    }
    // The name frame leads the queue; the channel frames come after it.
    QCOMPARE(int(quint8(frames[0][Frame::dataTypeAt])), int(Frame::SystemData));
    QCOMPARE(queuedName(frames[0]), expected);
    QCOMPARE(int(gMac.var.progressShown), 1);
    // Nothing has been sent yet, so the total is all 14 frames and the bar stands at 0.
    QCOMPARE(int(gMac.var.sendTotal), frames.size());
    QCOMPARE(child<QSlider>("hsProgress")->value(), 0);
}

void TestSystemPageCommands::deleteIsConfirmedFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("caption");
    QTest::newRow("declined") << "btnCancel" << "old";
    // A confirmed delete leaves no name, and the caption falls back to a preset text with the
    // group's number.
    QTest::newRow("confirmed") << "btnOK" << "预置4";
}

// The clicked group stays highlighted either way.
void TestSystemPageCommands::deleteIsConfirmedFirst()
{
    QFETCH(QString, answer);
    QFETCH(QString, caption);

    setName(4, QStringLiteral("old"), QByteArray("old"));
    // setName() changes the records only; the page has to be refreshed before its buttons show the
    // old name.
    page->flashPage();
    click("btnEffDelete");
    auto *question = page->findChild<DialogACK *>();
    const QByteArray button = answer.toLatin1();  // lives until the question is answered
    // The answer is arranged before the click on the group, because that click returns only once
    // the question has been closed.
    clickWhenModal(question, button.constData());
    click("btnEff_4");
    QVERIFY(question->isHidden());
    QCOMPARE(question->findChild<QLabel *>(QStringLiteral("lbMsg"))->text(), QStringLiteral("是否删除此组场景！"));

    QCOMPARE(child<QPushButton>("btnEff_4")->text(), caption);
    QCOMPARE(child<QComboBox>("comboBox_2")->itemText(4), caption);
    QCOMPARE(child("btnEff_4")->styleSheet(), sysEffSelectedStyle);
    const bool confirmed = answer == QLatin1String("btnOK");
    const QList<QByteArray> frames = queue();
    QCOMPARE(frames.size(), confirmed ? 1 : 0);
    if (confirmed) {
        QCOMPARE(int(quint8(frames[0][Frame::groupAt])), 4);
        // A group is deleted by writing a name of 16 zero bytes to the device; the stored name is
        // cleared in the same way.
        QCOMPARE(queuedName(frames[0]), QByteArray(16, '\0'));
        QCOMPARE(storedName(4), QByteArray(16, '\0'));
    }
    // A delete is one frame: no progress.
    QCOMPARE(int(gMac.var.progressShown), 0);
}

void TestSystemPageCommands::recallStartsTheTransfer()
{
    gMac.var.sendTotal = 999;
    // Moves the bar off zero, so that finding it at 0 later shows the recall has reset it.
    child<QSlider>("hsProgress")->setValue(40);
    click("btnEffCall");
    click("btnEff_2");
    const QList<QByteArray> frames = queue();
    QVERIFY(!frames.isEmpty());
    // Asks for at least one read of group 2 and leaves the order and the other frames open, so a
    // change in what else a recall queues does not break this test.
    QVERIFY(std::any_of(frames.begin(), frames.end(), [](const QByteArray &frame) {
        return quint8(frame[Frame::opAt]) == Frame::Read && quint8(frame[Frame::groupAt]) == 2;
    }));
    QCOMPARE(int(gMac.var.curGroup), 2);
    QCOMPARE(int(gMac.var.progressShown), 1);
    QCOMPARE(int(gMac.var.sendTotal), frames.size());
    QCOMPARE(child<QSlider>("hsProgress")->value(), 0);
    QCOMPARE(child("btnEff_2")->styleSheet(), sysEffSelectedStyle);
    QCOMPARE(child("btnEff_1")->styleSheet(), sysEffNormalStyle);
    QVERIFY(LogCapture::contains(QStringLiteral("effOptWithId: 2 ,OPT: 0 ,group: 2")));
}

void TestSystemPageCommands::progressFollowsOnlyARunningTransfer_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("queued");
    QTest::addColumn<int>("start");
    // The usual case: with frames waiting and a device, the flag goes up and the total is 14.
    QTest::newRow("frames queued") << true << 14 << int(TransferStart::Running);
    // The link drained the queue before the progress started: it reported
    // nothing, and nothing would ever clear the flag.
    QTest::newRow("already drained") << true << 0 << int(TransferStart::AlreadyOver);
    // Frames are waiting here too, so it is the missing device alone that decides; the total still
    // becomes 3.
    QTest::newRow("no device") << false << 3 << int(TransferStart::NoDevice);
}

// The total is taken afresh every time.
void TestSystemPageCommands::progressFollowsOnlyARunningTransfer()
{
    QFETCH(bool, connected);
    QFETCH(int, queued);
    QFETCH(int, start);

    gMac.var.usbConnected = connected ? 1 : 0;
    // Unlike any count in the table, so a total that was left alone would show.
    gMac.var.sendTotal = 999;
    {
        // All entries go in under one lock, released before the transfer is started. Their content
        // is arbitrary; only their number matters.
        const auto lock = gMac.lockRecords();
        for (int i = 0; i < queued; ++i)
            appendSendEntryLocked(QByteArray(8, char(i)));
    }
    QCOMPARE(int(startTransferProgress()), start);
    QCOMPARE(bool(gMac.var.progressShown), start == int(TransferStart::Running));
    QCOMPARE(int(gMac.var.sendTotal), queued);
}

void TestSystemPageCommands::groupClickWithoutDevice_data()
{
    // The three modes end in the same refusal, and the name dialog of the save mode does not even
    // open.
    QTest::addColumn<QString>("mode");
    QTest::newRow("recall") << "btnEffCall";
    QTest::newRow("save") << "btnEffSave";
    QTest::newRow("delete") << "btnEffDelete";
}

// Refused, yet the clicked group is the one a later name is saved under.
void TestSystemPageCommands::groupClickWithoutDevice()
{
    QFETCH(QString, mode);

    gMac.var.usbConnected = 0;
    // Differs from both the 0 set by init() and the clicked 5, so a change of the current group by
    // the refused click would show.
    gMac.var.curGroup = 1;
    click(mode.toLatin1().constData());
    click("btnEff_5");
    QCOMPARE(takePopup(), QStringLiteral("设备未连接！"));
    QVERIFY(popupIsConnectionIcon());
    QCOMPARE(int(gMac.var.curGroup), 1);
    QCOMPARE(child("btnEff_5")->styleSheet(), sysEffNormalStyle);
    QVERIFY(page->findChild<DialogInputStr *>()->isHidden());
    QVERIFY(queue().isEmpty());
    QCOMPARE(int(gMac.var.progressShown), 0);

    gMac.var.usbConnected = 1;
    // The name lands in group 5, the one clicked while the device was away, although the current
    // group is still 1.
    emit page->findChild<DialogInputStr *>()->sendOKMsg(QStringLiteral("later"));
    QCOMPARE(storedText(5), QStringLiteral("later"));
}

void TestSystemPageCommands::commandsWhileBusyDoNothing_data()
{
    QTest::addColumn<int>("busy");
    QTest::addColumn<int>("command");
    const QList<QPair<Busy, const char *>> states = {{TransferRunning, "transfer"},
                                                     {UpgradeRunning, "upgrade"},
                                                     {NameDialogShown, "name dialog"},
                                                     {ConfirmationShown, "confirmation"},
                                                     {PopupShown, "popup"}};
    const QList<QPair<Command, const char *>> commands = {
        {GroupClick, "group"}, {FileButton, "file"}, {LoadButton, "load"}, {UpgradeButton, "upgrade"}};
    // Crosses five states with four commands into 20 rows, named like "transfer, group".
    for (const auto &state : states) {
        for (const auto &command : commands)
            QTest::addRow("%s, %s", state.second, command.second) << int(state.first) << int(command.first);
    }
}

void TestSystemPageCommands::commandsWhileBusyDoNothing()
{
    QFETCH(int, busy);
    QFETCH(int, command);

    // An image is loaded while the page is still idle. Without it the upgrade button would stop
    // for want of a file, and the row would prove nothing about the busy state.
    const QString firmware = writeFile(QStringLiteral("fw.bin"), mcuHeader + firmwareImage(60));
    FileDialogScript dialogs({firmware});
    click("BtnLoad");
    QCOMPARE(dialogs.requests.size(), 1);
    // Recall mode makes the group click one that would queue frames if it were let through.
    click("btnEffCall");
    switch (busy) {
    case TransferRunning:
        gMac.var.progressShown = 1;
        break;
    case UpgradeRunning:
        gMac.var.upgradeRunning = 1;
        break;
    case NameDialogShown:
        page->findChild<DialogInputStr *>()->show();
        break;
    case ConfirmationShown:
        page->findChild<DialogACK *>()->show();
        break;
    case PopupShown:
        // Serves here only to bring up a popup; no upgrade has run.
        page->upgradeFinished();
        break;
    }
    // The page has one popup for all its messages, so a command that wrongly answered would
    // replace this text.
    const QString popupBefore = popup()->findChild<QLabel *>(QStringLiteral("lbMsg"))->text();

    // A reply lies ready, so a file dialog that did open would be answered and counted as a second
    // request.
    dialogs.replies << firmware;
    switch (command) {
    case GroupClick:
        click("btnEff_1");
        break;
    case FileButton:
        click("btnEff_7");
        break;
    case LoadButton:
        click("BtnLoad");
        break;
    case UpgradeButton:
        click("BtnMCU");
        break;
    }
    QCOMPARE(dialogs.requests.size(), 1);
    QVERIFY(queue().isEmpty());
    QCOMPARE(int(gMac.var.curGroup), 0);
    QCOMPARE(child("btnEff_1")->styleSheet(), sysEffNormalStyle);
    QCOMPARE(popup()->findChild<QLabel *>(QStringLiteral("lbMsg"))->text(), popupBefore);
    // Lowered here because cleanup() destroys the page before it clears the flags.
    gMac.var.progressShown = 0;
    gMac.var.upgradeRunning = 0;
}

// ---------------------------------------------------------------- scene files

void TestSystemPageCommands::fileDialogsStartInTheLastFolder_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("start");

    // The start folder is this path up to and including its last slash. The file's suffix plays no
    // part: the same path serves the whole scene and firmware dialogs.
    const QString last = QStringLiteral("D:/tune/a.tvk55s");
    QTest::newRow("import single") << "btnEff_7" << "导入单组音效" << "*.tvk55s *.TVK55S" << last << "D:/tune/";
    QTest::newRow("import whole") << "btnEff_8" << "导入整机音效" << "*.tvk55a *.TVK55A" << last << "D:/tune/";
    QTest::newRow("export single") << "btnEff_9" << "导出单组音效" << "*.tvk55s *.TVK55S" << last << "D:/tune/";
    QTest::newRow("export whole") << "btnEff_10" << "导出整机音效" << "*.tvk55a *.TVK55A" << last << "D:/tune/";
    QTest::newRow("firmware") << "BtnLoad" << "读取文件" << "程序文件(*.bin *.BIN)" << last << "D:/tune/";
    QTest::newRow("none remembered") << "btnEff_7" << "导入单组音效" << "*.tvk55s *.TVK55S" << ""
                                     << QDir::rootPath();
}

// Each is cancelled: nothing changes, the remembered path included.
void TestSystemPageCommands::fileDialogsStartInTheLastFolder()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    QFETCH(QString, last);
    QFETCH(QString, start);

    if (!last.isEmpty())
        Setting::setValue(QLatin1String(SETTINGS_FILEPATHLAST), last);
    const QByteArray before = recordBytes(gMac.macRec);
    // A script without replies cancels the dialog but still records what was asked for.
    FileDialogScript dialogs;
    // The temporary byte array lives to the end of the full expression, which covers the whole
    // click.
    click(button.toLatin1().constData());
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests[0].caption, caption);
    QCOMPARE(dialogs.requests[0].filter, filter);
    QCOMPARE(dialogs.requests[0].dir, start);
    QVERIFY(LogCapture::contains(QStringLiteral("fileRoot: ") + start));
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), last);
    QCOMPARE(takePopup(), QString());
    QCOMPARE(recordBytes(gMac.macRec), before);
    QVERIFY(queue().isEmpty());
    QVERIFY(logLines().isEmpty());
}

void TestSystemPageCommands::sceneFileThatIsNoScene_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("blocks");
    QTest::newRow("32768 bytes") << 32768 << ",M: 1 ,L: 0";
    QTest::newRow("empty") << 0 << ",M: 0 ,L: 0";
}

// The plain copy is left before the document is judged.
void TestSystemPageCommands::sceneFileThatIsNoScene()
{
    QFETCH(int, size);
    QFETCH(QString, blocks);

    const QString path = writeFile(QStringLiteral("no.tvk55s"), QByteArray(size, 'x'));
    const QByteArray before = recordBytes(gMac.macRec);
    FileDialogScript dialogs({path});
    click("btnEff_7");
    // The path is remembered as soon as a file is chosen, even if it then fails to load.
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), path);
    QVERIFY(LogCapture::contains(QStringLiteral("fileBytes.size(): %1 ").arg(size) + blocks));
    QCOMPARE(takePopup(), QStringLiteral("加载失败！"));
    QCOMPARE(recordBytes(gMac.macRec), before);
    QVERIFY(queue().isEmpty());
    QFile copy(QDir(scenePlainCopyFolder()).filePath(QStringLiteral("single.tvk55s")));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The copy exists even for the empty file, with a size of 0.
    QCOMPARE(copy.size(), qint64(size));
}

// Only the working copy and the page change; no transfer starts.
void TestSystemPageCommands::singleImportWithoutDevice()
{
    // Fills one output with a recognisable pattern, exports it, wipes the records and imports it
    // again, so the test needs no ready-made scene file.
    QByteArray pattern = patternBlock(int(sizeof(OutputCh)), 9);
    {
        const auto lock = gMac.lockRecords();
        pattern[288] = char(gMac.macRec.output[2].encByte);  // the lock marker stays as it is
        std::memcpy(gMac.macRec.output[2].bytes(), pattern.constData(), sizeof(OutputCh));
    }
    const QString path = folder->filePath(QStringLiteral("one.tvk55s"));
    QVERIFY(writeSingleSceneFile(path));
    {
        const auto lock = gMac.lockRecords();
        // Back to the defaults, so the pattern can only return through the file.
        gMac.macRec = gMac.defaultRec;
    }

    gMac.var.usbConnected = 0;
    FileDialogScript dialogs({path});
    click("btnEff_7");
    QCOMPARE(takePopup(), QStringLiteral("加载成功！"));
    {
        const auto lock = gMac.lockRecords();
        QCOMPARE(bytesOf(gMac.macRec.output[2].bytes(), sizeof(OutputCh)), pattern);
        // The import sets the sent record as well as the working copy, so the two agree on this
        // output afterwards.
        QCOMPARE(bytesOf(gMac.sentRec.output[2].bytes(), sizeof(OutputCh)), pattern);
    }
    // Other frames may be queued, but none that writes to a device.
    for (const QByteArray &frame : queue())
        QVERIFY(quint8(frame[Frame::opAt]) != Frame::Write);
    QCOMPARE(int(gMac.var.progressShown), 0);
}

void TestSystemPageCommands::wholeCommandsNeedADevice_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("goneDuringTheDialog");
    QTest::newRow("import, no device") << "btnEff_8" << false;
    QTest::newRow("export, no device") << "btnEff_10" << false;
    QTest::newRow("import, device gone during the dialog") << "btnEff_8" << true;
    QTest::newRow("export, device gone during the dialog") << "btnEff_10" << true;
}

void TestSystemPageCommands::wholeCommandsNeedADevice()
{
    QFETCH(QString, button);
    QFETCH(bool, goneDuringTheDialog);

    gMac.var.usbConnected = goneDuringTheDialog ? 1 : 0;
    int asked = 0;
    // A callback instead of a script, because the device has to vanish while the dialog is open.
    // It still returns a usable path, so only the lost connection can stop the command.
    FileDialogs::setAnswerer([&](const FileDialogs::Request &) {
        ++asked;
        gMac.var.usbConnected = 0;
        return folder->filePath(QStringLiteral("all.tvk55a"));
    });
    QSignalSpy language(page.get(), &UIMSYS::sendUIMSYS_Signals_Fun_UpdateLanguage);
    click(button.toLatin1().constData());
    // The callback refers to locals of this test, so it is removed before the checks, which leave
    // the function at the first failure.
    FileDialogs::setAnswerer({});
    // With no device from the start the dialog is never shown; otherwise it is shown once and the
    // connection is checked again after it.
    QCOMPARE(asked, goneDuringTheDialog ? 1 : 0);
    QCOMPARE(takePopup(), QStringLiteral("设备未连接！"));
    QVERIFY(popupIsConnectionIcon());
    QVERIFY(queue().isEmpty());
    QCOMPARE(language.count(), 0);
    QCOMPARE(int(gMac.var.progressShown), 0);
    const auto lock = gMac.lockRecords();
    QVERIFY(gMac.var.wholeFileName.isEmpty());
}

void TestSystemPageCommands::singleExportSaysHowItEnded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("written") << "a.tvk55s" << "保存成功！";
    // The subfolder is not created, so the file can't be opened for writing.
    QTest::newRow("into a missing folder") << "missing/a.tvk55s" << "保存失败！";
}

// It writes the working copy, with or without a device.
void TestSystemPageCommands::singleExportSaysHowItEnded()
{
    QFETCH(QString, name);
    QFETCH(QString, message);

    gMac.var.usbConnected = 0;
    const QString path = folder->filePath(name);
    FileDialogScript dialogs({path});
    click("btnEff_9");
    QCOMPARE(takePopup(), message);
    QCOMPARE(QFile::exists(path), message == QStringLiteral("保存成功！"));
    // An export remembers its path even when the writing failed.
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), path);
    QVERIFY(LogCapture::contains(QStringLiteral("导出单组音效: ") + path));
}

// ---------------------------------------------------------------- firmware

// Loading needs no device; the same file goes again on a second click.
void TestSystemPageCommands::firmwareLoadedAndSent()
{
    // The header takes 8 bytes, which gives the 108 in the log. Only the 100 bytes after it are
    // sent, in packets of 48, 48 and 4.
    const QByteArray image = firmwareImage(100);
    const QString path = writeFile(QStringLiteral("mcu.BIN"), mcuHeader + image);
    gMac.var.usbConnected = 0;
    FileDialogScript dialogs({path});
    click("BtnLoad");
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), path);
    QCOMPARE(logLines(), (QStringList{QStringLiteral("文件路径：") + path, QStringLiteral("文件大小：108字节")}));
    QCOMPARE(takePopup(), QString());

    gMac.var.usbConnected = 1;
    for (int send = 0; send < 2; ++send) {
        click("BtnMCU");
        QCOMPARE(takePopup(), QStringLiteral("升级时间较长，请勿断电！"));
        QCOMPARE(int(gMac.var.upgradeRunning), 1);
        // Preamble, entry, erase, three packets of 48 bytes, end.
        QCOMPARE(sendListSize(), 1 + 2 + 3 + 1);
        // The check byte in the end packet is computed over the image without its header.
        QCOMPARE(gMac.sentRec.iapPacket[0], endPacketCheckByte(image));
        QCOMPARE(int(gMac.var.progressShown), 1);
        QCOMPARE(int(gMac.var.sendTotal), 7);
        QCOMPARE(child<QSlider>("hsProgress")->value(), 0);
        // Leaves things as a finished transfer would. With either flag still up the second click
        // would be ignored as busy.
        clearSendList();
        gMac.var.upgradeRunning = 0;
        gMac.var.progressShown = 0;
    }
}

void TestSystemPageCommands::firmwareFileRefused_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    QByteArray otherFifth = mcuHeader + firmwareImage(100);
    // Everything else in these 108 bytes is as in a good file, so the refusal comes from the byte
    // at index 4 alone.
    otherFifth[4] = 0x09;
    QTest::newRow("wrong fifth byte") << true << otherFifth << "Bin 文件错误！";
    // Here the fifth byte is right but the header is cut short; in the next row the header is
    // complete and no image follows it.
    QTest::newRow("five bytes") << true << mcuHeader.left(5) << "Bin 文件错误！";
    QTest::newRow("the header alone") << true << mcuHeader << "Bin 文件错误！";
    QTest::newRow("cannot be opened") << false << QByteArray()
                                      << "抱歉!未能打开此文件, 这可能是由于没有足够的权限造成的。";
}

// After a good load: the file loaded before can no longer be sent.
void TestSystemPageCommands::firmwareFileRefused()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    const QString good = writeFile(QStringLiteral("good.bin"), mcuHeader + firmwareImage(60));
    const QString bad = exists ? writeFile(QStringLiteral("bad.bin"), content) : folder->filePath(QStringLiteral("gone.bin"));
    FileDialogScript dialogs({good, bad});
    click("BtnLoad");
    const QStringList goodLog = logLines();
    click("BtnLoad");
    QCOMPARE(takePopup(), message);
    // A file that could be read replaces the log with its path and size even though it is refused.
    // One that could not be opened leaves the lines of the good file standing.
    if (exists)
        QCOMPARE(logLines(), (QStringList{QStringLiteral("文件路径：") + bad,
                                          QStringLiteral("文件大小：%1字节").arg(content.size())}));
    else
        QCOMPARE(logLines(), goodLog);

    // The device is connected, so the missing image is the only thing that can stop this click.
    click("BtnMCU");
    QCOMPARE(takePopup(), QStringLiteral("未加载程序！"));
    QCOMPARE(sendListSize(), 0);
    QCOMPARE(int(gMac.var.upgradeRunning), 0);
    QCOMPARE(int(gMac.var.progressShown), 0);
}

// With neither file nor device the missing file is reported first; the connection is looked at
// only once an image is loaded.
void TestSystemPageCommands::upgradeNeedsAFileThenADevice()
{
    gMac.var.usbConnected = 0;
    click("BtnMCU");
    QCOMPARE(takePopup(), QStringLiteral("未加载程序！"));

    const QString good = writeFile(QStringLiteral("good.bin"), mcuHeader + firmwareImage(60));
    FileDialogScript dialogs({good});
    click("BtnLoad");
    auto *bar = child<QSlider>("hsProgress");
    // The bar is set back to 0 even though the upgrade is then refused for lack of a device.
    bar->setValue(70);
    click("BtnMCU");
    QCOMPARE(takePopup(), QStringLiteral("设备未连接！"));
    QVERIFY(popupIsConnectionIcon());
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(sendListSize(), 0);
    QCOMPARE(int(gMac.var.upgradeRunning), 0);
}

void TestSystemPageCommands::endOfTheUpgrade_data()
{
    QTest::addColumn<bool>("acknowledged");
    QTest::addColumn<QString>("text");
    QTest::newRow("acknowledged") << true << "升级完成！";
    QTest::newRow("any other end") << false << "本次升级失败！";
}

// The warning held up through the upgrade gives way, and hides 2 s later.
void TestSystemPageCommands::endOfTheUpgrade()
{
    QFETCH(bool, acknowledged);
    QFETCH(QString, text);

    const QString good = writeFile(QStringLiteral("good.bin"), mcuHeader + firmwareImage(60));
    FileDialogScript dialogs({good});
    click("BtnLoad");
    click("BtnMCU");
    // The popup's 2 s, in the page's ticks: given here, not waited for.
    for (int tick = 0; tick <= PopupTimer::shownTicks; ++tick)
        QVERIFY(QMetaObject::invokeMethod(page.get(), "timeoutSlot"));
    QVERIFY(popup()->isVisible());  // the upgrade runs: the warning stays

    // Lowered before the end is reported, since the popup stays up for as long as the upgrade
    // counts as running.
    gMac.var.upgradeRunning = 0;
    if (acknowledged)
        page->upgradeFinished();
    else
        page->upgradeFailed();
    QCOMPARE(popup()->findChild<QLabel *>(QStringLiteral("lbMsg"))->text(), text);
    QCOMPARE(logLines().last(), text);
    // This time the page's own timer has to hide the popup; the deadline only limits how long the
    // test waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(popup()->isHidden(), waitDeadlineMs);
}

// The macro's main() creates the QApplication the widgets need. The moc file is included because
// the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestSystemPageCommands)
#include "tst_system_page_commands.moc"
