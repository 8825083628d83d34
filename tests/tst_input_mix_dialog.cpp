/*
 * Checks the dialog that lays out input mixing levels as a grid of cells, one row per source and
 * one column per output. Cells are looked up by object name, "M<row>_CH_<column>", counted from 1,
 * while gMac.macRec and recOpt count outputs and sources from 0. Each test gets a dialog built
 * after the record was filled with known levels, then compares the highlight, the captions or the
 * whole record's bytes. The mixer page's current position is set to marker values in init, which
 * the dialog has to leave as they are.
 */
#include "MixerCellLook.h"
#include "PageState.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "screenkit/Styles.h"
#include "detached/DialogMixI.h"
#include "pages/mixer/UIMixItemI.h"

#include "device/MacData.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The input mixing dialog: its grid of mixer cells, their highlight, their
// bytes and its captions.
class TestInputMixDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void builtAsTheFormSays();
    void firstCellHighlightedWithTheFocus();
    void highlightOutsideTheGrid_data();
    void highlightOutsideTheGrid();
    void userWorkInACellMovesTheHighlightOnly();
    void bluetoothRowEditsItsOwnByte();
    void captionsFollowTheLanguageOnce();
    void cellsLookAsTheStyleDrawsThem();

private:
    std::unique_ptr<DialogMixI> dialog;
};

namespace {

// Returns null for a pair outside the grid, which builtAsTheFormSays uses to prove that there is
// no eleventh column and no thirteenth row.
UIMixItemI *cell(const QObject *dialog, int row, int column)
{
    return dialog->findChild<UIMixItemI *>(QStringLiteral("M%1_CH_%2").arg(row).arg(column));
}

// The highlight is recognised by the exact style sheet text of the cell's frame. The cell must
// exist, since its pointer is used unchecked.
bool looksSelected(const UIMixItemI *cell)
{
    return cell->findChild<QGroupBox *>(QStringLiteral("groupBox"))->styleSheet() == mixCellSelectedStyle;
}

// The cells that show the highlight, as "M<r>_CH_<c>".
QStringList highlighted(const QObject *dialog)
{
    QStringList names;
    for (int r = 1; r <= DialogMixI::sourceCount; ++r) {
        for (int c = 1; c <= DialogMixI::outputCount; ++c) {
            if (looksSelected(cell(dialog, r, c)))
                names << QStringLiteral("M%1_CH_%2").arg(r).arg(c);
        }
    }
    return names;
}

// Calls the method by name through the meta-object system, so it has to stay a slot or an
// invokable with two int arguments. The output comes first and the source second, both from 0:
// recOpt(3, 4) means the cell M5_CH_4.
void recOpt(QObject *dialog, int cch, int cid)
{
    QVERIFY(QMetaObject::invokeMethod(dialog, "recOpt", Q_ARG(int, cch), Q_ARG(int, cid)));
}

QString rowCaption(const QObject *dialog, int row)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("btnMCH_%1").arg(row))->text();
}

QString title(const QObject *dialog)
{
    return dialog->findChild<QWidget *>(QStringLiteral("titleBar"))
        ->findChild<QLabel *>(QStringLiteral("lbTitle"))
        ->text();
}

// A snapshot of the whole working record, so that a test notices a write anywhere in it and not
// just in the cell it touched.
QByteArray workingBytes()
{
    return recordBytes(gMac.macRec);
}

} // namespace

void TestInputMixDialog::init()
{
    resetPageState();
    // The mixer page's current position, which the dialog leaves alone.
    gMac.var.curChannel = 7;
    // The dialog has only twelve sources, so none of its own cells could produce 20.
    gMac.var.curMixSource = 20;
    // Output 9, source 11 gets 9 * 8 + 11 = 83, the largest level here. The values are not unique
    // (output 0, source 8 and output 1, source 0 both hold 8), but neighbouring cells differ, so a
    // swapped row and column shows.
    for (int ch = 0; ch < DialogMixI::outputCount; ++ch) {
        for (int source = 0; source < DialogMixI::sourceCount; ++source)
            gMac.macRec.output[ch].setMix(source, quint8(ch * 8 + source));
    }
    // Built last, because the constructor already shows the levels: builtAsTheFormSays reads them
    // without any refresh.
    dialog = std::make_unique<DialogMixI>();
}

void TestInputMixDialog::cleanup()
{
    dialog.reset();
}

void TestInputMixDialog::builtAsTheFormSays()
{
    QCOMPARE(dialog->objectName(), QStringLiteral("DialogMixI"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(int(dialog->windowFlags()), 0xE801);
    QCOMPARE(dialog->minimumSize(), QSize(1046, 497));
    QCOMPARE(dialog->maximumSize(), QSize(1046, 497));
    QCOMPARE(dialog->styleSheet(), dialogStyle);
    QCOMPARE(dialog->findChild<QGroupBox *>(QStringLiteral("gbCon"))->styleSheet(), panelStyle);
    QCOMPARE(title(dialog.get()), QStringLiteral("合频设置"));
    // The buttons' isVisible below is true only while the dialog itself is shown.
    showActive(dialog.get());
    QWidget *titleBar = dialog->findChild<QWidget *>(QStringLiteral("titleBar"));
    for (const char *name : {"btnMin", "btnMax", "btnClose"})
        QVERIFY2(titleBar->findChild<QWidget *>(QLatin1String(name))->isVisible(), name);

    for (int r = 1; r <= DialogMixI::sourceCount; ++r) {
        for (int c = 1; c <= DialogMixI::outputCount; ++c) {
            UIMixItemI *item = cell(dialog.get(), r, c);
            QVERIFY2(item, qPrintable(QStringLiteral("M%1_CH_%2").arg(r).arg(c)));
            QCOMPARE(item->channel(), c - 1);
            QCOMPARE(item->source(), r - 1);
            // Cell M3_CH_2 shows (2 - 1) * 8 + 3 - 1 = 10, the level init stored for output 1,
            // source 2.
            QCOMPARE(item->findChild<QLineEdit *>(QStringLiteral("leVal"))->text(),
                     QString::number((c - 1) * 8 + r - 1));
        }
    }
    QCOMPARE(rowCaption(dialog.get(), 1), QStringLiteral("高电平1"));
    QCOMPARE(rowCaption(dialog.get(), 10), QStringLiteral("高电平10"));
    QCOMPARE(rowCaption(dialog.get(), 11), QStringLiteral("蓝牙左"));
    QCOMPARE(rowCaption(dialog.get(), 12), QStringLiteral("蓝牙右"));
    for (int c = 1; c <= DialogMixI::outputCount; ++c)
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lbch_%1").arg(c))->text(), QStringLiteral("CH%1").arg(c));
    QVERIFY(!cell(dialog.get(), 1, 11));
    QVERIFY(!cell(dialog.get(), 13, 1));
}

void TestInputMixDialog::firstCellHighlightedWithTheFocus()
{
    // The highlight is there from construction on; the focus can be checked only after the dialog
    // is active.
    QCOMPARE(highlighted(dialog.get()), QStringList{"M1_CH_1"});
    showActive(dialog.get());
    QCOMPARE(QApplication::focusWidget(), cell(dialog.get(), 1, 1)->findChild<QLineEdit *>(QStringLiteral("leVal")));
}

void TestInputMixDialog::highlightOutsideTheGrid_data()
{
    QTest::addColumn<int>("cch");
    QTest::addColumn<int>("cid");

    // Outputs run from 0 to 9 and sources from 0 to 11, so 10 and 12 are the first values past the
    // end.
    QTest::newRow("output 10") << 10 << 0;
    QTest::newRow("source 12") << 0 << 12;
    QTest::newRow("output -1") << -1 << 5;
}

// A pair outside the grid is stored like any other and highlights nothing;
// a repeat of the stored pair changes nothing at all.
void TestInputMixDialog::highlightOutsideTheGrid()
{
    QFETCH(int, cch);
    QFETCH(int, cid);

    showActive(dialog.get());
    const QByteArray before = workingBytes();
    recOpt(dialog.get(), cch, cid);
    QCOMPARE(highlighted(dialog.get()), QStringList());

    UIMixItemI *other = cell(dialog.get(), 3, 2);
    // Marks a cell behind recOpt's back. Had the repeated pair been worked through again, this
    // highlight would have been cleared like the first one.
    other->setSelected(true);
    recOpt(dialog.get(), cch, cid);
    QCOMPARE(highlighted(dialog.get()), QStringList{"M3_CH_2"});

    // A new pair inside the grid clears the highlight set by hand as well, and moves the keyboard
    // to the chosen cell's edit.
    recOpt(dialog.get(), 3, 4);
    QCOMPARE(highlighted(dialog.get()), QStringList{"M5_CH_4"});
    QCOMPARE(QApplication::focusWidget(), cell(dialog.get(), 5, 4)->findChild<QLineEdit *>(QStringLiteral("leVal")));

    QCOMPARE(workingBytes(), before);
    QCOMPARE(int(gMac.var.curChannel), 7);
    QCOMPARE(int(gMac.var.curMixSource), 20);
}

// A press, a wheel step or a click of a switch reports the cell; the
// mixer page's current position stays.
void TestInputMixDialog::userWorkInACellMovesTheHighlightOnly()
{
    showActive(dialog.get());
    UIMixItemI *pressed = cell(dialog.get(), 4, 6);
    QTest::mouseClick(pressed->findChild<QLineEdit *>(QStringLiteral("leVal")), Qt::LeftButton);
    QCOMPARE(highlighted(dialog.get()), QStringList{"M4_CH_6"});

    // One wheel notch is 120 and raises the level by one: output 9, source 11 goes from 83 to 84.
    sendWheel(cell(dialog.get(), 12, 10), 120);
    QCOMPARE(highlighted(dialog.get()), QStringList{"M12_CH_10"});
    QCOMPARE(int(gMac.macRec.output[9].mix(11)), 9 * 8 + 11 + 1);

    // Output 0, source 1 starts at level 1, and the switch takes a level above zero down to 0.
    QTest::mouseClick(cell(dialog.get(), 2, 1)->findChild<QPushButton *>(QStringLiteral("btnSW")), Qt::LeftButton);
    QCOMPARE(highlighted(dialog.get()), QStringList{"M2_CH_1"});
    QCOMPARE(int(gMac.macRec.output[0].mix(1)), 0);

    QCOMPARE(int(gMac.var.curChannel), 7);
    QCOMPARE(int(gMac.var.curMixSource), 20);
}

// The rows captioned Bluetooth edit sources 10 and 11, not the mixer page's
// Bluetooth sources 18 and 19.
void TestInputMixDialog::bluetoothRowEditsItsOwnByte()
{
    // Row and column are found by their captions, so the test follows what the user reads. They
    // come out as row 11 and column 3, which is source 10 of output 2.
    int row = 0;
    for (int r = 1; r <= DialogMixI::sourceCount; ++r) {
        if (rowCaption(dialog.get(), r) == QStringLiteral("蓝牙左"))
            row = r;
    }
    int column = 0;
    for (int c = 1; c <= DialogMixI::outputCount; ++c) {
        if (dialog->findChild<QLabel *>(QStringLiteral("lbch_%1").arg(c))->text() == QStringLiteral("CH3"))
            column = c;
    }
    showActive(dialog.get());
    // A copy with just the expected byte changed, from 2 * 8 + 10 = 26 to 77. Comparing it with
    // the whole record shows that no other source was written.
    MacRec expected = gMac.macRec;
    expected.output[2].setMix(10, 77);

    pressTypeAndReturn(cell(dialog.get(), row, column)->findChild<QLineEdit *>(QStringLiteral("leVal")),
                       QStringLiteral("77"));
    QCOMPARE(workingBytes(), recordBytes(expected));
}

void TestInputMixDialog::captionsFollowTheLanguageOnce()
{
    gMac.var.language = 1;
    dialog.reset();
    dialog = std::make_unique<DialogMixI>();
    // The title follows the language from the start, the rows from the
    // first updateLanguage on.
    QCOMPARE(title(dialog.get()), QStringLiteral("Input Mix setting"));
    QCOMPARE(rowCaption(dialog.get(), 1), QStringLiteral("高电平1"));

    dialog->updateLanguage();
    const QStringList english = {"Hi.Level 1", "Hi.Level 2", "Hi.Level 3", "Hi.Level 4",
                                 "Hi.Level 5", "Hi.Level 6", "Hi.Level 7", "Hi.Level 8",
                                 "Hi.Level 9", "Hi.Level 10", "BT-L", "BT-R"};
    for (int r = 1; r <= DialogMixI::sourceCount; ++r)
        QCOMPARE(rowCaption(dialog.get(), r), english[r - 1]);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("lbch_3"))->text(), QStringLiteral("CH3"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Dialog"));

    // A second call in the same language only shows the levels again.
    dialog->findChild<QPushButton *>(QStringLiteral("btnMCH_1"))->setText(QStringLiteral("x"));
    // Written straight into the record, so cell M7_CH_5 learns of it only through the next
    // updateLanguage call.
    gMac.macRec.output[4].setMix(6, 99);
    dialog->updateLanguage();
    QCOMPARE(rowCaption(dialog.get(), 1), QStringLiteral("x"));
    QCOMPARE(cell(dialog.get(), 7, 5)->findChild<QLineEdit *>(QStringLiteral("leVal"))->text(), QStringLiteral("99"));

    // A real change of language writes the captions again and so replaces the "x" that the
    // repeated call left alone.
    gMac.var.language = 0;
    dialog->updateLanguage();
    QCOMPARE(rowCaption(dialog.get(), 1), QStringLiteral("高电平1"));
    QCOMPARE(title(dialog.get()), QStringLiteral("合频设置"));
}

// The cells paint their switches and frames themselves, and fill their
// edits and switches with the frame's colour: they look as with their own
// form's sheets under the dialog's panel sheet, each frame bordered on every
// side.
void TestInputMixDialog::cellsLookAsTheStyleDrawsThem()
{
    showActive(dialog.get());
    const QImage shown = MixerCellLook::paintedOverMagenta(dialog.get());
    MixerCellLook::dressWithTheirOwnSheets(dialog.get());
    // Lets pending restyling and layout finish before the second picture is taken; the two are
    // then compared pixel by pixel.
    QCoreApplication::processEvents();
    QVERIFY(shown == MixerCellLook::paintedOverMagenta(dialog.get()));
}

QTEST_MAIN(TestInputMixDialog)
#include "tst_input_mix_dialog.moc"
