/*
 * Implements the hidapi functions on emulated devices inside the process. A host write passes
 * pending rules, failures and stalls before deliverReport feeds it to the device and queues the
 * reply reports by arrival time, where hid_read_timeout picks them up. The EmulatedHid functions
 * let tests plug, unplug and disturb devices meanwhile. Both sides share the slot list under
 * backendMutex, and a plug number copied at open tells a handle whether its device is still the
 * same plug.
 */
#include "EmulatedHid.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using EmulatedHid::Clock;
using EmulatedHid::ReceivedFrame;

constexpr int reportSize = 64;
// With the timing model each direction carries one report per millisecond, so a reply of three
// reports takes at least 3 ms.
constexpr auto reportTime = 1ms;
// After acknowledging a factory reset the device restarts: it drops off the
// bus this long after its answer.
constexpr auto restartDelay = 200ms;

// What happens at the host's next write after a frame matching `match`
// (and not before `notBefore`).
struct FrameRule
{
    EmulatedDevice::FrameMatch match;
    // Chooses the effect: failWrites is ignored when this is set, replugAs when it is not.
    bool unplug = false;
    // Empty leaves the device unplugged. The first path goes to the same slot, each further one to
    // a new device with the same serial and ids.
    QStringList replugAs;
    int failWrites = 0;
    Clock::time_point notBefore{};
};

// One device as the bus sees it. It keeps its EmulatedDevice across re-plugs;
// every plug is a new node, so handles of an earlier one fail.
struct Slot
{
    std::unique_ptr<EmulatedDevice> device = std::make_unique<EmulatedDevice>();
    QString path;
    QString serial;
    quint16 vendorId = 0;
    quint16 productId = 0;
    bool present = true;
    quint64 plug = 0;

    // Equal keys keep their insertion order, which holds the reports of a reply in sequence when
    // the timing model is off and they share one time.
    std::multimap<Clock::time_point, QByteArray> input;  // reports, by when they arrive
    int openHandles = 0;                                 // of this plug
    // When the last report scheduled in each direction is through; the next one cannot start
    // earlier.
    Clock::time_point outFreeAt;
    Clock::time_point inFreeAt;
    int failingWrites = 0;
    // Zero means that no stall is pending.
    Clock::duration nextWriteStall{};
    bool stallEnded = false;  // endWriteStall() during a stalled write
    bool openRefused = false;
    QList<FrameRule> rules;
    // A matched rule waits here instead of acting at once, so the host can still read the answer
    // to the frame that set it off.
    std::optional<FrameRule> atNextWrite;
    QList<ReceivedFrame> frames;
};

// Guards everything below: the backend is called from the USB worker and
// from the tests' threads. Never held while a write takes its time.
std::mutex backendMutex;
// Also signalled on an unplug and at the end of a write stall, so a waiter has to check its own
// condition after waking.
std::condition_variable inputArrived;
// Shared ownership lets an open handle keep using its slot after detach or reset has dropped it
// from the list.
std::vector<std::shared_ptr<Slot>> slots;
bool timingModel = true;
bool recording = false;
// Not set back by reset(), so a handle from before it cannot match a later plug.
quint64 nextPlug = 1;
// For failed opens, where there is no handle to hold the text.
std::wstring lastError;

// Prefers a present device over an unplugged one of the same path, and the later in the list among
// several present. An unplugged slot is still found when nothing else matches, which replug needs.
// Expects the lock.
std::shared_ptr<Slot> slotAt(const QString &path)
{
    std::shared_ptr<Slot> found;
    for (const auto &slot : slots) {
        if (slot->path == path && (!found || slot->present))
            found = slot;
    }
    return found;
}

// The new number makes earlier handles stale. Their closing is not counted, so the handle count
// can restart at zero. Rules, write failures and a pending stall carry over to the new plug.
void plugIn(Slot &slot, const QString &path)
{
    slot.path = path;
    slot.present = true;
    slot.plug = nextPlug++;
    slot.openHandles = 0;
    slot.input.clear();
    slot.outFreeAt = slot.inFreeAt = Clock::time_point{};
}

void unplugLocked(Slot &slot)
{
    slot.present = false;
    slot.input.clear();
    // Lets a blocked read or a stalled write notice at once that its handle has gone stale.
    inputArrived.notify_all();
}

void attachLocked(const QString &path, const QString &serial, quint16 vendorId, quint16 productId)
{
    auto slot = std::make_shared<Slot>();
    slot->serial = serial;
    slot->vendorId = vendorId;
    slot->productId = productId;
    plugIn(*slot, path);
    slots.push_back(slot);
}

// Replies are queued report by report; with the timing model each report
// takes the next free millisecond of the way in, a late reply its own time.
void queueReplies(Slot &slot, const QList<DeviceReply> &replies, Clock::time_point sentAt)
{
    if (slot.openHandles == 0)
        return;  // no one reads them
    for (const DeviceReply &reply : replies) {
        const Clock::time_point due = sentAt + std::chrono::milliseconds(reply.delayMs);
        Clock::time_point at = due;
        for (const QByteArray &report : reply.reports()) {
            if (timingModel) {
                // Two prompt replies of two reports each, sent at 10 ms on an idle line, arrive at
                // 11, 12, 13 and 14 ms. One delayed by 5 ms arrives at 16 and 17 ms.
                at = (reply.delayMs > 0 ? at : std::max(at, slot.inFreeAt)) + reportTime;
                // A late reply does not reserve the line; otherwise prompt replies sent in the
                // meantime would queue up behind it.
                if (reply.delayMs == 0)
                    slot.inFreeAt = at;
            }
            slot.input.emplace(at, report);
        }
    }
    inputArrived.notify_all();
}

int replyReportCount(const QList<DeviceReply> &replies)
{
    int count = 0;
    for (const DeviceReply &reply : replies)
        count += int(reply.reports().size());
    return count;
}

// Hands one report to the device, logs the frames it completed and carries
// out what they trigger.
void deliverReport(Slot &slot, const QByteArray &report, Clock::time_point at)
{
    const QList<DeviceReply> replies = slot.device->writeReport(report);
    for (const QByteArray &frame : slot.device->takeReceivedFrames()) {
        if (recording)
            slot.frames.append(ReceivedFrame{at, frame, replyReportCount(replies)});
        for (int i = 0; i < slot.rules.size(); ++i) {
            if (slot.rules[i].match.matchesFrame(frame)) {
                // Takes the rule out, so each rule fires once and one frame sets off a single
                // rule.
                slot.atNextWrite = slot.rules.takeAt(i);
                break;
            }
        }
    }
    queueReplies(slot, replies, at);
    if (slot.device->takeRestart()) {
        // A factory reset restarts the device once it has answered: a host
        // write after the restart has begun finds it gone, and it
        // re-enumerates where it was.
        slot.atNextWrite = FrameRule{{}, true, {slot.path}, 0, at + restartDelay};
    }
}

// The caller must own the pointer passed in: attachLocked grows the slot list, which may move its
// elements and leave a reference into it dangling.
void applyRule(const std::shared_ptr<Slot> &slot)
{
    // Copied because the reset on the next line destroys the original, while its paths are still
    // needed below.
    const FrameRule rule = *slot->atNextWrite;
    slot->atNextWrite.reset();
    if (!rule.unplug) {
        slot->failingWrites += rule.failWrites;
        return;
    }
    unplugLocked(*slot);
    for (int i = 0; i < rule.replugAs.size(); ++i) {
        if (i == 0)
            plugIn(*slot, rule.replugAs[i]);
        else
            attachLocked(rule.replugAs[i], slot->serial, slot->vendorId, slot->productId);
    }
}

// Allocated with wcsdup because hid_free_enumeration releases it with free.
wchar_t *copyWide(const QString &text)
{
    const std::wstring wide = text.toStdWString();
    return wcsdup(wide.c_str());
}

} // namespace

struct hid_device_
{
    std::shared_ptr<Slot> slot;
    quint64 plug = 0;
    std::wstring error;

    // Expects the lock. The answer can change whenever the lock is given up, so it is asked again
    // after every wait.
    bool stale() const { return !slot->present || slot->plug != plug; }
};

namespace EmulatedHid {

void reset()
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    // Unplugging first turns open handles stale and wakes blocked calls; clearing the list alone
    // would leave them on a device that still looks present.
    for (const auto &slot : slots)
        unplugLocked(*slot);
    slots.clear();
    timingModel = true;
    recording = false;
}

void setTimingModel(bool on)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    timingModel = on;
}

void setRecording(bool on)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    recording = on;
}

void attach(const QString &path, const QString &serial, quint16 vendorId, quint16 productId)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    attachLocked(path, serial, vendorId, productId);
}

// Removes the slot together with the device's stored data, whereas unplug keeps both for a later
// replug.
void detach(const QString &path)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    if (const auto slot = slotAt(path)) {
        unplugLocked(*slot);
        slots.erase(std::find(slots.begin(), slots.end(), slot));
    }
}

void unplug(const QString &path)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    if (const auto slot = slotAt(path))
        unplugLocked(*slot);
}

void replug(const QString &path, const QString &newPath)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    if (const auto slot = slotAt(path)) {
        unplugLocked(*slot);
        plugIn(*slot, newPath);
    }
}

void failNextWrites(const QString &path, int count)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    // Replaces the count, so 0 cancels failures still pending; a fired rule adds to it instead.
    if (const auto slot = slotAt(path))
        slot->failingWrites = count;
}

void stallNextWrite(const QString &path, std::chrono::milliseconds duration)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    if (const auto slot = slotAt(path))
        slot->nextWriteStall = duration;
}

// Turns false once a write has entered its stall. A test can wait for that before calling
// endWriteStall, since hid_write clears an end signalled earlier.
bool writeStallPending(const QString &path)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    const auto slot = slotAt(path);
    return slot && slot->nextWriteStall > Clock::duration::zero();
}

void endWriteStall(const QString &path)
{
    {
        const std::lock_guard<std::mutex> lock(backendMutex);
        if (const auto slot = slotAt(path))
            slot->stallEnded = true;
    }
    inputArrived.notify_all();
}

void refuseOpen(const QString &path, bool refused)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    if (const auto slot = slotAt(path))
        slot->openRefused = refused;
}

void unplugAfterFrame(const QString &path, const EmulatedDevice::FrameMatch &match, const QStringList &replugAs)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    if (const auto slot = slotAt(path))
        slot->rules.append(FrameRule{match, true, replugAs, 0});
}

void failWritesAfterFrame(const QString &path, const EmulatedDevice::FrameMatch &match, int count)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    if (const auto slot = slotAt(path))
        slot->rules.append(FrameRule{match, false, {}, count});
}

void releaseHeldReplies(const QString &path)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    // The replies count as sent now. With no handle open they are lost, because the device has
    // already given them up.
    if (const auto slot = slotAt(path))
        queueReplies(*slot, slot->device->releaseHeldReplies(), Clock::now());
}

// The callback runs under backendMutex, which is not recursive: calling another EmulatedHid
// function from it would deadlock. Keep the device reference no longer than the call.
void withDevice(const QString &path, const std::function<void(EmulatedDevice &)> &use)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    if (const auto slot = slotAt(path))
        use(*slot->device);
}

QList<ReceivedFrame> framesReceived(const QString &path)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    const auto slot = slotAt(path);
    return slot ? slot->frames : QList<ReceivedFrame>{};
}

} // namespace EmulatedHid

extern "C" {

int hid_init(void)
{
    return 0;
}

int hid_exit(void)
{
    return 0;
}

hid_device_info *hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    hid_device_info *first = nullptr;
    // Points at the link to fill next, so the first entry needs no special case and the list keeps
    // the slot order.
    hid_device_info **next = &first;
    for (const auto &slot : slots) {
        // An id of 0 matches any device, as in hidapi.
        if (!slot->present || (vendor_id && vendor_id != slot->vendorId)
            || (product_id && product_id != slot->productId))
            continue;
        // Zeroed memory leaves the next pointer null, which ends the list after the last entry.
        auto *info = static_cast<hid_device_info *>(std::calloc(1, sizeof(hid_device_info)));
        info->path = strdup(slot->path.toLocal8Bit().constData());
        info->vendor_id = slot->vendorId;
        info->product_id = slot->productId;
        info->serial_number = copyWide(slot->serial);
        info->release_number = 0x0100;
        info->manufacturer_string = copyWide(QStringLiteral("Emulated"));
        info->product_string = copyWide(QStringLiteral("TALVEK55R"));
        info->bus_type = HID_API_BUS_USB;
        *next = info;
        next = &info->next;
    }
    return first;
}

void hid_free_enumeration(hid_device_info *devs)
{
    while (devs) {
        hid_device_info *next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

hid_device *hid_open_path(const char *path)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    const auto slot = slotAt(QString::fromLocal8Bit(path));
    if (!slot || !slot->present) {
        lastError = L"No such device";
        return nullptr;
    }
    if (slot->openRefused) {
        lastError = L"Permission denied";
        return nullptr;
    }
    ++slot->openHandles;
    return new hid_device_{slot, slot->plug, {}};
}

void hid_close(hid_device *dev)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    // A stale handle belongs to an earlier plug and must not lower the current count. Closing the
    // last valid one discards unread reports, so the next open does not see old replies.
    if (dev && !dev->stale() && --dev->slot->openHandles == 0)
        dev->slot->input.clear();
    delete dev;
}

int hid_write(hid_device *dev, const unsigned char *data, size_t length)
{
    if (!dev || !data)
        return -1;
    std::unique_lock<std::mutex> lock(backendMutex);
    const std::shared_ptr<Slot> slot = dev->slot;
    // Comes before the stale check so that the write which triggers an unplug already fails. A
    // stale handle must not set off a rule meant for the current plug.
    if (slot->atNextWrite && !dev->stale() && Clock::now() >= slot->atNextWrite->notBefore)
        applyRule(slot);
    if (dev->stale()) {
        dev->error = L"Device disconnected";
        return -1;
    }
    if (length != reportSize + 1 || data[0] != 0) {
        dev->error = L"Not a report of id 0 and 64 bytes";
        return -1;
    }
    if (slot->failingWrites > 0) {
        --slot->failingWrites;
        dev->error = L"Write failed";
        return -1;
    }
    if (slot->nextWriteStall > Clock::duration::zero()) {
        const Clock::time_point until = Clock::now() + slot->nextWriteStall;
        // Cleared before waiting, so the stall hits one write only.
        slot->nextWriteStall = {};
        slot->stallEnded = false;
        // The wait gives up the lock, so an unplug or endWriteStall can get in and cut the stall
        // short.
        inputArrived.wait_until(lock, until, [dev, &slot] { return dev->stale() || slot->stallEnded; });
        slot->stallEnded = false;
        if (dev->stale()) {
            dev->error = L"Device disconnected";
            return -1;
        }
    }
    Clock::time_point sentAt = Clock::now();
    if (timingModel) {
        // With the line free at 20 ms, a write at 17 ms is through at 21 ms. The time is reserved
        // before the lock is released, so a concurrent write queues behind it.
        sentAt = std::max(sentAt, slot->outFreeAt) + reportTime;
        slot->outFreeAt = sentAt;
        lock.unlock();
        std::this_thread::sleep_until(sentAt);
        lock.lock();
        if (dev->stale()) {
            dev->error = L"Device disconnected";
            return -1;
        }
    }
    // Skips the report id, which the device does not expect.
    deliverReport(*slot, QByteArray(reinterpret_cast<const char *>(data + 1), reportSize), sentAt);
    return int(length);
}

int hid_read_timeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    if (!dev || !data)
        return -1;
    std::unique_lock<std::mutex> lock(backendMutex);
    // A blocking read wakes now and then to look again.
    const auto deadline = Clock::now() + (milliseconds < 0 ? std::chrono::milliseconds(24h) : std::chrono::milliseconds(milliseconds));
    for (;;) {
        if (dev->stale()) {
            dev->error = L"Device disconnected";
            return -1;
        }
        auto &input = dev->slot->input;
        const auto now = Clock::now();
        // The map is sorted by arrival time, so looking at the first report is enough.
        if (!input.empty() && input.begin()->first <= now) {
            const QByteArray report = input.begin()->second;
            input.erase(input.begin());
            // A shorter buffer gets the start of the report; the rest is lost, as the report has
            // already left the queue.
            const size_t count = std::min(length, size_t(report.size()));
            std::memcpy(data, report.constData(), count);
            return int(count);
        }
        // Checked after the input, so a timeout of 0 still returns a report that is already due.
        if (now >= deadline)
            return 0;
        // Sleeps until the first queued report is due or time runs out. Anything queued meanwhile
        // wakes it, and the loop then looks afresh.
        const auto wakeAt = input.empty() ? deadline : std::min(deadline, input.begin()->first);
        inputArrived.wait_until(lock, wakeAt);
    }
}

int hid_read(hid_device *dev, unsigned char *data, size_t length)
{
    int result = 0;
    // A result of 0 starts another wait, which makes the long but finite wait of hid_read_timeout
    // endless.
    while (result == 0)
        result = hid_read_timeout(dev, data, length, -1);
    return result;
}

const wchar_t *hid_error(hid_device *dev)
{
    const std::lock_guard<std::mutex> lock(backendMutex);
    // The pointer leads into the stored string: the next failure recorded there may invalidate it,
    // and so does closing the handle.
    return dev ? dev->error.c_str() : lastError.c_str();
}

} // extern "C"
