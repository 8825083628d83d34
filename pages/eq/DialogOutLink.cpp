/*
 * Lets the user choose a copy direction and confirm it. The choice lives in
 * gMac.var.linkDirection, 0 for left to right and 1 for right to left, written by the radio
 * clicks; OK only emits a signal without arguments and closes. Cancel closes without the signal
 * and leaves the chosen direction stored.
 */
#include "DialogOutLink.h"
#include "ui_DialogOutLink.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/RadioIndicatorStyle.h"

#include "device/MacData.h"

DialogOutLink::DialogOutLink(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogOutLink)
{
    ui->setupUi(this);
    applyDialogFrame(this, ui->titleBar, ui->gbCon);
    ui->titleBar->setTitle(translateText(QStringLiteral("通道联调")));
    ui->rbL->setStyleSheet(clearStyle);
    ui->rbR->setStyleSheet(clearStyle);
    RadioIndicatorStyle::apply(ui->rbL);
    RadioIndicatorStyle::apply(ui->rbR);
    ui->btnOK->setStyleSheet(buttonStyle);
    ui->btnCancel->setStyleSheet(buttonStyle);
    // setChecked emits no clicked signal, so the default has to be stored here as well as shown.
    gMac.var.linkDirection = 0;
    ui->rbL->setChecked(true);
}

DialogOutLink::~DialogOutLink()
{
    delete ui;
}

void DialogOutLink::updateLanguage()
{
    if (gMac.var.language == shownLanguage)
        return;
    shownLanguage = gMac.var.language;
    ui->titleBar->setTitle(translateText(QStringLiteral("通道联调")));
    ui->rbL->setText(translateText(QStringLiteral("通道EQ、高低通从左到右复制")));
    ui->rbR->setText(translateText(QStringLiteral("通道EQ、高低通从右到左复制")));
    ui->btnOK->setText(translateText(QStringLiteral("确定")));
    ui->btnCancel->setText(translateText(QStringLiteral("取消")));
}

void DialogOutLink::on_rbL_clicked()
{
    gMac.var.linkDirection = 0;
}

void DialogOutLink::on_rbR_clicked()
{
    gMac.var.linkDirection = 1;
}

void DialogOutLink::on_btnOK_clicked()
{
    emit sendClickOK();
    close();
}

void DialogOutLink::on_btnCancel_clicked()
{
    close();
}
