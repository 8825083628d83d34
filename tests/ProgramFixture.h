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
class LogCapture;
class QTemporaryDir;

// The whole program on one emulated device, connected and synchronised: the
// ground of the pages' end-to-end tests. Create it in a test's init (the
// device data, the link and the settings file start afresh) and destroy it in
// cleanup.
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

    MainWindow &window() { return *mainWindow; }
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
