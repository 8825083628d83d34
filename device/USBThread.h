#pragma once

#include "FrameFormat.h"
#include "HidDevInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

struct hid_device_;

// The USB worker: the one owner of the open HID device. It scans for the
// device every 200 ms while none is read, opens it, reads its input reports
// into the frame receiver and writes the reports the link worker hands it,
// between two reads. Every hid_* call on a device is made in this thread:
// opening, writing and closing for other threads are handed to it and their
// caller waits for the result (the GUI thread one second at most).
//
// Not moved to its thread: its signals reach COMThread's slots queued.
class USBThread final : public QThread
{
    Q_OBJECT

public:
    enum class LinkState {
        Scanning,  // no device read: rescan every 200 ms unless scanPaused
        Reading,   // the open device's reports are read
    };

    explicit USBThread(QObject *parent);
    ~USBThread() override;

    // Opens entry usbDevIndex of the device list, or the listed device with
    // `path`, closing the device that was open first (so an entry or path
    // that is not listed leaves none open and reading ends). Emits
    // usb_connect on success. The caller waits one second at most: a request
    // the worker has not served by then counts as failed, and is served
    // later all the same (a success is then announced by usb_connect).
    bool open_usb();
    bool openUsbPath(const QString &path);

    // Opens the device that was open again, without any signal: by its path,
    // or, once that path is gone, as the one device with its vendor id,
    // product id and serial number that was not listed when it was opened.
    // Tries for `patience`; fails at once when there are two such devices.
    bool reopenDevice(std::chrono::milliseconds patience);

    void close_usb();

    // While no device counts as connected: writes the status poll as one
    // report. A caller outside this thread waits one second at most.
    void sendStatusPoll();

    // Writes the reports of one frame (64 bytes each) as output reports of
    // report id 0; true when every one was written. A failed write closes the
    // device; a write with no device open fails too. Outside a firmware
    // upgrade a failed frame also ends reading and emits usb_send_error, once
    // per frame. A failure returns at once; a success, while the device is
    // read, with the outcome of the next read (its answer, or 1 ms at most).
    // Called by one thread at a time (the link worker).
    bool writeReports(const QList<QByteArray> &reports);

    // When the link worker hands over its next frame, as it tells it: now
    // (or earlier) while a frame waits to be written or its reply is due, and
    // reads then wait 1 ms at most, without pauses in between; later while
    // it pauses, and reads and pauses then end by that time, the last pause
    // waiting for the frame until 1 ms past it, so that the frame never has
    // a read to wait out. An open expects one at once (the synchronisation,
    // or the next step of an upgrade, follows it).
    void expectFrameAt(std::chrono::steady_clock::time_point at) { frameDue = at; }
    // Whether the link worker pauses after the answer to the frame it hands
    // over (the status poll): the worker then reads on as when idle, rather
    // than wait for a next frame.
    void expectPauseAfterAnswer(bool pause) { pauseAfterAnswer = pause; }

    LinkState linkState() const { return state; }
    void setLinkState(LinkState s) { state = s; }

    // Ends the run loop at its next turn; requests still waiting are served
    // first, later ones fail at once.
    void stop();

    // True once run() has returned.
    bool hasStopped() const { return runEnded; }

    // The path of the device open now (empty when none).
    QString openPath() const;

signals:
    void usb_connect(QString dev_str);
    void usb_disconnect();
    void usb_send_error();

protected:
    void run() override;

private:
    struct Request;
    using RequestPtr = std::shared_ptr<Request>;
    enum class Failure { None, NoHandleRead, ReadError, NoHandleWrite };

    // `bounded`: the caller (the GUI thread) gives up after guiPatience.
    bool handOff(const RequestPtr &request, bool bounded);
    void serveRequests();
    void serve(Request &request);
    bool answerFollows(const Request &request) const;
    void tellWriteDone();
    void writeFailed();
    void waitForRequest(std::chrono::steady_clock::duration most);

    void keepTimerSlack();
    void readTurn();
    void pauseBeforeFrame();
    void scanTurn();
    void feedReport();

    bool openDevice(const HidDevInfo &device);
    bool reopenNow(QString &why);
    void takeOpenedHandle(const HidDevInfo &device);
    bool writeReport(const QByteArray &report);
    void closeHandle();
    QString errorText() const;
    void logFailure(Failure failure, const QString &line);

    std::atomic<bool> quitFlag{false};
    // Set last in run(): whoever reads it after wait() has joined the thread
    // in a way ThreadSanitizer sees (QThread::wait synchronises out of its view).
    std::atomic<bool> runEnded{false};
    std::atomic<LinkState> state{LinkState::Scanning};
    // When the link worker's next frame is due (expectFrameAt); max() until
    // it tells, and after an answer it pauses behind.
    std::atomic<std::chrono::steady_clock::time_point> frameDue{std::chrono::steady_clock::time_point::max()};
    // Set by the link worker while the frame it hands over is the status poll.
    std::atomic<bool> pauseAfterAnswer{false};

    // The USB worker's own, apart from openPathText.
    quint8 readBuf[Frame::reportSize] = {};
    quint8 writeBuf[1 + Frame::reportSize] = {};  // the report id first
    const quint8 reportId = 0;
    std::chrono::steady_clock::time_point lastScan;
    hid_device_ *usbthread_handle = nullptr;
    HidDevInfo openedDevice;   // what usbthread_handle was opened as
    QStringList knownPaths;    // devices listed when it was opened
    Failure lastFailure = Failure::None;
    bool exactTimeouts = false;  // the timer slack is 1 ns, not the default
    bool writeDoneUntold = false; // a written frame's writer waits to be told

    // Guards requests, accepting and each request's result: the hand-off
    // between callers and this thread. Never held across a hid_* call. A
    // request is shared, so it outlives a caller that gave up waiting.
    std::mutex requestMutex;
    std::condition_variable requestPosted;
    std::condition_variable requestDone;
    std::deque<RequestPtr> requests;
    bool accepting = true;
    // The size of requests, changed with it under requestMutex and read
    // without it, so that a turn with nothing to serve takes no lock.
    std::atomic<int> requestsQueued{0};
    // writeReports' request; its caller's own (one thread at a time).
    RequestPtr linkWrite;

    // Guards openPathText, which other threads read.
    mutable std::mutex openPathMutex;
    QString openPathText;

    Q_DISABLE_COPY(USBThread)
};
