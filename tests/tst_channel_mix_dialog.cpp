/*
 * Tests the mixing dialog against the bytes it edits in gMac.macRec. Before each test init gives
 * the crossings of input and output a level from patternLevel and builds the dialog, so the text
 * of a strip tells which byte it shows. Tests that need another output count or language change
 * gMac and build again. The helpers find widgets by object name, with rows and columns counted
 * from 1, while the record counts inputs and outputs from 0. Many checks compare the whole record,
 * so a write to the wrong byte fails as well as a missing one.
 */
#include "PageState.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "screenkit/Styles.h"
#include "detached/DialogMixCh.h"
#include "detached/UIMixChItem.h"

#include "device/MacData.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

// The channel mixing dialog: its grid of strips, the columns it shows, its
// presets, its highlight and its captions.
class TestChannelMixDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void builtAsTheFormSays();
    void columnsShownByOutputsInUse_data();
    void columnsShownByOutputsInUse();
    void presetsSetTheirSixteenCrossingsOnly_data();
    void presetsSetTheirSixteenCrossingsOnly();
    void highlightOutsideTheGrid_data();
    void highlightOutsideTheGrid();
    void userWorkInAStripMovesTheHighlight();
    void playerRightRowEditsItsOwnByte();
    void wheelOverTheGrid_data();
    void wheelOverTheGrid();
    void captionsFollowTheLanguageOnce();

private:
    void build();

    std::unique_ptr<DialogMixCh> dialog;
};

namespace {

// Row r is input r - 1 and column c is output c - 1, so M3_CH_2 edits input 2 of output 1. Outside
// the grid the result is null, which one test relies on.
UIMixChItem *strip(QObject *dialog, int row, int column)
{
    return dialog->findChild<UIMixChItem *>(QStringLiteral("M%1_CH_%2").arg(row).arg(column));
}

// Reads the level as the user sees it, which may lag behind the record until the strip is shown
// again. The strip must exist, as the pointer is not checked.
QString stripText(QObject *dialog, int row, int column)
{
    return strip(dialog, row, column)->findChild<QLineEdit *>(QStringLiteral("leVal"))->text();
}

QLabel *columnLabel(QObject *dialog, int column)
{
    return dialog->findChild<QLabel *>(QStringLiteral("lbch_%1").arg(column));
}

QString rowCaption(QObject *dialog, int row)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("btnMCH_%1").arg(row))->text();
}

// The strips that show the highlight, as "M<r>_CH_<c>".
QStringList highlighted(QObject *dialog)
{
    QStringList names;
    for (int r = 1; r <= DialogMixCh::inputCount; ++r) {
        for (int c = 1; c <= DialogMixCh::outputCount; ++c) {
            // The highlight is recognised by its exact style sheet. Strips are visited row by row,
            // which fixes the order of the names returned.
            if (strip(dialog, r, c)->styleSheet() == mixStripSelectedStyle)
                names << QStringLiteral("M%1_CH_%2").arg(r).arg(c);
        }
    }
    return names;
}

// Calls the slot by name, with the output first and the input second, both from 0: (9, 3) is
// M4_CH_10. A failed QVERIFY here leaves only this helper; the calling test runs on.
void recOpt(QObject *dialog, int cch, int cid)
{
    QVERIFY(QMetaObject::invokeMethod(dialog, "recOpt", Q_ARG(int, cch), Q_ARG(int, cid)));
}

// A level within 0..100 for each input's byte, another for every output.
int patternLevel(int ch, int id)
{
    // For output 5 and input 1 this gives 65 + 7 + 1 = 73. The remainder by 101 keeps larger sums
    // in range: output 15 and input 9 give 259, which becomes 57.
    return (ch * 13 + id * 7 + 1) % 101;
}

QByteArray workingBytes()
{
    // A byte copy of the whole record, so that a comparison also catches changes outside the grid.
    return recordBytes(gMac.macRec);
}

// A wheel turn as the window system delivers it: one that a widget leaves
// goes on to its parents. (sendEvent would mark it as the program's own,
// which stops at its receiver.)
void systemWheel(QWidget *widget, QPoint angle)
{
    const QPoint at(widget->width() / 2, widget->height() / 2);
    // Only the angle is given and the pixel distance stays null. An angle of 120 is one notch of a
    // common wheel.
    QWheelEvent turn(at, widget->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&turn);
    qApp->notify(widget, &turn);
}

} // namespace

void TestChannelMixDialog::init()
{
    // The reset comes first, then the levels, then the dialog, because the strips take their first
    // texts from the record while the dialog is being built.
    resetPageState();
    gMac.OutMaxCh = 12;
    for (int ch = 0; ch < DialogMixCh::outputCount; ++ch) {
        for (int id = 0; id < DialogMixCh::inputCount; ++id)
            gMac.macRec.output[ch].setMix(id, quint8(patternLevel(ch, id)));
        // The other sources, out of range among them: no strip reaches them.
        for (int id = DialogMixCh::inputCount; id < 29; ++id)
            gMac.macRec.output[ch].setMix(id, quint8(150 + id));
    }
    build();
}

void TestChannelMixDialog::cleanup()
{
    dialog.reset();
}

void TestChannelMixDialog::build()
{
    // Without this reset the new dialog would be constructed while the old one still exists, since
    // make_unique runs before the assignment releases the old object.
    dialog.reset();
    dialog = std::make_unique<DialogMixCh>();
}

void TestChannelMixDialog::builtAsTheFormSays()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("DialogMixCh"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("合频设置"));
    // Only the window type is compared; hint flags such as those for title bar buttons are masked
    // out.
    QCOMPARE(int(dialog->windowFlags() & Qt::WindowType_Mask), int(Qt::Dialog));
    QCOMPARE(dialog->minimumSize(), QSize(870, 505));
    QCOMPARE(dialog->maximumSize(), QSize(870, 505));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(child<QScrollArea>(dialog.get(), "scrollArea")->styleSheet(), clearStyle);

    auto *btnA = child<QPushButton>(dialog.get(), "btnA");
    auto *btnN = child<QPushButton>(dialog.get(), "btnN");
    QCOMPARE(btnA->text(), QStringLiteral("被动输入"));
    QCOMPARE(btnN->text(), QStringLiteral("主动输入"));
    QCOMPARE(btnA->styleSheet(), outSettingsChosenStyle);
    QCOMPARE(btnN->styleSheet(), outSettingsPlainStyle);
    for (QPushButton *preset : {btnA, btnN})
        QVERIFY(!preset->isDefault() && !preset->autoDefault());

    // Every strip shows its byte, the hidden ones too.
    for (int r = 1; r <= DialogMixCh::inputCount; ++r) {
        for (int c = 1; c <= DialogMixCh::outputCount; ++c) {
            UIMixChItem *item = strip(dialog.get(), r, c);
            QVERIFY2(item, qPrintable(QStringLiteral("M%1_CH_%2").arg(r).arg(c)));
            // The strip itself counts from 0, unlike its object name.
            QCOMPARE(item->channel(), c - 1);
            QCOMPARE(item->input(), r - 1);
            QCOMPARE(stripText(dialog.get(), r, c), QString::number(patternLevel(c - 1, r - 1)));
        }
    }
    // One row and one column past the 10 by 16 grid must not exist.
    QVERIFY(!strip(dialog.get(), 11, 1));
    QVERIFY(!strip(dialog.get(), 1, 17));
    for (int c = 1; c <= DialogMixCh::outputCount; ++c)
        QCOMPARE(columnLabel(dialog.get(), c)->text(), QStringLiteral("CH-%1").arg(c));
    const QStringList rows = {"高电平1", "高电平2", "高电平3", "高电平4", "低电平左",
                              "低电平右", "蓝牙左",  "蓝牙右",  "播放器左", "播放器右"};
    for (int r = 1; r <= DialogMixCh::inputCount; ++r)
        QCOMPARE(rowCaption(dialog.get(), r), rows[r - 1]);
    // A new dialog highlights no strip until one is picked.
    QCOMPARE(highlighted(dialog.get()), QStringList());
}

void TestChannelMixDialog::columnsShownByOutputsInUse_data()
{
    QTest::addColumn<int>("outputsInUse");
    QTest::addColumn<int>("shown");

    // Fewer than six outputs still show six columns, and counts between two steps fall back to the
    // lower one: 7 shows 6, 9 shows 8, 11 shows 10 and 15 shows 12.
    QTest::newRow("0") << 0 << 6;
    QTest::newRow("5") << 5 << 6;
    QTest::newRow("6") << 6 << 6;
    QTest::newRow("7") << 7 << 6;
    QTest::newRow("8") << 8 << 8;
    QTest::newRow("9") << 9 << 8;
    QTest::newRow("11") << 11 << 10;
    QTest::newRow("12") << 12 << 12;
    QTest::newRow("15") << 15 << 12;
    QTest::newRow("16") << 16 << 16;
}

// The shown columns are also the ones updateLanguage reads again.
void TestChannelMixDialog::columnsShownByOutputsInUse()
{
    QFETCH(int, outputsInUse);
    QFETCH(int, shown);

    // The dialog from init was built for 12 outputs, so it is built again once the count is
    // changed.
    gMac.OutMaxCh = quint16(outputsInUse);
    build();
    showActive(dialog.get());
    for (int ch = 0; ch < DialogMixCh::outputCount; ++ch) {
        // Mirrored levels tell a strip that was read again from one that was not: output 0, input
        // 0 goes from 1 to 99. The record changes behind the dialog's back, so nothing shows until
        // updateLanguage.
        for (int id = 0; id < DialogMixCh::inputCount; ++id)
            gMac.macRec.output[ch].setMix(id, quint8(100 - patternLevel(ch, id)));
    }
    dialog->updateLanguage();

    for (int c = 1; c <= DialogMixCh::outputCount; ++c) {
        const bool expected = c <= shown;
        QCOMPARE(columnLabel(dialog.get(), c)->isVisible(), expected);
        for (int r = 1; r <= DialogMixCh::inputCount; ++r) {
            QCOMPARE(strip(dialog.get(), r, c)->isVisible(), expected);
            // Strips in hidden columns keep the text from the time they were built, although their
            // bytes have changed too.
            const int level = expected ? 100 - patternLevel(c - 1, r - 1) : patternLevel(c - 1, r - 1);
            QCOMPARE(stripText(dialog.get(), r, c), QString::number(level));
        }
    }
}

void TestChannelMixDialog::presetsSetTheirSixteenCrossingsOnly_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("transfer");

    // One preset writes 0 and the other 100 to the same crossings. The last row repeats a preset
    // while a transfer runs, when the click must do nothing.
    QTest::newRow("active input") << "btnA" << "btnN" << 0 << false;
    QTest::newRow("passive input") << "btnN" << "btnA" << 100 << false;
    QTest::newRow("passive input during a transfer") << "btnN" << "btnA" << 100 << true;
}

void TestChannelMixDialog::presetsSetTheirSixteenCrossingsOnly()
{
    QFETCH(QString, button);
    QFETCH(QString, other);
    QFETCH(int, level);
    QFETCH(bool, transfer);

    // With 4 outputs in use the preset columns still show (0..5 always do).
    gMac.OutMaxCh = 4;
    build();
    showActive(dialog.get());
    // Puts the highlight on output 9, outside the preset columns, so that a preset that moved or
    // cleared it would be noticed.
    recOpt(dialog.get(), 9, 3);
    // The crossings, as "CH-<output>" with the rows of their inputs.
    const QVector<QPair<int, QVector<int>>> crossings = {
        {0, {2, 4}}, {1, {3, 5}}, {2, {0, 4}}, {3, {1, 5}}, {4, {2, 3, 4, 5}}, {5, {2, 3, 4, 5}},
    };
    // A copy of the record in which only the crossings are changed. Outputs 0 to 3 take two inputs
    // each and outputs 4 and 5 take four, so 4 * 2 + 2 * 4 = 16 bytes may differ and no others.
    MacRec expected = gMac.macRec;
    QSignalSpy picked(strip(dialog.get(), 1, 1), &UIMixChItem::sendOpt);
    // Raised only after the dialog is built and highlighted, so that just the click falls within
    // the transfer.
    gMac.var.progressShown = transfer;

    click(dialog.get(), qPrintable(button));

    QCOMPARE(highlighted(dialog.get()), QStringList{"M4_CH_10"});
    QCOMPARE(picked.count(), 0);
    if (transfer) {
        QCOMPARE(workingBytes(), recordBytes(expected));
        // btnA is the chosen preset of a new dialog, so its style shows that the blocked click on
        // btnN did not switch the choice.
        QCOMPARE(child<QPushButton>(dialog.get(), "btnA")->styleSheet(), outSettingsChosenStyle);
        return;
    }
    for (const auto &crossing : crossings) {
        for (int id : crossing.second)
            expected.output[crossing.first].setMix(id, quint8(level));
    }
    QCOMPARE(workingBytes(), recordBytes(expected));
    for (const auto &crossing : crossings) {
        for (int id : crossing.second)
            QCOMPARE(stripText(dialog.get(), id + 1, crossing.first + 1), QString::number(level));
    }
    // The two buttons work as a pair: choosing one has to give the other its plain style back.
    QCOMPARE(child<QPushButton>(dialog.get(), qPrintable(button))->styleSheet(), outSettingsChosenStyle);
    QCOMPARE(child<QPushButton>(dialog.get(), qPrintable(other))->styleSheet(), outSettingsPlainStyle);
}

void TestChannelMixDialog::highlightOutsideTheGrid_data()
{
    QTest::addColumn<int>("cch");
    QTest::addColumn<int>("cid");

    // Valid outputs are 0 to 15 and valid inputs 0 to 9. The rows lie just past each upper edge
    // and just below zero.
    QTest::newRow("output 16") << 16 << 0;
    QTest::newRow("input 10") << 0 << 10;
    QTest::newRow("output -1") << -1 << 4;
}

// A pair outside the grid is stored like any other and highlights nothing;
// a repeat of the stored pair changes nothing at all.
void TestChannelMixDialog::highlightOutsideTheGrid()
{
    QFETCH(int, cch);
    QFETCH(int, cid);

    showActive(dialog.get());
    QWidget *focused = QApplication::focusWidget();
    const QByteArray before = workingBytes();
    // A valid pair comes first, so that the pair outside the grid has a highlight to remove.
    recOpt(dialog.get(), 2, 2);
    QCOMPARE(highlighted(dialog.get()), QStringList{"M3_CH_3"});
    recOpt(dialog.get(), cch, cid);
    QCOMPARE(highlighted(dialog.get()), QStringList());

    // Highlights a strip without the dialog knowing. If a repeat of the stored pair went through
    // the grid again, this highlight would be cleared, so its survival shows that the repeat
    // returns early.
    strip(dialog.get(), 5, 6)->setSelected(true);
    recOpt(dialog.get(), cch, cid);
    QCOMPARE(highlighted(dialog.get()), QStringList{"M5_CH_6"});

    // The last corner of the grid is still inside and must highlight again after an invalid pair.
    recOpt(dialog.get(), 15, 9);
    QCOMPARE(highlighted(dialog.get()), QStringList{"M10_CH_16"});
    // Moving the highlight must neither take the keyboard focus nor edit a level.
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(workingBytes(), before);
}

// A click on a button and a committed level report the strip; a wheel turn
// does not.
void TestChannelMixDialog::userWorkInAStripMovesTheHighlight()
{
    showActive(dialog.get());
    click(strip(dialog.get(), 3, 2), "btnINC");
    QCOMPARE(highlighted(dialog.get()), QStringList{"M3_CH_2"});
    // Row 3, column 2 is input 2 of output 1: its level 13 + 14 + 1 = 28 becomes 29.
    QCOMPARE(int(gMac.macRec.output[1].mix(2)), patternLevel(1, 2) + 1);

    sendWheel(strip(dialog.get(), 7, 4), 120);
    // The wheel has changed the byte of another strip, yet the highlight stays where the click put
    // it.
    QCOMPARE(highlighted(dialog.get()), QStringList{"M3_CH_2"});
    QCOMPARE(int(gMac.macRec.output[3].mix(6)), patternLevel(3, 6) + 1);

    pressTypeAndReturn(strip(dialog.get(), 1, 12)->findChild<QLineEdit *>(QStringLiteral("leVal")),
                       QStringLiteral("1"));
    QCOMPARE(highlighted(dialog.get()), QStringList{"M1_CH_12"});
}

// Return in a strip's edit commits its level and presses no button of the
// dialog.
void TestChannelMixDialog::playerRightRowEditsItsOwnByte()
{
    // The row and column are looked up by the captions the user reads, not by number, so the test
    // ties those captions to the byte that changes. Should a caption be missing, the index stays 0
    // and no strip is found.
    int row = 0;
    for (int r = 1; r <= DialogMixCh::inputCount; ++r) {
        if (rowCaption(dialog.get(), r) == QStringLiteral("播放器右"))
            row = r;
    }
    int column = 0;
    for (int c = 1; c <= DialogMixCh::outputCount; ++c) {
        if (columnLabel(dialog.get(), c)->text() == QStringLiteral("CH-3"))
            column = c;
    }
    showActive(dialog.get());
    MacRec expected = gMac.macRec;
    // Output 2, input 9 starts at 26 + 63 + 1 = 90, so 77 is a real change.
    expected.output[2].setMix(9, 77);

    QLineEdit *edit = strip(dialog.get(), row, column)->findChild<QLineEdit *>(QStringLiteral("leVal"));
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("77"));
    QTest::keyClick(edit, Qt::Key_Return);

    QCOMPARE(workingBytes(), recordBytes(expected));
    // Return in an edit can also press a dialog's default button. The dialog staying open shows
    // that the key did not close it.
    QVERIFY(dialog->isVisible());
}

void TestChannelMixDialog::wheelOverTheGrid_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("step");

    // A sideways turn counts like a vertical one: a positive angle raises the level and a negative
    // one lowers it.
    QTest::newRow("sideways over the plus button") << "btnINC" << QPoint(120, 0) << 1;
    QTest::newRow("sideways over the edit") << "leVal" << QPoint(-120, 0) << -1;
    QTest::newRow("down over the minus button") << "btnSUB" << QPoint(0, -120) << -1;
    // The slider takes it first, by the toolkit's own step.
    QTest::newRow("up over the slider") << "hsVal" << QPoint(0, 120) << QApplication::wheelScrollLines();
}

// A turn over a strip never reaches the scroll area; one over a column
// caption scrolls it.
void TestChannelMixDialog::wheelOverTheGrid()
{
    QFETCH(QString, part);
    QFETCH(QPoint, angle);
    QFETCH(int, step);

    // All 16 columns are needed to make the grid wider than its view. Without room to scroll, the
    // checks on the scroll bar would prove nothing.
    gMac.OutMaxCh = 16;
    build();
    showActive(dialog.get());
    QScrollBar *sideways = child<QScrollArea>(dialog.get(), "scrollArea")->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    // Parked in the middle, the bar could move either way, so a leaked turn would show whatever
    // its sign.
    sideways->setValue(sideways->maximum() / 2);
    const int scrolled = sideways->value();
    // Row 2, column 6 is input 1 of output 5, which starts at 73.
    UIMixChItem *turned = strip(dialog.get(), 2, 6);
    QSignalSpy picked(turned, &UIMixChItem::sendOpt);

    systemWheel(child<QWidget>(turned, qPrintable(part)), angle);

    QCOMPARE(sideways->value(), scrolled);
    QCOMPARE(int(gMac.macRec.output[5].mix(1)), patternLevel(5, 1) + step);
    QCOMPARE(stripText(dialog.get(), 2, 6), QString::number(patternLevel(5, 1) + step));
    QCOMPARE(picked.count(), 0);

    // The counter-check: the same kind of event over a caption does scroll, so the bar held still
    // above because the strip kept the turn, not because systemWheel fails to pass it on.
    systemWheel(columnLabel(dialog.get(), 6), QPoint(-120, 0));
    QVERIFY(sideways->value() != scrolled);
}

void TestChannelMixDialog::captionsFollowTheLanguageOnce()
{
    // The language is set before the build because the window title is chosen during construction.
    gMac.var.language = 1;
    build();
    // The window title follows the language from the start, the rest from
    // the first updateLanguage on.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Input Mix setting"));
    QCOMPARE(rowCaption(dialog.get(), 1), QStringLiteral("高电平1"));

    dialog->updateLanguage();
    const QStringList english = {"Hi.Level 1", "Hi.Level 2", "Hi.Level 3", "Hi.Level 4", "AUX-L",
                                 "AUX-R",      "BT-L",       "BT-R",       "Player-L",   "Player-R"};
    for (int r = 1; r <= DialogMixCh::inputCount; ++r)
        QCOMPARE(rowCaption(dialog.get(), r), english[r - 1]);
    QCOMPARE(child<QPushButton>(dialog.get(), "btnA")->text(), QStringLiteral("Active input"));
    QCOMPARE(child<QPushButton>(dialog.get(), "btnN")->text(), QStringLiteral("Passive input"));
    QCOMPARE(columnLabel(dialog.get(), 16)->text(), QStringLiteral("CH-16"));

    // A second call in the same language only shows the levels again.
    child<QPushButton>(dialog.get(), "btnMCH_1")->setText(QStringLiteral("x"));
    // The record is changed directly, so only a new reading by updateLanguage can bring the 99 to
    // the strip, while the caption overwritten by hand has to survive the same call.
    gMac.macRec.output[4].setMix(6, 99);
    dialog->updateLanguage();
    QCOMPARE(rowCaption(dialog.get(), 1), QStringLiteral("x"));
    QCOMPARE(stripText(dialog.get(), 7, 5), QStringLiteral("99"));

    // A real change of language writes the captions again, which also replaces the x left above.
    gMac.var.language = 0;
    dialog->updateLanguage();
    QCOMPARE(rowCaption(dialog.get(), 1), QStringLiteral("高电平1"));
    QCOMPARE(child<QPushButton>(dialog.get(), "btnA")->text(), QStringLiteral("主动输入"));
    QCOMPARE(child<QPushButton>(dialog.get(), "btnN")->text(), QStringLiteral("被动输入"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("合频设置"));
}

QTEST_MAIN(TestChannelMixDialog)
#include "tst_channel_mix_dialog.moc"
