#pragma once

#include <QByteArray>
#include "screenkit/PopupTimer.h"

#include "device/LinkSnapshot.h"

#include <QDialog>

class DialogShowMsg;
class QTimer;

namespace Ui {
class DialogUpgrade;
}

// The window "固件更新": loads a firmware file and upgrades the MCU or the
// DSP with it, and follows every upgrade (also one started on the system
// page) through the device's answers that the main window passes on.
class DialogUpgrade final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogUpgrade)

public:
    explicit DialogUpgrade(QWidget *parent = nullptr);
    ~DialogUpgrade() override;

    void updateLanguage();
    // One answer of the device, by its frame header, and what held when the
    // link reported it.
    void updateUI(ushort Type, ushort FrameType, ushort UserID, ushort DataType, ushort ChannelID, ushort DataID,
                  const LinkSnapshot &sent);

private slots:
    void timeoutSlot();
    void on_BtnLoad_clicked();
    void on_BtnMCU_clicked();
    void on_BtnDSP_clicked();

private:
    void startUpgrade(int item);
    void showMessage(int type, const QString &title, const QString &text);
    void appendInfo(const QString &text);
    void startBar();
    void updateProgress(int framesLeft);
    void setBar(int done, int total);

    Ui::DialogUpgrade *ui;
    QTimer *timer;
    DialogShowMsg *msgDialog;
    PopupTimer popupTime{nullptr};
    QByteArray image;  // the image of the file read last, without its header
    qint64 fileSize = 0;
    bool fileLoaded = false;
    bool msgRunning = false;  // the popup runs modally
    // The bar shows the upgrade under way, which started here or on the
    // system page; false once its end was reported.
    bool barFollowsUpgrade = false;
};
