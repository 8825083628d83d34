/*
 * Puts the three captions into the current language; the constructor leaves the form's own texts
 * in place until updateLanguage is called.
 */
#include "UIOSTitle.h"
#include "ui_UIOSTitle.h"

#include "screenkit/LanguagePairs.h"

UIOSTitle::UIOSTitle(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIOSTitle)
{
    ui->setupUi(this);
}

UIOSTitle::~UIOSTitle()
{
    delete ui;
}

void UIOSTitle::updateLanguage()
{
    ui->lbCh->setText(translateText(QStringLiteral("通道")));
    ui->lbVol->setText(translateText(QStringLiteral("音量")));
    ui->lbPhase->setText(translateText(QStringLiteral("相位")));
}
