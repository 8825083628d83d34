/*
 * Edits the shutdown delay held in the shared device record, from which the displayed text is
 * re-read after each change. Buttons and wheel go through stepDelay(), which clamps, stores and
 * then updates slider and text; a slider move stores its value directly.
 */
#include "DialogShutDownDelay.h"
#include "ui_DialogShutDownDelay.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/LanguagePairs.h"

#include "device/MacData.h"

#include <QWheelEvent>

namespace {


int storedDelay()
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.system.shutdownDelay;
}

void storeDelay(int seconds)
{
    const auto lock = gMac.lockRecords();
    // The cast keeps the low eight bits, so callers must pass 0..255: 256 would be stored as 0.
    gMac.macRec.system.shutdownDelay = static_cast<quint8>(seconds);
}

} // namespace

DialogShutDownDelay::DialogShutDownDelay(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogShutDownDelay)
{
    // Also connects the on_..._ slots to the widgets by object name; renaming either side breaks
    // the link without a compile error.
    ui->setupUi(this);
    applyDialogFrame(this, ui->titleBar, ui->gbCon);
    ui->titleBar->setTitle(translateText(QStringLiteral("关机延时")));
    ui->hsVol->setStyleSheet(shutDownSliderStyle);
    ui->hsVol->setMaximum(255);
    ui->leVol->setStyleSheet(shutDownEditStyle);
    QFont valueFont(QStringLiteral("Microsoft YaHei"), 12);
    valueFont.setBold(true);
    ui->leVol->setFont(valueFont);
    ui->btnVolSub->setStyleSheet(shutDownStepStyle);
    ui->btnVolInc->setStyleSheet(shutDownStepStyle);
    setMouseTracking(true);
    ui->leVol->installEventFilter(this);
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
    // Without the blocker a changed value would emit valueChanged, and on_hsVol_valueChanged()
    // would write the record again from a mere display update.
    const QSignalBlocker blocker(ui->hsVol);
    ui->hsVol->setValue(seconds);
}

void DialogShutDownDelay::showValue()
{
    ui->leVol->setText(QStringLiteral("%1秒").arg(storedDelay()));
}

void DialogShutDownDelay::stepDelay(int step)
{
    // Stops at the ends instead of wrapping: 255 + 1 stays 255 and 0 - 1 stays 0.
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

bool DialogShutDownDelay::eventFilter(QObject *watched, QEvent *event)
{
    return QDialog::eventFilter(watched, event);
}

// One event is one step, whatever its size.
void DialogShutDownDelay::wheelEvent(QWheelEvent *event)
{
    // Accepted even with Ctrl held, so that the event does not travel on to a parent widget.
    event->accept();
    if (event->modifiers() & Qt::ControlModifier)
        return;
    stepDelay(event->angleDelta().y() > 0 ? 1 : -1);
}
