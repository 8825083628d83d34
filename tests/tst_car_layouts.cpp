/*
 * Drives the output settings strips and dialog, the speaker panel and the car-layout delay dialog
 * with simulated clicks, keys and wheel turns, and reads the effect from three places: the global
 * gMac, the signals sent, and what the widgets show. A test first puts speaker types, delays and
 * the current output into gMac, then builds the screen, which reads them while it is built or on
 * its refresh call. Edits made through the widgets go back into gMac.macRec. Since the tests share
 * gMac, the order of setup, building and acting matters in them.
 */
#include "LogCapture.h"
#include "PageState.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/Styles.h"
#include "detached/DialogDelayI.h"
#include "detached/DialogOutSettings.h"
#include "detached/UIOSCH.h"
#include "detached/UIOSTitle.h"
#include "detached/UIOutSpeakerDelay.h"
#include "pages/delay/UIDelayItemI.h"
#include "ui_DialogOutSettings.h"

#include "device/MacData.h"
#include "device/SpeakerPositions.h"
#include "device/SpeakerTypes.h"
#include "device/DelayUnits.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The detached car layouts: the output settings strips and dialog, the
// speaker-delay panel that opens it, and the car-layout delay dialog.
class TestCarLayouts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The strips.
    void stripTypedVolume_data();
    void stripTypedVolume();
    void stripShownVolume_data();
    void stripShownVolume();
    void stripWheel_data();
    void stripWheel();
    void stripPhase();
    void stripChannelAndLanguage();

    // The output settings dialog.
    void settingsForm();
    void settingsStrips_data();
    void settingsStrips();
    void settingsTitleAndSize();
    void settingsTypedDelay_data();
    void settingsTypedDelay();
    void settingsShownDelayReturnsNothing();
    void settingsGroupSpread_data();
    void settingsGroupSpread();
    void settingsModeChangeMovesNoDelay();
    void settingsWheel();
    void settingsSpeakerClick_data();
    void settingsSpeakerClick();
    void settingsRowsFollow();
    void settingsUnitChange();
    void settingsCurrentWithoutPosition();

    // Both cars that draw a delay group.
    void drawing_data();
    void drawing();

    // The speaker-delay panel.
    void panelClick_data();
    void panelClick();
    void panelRelays();
    void buildingWritesNothing();

    // The car-layout delay dialog.
    void delayDialogFrame();
    void delayDialogSpeakers();
    void delayDialogGroupRows();
    void delayDialogSpeakerClick();
    void delayDialogSelectSpeakerType();
    void delayDialogMsText();

    // The keyboard in the settings dialog.
    void keysReachTheVolumeAfterADelayEdit();
    void releaseOnTheCarEndsTheDelayKeys();
    void noEditDuringATransfer();
};

namespace {

// Returns null when nothing matches, unlike the helper of the same name in ScreenHelpers.h, which
// ends the test. A QString name selects this one, because the other takes a const char *.
// delayDialogFrame relies on the null to show that an eleventh row does not exist.
template<typename T>
T *child(const QObject *parent, const QString &name)
{
    return parent->findChild<T *>(name);
}

QPushButton *speaker(const QObject *screen, int type)
{
    return child<QPushButton>(screen, speakerButtonName(type));
}

QLineEdit *delayEdit(const QObject *dialog, int type)
{
    return child<QLineEdit>(dialog, QStringLiteral("leSpeakDelay%1").arg(type));
}

// Outputs count from 0 and object names from 1, so output 3 is the strip named OutCh4.
UIOSCH *strip(const QObject *dialog, int ch)
{
    return child<UIOSCH>(dialog, QStringLiteral("OutCh%1").arg(ch + 1));
}

QLineEdit *volumeEdit(const UIOSCH *strip)
{
    return child<QLineEdit>(strip, QStringLiteral("leVol"));
}

// Speaker types of outputs 0, 1, 2, ...; every other output has none.
void setTypes(const QVector<int> &types)
{
    for (int ch = 0; ch < MacRec::channelCount; ++ch)
        gMac.macRec.system.spkType[ch] = quint8(ch < types.size() ? types[ch] : 0);
}

int delayOf(int ch)
{
    return gMac.macRec.output[ch].delay;
}

// Selects the edit's text with the keyboard, types `text` and Return.
void retype(QLineEdit *edit, const QString &text)
{
    // The click comes first because a press in a delay edit also makes its output the current one.
    // Ctrl+A then makes the typed text replace the shown one; without it the keys would be added
    // to a reading such as 2.083.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void clickGroupMode(const DialogOutSettings &dialog, int mode)
{
    QTest::mouseClick(child<QPushButton>(&dialog, QStringLiteral("btnGroup%1").arg(mode + 1)), Qt::LeftButton);
}

bool looksSelected(const UIDelayItemI *row)
{
    return child<QGroupBox>(row, QStringLiteral("groupBox"))->styleSheet() == delayRowSelectedStyle;
}

UIDelayItemI *delayRow(const QObject *dialog, int ch)
{
    return child<UIDelayItemI>(dialog, QStringLiteral("delayCH_%1").arg(ch + 1));
}

// The settings dialog shown and active, so that its edits take the focus.
struct ShownSettings
{
    // The dialog member is built before this body runs and reads gMac at that moment, so a test
    // must set types, delays and the current output before it creates a ShownSettings.
    ShownSettings() { showActive(&dialog); }
    DialogOutSettings dialog;
};

} // namespace

// Leaves the outputs without a speaker type after the reset, so that a test places the positions
// it needs and meets no others in the record.
void TestCarLayouts::init()
{
    resetPageState();
    setTypes({});
}

// Runs after a failed test too, so the output counts of settingsStrips and the running transfer of
// noEditDuringATransfer do not reach the next test. The drawing test counts on 12 outputs in use.
void TestCarLayouts::cleanup()
{
    gMac.OutMaxCh = 12;
    gMac.var.progressShown = 0;
}

// A decibel is ten steps of the stored volume and 600 stands for 0 dB: 3 gives 600 + 30 = 630 and
// -6 gives 540. The result is held between 0 and 660, the -60 and +6 dB ends. Text that gives no
// number leaves both the record and the typed text as they are.
void TestCarLayouts::stripTypedVolume_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");  // -1: unchanged
    QTest::addColumn<QString>("shown");

    QTest::newRow("3dB") << "3dB" << 630 << "3dB";
    QTest::newRow("-6") << "-6" << 540 << "-6dB";
    QTest::newRow("12 stops at +6") << "12" << 660 << "6dB";
    QTest::newRow("-80 stops at -60") << "-80" << 0 << "-60dB";
    // The point is dropped and the digits run together, so 2.5 becomes 25 and meets the upper
    // limit.
    QTest::newRow("+2.5 reads as 25, kept at +6") << "+2.5" << 660 << "6dB";
    QTest::newRow("abc") << "abc" << -1 << "abc";
    QTest::newRow("1-2") << "1-2" << -1 << "1-2";
    QTest::newRow("a lone minus") << "-" << -1 << "-";
}

// Output 2 at 612; a typed value is reported as a channel change.
void TestCarLayouts::stripTypedVolume()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, shown);
    // 612 lies between two whole decibels and no row stores it, so the unchanged cases can be told
    // from the written ones.
    gMac.macRec.output[2].volume = 612;
    UIOSCH row;
    row.setChannel(2);
    QSignalSpy channel(&row, &UIOSCH::send_Signals_Fun_ChannelChange);
    QSignalSpy volume(&row, &UIOSCH::send_Signals_Fun_VolChange);
    retype(volumeEdit(&row), typed);
    QCOMPARE(int(gMac.macRec.output[2].volume), stored < 0 ? 612 : stored);
    QCOMPARE(volumeEdit(&row)->text(), shown);
    QCOMPARE(channel.count(), stored < 0 ? 0 : 1);
    if (stored >= 0)
        QCOMPARE(channel.at(0).at(0).toInt(), 2);
    // A typed value is not reported as a volume change; the wheel in stripWheel does the reverse.
    QCOMPARE(volume.count(), 0);
}

// The shown number is (volume - 600) / 10 cut towards zero: 595 gives 0, 585 gives -15 / 10 = -1
// and 655 gives 5. A value above the range is shown as it is, 700 as 10dB. 65535 is taken as the
// signed value -1, whose -601 / 10 gives -60.
void TestCarLayouts::stripShownVolume_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<QString>("shown");
    QTest::newRow("595") << 595 << "0dB";
    QTest::newRow("604") << 604 << "0dB";
    QTest::newRow("585") << 585 << "-1dB";
    QTest::newRow("655") << 655 << "5dB";
    QTest::newRow("700, above the range") << 700 << "10dB";
    QTest::newRow("65535 reads as -1") << 65535 << "-60dB";
}

// Showing rewrites no byte.
void TestCarLayouts::stripShownVolume()
{
    QFETCH(int, volume);
    QFETCH(QString, shown);
    gMac.macRec.output[0].volume = quint16(volume);
    UIOSCH row;
    QCOMPARE(volumeEdit(&row)->text(), shown);
    row.refresh();
    QCOMPARE(int(gMac.macRec.output[0].volume), volume);
}

// One notch of 120 moves the volume by 10, and the result is held between 0 and 660: 655 + 10
// stops at 660, and 5 - 10 at 0 instead of wrapping round in the unsigned field. A volume of 700
// is brought down to 660 even by an upward turn. The signal goes out also when the value was at
// its limit already, but not with Ctrl held.
void TestCarLayouts::stripWheel_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("stepped");
    QTest::addColumn<int>("emitted");
    QTest::newRow("up") << 600 << 120 << int(Qt::NoModifier) << 610 << 1;
    QTest::newRow("up at 660 stays and still emits") << 660 << 120 << int(Qt::NoModifier) << 660 << 1;
    QTest::newRow("up at 655 stops at 660") << 655 << 120 << int(Qt::NoModifier) << 660 << 1;
    QTest::newRow("down at 5 gives 0") << 5 << -120 << int(Qt::NoModifier) << 0 << 1;
    QTest::newRow("up from 700 comes down to 660") << 700 << 120 << int(Qt::NoModifier) << 660 << 1;
    QTest::newRow("Ctrl held") << 600 << 120 << int(Qt::ControlModifier) << 600 << 0;
}

void TestCarLayouts::stripWheel()
{
    QFETCH(int, volume);
    QFETCH(int, delta);
    QFETCH(int, modifiers);
    QFETCH(int, stepped);
    QFETCH(int, emitted);
    gMac.macRec.output[5].volume = quint16(volume);
    UIOSCH row;
    row.setChannel(5);
    QSignalSpy changed(&row, &UIOSCH::send_Signals_Fun_VolChange);
    QSignalSpy channel(&row, &UIOSCH::send_Signals_Fun_ChannelChange);
    sendWheel(&row, delta, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(int(gMac.macRec.output[5].volume), stepped);
    QCOMPARE(changed.count(), emitted);
    QCOMPARE(channel.count(), 0);
    if (emitted)
        QCOMPARE(changed.at(0).at(0).toInt(), 5);
}

// A stored 2 is drawn as inverted, and the click takes it to 0, not on to 3. The next click writes
// 1, so the strip itself stores 0 and 1 in turn.
void TestCarLayouts::stripPhase()
{
    gMac.macRec.output[3].phaseFlg = 2;  // written elsewhere
    UIOSCH row;
    row.setChannel(3);
    auto *phase = child<QPushButton>(&row, QStringLiteral("btnPhase"));
    QCOMPARE(phase->text(), QStringLiteral("反相"));
    QCOMPARE(phase->styleSheet(), outSettingsPhaseInvertedStyle);
    QSignalSpy changed(&row, &UIOSCH::send_Signals_Fun_PhaseChange);
    QTest::mouseClick(phase, Qt::LeftButton);
    QCOMPARE(int(gMac.macRec.output[3].phaseFlg), 0);
    QCOMPARE(phase->text(), QStringLiteral("正相"));
    QCOMPARE(phase->styleSheet(), outSettingsPhaseNormalStyle);
    QTest::mouseClick(phase, Qt::LeftButton);
    QCOMPARE(int(gMac.macRec.output[3].phaseFlg), 1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 3);
}

// Before setChannel a new strip shows output 0, here 580 or -2dB. The two outputs differ in
// volume, so a reading left over from the old channel would show.
void TestCarLayouts::stripChannelAndLanguage()
{
    gMac.macRec.output[0].volume = 580;
    gMac.macRec.output[11].volume = 630;
    gMac.macRec.output[11].phaseFlg = 1;
    UIOSCH row;
    auto *name = child<QPushButton>(&row, QStringLiteral("btnCh"));
    auto *phase = child<QPushButton>(&row, QStringLiteral("btnPhase"));
    QCOMPARE(name->text(), QStringLiteral("CH-1"));
    QCOMPARE(volumeEdit(&row)->text(), QStringLiteral("-2dB"));
    row.setChannel(11);
    QCOMPARE(name->text(), QStringLiteral("CH-12"));
    QCOMPARE(volumeEdit(&row)->text(), QStringLiteral("3dB"));
    QCOMPARE(phase->text(), QStringLiteral("反相"));

    QSignalSpy channel(&row, &UIOSCH::send_Signals_Fun_ChannelChange);
    QTest::mouseClick(name, Qt::LeftButton);
    QCOMPARE(name->styleSheet(), outSettingsChosenStyle);
    QCOMPARE(channel.count(), 1);
    QCOMPARE(channel.at(0).at(0).toInt(), 11);

    gMac.var.language = 1;
    UIOSTitle title;
    title.updateLanguage();
    QCOMPARE(QStringList({labelText(&title, "lbCh"), labelText(&title, "lbVol"), labelText(&title, "lbPhase")}),
             (QStringList{"CH", "Vol", "Phase"}));
    row.refresh();
    QCOMPARE(phase->text(), QStringLiteral("180°"));
    QCOMPARE(name->text(), QStringLiteral("CH-12"));
    QTest::mouseClick(phase, Qt::LeftButton);
    QCOMPARE(phase->text(), QStringLiteral("0°"));
}

// The form as setupUi leaves it: every position's button and edit on the
// dialog itself, the picture beneath them all.
void TestCarLayouts::settingsForm()
{
    QDialog dialog;
    Ui::DialogOutSettings form;
    form.setupUi(&dialog);
    // Qt keeps children in stacking order with the lowest first, so the first child must be the
    // picture; otherwise it could cover buttons and take their clicks.
    QCOMPARE(dialog.children().first(), form.lbBg);
    for (int type = 1; type <= 29; ++type) {
        // Looks at direct children because the positions below are coordinates of the dialog
        // itself; a button inside another container would be placed relative to that container.
        auto *button = dialog.findChild<QPushButton *>(speakerButtonName(type), Qt::FindDirectChildrenOnly);
        auto *edit =
            dialog.findChild<QLineEdit *>(QStringLiteral("leSpeakDelay%1").arg(type), Qt::FindDirectChildrenOnly);
        QVERIFY2(button && edit, qPrintable(speakerButtonName(type)));
        QCOMPARE(button->size(), QSize(40, 40));
        QCOMPARE(edit->text(), type == 22 ? QStringLiteral("0.000") : QString());
    }
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("speak30")));
    QCOMPARE(form.speak1->pos(), QPoint(250, 40));
    QCOMPARE(form.leSpeakDelay20->geometry(), QRect(570, 460, 80, 40));
    QCOMPARE(form.leSpeakDelay21->geometry(), QRect(370, 20, 80, 21));
    QCOMPARE(form.speak28->pos(), QPoint(210, 250));
    QCOMPARE(form.leSpeakDelay29->geometry(), QRect(610, 250, 80, 40));
    QCOMPARE(form.cbDelayUnit->itemText(0), QStringLiteral("  毫秒"));
    QCOMPARE(form.cbDelayUnit->itemText(2), QStringLiteral("  英寸"));
    QVERIFY(form.TitleQW);
    for (int k = 1; k <= 16; ++k)
        QVERIFY(dialog.findChild<UIOSCH *>(QStringLiteral("OutCh%1").arg(k)));
}

void TestCarLayouts::settingsStrips_data()
{
    QTest::addColumn<int>("outputs");
    QTest::addColumn<int>("shown");
    QTest::newRow("6") << 6 << 6;
    QTest::newRow("8") << 8 << 8;
    QTest::newRow("10") << 10 << 10;
    QTest::newRow("12") << 12 << 12;
    QTest::newRow("16") << 16 << 16;
    // A count other than 6, 8, 10, 12 or 16 hides nothing, so the expected number is 16, not 7.
    QTest::newRow("7 keeps all") << 7 << 16;
}

void TestCarLayouts::settingsStrips()
{
    QFETCH(int, outputs);
    QFETCH(int, shown);
    gMac.OutMaxCh = quint16(outputs);
    DialogOutSettings dialog;
    for (int ch = 0; ch < 16; ++ch) {
        // isHidden asks whether the strip itself was hidden. isVisible would be false for all of
        // them, as the dialog is not shown.
        QCOMPARE(strip(&dialog, ch)->isHidden(), ch >= shown);
        QCOMPARE(child<QPushButton>(strip(&dialog, ch), QStringLiteral("btnCh"))->text(),
                 QStringLiteral("CH-%1").arg(ch + 1));
    }
}

void TestCarLayouts::settingsTitleAndSize()
{
    DialogOutSettings dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("通道设置"));
    QCOMPARE(dialog.minimumSize(), QSize(800, 675));
    QCOMPARE(dialog.maximumSize(), QSize(800, 675));
    QCOMPARE(dialog.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QCOMPARE(child<QPushButton>(&dialog, QStringLiteral("btnGroup1"))->styleSheet(), outSettingsChosenStyle);
    QCOMPARE(child<QPushButton>(&dialog, QStringLiteral("btnGroup2"))->styleSheet(), outSettingsPlainStyle);
    gMac.var.language = 1;
    dialog.updateLanguage();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Channel settings"));
    QCOMPARE(child<QPushButton>(&dialog, QStringLiteral("btnGroup4"))->text(), QStringLiteral("Full stage"));
    QCOMPARE(child<QComboBox>(&dialog, QStringLiteral("cbDelayUnit"))->itemText(1), QStringLiteral("cm"));
    QCOMPARE(labelText(&dialog, "lbgroup"), QStringLiteral("Group"));
}

// A millisecond is 48 samples: 5 gives 240 and 20 gives 960, the upper limit, where 25 stops as
// well. A negative entry gives 0. The shown text follows the stored samples, so 25 turns into
// 20.000. Refused input, such as a fraction or a number too large for int, changes no delay and
// stays in the edit as typed.
void TestCarLayouts::settingsTypedDelay_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("samples");  // -1: unchanged
    QTest::addColumn<QString>("shown");

    QTest::newRow("5 ms") << 0 << "5" << 240 << "5.000";
    QTest::newRow("5.5 ms is no whole number") << 0 << "5.5" << -1 << "5.5";
    QTest::newRow("20 ms") << 0 << "20" << 960 << "20.000";
    QTest::newRow("25 ms") << 0 << "25" << 960 << "20.000";
    QTest::newRow("-3 ms") << 0 << "-3" << 0 << "0.000";
    QTest::newRow("1 cm") << 1 << "1" << 2 << "1";
    QTest::newRow("692 cm") << 1 << "692" << 960 << "692";
    QTest::newRow("0 inch") << 2 << "0" << 1 << "0";
    QTest::newRow("272 inch") << 2 << "272" << 959 << "272";
    QTest::newRow("273 inch") << 2 << "273" << 960 << "273";
    QTest::newRow("a number beyond int") << 0 << "99999999999" << -1 << "99999999999";
}

// Position 4 on output 3 at 100 samples; one Return runs its slot once.
void TestCarLayouts::settingsTypedDelay()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(int, samples);
    QFETCH(QString, shown);
    setTypes({0, 0, 0, 4});
    gMac.macRec.output[3].delay = 100;
    ShownSettings shownDialog;
    DialogOutSettings &dialog = shownDialog.dialog;
    // Sets the unit before the typing, since the typed number is read in the chosen unit: 273 is
    // 960 samples in inches but far over the limit in milliseconds.
    child<QComboBox>(&dialog, QStringLiteral("cbDelayUnit"))->setCurrentIndex(unit);
    QSignalSpy delay(&dialog, &DialogOutSettings::send_Signals_Fun_DelayChange);
    retype(delayEdit(&dialog, 4), typed);
    QCOMPARE(delayOf(3), samples < 0 ? 100 : samples);
    QCOMPARE(delayEdit(&dialog, 4)->text(), shown);
    QCOMPARE(delay.count(), samples < 0 ? 0 : 1);
}

void TestCarLayouts::settingsShownDelayReturnsNothing()
{
    setTypes({0, 4});
    // 241 / 48 is 5.0208, shown as 5.021. Like the typed 5.5 of the rows above, that text is no
    // whole number, so Return on the untouched edit stores nothing and sends nothing; a cut to 5
    // would write 240.
    gMac.macRec.output[1].delay = 241;
    ShownSettings shownDialog;
    DialogOutSettings &dialog = shownDialog.dialog;
    QCOMPARE(delayEdit(&dialog, 4)->text(), QStringLiteral("5.021"));
    QSignalSpy delay(&dialog, &DialogOutSettings::send_Signals_Fun_DelayChange);
    QTest::mouseClick(delayEdit(&dialog, 4), Qt::LeftButton);
    QTest::keyClick(delayEdit(&dialog, 4), Qt::Key_Return);
    QCOMPARE(delayOf(1), 241);
    QCOMPARE(delay.count(), 0);
}

void TestCarLayouts::settingsGroupSpread_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("position");
    QTest::addColumn<QVector<int>>("moved");  // outputs given the typed delay

    // Outputs 0..7 carry 3, 1, 11, 6, 25, 26, 27, 15.
    QTest::newRow("whole stage from 3") << 3 << 3 << QVector<int>{0, 1, 2, 7};
    // Types 11 and 15 move with 3 in the whole stage but not in the front one, and 6 stays out of
    // both.
    QTest::newRow("front stage from 3") << 0 << 3 << QVector<int>{0, 1};
    QTest::newRow("subwoofer from 25") << 2 << 25 << QVector<int>{4, 5};
    // Types 25 and 26 move together; 27 moves by itself even in this mode.
    QTest::newRow("subwoofer from 27") << 2 << 27 << QVector<int>{6};
    QTest::newRow("none from 3") << 4 << 3 << QVector<int>{0};
}

// The members get the same delay, and their edits show it.
void TestCarLayouts::settingsGroupSpread()
{
    QFETCH(int, mode);
    QFETCH(int, position);
    QFETCH(QVector<int>, moved);
    const QVector<int> types{3, 1, 11, 6, 25, 26, 27, 15};
    setTypes(types);
    // The delays 0, 10, 20 up to 70 differ from one another and from the typed 240, so an output
    // moved by mistake shows.
    for (int ch = 0; ch < 8; ++ch)
        gMac.macRec.output[ch].delay = quint16(10 * ch);
    ShownSettings shownDialog;
    DialogOutSettings &dialog = shownDialog.dialog;
    // The mode is chosen through its button and must be set before the typing, as the spread
    // happens when Return is taken.
    clickGroupMode(dialog, mode);
    QCOMPARE(gMac.var.delayGroupMode, mode);
    retype(delayEdit(&dialog, position), QStringLiteral("5"));
    for (int ch = 0; ch < 8; ++ch) {
        QCOMPARE(delayOf(ch), moved.contains(ch) ? 240 : 10 * ch);
        QCOMPARE(delayEdit(&dialog, types[ch])->text(), moved.contains(ch) ? QStringLiteral("5.000")
                                                                            : delayText(10 * ch, 0));
    }
}

void TestCarLayouts::settingsModeChangeMovesNoDelay()
{
    setTypes({1, 2, 3});
    gMac.macRec.output[0].delay = 10;
    gMac.macRec.output[1].delay = 20;
    gMac.macRec.output[2].delay = 30;
    gMac.var.curChannel = 1;
    DialogOutSettings dialog;
    QSignalSpy channel(&dialog, &DialogOutSettings::send_Signals_Fun_ChannelChange);
    clickGroupMode(dialog, 3);
    QCOMPARE(child<QPushButton>(&dialog, QStringLiteral("btnGroup4"))->styleSheet(), outSettingsChosenStyle);
    QCOMPARE(child<QPushButton>(&dialog, QStringLiteral("btnGroup1"))->styleSheet(), outSettingsPlainStyle);
    QCOMPARE(QVector<int>({delayOf(0), delayOf(1), delayOf(2)}), (QVector<int>{10, 20, 30}));
    // The dialog reports the current output although no delay changed. Output 1 is current rather
    // than 0, so a fixed 0 in the signal would be noticed.
    QCOMPARE(channel.count(), 1);
    QCOMPARE(channel.at(0).at(0).toInt(), 1);
    // The mode lives on with the program, not the dialog.
    DialogOutSettings another;
    QCOMPARE(gMac.var.delayGroupMode, 3);
}

void TestCarLayouts::settingsWheel()
{
    setTypes({8, 7, 16});
    for (int ch = 0; ch < 3; ++ch)
        gMac.macRec.output[ch].delay = 100;
    ShownSettings shownDialog;
    DialogOutSettings &dialog = shownDialog.dialog;
    QSignalSpy delay(&dialog, &DialogOutSettings::send_Signals_Fun_DelayChange);
    auto *car = child<QLabel>(&dialog, QStringLiteral("lbBg"));

    sendWheel(&dialog, 120);
    QCOMPARE(delayOf(0), 100);  // before any delay edit had the focus

    // The press picks output 1 for the wheel; from then on a turn over the dialog itself moves
    // that output's delay, one sample a notch.
    QTest::mouseClick(delayEdit(&dialog, 7), Qt::LeftButton);
    QCOMPARE(int(gMac.var.curChannel), 1);
    sendWheel(&dialog, 120);
    sendWheel(&dialog, 120);
    QCOMPARE(delayOf(1), 102);
    QCOMPARE(delayOf(0), 102);  // front stage: 8 with 7
    QCOMPARE(delayOf(2), 100);
    QCOMPARE(delayEdit(&dialog, 8)->text(), delayText(102, 0));
    sendWheel(&dialog, -120, Qt::ControlModifier);
    QCOMPARE(delayOf(1), 102);
    // Two notches give two signals, though both outputs moved with each; the turn with Ctrl gives
    // none.
    QCOMPARE(delay.count(), 2);

    // A release inside the selected edit keeps the wheel, one on the car ends it.
    const QPoint inside = delayEdit(&dialog, 7)->geometry().bottomRight() + QPoint(1, 1);
    // bottomRight is the last point inside the edit, so adding (1, 1) goes just past the corner,
    // and that point still counts as inside. The release is sent to the dialog itself and
    // therefore carries the dialog's own coordinates, the ones geometry() uses.
    sendMouse(&dialog, QEvent::MouseButtonRelease, inside, dialog.mapToGlobal(inside), Qt::LeftButton, Qt::NoButton);
    sendWheel(&dialog, -120);
    QCOMPARE(delayOf(1), 101);
    QTest::mouseClick(car, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    sendWheel(&dialog, -120);
    QCOMPARE(delayOf(1), 101);
    QCOMPARE(delay.count(), 3);

    // A press into the edit that kept the focus picks it again.
    QTest::mouseClick(delayEdit(&dialog, 7), Qt::LeftButton);
    sendWheel(&dialog, -120);
    QCOMPARE(delayOf(1), 100);
}

void TestCarLayouts::settingsSpeakerClick_data()
{
    QTest::addColumn<QVector<int>>("types");
    // In these bytes 0 is muted and other values sound, the reverse of what the field's name
    // suggests. A click turns 7 into 0 and 0 into 1.
    QTest::addColumn<QVector<int>>("sounds");  // muteFlg of outputs 0, 1, ...
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QVector<int>>("after");
    QTest::addColumn<QString>("icon");  // of the clicked position afterwards

    QTest::newRow("off to on") << QVector<int>{1, 12} << QVector<int>{1, 0} << 12 << QVector<int>{1, 1}
                               << ":/images/left_normal.png";
    QTest::newRow("7 counts as on") << QVector<int>{1, 12} << QVector<int>{1, 7} << 12 << QVector<int>{1, 0}
                                    << ":/images/left_normal_mute.png";
    QTest::newRow("the current output's position") << QVector<int>{1, 12} << QVector<int>{1, 1} << 1
                                                   << QVector<int>{0, 1} << ":/images/left_press_mute.png";
    // Two outputs of type 9: the click acts on the first, the icon shows the last.
    QTest::newRow("two outputs of one type") << QVector<int>{1, 9, 9} << QVector<int>{1, 1, 1} << 9
                                             << QVector<int>{1, 0, 1} << ":/images/right_normal.png";
}

// Output 0 is current and stays so.
void TestCarLayouts::settingsSpeakerClick()
{
    QFETCH(QVector<int>, types);
    QFETCH(QVector<int>, sounds);
    QFETCH(int, clicked);
    QFETCH(QVector<int>, after);
    QFETCH(QString, icon);
    setTypes(types);
    for (int ch = 0; ch < sounds.size(); ++ch)
        gMac.macRec.output[ch].muteFlg = quint8(sounds[ch]);
    DialogOutSettings dialog;
    QSignalSpy volume(&dialog, &DialogOutSettings::send_Signals_Fun_VolChange);
    QTest::mouseClick(speaker(&dialog, clicked), Qt::LeftButton);
    for (int ch = 0; ch < after.size(); ++ch)
        QCOMPARE(int(gMac.macRec.output[ch].muteFlg), after[ch]);
    QVERIFY(sameIcon(speaker(&dialog, clicked)->icon(), icon));
    QCOMPARE(int(gMac.var.curChannel), 0);
    QCOMPARE(child<QPushButton>(strip(&dialog, 0), QStringLiteral("btnCh"))->styleSheet(), outSettingsChosenStyle);
    // The signal carries the current output 0, even where the click switched the sound of another
    // one.
    QCOMPARE(volume.count(), 1);
    QCOMPARE(volume.at(0).at(0).toInt(), 0);
}

void TestCarLayouts::settingsRowsFollow()
{
    setTypes({1, 2, 0, 0, 7});
    // 48 samples are 1 ms. The two side readings give the delay in the units that the box does not
    // have chosen, here centimetres, shown as 35, and inches.
    gMac.macRec.output[0].delay = 48;
    gMac.macRec.output[4].delay = 96;
    DialogOutSettings dialog;
    QCOMPARE(labelText(&dialog, "lbChannelSpeakType"), speakerPositionName(1));
    QCOMPARE(labelText(&dialog, "lbDelayVal1"), QStringLiteral("35"));
    QCOMPARE(labelText(&dialog, "lbDelayUnit2"), QStringLiteral("英寸"));

    // Writes both signals into one list, because two spies would give their counts but not which
    // came first.
    QStringList order;
    for (auto signal : {&DialogOutSettings::send_Signals_Fun_ChannelChange,
                        &DialogOutSettings::send_Signals_Fun_PhaseChange}) {
        connect(&dialog, signal, &dialog, [&order, signal](int ch) {
            order << QStringLiteral("%1 %2")
                         .arg(signal == &DialogOutSettings::send_Signals_Fun_PhaseChange ? "phase" : "channel")
                         .arg(ch);
        });
    }
    // A phase change makes its output current; the readings stay.
    QTest::mouseClick(child<QPushButton>(strip(&dialog, 4), QStringLiteral("btnPhase")), Qt::LeftButton);
    QCOMPARE(order, (QStringList{"phase 4", "channel 4"}));
    QCOMPARE(int(gMac.var.curChannel), 4);
    QVERIFY(sameIcon(speaker(&dialog, 7)->icon(), QStringLiteral(":/images/right_press.png")));
    QVERIFY(sameIcon(speaker(&dialog, 1)->icon(), QStringLiteral(":/images/left_normal.png")));
    QCOMPARE(child<QPushButton>(strip(&dialog, 4), QStringLiteral("btnCh"))->styleSheet(), outSettingsChosenStyle);
    QCOMPARE(child<QPushButton>(strip(&dialog, 0), QStringLiteral("btnCh"))->styleSheet(), outSettingsPlainStyle);
    // These labels still describe output 0 although output 4 is current; the click on a channel
    // button below moves them.
    QCOMPARE(labelText(&dialog, "lbChannelSpeakType"), speakerPositionName(1));
    QCOMPARE(labelText(&dialog, "lbDelayVal1"), QStringLiteral("35"));

    // A channel button brings them along.
    order.clear();
    QTest::mouseClick(child<QPushButton>(strip(&dialog, 1), QStringLiteral("btnCh")), Qt::LeftButton);
    QCOMPARE(order, QStringList{"channel 1"});
    QCOMPARE(labelText(&dialog, "lbChannelSpeakType"), speakerPositionName(2));
    QCOMPARE(labelText(&dialog, "lbDelayVal1"), QStringLiteral("0"));
    QCOMPARE(child<QPushButton>(strip(&dialog, 4), QStringLiteral("btnCh"))->styleSheet(), outSettingsPlainStyle);
}

void TestCarLayouts::settingsUnitChange()
{
    setTypes({5, 10});
    // 72 / 48 is 1.5 ms, shown as 52 cm. The longest delay, 960, is shown as 692 cm or 273 inches,
    // the same pairs that settingsTypedDelay takes as input.
    gMac.macRec.output[0].delay = 72;
    gMac.macRec.output[1].delay = 960;
    DialogOutSettings dialog;
    QCOMPARE(delayEdit(&dialog, 5)->text(), QStringLiteral("1.500"));
    auto *units = child<QComboBox>(&dialog, QStringLiteral("cbDelayUnit"));
    units->setCurrentIndex(1);
    QCOMPARE(delayEdit(&dialog, 5)->text(), QStringLiteral("52"));
    QCOMPARE(delayEdit(&dialog, 10)->text(), QStringLiteral("692"));
    // The side readings swap as the unit changes: with centimetres chosen they are milliseconds
    // and inches, with inches chosen centimetres and milliseconds.
    QCOMPARE((QStringList{labelText(&dialog, "lbDelayUnit1"), labelText(&dialog, "lbDelayVal1"),
                          labelText(&dialog, "lbDelayUnit2"), labelText(&dialog, "lbDelayVal2")}),
             (QStringList{"毫秒", "1.500", "英寸", "20"}));
    units->setCurrentIndex(2);
    QCOMPARE(delayEdit(&dialog, 10)->text(), QStringLiteral("273"));
    QCOMPARE((QStringList{labelText(&dialog, "lbDelayUnit1"), labelText(&dialog, "lbDelayUnit2")}),
             (QStringList{"厘米", "毫秒"}));
    QCOMPARE(delayOf(0), 72);
    QCOMPARE(delayOf(1), 960);
    // The choice in the dialog's box is its own: the shared unit in gMac keeps its value, so a
    // screen that reads it stays in its unit.
    QCOMPARE(int(gMac.var.delayUnit), 0);
}

void TestCarLayouts::settingsCurrentWithoutPosition()
{
    // Output 2 has no type, and output 3 has type 33, past the 29 positions that are drawn. Even
    // with the whole stage chosen, a current output without a button forms no group, so the icons
    // of 1 and 6 stay unpressed.
    setTypes({1, 6, 0, 33});
    for (int current : {2, 3}) {
        gMac.var.curChannel = quint16(current);
        gMac.var.delayGroupMode = PositionGroupWhole;
        DialogOutSettings dialog;
        QVERIFY(sameIcon(speaker(&dialog, 1)->icon(), QStringLiteral(":/images/left_normal.png")));
        QVERIFY(sameIcon(speaker(&dialog, 6)->icon(), QStringLiteral(":/images/right_normal.png")));
        // Type 33 has no button but still has a name to show; type 0 is shown as empty.
        QCOMPARE(labelText(&dialog, "lbChannelSpeakType"),
                 current == 2 ? QStringLiteral("空") : speakerPositionName(33));
    }
    gMac.var.language = 1;
    gMac.var.curChannel = 2;
    DialogOutSettings dialog;
    QCOMPARE(labelText(&dialog, "lbChannelSpeakType"), QStringLiteral("Null"));
}

void TestCarLayouts::drawing_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QVector<int>>("types");  // of outputs 0, 1, 2, ...
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector<int>>("muted");  // outputs
    QTest::addColumn<QVector<int>>("pressed");

    const QVector<int> spread{1, 3, 6};
    const QVector<int> low{25, 26, 27};
    // Outputs 12, 13 and 14 carry 9, 10 and 2, past the 12 in use, so those three positions must
    // stay hidden.
    const QVector<int> past{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 2};
    for (const QString screen : {"panel", "settings"}) {
        // Starts a row with the screen's name as both prefix and first column, so the same list of
        // cases runs on the panel and on the dialog. The calls below add the remaining five
        // columns.
        const auto row = [&screen](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(screen + QStringLiteral(": ") + QLatin1String(name))) << screen;
        };
        row("front stage") << spread << 1 << 0 << QVector<int>{} << QVector<int>{1, 3};
        row("whole stage") << spread << 1 << 3 << QVector<int>{} << QVector<int>{1, 3};
        row("none") << spread << 1 << 4 << QVector<int>{} << QVector<int>{3};
        // An unknown mode falls back to no group: the current position alone is pressed.
        row("an unknown mode") << spread << 1 << 7 << QVector<int>{} << QVector<int>{3};
        row("subwoofer with 27 current") << low << 2 << 2 << QVector<int>{} << QVector<int>{27};
        row("subwoofer with 26 current") << low << 1 << 2 << QVector<int>{0} << QVector<int>{25, 26};
        row("muted current 21") << QVector<int>{1, 21} << 1 << 3 << QVector<int>{1} << QVector<int>{21};
        row("muted group members") << spread << 0 << 0 << QVector<int>{0, 1, 2} << QVector<int>{1, 3};
        row("outputs past those in use") << past << 0 << 0 << QVector<int>{} << QVector<int>{1};
        row("a type beyond the table") << QVector<int>{200, 4} << 0 << 0 << QVector<int>{} << QVector<int>{};
    }
}

// Shown: the types carried by outputs in use; each icon from its side, its
// state and its output's sound.
void TestCarLayouts::drawing()
{
    QFETCH(QString, screen);
    QFETCH(QVector<int>, types);
    QFETCH(int, current);
    QFETCH(int, mode);
    QFETCH(QVector<int>, muted);
    QFETCH(QVector<int>, pressed);
    setTypes(types);
    for (int ch : muted)
        gMac.macRec.output[ch].muteFlg = 0;
    gMac.var.curChannel = quint16(current);
    gMac.var.delayGroupMode = mode;
    std::unique_ptr<QWidget> shown;
    if (screen == "panel") {
        // The panel waits for refreshSpeakers before it draws, while the settings dialog draws as
        // it is built.
        auto panel = std::make_unique<UIOutSpeakerDelay>();
        panel->refreshSpeakers();
        shown = std::move(panel);
    } else {
        shown = std::make_unique<DialogOutSettings>();
    }
    for (int type = 1; type <= 29; ++type) {
        // Where two outputs share a type the last one decides the icon, hence lastIndexOf. A type
        // found at output 12 or above counts as not carried.
        const int ch = types.lastIndexOf(type);
        const bool carried = ch >= 0 && ch < 12;
        QCOMPARE(speaker(shown.get(), type)->isHidden(), !carried);
        if (screen == "settings")
            QCOMPARE(delayEdit(shown.get(), type)->isHidden(), !carried);
        if (carried)
            QVERIFY2(sameIcon(speaker(shown.get(), type)->icon(),
                              speakerIconPath(type, pressed.contains(type), !muted.contains(ch))),
                     qPrintable(speakerButtonName(type)));
    }
}

void TestCarLayouts::panelClick_data()
{
    QTest::addColumn<QVector<int>>("types");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("current");
    QTest::newRow("output 3 of type 7") << QVector<int>{0, 0, 0, 7} << 7 << 3;
    QTest::newRow("outputs 2 and 5 of type 11") << QVector<int>{0, 0, 11, 0, 0, 11} << 11 << 2;
    QTest::newRow("no output of type 25") << QVector<int>{0, 0, 0, 7} << 25 << 0;
}

// The panel draws nothing before its owner asks: every position can be
// clicked. The dialog runs modally on the output.
void TestCarLayouts::panelClick()
{
    QFETCH(QVector<int>, types);
    QFETCH(int, clicked);
    QFETCH(int, current);
    setTypes(types);
    // 9 is none of the expected results, so each row shows that the click set the current output,
    // also where it falls back to 0.
    gMac.var.curChannel = 9;
    UIOutSpeakerDelay panel;
    showActive(&panel);
    // The panel owns its dialog from the start, so it can be found and given its answer before the
    // click that opens it.
    auto *dialog = panel.findChild<DialogOutSettings *>();
    QSignalSpy channel(&panel, &UIOutSpeakerDelay::send_Fun_ChannelChange);
    bool ranModally = false;
    int currentWhileOpen = -1;
    // Set up before the click, because the click does not return until the dialog's modal run
    // ends. The lambda notes the current output while the dialog is open, which shows that the
    // switch came before the opening, then rejects the dialog. Its captures by reference stay
    // valid, as the run ends inside this function.
    actWhenShown(dialog, [&] {
        ranModally = QApplication::activeModalWidget() == dialog;
        currentWhileOpen = gMac.var.curChannel;
        dialog->reject();
    });
    LogCapture log;
    LogCapture::clear();
    QTest::mouseClick(speaker(&panel, clicked), Qt::LeftButton);
    QVERIFY(ranModally);
    QCOMPARE(currentWhileOpen, current);
    QCOMPARE(int(gMac.var.curChannel), current);
    QCOMPARE(channel.count(), 1);
    const QString line = QStringLiteral("UIOutSpeakerDelay ch: %1 SpeakType: %2").arg(current).arg(clicked);
    QVERIFY2(LogCapture::lines().contains(line), qPrintable(line));
    QCOMPARE(LogCapture::categoryOf(line), QStringLiteral("talvek.screens"));
}

void TestCarLayouts::panelRelays()
{
    setTypes({1, 2, 3, 4, 5});
    UIOutSpeakerDelay panel;
    auto *dialog = panel.findChild<DialogOutSettings *>();
    QSignalSpy channel(&panel, &UIOutSpeakerDelay::send_Fun_ChannelChange);
    QSignalSpy volume(&panel, &UIOutSpeakerDelay::send_Fun_VolChange);
    QSignalSpy delay(&panel, &UIOutSpeakerDelay::send_Fun_DelayChange);
    QSignalSpy phase(&panel, &UIOutSpeakerDelay::send_Fun_PhaseChange);
    sendWheel(strip(dialog, 4), 120);
    QCOMPARE(int(gMac.var.curChannel), 4);
    QCOMPARE(volume.count(), 1);
    // The panel's volume signal carries no output index, unlike the dialog's.
    QVERIFY(volume.at(0).isEmpty());
    QCOMPARE(channel.count(), 1);  // the dialog reports the current output too

    retype(delayEdit(dialog, 2), QStringLiteral("3"));
    QCOMPARE(delay.count(), 1);
    // The sum is still the 1 from the wheel turn, so the delay edit sent neither a volume nor a
    // phase signal.
    QCOMPARE(volume.count() + phase.count(), 1);
}

// Out-of-range bytes read nowhere outside a table and no display rewrites
// them.
void TestCarLayouts::buildingWritesNothing()
{
    // Types 200, 36 and 255 have no button, volume 700 and delay 1000 lie above the limits of 660
    // and 960, and the two flags are neither 0 nor 1. The current output 3 has type 255, so the
    // drawing of the current position meets such a value too.
    setTypes({200, 36, 7, 255, 29});
    gMac.macRec.output[0].volume = 700;
    gMac.macRec.output[1].delay = 1000;
    gMac.macRec.output[2].phaseFlg = 9;
    gMac.macRec.output[2].muteFlg = 5;
    gMac.var.curChannel = 3;
    const QByteArray before = recordBytes(gMac.macRec);
    UIOutSpeakerDelay panel;
    panel.refreshSpeakers();
    panel.updateLanguage();
    DialogDelayI delays;
    delays.flashPage();
    // An output index past the 16 strips, for a dialog that is built with it and one that is
    // refreshed with it.
    gMac.var.curChannel = 20;
    DialogOutSettings past;
    delays.flashPage();
    QCOMPARE(recordBytes(gMac.macRec), before);
    for (int type = 1; type <= 29; ++type)
        QCOMPARE(speaker(&panel, type)->isHidden(), type != 7 && type != 29);
}

void TestCarLayouts::delayDialogFrame()
{
    DialogDelayI dialog;
    QCOMPARE(dialog.windowFlags(), framelessWindowFlags());
    // The number pins the flags on their own, since the line above would still pass if the shared
    // helper changed.
    QCOMPARE(int(dialog.windowFlags()), 0xE801);
    QCOMPARE(dialog.minimumSize(), QSize(1111, 711));
    QCOMPARE(dialog.maximumSize(), QSize(1111, 711));
    showActive(&dialog);
    QVERIFY(child<QPushButton>(&dialog, QStringLiteral("btnMin"))->isVisible());
    QVERIFY(child<QPushButton>(&dialog, QStringLiteral("btnMax"))->isVisible());
    QCOMPARE(labelText(&dialog, "lbTitle"), QStringLiteral("延时"));
    gMac.var.language = 1;
    dialog.flashPage();
    QCOMPARE(labelText(&dialog, "lbTitle"), QStringLiteral("TCR"));
    for (int ch = 0; ch < 10; ++ch)
        QCOMPARE(child<QPushButton>(delayRow(&dialog, ch), QStringLiteral("btnCH"))->text(),
                 QStringLiteral("OUT%1").arg(ch + 1));
    QVERIFY(!delayRow(&dialog, 10));
    // Rows of odd outputs on the left, of even ones on the right.
    QVERIFY(child<QGroupBox>(&dialog, QStringLiteral("gbDL"))->isAncestorOf(delayRow(&dialog, 8)));
    QVERIFY(child<QGroupBox>(&dialog, QStringLiteral("gbDR"))->isAncestorOf(delayRow(&dialog, 9)));
}

void TestCarLayouts::delayDialogSpeakers()
{
    // Type 21 sits on output 1, muted, and on output 4, sounding; neither is current, so the last
    // one gives the icon. Type 27 on output 3 is current and muted.
    setTypes({4, 21, 0, 27, 21});
    gMac.macRec.output[1].muteFlg = 0;
    gMac.macRec.output[3].muteFlg = 0;
    gMac.var.curChannel = 3;
    gMac.var.delayGroupMode = PositionGroupWhole;  // not drawn here
    DialogDelayI dialog;
    showActive(&dialog);
    // Before the first flashPage the dialog shows the 29 positions with one neutral icon; the
    // types and the mute state play no part yet.
    for (int type = 1; type <= 29; ++type) {
        QVERIFY(speaker(&dialog, type)->isVisible());
        QVERIFY(sameIcon(speaker(&dialog, type)->icon(), QStringLiteral(":/images/top_normal.png")));
    }
    dialog.flashPage();
    for (int type = 1; type <= 29; ++type)
        QCOMPARE(speaker(&dialog, type)->isVisible(), type == 4 || type == 21 || type == 27);
    QVERIFY(sameIcon(speaker(&dialog, 4)->icon(), QStringLiteral(":/images/left_normal.png")));
    QVERIFY(sameIcon(speaker(&dialog, 21)->icon(), QStringLiteral(":/images/top_normal.png")));  // the last of two
    QVERIFY(sameIcon(speaker(&dialog, 27)->icon(), QStringLiteral(":/images/down_press_mute.png")));

    gMac.var.curChannel = 2;  // no position
    dialog.updateSelection();
    QVERIFY(sameIcon(speaker(&dialog, 27)->icon(), QStringLiteral(":/images/down_normal_mute.png")));
}

void TestCarLayouts::delayDialogGroupRows()
{
    gMac.var.curChannel = 3;
    // Group 2 holds outputs 3, 5, 8 and 11. Output 11 has no row in this dialog, so it takes part
    // in the delays but not in the highlight.
    for (int ch : {3, 5, 8, 11})
        gMac.var.delayGroup[ch] = 2;
    gMac.var.delayGroup[6] = 1;
    for (int ch = 0; ch < 12; ++ch)
        gMac.macRec.output[ch].delay = 100;
    DialogDelayI dialog;
    showActive(&dialog);
    dialog.flashPage();
    for (int ch = 0; ch < 10; ++ch)
        QCOMPARE(looksSelected(delayRow(&dialog, ch)), ch == 3 || ch == 5 || ch == 8);

    // A data report from another member: it becomes current, the others show
    // the delays it moved.
    QSignalSpy picked(&dialog, &DialogDelayI::sendUIDelay_Signals_Fun_UpdateChannelUI);
    QSignalSpy data(&dialog, &DialogDelayI::sendUIDelay_Signals_Fun_UpdateChannelData);
    // The button raises output 5 by one sample, and its group follows from 100 to 101, output 11
    // included. Row 6, in group 1, keeps 100.
    QTest::mouseClick(child<QPushButton>(delayRow(&dialog, 5), QStringLiteral("btnInc")), Qt::LeftButton);
    QCOMPARE(int(gMac.var.curChannel), 5);
    QCOMPARE(data.count(), 1);
    QCOMPARE(picked.count(), 0);
    QCOMPARE(delayOf(11), 101);
    for (int ch : {3, 8})
        QCOMPARE(child<QLineEdit>(delayRow(&dialog, ch), QStringLiteral("leMS"))->text(), delayText(101, 0));
    QCOMPARE(child<QLineEdit>(delayRow(&dialog, 6), QStringLiteral("leMS"))->text(), delayText(100, 0));

    // A row that picks an output moves the highlight.
    QTest::mouseClick(child<QPushButton>(delayRow(&dialog, 6), QStringLiteral("btnCH")), Qt::LeftButton);
    QCOMPARE(picked.count(), 1);
    // Output 6 is the one member of group 1, so its row alone is highlighted and the rows of group
    // 2 lose theirs.
    for (int ch = 0; ch < 10; ++ch)
        QCOMPARE(looksSelected(delayRow(&dialog, ch)), ch == 6);
}

// The current output stays; a position no output carries switches nothing,
// even before the first refresh, when all 29 show.
void TestCarLayouts::delayDialogSpeakerClick()
{
    setTypes({1, 9, 9});
    gMac.var.curChannel = 1;
    DialogDelayI dialog;
    QSignalSpy data(&dialog, &DialogDelayI::sendUIDelay_Signals_Fun_UpdateChannelData);
    const QByteArray before = recordBytes(gMac.macRec);
    QTest::mouseClick(speaker(&dialog, 25), Qt::LeftButton);
    QCOMPARE(recordBytes(gMac.macRec), before);
    QCOMPARE(data.count(), 0);

    dialog.flashPage();
    QTest::mouseClick(speaker(&dialog, 9), Qt::LeftButton);
    // The first output of type 9 is switched, output 1, and output 2 keeps sounding. The icon
    // shows the muted output 1, which is current; delayDialogSpeakers has the case where neither
    // is current and the last decides.
    QCOMPARE(int(gMac.macRec.output[1].muteFlg), 0);
    QCOMPARE(int(gMac.macRec.output[2].muteFlg), 1);
    QVERIFY(sameIcon(speaker(&dialog, 9)->icon(), QStringLiteral(":/images/right_press_mute.png")));
    QTest::mouseClick(speaker(&dialog, 9), Qt::LeftButton);
    QVERIFY(sameIcon(speaker(&dialog, 9)->icon(), QStringLiteral(":/images/right_press.png")));
    QCOMPARE(int(gMac.var.curChannel), 1);
    QCOMPARE(data.count(), 2);
}

void TestCarLayouts::delayDialogSelectSpeakerType()
{
    setTypes({0, 0, 0, 0, 14});
    gMac.var.curChannel = 7;
    DialogDelayI dialog;
    QSignalSpy picked(&dialog, &DialogDelayI::sendUIDelay_Signals_Fun_UpdateChannelUI);
    QSignalSpy data(&dialog, &DialogDelayI::sendUIDelay_Signals_Fun_UpdateChannelData);
    // Type 0 marks an output without a position. Outputs 0 to 3 carry it, yet the call must not
    // pick the first of them, so 7 stays current.
    dialog.selectSpeakerType(0);
    QCOMPARE(int(gMac.var.curChannel), 7);
    dialog.selectSpeakerType(14);
    QCOMPARE(int(gMac.var.curChannel), 4);
    QVERIFY(looksSelected(delayRow(&dialog, 4)));
    QVERIFY(sameIcon(speaker(&dialog, 14)->icon(), QStringLiteral(":/images/left_press.png")));
    // A type that no output carries makes output 0 current, as a click on the panel does.
    dialog.selectSpeakerType(3);
    QCOMPARE(int(gMac.var.curChannel), 0);
    // The current output moves silently: the caller gets no signal back.
    QCOMPARE(picked.count() + data.count(), 0);
}

void TestCarLayouts::delayDialogMsText()
{
    // At 48 samples to the millisecond, 960 gives 20.000 and 72 gives 1.500. The method takes an
    // output index, not a speaker type, so no type has to be set.
    gMac.macRec.output[2].delay = 960;
    gMac.macRec.output[3].delay = 72;
    DialogDelayI dialog;
    QCOMPARE(dialog.delayMsText(2), QStringLiteral("20.000"));
    QCOMPARE(dialog.delayMsText(3), QStringLiteral("1.500"));
}

// The delay edit holds no keyboard grab: after a click into a strip's volume
// edit the keys go there, and no grab outlives the dialog.
void TestCarLayouts::keysReachTheVolumeAfterADelayEdit()
{
    setTypes({0, 0, 0, 13});
    gMac.macRec.output[3].delay = 300;
    DialogOutSettings dialog;
    showActive(&dialog);
    QSignalSpy delay(&dialog, &DialogOutSettings::send_Signals_Fun_DelayChange);
    QTest::mouseClick(delayEdit(&dialog, 13), Qt::LeftButton);
    QCOMPARE(int(gMac.var.curChannel), 3);
    // The edit may have the focus but not a grab, which would catch the keys meant for the volume
    // edit below.
    QVERIFY(!QWidget::keyboardGrabber());

    QTest::mouseClick(volumeEdit(strip(&dialog, 0)), Qt::LeftButton);
    // Keys to the window, wherever it sends them.
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(static_cast<QWidget *>(nullptr), QStringLiteral("-6"));
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return);
    QCOMPARE(int(gMac.macRec.output[0].volume), 540);
    QCOMPARE(delayOf(3), 300);
    QCOMPARE(delay.count(), 0);

    // Closes the dialog just after a press in the delay edit, the state in which a hold on the
    // keyboard could be left behind.
    QTest::mouseClick(delayEdit(&dialog, 13), Qt::LeftButton);
    dialog.close();
    QVERIFY(!QWidget::keyboardGrabber());
    QVERIFY(dialog.focusWidget() != delayEdit(&dialog, 13));
}

// A release on the car picture ends the wheel mode and the delay edit's hold
// on the keyboard: keys typed next change no delay.
void TestCarLayouts::releaseOnTheCarEndsTheDelayKeys()
{
    setTypes({0, 0, 0, 13});
    gMac.macRec.output[3].delay = 300;
    ShownSettings shownDialog;
    DialogOutSettings &dialog = shownDialog.dialog;
    QSignalSpy delay(&dialog, &DialogOutSettings::send_Signals_Fun_DelayChange);
    QTest::mouseClick(delayEdit(&dialog, 13), Qt::LeftButton);
    QCOMPARE(int(gMac.var.curChannel), 3);

    QTest::mouseClick(child<QLabel>(&dialog, QStringLiteral("lbBg")), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Keys to the window, wherever it sends them.
    QTest::keyClicks(static_cast<QWidget *>(nullptr), QStringLiteral("5"));
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return);
    QCOMPARE(delayOf(3), 300);
    QCOMPARE(delay.count(), 0);
    // Checked on its own, since an unchanged delay could also come from typed text that was
    // refused.
    QVERIFY(dialog.focusWidget() != delayEdit(&dialog, 13));

    // A press into the edit takes the keyboard again.
    retype(delayEdit(&dialog, 13), QStringLiteral("5"));
    QCOMPARE(delayOf(3), 240);
}

// An edit taken while a transfer runs would be marked as sent by its end.
void TestCarLayouts::noEditDuringATransfer()
{
    setTypes({2, 3});
    gMac.macRec.output[0].delay = 100;
    const QByteArray before = recordBytes(gMac.macRec);
    ShownSettings shownDialog;
    DialogOutSettings &dialog = shownDialog.dialog;
    DialogDelayI delays;
    delays.flashPage();
    // Set after the screens are built, so they must look at the flag when an edit arrives, not
    // when they are created.
    gMac.var.progressShown = 1;
    // Tries the ways to edit in turn: wheel and typing on a delay, a speaker click, a phase click,
    // wheel and typing on a strip, and a speaker click in the other dialog. One compare of the
    // record covers them together, so a failure does not tell which of them wrote.
    QTest::mouseClick(delayEdit(&dialog, 2), Qt::LeftButton);
    sendWheel(&dialog, 120);
    retype(delayEdit(&dialog, 2), QStringLiteral("7"));
    QTest::mouseClick(speaker(&dialog, 3), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(strip(&dialog, 1), QStringLiteral("btnPhase")), Qt::LeftButton);
    sendWheel(strip(&dialog, 1), 120);
    retype(volumeEdit(strip(&dialog, 1)), QStringLiteral("3"));
    QTest::mouseClick(speaker(&delays, 2), Qt::LeftButton);
    QCOMPARE(recordBytes(gMac.macRec), before);
    // The typed 7 is not left standing: the edit shows 100 / 48 = 2.083.
    QCOMPARE(delayEdit(&dialog, 2)->text(), QStringLiteral("2.083"));
}

QTEST_MAIN(TestCarLayouts)
#include "tst_car_layouts.moc"
