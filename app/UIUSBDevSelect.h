#pragma once

#include <QWidget>

namespace Ui {
class UIUSBDevSelect;
}

// The panel in which the user picks one of several devices found on USB:
// a drop-down of "USB 1", "USB 2", ... and the buttons to confirm or cancel.
// Each row keeps the path of its device, so the choice still names the same
// device if the scan changes the list while the panel is open.
class UIUSBDevSelect final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIUSBDevSelect)

public:
    explicit UIUSBDevSelect(QWidget *parent = nullptr);
    ~UIUSBDevSelect() override;

    // Refills the rows from the devices of the last scan, the first selected.
    void updateList();
    // The path of the device in the selected row; empty without rows.
    QString chosenPath() const;

signals:
    // The choice: the row's position in usbDevIndex, its path in chosenPath().
    void usbDevSelected();

private slots:
    void on_btnOK_clicked();
    void on_btnCanncel_clicked();

private:
    Ui::UIUSBDevSelect *ui;
};
