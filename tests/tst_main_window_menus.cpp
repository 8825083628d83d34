/*
 * Exercises menu commands with button clicks and direct slot calls, then checks the popups,
 * dialogs, stored settings, the records in gMac and the bytes inside an emulated device. Tests
 * that need a device start with connectAndSynchronise, which can take a lambda that prepares the
 * device; the others start with open(false) and have none. Transfers finish after the command
 * returns, so their results are awaited with the QTRY macros for up to waitMs. Direct access to
 * gMac.macRec here happens under lockRecords.
 */
#include "MainWindowTest.h"

#include "FileDialogScript.h"

#include "app/DialogAboutUs.h"
#include "app/DialogEncryption.h"
#include "app/DialogShutDownDelay.h"
#include "app/UIMMainVol.h"
#include "app/UITitleBar.h"
#include "screenkit/DialogACK.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/Setting.h"
#include "pages/eq/DialogOutLink.h"
#include "pages/system/DialogDeciphering.h"
#include "pages/system/DialogNoiseT.h"
#include "pages/system/DialogUpgrade.h"
#include "pages/system/UIMSYS.h"

// The main window's menu commands: factory reset, modal questions, the
// upgrade, menu codes, language, left/right link and group recall and save.
class TestMainWindowMenus : public MainWindowTest
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here and calls a function once for each
    // row of the _data slot named after it.
    void factoryResetAfterTheQuestion();
    void questionsAreModal_data();
    void questionsAreModal();
    void failedUpgradeIsReportedAsFailed();
    void menuCodes_data();
    void menuCodes();
    void languageChoicesAreStored();
    void linkCopiesInTheChosenDirection();
    void groupRecallAndSave();
};

void TestMainWindowMenus::factoryResetAfterTheQuestion()
{
    const QByteArray tuned = outputPattern(12, 5);
    QVERIFY(connectAndSynchronise([&](EmulatedDevice &d) {
        std::memcpy(d.group(0).output[5].bytes(), tuned.constData(), sizeof(OutputCh));
    }));
    auto *pageSys = only<UIMSYS>();
    auto *question = own<DialogACK>();

    step("cancel the question");
    // The answer is set up before the click that raises the question: the question is modal, and
    // the click returns only after it is closed.
    clickWhenModal(question, "btnCancel");
    click(pageSys, "btnAdvFun_4");
    QTest::qWait(100);
    QVERIFY(!receivedItem(Frame::RESTORE_FACTORY_DEVICE));

    step("confirm it");
    // Collects popup texts as they come, so the success message is found even if a later popup,
    // such as one for the restart, has replaced it.
    PopupRecorder popups(popup());
    clickWhenModal(question, "btnOK");
    click(pageSys, "btnAdvFun_4");
    QCOMPARE(labelText(question, "lbMsg"), QStringLiteral("是否恢复出厂设置? 所有数据会丢失！"));
    QTRY_VERIFY_WITH_TIMEOUT(popups.texts.contains(QStringLiteral("恢复出厂设置成功！等待重启，重新连接！")), waitMs);
    QVERIFY(receivedItem(Frame::RESTORE_FACTORY_DEVICE));

    step("the device restarts and is synchronised again");
    // The count is two because connecting made the first synchronisation and the restart brings
    // the second; the comparisons below could read old data if made earlier.
    QTRY_COMPARE_WITH_TIMEOUT(syncsHandled(), 2, waitMs);
    QCOMPARE(deviceOutput(0, 5), bytesOf(factoryOutputBlock(5).bytes(), int(sizeof(OutputCh))));
    const auto lock = gMac.lockRecords();
    QCOMPARE(bytesOf(gMac.macRec.output[5].bytes(), int(sizeof(OutputCh))), deviceOutput(0, 5));
}

void TestMainWindowMenus::questionsAreModal_data()
{
    // The number picks the dialog in the test, and the cancel button is named per row because the
    // dialogs do not share one object name.
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("factory reset") << 0 << "btnCancel";
    QTest::newRow("new password") << 1 << "BtnCannel";
    QTest::newRow("unlock") << 2 << "BtnCannel";
}

// While a question runs, a click on the window behind it reaches nothing
// (here the connect button, which would end the connection).
void TestMainWindowMenus::questionsAreModal()
{
    QFETCH(int, question);
    QFETCH(QString, cancel);
    // Only row 2 locks the device: openEncryptionDialog is called for rows 1 and 2 alike, and the
    // lock is what makes it show DialogDeciphering in place of DialogEncryption.
    QVERIFY(connectAndSynchronise([question](EmulatedDevice &d) {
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
        const QPoint at = connect->mapTo(window(), connect->rect().center());
        // The click goes to the native window at the button's mapped position. Sent to the button
        // widget itself, it would be delivered directly and skip the modal blocking under test.
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseClick(child<QPushButton>(dialog, qPrintable(cancel)), Qt::LeftButton);
    });
    if (question == 0)
        window()->restoreFactorySettings();
    else
        window()->openEncryptionDialog();
    QVERIFY(modal);
    QCOMPARE(int(gMac.var.usbConnected), 1);
    QVERIFY(!dialog->isVisible());
}

void TestMainWindowMenus::failedUpgradeIsReportedAsFailed()
{
    QVERIFY(connectAndSynchronise());
    EmulatedHid::withDevice(devicePath, [](EmulatedDevice &d) {
        d.addFault(Fault::ErrorAnswer, Match{0, Frame::SystemData, Frame::MCU_UPGRADE_ENTER, -1});
    });
    auto *dialogUpgrade = loadMcuImage();
    QVERIFY(dialogUpgrade);

    step("upgrade the MCU; the device refuses");
    // The upgrade dialog and the system page each have a popup of their own, and a false success
    // could show up in either, so both are recorded from before the click.
    PopupRecorder upgradePopup(dialogUpgrade->findChild<DialogShowMsg *>());
    PopupRecorder systemPopup(only<UIMSYS>()->findChild<DialogShowMsg *>());
    click(dialogUpgrade, "BtnMCU");
    QTRY_VERIFY_WITH_TIMEOUT(upgradePopup.texts.contains(QStringLiteral("本次升级失败！")), waitMs);
    QVERIFY(!gMac.var.upgradeRunning);
    QTest::qWait(100);
    QVERIFY(!systemPopup.texts.contains(QStringLiteral("升级完成！")));
    QVERIFY(!upgradePopup.texts.contains(QStringLiteral("升级成功！")));
    QVERIFY(gMac.var.usbConnected);
    QVERIFY(!receivedItem(Frame::MCU_UPGRADE_END));
}

void TestMainWindowMenus::menuCodes_data()
{
    // An empty message or dialog means that nothing of that kind may appear. The title bar and the
    // system page number their commands separately: 102 asks for a device on the title bar but
    // does nothing on the system page.
    QTest::addColumn<QString>("dispatcher");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("dialog");

    const QString notConnected = QStringLiteral("设备未连接！");
    for (int code : {100, 101, 102, 103})
        QTest::addRow("title bar %d without a device", code) << "title" << code << notConnected << "";
    for (int code : {100, 101})
        QTest::addRow("system page %d without a device", code) << "system" << code << notConnected << "";
    QTest::newRow("about") << "title" << 107 << "" << "DialogAboutUs";
    QTest::newRow("noise gate") << "title" << 109 << "" << "DialogNoiseT";
    QTest::newRow("link without a pair") << "title" << 110 << "没有左右通道可以联调！" << "";
    for (int code : {104, 108, 111, 204, -1})
        QTest::addRow("title bar %d does nothing", code) << "title" << code << "" << "";
    for (int code : {108, 102, 200})
        QTest::addRow("system page %d does nothing", code) << "system" << code << "" << "";
    for (int operation : {4, -1})
        QTest::addRow("file operation %d does nothing", operation) << "file" << operation << "" << "";
}

void TestMainWindowMenus::menuCodes()
{
    QFETCH(QString, dispatcher);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, dialog);

    open(false);
    // The script has no replies and is there to catch requests: none of these codes may get as far
    // as a file dialog.
    FileDialogScript dialogs;
    if (dispatcher == QLatin1String("title"))
        window()->recUITitleBar_Signals_MenuOpt(code);
    else if (dispatcher == QLatin1String("system"))
        window()->recUIMSYS_Signals_Fun_MenuOPT(code);
    else
        window()->recUIMSYS_Signals_Fun_EFFFILEOPT(code);
    QCOMPARE(popupText(), message);
    QVERIFY(dialogs.requests.isEmpty());
    // The dialogs no control opens exist once first asked for.
    const QList<QDialog *> windowDialogs{window()->findChild<DialogAboutUs *>(),
                                         window()->findChild<DialogNoiseT *>(),
                                         own<DialogUpgrade>(),
                                         window()->findChild<DialogShutDownDelay *>(),
                                         own<DialogOutLink>(),
                                         own<DialogEncryption>(),
                                         own<DialogDeciphering>(),
                                         own<DialogACK>()};
    // Collects the class names of the visible dialogs, skipping pointers that findChild left null.
    // Code 107 on the title bar therefore expects exactly DialogAboutUs, and one more open dialog
    // fails it.
    QStringList shown;
    for (const QDialog *each : windowDialogs) {
        if (each && each->isVisible())
            shown << QLatin1String(each->metaObject()->className());
    }
    QCOMPARE(shown, dialog.isEmpty() ? QStringList() : QStringList{dialog});
}

void TestMainWindowMenus::languageChoicesAreStored()
{
    open(false);
    auto *functionBar = only<UIMMainVol>();

    step("code 106: English, the automatic choice left alone");
    window()->recUITitleBar_Signals_MenuOpt(106);
    QCOMPARE(gMac.var.language, quint16(1));
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_LANGUAGE)), QStringLiteral("1"));
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_LANGUAGEAUTO)), QString());
    QCOMPARE(child<QPushButton>(functionBar, "btnFun_4")->text(), translateText(QStringLiteral("系统")));
    // Guards the comparison above: if translateText returned its input unchanged, both sides could
    // be the Chinese text and that check would pass with no translation.
    QVERIFY(child<QPushButton>(functionBar, "btnFun_4")->text() != QStringLiteral("系统"));

    step("the system page's Chinese button stores both");
    showPage(MainWindow::PageSys);
    click(only<UIMSYS>(), "btnLanCh");
    QCOMPARE(gMac.var.language, quint16(0));
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_LANGUAGE)), QStringLiteral("0"));
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_LANGUAGEAUTO)), QStringLiteral("0"));
    QCOMPARE(child<QPushButton>(functionBar, "btnFun_4")->text(), QStringLiteral("系统"));
}

void TestMainWindowMenus::linkCopiesInTheChosenDirection()
{
    open(false);
    const QByteArray rightBands = patternBlock(OutputCh::bandCount * 8, 9);
    {
        const auto lock = gMac.lockRecords();
        quint8 *types = gMac.macRec.system.spkType;
        types[0] = 1;   // a left speaker
        types[1] = 6;   // its right partner
        types[2] = 11;  // a type whose partner no output carries
        std::memcpy(gMac.macRec.output[1].EQ, rightBands.constData(), size_t(rightBands.size()));
        // A leftover entry that links output 2 to output 5. Linking must clear it to 0, 0, as the
        // table check below shows.
        gMac.var.linkTab[2] = LinkEntry{5, 1};
    }

    step("the link dialog, right to left");
    window()->recUITitleBar_Signals_MenuOpt(110);
    auto *dialogOutLink = own<DialogOutLink>();
    QVERIFY(dialogOutLink->isVisible());
    QTest::mouseClick(child<QWidget>(dialogOutLink, "rbR"), Qt::LeftButton);
    click(dialogOutLink, "btnOK");
    QVERIFY(gMac.var.linkOn);
    {
        const auto lock = gMac.lockRecords();
        QCOMPARE(bytesOf(gMac.macRec.output[0].EQ, rightBands.size()), rightBands);
    }
    const LinkEntry *tab = gMac.var.linkTab;
    // Partner and linked flag for outputs 0 to 2: 0 points to 1, 1 points back to 0, and 2 has no
    // partner. The extra parentheses keep the macro from splitting the braced lists at their
    // commas.
    QCOMPARE((QList<int>{tab[0].partner, tab[0].linked, tab[1].partner, tab[1].linked, tab[2].partner, tab[2].linked}),
             (QList<int>{1, 1, 0, 1, 0, 0}));

    step("asked again, the link goes off without the dialog");
    // Hidden first, so that finding it hidden afterwards shows that the second command did not
    // open it.
    dialogOutLink->hide();
    window()->recUITitleBar_Signals_MenuOpt(110);
    QVERIFY(!gMac.var.linkOn);
    QVERIFY(!gMac.var.lockOn);
    QVERIFY(dialogOutLink->isHidden());
    QCOMPARE(tab[0].partner, 0);
}

void TestMainWindowMenus::groupRecallAndSave()
{
    const QByteArray stored = outputPattern(44, 4);
    QVERIFY(connectAndSynchronise([&](EmulatedDevice &d) {
        std::memcpy(d.group(3).output[4].bytes(), stored.constData(), sizeof(OutputCh));
    }));

    step("recall group 3");
    window()->recCallEff(3);
    QCOMPARE(gMac.var.curGroup.load(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.progressShown, waitMs);
    {
        const auto lock = gMac.lockRecords();
        QCOMPARE(bytesOf(gMac.macRec.output[4].bytes(), int(sizeof(OutputCh))), stored);
    }

    step("save the live data as group 2, edits included");
    // The edit is made after the recall, so finding 705 in the device's group 2 shows that the
    // live data was saved and not the group as recalled. Saving leaves group 3 current.
    editGain(705);
    window()->recSaveEff(2);
    QCOMPARE(gMac.var.curGroup.load(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!gMac.var.progressShown, waitMs);
    const auto savedGain = [](EmulatedDevice &d) { return d.group(2).output[editChannel].EQ[editBand].gain; };
    QCOMPARE(fromDevice<quint16>(devicePath, savedGain), quint16(705));
}

QTEST_MAIN(TestMainWindowMenus)
#include "tst_main_window_menus.moc"
