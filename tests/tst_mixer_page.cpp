/*
 * Feeds clicks, keys and wheel turns to mixer cells and to the whole mixer page, then checks the
 * levels and cursor in gMac, the notes in the settings file and the pixels drawn. Cell tests use
 * Cells, two cells in a bare window; page tests use Page, a dressed, refreshed and shown page.
 * Both read gMac while being set up, so a test stores its levels and notes first and builds the
 * fixture after. gMac and the settings file outlive a test, so init resets them before every data
 * row. Names in the form count rows and columns from 1, while gMac counts sources and outputs from
 * 0.
 */
#include "MixerCellLook.h"
#include "PageState.h"
#include "ScreenHelpers.h"

#include "screenkit/Setting.h"
#include "screenkit/Styles.h"
#include "pages/mixer/UIMMIX.h"
#include "pages/mixer/UIMixItemI.h"
#include "ui_UIMMIX.h"

#include "device/MacData.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

// The mixer cells, the mixer page with its notes, and its form, driven as
// the user does.
class TestMixerPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The cell.
    void typedLevel_data();
    void typedLevel();
    void emptyEditStoresNothing();
    void shownLevelCommitsNothing();
    void switchTurnsOnAndOff();
    void stepsStayInRange_data();
    void stepsStayInRange();
    void cursorKeys_data();
    void cursorKeys();
    void pressSelectsOnlyAnotherCell();
    void eachSourceWritesItsOwnByte();
    void noInputDuringATransfer();

    // The form as setupUi leaves it.
    void formObjects();
    void formRightAfterSetupUi();

    // The page.
    void startsOnTheFirstCell();
    void cursorMoves();
    void captionsFollowTheLanguageOnce();
    void hiddenRowsAndColumnsNeverShow();
    void flashPageWritesNothing();
    void cursorOutsideTheMatrix();
    void captionButtonsDoNothing();
    void clearButtonsShowWhatIsBehind();
    void cellsLookAsWithASheetEach_data();
    void cellsLookAsWithASheetEach();
    void refreshedCellsShowOnScreen_data();
    void refreshedCellsShowOnScreen();
    void switchOutOfRestIsDrawnByTheStyle_data();
    void switchOutOfRestIsDrawnByTheStyle();

    // The notes.
    void typedNoteIsStoredAtEveryKey();
    void clearedNoteIsStoredEmpty();
    void carNote();
    void sceneNoteShowsAfterARefresh();
};

namespace {

// Searches at every depth below the parent and gives null when no object has both the name and the
// type T. The names inside a cell recur in every cell, so the search has to start at the right
// parent.
template<typename T>
T *child(const QObject *parent, const QString &name)
{
    return parent->findChild<T *>(name);
}

// Row and column count from 1, as in the object names: cell(page, 3, 2) finds M3_CH_2, which on
// the page stands for source 2 of output 1.
UIMixItemI *cell(const QObject *page, int row, int column)
{
    return child<UIMixItemI>(page, QStringLiteral("M%1_CH_%2").arg(row).arg(column));
}

QLineEdit *levelEdit(const UIMixItemI *cell)
{
    return child<QLineEdit>(cell, QStringLiteral("leVal"));
}

QPushButton *switchButton(const UIMixItemI *cell)
{
    return child<QPushButton>(cell, QStringLiteral("btnSW"));
}

// The selection is told by comparing the frame's sheet as text, so a cell must get exactly
// mixCellSelectedStyle to count as selected.
bool looksSelected(const UIMixItemI *cell)
{
    return child<QGroupBox>(cell, QStringLiteral("groupBox"))->styleSheet() == mixCellSelectedStyle;
}

// Output and source count from 0 here, one less than the column and row given to cell().
int level(int ch, int source)
{
    return gMac.macRec.output[ch].mix(source);
}

// Writes straight to the record without telling any widget, and without limiting the value to 100:
// stepsStayInRange stores 150 this way. Cells that are already built show the new level only after
// a refresh.
void setLevel(int ch, int source, int value)
{
    gMac.macRec.output[ch].setMix(source, quint8(value));
}

// One cell of output `ch` and source `source` with a second one to take the
// focus, in a shown, active window.
struct Cells
{
    // The second cell has the same source on another output, 1 when ch is 0 and 0 otherwise, so
    // the two never share a stored level. The window is shown last, when both cells have their
    // place.
    Cells(int ch, int source)
    {
        auto *layout = new QHBoxLayout(&window);
        first = new UIMixItemI(&window);
        other = new UIMixItemI(&window);
        layout->addWidget(first);
        layout->addWidget(other);
        first->setPosition(ch, source);
        other->setPosition(ch == 0 ? 1 : 0, source);
        showActive(&window);
    }

    // Parent of both cells: they are deleted with it, so the two pointers below are not owned.
    QWidget window;
    UIMixItemI *first = nullptr;
    UIMixItemI *other = nullptr;
};

// The mixer page as most page tests need it: with the page sheet, refreshed once, shown and
// active. Building it moves the cursor to output 0 and source 0, so a test that wants another
// cursor sets it afterwards.
struct Page
{
    Page()
        : page(std::make_unique<UIMMIX>())
    {
        page->setStyleSheet(pageStyle);
        // A bare form has shorter captions, such as 高电平11 in row 11; after this refresh the row
        // reads 高电平11/低电平左.
        page->flashPage();
        showActive(page.get());
    }
    // Lets a test write page->flashPage() for the page's own methods, and page.note(3) for the
    // helpers here.
    UIMMIX *operator->() const { return page.get(); }
    QPushButton *rowButton(int row) const
    {
        return child<QPushButton>(page.get(), QStringLiteral("btnMCH_%1").arg(row));
    }
    QLabel *columnLabel(int column) const { return child<QLabel>(page.get(), QStringLiteral("lbch_%1").arg(column)); }
    QLineEdit *note(int row) const { return child<QLineEdit>(page.get(), QStringLiteral("leNote_%1").arg(row)); }

    // The page has no parent widget, so this pointer owns it and deletes it, with all its cells,
    // at the end of the test.
    std::unique_ptr<UIMMIX> page;
};

// The raw bytes on disk, so that two calls can show whether anything was written in between. A
// file that can't be opened gives an empty array, the same as an empty file.
QByteArray settingsFile()
{
    QFile file(Setting::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of the whole output array, all outputs with every byte and not just the mix levels. It
// stays as it was when gMac changes later, which makes it fit for before and after comparisons.
QByteArray outputBytes()
{
    return QByteArray(reinterpret_cast<const char *>(&gMac.macRec.output), sizeof gMac.macRec.output);
}

} // namespace

// Qt Test runs this before each test function and before each row of its data.
void TestMixerPage::init()
{
    resetPageState();
    // Without the file every note key reads as empty, so a key found later was written by the test
    // itself.
    QFile::remove(Setting::filePath());
    // The page shows these texts, so a note left by one test would appear in the next.
    for (QString &note : gMac.var.noteArr)
        note.clear();
    gMac.var.noteCar.clear();
}

// Runs after a failed test too. noInputDuringATransfer leaves progressShown at 1, and with that
// set the cells would ignore the input of every test after it.
void TestMixerPage::cleanup()
{
    gMac.var.progressShown = 0;
}

void TestMixerPage::typedLevel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    // 150 fits into the stored byte, so the limit of 100 has to come from the cell.
    QTest::newRow("150 is limited") << "150" << 100;
    QTest::newRow("007") << "007" << 7;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("four digits are three") << "1234" << 100;
}

void TestMixerPage::typedLevel()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);
    // 55 is none of the expected results, so a row can pass only if the typed level was really
    // stored.
    setLevel(3, 20, 55);
    Cells cells(3, 20);
    QSignalSpy opt(cells.first, &UIMixItemI::sendOpt);
    pressTypeAndReturn(levelEdit(cells.first), typed);
    QCOMPARE(level(3, 20), stored);
    QCOMPARE(levelEdit(cells.first)->text(), QString::number(stored));
    // The switch follows the level: it is on for anything but 0, so typing 0 turns it off.
    QCOMPARE(switchButton(cells.first)->isChecked(), stored != 0);
    QCOMPARE(opt.count(), 1);  // the press only: Return emits nothing
}

// An edit left empty is not taken as 0: the stored level stays and is shown again.
void TestMixerPage::emptyEditStoresNothing()
{
    setLevel(0, 0, 42);
    Cells cells(0, 0);
    QLineEdit *edit = levelEdit(cells.first);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Return);  // the validator takes no empty text
    QCOMPARE(edit->text(), QString());
    // Moving the focus away ends the edit. That is when the empty text gives way to the stored 42.
    levelEdit(cells.other)->setFocus();
    QCOMPARE(level(0, 0), 42);
    QCOMPARE(edit->text(), QStringLiteral("42"));
}

// Text that the program puts into the edit is not an entry by the user, so leaving the edit must
// not store it, even though the edit has the focus all the while.
void TestMixerPage::shownLevelCommitsNothing()
{
    setLevel(0, 5, 30);
    Cells cells(0, 5);
    levelEdit(cells.first)->setFocus();
    // 77 is shown without being stored, and the refresh puts the stored 30 back.
    cells.first->showValue(77);
    cells.first->refresh();
    setLevel(0, 5, 40);  // a commit of the shown text would store 30
    levelEdit(cells.other)->setFocus();
    QCOMPARE(level(0, 5), 40);
}

// Turning a switch on stores 100, not the level it had before, and turning it off stores 0.
void TestMixerPage::switchTurnsOnAndOff()
{
    setLevel(2, 7, 0);
    Cells cells(2, 7);
    QPushButton *button = switchButton(cells.first);
    QSignalSpy opt(cells.first, &UIMixItemI::sendOpt);
    QVERIFY(!button->isChecked());
    QVERIFY(sameIcon(button->icon(), QStringLiteral(":/images/1switch_normal.png")));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(level(2, 7), 100);
    QCOMPARE(levelEdit(cells.first)->text(), QStringLiteral("100"));
    QVERIFY(button->isChecked());
    // The icon holds one picture for off and one for on. The on picture is asked for by state and
    // compared at the button's own size, since scaling to another size would give other pixels.
    const QSize size = button->iconSize();
    QCOMPARE(button->icon().pixmap(size, QIcon::Normal, QIcon::On).toImage(),
             QIcon(QStringLiteral(":/images/2switch_press.png")).pixmap(size).toImage());
    // The level drops from 100 to 1 without a refresh. Both count as on, so the next click must
    // store 0 and not go back to 100.
    setLevel(2, 7, 1);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(level(2, 7), 0);
    QVERIFY(!button->isChecked());
    // Each click emits once, with the cell's output and source.
    QCOMPARE(opt.count(), 2);
    QCOMPARE(opt.at(1), (QList<QVariant>{2, 7}));
}

// The last column is the number of sendOpt signals: the Up and Down keys emit none, while a plain
// wheel step emits one even when the level is at its limit and doesn't change.
void TestMixerPage::stepsStayInRange_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("emitted");
    QTest::newRow("Up") << 50 << "Up" << 51 << 0;
    QTest::newRow("Up at 100") << 100 << "Up" << 100 << 0;
    QTest::newRow("Down at 0") << 0 << "Down" << 0 << 0;
    // A step down takes off one and no more: 150 becomes 149, not 100. The upper limit holds back
    // steps up.
    QTest::newRow("Down from above the range") << 150 << "Down" << 149 << 0;
    QTest::newRow("wheel up at 100") << 100 << "wheel up" << 100 << 1;
    QTest::newRow("wheel down") << 9 << "wheel down" << 8 << 1;
    QTest::newRow("wheel down at 0") << 0 << "wheel down" << 0 << 1;
    // With Ctrl held the wheel neither changes the level nor selects the cell.
    QTest::newRow("wheel with Ctrl") << 9 << "Ctrl wheel" << 9 << 0;
}

void TestMixerPage::stepsStayInRange()
{
    QFETCH(int, before);
    QFETCH(QString, step);
    QFETCH(int, after);
    QFETCH(int, emitted);
    setLevel(1, 22, before);
    Cells cells(1, 22);
    QSignalSpy opt(cells.first, &UIMixItemI::sendOpt);
    // The key rows are matched by their whole text. The others are wheel turns: "up" in the text
    // gives 120 and anything else -120, so "Ctrl wheel" is a turn down with Ctrl held. Keys go to
    // the edit, the wheel to the cell around it.
    if (step == QLatin1String("Up"))
        QTest::keyClick(levelEdit(cells.first), Qt::Key_Up);
    else if (step == QLatin1String("Down"))
        QTest::keyClick(levelEdit(cells.first), Qt::Key_Down);
    else
        sendWheel(cells.first, step.contains(QLatin1String("up")) ? 120 : -120,
                  step.startsWith(QLatin1String("Ctrl")) ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(level(1, 22), after);
    QCOMPARE(opt.count(), emitted);
    // Rows without a signal have no first entry to read.
    if (emitted)
        QCOMPARE(opt.at(0), (QList<QVariant>{1, 22}));
}

// Right walks through the sources of an output and then goes to source 0 of the next one; Left
// walks back. Outputs wrap between 0 and 11. Sources 12 to 17 belong to the hidden rows 13 to 18
// and are stepped over: Right from 11 lands on 18, Left from 18 on 11. Starting inside the gap
// leaves it the same way.
void TestMixerPage::cursorKeys_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("nextOutput");
    QTest::addColumn<int>("nextSource");

    // The column holds int, and a row's values must have exactly the column's type, so the keys
    // are turned into int first.
    const int left = Qt::Key_Left;
    const int right = Qt::Key_Right;
    QTest::newRow("Right past the last source of the last output") << 11 << 28 << right << 0 << 0;
    QTest::newRow("Left before the first source of the first output") << 0 << 0 << left << 11 << 28;
    QTest::newRow("Right past the last source") << 4 << 28 << right << 5 << 0;
    QTest::newRow("Left before the first source") << 4 << 0 << left << 3 << 28;
    QTest::newRow("Right from 3") << 4 << 3 << right << 4 << 4;
    QTest::newRow("Right from 11 skips the hidden rows") << 4 << 11 << right << 4 << 18;
    QTest::newRow("Right from 16") << 4 << 16 << right << 4 << 18;
    QTest::newRow("Right from 17") << 4 << 17 << right << 4 << 18;
    QTest::newRow("Left from 18 skips the hidden rows") << 4 << 18 << left << 4 << 11;
    QTest::newRow("Left from 13") << 4 << 13 << left << 4 << 11;
    QTest::newRow("Left from 12") << 4 << 12 << left << 4 << 11;
    // Output 14 is already past the last one in use, so going on from its last source starts again
    // at output 0.
    QTest::newRow("Right from a column past the outputs in use") << 14 << 28 << right << 0 << 0;
}

// The cursor moves from where the page has it, whichever cell has the key.
void TestMixerPage::cursorKeys()
{
    QFETCH(int, output);
    QFETCH(int, source);
    QFETCH(int, key);
    QFETCH(int, nextOutput);
    QFETCH(int, nextSource);
    // No row starts from or leads to output 7 and source 9, so the expected result can't come from
    // the cell's own place.
    Cells cells(7, 9);
    gMac.var.curChannel = quint16(output);
    gMac.var.curMixSource = quint16(source);
    QSignalSpy opt(cells.first, &UIMixItemI::sendOpt);
    QTest::keyClick(levelEdit(cells.first), Qt::Key(key));
    QCOMPARE(opt.count(), 1);
    QCOMPARE(opt.at(0), (QList<QVariant>{nextOutput, nextSource}));
    // There is no page here to receive the signal: the cell itself has stored the new cursor.
    QCOMPARE(int(gMac.var.curChannel), nextOutput);
    QCOMPARE(int(gMac.var.curMixSource), nextSource);
}

// A press on the cell that already is the current one emits nothing. A press on the other, at
// output 1 and source 0, emits its place, focuses its edit and selects the text, so that typing
// replaces it.
void TestMixerPage::pressSelectsOnlyAnotherCell()
{
    Cells cells(0, 0);
    QSignalSpy current(cells.first, &UIMixItemI::sendOpt);
    QSignalSpy another(cells.other, &UIMixItemI::sendOpt);
    QTest::mouseClick(levelEdit(cells.first), Qt::LeftButton);
    QCOMPARE(current.count(), 0);
    QTest::mouseClick(levelEdit(cells.other), Qt::LeftButton);
    QCOMPARE(another.count(), 1);
    QCOMPARE(another.at(0), (QList<QVariant>{1, 0}));
    QVERIFY(levelEdit(cells.other)->hasFocus());
    // Lets whatever the press left in the event queue run before the selection is read.
    QCoreApplication::processEvents();
    QCOMPARE(levelEdit(cells.other)->selectedText(), QStringLiteral("0"));
}

// Each source lies at its own byte of the output block; a write leaves every
// other byte of every output as it was.
void TestMixerPage::eachSourceWritesItsOwnByte()
{
    // Fills each output with a pattern that tells both the byte and the output. Since 7 is odd, i
    // * 7 repeats only after 256 bytes, so the mix bytes of one output all differ and a read from
    // the wrong offset shows.
    for (int ch = 0; ch < MacRec::channelCount; ++ch) {
        quint8 *bytes = gMac.macRec.output[ch].bytes();
        for (int i = 0; i < int(sizeof(OutputCh)); ++i)
            bytes[i] = quint8(i * 7 + ch + 101);
    }
    const QByteArray before = outputBytes();
    // The index is the source, the value its byte within OutputCh. The order has breaks: sources
    // 16 and 17 lie at 286 and 287, behind sources 18 to 21 at 280 to 283, and source 22 goes on
    // at 289.
    const int offsets[OutputCh::mixCount] = {264, 265, 266, 267, 268, 269, 270, 271, 272, 273,
                                             274, 275, 276, 277, 278, 279, 286, 287, 280, 281,
                                             282, 283, 289, 290, 291, 292, 293, 294, 295};
    UIMixItemI item;
    for (int source = 0; source < OutputCh::mixCount; ++source) {
        item.setPosition(5, source);
        // For source 0 this is 264 * 7 + 5 + 101 = 1954, which as a byte is 162.
        QCOMPARE(item.value(), int(quint8(offsets[source] * 7 + 5 + 101)));
        // 57 is not among the pattern's values at these offsets, so the write always changes the
        // byte.
        item.setValue(57);
        QByteArray expected = before;
        expected[int(5 * sizeof(OutputCh)) + offsets[source]] = char(57);
        QCOMPARE(outputBytes(), expected);
        // Puts the pattern back, so each source is checked against the same starting bytes.
        std::memcpy(&gMac.macRec.output, before.constData(), sizeof gMac.macRec.output);
    }
    // Source 29 is one past the last: it reads as 0, and a write to it is dropped.
    item.setPosition(5, 29);
    QCOMPARE(item.value(), 0);
    item.setValue(9);
    QCOMPARE(outputBytes(), before);
}

// While progressShown is set, a cell takes no click, typing, key or wheel turn: the level, the
// shown text, the switch, the cursor and the signals all stay as they were.
void TestMixerPage::noInputDuringATransfer()
{
    setLevel(0, 3, 20);
    Cells cells(0, 3);
    // The cursor is kept off the tested cell at source 3. On the cell itself a press would emit
    // nothing anyway, and the test would prove less.
    gMac.var.curChannel = 0;
    gMac.var.curMixSource = 0;
    QSignalSpy opt(cells.first, &UIMixItemI::sendOpt);
    gMac.var.progressShown = 1;
    QTest::mouseClick(switchButton(cells.first), Qt::LeftButton);
    pressTypeAndReturn(levelEdit(cells.first), QStringLiteral("99"));
    QTest::keyClick(levelEdit(cells.first), Qt::Key_Up);
    QTest::keyClick(levelEdit(cells.first), Qt::Key_Right);
    sendWheel(cells.first, 120);
    QCOMPARE(level(0, 3), 20);
    QCOMPARE(levelEdit(cells.first)->text(), QStringLiteral("20"));
    QVERIFY(switchButton(cells.first)->isChecked());
    QCOMPARE(opt.count(), 0);
    QCOMPARE(int(gMac.var.curMixSource), 0);
}

// Counted from the form alone: every named object, not looking into the
// cells, which have forms of their own.
void TestMixerPage::formObjects()
{
    QWidget host;
    Ui::UIMMIX form;
    form.setupUi(&host);
    QMap<QString, int> counts;
    // Held in a std::function so that the lambda can call itself by name.
    std::function<void(const QObject *)> count = [&](const QObject *parent) {
        for (const QObject *object : parent->children()) {
            // Names that begin with qt_ belong to Qt's own inner widgets, such as the viewport of
            // a scroll area, and are not objects of the form.
            const QString name = object->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                ++counts[QLatin1String(object->metaObject()->className())];
            if (!qobject_cast<const UIMixItemI *>(object))
                count(object);
        }
    };
    count(&host);
    // 464 cells are 29 rows of 16 columns. The 30 buttons are one caption per row and btnOCSelect,
    // the 30 edits one note per row and leCar.
    const QMap<QString, int> expected{{"UIMixItemI", 464}, {"QGroupBox", 33},  {"QPushButton", 30},
                                      {"QLineEdit", 30},   {"QLabel", 19},     {"QScrollArea", 1},
                                      {"QWidget", 1},      {"QHBoxLayout", 31}, {"QVBoxLayout", 3}};
    QCOMPARE(counts, expected);
    int total = 0;
    for (int n : counts)
        total += n;
    QCOMPARE(total, 612);

    for (int r = 1; r <= UIMMIX::rowCount; ++r) {
        auto *row = child<QGroupBox>(&host, QStringLiteral("gbMixCh_%1").arg(r));
        QVERIFY(row);
        // The search by name looks at any depth, so the parent is compared too: the edit, the
        // button and the cells must lie directly in the box of their own row.
        QCOMPARE(child<QLineEdit>(row, QStringLiteral("leNote_%1").arg(r))->parent(), row);
        QCOMPARE(child<QPushButton>(row, QStringLiteral("btnMCH_%1").arg(r))->parent(), row);
        for (int c = 1; c <= UIMMIX::columnCount; ++c) {
            UIMixItemI *item = cell(row, r, c);
            QVERIFY(item);
            QCOMPARE(item->parent(), row);
            // Not placed yet.
            QCOMPARE(item->channel(), 0);
            QCOMPARE(item->source(), 0);
        }
    }
    for (int c = 1; c <= UIMMIX::columnCount; ++c)
        QCOMPARE(child<QLabel>(form.gbOutCh, QStringLiteral("lbch_%1").arg(c))->text(), QStringLiteral("OUT%1").arg(c));
}

// Checks the form before the page class has worked on it: nothing is hidden yet and the captions
// are the form's own, which the page later replaces.
void TestMixerPage::formRightAfterSetupUi()
{
    QWidget host;
    Ui::UIMMIX form;
    form.setupUi(&host);
    host.show();
    // The sizes and positions below are valid only after the layouts have run for the shown
    // window.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    int named = 0;
    for (const QWidget *widget : host.findChildren<QWidget *>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;  // the scroll area's own parts
        // isHidden tells whether the widget itself is hidden, so widgets squeezed to size 0, like
        // lbCar below, still pass.
        QVERIFY2(!widget->isHidden(), qPrintable(widget->objectName()));
        ++named;
    }
    // 578 is the 612 named objects of formObjects less the 34 layouts. The named widgets inside
    // the cells come on top, hence no exact number.
    QVERIFY(named >= 578);  // the form's widgets, and the cells' own parts
    for (const QGroupBox *box : host.findChildren<QGroupBox *>())
        QCOMPARE(box->title(), QString());
    QCOMPARE(form.btnMCH_11->text(), QStringLiteral("高电平11"));
    QCOMPARE(form.btnMCH_19->text(), QStringLiteral("蓝牙左"));
    QCOMPARE(form.btnMCH_23->text(), QStringLiteral("星穹声道前左"));
    QCOMPARE(form.lbNote->text(), QStringLiteral("调音师便签"));
    QCOMPARE(form.lbCar->text(), QStringLiteral("适用车型"));
    QVERIFY(form.btnOCSelect->text().isEmpty() && form.btnOCSelect->icon().isNull());
    // The car label, its edit and groupBox take no room, though none of them is hidden.
    QCOMPARE(form.lbCar->width(), 0);
    QCOMPARE(form.leCar->width(), 0);
    QCOMPARE(form.groupBox->height(), 0);
    QVERIFY(form.gbOutCh->height() <= 40);
    QVERIFY(form.gbOutCh->y() > form.scrollArea->y());
    QCOMPARE(form.btnMCH_1->width(), 120);
    QVERIFY(form.leNote_1->width() >= 80 && form.leNote_1->width() <= 90);
    QCOMPARE(form.leNote_1->height(), 19);
    QCOMPARE(host.minimumSize(), QSize(1260, 350));
}

void TestMixerPage::startsOnTheFirstCell()
{
    // A cursor left elsewhere must not survive the building of the page.
    gMac.var.curChannel = 7;
    gMac.var.curMixSource = 9;
    Page page;
    QCOMPARE(int(gMac.var.curChannel), 0);
    QCOMPARE(int(gMac.var.curMixSource), 0);
    for (int r = 1; r <= UIMMIX::rowCount; ++r) {
        for (int c = 1; c <= UIMMIX::columnCount; ++c) {
            UIMixItemI *item = cell(page.page.get(), r, c);
            // Each cell gets its place from its position in the matrix: M5_CH_4 stands for output
            // 3 and source 4.
            QCOMPARE(item->channel(), c - 1);
            QCOMPARE(item->source(), r - 1);
            QCOMPARE(looksSelected(item), r == 1 && c == 1);
        }
        QCOMPARE(page.rowButton(r)->styleSheet(), r == 1 ? mixCursorStyle : mixCaptionStyle);
    }
    for (int c = 1; c <= UIMMIX::columnCount; ++c)
        QCOMPARE(page.columnLabel(c)->styleSheet(), c == 1 ? mixCursorStyle : mixColumnStyle);
    QCOMPARE(QApplication::focusWidget(), levelEdit(cell(page.page.get(), 1, 1)));
}

// A move shows in four places: the cell's frame, the column label, the row caption and the
// keyboard focus. The old ones must lose their mark when the new ones get it.
void TestMixerPage::cursorMoves()
{
    Page page;
    UIMixItemI *first = cell(page.page.get(), 3, 2);
    QTest::mouseClick(levelEdit(first), Qt::LeftButton);
    QCOMPARE(int(gMac.var.curChannel), 1);
    QCOMPARE(int(gMac.var.curMixSource), 2);
    QVERIFY(looksSelected(first));
    QVERIFY(!looksSelected(cell(page.page.get(), 1, 1)));

    // The same pair again: nothing changes on screen, the current output is
    // stored again.
    gMac.var.curChannel = 9;
    QTest::mouseClick(levelEdit(first), Qt::LeftButton);
    QCOMPARE(int(gMac.var.curChannel), 1);
    QVERIFY(looksSelected(first));

    // The same source on another output: the cell and the column move, the
    // row stays.
    UIMixItemI *second = cell(page.page.get(), 3, 6);
    QTest::mouseClick(levelEdit(second), Qt::LeftButton);
    QVERIFY(looksSelected(second));
    QVERIFY(!looksSelected(first));
    QCOMPARE(page.columnLabel(6)->styleSheet(), mixCursorStyle);
    QCOMPARE(page.columnLabel(2)->styleSheet(), mixColumnStyle);
    QCOMPARE(page.rowButton(3)->styleSheet(), mixCursorStyle);
    QCOMPARE(QApplication::focusWidget(), levelEdit(second));

    // Right from there, by key.
    QTest::keyClick(levelEdit(second), Qt::Key_Right);
    // Right goes to the next source, which on the page is the row below in the same column.
    QVERIFY(looksSelected(cell(page.page.get(), 4, 6)));
    QCOMPARE(page.rowButton(4)->styleSheet(), mixCursorStyle);
    QCOMPARE(page.rowButton(3)->styleSheet(), mixCaptionStyle);
    QCOMPARE(QApplication::focusWidget(), levelEdit(cell(page.page.get(), 4, 6)));
}

// The page writes its captions when the language has changed, not at every refresh.
void TestMixerPage::captionsFollowTheLanguageOnce()
{
    Page page;
    QCOMPARE(page.rowButton(11)->text(), QStringLiteral("高电平11/低电平左"));
    QCOMPARE(page.rowButton(19)->text(), QStringLiteral("蓝牙/OTG左"));
    QCOMPARE(page.rowButton(23)->text(), QStringLiteral("星穹环响前左"));
    gMac.var.language = 1;
    page->flashPage();
    const QStringList english{"Hi.Level 1",    "Hi.Level 2",      "Hi.Level 3",      "Hi.Level 4",
                              "Hi.Level 5",    "Hi.Level 6",      "Hi.Level 7",      "Hi.Level 8",
                              "Hi.Level 9",    "Hi.Level 10",     "Hi.Level 11/AUX-L", "Hi.Level 12/AUX-R",
                              "Hi.Level 13",   "Hi.Level 14",     "Hi.Level 15",     "Hi.Level 16",
                              "AUX-L",         "AUX-R",           "BT/OTG L",        "BT/OTG R",
                              "SPDIF-L",       "SPDIF-R",         "Nuvirama FL",     "Nuvirama FR",
                              "Nuvirama Center", "Nuvirama SURR L", "Nuvirama SURR R", "Nuvirama SUBW L",
                              "Nuvirama SUBW R"};
    for (int r = 1; r <= UIMMIX::rowCount; ++r)
        QCOMPARE(page.rowButton(r)->text(), english.at(r - 1));
    auto *heading = child<QLabel>(page.page.get(), QStringLiteral("lbNote"));
    QCOMPARE(heading->text(), QStringLiteral("Tuner note "));

    // Marker texts: if the next refresh, in the same language, wrote the captions again, they
    // would be gone.
    page.rowButton(1)->setText(QStringLiteral("x"));
    heading->setText(QStringLiteral("y"));
    page->flashPage();
    QCOMPARE(page.rowButton(1)->text(), QStringLiteral("x"));
    QCOMPARE(heading->text(), QStringLiteral("y"));
}

// Rows 13 to 18, the columns past 12, lbCol and btnOCSelect stay out of sight, also after a
// further refresh.
void TestMixerPage::hiddenRowsAndColumnsNeverShow()
{
    // With all 16 outputs allowed here the page must still show no more than 12 columns.
    gMac.OutMaxCh = 16;
    Page page;
    page->flashPage();
    for (int r = 1; r <= UIMMIX::rowCount; ++r) {
        const bool hiddenRow = r >= 13 && r <= 18;
        QCOMPARE(child<QGroupBox>(page.page.get(), QStringLiteral("gbMixCh_%1").arg(r))->isVisible(), !hiddenRow);
        for (int c = 1; c <= UIMMIX::columnCount; ++c)
            QCOMPARE(cell(page.page.get(), r, c)->isVisible(), !hiddenRow && c <= 12);
    }
    for (int c = 1; c <= UIMMIX::columnCount; ++c)
        QCOMPARE(page.columnLabel(c)->isVisible(), c <= 12);
    QVERIFY(!child<QWidget>(page.page.get(), QStringLiteral("lbCol"))->isVisible());
    QVERIFY(!child<QWidget>(page.page.get(), QStringLiteral("btnOCSelect"))->isVisible());
    // gMac is shared with the tests that follow, so the 16 set above must not stay.
    gMac.OutMaxCh = 12;
}

// Refreshing moves data from gMac to the screen and never the other way, nor into the settings
// file. The cursor stays where the user put it.
void TestMixerPage::flashPageWritesNothing()
{
    for (int ch = 0; ch < MacRec::channelCount; ++ch) {
        // The remainder keeps every level within 0 to 100.
        for (int source = 0; source < OutputCh::mixCount; ++source)
            setLevel(ch, source, (ch * 31 + source * 7) % 101);
    }
    // The key and the note in memory differ on purpose: if the page stored the text it shows,
    // "kept" would turn into "shown".
    Setting::setValue(settingsNoteKey(1), QStringLiteral("kept"));
    gMac.var.noteArr[0] = QStringLiteral("shown");
    Page page;
    QCOMPARE(Setting::value(settingsNoteKey(1)), QStringLiteral("kept"));
    QTest::mouseClick(levelEdit(cell(page.page.get(), 5, 4)), Qt::LeftButton);
    // Taken after the click, so that nothing but the two refreshes lies between the copies and the
    // comparison.
    const QByteArray levels = outputBytes();
    const QByteArray settings = settingsFile();
    page->flashPage();
    page->flashPage();
    QCOMPARE(outputBytes(), levels);
    QCOMPARE(settingsFile(), settings);
    QCOMPARE(int(gMac.var.curChannel), 3);
    QCOMPARE(int(gMac.var.curMixSource), 4);
    QVERIFY(looksSelected(cell(page.page.get(), 5, 4)));
    // The last cell, output 15 and source 28, in a hidden column but refreshed as well: 465 + 196
    // = 661, and 661 % 101 = 55.
    QCOMPARE(levelEdit(cell(page.page.get(), 29, 16))->text(), QString::number((15 * 31 + 28 * 7) % 101));
    QCOMPARE(page.note(1)->text(), QStringLiteral("shown"));
}

void TestMixerPage::cursorOutsideTheMatrix()
{
    Page page;
    // Called by name through the meta-object, so recOpt must stay a slot or be invokable, with two
    // int parameters. Output 16 is one past the last column, while source 3 still exists.
    QMetaObject::invokeMethod(page.page.get(), "recOpt", Q_ARG(int, 16), Q_ARG(int, 3));
    QCOMPARE(int(gMac.var.curChannel), 16);
    QCOMPARE(int(gMac.var.curMixSource), 3);
    // No cell and no column label matches output 16, so none is marked, but the caption of row 4
    // still follows the source.
    for (const UIMixItemI *item : page->findChildren<UIMixItemI *>())
        QVERIFY(!looksSelected(item));
    for (int c = 1; c <= UIMMIX::columnCount; ++c)
        QCOMPARE(page.columnLabel(c)->styleSheet(), mixColumnStyle);
    for (int r = 1; r <= UIMMIX::rowCount; ++r)
        QCOMPARE(page.rowButton(r)->styleSheet(), r == 4 ? mixCursorStyle : mixCaptionStyle);
}

void TestMixerPage::captionButtonsDoNothing()
{
    Page page;
    const QByteArray levels = outputBytes();
    QTest::mouseClick(page.rowButton(5), Qt::LeftButton);
    // This button is hidden on the page, so it is clicked by call and not by mouse.
    child<QPushButton>(page.page.get(), QStringLiteral("btnOCSelect"))->click();
    QCOMPARE(outputBytes(), levels);
    QCOMPARE(int(gMac.var.curChannel), 0);
    QCOMPARE(int(gMac.var.curMixSource), 0);
    QVERIFY(looksSelected(cell(page.page.get(), 1, 1)));
}

// The caption buttons and the switches are clear (their sheets' colours
// have alpha 0): the page or the cell shows through.
void TestMixerPage::clearButtonsShowWhatIsBehind()
{
    Page page;
    // The whole page is grabbed, not the buttons alone, so that what lies behind them is in the
    // picture.
    const QImage shown = page->grab().toImage();
    const auto at = [&page](const QWidget *widget) { return widget->mapTo(page.page.get(), QPoint(1, 1)); };
    // Row and column 2 are used because the cursor starts on row 1 and column 1, whose styles are
    // different.
    QCOMPARE(shown.pixelColor(at(page.rowButton(2))), QColor(0x17, 0x1D, 0x24));
    QCOMPARE(shown.pixelColor(at(switchButton(cell(page.page.get(), 2, 2)))), QColor(0x2B, 0x33, 0x3C));
}

namespace {

// Ways to change a shown page. The data tables carry them as int, and changePage turns them into
// pixels by way of the page itself.
enum class PageChange { None, CellPressedAndCursorMoved, English, EveryLevel, OneLevel, OneSwitchOff };

// Brings about one change in the way it happens in use: by mouse and key, or by writing to gMac
// and refreshing the page.
void changePage(UIMMIX *page, PageChange change)
{
    switch (change) {
    case PageChange::None:
        break;
    case PageChange::CellPressedAndCursorMoved:
        QTest::mouseClick(levelEdit(cell(page, 3, 5)), Qt::LeftButton);
        // The click has moved the focus to the edit of row 3, column 5. The key goes there and
        // moves the cursor on to row 4.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        break;
    case PageChange::English:
        gMac.var.language = 1;
        page->flashPage();
        break;
    case PageChange::EveryLevel:
        for (int ch = 0; ch < UIMMIX::columnCount; ++ch) {
            // ch * 29 + source numbers the cells from 0 to 463, and the factor 37 makes neighbours
            // differ clearly. Output 1, source 2 gives 31 * 37 = 1147, and 1147 % 101 = 36.
            for (int source = 0; source < UIMMIX::rowCount; ++source)
                setLevel(ch, source, (ch * 29 + source) * 37 % 101);
        }
        page->flashPage();
        break;
    case PageChange::OneLevel:
        // Picks 43 when the level already is 42, so that the level always changes.
        setLevel(4, 6, level(4, 6) == 42 ? 43 : 42);
        page->flashPage();
        break;
    case PageChange::OneSwitchOff:
        setLevel(2, 3, 77);
        page->flashPage();
        // Lets the page paint the cell switched on. Without it both changes could fall into one
        // repaint, and a missed repaint when switching off would not show.
        QCoreApplication::processEvents();
        setLevel(2, 3, 0);
        page->flashPage();
        break;
    }
}

} // namespace

void TestMixerPage::cellsLookAsWithASheetEach_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("as built") << int(PageChange::None);
    QTest::newRow("a cell pressed, then the cursor moved") << int(PageChange::CellPressedAndCursorMoved);
    QTest::newRow("English") << int(PageChange::English);
    QTest::newRow("every level changed") << int(PageChange::EveryLevel);
}

// The page dresses its cells from one sheet: they look exactly as cells
// that each carry the normal look's sheet (as a lone cell does), frame
// margins included, painted over the rows, with a clear edit and switch
// painted over their frame, and the style drawing each frame and switch.
// (The frames, edits and switches are painted alone, nothing under them: a
// pixel they left unpainted would differ.)
void TestMixerPage::cellsLookAsWithASheetEach()
{
    QFETCH(int, change);
    Page page;
    changePage(page.page.get(), PageChange(change));
    QCoreApplication::processEvents();
    const QImage shown = MixerCellLook::paintedOverMagenta(page.page.get());
    // Changes the sheets of this page's cells for the rest of the test, so the first picture has
    // to be taken before it.
    MixerCellLook::dressWithTheirOwnSheets(page.page.get());
    const QImage eachDressed = MixerCellLook::paintedOverMagenta(page.page.get());
    QCOMPARE(shown.size(), eachDressed.size());
    QVERIFY(shown == eachDressed);
}

void TestMixerPage::switchOutOfRestIsDrawnByTheStyle_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("focused") << QStringLiteral("focused");
    QTest::newRow("held down") << QStringLiteral("down");
    QTest::newRow("disabled") << QStringLiteral("disabled");
}

// A lone cell's switch can take the focus, be held down or be disabled: in
// those states it looks as the style draws it.
void TestMixerPage::switchOutOfRestIsDrawnByTheStyle()
{
    QFETCH(QString, state);
    // A level of 100 means that the switch is on while it is focused, held down or disabled.
    setLevel(0, 0, 100);
    Cells cells(0, 0);
    QPushButton *button = switchButton(cells.first);
    if (state == QLatin1String("focused"))
        button->setFocus(Qt::TabFocusReason);
    else if (state == QLatin1String("down"))
        button->setDown(true);
    else
        button->setEnabled(false);
    QCoreApplication::processEvents();
    const QImage shown = button->grab().toImage();
    // Takes the cell out of the button's event handling, so the second picture is the button drawn
    // by its style alone.
    button->removeEventFilter(cells.first);
    QCOMPARE(shown, button->grab().toImage());
}

void TestMixerPage::refreshedCellsShowOnScreen_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("every level changed") << int(PageChange::EveryLevel);
    QTest::newRow("one level changed") << int(PageChange::OneLevel);
    QTest::newRow("one cell switched on, then off") << int(PageChange::OneSwitchOff);
    QTest::newRow("a cell pressed, then the cursor moved") << int(PageChange::CellPressedAndCursorMoved);
}

// QScreen::grabWindow reads the page as it was composed, repaint after
// repaint; QWidget::grab paints it afresh. A cell whose level changed but
// which was not repainted shows its old level or switch on screen. The edit
// with the focus is left out: its cursor blinks.
void TestMixerPage::refreshedCellsShowOnScreen()
{
    QFETCH(int, change);
    Page page;
    // Paints the page in its first state. Otherwise the first paint could already show the changed
    // levels, and a cell that missed its repaint would go unnoticed.
    QCoreApplication::processEvents();
    changePage(page.page.get(), PageChange(change));
    QCoreApplication::processEvents();
    // Both pictures get the same format, so that the comparison depends on the colours alone.
    QImage composed = page->screen()->grabWindow(page->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QImage painted = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(composed.size(), painted.size());
    if (QWidget *focused = QApplication::focusWidget()) {
        const QRect blinking(focused->mapTo(page.page.get(), QPoint()), focused->size());
        // The same patch is painted over both pictures, which takes the blinking edit out of the
        // comparison without cutting the picture.
        for (QImage *image : {&composed, &painted})
            QPainter(image).fillRect(blinking, Qt::magenta);
    }
    QVERIFY(composed == painted);
}

void TestMixerPage::typedNoteIsStoredAtEveryKey()
{
    Page page;
    // Note 3 belongs to noteArr[2]: the edits and the settings keys count from 1, the array from
    // 0.
    QLineEdit *note = page.note(3);
    QStringList stored;
    QStringList written;
    connect(note, &QLineEdit::textChanged, this, [&] {
        // Runs after the page's own slot, connected first.
        stored << gMac.var.noteArr[2];
        written << Setting::value(settingsNoteKey(3));
    });
    note->setFocus();
    typeText(note, QStringLiteral("a音"));
    QCOMPARE(stored, (QStringList{"a", "a音"}));
    QCOMPARE(written, (QStringList{"a", "a音"}));
    // Empties the key behind the page's back. Return must write the note again although its text
    // has not changed.
    Setting::setValue(settingsNoteKey(3), QString());
    QTest::keyClick(note, Qt::Key_Return);
    QCOMPARE(Setting::value(settingsNoteKey(3)), QStringLiteral("a音"));
    QCOMPARE(gMac.var.noteArr[2], QStringLiteral("a音"));
}

void TestMixerPage::clearedNoteIsStoredEmpty()
{
    Setting::setValue(settingsNoteKey(1), QStringLiteral("old"));
    gMac.var.noteArr[0] = QStringLiteral("old");
    Page page;
    QLineEdit *note = page.note(1);
    QCOMPARE(note->text(), QStringLiteral("old"));
    note->setFocus();
    note->selectAll();
    QTest::keyClick(note, Qt::Key_Delete);
    QCOMPARE(gMac.var.noteArr[0], QString());
    QCOMPARE(Setting::value(settingsNoteKey(1)), QString());
    // A key that was never written reads as empty too, so the file itself is checked: the key must
    // still be there, with nothing after the equals sign.
    QVERIFY(settingsFile().contains("SETTINGS_NOTE1="));
}

void TestMixerPage::carNote()
{
    gMac.var.noteCar = QStringLiteral("wagon");
    Page page;
    auto *car = child<QLineEdit>(page.page.get(), QStringLiteral("leCar"));
    QCOMPARE(car->text(), QStringLiteral("wagon"));
    car->setFocus();
    // One typed key is enough for the new text to reach both the memory and the settings, without
    // Return or a change of focus.
    QTest::keyClick(car, Qt::Key_S);
    QCOMPARE(gMac.var.noteCar, QStringLiteral("wagons"));
    QCOMPARE(Setting::value(QLatin1String(SETTINGS_NOTECAR)), QStringLiteral("wagons"));
}

// A scene load replaces the note in memory; its key keeps the old text until
// the note is edited.
void TestMixerPage::sceneNoteShowsAfterARefresh()
{
    Setting::setValue(settingsNoteKey(5), QStringLiteral("before"));
    gMac.var.noteArr[4] = QStringLiteral("before");
    Page page;
    gMac.var.noteArr[4] = QStringLiteral("from the scene");
    // The page has 29 note edits, so the thirtieth slot has none to show it. The refresh must cope
    // with that and leave the key of note 30 unwritten.
    gMac.var.noteArr[29] = QStringLiteral("slot 30");
    page->flashPage();
    QCOMPARE(page.note(5)->text(), QStringLiteral("from the scene"));
    QCOMPARE(Setting::value(settingsNoteKey(5)), QStringLiteral("before"));
    QCOMPARE(Setting::value(settingsNoteKey(30)), QString());
}

// Supplies main(), which creates the application object and runs the private slots as tests. The
// moc output is included below because the class with Q_OBJECT stands in a source file and not in
// a header.
QTEST_MAIN(TestMixerPage)
#include "tst_mixer_page.moc"
