#pragma once

#include "Deadlines.h"
#include "LinkHarness.h"
#include "ProgramFixture.h"
#include "RecordBytes.h"
#include "ScreenHelpers.h"

#include "app/MainWindow.h"
#include "device/FactoryData.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"
#include "hid/EmulatedHid.h"

#include <QObject>
#include <QSize>
#include <QTemporaryDir>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>

class COMThread;
class QDialog;
class DialogShowMsg;
class DialogUpgrade;

// What the main window's tests share: the device paths, the device's data
// read and set behind the program's back, and a base for the test classes of
// each concern (connection, lock, scenes, menus, window) over one
// ProgramFixture made afresh for every test.

using Fault = EmulatedDevice::Fault;
using Match = EmulatedDevice::FrameMatch;

const QString devicePath = QStringLiteral("/dev/hidraw-emu-0");  // ProgramFixture::devicePath
const QString secondPath = QStringLiteral("/dev/hidraw-emu-1");
const QString replugPath = QStringLiteral("/dev/hidraw-emu-7");

constexpr int waitMs = waitDeadlineMs;

inline quint16 workingGain()
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.output[editChannel].EQ[editBand].gain;
}

template<typename Value>
Value fromDevice(const QString &path, const std::function<Value(EmulatedDevice &)> &read)
{
    Value value{};
    EmulatedHid::withDevice(path, [&](EmulatedDevice &d) { value = read(d); });
    return value;
}

inline QByteArray deviceOutput(int group, int output, const QString &path = devicePath)
{
    return fromDevice<QByteArray>(path, [&](EmulatedDevice &d) {
        return bytesOf(d.group(group).output[output].bytes(), int(sizeof(OutputCh)));
    });
}

// An output block whose lock byte stays as the factory left it and whose
// fine phase lies within 0..360: the output strips store a larger one as 360
// when they show it.
inline QByteArray outputPattern(int seed, int output)
{
    QByteArray bytes = patternBlock(int(sizeof(OutputCh)), seed);
    bytes[288] = char(factoryOutputBlock(output).encByte);
    const int phaseFine = int(offsetof(OutputCh, phaseFine));
    bytes[phaseFine] = char(seed & 0xFF);
    bytes[phaseFine + 1] = 0;
    return bytes;
}

// The device data locked with `password` (six bytes, zeros for none).
inline void lockDevice(EmulatedDevice &device, const QByteArray &password)
{
    device.group(0).output[0].encByte = 0;
    for (int i = 0; i < 6; ++i)
        device.group(0).output[1 + i].encByte = quint8(password.at(i));
}

inline int syncsHandled()
{
    return ProgramFixture::synchronisations();
}

inline bool receivedItem(int item, const QString &path = devicePath)
{
    return !framesFor(path, Frame::SystemData, item).isEmpty();
}

// The base of the main window's test classes: every test starts with the
// program's state afresh and no window; `open` or `connectAndSynchronise`
// makes one. QTest runs the slots below for every derived class.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    MainWindow *window() const { return &program->window(); }
    void open(bool startWorker = true) { program->open(startWorker); }
    // 1260 x 680, or the least the pages' forms allow.
    QSize startSize() const;
    void tick(int times) { program->tick(times); }
    bool connectAndSynchronise(const std::function<void(EmulatedDevice &)> &prepare = {});
    // Two devices, the first refusing to open: the window opens and its
    // search fails on the first.
    bool openWithTheFirstOfTwoDevicesRefused();
    void clickConnect();
    void showPage(int index) { program->showPage(index); }
    // Holds the link in a write of the USB worker (a status poll, as a rule)
    // until releaseTheLink(): a transfer that a command starts meanwhile
    // cannot be over before the test has looked at its progress, however
    // long the machine keeps the window's thread waiting.
    bool holdTheLink();
    void releaseTheLink();
    // Opens the upgrade dialog and loads an MCU image of 1000 bytes into it.
    DialogUpgrade *loadMcuImage();
    DialogShowMsg *popup() const;
    // The passwords a lock or unlock dialog refuses, with its message: columns
    // locked (the device's data, locked with "123456"), first, second (the
    // entries typed), message, and stillShown (a message the window showed
    // just before still counts down when the dialog opens).
    static void refusedPasswordRows();
    // How a password dialog ends while its refusal counts down.
    enum DialogEnding { NextEntrySucceeds, EscapePressed, CloseButton };
    // Columns locked, first, second and message as refusedPasswordRows;
    // later (a message the window shows after the refusal, while the dialog
    // is open; empty for none), ending (a DialogEnding) and shownAfter (what
    // the popup shows once the dialog has closed; empty: hidden).
    static void dialogEndingRows();
    // Inside a password dialog's run: the window shows `later` (when not
    // empty), then the dialog ends as `ending` says; the entry that succeeds
    // is "123456", the lock dialog's typed twice. A dialog still open then is
    // cancelled, so that the run ends.
    void endPasswordDialog(QDialog *dialog, const QString &later, int ending);
    // Connects to a device whose data are locked with "123456", or not
    // locked; the window's timer is stopped then, so that a message's time
    // passes only when the test ticks.
    bool connectWithTheData(bool locked);
    // The dialog the lock command opens: the unlock dialog while the data are
    // locked, the lock dialog otherwise.
    QDialog *passwordDialog() const;
    // Types the entries into a password dialog's fields (`second` only where
    // it has a second field) and confirms them.
    static void confirmPasswords(QDialog *dialog, const QString &first, const QString &second);
    QString popupText() const;
    QString popupTitle() const;
    QWidget *cover() const;
    COMThread *link() const;
    // The one child of type T, wherever it lies below the window.
    template<typename T>
    T *only() const;
    // The window's own T (the dialogs and panels it creates).
    template<typename T>
    T *own() const;

    std::unique_ptr<ProgramFixture> program;
    // The fixture's temporary folder, the working folder.
    QTemporaryDir *dir = nullptr;

private:
    template<typename T>
    static T *unique(const QList<T *> &found);
};

template<typename T>
T *MainWindowTest::unique(const QList<T *> &found)
{
    if (found.size() != 1) {
        // Printed: the log capture would swallow qFatal's message.
        std::fprintf(stderr, "%d children of type %s\n", int(found.size()), T::staticMetaObject.className());
        std::abort();
    }
    return found.first();
}

template<typename T>
T *MainWindowTest::only() const
{
    return unique(window()->findChildren<T *>());
}

template<typename T>
T *MainWindowTest::own() const
{
    return unique(window()->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly));
}
