#pragma once

#include "HidDevInfo.h"

#include <QString>

#include <atomic>
#include <optional>
#include <vector>

// The devices of the tool's vendor and product id found by the last scan.
constexpr quint16 deviceVendorId = 0x0483;
constexpr quint16 deviceProductId = 0x5750;
constexpr int usbDevListSize = 10;

// Written by check_usb; the GUI reads them (connect button, device chooser).
extern std::atomic<int> usbDevCount;  // 0..10
extern std::atomic<int> usbDevIndex;  // the entry open_usb opens
// Set when a synchronisation with the device has ended; nothing reads it.
extern std::atomic<quint8> usbSyncSeen;

// Enumerates the devices and copies up to ten of them into the list (a
// further device is not listed). True when at least one was found. Called by
// the USB worker only once it runs (enumeration is its own).
bool check_usb();

// Copies of the list, taken whole under its guard.
std::vector<HidDevInfo> usbDevices();
std::optional<HidDevInfo> usbDeviceAt(int index);
std::optional<HidDevInfo> usbDeviceWithPath(const QString &path);

// A copy of hidapi's enumeration entry (texts cut to the fields).
struct hid_device_info;
HidDevInfo copyDeviceInfo(const hid_device_info &info);
