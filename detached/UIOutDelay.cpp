/*
 * Keeps a slider and three unit readings in step with one stored delay. A move goes from the
 * slider's handler into the record, then to the readings, then out as a signal. A refresh runs the
 * other way, from the record to the readings and the slider.
 */
#include "UIOutDelay.h"
#include "ui_UIOutDelay.h"

#include "PanelSlider.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/DelayUnits.h"
#include "device/OutputFields.h"

namespace {

int currentOutput()
{
    return gMac.var.curChannel;
}

int storedDelay()
{
    return outputField(currentOutput(), &OutputCh::delay);
}

} // namespace

UIOutDelay::UIOutDelay(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIOutDelay)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    ui->qwDelay->setStyleSheet(delayReadingsBoxStyle);
    for (QLabel *label : {ui->lbDelayMS, ui->lbUnitMS, ui->lbDelayCM, ui->lbUnitCM, ui->lbDelayInch, ui->lbUnitInch})
        label->setStyleSheet(clearStyle);
    // The range must be in place before refresh: setValue clamps to the slider's maximum, and the
    // handler would store the clamped delay.
    setUpPanelSlider(ui->vsDelay, gMac.maxDelay);
    refresh();
}

UIOutDelay::~UIOutDelay()
{
    delete ui;
}

void UIOutDelay::refresh()
{
    ui->lbDelayT->setText(translateText(QStringLiteral("延时")));
    ui->lbUnitMS->setText(translateText(QStringLiteral("毫秒")));
    ui->lbUnitCM->setText(translateText(QStringLiteral("厘米")));
    ui->lbUnitInch->setText(translateText(QStringLiteral("英寸")));
    const int delay = storedDelay();
    showReadings(delay);
    // Moved last: if the slider clamps the delay, its handler rewrites the readings just shown.
    ui->vsDelay->setValue(delay);
}

void UIOutDelay::showReadings(int samples)
{
    ui->lbDelayMS->setText(delayText(samples, DelayMilliseconds));
    ui->lbDelayCM->setText(delayText(samples, DelayCentimetres));
    ui->lbDelayInch->setText(delayText(samples, DelayInches));
}

void UIOutDelay::on_vsDelay_valueChanged(int index)
{
    // The slider has already moved by now, so a refused move must be undone on screen.
    if (pageInputBlocked()) {
        showValue(ui->vsDelay, storedDelay());
        return;
    }
    setOutputField(currentOutput(), &OutputCh::delay, index);
    showReadings(index);
    emit sendDataChange();
}
