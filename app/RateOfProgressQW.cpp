/*
 * Shows a transfer's progress twice, as a slider styled into a flat bar and as a percentage text,
 * under a title the caller may replace. The constructor applies the style sheets once; after that
 * the widget changes only when its setters or the language update are called.
 */
#include "RateOfProgressQW.h"
#include "ui_RateOfProgressQW.h"

#include "DialogFrame.h"
#include "LanguagePairs.h"

#include "device/MacData.h"

namespace {

// A flat bar without a handle: the done part in #0d7e9c, the rest darker.
const QString progressBarStyle = QStringLiteral(
    "QSlider::groove:horizontal {border: 0px solid #bbb;}"
    "QSlider::sub-page:horizontal {background:#0d7e9c;border-radius: 0px;margin-top:0px;margin-bottom:0px;}"
    "QSlider::add-page:horizontal {background: rgb(34, 45, 55);border: 0px solid #777;border-radius: 0px;"
    "margin-top:0px;margin-bottom:0px;}"
    "QSlider::handle:horizontal {background: #00484848;width:0px;border: 0px solid #00484848;border-radius: 0px;"
    "margin-top:0px;margin-bottom:0px;}"
    "QSlider::handle:horizontal:hover { background: #00484848;width: 0px;border: 0px solid #00484848;"
    "border-radius: 0px;margin-top:0px;margin-bottom:0px;}");

} // namespace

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
    // Only %1 is a place marker and the last % stays as written, so 42 gives "42%".
    ui->lbProgress->setText(QStringLiteral("%1%").arg(percent));
}

void RateOfProgressQW::setTitle(const QString &text)
{
    ui->lbTile->setText(text);
}

void RateOfProgressQW::updateLanguage()
{
    // An unchanged language returns early, which also keeps a title given through setTitle; a
    // changed one puts the transfer text back.
    if (gMac.var.language == lastLanguage)
        return;
    lastLanguage = gMac.var.language;
    ui->lbTile->setText(translateText(QStringLiteral("数据传输......")));
}
