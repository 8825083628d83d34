/*
 * Scans for the HID devices with the tool's vendor and product id and keeps the result as a fixed
 * table that other threads can query. A scan first gathers its own copies from hidapi, then
 * replaces the whole table, the count and, if need be, the selected index under one mutex. The
 * lookups take the same mutex and return copies, so a caller's entry stays valid when a later scan
 * rewrites the table.
 */
#include "UsbDeviceList.h"

#include "LogCategories.h"

#include <hidapi/hidapi.h>

#include <cstring>
#include <mutex>

std::atomic<int> usbDevCount{0};
std::atomic<int> usbDevIndex{0};
std::atomic<quint8> usbSyncSeen{0};

namespace {

// Guards usbDevList: check_usb rewrites it in the USB worker's thread while
// the GUI may read it.
std::mutex usbDevListMutex;
HidDevInfo usbDevList[usbDevListSize];

// A null source writes only the last character, so the rest of the field keeps what it held.
// strncpy adds no terminator when the text fills its limit, hence the explicit one at the end.
void copyText(char *to, const char *from)
{
    if (from)
        std::strncpy(to, from, HidDevInfo::textSize - 1);
    to[HidDevInfo::textSize - 1] = '\0';
}

void copyText(wchar_t *to, const wchar_t *from)
{
    if (from)
        std::wcsncpy(to, from, HidDevInfo::textSize - 1);
    to[HidDevInfo::textSize - 1] = L'\0';
}

void logDevice(int k, const HidDevInfo &d)
{
    qCDebug(lcLink).noquote() << k << "==========================:->";
    qCDebug(lcLink).noquote() << "path path:" << d.pathText();
    qCDebug(lcLink).noquote() << "path VID:" << d.vendor_id;
    qCDebug(lcLink).noquote() << "path PID:" << d.product_id;
    qCDebug(lcLink).noquote() << "path serial_number:" << d.serialText();
    qCDebug(lcLink).noquote() << "path release_number:" << d.release_number;
    qCDebug(lcLink).noquote() << "path manufacturer_string:" << QString::fromWCharArray(d.manufacturer_string);
    qCDebug(lcLink).noquote() << "path product_string:" << QString::fromWCharArray(d.product_string);
    qCDebug(lcLink).noquote() << "path usage_page:" << d.usage_page;
    qCDebug(lcLink).noquote() << "path usage:" << d.usage;
    qCDebug(lcLink).noquote() << "path interface_number:" << d.interface_number;
    qCDebug(lcLink).noquote() << k << "==========================:<-";
}

} // namespace

// The texts are copied, not pointed to, because hidapi frees them together with its enumeration
// list.
HidDevInfo copyDeviceInfo(const hid_device_info &info)
{
    HidDevInfo d;
    copyText(d.path, info.path);
    d.vendor_id = info.vendor_id;
    d.product_id = info.product_id;
    copyText(d.serial_number, info.serial_number);
    d.release_number = info.release_number;
    copyText(d.manufacturer_string, info.manufacturer_string);
    copyText(d.product_string, info.product_string);
    d.usage_page = info.usage_page;
    d.usage = info.usage;
    d.interface_number = info.interface_number;
    return d;
}

bool check_usb()
{
    std::vector<HidDevInfo> found;
    // Enumerated before the lock is taken, so readers of the table don't wait for it. A null
    // result simply yields an empty list.
    hid_device_info *devices = hid_enumerate(deviceVendorId, deviceProductId);
    // The size limit also keeps the copy loop below within usbDevList: an eleventh device is
    // dropped.
    for (const hid_device_info *d = devices; d && int(found.size()) < usbDevListSize; d = d->next)
        found.push_back(copyDeviceInfo(*d));
    hid_free_enumeration(devices);

    {
        const std::lock_guard<std::mutex> lock(usbDevListMutex);
        // Clears every entry first, so that after a drop from three devices to one, entries 1 and
        // 2 hold no old data.
        for (HidDevInfo &entry : usbDevList)
            entry = HidDevInfo{};
        for (size_t k = 0; k < found.size(); ++k)
            usbDevList[k] = found[k];
        usbDevCount = int(found.size());
        // With two or more devices the selection stays as it was, by position and not by device.
        if (found.size() <= 1)
            usbDevIndex = 0;
    }
    for (size_t k = 0; k < found.size(); ++k)
        logDevice(int(k), found[k]);
    return !found.empty();
}

std::vector<HidDevInfo> usbDevices()
{
    const std::lock_guard<std::mutex> lock(usbDevListMutex);
    return std::vector<HidDevInfo>(usbDevList, usbDevList + usbDevCount.load());
}

std::optional<HidDevInfo> usbDeviceAt(int index)
{
    const std::lock_guard<std::mutex> lock(usbDevListMutex);
    if (index < 0 || index >= usbDevCount)
        return std::nullopt;
    // The copy is made before the lock is released.
    return usbDevList[index];
}

std::optional<HidDevInfo> usbDeviceWithPath(const QString &path)
{
    const std::lock_guard<std::mutex> lock(usbDevListMutex);
    for (int k = 0; k < usbDevCount; ++k) {
        if (usbDevList[k].pathText() == path)
            return usbDevList[k];
    }
    return std::nullopt;
}
