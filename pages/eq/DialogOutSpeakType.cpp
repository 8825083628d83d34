/*
 * Confirms the channel reset and carries it out. The clean button clears the data first, then
 * emits the signal, then closes, so a directly connected slot already finds the cleared values;
 * cancel just closes.
 */
#include "DialogOutSpeakType.h"
#include "ui_DialogOutSpeakType.h"

#include "screenkit/CachedIcons.h"
#include "screenkit/DialogFrame.h"
#include "screenkit/LanguagePairs.h"

#include "device/CrossoverCommands.h"
#include "device/MacData.h"

DialogOutSpeakType::DialogOutSpeakType(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogOutSpeakType)
{
    ui->setupUi(this);
    applyDialogFrame(this, ui->titleBar, ui->gbCon);
    ui->titleBar->setTitle(translateText(QStringLiteral("通道重置")));
    ui->lbMsg->setStyleSheet(clearStyle);
    ui->btnIndex->setStyleSheet(clearStyle);
    ui->btnIndex->setIcon(cachedIcon(QStringLiteral(":/images/alarmline.png")));
    ui->btnCannel->setStyleSheet(buttonStyle);
    ui->btnClean->setStyleSheet(buttonStyle);
}

DialogOutSpeakType::~DialogOutSpeakType()
{
    delete ui;
}

void DialogOutSpeakType::updateLanguage()
{
    // shownLanguage starts at 255, so the first call sets the texts for any other language number;
    // later calls return here until the language changes.
    if (gMac.var.language == shownLanguage)
        return;
    shownLanguage = gMac.var.language;
    ui->titleBar->setTitle(translateText(QStringLiteral("通道重置")));
    ui->lbMsg->setText(translateText(QStringLiteral("是否清空配置？")));
    ui->btnCannel->setText(translateText(QStringLiteral("取消")));
    ui->btnClean->setText(translateText(QStringLiteral("清空")));
}

void DialogOutSpeakType::on_btnClean_clicked()
{
    clearSpeakerTypesAndCrossovers();
    emit send_Signals_Fun_SpeakTypeChange();
    close();
}

void DialogOutSpeakType::on_btnCannel_clicked()
{
    close();
}
