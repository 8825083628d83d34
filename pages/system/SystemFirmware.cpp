/*
 * Loads a firmware file into the page's members and, on a separate click, hands its image over for
 * sending to the device. The firmwareLoaded flag joins the two steps: loading sets it from the
 * file's status and header, and the upgrade stops without it. Both commands do nothing unless the
 * page is idle.
 */
#include "SystemFirmware.h"
#include "ui_UIMSYS.h"

#include "FirmwareFile.h"
#include "SystemPageItems.h"
#include "UIMSYS.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/LastFileFolder.h"

#include "device/FirmwareUpgrade.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"

SystemFirmware::SystemFirmware(UIMSYS &page, Ui::UIMSYS *ui)
    : page(page)
    , ui(ui)
{
}

// Loading needs no device; only a file with the MCU header and an image
// after it can be sent.
void SystemFirmware::loadFirmware()
{
    if (!page.isIdle())
        return;
    const QString path = chooseFileFromLastFolder(&page, FileDialogs::Kind::Open,
                                                  translateText(QStringLiteral("读取文件")),
                                                  translateText(QStringLiteral("程序文件(*.bin *.BIN)")));
    if (path.isEmpty())
        return;
    const FirmwareFile file = readFirmwareFile(path, ui->tbProgramInfo, [this](const QString &line) {
        page.appendLog(line);
    });
    if (file.status == FirmwareFile::Status::Unreadable) {
        // A failed open also ends the use of a file loaded earlier, whose bytes and size stay in
        // the page.
        page.firmwareLoaded = false;
        page.showMsg(0, translateText(QStringLiteral("打开失败")),
                     translateText(QStringLiteral("抱歉!未能打开此文件, 这可能是由于没有足够的权限造成的。")));
        return;
    }
    page.firmwareSize = file.size;
    page.firmwareData = file.bytes;
    // Both tests count: a file of just the 8 header bytes passes hasMcuHeader() but has nothing to
    // send.
    page.firmwareLoaded = file.status == FirmwareFile::Status::Read && file.hasMcuHeader();
    if (!page.firmwareLoaded)
        page.showMsg(0, tipTitle(), translateText(QStringLiteral("Bin 文件错误！")));
}

// The loaded file stays, so a later click sends it again.
void SystemFirmware::upgradeMcu()
{
    if (!page.isIdle())
        return;
    if (!page.firmwareLoaded) {
        page.showMsg(0, tipTitle(), translateText(QStringLiteral("未加载程序！")));
        return;
    }
    if (!gMac.var.usbConnected) {
        ui->hsProgress->setMaximum(progressMaximum);
        ui->hsProgress->setValue(0);
        page.requireDevice();
        return;
    }
    {
        // The image must be in place before syncProgramPackage(), which is given only the frame
        // type. The lock ends with this block, before that call.
        const auto lock = gMac.lockRecords();
        gMac.var.firmwareImage = page.firmwareData.mid(FirmwareFile::headerSize);
    }
    syncProgramPackage(Frame::MCU_UPGRADE_PACKET);
    page.showMsg(0, tipTitle(), translateText(QStringLiteral("升级时间较长，请勿断电！")));
    page.startProgress();
}
