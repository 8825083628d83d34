// The EQ band row, driven as a user drives it: typing, keys, the wheel, the
// type list and the reset button, with the signal the panel listens to.
#include "pages/eq/UIEQItem.h"
#include "pages/eq/UIMEQ.h"

#include "LogCapture.h"
#include "PageState.h"
#include "ScreenHelpers.h"

#include "screenkit/Styles.h"
#include "device/EqTables.h"
#include "device/MacData.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Output and band used by the tests of a single row. Both differ from 0, so a row that ignored
// setBand or setChannel would show the wrong band.
constexpr int channel = 2;
constexpr int bandIndex = 7;

using Codes = QList<QList<int>>;

// Returns a copy taken under the lock, so a test can keep it as the state before an action and
// compare later.
EQBand storedBand(int ch = channel, int band = bandIndex)
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[ch].EQ[band];
}

// Runs the edit while the records are locked, so it should do no more than set fields of the band
// it is given.
void store(const std::function<void(EQBand &)> &edit, int ch = channel, int band = bandIndex)
{
    const auto lock = gMac.lockRecords();
    edit(gMac.macRec.output[ch].EQ[band]);
}

void setGraphicMode(bool on, int ch = channel)
{
    const auto lock = gMac.lockRecords();
    gMac.macRec.output[ch].eqMode = on ? 1 : 0;
}

// Compares the whole band, so a change to a field the test does not name is found as well.
bool sameBytes(const EQBand &a, const EQBand &b)
{
    return std::memcmp(&a, &b, sizeof(EQBand)) == 0;
}

// Turns the recorded signals into pairs of code and band, in the order sent. Code 0 selects a
// band; 1, 2 and 3 report frequency, Q and gain, and 3 also reports a change of type.
Codes codesOf(const QSignalSpy &spy)
{
    Codes codes;
    for (const QList<QVariant> &signal : spy)
        codes << QList<int>{signal.at(0).toInt(), signal.at(1).toInt()};
    return codes;
}

QLineEdit *edit(QWidget *row, const QString &name)
{
    return row->findChild<QLineEdit *>(name);
}

// Replaces the edit's text as a user does: everything selected, typed over.
void typeOver(QLineEdit *line, const QString &text)
{
    line->selectAll();
    // Typing an empty string would send no key at all, so the selected text is removed with
    // Backspace.
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Backspace);
    else
        QTest::keyClicks(line, text);
}

// A wheel turn over `target`, delivered as the platform does: a widget that
// does not take it passes it to its parent.
void wheel(QWidget *target, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at = target->rect().center();
    // The turn is given as an angle, with 120 for one notch; the pixel delta stays empty, as with
    // an ordinary mouse wheel.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // As QTest's mouse functions do: sendEvent would clear the flag.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event);
}

// One row of band `bandIndex` of output `channel`, beside another edit to
// take the focus away, and the signal it sends.
struct RowWindow
{
    // The order of the members matters: the window comes first as the parent that owns row and
    // edit, and the spy last, when the row exists. Going out of scope, the spy is destroyed before
    // the window deletes the row.
    QWidget window;
    UIEQItem *row = new UIEQItem(&window);
    QLineEdit *elsewhere = new QLineEdit(&window);
    QSignalSpy spy{row, &UIEQItem::sendEQItem_singals_Update};

    RowWindow()
    {
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(row);
        layout->addWidget(elsewhere);
        // Band and channel must be set before refresh(), which reads the stored band they point
        // to. The spy is already listening, so a signal sent while the row is being filled would
        // be recorded too.
        row->setBand(bandIndex);
        row->setChannel(channel);
        row->refresh();
    }

    QLineEdit *field(const QString &name) const { return edit(row, name); }
};

// The panel's part, as the rows rely on it: curEQ follows the signal, and
// codes 0 and 3 move the selection to the band named.
struct PanelOfRows
{
    // Holds 31 rows under one window, which owns them; the vector just points to them. The
    // connections capture this object's address, so it must not be moved or copied.
    QWidget window;
    std::vector<UIEQItem *> rows;

    PanelOfRows()
    {
        auto *layout = new QHBoxLayout(&window);
        for (int band = 0; band < 31; ++band) {
            auto *row = new UIEQItem(&window);
            row->setBand(band);
            row->setChannel(channel);
            row->refresh();
            layout->addWidget(row);
            rows.push_back(row);
            QObject::connect(row, &UIEQItem::sendEQItem_singals_Update, &window, [this](int type, int eqCh) {
                // Updated before any selection, and for all codes, so the rows find the new
                // current band when they are selected.
                gMac.var.curEQ = quint16(eqCh);
                if (type == UIEQItem::SelectBand || type == UIEQItem::GainChanged)
                    select(eqCh);
            });
        }
    }

    // All rows are deselected before one is selected, so the selected style and the focus are
    // given out last and to a single row.
    void select(int band)
    {
        for (UIEQItem *row : rows)
            row->setSelected(false);
        rows[std::size_t(band)]->setSelected(true);
    }
};

// Indexed by the field number kept in eqItemField: 1 frequency, 2 Q, 3 gain. 0 means no field has
// been chosen yet and has no edit.
const char *const fieldEdits[] = {nullptr, "leF", "leQ", "leG"};

} // namespace

class TestEqBandRow : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void refreshShowsTheStoredBand_data();
    void refreshShowsTheStoredBand();
    void refreshLeavesTheFocusWhereItIs();
    void commitsTypedValues_data();
    void commitsTypedValues();
    void focusLossCommitsOnlyWhatWasTyped();
    void allPassOnAndOff();
    void resetButtonKeepsAndRestoresTheGain();
    void resetButtonOfAnAllPassBand();
    void resetClickHandsTheKeyboardToItsRow();
    void leftAndRightWalkThroughBandsAndFields_data();
    void leftAndRightWalkThroughBandsAndFields();
    void upAndDownStepWithinTheRanges_data();
    void upAndDownStepWithinTheRanges();
    void wheelStepsTheActiveField_data();
    void wheelStepsTheActiveField();
    void graphicModeDiscardsFrequencyAndQ();
    void keysAndFocusLossNeedTheKeyboard();
    void commitOnLeavingKeepsTheKeyboardWhereItWent();
    void setSelectedStylesAndFocus_data();
    void setSelectedStylesAndFocus();
    void nothingIsTakenDuringATransfer_data();
    void nothingIsTakenDuringATransfer();
};

void TestEqBandRow::init()
{
    resetPageState();
    // The band rows own the keys unless a test says otherwise; typed text and arrow keys depend on
    // this.
    gMac.var.eqFocus = PAGE_FUN_EQ;
    // 0 dB is kept for all bands, so a gain other than 600 coming back from the reset button must
    // have been put there by the test.
    for (auto &outputGains : gMac.var.gainBackup) {
        for (int &gain : outputGains)
            gain = 600;
    }
    // The starting point the expected values count from: 1000 Hz, 0 dB, index 52, which shows as Q
    // 2.515, and type 0, peaking.
    store([](EQBand &band) {
        band.freq = 1000;
        band.gain = 600;
        band.qIndex = 52;
        band.type = 0;
    });
}

void TestEqBandRow::refreshShowsTheStoredBand_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("gain");
    // The expected position in the type list, where -1 means that nothing is selected.
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("gainEditable");
    QTest::addColumn<int>("gainAfter");
    QTest::addColumn<QString>("icon");

    QTest::newRow("peaking at 0 dB") << 0 << 600 << 0 << true << 600 << ":/images/eq_reset_normal.png";
    QTest::newRow("peaking, changed") << 0 << 565 << 0 << true << 565 << ":/images/eq_reset_press.png";
    // The one type for which a refresh writes to the record: a gain of 650 is set to 600, since an
    // all-pass band has none.
    QTest::newRow("all-pass shows 0 dB and stores it") << 3 << 650 << 1 << false << 600
                                                       << ":/images/eq_reset_APnormal.png";
    // The list offers entries for types 0 and 3 only. A band of type 1 or 2 keeps its type and
    // gain, and the list shows no choice.
    QTest::newRow("code 1: no entry, gain kept editable") << 1 << 650 << -1 << true << 650
                                                         << ":/images/eq_reset_press.png";
    QTest::newRow("code 2: no entry, gain kept editable") << 2 << 480 << -1 << true << 480
                                                         << ":/images/eq_reset_press.png";
}

void TestEqBandRow::refreshShowsTheStoredBand()
{
    QFETCH(int, type);
    QFETCH(int, gain);
    QFETCH(int, entry);
    QFETCH(bool, gainEditable);
    QFETCH(int, gainAfter);
    QFETCH(QString, icon);

    store([&](EQBand &band) {
        band.freq = 12345;
        band.qIndex = 295;
        band.gain = quint16(gain);
        band.type = quint8(type);
    });
    // Built after the band is stored, because the constructor already refreshes the row.
    RowWindow w;
    auto *types = w.row->findChild<QComboBox *>(QStringLiteral("cbType"));
    QCOMPARE(types->count(), 2);
    QCOMPARE(types->itemText(0), QStringLiteral("PE"));
    QCOMPARE(types->itemText(1), QStringLiteral("AP"));
    // The label counts from 1, so band 7 is shown as 8.
    QCOMPARE(w.row->findChild<QLabel *>(QStringLiteral("lbId"))->text(), QStringLiteral("8"));
    QCOMPARE(w.field("leF")->text(), QStringLiteral("12345"));
    QCOMPARE(w.field("leQ")->text(), QStringLiteral("0.404"));
    // The gain is stored in tenths of a dB around 600: 565 shows as (565 - 600) / 10 = -3.5.
    QCOMPARE(w.field("leG")->text(), QString::asprintf("%.1f", (gainAfter - 600) / 10.0));
    QCOMPARE(types->currentIndex(), entry);
    QCOMPARE(w.field("leG")->isEnabled(), gainEditable);
    QVERIFY(sameIcon(w.row->findChild<QPushButton *>(QStringLiteral("btnRG"))->icon(), icon));
    QCOMPARE(int(storedBand().gain), gainAfter);
    QCOMPARE(int(storedBand().type), type);
    // Refreshing sends no signal, not even when it has set an all-pass band's gain to 0 dB.
    QVERIFY(w.spy.isEmpty());
}

void TestEqBandRow::refreshLeavesTheFocusWhereItIs()
{
    // An all-pass band is the harder case, as its refresh also disables the gain edit; disabling a
    // widget can make Qt move the focus.
    store([](EQBand &band) { band.type = 3; });
    RowWindow w;
    showActive(&w.window);
    w.elsewhere->setFocus();
    QVERIFY(w.elsewhere->hasFocus());
    w.row->refresh();
    QVERIFY(w.elsewhere->hasFocus());
}

void TestEqBandRow::commitsTypedValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("stored");
    // The text typed over the old one; empty means that the edit is cleared and then left.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");

    // Return takes only text the validator accepts; an empty edit is
    // committed when it loses the focus.
    QTest::newRow("frequency above the range") << "leF" << 1000 << "99999" << 20000 << "20000";
    QTest::newRow("frequency below the range") << "leF" << 1000 << "7" << 20 << "20";
    QTest::newRow("frequency") << "leF" << 1000 << "4321" << 4321 << "4321";
    QTest::newRow("frequency, empty text") << "leF" << 1000 << "" << 1000 << "1000";
    // The table falls as the index rises. 2.52 lies between 2.560 at 51 and 2.515 at 52, and the
    // larger Q is taken although the other is nearer.
    QTest::newRow("Q between two entries") << "leQ" << 52 << "2.52" << 51 << "2.560";
    // Values beyond either end of the table go to its first or last entry, 0 or 295.
    QTest::newRow("Q above the table") << "leQ" << 52 << "100" << 0 << "28.852";
    QTest::newRow("Q below the table") << "leQ" << 52 << "0.3" << 295 << "0.404";
    // A point alone is no number, so the stored index stays and its text is shown again.
    QTest::newRow("Q, a lone point") << "leQ" << 40 << "." << 40 << QString::asprintf("%.3f", qTable[40]);
    QTest::newRow("gain above the range") << "leG" << 600 << "13" << 720 << "12.0";
    // -3.46 dB is -34.6 steps, rounded to -35: 600 - 35 = 565, shown as -3.5.
    QTest::newRow("gain rounded half away from zero") << "leG" << 600 << "-3.46" << 565 << "-3.5";
    QTest::newRow("gain below the range") << "leG" << 600 << "-20" << 480 << "-12.0";
    // A minus alone counts as 0 dB and replaces the stored 5.0 dB, whereas the empty text in the
    // next row keeps it.
    QTest::newRow("gain, a lone minus") << "leG" << 650 << "-" << 600 << "0.0";
    QTest::newRow("gain, empty text") << "leG" << 650 << "" << 650 << "5.0";
}

void TestEqBandRow::commitsTypedValues()
{
    QFETCH(QString, name);
    QFETCH(int, stored);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, shown);

    // The same number names the field here and is the code expected in the signal.
    const int code = name == QLatin1String("leF") ? 1 : name == QLatin1String("leQ") ? 2 : 3;
    store([&](EQBand &band) {
        // A reference, so the assignment below reaches the chosen field of the band itself.
        quint16 &field = code == 1 ? band.freq : code == 2 ? band.qIndex : band.gain;
        field = quint16(stored);
    });
    RowWindow w;
    QLineEdit *line = w.field(name);
    if (typed.isEmpty()) {
        // Focus changes need an active window. The other branch sends its keys straight to the
        // edit and needs none.
        showActive(&w.window);
        line->setFocus();
        typeOver(line, typed);
        // Leaving an edit commits only while the band rows own the keys.
        gMac.var.eqFocus = PAGE_FUN_EQ;
        w.elsewhere->setFocus();
    } else {
        typeOver(line, typed);
        // Return commits even while the output strips own the keys, and the last check shows that
        // it hands them back to the band rows.
        gMac.var.eqFocus = PAGE_FUN_OUTPUT;
        QTest::keyClick(line, Qt::Key_Return);
    }

    const EQBand band = storedBand();
    QCOMPARE(int(code == 1 ? band.freq : code == 2 ? band.qIndex : band.gain), value);
    QCOMPARE(line->text(), shown);
    // Exactly one signal, even when the text was refused or the value did not change.
    QCOMPARE(codesOf(w.spy), (Codes{{code, bandIndex}}));
    QCOMPARE(gMac.var.eqFocus, PAGE_FUN_EQ);
}

void TestEqBandRow::focusLossCommitsOnlyWhatWasTyped()
{
    RowWindow w;
    showActive(&w.window);
    QLineEdit *frequency = w.field("leF");

    // A value shown by a refresh is not an edit.
    gMac.var.eqFocus = PAGE_FUN_EQ;
    // Changed behind the row's back, so the refresh alone puts a new text in the edit.
    store([](EQBand &band) { band.freq = 2000; });
    w.row->refresh();
    frequency->setFocus();
    w.elsewhere->setFocus();
    QVERIFY(w.spy.isEmpty());

    // A click, then typing: the focus loss commits.
    QTest::mouseClick(frequency, Qt::LeftButton);
    // The click's selection of the whole text may come a moment later through the event loop.
    // Typing before it would add to "2000" instead of replacing it.
    QTRY_COMPARE(frequency->selectedText(), QStringLiteral("2000"));
    QTest::keyClicks(frequency, QStringLiteral("500"));
    w.elsewhere->setFocus();
    QCOMPARE(int(storedBand().freq), 500);
    // The press selects the band with code 0; the commit on leaving follows with code 1.
    QCOMPARE(codesOf(w.spy), (Codes{{0, bandIndex}, {1, bandIndex}}));
    QCOMPARE(gMac.var.eqItemField, int(UIEQItem::FrequencyField));

    // Committed once: the next focus loss has nothing to commit.
    w.spy.clear();
    // Focused by call and not by a press, so no selection signal is expected either.
    frequency->setFocus();
    w.elsewhere->setFocus();
    QVERIFY(w.spy.isEmpty());

    // The gain commits the same way.
    QTest::mouseClick(w.field("leG"), Qt::LeftButton);
    QTRY_COMPARE(w.field("leG")->selectedText(), QStringLiteral("0.0"));
    QTest::keyClicks(w.field("leG"), QStringLiteral("-1"));
    w.elsewhere->setFocus();
    // -1 dB is ten steps below 600.
    QCOMPARE(int(storedBand().gain), 590);
    QCOMPARE(codesOf(w.spy), (Codes{{0, bandIndex}, {3, bandIndex}}));
}

void TestEqBandRow::allPassOnAndOff()
{
    store([](EQBand &band) { band.gain = 650; });
    // A different channel, to show that changing the type makes the row's own channel the current
    // one.
    gMac.var.curChannel = 0;
    RowWindow w;
    auto *types = w.row->findChild<QComboBox *>(QStringLiteral("cbType"));
    auto *reset = w.row->findChild<QPushButton *>(QStringLiteral("btnRG"));

    // Down moves the closed list from its first entry to the second, PE to AP, as a user at the
    // keyboard would.
    QTest::keyClick(types, Qt::Key_Down);
    EQBand band = storedBand();
    QCOMPARE(int(band.type), 3);
    // Going to all-pass gives up the gain of 5.0 dB. Going back to peaking below finds 0 dB and
    // does not bring it back.
    QCOMPARE(int(band.gain), 600);
    QCOMPARE(types->currentIndex(), 1);
    QVERIFY(!w.field("leG")->isEnabled());
    QCOMPARE(w.field("leG")->text(), QStringLiteral("0.0"));
    QVERIFY(sameIcon(reset->icon(), QStringLiteral(":/images/eq_reset_APnormal.png")));
    // The change marks this band, for this output, as changed.
    QCOMPARE(gMac.var.eqDirty[channel][bandIndex], quint8(1));
    QCOMPARE(int(gMac.var.curChannel), channel);
    QCOMPARE(codesOf(w.spy), (Codes{{3, bandIndex}}));

    w.spy.clear();
    QTest::keyClick(types, Qt::Key_Up);
    band = storedBand();
    QCOMPARE(int(band.type), 0);
    QCOMPARE(int(band.gain), 600);
    QVERIFY(w.field("leG")->isEnabled());
    QVERIFY(sameIcon(reset->icon(), QStringLiteral(":/images/eq_reset_normal.png")));
    QCOMPARE(codesOf(w.spy), (Codes{{3, bandIndex}}));
}

void TestEqBandRow::resetButtonKeepsAndRestoresTheGain()
{
    store([](EQBand &band) { band.gain = 650; });
    // Another band is current, so the click must first select this one: code 0 comes before code
    // 3.
    gMac.var.curEQ = 0;
    RowWindow w;
    auto *reset = w.row->findChild<QPushButton *>(QStringLiteral("btnRG"));

    QTest::mouseClick(reset, Qt::LeftButton);
    QCOMPARE(int(storedBand().gain), 600);
    // The first click moves 650 into the saved gain and sets 0 dB; the second, with the gain at 0
    // dB, takes it back.
    QCOMPARE(gMac.var.gainBackup[channel][bandIndex], 650);
    QCOMPARE(w.field("leG")->text(), QStringLiteral("0.0"));
    QVERIFY(sameIcon(reset->icon(), QStringLiteral(":/images/eq_reset_normal.png")));
    QCOMPARE(codesOf(w.spy), (Codes{{0, bandIndex}, {3, bandIndex}}));

    // The band is current now: no code 0.
    gMac.var.curEQ = bandIndex;
    w.spy.clear();
    QTest::mouseClick(reset, Qt::LeftButton);
    QCOMPARE(int(storedBand().gain), 650);
    QCOMPARE(w.field("leG")->text(), QStringLiteral("5.0"));
    QVERIFY(sameIcon(reset->icon(), QStringLiteral(":/images/eq_reset_press.png")));
    QCOMPARE(codesOf(w.spy), (Codes{{3, bandIndex}}));

    // At 0 dB with 0 dB kept, nothing changes, and the code is still sent.
    store([](EQBand &band) { band.gain = 600; });
    // Equal values on both sides: the swap has no visible effect, yet the panel is still told.
    gMac.var.gainBackup[channel][bandIndex] = 600;
    w.spy.clear();
    QTest::mouseClick(reset, Qt::LeftButton);
    QCOMPARE(int(storedBand().gain), 600);
    QCOMPARE(gMac.var.gainBackup[channel][bandIndex], 600);
    QCOMPARE(codesOf(w.spy), (Codes{{3, bandIndex}}));
}

void TestEqBandRow::resetButtonOfAnAllPassBand()
{
    store([](EQBand &band) {
        band.type = 3;
        band.gain = 600;
    });
    // A saved gain that must stay where it is; if the button restored it, the band would show 650.
    gMac.var.gainBackup[channel][bandIndex] = 650;
    RowWindow w;
    auto *reset = w.row->findChild<QPushButton *>(QStringLiteral("btnRG"));
    // With another band current the click just selects this one. With this band already current it
    // sends nothing.
    const struct {
        int curEQ;
        Codes codes;
    } cases[] = {{0, {{0, bandIndex}}}, {bandIndex, {}}};
    for (const auto &c : cases) {
        gMac.var.curEQ = quint16(c.curEQ);
        w.spy.clear();
        QTest::mouseClick(reset, Qt::LeftButton);
        QCOMPARE(codesOf(w.spy), c.codes);
        QCOMPARE(int(storedBand().gain), 600);
        QCOMPARE(gMac.var.gainBackup[channel][bandIndex], 650);
        QVERIFY(!w.field("leG")->isEnabled());
    }
}

// The reset button takes no keyboard (the window gives no page button any):
// the row clicked takes it, into the active field, from wherever it was.
void TestEqBandRow::resetClickHandsTheKeyboardToItsRow()
{
    PanelOfRows panel;
    auto *elsewhere = new QLineEdit(&panel.window);
    panel.window.layout()->addWidget(elsewhere);
    showActive(&panel.window);
    elsewhere->setFocus();
    QCOMPARE(QApplication::focusWidget(), elsewhere);
    // The strips own the keys at first, so the click also has to bring them back to the band rows
    // before the edit can take the focus.
    gMac.var.eqFocus = PAGE_FUN_OUTPUT;
    gMac.var.eqItemField = UIEQItem::QField;
    UIEQItem *row = panel.rows[5];
    auto *reset = row->findChild<QPushButton *>(QStringLiteral("btnRG"));
    // Set by hand because the row stands alone here; with this policy the click cannot focus the
    // button itself.
    reset->setFocusPolicy(Qt::NoFocus);
    QTest::mouseClick(reset, Qt::LeftButton);
    // Set by the panel's handler when the row sends code 0.
    QCOMPARE(int(gMac.var.curEQ), 5);
    QCOMPARE(QApplication::focusWidget(), edit(row, QStringLiteral("leQ")));
}

void TestEqBandRow::leftAndRightWalkThroughBandsAndFields_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("targetField");

    // The walk runs through all bands of one field and then on to the neighbouring field: before
    // band 0's frequency comes band 30's gain, so the whole makes a ring.
    QTest::newRow("Left from band 0's frequency: band 30's gain") << 0 << 1 << int(Qt::Key_Left) << 30 << 3;
    QTest::newRow("Right from band 30's gain: band 0's frequency") << 30 << 3 << int(Qt::Key_Right) << 0 << 1;
    // Crossing band 0 to the left goes one field back, 2 to 1; crossing band 30 to the right goes
    // one field on, 1 to 2.
    QTest::newRow("Left from band 0's Q: band 30's frequency") << 0 << 2 << int(Qt::Key_Left) << 30 << 1;
    QTest::newRow("Right from band 30's frequency: band 0's Q") << 30 << 1 << int(Qt::Key_Right) << 0 << 2;
    QTest::newRow("Left within the field") << 5 << 2 << int(Qt::Key_Left) << 4 << 2;
    QTest::newRow("Right within the field") << 5 << 3 << int(Qt::Key_Right) << 6 << 3;
}

void TestEqBandRow::leftAndRightWalkThroughBandsAndFields()
{
    QFETCH(int, band);
    QFETCH(int, field);
    QFETCH(int, key);
    QFETCH(int, target);
    QFETCH(int, targetField);

    PanelOfRows panel;
    showActive(&panel.window);
    gMac.var.eqFocus = PAGE_FUN_EQ;
    // Set before the click, which selects the row into the field named here.
    gMac.var.eqItemField = field;
    QLineEdit *start = edit(panel.rows[std::size_t(band)], QLatin1String(fieldEdits[field]));
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(int(gMac.var.curEQ), band);
    QTRY_VERIFY(start->hasFocus());
    // Created after the click, so it records the key's signal and not the selection by the press.
    QSignalSpy spy(panel.rows[std::size_t(band)], &UIEQItem::sendEQItem_singals_Update);

    QTest::keyClick(start, Qt::Key(key));
    // The signal comes from the row where the key was pressed but names the band to go to; the
    // panel then moves the selection.
    QCOMPARE(codesOf(spy), (Codes{{0, target}}));
    QCOMPARE(int(gMac.var.curEQ), target);
    QCOMPARE(gMac.var.eqItemField, targetField);
    QLineEdit *now = edit(panel.rows[std::size_t(target)], QLatin1String(fieldEdits[targetField]));
    QTRY_VERIFY(now->hasFocus());
    // The target edit must look active as well as have the focus, and the edit left behind must
    // not keep its text selected.
    QCOMPARE(now->styleSheet(), eqItemActiveEditStyle);
    QCOMPARE(start->selectedText(), QString());
}

void TestEqBandRow::upAndDownStepWithinTheRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");

    const int up = Qt::Key_Up, down = Qt::Key_Down;
    QTest::newRow("frequency up by 1 Hz") << "leF" << false << 1000 << up << 1001;
    QTest::newRow("frequency held at 20000") << "leF" << false << 20000 << up << 20000;
    QTest::newRow("frequency held at 20") << "leF" << false << 20 << down << 20;
    // Up raises the stored index, and a higher index is a lower Q.
    QTest::newRow("Q index up: a smaller Q") << "leQ" << false << 52 << up << 53;
    QTest::newRow("Q index held at 295") << "leQ" << false << 295 << up << 295;
    QTest::newRow("Q index held at 0") << "leQ" << false << 0 << down << 0;
    QTest::newRow("gain down by 0.1 dB") << "leG" << false << 600 << down << 599;
    QTest::newRow("gain held at +12 dB") << "leG" << false << 720 << up << 720;
    QTest::newRow("gain held at -12 dB") << "leG" << false << 480 << down << 480;
    // The stored value is first brought into the range and then stepped: 300 becomes 480, and Up
    // makes 481. Down in the next row has nowhere to go from 480.
    QTest::newRow("gain below the range steps up from its end") << "leG" << false << 300 << up << 481;
    QTest::newRow("gain below the range steps down to its end") << "leG" << false << 300 << down << 480;
    QTest::newRow("graphic EQ: gain steps") << "leG" << true << 600 << up << 601;
    // In graphic mode frequency and Q are fixed, so their keys change nothing and send nothing.
    QTest::newRow("graphic EQ: frequency does not") << "leF" << true << 1000 << up << 1000;
    QTest::newRow("graphic EQ: Q does not") << "leQ" << true << 52 << up << 52;
}

void TestEqBandRow::upAndDownStepWithinTheRanges()
{
    QFETCH(QString, name);
    QFETCH(bool, graphic);
    QFETCH(int, stored);
    QFETCH(int, key);
    QFETCH(int, value);

    const int code = name == QLatin1String("leF") ? 1 : name == QLatin1String("leQ") ? 2 : 3;
    // Returns a reference to the field under test, so the same helper stores the starting value
    // and reads the result.
    auto field = [code](EQBand &band) -> quint16 & { return code == 1 ? band.freq : code == 2 ? band.qIndex : band.gain; };
    store([&](EQBand &band) { field(band) = quint16(stored); });
    setGraphicMode(graphic);
    gMac.var.eqFocus = PAGE_FUN_EQ;
    RowWindow w;
    // Sent directly to the edit, so the window need not be shown or active.
    QTest::keyClick(w.field(name), Qt::Key(key));

    EQBand band = storedBand();
    QCOMPARE(int(field(band)), value);
    // A key at the end of the range still sends its code, though the value stays. Nothing is sent
    // only where graphic mode locks the field.
    const bool steps = code == 3 || !graphic;
    QCOMPARE(codesOf(w.spy), (steps ? Codes{{code, bandIndex}} : Codes{}));
    if (code == 3)
        QCOMPARE(w.field(name)->text(), QString::asprintf("%.1f", (value - 600) / 10.0));
}

void TestEqBandRow::wheelStepsTheActiveField_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<int>("eqFocus");
    QTest::addColumn<QList<int>>("band");  // freq, qIndex, gain afterwards
    QTest::addColumn<Codes>("codes");

    QTest::newRow("frequency up") << 1 << 120 << false << 1 << QList<int>{1001, 52, 600} << Codes{{1, bandIndex}};
    // A turn down lowers the stored number, which for Q means a step to a larger Q.
    QTest::newRow("Q down") << 2 << -120 << false << 1 << QList<int>{1000, 51, 600} << Codes{{2, bandIndex}};
    QTest::newRow("gain down") << 3 << -120 << false << 1 << QList<int>{1000, 52, 599} << Codes{{3, bandIndex}};
    // Until a field has been chosen the wheel has nothing to act on, so it neither steps nor
    // sends.
    QTest::newRow("no field yet") << 0 << 120 << false << 1 << QList<int>{1000, 52, 600} << Codes{};
    QTest::newRow("with Ctrl, gain") << 3 << 120 << true << 1 << QList<int>{1000, 52, 600} << Codes{};
    QTest::newRow("with Ctrl, frequency") << 1 << -120 << true << 1 << QList<int>{1000, 52, 600} << Codes{};
    // Unlike the arrow keys, the wheel does not ask who owns the keys; here eqFocus is 4, the
    // output strips.
    QTest::newRow("the strips own the keys: the wheel still steps")
        << 3 << 120 << false << 4 << QList<int>{1000, 52, 601} << Codes{{3, bandIndex}};
}

void TestEqBandRow::wheelStepsTheActiveField()
{
    QFETCH(int, field);
    QFETCH(int, delta);
    QFETCH(bool, ctrl);
    QFETCH(int, eqFocus);
    QFETCH(QList<int>, band);
    QFETCH(Codes, codes);

    RowWindow w;
    // Set after the row is built, right before the turn, so nothing in the setup can change them.
    gMac.var.eqItemField = field;
    gMac.var.eqFocus = eqFocus;
    // Over an edit, the row steps: the edits leave the wheel to it.
    wheel(w.field("leQ"), delta, ctrl ? Qt::ControlModifier : Qt::NoModifier);

    const EQBand stored = storedBand();
    QCOMPARE((QList<int>{stored.freq, stored.qIndex, stored.gain}), band);
    QCOMPARE(codesOf(w.spy), codes);
}

void TestEqBandRow::graphicModeDiscardsFrequencyAndQ()
{
    // Stored before the row is built, so its first refresh already shows the graphic mode.
    setGraphicMode(true);
    gMac.var.eqItemField = UIEQItem::GainField;
    RowWindow w;

    // A click in the frequency or Q edit picks nothing.
    for (const char *name : {"leF", "leQ"}) {
        QTest::mouseClick(w.field(name), Qt::LeftButton);
        QVERIFY(w.spy.isEmpty());
        QCOMPARE(gMac.var.eqItemField, int(UIEQItem::GainField));
    }
    // What is typed there is dropped on Return.
    typeOver(w.field("leF"), QStringLiteral("500"));
    // The text goes back to the stored value and no signal is sent, so the panel never hears of
    // it.
    QTest::keyClick(w.field("leF"), Qt::Key_Return);
    typeOver(w.field("leQ"), QStringLiteral("1.5"));
    QTest::keyClick(w.field("leQ"), Qt::Key_Return);
    QCOMPARE(w.field("leF")->text(), QStringLiteral("1000"));
    QCOMPARE(w.field("leQ")->text(), QStringLiteral("2.515"));
    QCOMPARE(int(storedBand().freq), 1000);
    QCOMPARE(int(storedBand().qIndex), 52);
    QVERIFY(w.spy.isEmpty());

    // The wheel changes the band only in the gain field.
    for (int field : {1, 2}) {
        // The field is set by hand, since in this mode a press does not choose frequency or Q.
        gMac.var.eqItemField = field;
        wheel(w.row, 120);
    }
    QVERIFY(w.spy.isEmpty());
    gMac.var.eqItemField = UIEQItem::GainField;
    wheel(w.row, 120);
    QCOMPARE(int(storedBand().gain), 601);
    QCOMPARE(codesOf(w.spy), (Codes{{3, bandIndex}}));

    // The gain is still typed in.
    w.spy.clear();
    typeOver(w.field("leG"), QStringLiteral("2"));
    QTest::keyClick(w.field("leG"), Qt::Key_Return);
    // 2 dB above zero is 600 + 20.
    QCOMPARE(int(storedBand().gain), 620);
    QCOMPARE(codesOf(w.spy), (Codes{{3, bandIndex}}));
}

void TestEqBandRow::keysAndFocusLossNeedTheKeyboard()
{
    LogCapture log;
    RowWindow w;
    showActive(&w.window);
    // Set once the window is up, so that showing it cannot give the keys back to the band rows.
    gMac.var.eqFocus = PAGE_FUN_OUTPUT;
    gMac.var.eqItemField = UIEQItem::FrequencyField;
    const EQBand before = storedBand();

    for (const char *name : {"leF", "leQ", "leG"}) {
        // Up and Down would change the value and Left and Right the band or field; all four must
        // be refused in all three edits.
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
            QTest::keyClick(w.field(name), key);
    }
    QVERIFY(w.spy.isEmpty());
    QCOMPARE(gMac.var.eqItemField, int(UIEQItem::FrequencyField));
    // The number at the end of the message is the value of eqFocus, here the output strips.
    QVERIFY(LogCapture::lines().contains(QStringLiteral("Not in PAGE_FUN_EQ!->4")));

    // Typed, then the focus leaves: not committed.
    w.field("leF")->setFocus();
    typeOver(w.field("leF"), QStringLiteral("700"));
    // The same steps commit the text when the band rows own the keys; here the typed 700 must not
    // reach the record.
    w.elsewhere->setFocus();
    QVERIFY(sameBytes(storedBand(), before));
    QVERIFY(w.spy.isEmpty());

    // A press still acts, and gives the keyboard back to the band rows.
    QTest::mouseClick(w.field("leQ"), Qt::LeftButton);
    QCOMPARE(codesOf(w.spy), (Codes{{0, bandIndex}}));
    QCOMPARE(gMac.var.eqFocus, PAGE_FUN_EQ);
    QCOMPARE(gMac.var.eqItemField, int(UIEQItem::QField));
}

// A gain typed and committed by Return, then the keyboard moved on to the
// crossover's slope list: the commit again on the focus loss reselects the
// row, which must leave the keyboard in the list, so that Down changes the
// slope and not the gain.
void TestEqBandRow::commitOnLeavingKeepsTheKeyboardWhereItWent()
{
    // The page shows the current channel, so this must be set before it is built and filled.
    gMac.var.curChannel = channel;
    {
        // The braces end the lock before the page is created and reads its data.
        const auto lock = gMac.lockRecords();
        gMac.macRec.output[channel].hpSlope = 3;
    }
    UIMEQ page;
    page.flashPage();
    showActive(&page);
    // The rows' object names count from 1, so band 7 is eqItem_8.
    auto *row = page.findChild<QWidget *>(QStringLiteral("eqItem_%1").arg(bandIndex + 1));
    QLineEdit *gain = edit(row, QStringLiteral("leG"));
    pressTypeAndReturn(gain, QStringLiteral("1"));
    QCOMPARE(int(storedBand().gain), 610);
    // Return leaves the keyboard in the gain edit; the next step then is a real focus loss.
    QCOMPARE(QApplication::focusWidget(), gain);

    auto *slope = page.findChild<QComboBox *>(QStringLiteral("cbDBH"));
    slope->setFocus(Qt::TabFocusReason);  // as a Tab that lands on the list
    QCOMPARE(QApplication::focusWidget(), slope);
    // Sent to whichever widget has the focus now. Had the row taken the keyboard back, Down would
    // lower the gain to 609 and leave the slope at 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // One lock for both reads, so slope and gain come from the same moment.
    const auto lock = gMac.lockRecords();
    QCOMPARE(int(gMac.macRec.output[channel].hpSlope), 4);
    QCOMPARE(int(gMac.macRec.output[channel].EQ[bandIndex].gain), 610);
}

void TestEqBandRow::setSelectedStylesAndFocus_data()
{
    QTest::addColumn<bool>("graphic");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("eqFocus");
    QTest::addColumn<bool>("fromBandRow");    // the keyboard in another band row's edit, or in an edit elsewhere
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("styles");  // leF, leQ, leG
    // The field number after the call: selecting a row may replace a field that cannot be edited
    // in this band.
    QTest::addColumn<int>("fieldAfter");
    QTest::addColumn<QString>("focus");       // the edit that takes the focus, or none
    QTest::addColumn<bool>("frequencyAndQEnabled");

    const QString normal = eqItemEditStyle, row = eqItemSelectedEditStyle, active = eqItemActiveEditStyle,
                  locked = eqItemLockedEditStyle;
    QTest::newRow("frequency field") << false << 0 << 1 << 1 << true << true << QStringList{active, row, row} << 1
                                     << "leF" << true;
    QTest::newRow("Q field") << false << 0 << 2 << 1 << true << true << QStringList{row, active, row} << 2 << "leQ"
                             << true;
    QTest::newRow("gain field") << false << 0 << 3 << 1 << true << true << QStringList{row, row, active} << 3 << "leG"
                                << true;
    // With no field chosen, selecting settles on the gain and stores that choice.
    QTest::newRow("no field yet: the gain") << false << 0 << 0 << 1 << true << true << QStringList{row, row, active}
                                            << 3 << "leG" << true;
    QTest::newRow("strips own the keys: no focus") << false << 0 << 1 << 4 << true << true
                                                   << QStringList{active, row, row} << 1 << "" << true;
    // The gain is locked, so field 3 turns into 1. The frequency edit takes the focus even though
    // the strips own the keys, unlike in the row above.
    QTest::newRow("all-pass band, gain field: the frequency takes over")
        << false << 3 << 3 << 4 << true << true << QStringList{active, row, locked} << 1 << "leF" << true;
    // Frequency and Q are locked, so field 1 turns into 3.
    QTest::newRow("graphic EQ: only the gain") << true << 0 << 1 << 1 << true << true
                                               << QStringList{locked, locked, active} << 3 << "leG" << false;
    // The keyboard stays where the user typed, outside the band rows.
    QTest::newRow("keyboard elsewhere: it stays") << false << 0 << 1 << 1 << false << true
                                                  << QStringList{active, row, row} << 1 << "" << true;
    // The active field still changes and is styled; the keyboard alone stays behind.
    QTest::newRow("keyboard elsewhere, all-pass band: it stays")
        << false << 3 << 3 << 1 << false << true << QStringList{active, row, locked} << 1 << "" << true;
    QTest::newRow("keyboard elsewhere, graphic EQ: it stays")
        << true << 0 << 1 << 1 << false << true << QStringList{locked, locked, active} << 3 << "" << false;
    // Deselecting changes the look and nothing else: the field number stays at 2 and the focus
    // where it was.
    QTest::newRow("not selected") << false << 0 << 2 << 1 << true << false << QStringList{normal, normal, normal} << 2
                                  << "" << true;
    QTest::newRow("not selected, all-pass") << false << 3 << 2 << 1 << true << false
                                            << QStringList{normal, normal, locked} << 2 << "" << true;
    QTest::newRow("not selected, graphic EQ") << true << 0 << 3 << 1 << true << false
                                              << QStringList{locked, locked, normal} << 3 << "" << false;
}

void TestEqBandRow::setSelectedStylesAndFocus()
{
    QFETCH(bool, graphic);
    QFETCH(int, type);
    QFETCH(int, field);
    QFETCH(int, eqFocus);
    QFETCH(bool, fromBandRow);
    QFETCH(bool, selected);
    QFETCH(QStringList, styles);
    QFETCH(int, fieldAfter);
    QFETCH(QString, focus);
    QFETCH(bool, frequencyAndQEnabled);

    store([type](EQBand &band) { band.type = quint8(type); });
    setGraphicMode(graphic);
    RowWindow w;
    // A second band row, needed as the place the keyboard comes from: it moves to the selected row
    // from there but not from an ordinary edit.
    auto *neighbour = new UIEQItem(&w.window);
    neighbour->setBand(bandIndex + 1);
    neighbour->setChannel(channel);
    neighbour->refresh();
    w.window.layout()->addWidget(neighbour);
    showActive(&w.window);
    // The cast gives both branches one type, as the two edits are otherwise picked by the row's
    // focus column.
    QWidget *before = fromBandRow ? static_cast<QWidget *>(edit(neighbour, QStringLiteral("leG"))) : w.elsewhere;
    before->setFocus();
    QCOMPARE(QApplication::focusWidget(), before);
    // Set after the focus has moved to its starting place, so moving it cannot alter the values
    // under test.
    gMac.var.eqItemField = field;
    gMac.var.eqFocus = eqFocus;
    w.row->setSelected(selected);

    QCOMPARE((QStringList{w.field("leF")->styleSheet(), w.field("leQ")->styleSheet(), w.field("leG")->styleSheet()}),
             styles);
    QCOMPARE(gMac.var.eqItemField, fieldAfter);
    // With no edit named, the focus must still be exactly where it started.
    QCOMPARE(QApplication::focusWidget(), focus.isEmpty() ? before : w.field(focus));
    // An edit that takes the focus has its whole text selected, ready to be typed over; this may
    // come with a short delay.
    if (!focus.isEmpty())
        QTRY_COMPARE(w.field(focus)->selectedText(), w.field(focus)->text());
    QCOMPARE(w.field("leF")->isEnabled(), frequencyAndQEnabled);
    QCOMPARE(w.field("leQ")->isEnabled(), frequencyAndQEnabled);
    QVERIFY(w.spy.isEmpty());
}

void TestEqBandRow::nothingIsTakenDuringATransfer_data()
{
    QTest::addColumn<int>("action");

    QTest::newRow("typed frequency and Return") << 0;
    QTest::newRow("typed gain and focus loss") << 1;
    QTest::newRow("Up in the gain") << 2;
    QTest::newRow("Left") << 3;
    QTest::newRow("press in the Q") << 4;
    QTest::newRow("wheel") << 5;
    QTest::newRow("reset button") << 6;
    QTest::newRow("type list") << 7;
}

void TestEqBandRow::nothingIsTakenDuringATransfer()
{
    QFETCH(int, action);

    store([](EQBand &band) { band.gain = 650; });
    RowWindow w;
    showActive(&w.window);
    gMac.var.eqFocus = PAGE_FUN_EQ;
    gMac.var.eqItemField = UIEQItem::GainField;
    // Another band is current, so a press or a reset click that got through would be seen as code
    // 0.
    gMac.var.curEQ = 0;
    w.field("leG")->setFocus();
    const EQBand before = storedBand();
    // Marks a transfer as running. It is set last, after the row is filled and focused, so just
    // the action itself falls under it.
    gMac.var.progressShown = 1;

    switch (action) {
    case 0:
        typeOver(w.field("leF"), QStringLiteral("500"));
        QTest::keyClick(w.field("leF"), Qt::Key_Return);
        break;
    case 1:
        typeOver(w.field("leG"), QStringLiteral("3"));
        // Leaving the edit would commit the typed 3 dB at any other time, since the band rows own
        // the keys.
        w.elsewhere->setFocus();
        break;
    case 2:
        QTest::keyClick(w.field("leG"), Qt::Key_Up);
        break;
    case 3:
        QTest::keyClick(w.field("leG"), Qt::Key_Left);
        break;
    case 4:
        QTest::mouseClick(w.field("leQ"), Qt::LeftButton);
        break;
    case 5:
        wheel(w.row, 120);
        break;
    case 6:
        QTest::mouseClick(w.row->findChild<QPushButton *>(QStringLiteral("btnRG")), Qt::LeftButton);
        break;
    case 7:
        QTest::keyClick(w.row->findChild<QComboBox *>(QStringLiteral("cbType")), Qt::Key_Down);
        // The list must fall back to the stored type and not show a choice that was refused.
        QCOMPARE(w.row->findChild<QComboBox *>(QStringLiteral("cbType"))->currentIndex(), 0);
        break;
    }

    QVERIFY(sameBytes(storedBand(), before));
    QVERIFY(w.spy.isEmpty());
    QCOMPARE(gMac.var.eqItemField, int(UIEQItem::GainField));
    // Typed text has to be replaced by the stored value as well; otherwise the row would show
    // something the record does not hold.
    QCOMPARE(w.field("leF")->text(), QStringLiteral("1000"));
    QCOMPARE(w.field("leG")->text(), QStringLiteral("5.0"));
    gMac.var.progressShown = 0;
}

// Creates the QApplication the widgets, the focus and the posted events depend on.
QTEST_MAIN(TestEqBandRow)
#include "tst_eq_band_row.moc"
