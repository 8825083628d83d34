#include "DialogAboutUs.h"
#include "ui_DialogAboutUs.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/LanguagePairs.h"

#include "device/MacData.h"

DialogAboutUs::DialogAboutUs(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogAboutUs)
{
    ui->setupUi(this);
    applyDialogFrame(this, ui->titleBar, ui->gbCon);
    ui->titleBar->setTitle(translateText(QStringLiteral("关于")));
    ui->lbMAC->setText(QStringLiteral("TALVEK55R"));
    ui->lbSWV->setText(QStringLiteral("1.0.251208.0"));
    ui->lbHDV->setText(QStringLiteral("V1.00"));
    ui->lbCPY->setText(QStringLiteral("Copyright © TALVEK55R. All rights reserved."));
}

DialogAboutUs::~DialogAboutUs()
{
    delete ui;
}

void DialogAboutUs::updateLanguage()
{
    // The initial 255 matches neither language the menu sets (0 or 1), so the first call goes on
    // and translates the captions.
    if (gMac.var.language == lastLanguage)
        return;
    lastLanguage = gMac.var.language;
    ui->lbSWVTitle->setText(translateText(QStringLiteral("软件版本：")));
    ui->lbHDVTitle->setText(translateText(QStringLiteral("硬件版本：")));
    ui->titleBar->setTitle(translateText(QStringLiteral("关于")));
}
