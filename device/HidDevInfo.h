#pragma once

#include <QString>
#include <QtGlobal>

#include <cwchar>

// One enumerated HID device, copied out of hidapi's enumeration so that no
// thread keeps a pointer into memory that hid_free_enumeration releases.
// Texts longer than a field are cut to it; missing texts are empty.
struct HidDevInfo
{
    static constexpr int textSize = 256;  // including the terminating zero

    char path[textSize] = {};
    quint16 vendor_id = 0;
    quint16 product_id = 0;
    wchar_t serial_number[textSize] = {};
    quint16 release_number = 0;
    wchar_t manufacturer_string[textSize] = {};
    wchar_t product_string[textSize] = {};
    quint16 usage_page = 0;
    quint16 usage = 0;
    qint32 interface_number = 0;

    QString pathText() const { return QString::fromLocal8Bit(path); }
    QString serialText() const { return QString::fromWCharArray(serial_number); }
};
