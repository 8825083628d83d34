#include "USBThread.h"

#include "DeviceCommands.h"
#include "FrameBuilder.h"
#include "FrameFormat.h"
#include "FrameReceiver.h"
#include "LogCategories.h"
#include "MacData.h"
#include "UsbDeviceList.h"
#include "WholeMachineExport.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <cstring>
#include <optional>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto scanInterval = 200ms;
constexpr auto scanCheck = 50ms;
constexpr auto idleRead = 5ms;   // read time-out and pause while nothing is due
constexpr auto busyRead = 1ms;   // read time-out while a frame or reply is due
constexpr auto reopenRetry = 50ms;
// The longest the GUI thread waits for the worker: a stalled write must not
// freeze the window.
constexpr auto guiPatience = 1000ms;

} // namespace

struct USBThread::Request
{
    enum class Kind { Write, Open, Reopen, Close };

    Kind kind;
    QList<QByteArray> reports;           // Write
    std::optional<QString> path;         // Open: the device listed with it; none: entry usbDevIndex
    std::chrono::milliseconds patience;  // Reopen
    bool result = false;  // guarded by requestMutex once queued
    bool done = false;    // guarded by requestMutex once queued
};

USBThread::USBThread(QObject *parent)
    : QThread(parent)
{
    if (hid_init() == 0)
        qCDebug(lcLink).noquote() << "USBThread hid_init success!";
    else
        qCWarning(lcLink).noquote() << "USBThread hid_init fail!";
    usbDevCount = 0;
    usbDevIndex = 0;
    usbSyncSeen = 0;
    check_usb();
    lastScan = Clock::now();
}

USBThread::~USBThread()
{
    stop();
    wait();
    hasStopped();
}

bool USBThread::open_usb()
{
    return handOff(std::make_shared<Request>(Request{Request::Kind::Open, {}, {}, {}}), true);
}

bool USBThread::openUsbPath(const QString &path)
{
    return handOff(std::make_shared<Request>(Request{Request::Kind::Open, {}, path, {}}), true);
}

bool USBThread::reopenDevice(std::chrono::milliseconds patience)
{
    return handOff(std::make_shared<Request>(Request{Request::Kind::Reopen, {}, {}, patience}), false);
}

void USBThread::close_usb()
{
    handOff(std::make_shared<Request>(Request{Request::Kind::Close, {}, {}, {}}), true);
}

void USBThread::sendStatusPoll()
{
    if (gMac.var.usbConnected)
        return;
    handOff(std::make_shared<Request>(Request{Request::Kind::Write, frameReports(buildStatusPoll()), {}, {}}), true);
}

// The link worker's writes, 20 a second while idle, reuse one request: the
// caller waits until it is done, and this thread touches a done request no
// more.
bool USBThread::writeReports(const QList<QByteArray> &reports)
{
    if (!linkWrite)
        linkWrite = std::make_shared<Request>(Request{Request::Kind::Write, reports, {}, {}});
    else
        *linkWrite = Request{Request::Kind::Write, reports, {}, {}};
    return handOff(linkWrite, false);
}

void USBThread::stop()
{
    quitFlag = true;
    { const std::lock_guard<std::mutex> lock(requestMutex); }
    requestPosted.notify_all();
    gMac.linkWakeup.notify();
}

QString USBThread::openPath() const
{
    const std::lock_guard<std::mutex> lock(openPathMutex);
    return openPathText;
}

// Served at once in this thread, or when the worker has not been started
// (no other thread uses the device then); otherwise at the worker's next
// turn. Once the worker has ended, nothing is served.
bool USBThread::handOff(const RequestPtr &request, bool bounded)
{
    if (QThread::currentThread() == this) {
        serve(*request);
        return request->result;
    }
    std::unique_lock<std::mutex> lock(requestMutex);
    if (!accepting)
        return false;
    if (!isRunning()) {
        lock.unlock();
        serve(*request);
        return request->result;
    }
    requests.push_back(request);
    ++requestsQueued;
    requestPosted.notify_all();
    const auto done = [&request] { return request->done; };
    if (!bounded) {
        requestDone.wait(lock, done);
    } else if (!requestDone.wait_for(lock, guiPatience, done)) {
        qCWarning(lcLink).noquote() << "USBThread 忙，请求超时（1 s），按失败处理";
        return false;
    }
    return request->result;
}

void USBThread::serveRequests()
{
    while (requestsQueued > 0) {
        RequestPtr request;
        {
            const std::lock_guard<std::mutex> lock(requestMutex);
            request = requests.front();
            requests.pop_front();
            --requestsQueued;
        }
        serve(*request);
        // Nothing of the request is touched once it is done: its caller may
        // reuse it.
        const bool answerNext = answerFollows(*request);
        {
            const std::lock_guard<std::mutex> lock(requestMutex);
            request->done = true;
        }
        if (answerNext)
            writeDoneUntold = true;
        else
            requestDone.notify_all();
    }
}

// A frame written while the device is read: its writer (the link worker,
// which would next wait for the answer) is told with the outcome of the read
// that follows, at most 1 ms later, so that it wakes once, not for the write
// and again for the answer.
bool USBThread::answerFollows(const Request &request) const
{
    return request.kind == Request::Kind::Write && request.result && !quitFlag && state == LinkState::Reading
        && usbthread_handle;
}

void USBThread::tellWriteDone()
{
    if (!writeDoneUntold)
        return;
    writeDoneUntold = false;
    requestDone.notify_all();
}

void USBThread::serve(Request &request)
{
    switch (request.kind) {
    case Request::Kind::Write: {
        // A failed report does not stop the rest: they fail the same way.
        bool written = true;
        for (const QByteArray &report : request.reports)
            written = writeReport(report) && written;
        if (!written)
            writeFailed();
        request.result = written;
        break;
    }
    case Request::Kind::Open: {
        const auto device = request.path ? usbDeviceWithPath(*request.path) : usbDeviceAt(usbDevIndex);
        if (!device) {
            // As a failed open: the device that was open is closed first.
            qCWarning(lcLink).noquote() << "open_usb 打开USB失败:"
                                        << request.path.value_or(QString::number(usbDevIndex))
                                        << "(not in the device list)";
            closeHandle();
            state = LinkState::Scanning;
            request.result = false;
            break;
        }
        request.result = openDevice(*device);
        break;
    }
    case Request::Kind::Reopen: {
        qCDebug(lcLink).noquote() << "openUsbWithSignals curPath:" << openedDevice.pathText();
        closeHandle();
        const auto deadline = Clock::now() + request.patience;
        QString why;
        while (!reopenNow(why) && why.isEmpty() && !quitFlag && Clock::now() < deadline) {
            std::unique_lock<std::mutex> lock(requestMutex);
            requestPosted.wait_for(lock, reopenRetry, [this] { return quitFlag.load(); });
        }
        request.result = usbthread_handle != nullptr;
        if (request.result) {
            qCDebug(lcLink).noquote() << "openUsbWithSignals USB设备打开成功!" << openedDevice.pathText();
            state = LinkState::Reading;
        } else {
            qCWarning(lcLink).noquote() << "openUsbWithSignals 打开USB失败!" << why;
            state = LinkState::Scanning;
        }
        break;
    }
    case Request::Kind::Close:
        state = LinkState::Scanning;
        if (usbthread_handle) {
            qCDebug(lcLink).noquote() << "USBThread close_usb";
            closeHandle();
        } else {
            qCWarning(lcLink).noquote() << "close_usb 关闭句柄为空！";
        }
        request.result = true;
        break;
    }
}

void USBThread::waitForRequest(Clock::duration most)
{
    std::unique_lock<std::mutex> lock(requestMutex);
    requestPosted.wait_for(lock, most, [this] { return quitFlag.load() || !requests.empty(); });
}

void USBThread::run()
{
    writeWholeExportsAside();
    while (!quitFlag) {
        keepTimerSlack();
        serveRequests();
        if (quitFlag)
            break;
        if (state == LinkState::Reading)
            readTurn();
        else
            scanTurn();
    }
    qCDebug(lcLink).noquote() << "USB quit";
    {
        const std::lock_guard<std::mutex> lock(requestMutex);
        accepting = false;
    }
    serveRequests();
    // No read follows now: a writer still waiting is told here.
    tellWriteDone();
    closeHandle();
    waitForWholeExportWrite();
    gMac.linkWakeup.notify();
    runEnded = true;
}

void USBThread::readTurn()
{
    if (!usbthread_handle) {
        tellWriteDone();
        logFailure(Failure::NoHandleRead, "USB hid_read_timeout usbthread_handle == nullptr");
        waitForRequest(idleRead);
        return;
    }
    const auto untilFrame = frameDue.load() - Clock::now();
    const bool frameDueNow = untilFrame <= Clock::duration::zero();
    const auto timeout = frameDueNow ? busyRead : std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      std::min<Clock::duration>(idleRead, untilFrame));
    const int result = hid_read_timeout(usbthread_handle, readBuf, Frame::reportSize, int(timeout.count()));
    if (result == Frame::reportSize) {
        lastFailure = Failure::None;
        feedReport();
        return;
    }
    tellWriteDone();
    // A short report is dropped whole.
    if (result < 0) {
        logFailure(Failure::ReadError, "USB hid_read_timeout 读取失败: " + errorText());
        waitForRequest(idleRead);
    } else if (!frameDueNow) {
        pauseBeforeFrame();
    }
}

// While a frame or its reply is due, the worker's time-outs are exact: Linux
// lets each run up to the thread's timer slack (50 us by default) late, a lag
// that every 1 ms read ending empty would add to the frame waiting behind
// it, and the emulated device's wire, which sleeps in this thread, to every
// report. Idle, the default slack lets the kernel gather the worker's
// wake-ups with others'; so it does for the status poll, which a pause
// follows anyway, sparing two system calls per poll.
void USBThread::keepTimerSlack()
{
    const bool exact = frameDue.load() <= Clock::now() && !pauseAfterAnswer;
    if (exact == exactTimeouts)
        return;
    exactTimeouts = exact;
#ifdef Q_OS_LINUX
    prctl(PR_SET_TIMERSLACK, exact ? 1UL : 0UL, 0UL, 0UL, 0UL);
#endif
}

// The pause after an empty read: 5 ms, or until 1 ms past the time the link
// worker's next frame is due, if that comes sooner (the frame ends it).
void USBThread::pauseBeforeFrame()
{
    waitForRequest(std::min<Clock::duration>(idleRead, frameDue.load() - Clock::now() + busyRead));
}

void USBThread::feedReport()
{
    const bool wasAnswered = frameAnswered();
    for (quint8 byte : readBuf)
        receiveByte(byte);
    const bool answer = !wasAnswered && frameAnswered();
    // The link worker hands over its next frame right after an answer: wait
    // for it rather than start a read it would have to wait out; unless it
    // pauses first, which it has told (and then tells when the pause ends).
    const bool frameFollows = answer && !pauseAfterAnswer;
    if (answer && !frameFollows)
        expectFrameAt(Clock::time_point::max());
    tellWriteDone();
    gMac.linkWakeup.notify();
    if (frameFollows)
        waitForRequest(busyRead);
}

void USBThread::scanTurn()
{
    tellWriteDone();
    const auto now = Clock::now();
    if (now - lastScan < scanInterval) {
        waitForRequest(scanCheck);
        return;
    }
    lastScan = now;
    if (gMac.var.scanPaused)
        return;
    if (check_usb()) {
        usbDevIndex = 0;
        if (const auto device = usbDeviceAt(0))
            openDevice(*device);
    } else {
        gMac.var.sendFailed = 0;
    }
}

bool USBThread::openDevice(const HidDevInfo &device)
{
    qCDebug(lcLink).noquote() << "open_usb curPath:" << device.pathText();
    closeHandle();
    usbthread_handle = hid_open_path(device.path);
    if (!usbthread_handle) {
        qCWarning(lcLink).noquote() << "open_usb 打开USB失败:" << device.pathText();
        state = LinkState::Scanning;
        return false;
    }
    qCDebug(lcLink).noquote() << "open_usb USB设备打开成功!";
    takeOpenedHandle(device);
    expectFrameAt(Clock::now());
    knownPaths.clear();
    for (const HidDevInfo &listed : usbDevices())
        knownPaths.append(listed.pathText());
    state = LinkState::Reading;
    emit usb_connect(QString());
    return true;
}

// One attempt at reopenDevice. `why` names a reason to give up at once.
bool USBThread::reopenNow(QString &why)
{
    const QString oldPath = openedDevice.pathText();
    const QString serial = openedDevice.serialText();
    std::optional<HidDevInfo> atOldPath;
    QList<HidDevInfo> appeared;
    hid_device_info *devices = hid_enumerate(openedDevice.vendor_id, openedDevice.product_id);
    for (const hid_device_info *d = devices; d; d = d->next) {
        const HidDevInfo info = copyDeviceInfo(*d);
        if (info.serialText() != serial)
            continue;
        if (info.pathText() == oldPath)
            atOldPath = info;
        else if (!knownPaths.contains(info.pathText()))
            appeared.append(info);
    }
    hid_free_enumeration(devices);

    if (!atOldPath && appeared.size() > 1) {
        why = QStringLiteral("more than one device with serial number %1 appeared").arg(serial);
        return false;
    }
    const std::optional<HidDevInfo> target = atOldPath ? atOldPath : appeared.isEmpty() ? std::nullopt
                                                                                         : std::optional(appeared.first());
    if (!target)
        return false;
    usbthread_handle = hid_open_path(target->path);
    if (!usbthread_handle)
        return false;
    takeOpenedHandle(*target);
    expectFrameAt(Clock::now());
    return true;
}

// The handle just opened is `device`'s: other threads see its path, and a
// streak of failures of the old handle is over.
void USBThread::takeOpenedHandle(const HidDevInfo &device)
{
    openedDevice = device;
    {
        const std::lock_guard<std::mutex> lock(openPathMutex);
        openPathText = device.pathText();
    }
    lastFailure = Failure::None;
}

bool USBThread::writeReport(const QByteArray &report)
{
    writeBuf[0] = reportId;
    std::memset(writeBuf + 1, 0, Frame::reportSize);
    std::memcpy(writeBuf + 1, report.constData(), size_t(std::min(int(report.size()), Frame::reportSize)));
    if (!usbthread_handle) {
        logFailure(Failure::NoHandleWrite, "USBThread sendDataWithSignals nullptr");
        return false;
    }
    const int result = hid_write(usbthread_handle, writeBuf, sizeof writeBuf);
    if (result >= 0) {
        lastFailure = Failure::None;
        return true;
    }
    qCWarning(lcLink).noquote() << "发送失败:" << result << errorText();
    closeHandle();
    return false;
}

// A frame that could not be written, whether its device failed now or was
// gone already. During an upgrade the link worker re-opens the device itself.
void USBThread::writeFailed()
{
    if (gMac.var.upgradeRunning)
        return;
    state = LinkState::Scanning;
    emit usb_send_error();
}

void USBThread::closeHandle()
{
    if (!usbthread_handle)
        return;
    hid_close(usbthread_handle);
    usbthread_handle = nullptr;
    const std::lock_guard<std::mutex> lock(openPathMutex);
    openPathText.clear();
}

QString USBThread::errorText() const
{
    const wchar_t *text = hid_error(usbthread_handle);
    return text ? QString::fromWCharArray(text) : QString();
}

// A streak of the same failure is logged once; a success ends the streak.
void USBThread::logFailure(Failure failure, const QString &line)
{
    if (failure == lastFailure)
        return;
    lastFailure = failure;
    qCWarning(lcLink).noquote() << line;
}
