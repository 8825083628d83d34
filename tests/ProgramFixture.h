#pragma once

#include "LinkHarness.h"

#include "device/FrameFormat.h"
#include "device/MacRec.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class MainWindow;

// Shows page `index` (0 input, 1 mixer, 2 EQ, 3 delay, 4 system) of `window`
// as the user does, with the function bar's button.
void showPageIn(MainWindow &window, int index);
class LogCapture;
class QTemporaryDir;

// The whole program on emulated devices: the ground of the main window's
// tests and of the pages' end-to-end tests. Create it in a test's init (the
// device data, the link, the settings file and the data folder start afresh,
// in a temporary folder that is the working folder) and destroy it in
// cleanup. Its log capture collects the log meanwhile.
class ProgramFixture final
{
public:
    static const QString devicePath;

    ProgramFixture();
    ~ProgramFixture();
    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    // Attaches the device (after `prepare` may set it up), opens the window,
    // starts the link worker and waits for the synchronisation.
    bool start(const std::function<void(EmulatedDevice &)> &prepare = {});
    // Opens the window, with or without a device; the link worker starts on
    // the tenth of the window's ticks, which `startWorker` gives at once.
    void open(bool startWorker = true);
    // Opens the window and returns before it has been painted; open() waits
    // for what follows the first paint.
    void openUnpainted();
    // The window's 100 ms timer, ticked by hand.
    void tick(int times = 1);

    MainWindow &window() { return *mainWindow; }
    QTemporaryDir &folder() { return *dir; }
    // How many synchronisations the window has seen end.
    static int synchronisations();
    // Shows page `index` (0 input, 1 mixer, 2 EQ, 3 delay, 4 system) as the
    // user does, with the function bar's button.
    void showPage(int index);

    // What the device received so far; the frames after `mark` that write
    // data of `dataType` (Frame::SystemData, MusicData, OutputData).
    int frameMark() const;
    QList<QByteArray> writesSince(int mark, int dataType) const;
    // Waits until every edit has been sent and answered.
    bool waitUntilSent() const;

    // The device's own data: its live group is group 0.
    static OutputCh deviceOutput(int group, int output);
    static MusicCh deviceMusic(int group);
    static SysData deviceSystem();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<MainWindow> mainWindow;
};
