/*
 * Drives the system page with simulated clicks, keys and wheel turns, and checks both the bytes
 * that reach gMac.macRec.system and what the widgets show. init() writes known bytes into the
 * shared record, builds a new page, shows it and lets flashPage() load those bytes. From there a
 * test either acts on a control and reads the byte back with stored(), or plants bytes with
 * showStored() and looks at the widgets. Order matters: the wheel and the arrow keys step the edit
 * that was selected last, so press() has to come before them. gMac outlives the page, which is why
 * the starting values are written again each time.
 */
#include "PageState.h"
#include "ScreenHelpers.h"

#include "ui_UIMSYS.h"

#include "screenkit/DialogACK.h"
#include "screenkit/DialogInputStr.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/Styles.h"
#include "pages/system/SystemLocale.h"
#include "pages/system/SystemValues.h"
#include "pages/system/UIMSYS.h"

#include "device/BlockDecoder.h"
#include "device/MacData.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

// The system page: its form, the busy gate, sources, attenuation and levels,
// effect follow, the selected edit with wheel and keys, the noise gate, the
// language buttons and the refresh.
class TestSystemPage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function, and for a function with a _data
    // table around each row, so a row never sees the page of the row before it.
    void init();
    void cleanup();

    void formTree();
    void formBuildsWithoutHandlers();
    void formGeometry();

    void busyGate_data();
    void busyGate();

    void sourceButtonsStoreTheirByte_data();
    void sourceButtonsStoreTheirByte();
    void storedSourceLightsOneButton_data();
    void storedSourceLightsOneButton();
    void bluetoothMixingIsInertBesideSourceFive();
    void typedLevels_data();
    void typedLevels();
    void attenuationSlider();
    void digitalInputSwitch();
    void autoDetectSwitch();
    void followBoxes_data();
    void followBoxes();
    void followByteWithoutEntryShowsNone();

    void wheelStepsTheEditPressedLast_data();
    void wheelStepsTheEditPressedLast();
    void arrowKeysStepTheEditPressedLast_data();
    void arrowKeysStepTheEditPressedLast();
    void nothingPressedNothingStepped();
    void focusOutCommitEndsTheSelection();
    void eachEditHasOneHandler();
    void readOnlyAttenuationIsNeitherSelectedNorCommitted();
    void readOnlyAttenuationIsNotStepped();

    void typedNoiseGate_data();
    void typedNoiseGate();
    void noiseGateAboveTheRangeIsStoredBack();
    void noiseGateSteps_data();
    void noiseGateSteps();
    void bothNoiseGateReadings_data();
    void bothNoiseGateReadings();

    void automaticLanguage_data();
    void automaticLanguage();
    void automaticTwiceKeepsItsChoice_data();
    void automaticTwiceKeepsItsChoice();

    void versionLabel_data();
    void versionLabel();
    void textsOnlyAfterALanguageChange();
    void presetNames_data();
    void presetNames();
    void modeButtons();

private:
    // Owned here and rebuilt for each row. The raw pointers the tests take from it are valid only
    // until cleanup() resets it.
    std::unique_ptr<UIMSYS> page;

    // The :: is needed because this member hides the free helper of the same name; without it the
    // call would look up the member itself. T defaults to QWidget for checks of style, position or
    // visibility.
    template<typename T = QWidget>
    T *child(const char *name) const { return ::child<T>(page.get(), name); }
    // Tests that fetch a column called edit get a local variable that hides this method, and so
    // they write this->edit(...).
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    void click(const char *name) const { ::click(page.get(), name); }
    // Presses the edit (it becomes the one the wheel and keys step) and
    // waits until its text is selected, as a user sees it.
    void press(const char *name) const;
    // Types into the pressed edit, replacing its text, and presses Return.
    void typeAndReturn(const char *name, const QString &text) const;
    // The wheel turned over an empty part of the page, which the page's
    // children leave to it.
    void wheel(int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Sends the key straight to the named widget without pressing it first, so it can also show
    // that a widget that is not selected does not step.
    void key(const char *name, Qt::Key key) const { QTest::keyClick(child(name), key); }
    // Takes pairs of record offset and value. The bytes go past the page's handlers, as if they
    // had come from elsewhere, and the page then refreshes from them.
    void showStored(std::initializer_list<std::pair<int, int>> bytes) const;
};

namespace {

// Byte positions inside the system record, used directly as indexes into bytes(). The four follow
// bytes and the four level bytes each run without a gap from Digital to Aux, and init() loops over
// both ranges relying on that.
enum Offset {
    MainSource = 0,
    FollowDigital = 2,
    FollowHighLevel = 3,
    FollowBluetooth = 4,
    FollowAux = 5,
    NoiseGate = 11,
    DigitalInput = 15,
    AutoDetect = 34,
    MixSource = 35,
    // Holds the reduction, while the page shows the rest up to 100: a byte of 40 is shown as 60%.
    Attenuation = 36,
    LevelDigital = 40,
    LevelHighLevel = 41,
    LevelBluetooth = 42,
    LevelAux = 43,
};

// Returns a copy of one byte, read under the record lock, which is held just for this call.
quint8 stored(int offset)
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.system.bytes()[offset];
}

// This QByteArray constructor makes a deep copy, so a snapshot taken before an action does not
// change along with the record and can be compared with a later one.
QByteArray systemBlock()
{
    const auto lock = gMac.lockRecords();
    return QByteArray(reinterpret_cast<const char *>(gMac.macRec.system.bytes()), int(sizeof(SysData)));
}

// Recognises a selected source button by one fragment of its style sheet. The match is on exact
// text, so a change of colour or spacing in that style has to be repeated here.
bool lit(QWidget *button)
{
    return button->styleSheet().contains(QLatin1String("background-color:#0D7E9C;"));
}

// A narrow view of a widget, to read a protected count of connections.
class ConnectionCount : public QObject
{
public:
    // The signal has to be given through the SIGNAL() macro, because receivers() expects the
    // string form that macro produces.
    static int of(QObject *sender, const char *signal)
    {
        return static_cast<ConnectionCount *>(sender)->receivers(signal);
    }
};

} // namespace

// The record is filled before the page is built, and the page is shown before it is refreshed, so
// the widgets start out holding exactly these bytes.
void TestSystemPage::init()
{
    resetPageState();
    gMac.var.languageAuto = 0;
    gMac.var.mcuVersionText.clear();
    setSystemLocaleName(QString());
    {
        // The inner braces end the lock before the page is constructed and refreshed.
        const auto lock = gMac.lockRecords();
        quint8 *system = gMac.macRec.system.bytes();
        system[MainSource] = 0;
        system[MixSource] = 0;
        // With detection on, the attenuation slider and its edit can be used; with 0 the edit
        // would be read-only and press("lineEdit") would wait for a selection that does not come.
        system[AutoDetect] = 1;
        // Shown as 60%, since 100 - 40 = 60.
        system[Attenuation] = 40;
        // Shown as -45dB, since 75 - 120 = -45.
        system[NoiseGate] = 75;
        system[DigitalInput] = 0;
        // Each level starts at 50, away from both ends of 0 to 100, so a single step in either
        // direction is visible.
        for (int offset = LevelDigital; offset <= LevelAux; ++offset)
            system[offset] = 50;
        for (int offset = FollowDigital; offset <= FollowAux; ++offset)
            system[offset] = 0;
    }
    page = std::make_unique<UIMSYS>(nullptr);
    showActive(page.get());
    // Building the page leaves the form's own defaults in place, such as "22" in the noise edit;
    // this call replaces them with the stored values.
    page->flashPage();
}

void TestSystemPage::cleanup()
{
    page.reset();
    // The locale name is kept outside the page, so a language test must not hand its locale on to
    // the next test.
    setSystemLocaleName(QString());
}

void TestSystemPage::press(const char *name) const
{
    QLineEdit *target = edit(name);
    QTest::mouseClick(target, Qt::LeftButton);
    // The macro keeps the event loop running until the selection appears or the time runs out,
    // because the selection need not be there as soon as the click returns. It also makes press()
    // unfit for a read-only attenuation edit, whose text never gets selected.
    QTRY_COMPARE(target->selectedText(), target->text());
}

void TestSystemPage::typeAndReturn(const char *name, const QString &text) const
{
    // press() leaves the old text selected, so the first typed character replaces it. Otherwise
    // "77" would be inserted into the "50" already there.
    press(name);
    QTest::keyClicks(edit(name), text);
    QTest::keyClick(edit(name), Qt::Key_Return);
}

void TestSystemPage::wheel(int notches, Qt::KeyboardModifiers modifiers) const
{
    // Only the position comes from this empty group box; the event itself goes to the page.
    QWidget *empty = child("groupBox_17");
    const QPoint at = empty->mapTo(page.get(), empty->rect().center());
    // One event per notch, so a count of 3 tests three separate steps and not one large one. The
    // sign gives the direction, and 0 sends nothing.
    for (int i = 0; i < qAbs(notches); ++i) {
        // Qt counts wheel angles in eighths of a degree, and 120 of them, or 15 degrees, make one
        // notch of a common mouse wheel.
        QWheelEvent event(at, page->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.get(), &event);
    }
}

void TestSystemPage::showStored(std::initializer_list<std::pair<int, int>> bytes) const
{
    {
        // The lock covers the writes alone and is released at the closing brace, before the
        // refresh.
        const auto lock = gMac.lockRecords();
        for (const auto &byte : bytes)
            gMac.macRec.system.bytes()[byte.first] = quint8(byte.second);
    }
    // A refresh may itself change the record: a noise gate byte of 125 is stored back as 100.
    page->flashPage();
}

// ---------------------------------------------------------------- the form

void TestSystemPage::formTree()
{
    // A bare host with just the generated form, so nothing the page class adds or hides changes
    // the counts.
    QWidget host;
    Ui::UIMSYS form;
    form.setupUi(&host);

    // The form's own widgets, without the parts that combo boxes and the log
    // make for themselves.
    QMap<QString, int> widgets;
    int formWidgets = 0;
    for (QWidget *widget : host.findChildren<QWidget *>()) {
        const QString className = QString::fromLatin1(widget->metaObject()->className());
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // operator[] inserts 0 for a class seen for the first time, so the map needs no setup and
        // an unexpected class shows up as an extra entry.
        ++widgets[className];
        ++formWidgets;
    }
    QCOMPARE(widgets, (QMap<QString, int>{{"QGroupBox", 76},
                                          {"QLabel", 35},
                                          {"QPushButton", 32},
                                          {"QSlider", 6},
                                          {"QLineEdit", 6},
                                          {"QComboBox", 4},
                                          {"QFrame", 2},
                                          {"QTextBrowser", 1}}));
    // The sum of the table above: 76 + 35 + 32 + 6 + 6 + 4 + 2 + 1.
    QCOMPARE(formWidgets, 162);

    QMap<QString, int> layouts;
    int spacers = 0;
    for (QLayout *layout : host.findChildren<QLayout *>()) {
        if (layout->objectName().isEmpty())
            continue;  // the log's scroll-bar boxes
        ++layouts[QString::fromLatin1(layout->metaObject()->className())];
        // The comparison adds 1 for an item that is a spacer and 0 for a widget or a nested
        // layout.
        for (int i = 0; i < layout->count(); ++i)
            spacers += layout->itemAt(i)->spacerItem() != nullptr;
    }
    QCOMPARE(layouts, (QMap<QString, int>{{"QHBoxLayout", 44}, {"QVBoxLayout", 14}, {"QGridLayout", 16}}));
    QCOMPARE(spacers, 30);

    // Where the regular parts stand.
    QCOMPARE(form.MDbtn->parentWidget(), form.groupBox_40);
    QCOMPARE(form.CLSbtn->parentWidget(), form.groupBox_47);
    QCOMPARE(form.lineEdit_4->parentWidget(), form.groupBox_49);
    QCOMPARE(form.comboBox_4->parentWidget(), form.groupBox_52);
    QCOMPARE(form.leNoise->parentWidget(), form.gbNoise);
    QCOMPARE(form.lbAdvTitle->parentWidget(), form.groupBox_11);
    // Two steps up, because the button sits in a container of its own inside groupBox_13.
    QCOMPARE(form.btnEff_7->parentWidget()->parentWidget(), form.groupBox_13);
    // The first column makes its edit before its slider, the others after.
    auto *column = qobject_cast<QGridLayout *>(form.groupBox_52->layout());
    // indexOf() follows the order in which items were added to the layout, not their place in the
    // grid, so this checks the order of construction.
    QVERIFY(column->indexOf(form.lineEdit_2) < column->indexOf(form.horizontalSlider_2));
    auto *second = qobject_cast<QGridLayout *>(form.groupBox_48->layout());
    QVERIFY(second->indexOf(form.horizontalSlider_3) < second->indexOf(form.lineEdit_3));
    int row, col, rows, cols;
    column->getItemPosition(column->indexOf(form.horizontalSlider_2), &row, &col, &rows, &cols);
    // Row 7, column 0, one row high and two columns wide.
    QCOMPARE((QList<int>{row, col, rows, cols}), (QList<int>{7, 0, 1, 2}));

    // An entry's index is the value stored in the follow byte: 0 is off and 1 to 6 are the groups.
    // Adding or moving an entry would therefore change the meaning of stored bytes.
    for (QComboBox *box : {form.comboBox, form.comboBox_2, form.comboBox_3, form.comboBox_4}) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, (QStringList{"关闭", "内置1", "内置2", "内置3", "内置4", "内置5", "内置6"}));
        QCOMPARE(box->currentIndex(), 0);
    }
    // The raw text of the form; a refresh replaces it with the stored gate value.
    QCOMPARE(form.leNoise->text(), QStringLiteral("22"));
    QCOMPARE(form.label_3->text(), QStringLiteral("辅助音源选择"));
}

// The combo boxes are filled and the noise edit gets its text before any
// slot is bound: building the page writes nothing.
void TestSystemPage::formBuildsWithoutHandlers()
{
    // Values that differ from what the form starts with, namely combo entry 0 and the text "22".
    // If filling the form reached a handler, it would overwrite one of them.
    showStored({{FollowBluetooth, 4}, {FollowDigital, 6}, {NoiseGate, 30}});
    // Cleared after the refresh above, because choosing a follow entry sets curPage to 8. A
    // handler that ran during construction would show here even if it left the bytes alone.
    gMac.var.curPage = 0;
    const QByteArray before = systemBlock();
    UIMSYS fresh(nullptr);
    QCOMPARE(systemBlock(), before);
    QCOMPARE(int(gMac.var.curPage), 0);
    for (const char *name : {"comboBox", "comboBox_2", "comboBox_3", "comboBox_4"}) {
        auto *box = fresh.findChild<QComboBox *>(QLatin1String(name));
        QCOMPARE(box->count(), 7);
        QCOMPARE(box->currentIndex(), 0);
    }
    QVERIFY(fresh.findChild<QPushButton *>(QStringLiteral("btnAdvFun_2"))->isHidden());
}

void TestSystemPage::formGeometry()
{
    QCOMPARE(page->minimumSize(), QSize(1260, 650));
    QCOMPARE(child("groupBox_3")->width(), 0);
    page->resize(1600, 900);
    // A window's resize can arrive late, so the test waits for it before it measures positions.
    QTRY_COMPARE(page->width(), 1600);
    QCOMPARE(child("lbAdvTitle")->pos(), QPoint(20, 0));
    QCOMPARE(child("hsProgress")->height(), 21);
    QVERIFY(child("gbSysFun_1")->height() > child("gbSysFun_2")->height());
    // The four file buttons stand under the first four group buttons.
    for (int i = 1; i <= 4; ++i) {
        // File button i + 6 belongs under group button i, so btnEff_7 lines up with btnEff_1 and
        // btnEff_10 with btnEff_4.
        const QByteArray group = "btnEff_" + QByteArray::number(i);
        const QByteArray file = "btnEff_" + QByteArray::number(i + 6);
        // pos() is relative to the parent, so both corners are mapped to the page before they are
        // compared.
        QCOMPARE(child(file.constData())->mapTo(page.get(), QPoint()).x(),
                 child(group.constData())->mapTo(page.get(), QPoint()).x());
    }
}

// ---------------------------------------------------------------- busy gate

namespace {

enum Busy { Upgrading, PopupShown, NameDialogShown, ConfirmationShown, TransferShown };
// The order carries meaning: busyGate_data() takes each control from Source onwards as one that
// still acts while the page is busy. A new control has to go on the side of Source that matches
// its behaviour.
enum Control { Language, Mode, Advanced, LevelReturn, Source, Slider, Combo, Switch, Wheel };

} // namespace

// Crosses the 5 busy states with the 9 controls into 45 rows and works out the expected result of
// each by rule, not by a list.
void TestSystemPage::busyGate_data()
{
    QTest::addColumn<int>("busy");
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("takes");

    const QList<QPair<Busy, const char *>> states = {{Upgrading, "upgrade"},
                                                     {PopupShown, "popup"},
                                                     {NameDialogShown, "name dialog"},
                                                     {ConfirmationShown, "confirmation"},
                                                     {TransferShown, "transfer"}};
    const QList<QPair<Control, const char *>> controls = {
        {Language, "language"}, {Mode, "mode"},       {Advanced, "advanced"}, {LevelReturn, "Return in a level"},
        {Source, "source"},     {Slider, "slider"},   {Combo, "combo"},       {Switch, "switch"},
        {Wheel, "wheel"}};
    for (const auto &state : states) {
        for (const auto &control : controls) {
            // The commands ask isIdle; the wheel and the keys only the
            // upgrade and the transfer; nothing at all acts during a transfer.
            bool takes = control.first >= Source;
            // The wheel stands after Source and so starts as true. This narrows it: upgrade gives
            // false, while popup and both dialogs give true.
            if (control.first == Wheel)
                takes = state.first != Upgrading;
            // Comes last so that it overrides the two rules above: a source button acts during an
            // upgrade but not during a transfer.
            if (state.first == TransferShown)
                takes = false;
            QTest::addRow("%s, %s", state.second, control.second) << int(state.first) << int(control.first) << takes;
        }
    }
}

void TestSystemPage::busyGate()
{
    QFETCH(int, busy);
    QFETCH(int, control);
    QFETCH(bool, takes);

    // Selected before the busy state begins, so the row tests whether the step is taken and not
    // whether an edit can be selected meanwhile.
    if (control == Wheel)
        press("lineEdit_3");
    switch (busy) {
    case Upgrading:
        gMac.var.upgradeRunning = 1;
        break;
    case PopupShown:
        // Reaches the popup through the page's own call, whereas the two dialogs below are found
        // among its children and shown directly.
        page->upgradeFinished();
        break;
    case NameDialogShown:
        page->findChild<DialogInputStr *>()->show();
        break;
    case ConfirmationShown:
        page->findChild<DialogACK *>()->show();
        break;
    case TransferShown:
        gMac.var.progressShown = 1;
        break;
    }

    // The spies are made after the busy state is entered, so signals sent on the way into it are
    // not counted.
    QSignalSpy languages(page.get(), &UIMSYS::sendUIMSYS_Signals_Fun_UpdateLanguage);
    QSignalSpy codes(page.get(), &UIMSYS::sendUIMSYS_Signals_Fun_MenuOPT);
    auto *slider = child<QSlider>("horizontalSlider_3");
    auto *box = child<QComboBox>("comboBox_2");
    bool took = false;
    switch (control) {
    case Language:
        click("btnLanEn");
        // Both the signal and the stored language are needed for the click to count as taken.
        took = languages.count() == 1 && gMac.var.language == 1;
        break;
    case Mode:
        click("btnEffCall");
        took = child("btnEffCall")->styleSheet() == sysModeCallSelectedStyle;
        break;
    case Advanced:
        click("btnAdvFun_3");
        took = codes.count() == 1;
        break;
    case LevelReturn:
        // The press inside still has to select the text in each busy state; what the gate holds
        // back is the commit on Return, which leaves the byte at 50.
        typeAndReturn("lineEdit_4", QStringLiteral("77"));
        took = stored(LevelAux) == 77;
        break;
    case Source:
        click("MBbtn");
        took = stored(MainSource) == 2;
        break;
    case Slider:
        QTest::keyClick(slider, Qt::Key_Right);
        took = stored(LevelHighLevel) == 51;
        // Holds whether or not the key was taken: a refused step must not leave the slider at 51
        // beside a stored 50.
        QCOMPARE(slider->value(), int(stored(LevelHighLevel)));
        break;
    case Combo:
        QTest::keyClick(box, Qt::Key_Down);
        took = stored(FollowHighLevel) == 1;
        // As with the slider, a refused choice must leave the box on the entry the byte names.
        QCOMPARE(box->currentIndex(), int(stored(FollowHighLevel)));
        break;
    case Switch:
        click("btnOCSelect");
        took = stored(DigitalInput) == 1;
        break;
    case Wheel:
        wheel(1);
        took = stored(LevelHighLevel) == 51;
        break;
    }
    QCOMPARE(took, takes);
    // Both flags live in gMac and not in the page, so destroying the page would not clear them.
    gMac.var.upgradeRunning = 0;
    gMac.var.progressShown = 0;
}

// ---------------------------------------------------------------- sources

void TestSystemPage::sourceButtonsStoreTheirByte_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");

    // The low-level column stands before Bluetooth/OTG, yet stores 3.
    QTest::newRow("MDbtn") << "MDbtn" << "label_4" << int(MainSource) << 0;
    QTest::newRow("MHbtn") << "MHbtn" << "label_6" << int(MainSource) << 1;
    QTest::newRow("MBbtn") << "MBbtn" << "label_5" << int(MainSource) << 2;
    QTest::newRow("MAbtn") << "MAbtn" << "label_7" << int(MainSource) << 3;
    QTest::newRow("ADbtn") << "ADbtn" << "label_8" << int(MixSource) << 0;
    QTest::newRow("AHbtn") << "AHbtn" << "label_10" << int(MixSource) << 1;
    QTest::newRow("ABbtn") << "ABbtn" << "label_9" << int(MixSource) << 2;
    QTest::newRow("AAbtn") << "AAbtn" << "label_11" << int(MixSource) << 3;
    // The off button stores 255, outside the 0 to 3 of the sources.
    QTest::newRow("CLSbtn") << "CLSbtn" << "label_12" << int(MixSource) << 255;
}

void TestSystemPage::sourceButtonsStoreTheirByte()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(int, offset);
    QFETCH(int, value);

    // The byte has to start with something other than the expected value, or a click that did
    // nothing would pass. It starts at 1, and rows that expect 1 start at 0 instead.
    showStored({{MainSource, 1}, {MixSource, 1}});
    if (value == 1)
        showStored({{MainSource, 0}, {MixSource, 0}});
    click(button.toLatin1().constData());
    QCOMPARE(int(stored(offset)), value);
    QVERIFY(lit(child(button.toLatin1().constData())));
    QCOMPARE(child(caption.toLatin1().constData())->styleSheet(), sysSelectedLabelStyle);
}

void TestSystemPage::storedSourceLightsOneButton_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");

    // 5 is a value that none of the main buttons store. It lights the same button as 0.
    QTest::newRow("main 5 reported by the device") << int(MainSource) << 5 << "MDbtn" << "label_4";
    QTest::newRow("main 2") << int(MainSource) << 2 << "MBbtn" << "label_5";
    QTest::newRow("main 3") << int(MainSource) << 3 << "MAbtn" << "label_7";
    // Both 4 and 255 are shown as off, although the off button itself stores 255.
    QTest::newRow("mixing 4") << int(MixSource) << 4 << "CLSbtn" << "label_12";
    QTest::newRow("mixing 255") << int(MixSource) << 255 << "CLSbtn" << "label_12";
    QTest::newRow("mixing 2") << int(MixSource) << 2 << "ABbtn" << "label_9";
}

void TestSystemPage::storedSourceLightsOneButton()
{
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(QString, button);
    QFETCH(QString, caption);

    showStored({{offset, value}});
    const QStringList row = offset == MainSource ? QStringList{"MDbtn", "MHbtn", "MAbtn", "MBbtn"}
                                                 : QStringList{"ADbtn", "AHbtn", "AAbtn", "ABbtn", "CLSbtn"};
    // Goes through the whole row, so a second lit button fails the test as much as a missing one.
    for (const QString &name : row)
        QCOMPARE(lit(child(name.toLatin1().constData())), name == button);
    QCOMPARE(child(caption.toLatin1().constData())->styleSheet(), sysSelectedLabelStyle);
    // Showing a value must not tidy it up: a 5 stays 5 and does not become the 0 that lights the
    // same button.
    QCOMPARE(int(stored(offset)), value);
}

void TestSystemPage::bluetoothMixingIsInertBesideSourceFive()
{
    // While the main source is 5, a click on ABbtn is ignored and the mixing byte stays 0. AHbtn
    // still works beside it, so the rule covers one button and not the row.
    showStored({{MainSource, 5}, {MixSource, 0}});
    click("ABbtn");
    QCOMPARE(int(stored(MixSource)), 0);
    QVERIFY(lit(child("ADbtn")));
    click("AHbtn");
    QCOMPARE(int(stored(MixSource)), 1);
    // Changes the main byte alone. The mixing byte is still 1 from the click above, so the 2
    // checked next can come only from ABbtn.
    showStored({{MainSource, 2}});
    click("ABbtn");
    QCOMPARE(int(stored(MixSource)), 2);
}

void TestSystemPage::typedLevels_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<QString>("shown");

    // The attenuation edit types the percentage, 100 minus the byte.
    QTest::newRow("100% clears the attenuation") << "lineEdit" << int(Attenuation) << "100%" << 0 << "100%";
    // 100 - 30 = 70 is stored, and the page adds the % sign when it shows the value.
    QTest::newRow("30 percent") << "lineEdit" << int(Attenuation) << "30" << 70 << "30%";
    // The percentage is limited to 100 before it is turned round, which gives 100 - 100 = 0.
    QTest::newRow("above 100 percent") << "lineEdit" << int(Attenuation) << "250%" << 0 << "100%";
    // There is no number to read, so the byte stays 40 and the text goes back to 100 - 40 = 60%.
    QTest::newRow("a lone % keeps the byte") << "lineEdit" << int(Attenuation) << "%" << 40 << "60%";
    // Levels are stored as typed, without being turned round, and stop at 100.
    QTest::newRow("250 in a level") << "lineEdit_4" << int(LevelAux) << "250" << 100 << "100";
    QTest::newRow("7 in the digital level") << "lineEdit_2" << int(LevelDigital) << "7" << 7 << "7";
    QTest::newRow("0 in the Bluetooth level") << "lineEdit_5" << int(LevelBluetooth) << "0" << 0 << "0";
    QTest::newRow("100 in the high level") << "lineEdit_3" << int(LevelHighLevel) << "100" << 100 << "100";
}

void TestSystemPage::typedLevels()
{
    QFETCH(QString, edit);
    QFETCH(int, offset);
    QFETCH(QString, typed);
    QFETCH(int, storedAfter);
    QFETCH(QString, shown);

    const QByteArray name = edit.toLatin1();
    // Return both commits the value and rewrites the text, so the byte and the shown form of it
    // are checked separately.
    typeAndReturn(name.constData(), typed);
    QCOMPARE(int(stored(offset)), storedAfter);
    QCOMPARE(this->edit(name.constData())->text(), shown);
}

// A drag of the attenuation slider selects its edit for the keys.
void TestSystemPage::attenuationSlider()
{
    auto *slider = child<QSlider>("horizontalSlider");
    QCOMPARE(slider->value(), 60);
    // Moves the handle as a drag would; with tracking on, which is Qt's default, the value follows
    // at once and its handler stores 100 - 30 = 70.
    slider->setSliderPosition(30);
    QCOMPARE(int(stored(Attenuation)), 70);
    QCOMPARE(edit("lineEdit")->text(), QStringLiteral("30%"));
    QVERIFY(edit("lineEdit")->hasFocus());

    key("lineEdit", Qt::Key_Up);  // the byte up, the percentage down
    QCOMPARE(int(stored(Attenuation)), 71);
    QCOMPARE(edit("lineEdit")->text(), QStringLiteral("29%"));
    // The key changes the byte first and the slider follows it: 100 - 71 = 29.
    QCOMPARE(slider->value(), 29);
}

void TestSystemPage::digitalInputSwitch()
{
    auto *button = child<QPushButton>("btnOCSelect");
    QVERIFY(sameIcon(button->icon(), QStringLiteral(":/images/switchL.png")));
    QCOMPARE(child<QLabel>("lbCol")->text(), QStringLiteral("同轴"));
    QCOMPARE(child<QLabel>("lbCol_2")->text(), QStringLiteral("光纤"));

    showStored({{DigitalInput, 7}});  // any value but 0 is optical
    QVERIFY(sameIcon(button->icon(), QStringLiteral(":/images/switchR.png")));
    // From 7 the click gives 0, so the switch goes by zero or not zero and does not flip a single
    // bit, which would give 6.
    click("btnOCSelect");
    QCOMPARE(int(stored(DigitalInput)), 0);
    QVERIFY(sameIcon(button->icon(), QStringLiteral(":/images/switchL.png")));
    click("btnOCSelect");
    // Switching back stores 1, not the 7 that was there before.
    QCOMPARE(int(stored(DigitalInput)), 1);
    QVERIFY(sameIcon(button->icon(), QStringLiteral(":/images/switchR.png")));
}

void TestSystemPage::autoDetectSwitch()
{
    auto *slider = child<QSlider>("horizontalSlider");
    // Without detection the attenuation can be seen but not changed: the slider is disabled and
    // the edit read-only, each with its own style.
    showStored({{AutoDetect, 0}});
    QVERIFY(!slider->isEnabled());
    QCOMPARE(slider->styleSheet(), sysLevelSliderDisabledStyle);
    QVERIFY(edit("lineEdit")->isReadOnly());
    QCOMPARE(edit("lineEdit")->styleSheet(), sysLevelEditReadOnlyStyle);
    QVERIFY(sameIcon(child<QPushButton>("btnOCSelect_2")->icon(), QStringLiteral(":/images/switch1_normal.png")));

    click("btnOCSelect_2");
    // The click stores the new byte and brings the slider, edit, styles and icon along without a
    // separate refresh from the test.
    QCOMPARE(int(stored(AutoDetect)), 1);
    QVERIFY(slider->isEnabled());
    QCOMPARE(slider->styleSheet(), sysLevelSliderStyle);
    QVERIFY(!edit("lineEdit")->isReadOnly());
    QCOMPARE(edit("lineEdit")->styleSheet(), sysLevelEditStyle);
    QVERIFY(sameIcon(child<QPushButton>("btnOCSelect_2")->icon(), QStringLiteral(":/images/switch1_press.png")));
    QCOMPARE(child<QLabel>("lbCol_3")->text(), QStringLiteral("关"));
    QCOMPARE(child<QLabel>("lbCol_4")->text(), QStringLiteral("开"));
}

void TestSystemPage::followBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("offset");

    QTest::newRow("Bluetooth column") << "comboBox" << int(FollowBluetooth);
    QTest::newRow("high-level column") << "comboBox_2" << int(FollowHighLevel);
    QTest::newRow("low-level column") << "comboBox_3" << int(FollowAux);
    QTest::newRow("digital column") << "comboBox_4" << int(FollowDigital);
}

void TestSystemPage::followBoxes()
{
    QFETCH(QString, box);
    QFETCH(int, offset);

    auto *combo = child<QComboBox>(box.toLatin1().constData());
    // Cleared so that the 8 checked below can come only from the choices made in the box.
    gMac.var.curPage = 0;
    // Each Down moves the closed box by one entry, so the byte passes through 1 and 2 before it
    // reaches 3.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 3);  // "内置3" in the form, group 3's caption once shown
    QCOMPARE(combo->currentText(), child<QPushButton>("btnEff_3")->text());
    QCOMPARE(int(stored(offset)), 3);
    QCOMPARE(int(gMac.var.curPage), 8);
    QTest::keyClick(combo, Qt::Key_Home);
    QCOMPARE(int(stored(offset)), 0);

    // Takes the tested byte out of the copy, so the comparison further down covers the rest of the
    // record and shows that displaying one byte disturbs no other.
    const QByteArray others = systemBlock().remove(offset, 1);
    showStored({{offset, 6}});
    QCOMPARE(combo->currentIndex(), 6);
    QCOMPARE(systemBlock().remove(offset, 1), others);
}

void TestSystemPage::followByteWithoutEntryShowsNone()
{
    // QOverload picks the int version, as the signal also has a text version in Qt 5.
    QSignalSpy changes(child<QComboBox>("comboBox"), QOverload<int>::of(&QComboBox::currentIndexChanged));
    // The entries end at index 6, so 9 has none. The box goes to -1 without emitting a change,
    // because a handler that ran here could overwrite the 9 with the box's own index.
    showStored({{FollowBluetooth, 9}});
    QCOMPARE(child<QComboBox>("comboBox")->currentIndex(), -1);
    QCOMPARE(int(stored(FollowBluetooth)), 9);
    QCOMPARE(changes.count(), 0);
}

// ---------------------------------------------------------------- the selected edit

void TestSystemPage::wheelStepsTheEditPressedLast_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("notches");
    QTest::addColumn<bool>("control");
    QTest::addColumn<int>("storedAfter");

    QTest::newRow("three up") << "lineEdit_3" << int(LevelHighLevel) << 50 << 3 << false << 53;
    // The steps stop at the limit: 99 goes to 100 and the other two notches change nothing.
    QTest::newRow("three up near the top") << "lineEdit_3" << int(LevelHighLevel) << 99 << 3 << false << 100;
    QTest::newRow("three down") << "lineEdit_3" << int(LevelHighLevel) << 2 << -3 << false << 0;
    // With Ctrl held, the wheel does not step the edit.
    QTest::newRow("with Ctrl") << "lineEdit_3" << int(LevelHighLevel) << 50 << 3 << true << 50;
    // The step starts from the stored byte even when that is above 100: 150 becomes 149 and does
    // not first drop to 100.
    QTest::newRow("from a stored 150 down") << "lineEdit_5" << int(LevelBluetooth) << 150 << -1 << false << 149;
    // Up raises the byte, not the percentage: 40 becomes 42, which is 58% on the page.
    QTest::newRow("attenuation up") << "lineEdit" << int(Attenuation) << 40 << 2 << false << 42;
    // 73 corresponds to -47dB, two below the -45dB of 75.
    QTest::newRow("noise gate down") << "leNoise" << int(NoiseGate) << 75 << -2 << false << 73;
}

void TestSystemPage::wheelStepsTheEditPressedLast()
{
    QFETCH(QString, edit);
    QFETCH(int, offset);
    QFETCH(int, start);
    QFETCH(int, notches);
    QFETCH(bool, control);
    QFETCH(int, storedAfter);

    showStored({{offset, start}});
    // Comes after the start value is shown, since the press waits until the selected text equals
    // the edit's current text.
    press(edit.toLatin1().constData());
    wheel(notches, control ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(int(stored(offset)), storedAfter);
}

void TestSystemPage::arrowKeysStepTheEditPressedLast_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<QString>("shown");

    QTest::newRow("Up on the attenuation lowers the percentage")
        << "lineEdit" << int(Attenuation) << 40 << int(Qt::Key_Up) << 41 << "59%";
    // Left and Down lower the byte, so the percentage rises: 100 - 39 = 61%.
    QTest::newRow("Left on the attenuation") << "lineEdit" << int(Attenuation) << 40 << int(Qt::Key_Left) << 39
                                             << "61%";
    QTest::newRow("Right on a level") << "lineEdit_2" << int(LevelDigital) << 50 << int(Qt::Key_Right) << 51 << "51";
    // The lower limit holds, and the byte does not wrap round from 0 to 255.
    QTest::newRow("Down at 0") << "lineEdit_4" << int(LevelAux) << 0 << int(Qt::Key_Down) << 0 << "0";
    QTest::newRow("other keys") << "lineEdit_4" << int(LevelAux) << 50 << int(Qt::Key_PageUp) << 50 << "50";
}

void TestSystemPage::arrowKeysStepTheEditPressedLast()
{
    QFETCH(QString, edit);
    QFETCH(int, offset);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, storedAfter);
    QFETCH(QString, shown);

    const QByteArray name = edit.toLatin1();
    showStored({{offset, start}});
    press(name.constData());
    // this-> is needed because the fetched column called key hides the method.
    this->key(name.constData(), Qt::Key(key));
    QCOMPARE(int(stored(offset)), storedAfter);
    QCOMPARE(this->edit(name.constData())->text(), shown);
}

void TestSystemPage::nothingPressedNothingStepped()
{
    // The whole record is compared, so a step that landed on some other byte would be noticed too.
    const QByteArray before = systemBlock();
    wheel(3);
    wheel(-3);
    // The keys go to edits that were never pressed and to a plain button; receiving a key does not
    // make a widget the selected one.
    for (const char *name : {"leNoise", "lineEdit", "lineEdit_2", "btnAdvFun_3"})
        key(name, Qt::Key_Up);
    QCOMPARE(systemBlock(), before);
}

void TestSystemPage::focusOutCommitEndsTheSelection()
{
    press("lineEdit_2");
    QTest::keyClicks(edit("lineEdit_2"), QStringLiteral("42"));
    QCOMPARE(int(stored(LevelDigital)), 50);  // typing alone stores nothing
    // Moving the focus to a combo box commits the typed text, just as Return would.
    child<QComboBox>("comboBox")->setFocus();
    QTRY_COMPARE(int(stored(LevelDigital)), 42);

    // The commit by focus loss has also ended the selection, so neither the key nor the wheel may
    // move the byte from 42.
    key("lineEdit_2", Qt::Key_Up);
    wheel(1);
    QCOMPARE(int(stored(LevelDigital)), 42);

    // Without an edit since, the next focus loss commits nothing and keeps
    // the selection.
    press("lineEdit_2");
    child<QComboBox>("comboBox")->setFocus();
    QTRY_VERIFY(!edit("lineEdit_2")->hasFocus());
    // The edit was pressed again but its text was not changed, so it is still selected and the
    // wheel takes 42 to 43.
    wheel(1);
    QCOMPARE(int(stored(LevelDigital)), 43);
}

void TestSystemPage::eachEditHasOneHandler()
{
    for (const char *name : {"leNoise", "lineEdit", "lineEdit_2", "lineEdit_3", "lineEdit_4", "lineEdit_5"}) {
        // A second connection would run the commit twice for one Return, so the number of
        // receivers is checked and not just the result.
        QCOMPARE(ConnectionCount::of(edit(name), SIGNAL(returnPressed())), 1);
        QCOMPARE(ConnectionCount::of(edit(name), SIGNAL(textChanged(QString))), 1);
    }
    typeAndReturn("leNoise", QStringLiteral("-50"));
    // -50 + 120 = 70.
    QCOMPARE(int(stored(NoiseGate)), 70);
}

void TestSystemPage::readOnlyAttenuationIsNeitherSelectedNorCommitted()
{
    showStored({{AutoDetect, 0}});
    // A plain click instead of press(), which would wait for a selection that must not come.
    QTest::mouseClick(edit("lineEdit"), Qt::LeftButton);
    // Gives a delayed selection time to appear. Checked straight after the click, an empty
    // selection would prove nothing.
    QTest::qWait(20);
    QVERIFY(edit("lineEdit")->selectedText().isEmpty());
    key("lineEdit", Qt::Key_Up);
    wheel(1);
    QCOMPARE(int(stored(Attenuation)), 40);
    QCOMPARE(edit("lineEdit")->text(), QStringLiteral("60%"));
}

// An attenuation selected before detection went off is not stepped while it
// is shown read-only, and is again once detection is back on.
void TestSystemPage::readOnlyAttenuationIsNotStepped()
{
    // Selected while detection is still on; the click that follows makes the edit read-only with
    // its selection already in place.
    press("lineEdit");
    click("btnOCSelect_2");
    QCOMPARE(int(stored(AutoDetect)), 0);
    wheel(2);
    key("lineEdit", Qt::Key_Up);
    key("lineEdit", Qt::Key_Down);
    QCOMPARE(int(stored(Attenuation)), 40);

    click("btnOCSelect_2");
    // No new press is needed: the selection lasted through the read-only time, and two notches
    // take 40 to 42.
    wheel(2);
    QCOMPARE(int(stored(Attenuation)), 42);
}

// ---------------------------------------------------------------- noise gate

void TestSystemPage::typedNoiseGate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<QString>("shown");

    // The byte is the dB value plus 120, so -120 to -20 maps to 0 to 100. Here -45 + 120 = 75, and
    // the unit may be typed or left out.
    QTest::newRow("-45dB") << "-45dB" << 75 << "-45dB";
    // Without its point "-4.5" reads as -45, which again gives 75.
    QTest::newRow("the point is dropped") << "-4.5" << 75 << "-45dB";
    QTest::newRow("-20") << "-20" << 100 << "-20dB";
    // -19 + 120 = 101 is limited to 100 and shown as -20dB.
    QTest::newRow("-19") << "-19" << 100 << "-20dB";
    QTest::newRow("12") << "12" << 100 << "-20dB";
    QTest::newRow("-119") << "-119" << 1 << "-119dB";
    // Byte 0 means the gate is off and is shown as OFF, not as -120dB.
    QTest::newRow("-120 switches off") << "-120" << 0 << "OFF";
    // -130 + 120 = -10 is raised to 0.
    QTest::newRow("-130") << "-130" << 0 << "OFF";
    // Text that is not a number leaves the 30 in place, and the edit shows it again: 30 - 120 =
    // -90dB.
    QTest::newRow("no number keeps the byte") << "--45" << 30 << "-90dB";
    QTest::newRow("dB alone keeps the byte") << "dB" << 30 << "-90dB";
}

void TestSystemPage::typedNoiseGate()
{
    QFETCH(QString, typed);
    QFETCH(int, storedAfter);
    QFETCH(QString, shown);

    // No row with a readable number expects 30, so a kept byte cannot be mistaken for a stored
    // one.
    showStored({{NoiseGate, 30}});
    typeAndReturn("leNoise", typed);
    QCOMPARE(int(stored(NoiseGate)), storedAfter);
    QCOMPARE(edit("leNoise")->text(), shown);
}

void TestSystemPage::noiseGateAboveTheRangeIsStoredBack()
{
    // The refresh itself limits this byte and writes 100 back to the record. Follow and level
    // bytes are treated differently: out of range, they stay as they are.
    showStored({{NoiseGate, 125}});
    QCOMPARE(edit("leNoise")->text(), QStringLiteral("-20dB"));
    QCOMPARE(int(stored(NoiseGate)), 100);
}

void TestSystemPage::noiseGateSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<QString>("shown");

    QTest::newRow("down from 1 switches off") << 1 << false << 0 << "OFF";
    QTest::newRow("down from 0 stays off") << 0 << false << 0 << "OFF";
    // The first step up leaves OFF: 1 - 120 = -119dB.
    QTest::newRow("up from 0") << 0 << true << 1 << "-119dB";
    QTest::newRow("up from 100 stays") << 100 << true << 100 << "-20dB";
}

void TestSystemPage::noiseGateSteps()
{
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, storedAfter);
    QFETCH(QString, shown);

    showStored({{NoiseGate, start}});
    press("leNoise");
    key("leNoise", up ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(int(stored(NoiseGate)), storedAfter);
    QCOMPARE(edit("leNoise")->text(), shown);
}

// One parse serves the page and the dialog, each with its own reading.
void TestSystemPage::bothNoiseGateReadings_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("pageByte");
    QTest::addColumn<int>("dialogByte");

    // The page adds 120 and the dialog 145, so -45 gives 75 on one and 100 on the other.
    QTest::newRow("-45dB") << "-45dB" << 75 << 100;
    QTest::newRow("-120") << "-120" << 0 << 25;
    // Below its range the dialog stops at 25, where the page stops at 0.
    QTest::newRow("-121") << "-121" << 0 << 25;
    QTest::newRow("-20") << "-20" << 100 << 125;
    // The upper ends differ as well: -19 is limited to 100 on the page and to 125 in the dialog.
    QTest::newRow("-19") << "-19" << 100 << 125;
    // A number that does not fit an int counts as no number at all and is not limited to the lower
    // end.
    QTest::newRow("far beyond the int range") << "-99999999999" << -1 << -1;
    QTest::newRow("nothing") << "" << -1 << -1;
}

void TestSystemPage::bothNoiseGateReadings()
{
    QFETCH(QString, typed);
    QFETCH(int, pageByte);
    QFETCH(int, dialogByte);

    // The :: picks the free parser, since a test method of this class has the same name.
    const std::optional<quint8> onPage = ::typedNoiseGate(typed, pageNoiseGate);
    const std::optional<quint8> inDialog = ::typedNoiseGate(typed, dialogNoiseGate);
    // An empty optional is turned into -1, which a quint8 cannot hold, so "no value" stays apart
    // from a stored 0.
    QCOMPARE(onPage ? int(*onPage) : -1, pageByte);
    QCOMPARE(inDialog ? int(*inDialog) : -1, dialogByte);
}

// ---------------------------------------------------------------- language

void TestSystemPage::automaticLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("language");

    // Language 0 is Chinese and 1 English. Of these locales just zh_CN selects Chinese; zh_TW and
    // zh_HK get English although they begin with zh.
    QTest::newRow("zh_CN") << "zh_CN" << 0;
    QTest::newRow("en_US") << "en_US" << 1;
    QTest::newRow("zh_TW") << "zh_TW" << 1;
    QTest::newRow("zh_HK") << "zh_HK" << 1;
    QTest::newRow("C") << "C" << 1;
}

void TestSystemPage::automaticLanguage()
{
    QFETCH(QString, locale);
    QFETCH(int, language);

    // Set before the click, because the click is what turns the locale into a language.
    setSystemLocaleName(locale);
    // Starts from the opposite language, so the click has to change it in each row.
    gMac.var.language = quint16(1 - language);
    QSignalSpy languages(page.get(), &UIMSYS::sendUIMSYS_Signals_Fun_UpdateLanguage);
    click("btnLanAtuo");
    QCOMPARE(int(gMac.var.languageAuto), 1);
    QCOMPARE(int(gMac.var.language), language);
    QCOMPARE(languages.count(), 1);
    QCOMPARE(child("btnLanAtuo")->styleSheet(), sysLanguageSelectedStyle);
    QCOMPARE(child("btnLanCh")->styleSheet(), sysLanguageNormalStyle);
    QCOMPARE(child("btnLanEn")->styleSheet(), sysLanguageNormalStyle);

    // The title bar's menu may change the language meanwhile: still only
    // the automatic button is marked.
    gMac.var.language = quint16(language);
    // A refresh while the automatic mode is on must not move the mark to the button of the current
    // language.
    page->flashPage();
    QCOMPARE(child("btnLanCh")->styleSheet(), sysLanguageNormalStyle);
}

void TestSystemPage::automaticTwiceKeepsItsChoice_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("marked");

    QTest::newRow("Chinese") << "zh_CN" << "btnLanCh";
    QTest::newRow("English") << "en_US" << "btnLanEn";
}

void TestSystemPage::automaticTwiceKeepsItsChoice()
{
    QFETCH(QString, locale);
    QFETCH(QString, marked);

    setSystemLocaleName(locale);
    QSignalSpy languages(page.get(), &UIMSYS::sendUIMSYS_Signals_Fun_UpdateLanguage);
    click("btnLanAtuo");
    const quint16 chosen = gMac.var.language;
    // The locale now points to the other language, so a second click that read it again would
    // change the choice and fail the check below.
    setSystemLocaleName(locale == QLatin1String("zh_CN") ? QStringLiteral("en_US") : QStringLiteral("zh_CN"));
    click("btnLanAtuo");
    // The second click leaves the automatic mode but keeps the language it had picked, which from
    // then on counts as chosen by hand.
    QCOMPARE(int(gMac.var.languageAuto), 0);
    QCOMPARE(gMac.var.language, chosen);
    // Leaving the automatic mode sends the signal as well, although the language stays the same.
    QCOMPARE(languages.count(), 2);
    for (const char *name : {"btnLanAtuo", "btnLanCh", "btnLanEn"})
        QCOMPARE(child(name)->styleSheet(),
                 marked == QLatin1String(name) ? sysLanguageSelectedStyle : sysLanguageNormalStyle);
}

// ---------------------------------------------------------------- refresh

void TestSystemPage::versionLabel_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");

    QTest::newRow("before the device answered") << "" << "";
    // Of a longer text just the last five characters are shown.
    QTest::newRow("11 characters") << "TK55R251208" << "51208";
    // A text with fewer than five characters is shown whole.
    QTest::newRow("shorter than 5") << "V12" << "V12";
}

void TestSystemPage::versionLabel()
{
    QFETCH(QString, version);
    QFETCH(QString, shown);

    // A second page is needed: init() has already refreshed the first one, and its label no longer
    // holds the text it was built with.
    UIMSYS fresh(nullptr);
    auto *label = fresh.findChild<QLabel *>(QStringLiteral("lbHDV"));
    // Stands until the first refresh, which replaces it even when the version is still empty.
    QCOMPARE(label->text(), QString::fromLatin1(firmwareFamilyText));
    {
        const auto lock = gMac.lockRecords();
        gMac.var.mcuVersionText = version;
    }
    fresh.flashPage();
    QCOMPARE(label->text(), shown);
}

void TestSystemPage::textsOnlyAfterALanguageChange()
{
    QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("主音源衰减量"));
    QCOMPARE(child<QLabel>("label_5")->text(), QStringLiteral("蓝牙/OTG"));
    QCOMPARE(child<QPushButton>("BtnMCU")->text(), QStringLiteral("升级"));

    // Without a language change the refresh sets none of its texts.
    const QStringList touched = {"label_2", "lbNoise", "label_17"};
    // A marker that no refresh would write, so a text that was set again gives itself away.
    for (const QString &name : touched)
        child<QLabel>(name.toLatin1().constData())->setText(QStringLiteral("x"));
    child<QComboBox>("comboBox")->setItemText(0, QStringLiteral("x"));
    page->flashPage();
    for (const QString &name : touched)
        QCOMPARE(child<QLabel>(name.toLatin1().constData())->text(), QStringLiteral("x"));
    QCOMPARE(child<QComboBox>("comboBox")->itemText(0), QStringLiteral("x"));

    // The page has to notice the new value by itself at the next refresh; no signal or call tells
    // it that the language changed.
    gMac.var.language = 1;
    page->flashPage();
    QCOMPARE(child<QLabel>("label_2")->text(), translateText(QStringLiteral("主音源衰减量")));
    QCOMPARE(child<QLabel>("lbNoise")->text(), translateText(QStringLiteral("噪声门限")));
    QCOMPARE(child<QLabel>("lbMACTitle")->text(), translateText(QStringLiteral("设备型号：")));
    QCOMPARE(child<QPushButton>("btnEff_10")->text(), translateText(QStringLiteral("导出整机音效")));
    QCOMPARE(child<QComboBox>("comboBox")->itemText(0), translateText(QStringLiteral("关闭")));
    QCOMPARE(child<QComboBox>("comboBox_4")->itemText(0), translateText(QStringLiteral("关闭")));
    QCOMPARE(child<QLabel>("lbCol")->text(), translateText(QStringLiteral("同轴")));
    // The expected texts above come from translateText() too, so they would match even if it
    // returned its input unchanged. This line rules that out.
    QVERIFY(child<QLabel>("label_2")->text() != QStringLiteral("主音源衰减量"));
    // Putting the new texts on the buttons must not bring the hidden one back.
    QVERIFY(child("btnAdvFun_2")->isHidden());
}

void TestSystemPage::presetNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("caption");

    // Without a name the caption is a default one with the group's number.
    QTest::newRow("no name") << "" << 0 << "预置3";
    QTest::newRow("no name in English") << "" << 1 << "Presest 3";
    QTest::newRow("a name") << "abc" << 0 << "abc";
    // A name given by the user is shown as it is and not translated, whatever the language.
    QTest::newRow("a name in English") << "我的音效" << 1 << "我的音效";
}

void TestSystemPage::presetNames()
{
    QFETCH(QString, name);
    QFETCH(int, language);
    QFETCH(QString, caption);

    {
        const auto lock = gMac.lockRecords();
        // Index 3 goes with btnEff_3 and with entry 3 of each follow box, whose entry 0 is the off
        // choice.
        gMac.macRec.groupNameStr[3] = name;
    }
    gMac.var.language = quint16(language);
    QSignalSpy changes(child<QComboBox>("comboBox_3"), QOverload<int>::of(&QComboBox::currentIndexChanged));
    page->flashPage();
    QCOMPARE(child<QPushButton>("btnEff_3")->text(), caption);
    for (const char *box : {"comboBox", "comboBox_2", "comboBox_3", "comboBox_4"})
        QCOMPARE(child<QComboBox>(box)->itemText(3), caption);
    // Renaming entries must not look like a choice, or the box's handler would run on a mere
    // refresh.
    QCOMPARE(changes.count(), 0);
}

// Save comes first; a mode click marks its button and clears the group
// highlight.
void TestSystemPage::modeButtons()
{
    QCOMPARE(child("btnEffSave")->styleSheet(), sysModeSaveSelectedStyle);
    QCOMPARE(child("btnEffCall")->styleSheet(), sysModeCallNormalStyle);
    // Put on by hand, so the mode click below has a highlight to clear without a group click
    // before it.
    child("btnEff_2")->setStyleSheet(sysEffSelectedStyle);
    click("btnEffDelete");
    QCOMPARE(child("btnEffDelete")->styleSheet(), sysModeDeleteSelectedStyle);
    QCOMPARE(child("btnEffSave")->styleSheet(), sysModeSaveNormalStyle);
    QCOMPARE(child("btnEff_2")->styleSheet(), sysEffNormalStyle);
    // A second change of mode shows that the button marked before goes back to normal, so the
    // marks do not pile up.
    click("btnEffCall");
    QCOMPARE(child("btnEffCall")->styleSheet(), sysModeCallSelectedStyle);
    QCOMPARE(child("btnEffDelete")->styleSheet(), sysModeDeleteNormalStyle);
}

// Provides main() with the application object that widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestSystemPage)
#include "tst_system_page.moc"
