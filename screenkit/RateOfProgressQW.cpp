/*
 * Fills a form with styles once and then passes progress and title on to its widgets.
 */
#include "RateOfProgressQW.h"
#include "ui_RateOfProgressQW.h"

#include "DialogFrame.h"
#include "LanguagePairs.h"

#include "device/MacData.h"

RateOfProgressQW::RateOfProgressQW(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RateOfProgressQW)
{
    ui->setupUi(this);
    ui->lbbg->setStyleSheet(panelStyle);
    ui->lbTile->setStyleSheet(dialogStyle);
    ui->lbProgress->setStyleSheet(clearStyle);
    ui->hsProgress->setStyleSheet(progressBarStyle);
}

RateOfProgressQW::~RateOfProgressQW()
{
    delete ui;
}

void RateOfProgressQW::setProgress(int percent)
{
    ui->hsProgress->setValue(percent);
    // 40 gives "40%": the last percent sign has no digit after it and so is no place marker.
    ui->lbProgress->setText(QStringLiteral("%1%").arg(percent));
}

void RateOfProgressQW::setTitle(const QString &text)
{
    ui->lbTile->setText(text);
}

void RateOfProgressQW::updateLanguage()
{
    // Returning early keeps a title given through setTitle() until the language changes. The
    // initial 255 lets the first call through for any other language value.
    if (gMac.var.language == lastLanguage)
        return;
    lastLanguage = gMac.var.language;
    ui->lbTile->setText(translateText(QStringLiteral("数据传输......")));
}
