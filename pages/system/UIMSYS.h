#pragma once

#include "SystemPageTexts.h"

#include "screenkit/PopupTimer.h"

#include <QByteArray>
#include <QWidget>

#include <memory>

class DialogACK;
class DialogInputStr;
class DialogShowMsg;
class QLineEdit;
class QTimer;
class QWheelEvent;
class SystemFirmware;
class SystemLanguage;
class SystemSceneFiles;
class SystemSources;
class SystemUserGroups;

namespace Ui {
class UIMSYS;
}

// Page 4, the system page: main and mixing source, attenuation, source
// levels and effect follow, noise gate, the user groups, scene import and
// export, language choice, the device-data lock and factory reset buttons,
// firmware loading and the MCU upgrade with its log, and the page's own
// transfer progress.
//
// Its commands act only while the page is idle (no upgrade, no transfer, none
// of its dialogs or its popup shown); the sources, sliders, follow boxes and
// switches act whenever no transfer runs. The wheel and the arrow keys step
// the edit pressed last, wherever the pointer is on the page.
//
// The page keeps its frame (busy gate, popup, refresh, the selected edit, the
// keys and the wheel) and the noise gate; the helpers beside it do the work
// of the language choice, the user groups, the scene files, the firmware and
// the source band, on the page's members.
class UIMSYS final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMSYS)
    friend class SystemFirmware;
    friend class SystemLanguage;
    friend class SystemSceneFiles;
    friend class SystemSources;
    friend class SystemUserGroups;

public:
    explicit UIMSYS(QWidget *parent = nullptr);
    ~UIMSYS() override;

    // Shows the page again from the device data; sets its texts again when
    // the language changed since the last refresh.
    void flashPage();
    void setProgress(int percent);
    // The device has acknowledged the end of an MCU upgrade.
    void upgradeFinished();
    // An MCU upgrade ended any other way: the device refused it, or the link
    // gave it up.
    void upgradeFailed();

signals:
    void sendUIMSYS_Signals_Fun_UpdateLanguage();
    void sendUIMSYS_Signals_Fun_UpdateOPT(int ch);  // never emitted
    void sendUIMSYS_Signals_Fun_EFFFILEOPT(int ch);  // never emitted
    void sendUIMSYS_Signals_Fun_MenuOPT(int ch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private slots:
    void on_btnEffCall_clicked();
    void on_btnEffSave_clicked();
    void on_btnEffDelete_clicked();
    void on_btnEff_1_clicked();
    void on_btnEff_2_clicked();
    void on_btnEff_3_clicked();
    void on_btnEff_4_clicked();
    void on_btnEff_5_clicked();
    void on_btnEff_6_clicked();
    void recInputStr(const QString &Str);
    void on_btnEff_7_clicked();
    void on_btnEff_8_clicked();
    void on_btnEff_9_clicked();
    void on_btnEff_10_clicked();
    void on_BtnLoad_clicked();
    void on_BtnMCU_clicked();
    void on_btnLanAtuo_clicked();
    void on_btnLanCh_clicked();
    void on_btnLanEn_clicked();
    void on_btnAdvFun_2_clicked();
    void on_btnAdvFun_3_clicked();
    void on_btnAdvFun_4_clicked();
    void timeoutSlot();
    void leNoise_returnPress();
    void leNoise_textChanged(const QString &edit);
    void on_MDbtn_clicked();
    void on_MBbtn_clicked();
    void on_MHbtn_clicked();
    void on_MAbtn_clicked();
    void on_ADbtn_clicked();
    void on_ABbtn_clicked();
    void on_AHbtn_clicked();
    void on_AAbtn_clicked();
    void on_CLSbtn_clicked();
    void on_horizontalSlider_valueChanged(int value);
    void on_lineEdit_returnPressed();
    void on_lineEdit_textChanged(const QString &edit);
    void on_horizontalSlider_2_valueChanged(int value);
    void on_lineEdit_2_returnPressed();
    void on_lineEdit_2_textChanged(const QString &edit);
    void on_horizontalSlider_3_valueChanged(int value);
    void on_lineEdit_3_returnPressed();
    void on_lineEdit_3_textChanged(const QString &edit);
    void on_horizontalSlider_4_valueChanged(int value);
    void on_lineEdit_4_returnPressed();
    void on_lineEdit_4_textChanged(const QString &edit);
    void on_horizontalSlider_5_valueChanged(int value);
    void on_lineEdit_5_returnPressed();
    void on_lineEdit_5_textChanged(const QString &edit);
    void on_comboBox_currentIndexChanged(int index);
    void on_comboBox_2_currentIndexChanged(int index);
    void on_comboBox_3_currentIndexChanged(int index);
    void on_comboBox_4_currentIndexChanged(int index);
    void on_btnOCSelect_clicked();
    void on_btnOCSelect_2_clicked();

private:
    // The edits whose value the wheel and the arrow keys step, by item.
    enum EditItem {
        NoiseEdit,
        AttenuationEdit,
        DigitalLevelEdit,
        HighLevelEdit,
        AuxLevelEdit,
        BluetoothLevelEdit,
        EditCount
    };
    static constexpr int noEdit = 255;

    void collectWidgets();
    void styleFrame();
    void setUpButtons();
    void setUpAdvancedColumn();
    void connectNoiseGate();

    // No upgrade, no transfer progress and none of the page's dialogs or its
    // popup shown.
    bool isIdle() const;
    void showMsg(int type, const QString &title, const QString &text);
    void keepTicking();
    void sendMenuCode(int code);
    void updateLanguageButtons();
    void chooseEffMode(int mode);
    void updateEffModeButtons();
    void updatePresetNames();

    // User groups.
    void effOptWithId(int id);
    void askPresetName(int id);
    void startProgress();
    // True with a device connected; otherwise tells the user "设备未连接！".
    bool requireDevice();

    // Scene files.
    void effFileOpt(int type);
    void importSingleEff();
    void importWholeEff();
    void exportSingleEff();
    void exportWholeEff();
    void reportEndedWholeTransfers();

    // Firmware.
    void appendLog(const QString &text);

    void updateMainSourceButtons();
    void updateMixSourceButtons();
    void updateOpticalCoaxial();
    void updateAutoDetect();
    void updateSourceLevels();
    void updateFollowCombos();

    void selectEdit(int item);
    void markEdited(int item);
    void stepEdit(int item, bool up);
    void commitEdit(int item);
    void stepAttenuation(bool up);
    void stepSourceLevel(int item, bool up);
    void updateNoiseGateText();
    void stepNoiseGate(bool up);

    Ui::UIMSYS *ui;
    DialogShowMsg *msgDialog = nullptr;
    DialogInputStr *nameDialog = nullptr;
    DialogACK *ackDialog = nullptr;
    QTimer *timer = nullptr;
    PopupTimer popupTime{nullptr};

    bool edited[EditCount] = {};  // typed since the last commit on focus loss
    int curEdit = noEdit;         // the edit the wheel and arrow keys step
    int effGroup = 0;             // the group of the latest group click
    int effMode = 1;              // what a group click does: 0 recall, 1 save, 2 delete
    int shownLanguage = 255;      // the language of the texts on the page

    QLineEdit *edits[EditCount] = {};

    QByteArray firmwareData;  // the file loaded last, header included
    qint64 firmwareSize = 0;
    bool firmwareLoaded = false;  // it passed the header check

    SystemPageTexts pageTexts;
    std::unique_ptr<SystemLanguage> languageChoice;
    std::unique_ptr<SystemUserGroups> userGroups;
    std::unique_ptr<SystemSceneFiles> sceneFiles;
    std::unique_ptr<SystemFirmware> firmware;
    std::unique_ptr<SystemSources> sources;
};
