/*
 * Reads a firmware file whole, after sending its path and size to a log, and judges by length
 * whether an image follows the header.
 */
#include "FirmwareFile.h"

#include "screenkit/LanguagePairs.h"

#include <QFile>
#include <QTextBrowser>

bool FirmwareFile::hasMcuHeader() const
{
    static const QByteArray header = QByteArray::fromHex("574d435508005000");
    // A file shorter than the header just fails the match.
    return bytes.startsWith(header);
}

FirmwareFile readFirmwareFile(const QString &path, QTextBrowser *log,
                              const std::function<void(const QString &)> &appendLine)
{
    FirmwareFile file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return file;
    file.size = in.size();
    log->clear();
    appendLine(translateText(QStringLiteral("文件路径：")) + path);
    appendLine(translateText(QStringLiteral("文件大小：")) + QString::number(file.size)
               + translateText(QStringLiteral("字节")));
    file.bytes = in.readAll();
    // Strictly more than the header: exactly 8 bytes would leave an empty image.
    file.status = file.bytes.size() > FirmwareFile::headerSize ? FirmwareFile::Status::Read
                                                               : FirmwareFile::Status::NoImage;
    return file;
}
