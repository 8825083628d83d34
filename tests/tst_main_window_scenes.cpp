/*
 * Saves and loads scene files through the main window and checks what the user is told, which path
 * is remembered, and what ends up in gMac and in the emulated device. FileDialogScript stands in
 * for the file dialogs: it gives its replies in order and records what was requested. Single-group
 * operations (0 loads, 2 saves) work with no device, while whole-machine ones (1 loads, 3 exports)
 * need a connection and finish later, so their outcome is awaited. Some tests hold the link or
 * plant faults in the device to stop a transfer at a known point.
 */
#include "MainWindowTest.h"

#include "FileDialogScript.h"

#include "app/UITitleBar.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/FileDialogs.h"
#include "screenkit/RateOfProgressQW.h"
#include "screenkit/Setting.h"
#include "device/WholeMachineExport.h"
#include "device/WholeMachineWrite.h"
#include "scene/SceneDocumentCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Changes the device's memory directly, without the program taking part. The array must hold at
// least sizeof(OutputCh) bytes, as the copy does not look at its length.
void setDeviceOutput(int group, int output, const QByteArray &bytes, const QString &path = devicePath)
{
    EmulatedHid::withDevice(path, [&](EmulatedDevice &d) {
        std::memcpy(d.group(group).output[output].bytes(), bytes.constData(), sizeof(OutputCh));
    });
}

} // namespace

// The main window's scene files: single and whole-machine saves and loads,
// their dialogs and every outcome the user hears of.
class TestMainWindowScenes : public MainWindowTest
{
    Q_OBJECT

private slots:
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

private:
    // Where loading leaves its plain copy: the program's data folder.
    QString plainCopyPath(const QString &name) const
    {
        return dir->filePath(QStringLiteral("data/%1/%2").arg(QCoreApplication::applicationName(), name));
    }
};

void TestMainWindowScenes::singleSceneSavedAndLoadedRestoresTheTuning()
{
    QVERIFY(connectAndSynchronise());
    auto *titleBar = only<UITitleBar>();
    editGain(731);
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), quint16(731), waitMs);

    step("save the single group, the extension added");
    const QString file = dir->filePath(QStringLiteral("car1.tvk55s"));
    // The scripted name has no extension, yet the file and the remembered path are checked with
    // .tvk55s, which the save has to add.
    FileDialogScript dialogs({dir->filePath(QStringLiteral("car1"))});
    emit titleBar->sendUITitleBar_Signals_MenuOpt(201);
    QCOMPARE(popupText(), QStringLiteral("保存成功！"));
    QVERIFY(QFile::exists(file));
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), file);
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests[0].caption, QStringLiteral("保存本地场景"));
    QVERIFY(dialogs.requests[0].filter.contains(QLatin1String("*.tvk55s")));

    step("tune on, then load the file");
    // 650 replaces 731 in the program and in the device, so finding 731 again after the load shows
    // that it came from the file.
    editGain(650);
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), quint16(650), waitMs);
    dialogs.replies << file;
    emit titleBar->sendUITitleBar_Signals_MenuOpt(200);
    QCOMPARE(popupText(), QStringLiteral("加载成功！"));
    QCOMPARE(dialogs.requests[1].caption, QStringLiteral("加载本地场景"));
    QCOMPARE(dialogs.requests[1].dir, dir->path() + QLatin1Char('/'));
    QCOMPARE(workingGain(), quint16(731));
    QTRY_COMPARE_WITH_TIMEOUT(deviceGain(devicePath), quint16(731), waitMs);
    QVERIFY(QFile::exists(plainCopyPath(QStringLiteral("single.tvk55s"))));
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("single.tvk55s"))));
}

void TestMainWindowScenes::singleSceneSaveOutcomeIsReported_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("remembered");
    QTest::newRow("written") << "ok.tvk55s" << "保存成功！" << true;
    QTest::newRow("folder missing") << "missing/ok.tvk55s" << "保存失败！" << true;
    QTest::newRow("cancelled") << "" << "" << false;
}

void TestMainWindowScenes::singleSceneSaveOutcomeIsReported()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(bool, remembered);

    open(false);
    // An empty answer stays empty to mean cancelled; joined to the folder it would become the
    // folder's own path.
    const QString path = answer.isEmpty() ? QString() : dir->filePath(answer);
    FileDialogScript dialogs({path});
    window()->recUIMSYS_Signals_Fun_EFFFILEOPT(2);
    QCOMPARE(popupText(), message);
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), remembered ? path : QString());
}

void TestMainWindowScenes::sceneDialogsStartInTheLastFolder_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("folder");
    // The folder is the last path cut after its final slash. With no path the dialog starts at the
    // root, and a text without a slash is taken as a folder name.
    QTest::newRow("a file") << "D:/scenes/car1.tvk55s" << "D:/scenes/";
    QTest::newRow("none") << "" << QDir::rootPath();
    QTest::newRow("no slash") << "abc" << "abc/";
}

void TestMainWindowScenes::sceneDialogsStartInTheLastFolder()
{
    QFETCH(QString, last);
    QFETCH(QString, folder);

    if (!last.isEmpty())
        Setting::setValue(QLatin1String(SETTINGS_FILEPATHLAST), last);
    open(false);
    FileDialogScript dialogs;
    for (int operation : {0, 2})
        window()->recUIMSYS_Signals_Fun_EFFFILEOPT(operation);
    QCOMPARE(dialogs.requests.size(), 2);
    for (const auto &request : dialogs.requests)
        QCOMPARE(request.dir, folder);
    // With no reply scripted both dialogs count as cancelled, so no popup appears and the
    // remembered path stays as it was.
    QVERIFY(popup()->isHidden());
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), last);
}

void TestMainWindowScenes::sceneFileNotLoadedIsReported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Empty content means the test never creates the file, so opening it fails.
    QTest::newRow("cannot be read") << QByteArray() << "打开失败"
                                    << "抱歉!未能打开此文件, 这可能是由于没有足够的权限造成的。";
    QTest::newRow("not a scene") << QByteArray("not a scene file") << "提示" << "加载失败！";
    QTest::newRow("larger than a scene can be") << QByteArray(int(maxSceneFileSize) + 1, ' ') << "提示" << "加载失败！";
}

void TestMainWindowScenes::sceneFileNotLoadedIsReported()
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
    window()->loadSingleSceneFile();
    QCOMPARE(popupText(), message);
    QCOMPARE(popupTitle(), title);
    // The path is remembered although the load failed, while the records stay byte for byte as
    // they were.
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_FILEPATHLAST)), file);
    QCOMPARE(recordBytes(gMac.macRec), before);
}

void TestMainWindowScenes::wholeExportWritesAFileThatLoadsBack()
{
    const QByteArray saved = outputPattern(31, 2);
    QVERIFY(connectAndSynchronise([&](EmulatedDevice &d) {
        std::memcpy(d.group(3).output[2].bytes(), saved.constData(), sizeof(OutputCh));
    }));
    auto *titleBar = only<UITitleBar>();

    step("export the whole machine");
    const QString file = dir->filePath(QStringLiteral("all.tvk55a"));
    FileDialogScript dialogs({file});
    // With the link held the transfer cannot finish before the progress window is checked; it must
    // be released before waiting for the outcome.
    QVERIFY(holdTheLink());
    emit titleBar->sendUITitleBar_Signals_MenuOpt(203);
    QCOMPARE(dialogs.requests[0].caption, QStringLiteral("保存整机场景"));
    QVERIFY(own<RateOfProgressQW>()->isVisible());
    releaseTheLink();
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("保存成功！"), waitMs);
    QVERIFY(QFile::exists(file));

    step("the device changes; load the file back");
    // Overwrites the exported output in the device, so the later match with the saved bytes shows
    // that the load wrote them back.
    setDeviceOutput(3, 2, outputPattern(77, 2));
    dialogs.replies << file;
    QVERIFY(holdTheLink());
    emit titleBar->sendUITitleBar_Signals_MenuOpt(202);
    QCOMPARE(dialogs.requests[1].caption, QStringLiteral("加载整机场景"));
    QVERIFY(own<RateOfProgressQW>()->isVisible());
    releaseTheLink();
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.progressShown, waitMs);
    QCOMPARE(deviceOutput(3, 2), saved);
    QVERIFY(QFile::exists(plainCopyPath(QStringLiteral("whole.tvk55a"))));
}

void TestMainWindowScenes::wholeExportThatFailsSaysSo_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("disconnect");
    QTest::newRow("the file cannot be written") << "missing/all.tvk55a" << false;
    QTest::newRow("the connection ends during the read") << "all.tvk55a" << true;
}

void TestMainWindowScenes::wholeExportThatFailsSaysSo()
{
    QFETCH(QString, answer);
    QFETCH(bool, disconnect);

    QVERIFY(connectAndSynchronise([disconnect](EmulatedDevice &d) {
        // Holding the answer to a read from group 3 stops the export partway, so the disconnect
        // falls within the read. The other row needs no fault, since it fails on the file.
        if (disconnect)
            d.addFault(Fault::HeldAnswer, Match{3, Frame::OutputData, 0, Frame::wholeChannelId});
    }));
    FileDialogScript dialogs({dir->filePath(answer)});
    window()->saveWholeSceneFile();
    if (disconnect) {
        step("the user disconnects while a reply is held");
        QTRY_VERIFY_WITH_TIMEOUT(heldExportReadIsFirst(), waitMs);
        // The connect control works as a toggle: while connected it ends the connection. Its
        // message comes first and is then replaced by the export's failure.
        window()->recUITitleBar_Signals_Connect();
        QCOMPARE(popupText(), QStringLiteral("USB连接已断开!"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("保存失败！"), waitMs);
    // Both rows show the same text, so the outcome value tells a cut connection from a file that
    // could not be written.
    QCOMPARE(wholeExportOutcome(), disconnect ? WholeExportOutcome::Interrupted : WholeExportOutcome::Failed);
    QVERIFY(!QFile::exists(dir->filePath(answer)));
}

void TestMainWindowScenes::deviceLostWhileTheDialogIsOpen_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("whole-machine load") << 1;
    QTest::newRow("whole-machine export") << 3;
}

void TestMainWindowScenes::deviceLostWhileTheDialogIsOpen()
{
    QFETCH(int, operation);
    QVERIFY(connectAndSynchronise());
    const QString file = dir->filePath(QStringLiteral("all.tvk55a"));
    const QByteArray before = recordBytes(gMac.macRec);
    // The answerer runs while the command is waiting for a file name. The device is there when the
    // command starts and gone when the name comes back, so a check made only before the dialog
    // would miss it.
    FileDialogs::setAnswerer([&](const FileDialogs::Request &) {
        window()->recUITitleBar_Signals_Connect();  // the user disconnects meanwhile
        return file;
    });
    window()->recUIMSYS_Signals_Fun_EFFFILEOPT(operation);
    // Removes the answerer, whose lambda refers to this function's locals and must not outlive
    // them.
    FileDialogs::setAnswerer({});
    QCOMPARE(popupText(), QStringLiteral("设备未连接！"));
    QVERIFY(own<RateOfProgressQW>()->isHidden());
    QCOMPARE(recordBytes(gMac.macRec), before);
    // Leaves time for a late transfer result to replace the message or create the file.
    QTest::qWait(250);
    QCOMPARE(popupText(), QStringLiteral("设备未连接！"));
    QVERIFY(!QFile::exists(file));
}

void TestMainWindowScenes::wholeMachineCommandsNeedADevice()
{
    open(false);
    FileDialogScript dialogs;
    for (int operation : {1, 3}) {
        window()->recUIMSYS_Signals_Fun_EFFFILEOPT(operation);
        QCOMPARE(popupText(), QStringLiteral("设备未连接！"));
        popup()->hide();
    }
    QVERIFY(dialogs.requests.isEmpty());

    step("a single group is saved and loaded without one");
    const QString file = dir->filePath(QStringLiteral("alone.tvk55s"));
    editGain(700);
    // The first reply serves the save and the second the load. The gain goes from 700 to 610 and
    // must be back at 700.
    dialogs.replies << file << file;
    window()->saveSingleSceneFile();
    QCOMPARE(popupText(), QStringLiteral("保存成功！"));
    editGain(610);
    window()->loadSingleSceneFile();
    QCOMPARE(popupText(), QStringLiteral("加载成功！"));
    QCOMPARE(workingGain(), quint16(700));
}

// The device is pulled while a whole-machine file is being written to it.
void TestMainWindowScenes::wholeLoadCutOffByAnUnplugSaysSo()
{
    QVERIFY(connectAndSynchronise());
    const QString file = dir->filePath(QStringLiteral("all.tvk55a"));
    FileDialogScript dialogs({file, file});
    window()->saveWholeSceneFile();
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("保存成功！"), waitMs);

    step("load it back; the device stops answering halfway");
    const Match groupThree{3, Frame::OutputData, 0, 0};
    // The fault is added only after the export has finished, because the export has to read group
    // 3 as well.
    EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) { d.addFault(Fault::NoAnswer, groupThree, -1); });
    window()->loadWholeSceneFile();
    QVERIFY(own<RateOfProgressQW>()->isVisible());
    const auto groupThreeSent = [&] {
        for (const auto &frame : framesBesidesPolls(devicePath)) {
            // A read of the same data could match too, so the operation must be Write for the load
            // to count as having reached group 3.
            if (groupThree.matchesFrame(frame.bytes) && quint8(frame.bytes[Frame::opAt]) == Frame::Write)
                return true;
        }
        return false;
    };
    // Waiting for this frame before unplugging makes sure the load is cut off after it has begun
    // writing, not before.
    QTRY_VERIFY_WITH_TIMEOUT(groupThreeSent(), waitMs);

    step("unplug");
    EmulatedHid::unplug(devicePath);
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("加载失败！"), waitMs);
    QCOMPARE(wholeWriteOutcome(), WholeWriteOutcome::Interrupted);
    QVERIFY(!gMac.var.usbConnected);
}

// The class has Q_OBJECT in a .cpp file, so the moc output is included below; without it the
// class's meta-object code would be missing at link time.
QTEST_MAIN(TestMainWindowScenes)
#include "tst_main_window_scenes.moc"
