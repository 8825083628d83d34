/*
 * Lists the USB devices in a drop-down and reports the user's pick: updateList() fills the rows,
 * and confirming stores the row index and emits a signal, after which chosenPath() gives the
 * device.
 */
#include "UIUSBDevSelect.h"
#include "ui_UIUSBDevSelect.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/Styles.h"

#include "device/UsbDeviceList.h"

UIUSBDevSelect::UIUSBDevSelect(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIUSBDevSelect)
{
    ui->setupUi(this);
    // A plain QWidget subclass paints no style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(deviceChooserStyle);
}

UIUSBDevSelect::~UIUSBDevSelect()
{
    delete ui;
}

// One copy of the list gives every row's name and path together.
void UIUSBDevSelect::updateList()
{
    ui->lbMsg->setText(translateText(QStringLiteral("请选择要连接的USB设备")));
    ui->lbT->setText(translateText(QStringLiteral("设备")));
    ui->cbCon->clear();
    const std::vector<HidDevInfo> devices = usbDevices();
    for (std::size_t i = 0; i < devices.size(); ++i)
        ui->cbCon->addItem(QStringLiteral("USB %1").arg(i + 1), devices[i].pathText());
    ui->cbCon->setCurrentIndex(devices.empty() ? -1 : 0);
}

QString UIUSBDevSelect::chosenPath() const
{
    return ui->cbCon->currentData().toString();
}

void UIUSBDevSelect::on_btnOK_clicked()
{
    hide();
    // Set before the signal, so receivers already read the new index; it is -1 when there are no
    // rows.
    usbDevIndex = ui->cbCon->currentIndex();
    emit usbDevSelected();
}

void UIUSBDevSelect::on_btnCanncel_clicked()
{
    hide();
}
