#include "DialogShutDownDelay.h"
#include "ui_DialogShutDownDelay.h"

#include "app/common/DialogFrame.h"
#include "app/common/LanguagePairs.h"

#include "device/MacData.h"

#include <QWheelEvent>

namespace {

const QString delaySliderStyle = QStringLiteral(
    "QSlider::groove:horizontal{background-color: rgba(50, 54, 63);background: #C0C0C0;height: 8px;"
    "border-radius: 2px;left: 6px; right: 6px;}"
    "QSlider::handle:horizontal{border-image:url(\":/images/sbeq.png\");width:14;margin: -3px -2px -3px -2px;}"
    "QSlider::handle:horizontal:hover{border-image:url(\":/images/sbeq.png\");width:14;"
    "margin: -3px -2px -3px -2px;}"
    "QSlider::sub-page:horizontal{background:  rgba(71, 140, 182);}"
    "QSlider::add-page:horizontal{    background-color: gray;}");
const QString delayEditStyle = QStringLiteral(
    "background-color:#00222D37;border-color: #00222D37;border-width:1px;border-style: solid;color:#ffffff;");
const QString stepButtonStyle = QStringLiteral("background-color:#00222D37;");

int storedDelay()
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.system.shutdownDelay;
}

void storeDelay(int seconds)
{
    const auto lock = gMac.lockRecords();
    gMac.macRec.system.shutdownDelay = static_cast<quint8>(seconds);
}

} // namespace

DialogShutDownDelay::DialogShutDownDelay(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogShutDownDelay)
{
    ui->setupUi(this);
    applyDialogFrame(this, ui->titleBar, ui->gbCon);
    ui->titleBar->setTitle(translateText(QStringLiteral("关机延时")));
    ui->hsVol->setStyleSheet(delaySliderStyle);
    ui->hsVol->setMaximum(255);
    ui->leVol->setStyleSheet(delayEditStyle);
    QFont valueFont(QStringLiteral("Microsoft YaHei"), 12);
    valueFont.setBold(true);
    ui->leVol->setFont(valueFont);
    ui->btnVolSub->setStyleSheet(stepButtonStyle);
    ui->btnVolInc->setStyleSheet(stepButtonStyle);
    setMouseTracking(true);
    refresh();
}

DialogShutDownDelay::~DialogShutDownDelay()
{
    delete ui;
}

void DialogShutDownDelay::refresh()
{
    showSlider(storedDelay());
    showValue();
}

void DialogShutDownDelay::showSlider(int seconds)
{
    const QSignalBlocker blocker(ui->hsVol);
    ui->hsVol->setValue(seconds);
}

void DialogShutDownDelay::showValue()
{
    ui->leVol->setText(QStringLiteral("%1秒").arg(storedDelay()));
}

void DialogShutDownDelay::stepDelay(int step)
{
    const int seconds = qBound(0, storedDelay() + step, 255);
    storeDelay(seconds);
    showSlider(seconds);
    showValue();
}

void DialogShutDownDelay::on_btnVolSub_clicked()
{
    stepDelay(-1);
}

void DialogShutDownDelay::on_btnVolInc_clicked()
{
    stepDelay(1);
}

void DialogShutDownDelay::on_hsVol_valueChanged(int value)
{
    storeDelay(value);
    showValue();
}

// One event is one step, whatever its size.
void DialogShutDownDelay::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (event->modifiers() & Qt::ControlModifier)
        return;
    stepDelay(event->angleDelta().y() > 0 ? 1 : -1);
}
