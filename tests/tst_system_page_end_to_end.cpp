/*
 * Runs group recall and save, scene import and export, and the MCU upgrade from button click to
 * emulated device and back. A test sets up the device in the callback of startOnSystemPage(),
 * scripts the file dialogs, clicks, and waits for a popup text or for transferOver(). It then
 * compares raw output blocks on both sides: the device's groups and the program's working record
 * in gMac, which is read under lockRecords(). Program and folder are new for each test, but init()
 * does not start the program, so that settings, records and faults can be put in place first.
 */
#include "Deadlines.h"
#include "FileDialogScript.h"
#include "FirmwareFiles.h"
#include "LinkHarness.h"
#include "LogCapture.h"
#include "ProgramFixture.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "app/UIMMainVol.h"
#include "screenkit/DialogInputStr.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/Setting.h"
#include "screenkit/Styles.h"
#include "pages/mixer/UIMMIX.h"
#include "pages/system/DialogUpgrade.h"
#include "pages/system/UIMSYS.h"

#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "scene/SceneDocumentCheck.h"
#include "scene/SceneWriter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

// The system page's commands through the whole program to the emulated
// device: recalling and saving a user group, importing and exporting scene
// files, and upgrading the MCU.
class TestSystemPageEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void recalledGroupBecomesLive();
    void savedGroupHoldsTheNameAndTheLiveTuning();
    void singleImportBecomesTheLiveGroup();
    void wholeExportWritesAFileThatLoadsBack();
    void wholeExportWithTheDevicePulledFails();
    void notesAtTheEditsLimitGoOutAndBack_data();
    void notesAtTheEditsLimitGoOutAndBack();
    void notesBeyondTheCapAreRefusedAtExport_data();
    void notesBeyondTheCapAreRefusedAtExport();
    void mcuUpgrade_data();
    void mcuUpgrade();

private:
    // Starts the program on the device (set up by `prepare`) and shows the
    // system page.
    bool startOnSystemPage(const std::function<void(EmulatedDevice &)> &prepare = {});
    void click(const char *name) const { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    template<typename T = QWidget>
    T *child(const char *name) const
    {
        return page->findChild<T *>(QLatin1String(name));
    }
    // The page's own popup; the upgrade dialog has another, which mcuUpgrade() reaches through
    // DialogUpgrade.
    DialogShowMsg *popup() const { return page->findChild<DialogShowMsg *>(); }
    QString popupText() const { return popup()->findChild<QLabel *>(QStringLiteral("lbMsg"))->text(); }
    // The page takes a command again: a mode click is taken.
    bool pageTakesCommands() const;
    // The mixer page's 29 source note edits, then the car note's.
    QList<QLineEdit *> noteEdits();

    std::unique_ptr<ProgramFixture> program;
    std::unique_ptr<QTemporaryDir> folder;
    UIMSYS *page = nullptr;
};

namespace {

using Fault = EmulatedDevice::Fault;
using Match = EmulatedDevice::FrameMatch;

constexpr int waitMs = waitDeadlineMs;


// An output block of distinct bytes with output `output`'s factory lock
// marker, which every load keeps.
QByteArray outputPattern(int seed, int output)
{
    QByteArray bytes = patternBlock(int(sizeof(OutputCh)), seed);
    const auto lock = gMac.lockRecords();
    // A plain pattern byte here would not survive a load, and comparing the whole block with the
    // pattern would then fail.
    bytes[288] = char(gMac.defaultRec.output[output].encByte);
    return bytes;
}

// `bytes` must hold at least sizeof(OutputCh) bytes, as the blocks from outputPattern() do.
void setDeviceOutput(int group, int output, const QByteArray &bytes)
{
    EmulatedHid::withDevice(ProgramFixture::devicePath, [&](EmulatedDevice &d) {
        std::memcpy(d.group(group).output[output].bytes(), bytes.constData(), sizeof(OutputCh));
    });
}

// Group 0 is the device's live tuning; the tests use the numbers above it for the stored groups.
QByteArray deviceOutputBytes(int group, int output)
{
    const OutputCh out = ProgramFixture::deviceOutput(group, output);
    return bytesOf(out.bytes(), sizeof(OutputCh));
}

QByteArray workingOutputBytes(int output)
{
    const auto lock = gMac.lockRecords();
    return bytesOf(gMac.macRec.output[output].bytes(), sizeof(OutputCh));
}

// The 29 source notes and the car note as the program holds them.
QStringList editedNotes()
{
    const auto lock = gMac.lockRecords();
    // The order has to match noteEdits(), since the tests compare the two lists entry by entry:
    // index 0 belongs to leNote_1, index 28 to leNote_29, and the car note comes last.
    QStringList notes;
    for (int i = 0; i < 29; ++i)
        notes << gMac.var.noteArr[i];
    return notes << gMac.var.noteCar;
}

// Note `index` at `length` characters, every one of them a control character
// that the writer spells as a six-byte escape (U+0001 .. U+001F, apart from
// the five with a short escape).
QString escapedNote(int index, int length)
{
    // Built once: 31 control characters less the five with a short escape leave 26.
    static const QString sixByteEscapes = [] {
        QString characters;
        for (char16_t c = 0x01; c < 0x20; ++c) {
            if (!QStringLiteral("\b\t\n\f\r").contains(QChar(c)))
                characters += QChar(c);
        }
        return characters;
    }();
    QString note(length, Qt::Uninitialized);
    // The start shifts with `index`, so neighbouring notes differ and a mix-up between them would
    // show. The texts repeat after 26: note 26 equals note 0.
    for (int i = 0; i < length; ++i)
        note[i] = sixByteEscapes.at((index + i) % sixByteEscapes.size());
    return note;
}

// Counts the log lines since the last LogCapture::clear(). The tests clear the log just before
// their click, so the synchronisation at start-up is not taken for the one they wait for.
int synchronisations()
{
    return int(LogCapture::lines().count(QStringLiteral("数据同步完成!")));
}

// Also true before anything has started. A test that waits on this alone relies on its click
// having shown the progress or queued frames by the time it returns; the others wait for a
// synchronisation line as well.
bool transferOver()
{
    return !gMac.var.progressShown && sendListSize() == 0;
}

// Notes every message a popup shows while it lives, leaving the popup to
// its owner.
class PopupWatch
{
public:
    // The timer is a child of the popup and dies with it; the QPointer then turns null and the
    // destructor's delete does nothing. If the watch goes first, it has to delete the timer,
    // because the lambda holds `this`. For the same reason a watch cannot be copied.
    explicit PopupWatch(DialogShowMsg *popup)
        : poll(new QTimer(popup))
    {
        poll->setInterval(2);
        QObject::connect(poll, &QTimer::timeout, popup, [this, popup] {
            // A text is noted when the popup appears or when its text changes while it is up. The
            // same message shown twice with a gap between counts twice, provided a poll falls into
            // the gap; the event loop has to run for any poll to happen.
            const QString text = popup->findChild<QLabel *>(QStringLiteral("lbMsg"))->text();
            if (popup->isVisible() && (!shown || texts.isEmpty() || texts.last() != text))
                texts << text;
            shown = popup->isVisible();
        });
        poll->start();
    }
    ~PopupWatch() { delete poll; }
    PopupWatch(const PopupWatch &) = delete;
    PopupWatch &operator=(const PopupWatch &) = delete;

    QStringList texts;

private:
    QPointer<QTimer> poll;
    bool shown = false;
};

} // namespace

void TestSystemPageEndToEnd::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    program = std::make_unique<ProgramFixture>();
}

void TestSystemPageEndToEnd::cleanup()
{
    // The reverse of init(): the program goes before the folder, so nothing of it still uses the
    // files when the folder is removed.
    page = nullptr;
    program.reset();
    folder.reset();
}

// Gives a bool instead of using QVERIFY, which would leave only this helper; the caller's QVERIFY
// ends the test itself.
bool TestSystemPageEndToEnd::startOnSystemPage(const std::function<void(EmulatedDevice &)> &prepare)
{
    if (!program->start(prepare))
        return false;
    program->showPage(4);
    page = program->window().findChild<UIMSYS *>();
    return page && page->isVisible();
}

QList<QLineEdit *> TestSystemPageEndToEnd::noteEdits()
{
    // Leaves the program on the mixer page, so a caller that goes on with the system page has to
    // show page 4 again.
    program->showPage(1);
    auto *mixer = program->window().findChild<UIMMIX *>();
    QList<QLineEdit *> edits;
    for (int row = 1; row <= 29; ++row)
        edits << mixer->findChild<QLineEdit *>(QStringLiteral("leNote_%1").arg(row));
    edits << mixer->findChild<QLineEdit *>(QStringLiteral("leCar"));
    // A missing edit shortens the list, which the caller's check for 30 entries then reports, and
    // no caller meets a null pointer.
    edits.removeAll(nullptr);
    return edits;
}

bool TestSystemPageEndToEnd::pageTakesCommands() const
{
    // Clicks whichever mode is not selected and looks for the changed style, so each call also
    // switches the page to the other mode.
    const bool callMode = child("btnEffCall")->styleSheet() == sysModeCallSelectedStyle;
    click(callMode ? "btnEffSave" : "btnEffCall");
    return child("btnEffCall")->styleSheet() == (callMode ? sysModeCallNormalStyle : sysModeCallSelectedStyle);
}

// The recalled group's replies are the new working copy, and the
// end-of-synchronisation refresh shows them.
void TestSystemPageEndToEnd::recalledGroupBecomesLive()
{
    // The block is put into stored group 2 before the start, and the recall has to carry it into
    // the live group 0.
    const QByteArray stored = outputPattern(21, 2);
    QVERIFY(startOnSystemPage([&](EmulatedDevice &d) {
        std::memcpy(d.group(2).output[2].bytes(), stored.constData(), sizeof(OutputCh));
    }));
    auto *bar = child<QSlider>("hsProgress");
    // Listens from before the recall, because 100 has to be seen at some moment, whatever value
    // the bar takes afterwards.
    QSignalSpy barValues(bar, &QSlider::valueChanged);
    LogCapture::clear();

    step("recall group 2");
    click("btnEffCall");
    click("btnEff_2");
    // The log line shows that a synchronisation has ended, and transferOver() that nothing is left
    // to send; the first keeps the wait from passing before the recall has begun.
    QTRY_VERIFY_WITH_TIMEOUT(synchronisations() > 0 && transferOver(), waitMs);

    QCOMPARE(deviceOutputBytes(0, 2), stored);
    QCOMPARE(workingOutputBytes(2), stored);
    // Page 4 is the one on screen, so this line tells that the refresh reached the visible page.
    QVERIFY(LogCapture::contains(QStringLiteral("flashCurPage : 4")));
    QVERIFY(std::any_of(barValues.begin(), barValues.end(), [](const QList<QVariant> &v) { return v[0] == 100; }));
    QCOMPARE(int(gMac.var.curGroup), 2);
    auto *functionBar = program->window().findChild<UIMMainVol *>();
    QCOMPARE(functionBar->findChild<QLabel *>(QStringLiteral("lbCurEFFName"))->text(), QStringLiteral("预置2"));
    QVERIFY(pageTakesCommands());
}

// An edit not yet sent goes first, so the group holds what the user sees.
void TestSystemPageEndToEnd::savedGroupHoldsTheNameAndTheLiveTuning()
{
    QVERIFY(startOnSystemPage());
    editGain(555);

    step("save the live tuning as group 3, abc");
    // No mode is clicked first: the page has to start in save mode, where a group button asks for
    // a name. The gain edit is not waited for, so it can still be unsent here.
    click("btnEff_3");
    auto *dialog = page->findChild<DialogInputStr *>();
    QVERIFY(dialog->isVisible());
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("leStr")), QStringLiteral("abc"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("BtnOK")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(transferOver(), waitMs);
    QVERIFY(program->waitUntilSent());

    QByteArray name(16, '\0');
    EmulatedHid::withDevice(ProgramFixture::devicePath,
                            [&](EmulatedDevice &d) { std::memcpy(name.data(), d.group(3).name, 16); });
    // Three letters and 13 zero bytes fill the 16-byte field, so anything left over from an
    // earlier name would fail.
    QCOMPARE(name, QByteArray("abc") + QByteArray(13, '\0'));
    QCOMPARE(deviceOutputBytes(3, editChannel), workingOutputBytes(editChannel));
    // The comparison above would also pass if both sides lacked the edit, so the gain itself is
    // checked too.
    QCOMPARE(ProgramFixture::deviceOutput(3, editChannel).EQ[editBand].gain, quint16(555));
    QCOMPARE(child<QSlider>("hsProgress")->value(), 100);
    QCOMPARE(child<QPushButton>("btnEff_3")->text(), QStringLiteral("abc"));
    QVERIFY(pageTakesCommands());
}

// Connected, the import shows no popup: the progress runs instead.
void TestSystemPageEndToEnd::singleImportBecomesTheLiveGroup()
{
    const QByteArray scene = outputPattern(33, 2);
    const QString path = folder->filePath(QStringLiteral("one.tvk55s"));
    {
        // The scene file is made from the working record before the program starts. The lock
        // covers just the copy and is released before the writer runs.
        const auto lock = gMac.lockRecords();
        std::memcpy(gMac.macRec.output[2].bytes(), scene.constData(), sizeof(OutputCh));
    }
    QVERIFY(writeSingleSceneFile(path));
    QVERIFY(startOnSystemPage());
    // The device must not hold the scene yet, or the comparison after the import would prove
    // nothing.
    QVERIFY(deviceOutputBytes(0, 2) != scene);
    PopupWatch popups(popup());
    LogCapture::clear();

    step("import the single-group file");
    // Has to be in place before the click, because the button asks for a file at once.
    FileDialogScript dialogs({path});
    click("btnEff_7");
    QTRY_VERIFY_WITH_TIMEOUT(synchronisations() > 0 && transferOver(), waitMs);
    QCOMPARE(deviceOutputBytes(0, 2), scene);
    QCOMPARE(workingOutputBytes(2), scene);
    QCOMPARE(popups.texts, QStringList());
}

void TestSystemPageEndToEnd::wholeExportWritesAFileThatLoadsBack()
{
    const QByteArray saved = outputPattern(41, 2);
    QVERIFY(startOnSystemPage([&](EmulatedDevice &d) {
        std::memcpy(d.group(3).output[2].bytes(), saved.constData(), sizeof(OutputCh));
    }));
    QSignalSpy language(page, &UIMSYS::sendUIMSYS_Signals_Fun_UpdateLanguage);

    step("export the whole machine");
    const QString file = folder->filePath(QStringLiteral("all.tvk55a"));
    FileDialogScript dialogs({file});
    click("btnEff_10");
    // There is no wait here: the signal must have been sent by the time the click returns, while
    // the export itself may still be running.
    QCOMPARE(language.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("保存成功！"), waitMs);
    QVERIFY(popup()->isVisible());
    QVERIFY(QFile::exists(file));
    QTest::mouseClick(popup()->findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);

    step("the device changes; import the file back");
    // Replaces the exported block (seed 41) with another (seed 77), so that only the import can
    // bring the first one back.
    setDeviceOutput(3, 2, outputPattern(77, 2));
    dialogs.replies << file;
    click("btnEff_8");
    // One request for the export and one for the import: each click asks for a file exactly once.
    QCOMPARE(dialogs.requests.size(), 2);
    QCOMPARE(language.count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(transferOver(), waitMs);
    QCOMPARE(deviceOutputBytes(3, 2), saved);
    QVERIFY(pageTakesCommands());
}

void TestSystemPageEndToEnd::wholeExportWithTheDevicePulledFails()
{
    // The held answer stops the export midway; without it the export could be finished before the
    // device is pulled.
    QVERIFY(startOnSystemPage([](EmulatedDevice &d) {
        d.addFault(Fault::HeldAnswer, Match{3, Frame::OutputData, 0, Frame::wholeChannelId});
    }));
    const QString file = folder->filePath(QStringLiteral("all.tvk55a"));
    FileDialogScript dialogs({file});
    click("btnEff_10");

    step("the device is pulled while a reply is held");
    QTRY_VERIFY_WITH_TIMEOUT(heldExportReadIsFirst(), waitMs);
    EmulatedHid::unplug(ProgramFixture::devicePath);
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("保存失败！"), waitMs);
    QVERIFY(popup()->isVisible());
    QVERIFY(!gMac.var.usbConnected);
    QVERIFY(!gMac.var.progressShown);
    // A failed export must not leave a partly written file at the chosen path.
    QVERIFY(!QFile::exists(file));
}

void TestSystemPageEndToEnd::notesAtTheEditsLimitGoOutAndBack_data()
{
    // The flag selects buttons and file suffix: btnEff_10 and btnEff_8 with .tvk55a for the whole
    // machine, btnEff_9 and btnEff_7 with .tvk55s for a single group.
    QTest::addColumn<bool>("whole");
    QTest::newRow("single group") << false;
    QTest::newRow("whole machine") << true;
}

// The note edits take any text up to their 32,767 characters, and the writer
// spells a control character as a six-byte escape: 30 such notes make the
// largest document the edits can give (about 6.0 MB), and it goes out and
// comes back whole.
void TestSystemPageEndToEnd::notesAtTheEditsLimitGoOutAndBack()
{
    QFETCH(bool, whole);
    QVERIFY(startOnSystemPage());
    const QList<QLineEdit *> edits = noteEdits();
    QCOMPARE(edits.size(), 30);

    step("paste a long text of control characters into every note edit");
    QStringList pasted;
    for (int i = 0; i < edits.size(); ++i) {
        // 40,000 characters are more than an edit takes, so the paste is cut to 32,767. What the
        // edit then holds, not the clipboard text, is what has to come back.
        QGuiApplication::clipboard()->setText(escapedNote(i, 40000));
        edits[i]->selectAll();
        edits[i]->paste();
        QCOMPARE(edits[i]->text().size(), 32767);
        pasted << edits[i]->text();
    }
    // The edits must have passed their text on to gMac.var, before the export starts.
    QVERIFY(editedNotes() == pasted);

    step("export");
    program->showPage(4);
    const QString file = folder->filePath(whole ? QStringLiteral("all.tvk55a") : QStringLiteral("one.tvk55s"));
    FileDialogScript dialogs({file});
    click(whole ? "btnEff_10" : "btnEff_9");
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("保存成功！"), waitMs);
    // 30 * 32,767 * 6 = 5,898,060 bytes for the notes alone; a file no larger than that would mean
    // that notes were cut or escapes came out shorter.
    QVERIFY2(QFileInfo(file).size() > 30 * 32767 * 6, qPrintable(QString::number(QFileInfo(file).size())));
    QTest::mouseClick(popup()->findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);

    step("the notes change; import the file back");
    // Overwrites the notes, so that the comparisons below can succeed only through the import.
    for (QLineEdit *edit : noteEdits())
        edit->setText(QStringLiteral("changed"));
    program->showPage(4);
    // Made after the export's popup was closed, so it notes the messages of the import alone.
    PopupWatch popups(popup());
    dialogs.replies << file;
    click(whole ? "btnEff_8" : "btnEff_7");
    QTRY_VERIFY_WITH_TIMEOUT(transferOver(), waitMs);
    QVERIFY2(!popups.texts.contains(QStringLiteral("加载失败！")), qPrintable(popups.texts.join(QLatin1Char(' '))));
    QVERIFY(editedNotes() == pasted);

    step("the mixer page shows the notes of the file");
    QStringList shown;
    for (QLineEdit *edit : noteEdits())
        shown << edit->text();
    QVERIFY(shown == pasted);
}

void TestSystemPageEndToEnd::notesBeyondTheCapAreRefusedAtExport_data()
{
    QTest::addColumn<bool>("whole");
    QTest::newRow("single group") << false;
    QTest::newRow("whole machine") << true;
}

// The settings file may hold notes of any length (notes 30 to 32 have no
// edit at all): a document above what the readers take is not written, the
// file at the chosen path stays as it was, and the user hears so.
void TestSystemPageEndToEnd::notesBeyondTheCapAreRefusedAtExport()
{
    QFETCH(bool, whole);
    // Three notes of this length exceed the limit by themselves at six bytes a character. The
    // division rounds down and the 1 carries it over: a limit of 1,800 would give 101 characters
    // and 3 * 6 * 101 = 1,818 bytes.
    const int length = int(maxSceneFileSize / (3 * 6)) + 1;
    for (int note = 30; note <= 32; ++note)
        Setting::setValue(settingsNoteKey(note), escapedNote(note, length));
    // Reads the settings just written into gMac.var, so it has to come after them and before the
    // start.
    loadPersistedChoices();
    QVERIFY(startOnSystemPage());
    // The long notes must get through loading and start-up uncut, or the document might fit the
    // limit and the export would rightly succeed.
    QCOMPARE(gMac.var.noteArr[31].size(), length);

    step("export over an earlier file");
    const QString name = whole ? QStringLiteral("all.tvk55a") : QStringLiteral("one.tvk55s");
    const QString file = folder->filePath(name);
    const QByteArray earlier("an earlier scene");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(earlier) == earlier.size());
    }
    FileDialogScript dialogs({file});
    click(whole ? "btnEff_10" : "btnEff_9");
    QTRY_COMPARE_WITH_TIMEOUT(popupText(), QStringLiteral("保存失败！"), waitMs);
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), earlier);
    // Hidden files are listed too, so a temporary file left behind by the refused export would
    // show.
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

void TestSystemPageEndToEnd::mcuUpgrade_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("acknowledged") << false;
    QTest::newRow("an error answer to the end packet") << true;
}

// The warning stays up through the upgrade; its end is told truthfully,
// after which the page is free again. The loaded file can go again.
void TestSystemPageEndToEnd::mcuUpgrade()
{
    QFETCH(bool, refused);

    QVERIFY(startOnSystemPage([refused](EmulatedDevice &d) {
        if (refused)
            d.addFault(Fault::ErrorAnswer, Match{0, Frame::SystemData, Frame::MCU_UPGRADE_END, -1});
    }));
    QByteArray image;
    // The step of 3 makes all 100 bytes distinct although they wrap: i = 84 gives 253 and i = 85
    // gives 256, stored as 0. A lost or swapped piece would therefore change the image.
    for (int i = 0; i < 100; ++i)
        image += char(i * 3 + 1);
    const QString path = folder->filePath(QStringLiteral("mcu.bin"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(mcuHeader + image);
    // Closed before the page loads the file, so that the buffered bytes are on disk.
    out.close();

    PopupWatch pagePopups(popup());
    PopupWatch dialogPopups(program->window().findChild<DialogUpgrade *>()->findChild<DialogShowMsg *>());
    FileDialogScript dialogs({path});
    click("BtnLoad");

    const QString end = refused ? QStringLiteral("本次升级失败！") : QStringLiteral("升级完成！");
    // The second round clicks BtnMCU without loading again, which shows that the loaded image is
    // kept after a successful upgrade.
    const int sends = refused ? 1 : 2;
    for (int send = 1; send <= sends; ++send) {
        step("upgrade the MCU from the page");
        click("BtnMCU");
        QTRY_VERIFY_WITH_TIMEOUT(popup()->isVisible() && popupText() == end, 2 * waitMs);
        // Nothing clicks the popup away; it has to close by itself before the page is tried.
        QTRY_VERIFY_WITH_TIMEOUT(popup()->isHidden(), waitMs);
        QVERIFY(pageTakesCommands());
        QVERIFY(!gMac.var.upgradeRunning);
        QVERIFY(!gMac.var.progressShown);
        // The count grows by one a round: each upgrade sends its end packet once, with no repeat
        // after the error answer.
        QCOMPARE(framesFor(ProgramFixture::devicePath, Frame::SystemData, Frame::MCU_UPGRADE_END).size(), send);
        // A refused end packet moves the bar no further than the last
        // packet's answer put it (the failure's emptied queue is no frame
        // sent). The page counts from what was queued when it started
        // following.
        const int total = gMac.var.sendTotal;
        // Integer division, as for a bar in whole percent: with 8 frames in total, a refused end
        // leaves it at 7 * 100 / 8 = 87.
        QCOMPARE(child<QSlider>("hsProgress")->value(), refused ? (total - 1) * 100 / total : 100);
    }
    // The watch spans all rounds, so each adds the warning and then its end, and any further
    // message would break the comparison.
    QStringList expected;
    for (int send = 0; send < sends; ++send)
        expected << QStringLiteral("升级时间较长，请勿断电！") << end;
    QCOMPARE(pagePopups.texts, expected);
    QCOMPARE(dialogPopups.texts.last(), refused ? QStringLiteral("本次升级失败！") : QStringLiteral("升级成功！"));
    const QStringList log = child<QTextBrowser>("tbProgramInfo")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(log.last().trimmed(), end);
    // A refused upgrade must not be taken for a lost connection.
    QVERIFY(gMac.var.usbConnected);
}

QTEST_MAIN(TestSystemPageEndToEnd)
#include "tst_system_page_end_to_end.moc"
