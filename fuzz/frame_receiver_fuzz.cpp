// Feeds arbitrary bytes to the frame receiver, as the USB worker does with
// the device's reports, and checks after every byte that the receiver stays
// inside its buffers.

#include "device/FactoryData.h"
#include "device/FrameBuilder.h"
#include "device/FrameReceiver.h"
#include "device/MacData.h"
#include "device/SendQueue.h"
#include "device/WholeMachineExport.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The frames a reply may have to answer; the first input byte picks one.
QByteArray frameInFlight(quint8 choice)
{
    switch (choice % 4) {
    case 0: return {};
    case 1: return frameOf(commandHead(0xA2, 0, 9, 3, 0, 0));
    case 2: return frameOf(commandHead(0xA2, 6, 4, 11, 119, 0));
    default: return frameOf(commandHead(0xA1, 0, 9, 56, 0, 48));
    }
}

void startFresh(quint8 choice)
{
    MacVar &var = gMac.var;
    var.rxInFrame = 0;
    var.rxSyncCount = 0;
    var.rxPos = 0;
    var.upgradeRunning = 0;
    setFrameInFlight(frameInFlight(choice));
    const auto lock = gMac.lockRecords();
    var.wholeFileName.clear();  // an export that completes fails to write: no files
    if (choice & 4)
        beginWholeMachineReadLocked();
    else
        var.wholeReadActive = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool ready = [] {
        qInstallMessageHandler(quiet);
        resetMacData();
        return true;
    }();
    Q_UNUSED(ready);
    if (size == 0)
        return 0;

    startFresh(data[0]);
    const MacVar &var = gMac.var;
    for (std::size_t i = 1; i < size; ++i) {
        receiveByte(data[i]);
        require(var.rxPos <= sizeof var.rxBuf);
        require(var.rxSyncCount <= 3);
        require(var.rxInFrame <= 1);
        require(!var.rxInFrame || var.rxPos < 10 || var.rxLen <= 500);
    }
    // Replies are stored, never sent: the receiver queues nothing.
    require(sendListSize() == 0);
    return 0;
}
