#pragma once

#include "app/common/PopupTimer.h"

#include <QWidget>

class DialogShowMsg;
class QTimer;

namespace Ui {
class UIMSYS;
}

// Page 4, the system page: language choice, the device-data lock and
// factory reset buttons, the upgrade log and the page's own transfer
// progress. Its commands act only while the page is idle.
class UIMSYS final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMSYS)

public:
    // Codes of sendUIMSYS_Signals_Fun_MenuOPT.
    enum MenuCode { DataLock = 100, FactoryReset = 101, MachineLock = 108 };

    explicit UIMSYS(QWidget *parent = nullptr);
    ~UIMSYS() override;

    // Shows the page again from the device data; sets its texts again when
    // the language changed since the last refresh.
    void flashPage();
    void setProgress(int percent);
    // The device has answered the end of an MCU upgrade.
    void upgradeFinished();

signals:
    void sendUIMSYS_Signals_Fun_UpdateLanguage();
    void sendUIMSYS_Signals_Fun_EFFFILEOPT(int ch);
    void sendUIMSYS_Signals_Fun_MenuOPT(int ch);

private slots:
    void on_btnLanAtuo_clicked();
    void on_btnLanCh_clicked();
    void on_btnLanEn_clicked();
    void on_btnAdvFun_2_clicked();
    void on_btnAdvFun_3_clicked();
    void on_btnAdvFun_4_clicked();
    void timeoutSlot();

private:
    // No upgrade, no transfer progress and none of the page's popups shown.
    bool isIdle() const;
    void chooseLanguage(quint16 language);
    void sendMenuCode(int code);
    void showMsg(int type, const QString &title, const QString &text);
    void translateTexts();

    Ui::UIMSYS *ui;
    DialogShowMsg *msgDialog;
    PopupTimer popupTime{nullptr};
    QTimer *timer;
    int shownLanguage = 255;
};
