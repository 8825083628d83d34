/*
 * Drives the function bar as a user would and compares the widgets with the volumes, mute flag and
 * group stored in the global gMac. Input travels from a widget into gMac.macRec and, for page and
 * sub-woofer changes, out through one signal; updateUI() goes the other way and must neither store
 * nor signal anything. The bar has two modes, master and sub-woofer volume, which share one slider
 * and one text field. Because gMac outlives each test, init() sets the values that matter before
 * it builds a new bar.
 */
#include "LogCapture.h"
#include "ScreenHelpers.h"

#include "app/UIMMainVol.h"
#include "screenkit/Styles.h"

#include "device/FactoryData.h"
#include "device/MacData.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>
#include <QtTest>

#include <cstring>

// The function bar: page buttons, master and sub-woofer volume with mute,
// the current effect group, and the rule that it takes no input while busy.
class TestFunctionBar : public QObject
{
    Q_OBJECT

private slots:
    // Set once, before the first bar is built.
    void initTestCase() { gMac.var.fontPixelSize = 12; }
    void init();
    void cleanup();

    void startsInMasterModeOnPageOne();
    void clearButtonsShowTheBar();
    void pageButtonsChooseAndHighlight();
    void masterSliderUnmutes();
    void typedMasterVolume_data();
    void typedMasterVolume();
    void emptiedFieldRestoresMasterVolume();
    void arrowKeysAndWheelStep_data();
    void arrowKeysAndWheelStep();
    void wheelWithControlChangesNothing();
    void muteTogglesOnPress();
    void subwooferModeShowsTheSmallestVolume();
    void subwooferEdits_data();
    void subwooferEdits();
    void switchingModesNeverRewritesSubwoofers();
    void withoutSubwooferStaysInMasterMode();
    void busyTakesNoInput_data();
    void busyTakesNoInput();
    void refreshEmitsNothing();
    void currentPreset_data();
    void currentPreset();
    void languageFollowsTheMode();

private:
    QWidget *window = nullptr;
    UIMMainVol *bar = nullptr;
    // Gives the focus somewhere to go: the tests move it here to make the volume field lose it.
    QLineEdit *elsewhere = nullptr;

    template<typename T>
    T *child(const char *name) const { return bar->findChild<T *>(QLatin1String(name)); }
    QLineEdit *field() const { return child<QLineEdit>("leVol"); }
    QSlider *slider() const { return child<QSlider>("sbMainVol"); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    void typeVolume(const QString &text);
    void wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void makeSubwoofers(std::initializer_list<std::pair<int, quint16>> outputs);
    void switchToSubwooferMode();
};

namespace {

quint16 master()
{
    return gMac.macRec.system.masterVolume;
}

quint16 volume(int ch)
{
    return gMac.macRec.output[ch].volume;
}

// The highlight exists only as a colour in the button's style sheet, so the sheet's text is
// searched. Changing that colour in the bar means changing it here.
bool highlighted(QPushButton *button)
{
    return button->styleSheet().contains(QLatin1String("color:#40ACFF"));
}

} // namespace

void TestFunctionBar::init()
{
    resetMacData();
    gMac.var.language = 0;
    gMac.var.curGroup = 0;
    gMac.var.progressShown = 0;
    gMac.var.upgradeRunning = 0;
    // With all types zero no output counts as a sub-woofer, so a test starts in master mode until
    // it calls makeSubwoofers().
    std::memset(gMac.macRec.system.spkType, 0, sizeof gMac.macRec.system.spkType);
    gMac.macRec.system.masterVolume = 30;
    // The flag works the other way round from its name: 1 means that sound is on and 0 that it is
    // muted.
    gMac.macRec.system.MainvolMuteFlg = 1;

    window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    // Made after the stored values are set: startsInMasterModeOnPageOne() expects the volume of 30
    // without calling updateUI() first.
    bar = new UIMMainVol(window);
    elsewhere = new QLineEdit(window);
    layout->addWidget(bar);
    layout->addWidget(elsewhere);
    window->resize(1100, 120);
    window->show();
    QApplication::setActiveWindow(window);
    // Focus and key events depend on an active window, and many tests move the focus or type.
    QVERIFY(QTest::qWaitForWindowActive(window));
}

void TestFunctionBar::cleanup()
{
    // Takes the bar and the other field with it, as both are children of the window.
    delete window;
    window = nullptr;
}

void TestFunctionBar::typeVolume(const QString &text)
{
    QTest::mouseClick(field(), Qt::LeftButton);
    // The click has to select the old text so that typing replaces it. The selection may come a
    // little after the click, so the test waits for it. With an empty text this only selects.
    QTRY_COMPARE(field()->selectedText(), field()->text());
    QTest::keyClicks(field(), text);
}

void TestFunctionBar::wheel(int delta, Qt::KeyboardModifiers modifiers)
{
    // Over the group label; a wheel event sent by hand reaches only its receiver.
    QLabel *name = child<QLabel>("lbCurEFFName");
    const QPoint at = name->mapTo(bar, name->rect().center());
    QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // Sent straight to the bar, so the position over the label tells only where the pointer would
    // be; the label itself never receives the event.
    QApplication::sendEvent(bar, &event);
}

// Gives the listed outputs types from 27 upwards in the order of the list, and their volumes.
// Volumes are stored in tenths of what the bar shows, so 600 appears as 60.
void TestFunctionBar::makeSubwoofers(std::initializer_list<std::pair<int, quint16>> outputs)
{
    quint8 type = 27;
    for (const auto &output : outputs) {
        gMac.macRec.system.spkType[output.first] = type++;
        gMac.macRec.output[output.first].volume = output.second;
    }
}

void TestFunctionBar::switchToSubwooferMode()
{
    QTest::mouseClick(button("btnMainVolTitle"), Qt::LeftButton);
    // Needs at least one sub-woofer, otherwise the bar stays in master mode. A failed comparison
    // here leaves only this helper; the calling test goes on, though it is marked as failed.
    QCOMPARE(button("btnMainVolTitle")->text(), QStringLiteral("超低音音量"));
}

void TestFunctionBar::startsInMasterModeOnPageOne()
{
    const QStringList labels = {"输入", "合频", "EQ", "延时", "系统"};
    for (int i = 0; i < 5; ++i) {
        QPushButton *page = button(qPrintable(QStringLiteral("btnFun_%1").arg(i)));
        QCOMPARE(page->text(), labels[i]);
        QCOMPARE(highlighted(page), i == 1);
    }
    QCOMPARE(button("btnMainVolTitle")->text(), QStringLiteral("总音量"));
    QCOMPARE(child<QLabel>("lbCurEFFTitle")->text(), QStringLiteral("当前音效"));
    QVERIFY(!child<QLabel>("lbMainVol")->isVisible());
    QCOMPARE(slider()->maximum(), 66);
    QCOMPARE(slider()->value(), 30);
    QCOMPARE(field()->text(), QStringLiteral("30"));
    QVERIFY(sameIcon(button("btnMainVol")->icon(), QStringLiteral(":/images/mutepress.png")));
}

// The title and mute buttons are clear (their sheets' colours have alpha 0):
// the bar's colour shows near their corners, away from their text and icon.
void TestFunctionBar::clearButtonsShowTheBar()
{
    window->setStyleSheet(windowStyle);
    bar->setStyleSheet(pageStyle);
    // Drawing the bar into an image shows what is really visible, including the background behind
    // the clear buttons.
    const QImage shown = bar->grab().toImage();
    for (const char *name : {"btnMainVolTitle", "btnMainVol"}) {
        QPushButton *clear = button(name);
        // Three pixels in from each side keeps the four sampled points off the button's edge.
        const QRect inside = QRect(clear->mapTo(bar, QPoint()), clear->size()).adjusted(3, 3, -3, -3);
        for (const QPoint &corner : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()})
            QCOMPARE(shown.pixelColor(corner), QColor(0x17, 0x1D, 0x24));
    }
}

void TestFunctionBar::pageButtonsChooseAndHighlight()
{
    QSignalSpy pages(bar, &UIMMainVol::send_UIMMainVol_Signals_To_UpdateFuns);
    QTest::mouseClick(button("btnFun_3"), Qt::LeftButton);
    QTest::mouseClick(button("btnFun_0"), Qt::LeftButton);
    QCOMPARE(pages.count(), 2);
    QCOMPARE(pages.at(0).at(0).toInt(), 3);
    QCOMPARE(pages.at(1).at(0).toInt(), 0);
    QVERIFY(highlighted(button("btnFun_0")));
    QVERIFY(!highlighted(button("btnFun_3")));
    // No page has the number 7, so the highlight goes out everywhere and does not stay on the last
    // page chosen.
    bar->setTabStyle(7);
    for (const char *name : {"btnFun_0", "btnFun_1", "btnFun_2", "btnFun_3", "btnFun_4"})
        QVERIFY(!highlighted(button(name)));
}

void TestFunctionBar::masterSliderUnmutes()
{
    gMac.macRec.system.MainvolMuteFlg = 0;
    // The flag was changed behind the bar's back, so a refresh is needed before the muted picture
    // can be expected.
    bar->updateUI();
    QVERIFY(sameIcon(button("btnMainVol")->icon(), QStringLiteral(":/images/mutenormal.png")));
    // Moving the slider stores the volume and also turns the sound on again, unlike a step by key
    // or wheel, which leaves the flag alone.
    slider()->setSliderPosition(45);
    QCOMPARE(master(), quint16(45));
    QCOMPARE(gMac.macRec.system.MainvolMuteFlg, quint8(1));
    QCOMPARE(field()->text(), QStringLiteral("45"));
    QVERIFY(sameIcon(button("btnMainVol")->icon(), QStringLiteral(":/images/mutepress.png")));
}

void TestFunctionBar::typedMasterVolume_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // 66 is the highest volume, so 99 is stored and shown as 66.
    QTest::newRow("99 is clipped") << "99" << 66;
    QTest::newRow("in range") << "7" << 7;
    QTest::newRow("zero") << "0" << 0;
    // The letter never gets into the field, so only the 5 is left when Return is pressed.
    QTest::newRow("letters are refused") << "a5" << 5;
}

void TestFunctionBar::typedMasterVolume()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    typeVolume(typed);
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(master(), quint16(stored));
    QCOMPARE(field()->text(), QString::number(stored));
    QCOMPARE(slider()->value(), stored);
}

void TestFunctionBar::emptiedFieldRestoresMasterVolume()
{
    // Typing nothing leaves the old text selected, and Backspace then deletes it as a whole.
    typeVolume(QString());
    QTest::keyClick(field(), Qt::Key_Backspace);
    QCOMPARE(field()->text(), QString());
    QTest::keyClick(field(), Qt::Key_Return);  // an empty field reports no Return
    QCOMPARE(field()->text(), QString());
    // Losing the focus is what brings the stored 30 back; the empty text must not be taken as a
    // volume of 0.
    elsewhere->setFocus();
    QCOMPARE(field()->text(), QStringLiteral("30"));
    QCOMPARE(master(), quint16(30));
}

void TestFunctionBar::arrowKeysAndWheelStep_data()
{
    QTest::addColumn<int>("key");  // 0: the wheel
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stored");
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 30 << 31;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 30 << 31;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 30 << 29;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 30 << 29;
    QTest::newRow("Up at the top") << int(Qt::Key_Up) << 0 << 66 << 66;
    QTest::newRow("Down at the bottom") << int(Qt::Key_Down) << 0 << 0 << 0;
    QTest::newRow("wheel up") << 0 << 120 << 30 << 31;
    QTest::newRow("wheel down") << 0 << -120 << 30 << 29;
    // Only a positive delta counts as up, so a wheel event with delta 0 also goes from 30 to 29.
    QTest::newRow("zero delta steps down") << 0 << 0 << 30 << 29;
}

void TestFunctionBar::arrowKeysAndWheelStep()
{
    QFETCH(int, key);
    QFETCH(int, delta);
    QFETCH(int, start);
    QFETCH(int, stored);
    gMac.macRec.system.masterVolume = static_cast<quint16>(start);
    // Starting muted makes the last check meaningful: had a step turned the sound on, the flag
    // would be 1.
    gMac.macRec.system.MainvolMuteFlg = 0;
    bar->updateUI();
    if (key) {
        field()->setFocus();
        QTest::keyClick(field(), Qt::Key(key));
    } else {
        wheel(delta);
    }
    QCOMPARE(master(), quint16(stored));
    QCOMPARE(field()->text(), QString::number(stored));
    QCOMPARE(slider()->value(), stored);
    QCOMPARE(gMac.macRec.system.MainvolMuteFlg, quint8(0));  // steps leave the mute alone
}

void TestFunctionBar::wheelWithControlChangesNothing()
{
    // With Control held the wheel is no volume step, so the 30 from init() stays.
    wheel(120, Qt::ControlModifier);
    QCOMPARE(master(), quint16(30));
}

void TestFunctionBar::muteTogglesOnPress()
{
    QPushButton *mute = button("btnMainVol");
    // Press and release are sent apart to show that the press alone toggles. If the release did so
    // too, a click would end where it began.
    QTest::mousePress(mute, Qt::LeftButton);
    QCOMPARE(gMac.macRec.system.MainvolMuteFlg, quint8(0));
    QVERIFY(sameIcon(mute->icon(), QStringLiteral(":/images/mutenormal.png")));
    QTest::mouseRelease(mute, Qt::LeftButton);
    QCOMPARE(gMac.macRec.system.MainvolMuteFlg, quint8(0));
    QTest::mousePress(mute, Qt::LeftButton);
    QCOMPARE(gMac.macRec.system.MainvolMuteFlg, quint8(1));
    QVERIFY(sameIcon(mute->icon(), QStringLiteral(":/images/mutepress.png")));

    QEvent enter(QEvent::Enter);
    // Enter and Leave are sent by hand so that the result does not depend on where the real
    // pointer is. After leaving, the picture must go back to the one for the current mute state.
    QApplication::sendEvent(mute, &enter);
    QVERIFY(sameIcon(mute->icon(), QStringLiteral(":/images/mutemove.png")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(mute, &leave);
    QVERIFY(sameIcon(mute->icon(), QStringLiteral(":/images/mutepress.png")));
}

void TestFunctionBar::subwooferModeShowsTheSmallestVolume()
{
    makeSubwoofers({{8, 600}, {9, 585}});
    QSignalSpy changes(bar, &UIMMainVol::send_UIMMainVol_Signals_To_UpdateFuns);
    switchToSubwooferMode();
    // The smaller of 600 and 585 is shown in whole units: 585 / 10 is cut to 58. Both outputs keep
    // their own values until the user changes something.
    QCOMPARE(field()->text(), QStringLiteral("58"));
    QCOMPARE(slider()->value(), 58);
    QCOMPARE(volume(8), quint16(600));
    QCOMPARE(volume(9), quint16(585));

    wheel(120);
    // The step adds 10 to the smallest stored volume and not to the rounded one shown: 585 + 10 =
    // 595, where 58 and one step would have given 590. Every sub-woofer gets that value, so the
    // louder one drops from 600 to 595.
    QCOMPARE(volume(8), quint16(595));
    QCOMPARE(volume(9), quint16(595));
    QCOMPARE(field()->text(), QStringLiteral("59"));
    // One step gives one signal, although two outputs have changed.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), UIMMainVol::subwooferVolumesChanged);
    QCOMPARE(master(), quint16(30));
}

void TestFunctionBar::subwooferEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("slider to 60") << "slider 60" << 600 << "60";
    QTest::newRow("70 typed") << "70" << 660 << "66";
    QTest::newRow("step up at the top") << "up" << 660 << "66";
    // Steps start from the smallest of 600, 585 and 660: 585 - 10 = 575, shown as 57. A typed 70
    // is cut to 66 first and then stored as 660.
    QTest::newRow("step down") << "down" << 575 << "57";
}

void TestFunctionBar::subwooferEdits()
{
    QFETCH(QString, edit);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    makeSubwoofers({{2, 600}, {7, 585}, {11, 660}});
    // Types start at 27 again, so the same outputs get the same types as before and only their
    // volumes change. This has to happen before the mode is switched.
    if (edit == QLatin1String("up"))
        makeSubwoofers({{2, 660}, {7, 660}, {11, 660}});
    switchToSubwooferMode();
    // Created after the switch, so it records only what the edit causes.
    QSignalSpy changes(bar, &UIMMainVol::send_UIMMainVol_Signals_To_UpdateFuns);
    if (edit.startsWith(QLatin1String("slider"))) {
        slider()->setSliderPosition(60);
    } else if (edit == QLatin1String("up") || edit == QLatin1String("down")) {
        field()->setFocus();
        QTest::keyClick(field(), edit == QLatin1String("up") ? Qt::Key_Up : Qt::Key_Down);
    } else {
        typeVolume(edit);
        QTest::keyClick(field(), Qt::Key_Return);
    }
    for (int ch : {2, 7, 11})
        QCOMPARE(volume(ch), quint16(stored));
    // Output 0 is not among the sub-woofers and must keep its factory volume.
    QCOMPARE(volume(0), gMac.defaultRec.output[0].volume);
    QCOMPARE(field()->text(), shown);
    // Only that a signal comes is required, since one edit may lead to more than one.
    QVERIFY(changes.count() >= 1);
    QCOMPARE(master(), quint16(30));
}

// Showing the sub-woofer volume (the smallest of them, cut to whole dB) must
// never write it back to the outputs: only the user's own edits do.
void TestFunctionBar::switchingModesNeverRewritesSubwoofers()
{
    makeSubwoofers({{8, 600}, {9, 585}});
    QSignalSpy changes(bar, &UIMMainVol::send_UIMMainVol_Signals_To_UpdateFuns);
    switchToSubwooferMode();
    // Focus comes and goes without any typing, in each of the two modes, and a refresh runs in
    // between. If the shown 58 were written back, both outputs would end at 580.
    QTest::mouseClick(field(), Qt::LeftButton);
    elsewhere->setFocus();
    bar->updateUI();
    QTest::mouseClick(button("btnMainVolTitle"), Qt::LeftButton);
    QTest::mouseClick(field(), Qt::LeftButton);
    elsewhere->setFocus();
    switchToSubwooferMode();
    QCOMPARE(volume(8), quint16(600));
    QCOMPARE(volume(9), quint16(585));
    QCOMPARE(master(), quint16(30));
    QCOMPARE(changes.count(), 0);
}

void TestFunctionBar::withoutSubwooferStaysInMasterMode()
{
    QTest::mouseClick(button("btnMainVolTitle"), Qt::LeftButton);
    QCOMPARE(button("btnMainVolTitle")->text(), QStringLiteral("总音量"));
    // The wheel must now move the master volume, from 30 to 31, which shows that the mode really
    // is the master one and not just its title.
    wheel(120);
    QCOMPARE(master(), quint16(31));
}

void TestFunctionBar::busyTakesNoInput_data()
{
    QTest::addColumn<bool>("upgrade");
    QTest::newRow("transfer") << false;
    QTest::newRow("upgrade") << true;
}

void TestFunctionBar::busyTakesNoInput()
{
    QFETCH(bool, upgrade);
    // A sub-woofer is needed so that the click on the title would switch the mode if the bar were
    // not busy. Either of the two flags alone has to be enough to block all input.
    makeSubwoofers({{8, 600}});
    (upgrade ? gMac.var.upgradeRunning : gMac.var.progressShown) = 1;
    QSignalSpy signalsOut(bar, &UIMMainVol::send_UIMMainVol_Signals_To_UpdateFuns);

    // Each kind of input is tried in turn, and every one must leave the stored values alone. Page
    // 1 stays highlighted as at the start.
    QTest::mouseClick(button("btnFun_4"), Qt::LeftButton);
    QVERIFY(highlighted(button("btnFun_1")));
    QTest::mouseClick(button("btnMainVolTitle"), Qt::LeftButton);
    QCOMPARE(button("btnMainVolTitle")->text(), QStringLiteral("总音量"));
    QTest::mousePress(button("btnMainVol"), Qt::LeftButton);
    QCOMPARE(gMac.macRec.system.MainvolMuteFlg, quint8(1));
    wheel(120);
    field()->setFocus();
    QTest::keyClick(field(), Qt::Key_Up);
    QTest::keyClick(field(), Qt::Key_Down);
    slider()->setSliderPosition(50);
    QCOMPARE(slider()->value(), 30);  // back to the stored value
    // The field still lets the text be typed; it is Return that drops it and puts the stored 30
    // back.
    typeVolume(QStringLiteral("12"));
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(field()->text(), QStringLiteral("30"));
    elsewhere->setFocus();

    QCOMPARE(master(), quint16(30));
    QCOMPARE(volume(8), quint16(600));
    // No page change and no volume change may be reported either, as a receiver could act on the
    // signal.
    QCOMPARE(signalsOut.count(), 0);

    // Once the transfer ends, the same input is taken again.
    gMac.var.progressShown = 0;
    gMac.var.upgradeRunning = 0;
    // Neither a refresh nor a new bar is needed after the flags go back to 0, so they are looked
    // at when the input arrives.
    wheel(120);
    QCOMPARE(master(), quint16(31));
}

void TestFunctionBar::refreshEmitsNothing()
{
    makeSubwoofers({{8, 600}, {9, 585}});
    switchToSubwooferMode();
    // Capturing starts after the mode switch, so lines logged by the switch itself do not count.
    LogCapture log;
    QSignalSpy signalsOut(bar, &UIMMainVol::send_UIMMainVol_Signals_To_UpdateFuns);
    bar->updateUI();
    bar->updateUI();
    QCOMPARE(signalsOut.count(), 0);
    // Filling the field from the stored volume must not run the handler for typed text, which
    // would log this name.
    QVERIFY(!LogCapture::contains(QStringLiteral("leVol_textChanged")));
    QCOMPARE(volume(9), quint16(585));
}

void TestFunctionBar::currentPreset_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("3 without name") << 0 << 3 << "" << "预置3";
    QTest::newRow("3 without name, English") << 1 << 3 << "" << "Presest 3";
    QTest::newRow("3 with a name") << 1 << 3 << "我的音效" << "我的音效";
    QTest::newRow("5") << 0 << 5 << "" << "预置5";
    // Group 6 has a fixed label, so a name stored for it is not shown.
    QTest::newRow("OTG") << 1 << 6 << "ignored" << "OTG Effect";
    QTest::newRow("none") << 0 << 0 << "" << "";
    // Group 0 empties the label, while a number above 6 leaves whatever was there.
    QTest::newRow("above 6 leaves the label") << 0 << 7 << "" << "before";
}

void TestFunctionBar::currentPreset()
{
    QFETCH(int, language);
    QFETCH(int, group);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    // A text that no group produces, so a label left alone can be told from one that was emptied.
    child<QLabel>("lbCurEFFName")->setText(QStringLiteral("before"));
    gMac.var.language = static_cast<quint16>(language);
    gMac.var.curGroup = group;
    // The limit applies only to the index used here for the name, which stays within 0 to 20; the
    // group number itself goes to the bar unchanged.
    gMac.macRec.groupNameStr[qBound(0, group, 20)] = name;
    bar->updateUI();
    QCOMPARE(child<QLabel>("lbCurEFFName")->text(), shown);
}

void TestFunctionBar::languageFollowsTheMode()
{
    makeSubwoofers({{8, 600}});
    switchToSubwooferMode();
    // The language changes while the bar is in sub-woofer mode. The refresh must translate the
    // title of that mode, and the later click must give the master title in the new language too.
    gMac.var.language = 1;
    bar->updateUI();
    QCOMPARE(button("btnMainVolTitle")->text(), QStringLiteral("Ultra bass volume"));
    QCOMPARE(button("btnFun_1")->text(), QStringLiteral("Mix"));
    QCOMPARE(button("btnFun_3")->text(), QStringLiteral("TCR"));
    QCOMPARE(child<QLabel>("lbCurEFFTitle")->text(), QStringLiteral("Current sound effects "));
    QTest::mouseClick(button("btnMainVolTitle"), Qt::LeftButton);
    QCOMPARE(button("btnMainVolTitle")->text(), QStringLiteral("Main Vol"));
}

QTEST_MAIN(TestFunctionBar)
#include "tst_function_bar.moc"
