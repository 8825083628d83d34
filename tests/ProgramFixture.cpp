/*
 * Runs the real main window against an emulated HID device, with the global state in gMac reset
 * for each fixture. The constructor prepares state, folder and log; start or open then makes the
 * window, and ticks call its timer slot directly. Progress is judged from outside: by a line in
 * the captured log, by comparing the working record with the sent one, and by the frames the
 * emulated device has received.
 */
#include "ProgramFixture.h"

#include "Deadlines.h"
#include "LogCapture.h"

#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "app/UIMMainVol.h"
#include "screenkit/Setting.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "device/WholeMachineExport.h"
#include "device/WholeMachineWrite.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

const QString ProgramFixture::devicePath = QStringLiteral("/dev/hidraw-emu-0");

namespace {

bool nothingInFlight()
{
    const auto lock = gMac.lockRecords();
    return gMac.var.frameInFlight.isEmpty();
}

// The blocks change detection compares: the system block, music channel 0
// and the outputs in use.
bool everyChangeSent()
{
    // Held over all three comparisons, so they see one state of both records. The lock is released
    // before the caller looks at the queue.
    const auto lock = gMac.lockRecords();
    const MacRec &working = gMac.macRec;
    const MacRec &sent = gMac.sentRec;
    return std::memcmp(&working.system, &sent.system, sizeof(SysData)) == 0
        && std::memcmp(&working.music[0], &sent.music[0], sizeof(MusicCh)) == 0
        && std::memcmp(working.output, sent.output, sizeof(OutputCh) * gMac.OutMaxCh) == 0;
}

} // namespace

ProgramFixture::ProgramFixture()
    : dir(std::make_unique<QTemporaryDir>())
    , log(std::make_unique<LogCapture>())
{
    resetEmulatedLink();
    MacVar &var = gMac.var;
    var.encrypted = 0;
    var.language = 0;
    var.languageAuto = 0;
    var.fontPixelSize = baseFontPixelSize;
    var.curGroup = 0;
    var.linkOn = 0;
    var.lockOn = 0;
    var.linkDirection = 0;
    var.wholeExportOutcome = WholeExportOutcome::None;
    var.wholeWriteOutcome = WholeWriteOutcome::None;
    // Removed before a window exists, so settings saved by an earlier test cannot reach this one.
    QFile::remove(Setting::filePath());
    QDir::setCurrent(dir->path());
    // Loading a scene leaves its plain copy in the data folder: the test's own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir->filePath(QStringLiteral("data"))));
    // Last, because synchronisations() counts log lines: one left from before would let start()
    // return without a synchronisation of its own.
    LogCapture::clear();
}

ProgramFixture::~ProgramFixture()
{
    step("close the window");
    // Closed explicitly while the log capture and the temporary folder are still alive.
    mainWindow.reset();
}

bool ProgramFixture::start(const std::function<void(EmulatedDevice &)> &prepare)
{
    step("attach a device, open the window and synchronise");
    EmulatedHid::attach(devicePath);
    // Runs before the window opens, so that the first synchronisation already meets the prepared
    // data.
    if (prepare)
        EmulatedHid::withDevice(devicePath, prepare);
    open();
    return waitUntil([] { return synchronisations() >= 1; }, "the first synchronisation");
}

void ProgramFixture::openUnpainted()
{
    step("open the window");
    // The new window is constructed before the assignment destroys a previous one, so on a second
    // call both exist for a moment.
    mainWindow = std::make_unique<MainWindow>();
    mainWindow->show();
}

void ProgramFixture::open(bool startWorker)
{
    openUnpainted();
    // What the window builds after its first paint, at once: the tests
    // reach the system page and the dialogs before they let it paint.
    mainWindow->buildUnpaintedParts();
    if (startWorker)
        tick(10);
}

// Calls the slot without waiting: ten ticks stand for one second of the window's timer. A window
// must have been opened first.
void ProgramFixture::tick(int times)
{
    for (int i = 0; i < times; ++i)
        mainWindow->timeoutSlot();
}

// Counts the program's own completion message, so the text here must match the logged one exactly.
// Clearing the log sets the count back to zero.
int ProgramFixture::synchronisations()
{
    return int(LogCapture::lines().count(QStringLiteral("数据同步完成!")));
}

// Finds the button by object name, so index 2 clicks "btnFun_2". The click goes through the
// button's own handling instead of calling the page switch directly.
void showPageIn(MainWindow &window, int index)
{
    auto *functionBar = window.findChild<UIMMainVol *>();
    QTest::mouseClick(functionBar->findChild<QPushButton *>(QStringLiteral("btnFun_%1").arg(index)), Qt::LeftButton);
}

void ProgramFixture::showPage(int index)
{
    showPageIn(*mainWindow, index);
}

// The mark is a position in the list without status polls, so polling does not move it.
// writesSince must filter in the same way for the mark to fit.
int ProgramFixture::frameMark() const
{
    return int(framesBesidesPolls(devicePath).size());
}

QList<QByteArray> ProgramFixture::writesSince(int mark, int dataType) const
{
    QList<QByteArray> writes;
    const auto frames = framesBesidesPolls(devicePath);
    // With a mark of 5 and 8 frames by now, frames 5, 6 and 7 are examined; a mark equal to the
    // size gives an empty list.
    for (int i = mark; i < frames.size(); ++i) {
        const QByteArray &bytes = frames.at(i).bytes;
        // The casts matter where char is signed: a byte of 0x80 or more would otherwise turn
        // negative and never equal the constant.
        if (quint8(bytes[Frame::opAt]) == Frame::Write && quint8(bytes[Frame::dataTypeAt]) == dataType)
            writes << bytes;
    }
    return writes;
}

bool ProgramFixture::waitUntilSent() const
{
    // The idle pass copies an edit into sentRec as it queues it, so the
    // queue must be empty and the last frame answered as well.
    return waitUntil([] { return everyChangeSent() && sendListSize() == 0 && nothingInFlight(); },
                     "every edit sent and answered");
}

// Returns a copy taken inside the callback, so the result does not follow later changes in the
// device.
OutputCh ProgramFixture::deviceOutput(int group, int output)
{
    OutputCh out{};
    EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) { out = d.group(group).output[output]; });
    return out;
}

// Reads music channel 0 only, the one channel everyChangeSent compares as well.
MusicCh ProgramFixture::deviceMusic(int group)
{
    MusicCh music{};
    EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) { music = d.group(group).music[0]; });
    return music;
}

SysData ProgramFixture::deviceSystem()
{
    SysData system{};
    EmulatedHid::withDevice(devicePath, [&](EmulatedDevice &d) { system = d.system(); });
    return system;
}
