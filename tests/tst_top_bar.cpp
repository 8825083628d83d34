// The detached top function bar as the user works it: master volume and
// mute, the recall and save dialogs' places, and the link and lock with
// their questions.
#include "LogCapture.h"
#include "OutputRecord.h"
#include "PageState.h"
#include "ScreenHelpers.h"

#include "screenkit/DialogACK.h"
#include "detached/DialogEffCall.h"
#include "detached/AssistSourceDialog.h"
#include "detached/DialogEffSave.h"
#include "detached/InputSourceDialog.h"
#include "detached/UITopFun.h"
#include "pages/eq/DialogOutLink.h"
#include "pages/eq/UIOutHLFilter.h"

#include "device/MacData.h"
#include "device/SpeakerTypes.h"
#include "device/SystemBytes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace {

// A shown top bar with recorders on two of its signals. The bar takes its volume, icons and lock
// text from gMac while it is built, so a test sets that state before it declares a Bar, or calls
// updateUI() afterwards.
struct Bar
{
    UITopFun bar;
    // Members are initialised in declaration order, so bar has to stay above the spies that take
    // its address. What the bar emits inside its own constructor goes unrecorded; what it emits
    // from show() on is counted.
    QSignalSpy updates{&bar, &UITopFun::sendSignalsUpdateChByUITopFun};
    QSignalSpy connects{&bar, &UITopFun::send_Signals_Connect};

    Bar() { bar.show(); }

    QPushButton *button(const char *name) { return child<QPushButton>(&bar, name); }
    QSlider *slider() { return child<QSlider>(&bar, "hsMainVol"); }
    // The lookup gives the same dialog before and after a question has run, so a test can take it
    // first, hand it to answer() and read its position later.
    DialogACK *question() const { return bar.findChild<DialogACK *>(); }
    // Takes the bare picture name, so "mutepress" is compared with :/images/mutepress.png. The
    // tests expect mutepress with sound on, mutenormal when muted and mutemove under the pointer.
    bool showsMuteIcon(const QString &picture)
    {
        return sameIcon(button("btnMainVol")->icon(), QStringLiteral(":/images/%1.png").arg(picture));
    }
};

// A flag of 1 means sound on and 0 means muted, the reverse of what the field name suggests. Only
// the record changes; a bar that already exists shows the new values after updateUI().
void setMaster(int volume, int flag)
{
    const auto lock = gMac.lockRecords();
    gMac.macRec.system.masterVolume = quint16(volume);
    gMac.macRec.system.MainvolMuteFlg = quint8(flag);
}

// Reads volume and flag under one lock, in that order, so {21, 1} is volume 21 with sound on. One
// list lets a single QCOMPARE check both.
QList<int> master()
{
    const auto lock = gMac.lockRecords();
    return {gMac.macRec.system.masterVolume, gMac.macRec.system.MainvolMuteFlg};
}

// Link first, lock second: {0, 1} is locked without a link.
QList<int> linkAndLock()
{
    return {gMac.var.linkOn, gMac.var.lockOn};
}

// Pairs of zero-based output number and speaker type. Outputs not named keep the value init() left
// them.
void setTypes(std::initializer_list<std::pair<int, int>> types)
{
    const auto lock = gMac.lockRecords();
    for (const auto &[ch, type] : types)
        gMac.macRec.system.spkType[ch] = quint8(type);
}

// Every entry of the link table names partner 7, linked.
void fillLinkTable()
{
    // Both numbers differ from the {0, 0} of a cleared entry, so a test can tell an entry that was
    // cleared from one that was not touched.
    for (auto &entry : gMac.var.linkTab)
        entry = LinkEntry{7, 1};
}

// Partner first, linked second. Partner 0 is also a real output number, so only the second value
// tells whether the entry is in force.
QList<int> linkEntry(int ch)
{
    return {gMac.var.linkTab[ch].partner, gMac.var.linkTab[ch].linked};
}

// Answers the bar's next modal question or notice, noting its text and
// whether it ran modally.
struct Answer
{
    QString text;
    bool modal = false;
};

// Call this before the click that opens the dialog: a modal question holds that click until it is
// answered, so nothing after the click could answer it. If no question appears, the result keeps
// its empty text and modal == false, and the test's checks fail on that.
std::shared_ptr<Answer> answer(DialogACK *question, bool confirm)
{
    // Shared because the lambda runs after this function has returned, while the test reads the
    // same object once the click is over.
    auto seen = std::make_shared<Answer>();
    actWhenShown(question, [question, confirm, seen] {
        // Mode and text are read before the button is clicked, since the click closes the dialog.
        seen->modal = QApplication::activeModalWidget() == question;
        seen->text = labelText(question, "lbMsg");
        QTest::mouseClick(child<QPushButton>(question, confirm ? "btnOK" : "btnCancel"), Qt::LeftButton);
    });
    return seen;
}

// Hands the event straight to the widget, so the hover tests do not depend on where the real
// pointer is. sendEvent returns after the event is handled, which lets the icon be checked on the
// next line and the event live on the stack.
void sendEnterOrLeave(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// Qt Test runs each private slot as a test and finds its rows in the slot of the same name plus
// _data, so the two names must be changed together.
class TestTopBar : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void barBuiltWhileMutedEndsUnmuted_data();
    void barBuiltWhileMutedEndsUnmuted();
    void movedSliderStoresAndUnmutes_data();
    void movedSliderStoresAndUnmutes();
    void muteButtonToggles();
    void hoverIconOnlyWithSoundOn_data();
    void hoverIconOnlyWithSoundOn();
    void effectDialogsStandAboveTheCentre();
    void groupsAndEncryptionReachTheHost();
    void noInputDuringATransfer_data();
    void noInputDuringATransfer();

    void confirmedLinkLocksAndLinks();
    void cancelledLinkDialogChangesNothing();
    void linkWithoutPairOnlyTells();
    void linkButtonUnlinksWithoutAsking();
    void lockQuestion_data();
    void lockQuestion();
    void unlockQuestion_data();
    void unlockQuestion();
    void lockRefusedWithoutSpeakerTypes_data();
    void lockRefusedWithoutSpeakerTypes();
    void barUnlinkLeavesNoStaleEntryForTheEqPage();
};

// Runs before each test and again before each data row, because gMac is global and the tests
// change it. The window centre of (800, 500) is what the dialog positions in the tests are worked
// out from.
void TestTopBar::init()
{
    resetPageState();
    gMac.var.winCenterX = 800;
    gMac.var.winCenterY = 500;
}

// Setting the slider to the stored volume runs its handler, which leaves
// the sound on; a volume the slider already shows (0) moves nothing.
void TestTopBar::barBuiltWhileMutedEndsUnmuted_data()
{
    QTest::addColumn<int>("volume");
    // The flag expected once the bar is built. The test itself always stores 0, muted, beforehand.
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("icon");

    QTest::newRow("36, muted") << 36 << 1 << "mutepress";
    QTest::newRow("0, muted: the slider does not move") << 0 << 0 << "mutenormal";
}

void TestTopBar::barBuiltWhileMutedEndsUnmuted()
{
    QFETCH(int, volume);
    QFETCH(int, flag);
    QFETCH(QString, icon);
    setMaster(volume, 0);

    Bar b;
    QCOMPARE(master(), QList<int>({volume, flag}));
    QVERIFY(b.showsMuteIcon(icon));
    QCOMPARE(labelText(&b.bar, "lbMainVol"), QString::number(volume));
    QCOMPARE(b.slider()->value(), volume);

    // The slider already stands at this volume, so updateUI() does not move it, its handler does
    // not run and the muted flag survives. This is the counterpart of the first build, where 36
    // did move the slider.
    setMaster(volume, 0);
    b.bar.updateUI();
    QCOMPARE(master(), QList<int>({volume, 0}));
    QVERIFY(b.showsMuteIcon(QStringLiteral("mutenormal")));
}

void TestTopBar::movedSliderStoresAndUnmutes_data()
{
    QTest::addColumn<int>("flag");
    QTest::newRow("muted") << 0;
    QTest::newRow("sound on") << 1;
}

void TestTopBar::movedSliderStoresAndUnmutes()
{
    QFETCH(int, flag);
    // Building the bar moves the slider from 0 to 20, which would turn a muted flag on. The row's
    // flag is therefore stored only after the build, when updateUI() finds the slider at 20
    // already.
    setMaster(20, 1);
    Bar b;
    setMaster(20, flag);
    b.bar.updateUI();

    b.slider()->setFocus();
    // One key step adds 1, from 20 to 21, and the flag ends at 1 for both rows.
    QTest::keyClick(b.slider(), Qt::Key_Up);
    QCOMPARE(master(), QList<int>({21, 1}));
    QCOMPARE(labelText(&b.bar, "lbMainVol"), QStringLiteral("21"));
    QVERIFY(b.showsMuteIcon(QStringLiteral("mutepress")));

    // End goes to the top of the range, 66. Page Down then gives 65, so a page step is also 1.
    QTest::keyClick(b.slider(), Qt::Key_End);
    QCOMPARE(master(), QList<int>({66, 1}));
    QTest::keyClick(b.slider(), Qt::Key_PageDown);
    QCOMPARE(master(), QList<int>({65, 1}));
}

void TestTopBar::muteButtonToggles()
{
    setMaster(30, 1);
    Bar b;
    // Capture starts after the bar is built and is then cleared, so the comparison below sees just
    // the lines of the two clicks.
    LogCapture log;
    LogCapture::clear();
    b.button("btnMainVol")->click();
    QCOMPARE(master(), QList<int>({30, 0}));
    QVERIFY(b.showsMuteIcon(QStringLiteral("mutenormal")));
    b.button("btnMainVol")->click();
    QCOMPARE(master(), QList<int>({30, 1}));
    QVERIFY(b.showsMuteIcon(QStringLiteral("mutepress")));
    // Each line carries the flag after the toggle: the first click goes from 1 to 0 and logs
    // false.
    QCOMPARE(LogCapture::lines(), QStringList({"MainvolMuteFlg false", "MainvolMuteFlg true"}));
}

void TestTopBar::hoverIconOnlyWithSoundOn_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("left");

    QTest::newRow("sound on") << 1 << "mutemove" << "mutepress";
    QTest::newRow("muted") << 0 << "mutenormal" << "mutenormal";
}

void TestTopBar::hoverIconOnlyWithSoundOn()
{
    QFETCH(int, flag);
    QFETCH(QString, entered);
    QFETCH(QString, left);
    // Volume 0 is where a new slider stands, so building the bar does not run the handler and the
    // muted row is still muted when the pointer enters.
    setMaster(0, flag);
    Bar b;

    sendEnterOrLeave(b.button("btnMainVol"), QEvent::Enter);
    QVERIFY(b.showsMuteIcon(entered));
    sendEnterOrLeave(b.button("btnMainVol"), QEvent::Leave);
    QVERIFY(b.showsMuteIcon(left));
}

// A 400 x 180 dialog's corner lands at (cx - 200, cy - 90 - 180); each one
// hides the other.
void TestTopBar::effectDialogsStandAboveTheCentre()
{
    Bar b;
    auto *recall = b.bar.findChild<DialogEffCall *>();
    auto *save = b.bar.findChild<DialogEffSave *>();

    click(&b.bar, "btnEffectCall");
    QVERIFY(recall->isVisible());
    QCOMPARE(recall->size(), QSize(400, 180));
    // 800 - 200 = 600 across and 500 - 90 - 180 = 230 down, from the centre set in init().
    QCOMPARE(recall->pos(), QPoint(600, 230));
    QVERIFY(save->isHidden());

    click(&b.bar, "btnEffectSave");
    QVERIFY(recall->isHidden());
    QVERIFY(save->isVisible());
    QCOMPARE(save->pos(), QPoint(600, 230));

    click(&b.bar, "btnEffectCall");
    QVERIFY(save->isHidden());
    QVERIFY(recall->isVisible());
}

void TestTopBar::groupsAndEncryptionReachTheHost()
{
    // Set before the bar is built and before any group is called or saved.
    gMac.var.usbConnected = 1;
    Bar b;
    QSignalSpy calls(&b.bar, &UITopFun::callEff);
    QSignalSpy saves(&b.bar, &UITopFun::saveEff);
    QSignalSpy encrypts(&b.bar, &UITopFun::sendUITopFun_Signals_Encrypt);

    click(&b.bar, "btnEffectCall");
    click(b.bar.findChild<DialogEffCall *>(), "btnEFF_4");
    click(&b.bar, "btnEffectSave");
    auto *save = b.bar.findChild<DialogEffSave *>();
    // Choosing a group to save opens a name dialog first; saveEff is expected after that dialog's
    // OK. Only the group number, 2, is checked here, not the name.
    click(save, "btnEFF_2");
    auto *names = save->findChild<QDialog *>(QStringLiteral("DialogInputStr"));
    child<QLineEdit>(names, "leStr")->setText(QStringLiteral("Road"));
    click(names, "BtnOK");
    click(&b.bar, "btnReset");

    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).at(0).toInt(), 4);
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.at(0).at(0).toInt(), 2);
    QCOMPARE(encrypts.size(), 1);
    // Calling, saving and encrypting have signals of their own, so neither the channel update nor
    // the connect signal may appear.
    QCOMPARE(b.updates.size(), 0);
    QCOMPARE(b.connects.size(), 0);
}

// Outputs 0 (type 1) and 1 (type 6) form a pair. The bar's link sets the
// flags alone: lock first, then link, two reports.
void TestTopBar::noInputDuringATransfer_data()
{
    // The names are compared as plain strings in the test. Any name other than "slider", "mute" or
    // "main source" falls through to the auxiliary dialog.
    QTest::addColumn<QString>("control");
    QTest::newRow("volume slider") << "slider";
    QTest::newRow("mute button") << "mute";
    QTest::newRow("main source OK") << "main source";
    QTest::newRow("auxiliary source OK") << "auxiliary source";
}

// While a transfer runs the bar and its source dialogs take nothing: the
// slider and the button show the stored values again, OK acts as Cancel.
void TestTopBar::noInputDuringATransfer()
{
    QFETCH(QString, control);
    setMaster(30, 1);
    Bar b;
    // Muted on purpose: a slider step that got through would leave {31, 1} and a mute click {30,
    // 1}, so either would show in the comparison with {30, 0}. It is stored after the build
    // because the build itself turns the sound on.
    setMaster(30, 0);
    b.bar.updateUI();
    const QList<int> sources{1, 2, 50};
    // Known values in the three source bytes that are compared at the end; each must survive an
    // OK.
    setSystemByte(0, quint8(sources[0]));
    setSystemByte(4, quint8(sources[1]));
    setSystemByte(6, quint8(sources[2]));
    auto *mainSource = b.bar.findChild<InputSourceDialog *>();
    auto *auxiliarySource = b.bar.findChild<AssistSourceDialog *>();
    QSignalSpy mainAnnounced(mainSource, &InputSourceDialog::updateSource);
    QSignalSpy auxiliaryAnnounced(auxiliarySource, &AssistSourceDialog::updateSource);

    // Raised only now, so the build and updateUI() above run normally, and lowered again before
    // the checks.
    gMac.var.progressShown = 1;
    if (control == QLatin1String("slider")) {
        b.slider()->setFocus();
        QTest::keyClick(b.slider(), Qt::Key_Up);
    } else if (control == QLatin1String("mute")) {
        b.button("btnMainVol")->click();
    } else {
        // The cast gives both branches of the conditional the common type QDialog *, which the
        // compiler would not find between two sibling dialog classes.
        QDialog *dialog = control == QLatin1String("main source") ? static_cast<QDialog *>(mainSource) : auxiliarySource;
        dialog->show();
        // Changes the selection, so an OK that was taken would have something new to store and
        // announce.
        QTest::mouseClick(child<QRadioButton>(dialog, "radioButton_3"), Qt::LeftButton);
        if (dialog == auxiliarySource)
            child<QComboBox>(dialog, "cbTypeL")->setCurrentIndex(3);
        click(dialog, "BtnOK");
        QVERIFY(dialog->isHidden());
    }
    gMac.var.progressShown = 0;

    QCOMPARE(master(), QList<int>({30, 0}));
    QCOMPARE(b.slider()->value(), 30);
    QCOMPARE(labelText(&b.bar, "lbMainVol"), QStringLiteral("30"));
    QVERIFY(b.showsMuteIcon(QStringLiteral("mutenormal")));
    QCOMPARE(QList<int>({systemByte(0), systemByte(4), systemByte(6)}), sources);
    QCOMPARE(mainAnnounced.size() + auxiliaryAnnounced.size(), 0);
}

void TestTopBar::confirmedLinkLocksAndLinks()
{
    setTypes({{0, 1}, {1, 6}});
    Bar b;
    auto *dialog = b.bar.findChild<DialogOutLink *>();

    click(&b.bar, "btnLink");
    QVERIFY(dialog->isVisible());
    // Centred on the window centre, unlike the recall and save dialogs, which stand above it. The
    // size is read from the dialog, so a new layout does not break the check.
    QCOMPARE(dialog->pos(), QPoint(800 - dialog->width() / 2, 500 - dialog->height() / 2));
    click(dialog, "btnOK");

    QCOMPARE(linkAndLock(), QList<int>({1, 1}));
    QCOMPARE(b.updates.size(), 2);
    // The bar's link leaves the table alone; the entry still has the value from init().
    QCOMPARE(linkEntry(0), QList<int>({0, 0}));
    QVERIFY(sameIcon(b.button("btnLink")->icon(), QStringLiteral(":/images/outlinkpress.png")));
    QVERIFY(sameIcon(b.button("btnLock")->icon(), QStringLiteral(":/images/outlockpress.png")));
    QCOMPARE(b.button("btnLock")->text(), QStringLiteral("解锁"));
}

void TestTopBar::cancelledLinkDialogChangesNothing()
{
    setTypes({{0, 1}, {1, 6}});
    Bar b;
    auto *dialog = b.bar.findChild<DialogOutLink *>();
    click(&b.bar, "btnLink");
    click(dialog, "btnCancel");
    QVERIFY(dialog->isHidden());
    QCOMPARE(linkAndLock(), QList<int>({0, 0}));
    QCOMPARE(b.updates.size(), 0);
}

void TestTopBar::linkWithoutPairOnlyTells()
{
    // Type 1 on output 0 has no counterpart in type 2 on output 1, while types 1 and 6 do form a
    // pair in the other tests.
    setTypes({{0, 1}, {1, 2}});
    Bar b;
    const auto seen = answer(b.question(), true);
    click(&b.bar, "btnLink");
    QVERIFY(seen->modal);
    QCOMPARE(seen->text, QStringLiteral("没有左右通道可以联调！"));
    QCOMPARE(linkAndLock(), QList<int>({0, 0}));
    QCOMPARE(b.updates.size(), 0);
    QVERIFY(b.bar.findChild<DialogOutLink *>()->isHidden());
}

void TestTopBar::linkButtonUnlinksWithoutAsking()
{
    setTypes({{0, 1}, {1, 6}});
    // Stored before the build so that the bar comes up linked and locked, which the button text
    // below confirms.
    gMac.var.linkOn = 1;
    gMac.var.lockOn = 1;
    fillLinkTable();
    Bar b;
    QCOMPARE(b.button("btnLock")->text(), QStringLiteral("解锁"));

    click(&b.bar, "btnLink");
    QVERIFY(b.question()->isHidden());
    QCOMPARE(linkAndLock(), QList<int>({0, 0}));
    // Unlinking also unlocks, and each of the two changes is reported once.
    QCOMPARE(b.updates.size(), 2);
    QCOMPARE(linkEntry(0), QList<int>({0, 0}));
    QCOMPARE(b.button("btnLock")->text(), QStringLiteral("锁定"));
    QVERIFY(sameIcon(b.button("btnLink")->icon(), QStringLiteral(":/images/outlinknormal.png")));
}

void TestTopBar::lockQuestion_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("reports");
    QTest::newRow("confirmed") << true << 1;
    QTest::newRow("cancelled") << false << 0;
}

void TestTopBar::lockQuestion()
{
    QFETCH(bool, confirm);
    QFETCH(int, reports);
    // One output with a type is enough to lock, and it needs no partner. Locking leaves the link
    // flag at 0, hence {0, 1} after OK.
    setTypes({{5, 31}});
    Bar b;
    const auto seen = answer(b.question(), confirm);
    click(&b.bar, "btnLock");
    QVERIFY(seen->modal);
    QCOMPARE(seen->text, QStringLiteral("确定锁定输出配置吗?"));
    QCOMPARE(b.question()->pos(), QPoint(800 - b.question()->width() / 2, 500 - b.question()->height() / 2));
    QCOMPARE(linkAndLock(), QList<int>({0, confirm ? 1 : 0}));
    QCOMPARE(b.updates.size(), reports);
    QCOMPARE(b.button("btnLock")->text(), confirm ? QStringLiteral("解锁") : QStringLiteral("锁定"));
}

void TestTopBar::unlockQuestion_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// A confirmed unlock: unlock, the link's own unlock, the link; every entry
// below OutMaxCh cleared, the others as they were.
void TestTopBar::unlockQuestion()
{
    QFETCH(bool, confirm);
    setTypes({{0, 1}, {1, 6}});
    gMac.var.linkOn = 1;
    gMac.var.lockOn = 1;
    fillLinkTable();
    Bar b;
    const auto seen = answer(b.question(), confirm);
    click(&b.bar, "btnLock");
    QVERIFY(seen->modal);
    QCOMPARE(seen->text, QStringLiteral("确定解锁输出配置吗?"));

    QCOMPARE(linkAndLock(), confirm ? QList<int>({0, 0}) : QList<int>({1, 1}));
    // A confirmed unlock of a linked set reports three times, against two for the link button in
    // linkButtonUnlinksWithoutAsking(); cancelling reports nothing.
    QCOMPARE(b.updates.size(), confirm ? 3 : 0);
    for (int ch = 0; ch < gMac.OutMaxCh; ++ch)
        QCOMPARE(linkEntry(ch), confirm ? QList<int>({0, 0}) : QList<int>({7, 1}));
    // The table is longer than OutMaxCh. This first entry past the outputs shows where the
    // clearing stops.
    QCOMPARE(linkEntry(gMac.OutMaxCh), QList<int>({7, 1}));
}

void TestTopBar::lockRefusedWithoutSpeakerTypes_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("Chinese") << 0 << QStringLiteral("所有输出配置为空，输出配置不能锁定！?");
    QTest::newRow("English") << 1
                             << "Output configuration could not be locked(All output configuration is empty)";
}

// Only outputs below OutMaxCh count: a type on output 12 locks nothing.
void TestTopBar::lockRefusedWithoutSpeakerTypes()
{
    QFETCH(int, language);
    QFETCH(QString, text);
    setTypes({{12, 1}});
    gMac.var.language = quint16(language);
    Bar b;
    // The notice is answered with OK, and even so nothing may be locked or reported.
    const auto seen = answer(b.question(), true);
    click(&b.bar, "btnLock");
    QCOMPARE(seen->text, text);
    QCOMPARE(linkAndLock(), QList<int>({0, 0}));
    QCOMPARE(b.updates.size(), 0);
}

// Outputs 2 (type 1) and 3 (type 6) linked by the crossover panel, then
// unlinked and linked again by the bar: an EQ edit of output 2 that the EQ
// page follows must leave output 0 alone.
void TestTopBar::barUnlinkLeavesNoStaleEntryForTheEqPage()
{
    setTypes({{2, 1}, {3, 6}});
    {
        // The panel is gone at the end of this block. Its link lives on in gMac, which is where
        // the bar picks it up.
        UIOutHLFilter panel;
        panel.show();
        click(&panel, "btnLink");
        click(panel.findChild<DialogOutLink *>(), "btnOK");
    }
    QCOMPARE(linkEntry(2), QList<int>({3, 1}));
    Bar b;
    // The first click unlinks because the link is on; the second, with the link off again, opens
    // the dialog.
    click(&b.bar, "btnLink");
    QCOMPARE(linkEntry(2), QList<int>({0, 0}));
    click(&b.bar, "btnLink");
    click(b.bar.findChild<DialogOutLink *>(), "btnOK");
    QCOMPARE(linkAndLock(), QList<int>({1, 1}));

    const OutputCh outputZero = storedOutput(0);
    // Gives output 2 a gain that output 0 does not get unless it is copied. The cleared entry of
    // output 2 names partner 0, so following it without regard to its linked flag would overwrite
    // output 0.
    storeOutput(2, [](OutputCh &out) { out.EQ[4].gain = 321; });
    gMac.var.curChannel = 2;
    followLink();
    QVERIFY(sameOutputBytes(storedOutput(0), outputZero));
}

// QTEST_MAIN sets up a QApplication, which the widgets need. The moc include below it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestTopBar)
#include "tst_top_bar.moc"
