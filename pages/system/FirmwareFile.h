#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QTextBrowser;

// A firmware image file as the system page and the upgrade dialog read it:
// an 8-byte header, then the image sent to the device.
struct FirmwareFile
{
    static constexpr int headerSize = 8;

    enum class Status {
        Unreadable,  // could not be opened; the log is as it was
        NoImage,     // no more than its header: nothing to send
        Read,
    };

    Status status = Status::Unreadable;
    qint64 size = 0;
    QByteArray bytes;  // the whole file, header included

    QByteArray image() const { return bytes.mid(headerSize); }
    // The header of an MCU image, 57 4D 43 55 08 00 50 00 ("WMCU" 08 00 50 00).
    bool hasMcuHeader() const;
};

// Reads the file at `path`. Once it is open the log is emptied and gets
// the path line "文件路径：" and the size line "文件大小：<n>字节" through
// `appendLine`, whatever the file holds.
FirmwareFile readFirmwareFile(const QString &path, QTextBrowser *log,
                              const std::function<void(const QString &)> &appendLine);
