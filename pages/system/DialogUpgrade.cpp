#include "DialogUpgrade.h"
#include "ui_DialogUpgrade.h"

#include "FirmwareFile.h"
#include "UpgradeLog.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/FileDialogs.h"
#include "screenkit/LanguagePairs.h"

#include "device/FirmwareUpgrade.h"
#include "device/FrameFormat.h"
#include "device/MacData.h"

#include <QDir>
#include <QTimer>

DialogUpgrade::DialogUpgrade(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogUpgrade)
{
    ui->setupUi(this);
    applyDialogFrame(this, ui->titleBar, ui->gbCon);
    ui->titleBar->setTitle(translateText(QStringLiteral("固件更新")));
    for (QPushButton *button : {ui->BtnLoad, ui->BtnMCU, ui->BtnDSP})
        button->setStyleSheet(buttonStyle);
    ui->tbProgramInfo->setStyleSheet(upgradeLogStyle);
    ui->lbp->setStyleSheet(upgradePercentStyle);
    ui->hsProgress->setStyleSheet(upgradeProgressStyle);
    ui->lbp->setText(QStringLiteral("0"));
    ui->hsProgress->setMaximum(100);
    ui->hsProgress->setValue(0);
    ui->hsProgress->setEnabled(false);
    updateLanguage();

    msgDialog = new DialogShowMsg(this);
    timer = new QTimer(this);
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, &DialogUpgrade::timeoutSlot);
    // The timer runs while the popup counts down, whether the dialog is
    // shown or not: it takes every upgrade report.
    popupTime = PopupTimer(msgDialog, timer);
}

DialogUpgrade::~DialogUpgrade()
{
    timer->stop();
    delete ui;
}

void DialogUpgrade::updateLanguage()
{
    setWindowTitle(translateText(QStringLiteral("固件更新")));
    ui->BtnLoad->setText(translateText(QStringLiteral("加载固件")));
    ui->BtnMCU->setText(translateText(QStringLiteral("升级MCU")));
    ui->BtnDSP->setText(translateText(QStringLiteral("升级DSP")));
}

void DialogUpgrade::updateUI(ushort Type, ushort FrameType, ushort UserID, ushort DataType, ushort ChannelID,
                             ushort DataID, const LinkSnapshot &sent)
{
    Q_UNUSED(Type)
    Q_UNUSED(UserID)
    Q_UNUSED(DataID)
    if (DataType != Frame::SystemData)
        return;
    // An upgrade started on the system page starts the bar with its first
    // report, whatever that says: after a refused entry only its failure
    // follows.
    if (sent.upgradeRunning && !barFollowsUpgrade)
        startBar();
    // A refused step is no step taken: the failed end reported next says so.
    const bool endPacket = ChannelID == Frame::MCU_UPGRADE_END || ChannelID == Frame::DSP_UPGRADE_END;
    if (FrameType == Frame::ErrorReply && !endPacket)
        return;
    switch (ChannelID) {
    case Frame::MCU_UPGRADE_ENTER:
        appendInfo(translateText(QStringLiteral("已进入IAP程序!")));
        appendInfo(translateText(QStringLiteral("准备擦除FLASH...")));
        break;
    case Frame::MCU_UPGRADE_ERASE:
        appendInfo(translateText(QStringLiteral("擦除FLASH成功!")));
        appendInfo(translateText(QStringLiteral("开始更新程序......")));
        break;
    case Frame::MCU_UPGRADE_PACKET:
    case Frame::DSP_UPGRADE_PACKET:
        updateProgress(sent.framesLeft);
        break;
    case Frame::DSP_UPGRADE_ENTER:
        appendInfo(translateText(QStringLiteral("进入DSP IAP程序 OK!")));
        break;
    case Frame::MCU_UPGRADE_END:
    case Frame::DSP_UPGRADE_END:
        gMac.var.upgradeRunning = 0;
        barFollowsUpgrade = false;
        if (FrameType == Frame::ErrorReply) {
            appendInfo(translateText(QStringLiteral("本次升级失败！")));
            showMessage(0, translateText(QStringLiteral("提示")), translateText(QStringLiteral("本次升级失败！")));
        } else if (FrameType == Frame::Ack) {
            appendInfo(translateText(QStringLiteral("升级成功！")));
            setBar(100, 100);
            showMessage(0, translateText(QStringLiteral("提示")), translateText(QStringLiteral("升级成功！")));
        }
        break;
    default:
        break;
    }
}

void DialogUpgrade::timeoutSlot()
{
    popupTime.tick();
}

void DialogUpgrade::on_BtnLoad_clicked()
{
    const QString path = FileDialogs::openFileName(this, translateText(QStringLiteral("读取文件")), QDir::rootPath(),
                                                   translateText(QStringLiteral("程序文件(*.bin *.BIN)")));
    if (path.isEmpty())
        return;
    const FirmwareFile file = readFirmwareFile(path, ui->tbProgramInfo, [this](const QString &line) {
        appendInfo(line);
    });
    if (file.status == FirmwareFile::Status::Unreadable) {
        fileLoaded = false;
        showMessage(0, translateText(QStringLiteral("打开失败")),
                    translateText(QStringLiteral("抱歉!未能打开此文件, 这可能是由于没有足够的权限造成的。")));
        return;
    }
    fileSize = file.size;
    // The header is not checked here, but an image must remain after it.
    if (file.status == FirmwareFile::Status::NoImage) {
        fileLoaded = false;
        image.clear();
        showMessage(0, translateText(QStringLiteral("提示")), translateText(QStringLiteral("Bin 文件错误！")));
        return;
    }
    image = file.image();
    fileLoaded = true;
}

void DialogUpgrade::on_BtnMCU_clicked()
{
    startUpgrade(Frame::MCU_UPGRADE_PACKET);
}

void DialogUpgrade::on_BtnDSP_clicked()
{
    startUpgrade(Frame::DSP_UPGRADE_PACKET);
}

// The dialog keeps its own copy of the image, so the same file can be sent
// again after an upgrade has consumed the shared one.
void DialogUpgrade::startUpgrade(int item)
{
    if (!fileLoaded) {
        showMessage(0, translateText(QStringLiteral("提示")), translateText(QStringLiteral("未加载程序！")));
        return;
    }
    if (!gMac.var.usbConnected) {
        ui->hsProgress->setMaximum(100);
        ui->hsProgress->setValue(0);
        return;
    }
    {
        const auto lock = gMac.lockRecords();
        gMac.var.firmwareImage = image;
    }
    syncProgramPackage(item);
    // Its reports move the bar on, those taken during the warning too; the
    // queue is not read after the warning, as a failure may have emptied it.
    startBar();
    showMessage(0, translateText(QStringLiteral("提示")), translateText(QStringLiteral("升级时间较长，请勿断电！")));
}

// Runs the popup modally for its 2 s: answers that arrive meanwhile are
// handled inside.
void DialogUpgrade::showMessage(int type, const QString &title, const QString &text)
{
    msgDialog->move(gMac.var.winCenterX - msgDialog->width() / 2, gMac.var.winCenterY - msgDialog->height() / 2);
    popupTime.restart(type, title, text);
    // A message that arrives while the popup runs takes its place and time.
    if (msgRunning)
        return;
    msgRunning = true;
    if (msgDialog->exec() == 0)
        popupTime.cancel();
    msgRunning = false;
}

void DialogUpgrade::appendInfo(const QString &text)
{
    ui->tbProgramInfo->setTextColor(QColor(180, 25, 168));
    appendLogLine(ui->tbProgramInfo, text);
}

// Nothing sent yet of the upgrade queued last: a bar left full by the
// previous one would stand under this one's failure.
void DialogUpgrade::startBar()
{
    barFollowsUpgrade = true;
    setBar(0, gMac.var.progressTotal);
}

// The total is read afresh: it is the one of the upgrade queued last.
void DialogUpgrade::updateProgress(int framesLeft)
{
    const int total = gMac.var.progressTotal;
    setBar(total - framesLeft, total);
}

void DialogUpgrade::setBar(int done, int total)
{
    if (total <= 0) {
        ui->hsProgress->setMaximum(100);
        ui->hsProgress->setValue(0);
        ui->lbp->setText(QStringLiteral("0%"));
        return;
    }
    done = qBound(0, done, total);
    ui->hsProgress->setMaximum(total);
    ui->hsProgress->setValue(done);
    ui->lbp->setText(QStringLiteral("%1%").arg(qint64(done) * 100 / total));
}
