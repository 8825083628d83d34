#include "UIMSYS.h"
#include "ui_UIMSYS.h"

#include "UpgradeLog.h"

#include "app/common/DialogFrame.h"
#include "app/common/DialogShowMsg.h"
#include "app/common/LanguagePairs.h"

#include "device/MacData.h"

#include <QDebug>
#include <QLocale>
#include <QTimer>

namespace {


} // namespace

UIMSYS::UIMSYS(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMSYS)
{
    ui->setupUi(this);
    ui->btnAdvFun_2->hide();
    msgDialog = new DialogShowMsg(this);
    popupTime = PopupTimer(msgDialog);
    ui->tbProgramInfo->setStyleSheet(upgradeLogStyle);
    ui->hsProgress->setStyleSheet(progressBarStyle);
    ui->hsProgress->setMaximum(100);
    ui->hsProgress->setValue(0);
    ui->hsProgress->setEnabled(false);

    timer = new QTimer(this);
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, &UIMSYS::timeoutSlot);
    timer->start();
}

UIMSYS::~UIMSYS()
{
    delete ui;
}

void UIMSYS::flashPage()
{
    ui->hsProgress->setValue(0);
    if (gMac.var.language != shownLanguage) {
        shownLanguage = gMac.var.language;
        translateTexts();
    }
}

void UIMSYS::translateTexts()
{
    ui->lbUpdateTitle->setText(translateText(QStringLiteral("固件升级")));
    ui->lbLanTitle->setText(translateText(QStringLiteral("语言选择")));
    ui->lbAdvTitle->setText(translateText(QStringLiteral("高级功能")));
    ui->btnLanAtuo->setText(translateText(QStringLiteral("自动")));
    ui->btnLanCh->setText(translateText(QStringLiteral("中文")));
    ui->btnLanEn->setText(translateText(QStringLiteral("英文")));
    ui->btnAdvFun_2->setText(translateText(QStringLiteral("机器锁定")));
    ui->btnAdvFun_3->setText(translateText(QStringLiteral("音效加密")));
    ui->btnAdvFun_4->setText(translateText(QStringLiteral("恢复出厂设置")));
}

void UIMSYS::setProgress(int percent)
{
    ui->hsProgress->setValue(percent);
}

void UIMSYS::upgradeFinished()
{
    showMsg(0, translateText(QStringLiteral("提示")), translateText(QStringLiteral("升级完成！")));
    appendLogLine(ui->tbProgramInfo, translateText(QStringLiteral("升级完成！")));
}

bool UIMSYS::isIdle() const
{
    return !gMac.var.upgradeRunning && !gMac.var.progressShown && msgDialog->isHidden();
}

void UIMSYS::on_btnLanAtuo_clicked()
{
    if (!isIdle())
        return;
    if (gMac.var.languageAuto) {
        gMac.var.languageAuto = 0;
    } else {
        gMac.var.languageAuto = 1;
        const QString systemLanguage = QLocale::system().name();
        qDebug().noquote() << "System Language:" << systemLanguage;
        gMac.var.language = systemLanguage == QLatin1String("zh_CN") ? 0 : 1;
    }
    emit sendUIMSYS_Signals_Fun_UpdateLanguage();
}

void UIMSYS::on_btnLanCh_clicked()
{
    chooseLanguage(0);
}

void UIMSYS::on_btnLanEn_clicked()
{
    chooseLanguage(1);
}

// Emits even when the choice stays, so the settings are written each time.
void UIMSYS::chooseLanguage(quint16 language)
{
    if (!isIdle())
        return;
    gMac.var.languageAuto = 0;
    gMac.var.language = language;
    emit sendUIMSYS_Signals_Fun_UpdateLanguage();
}

void UIMSYS::on_btnAdvFun_2_clicked()
{
    sendMenuCode(MachineLock);
}

void UIMSYS::on_btnAdvFun_3_clicked()
{
    sendMenuCode(DataLock);
}

void UIMSYS::on_btnAdvFun_4_clicked()
{
    sendMenuCode(FactoryReset);
}

void UIMSYS::sendMenuCode(int code)
{
    if (isIdle())
        emit sendUIMSYS_Signals_Fun_MenuOPT(code);
}

void UIMSYS::showMsg(int type, const QString &title, const QString &text)
{
    popupTime.show(type, title, text);
}

// A message whose time runs out during an upgrade stays up until one shown
// after the upgrade has had its 2 s.
void UIMSYS::timeoutSlot()
{
    popupTime.tick(gMac.var.upgradeRunning);
}
