#pragma once

#include "screenkit/FileDialogs.h"
#include "screenkit/PopupTimer.h"
#include "scene/SceneLoader.h"

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QWidget>

class DialogACK;
class DialogInputStr;
class DialogShowMsg;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTimer;
class QWheelEvent;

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
class UIMSYS final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(UIMSYS)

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

    // A source button, its caption, the byte value it stands for and its
    // picture.
    struct SourceCell
    {
        QAbstractButton *button;
        QLabel *caption;
        int source;
        int picture;
    };
    // A source level's slider and edit and its byte in the system block.
    struct LevelPair
    {
        QSlider *slider;
        QLineEdit *edit;
        int byte;
    };
    struct FollowBox
    {
        QComboBox *box;
        int byte;
    };
    // A text of the language table that flashPage sets after a language
    // change: a label's or button's text, or item 0 of a follow box.
    struct PageText
    {
        QWidget *widget;
        const char *zh;
    };

    void collectWidgets();
    void styleFrame();
    void setUpLevels();
    void setUpButtons();
    void setUpAdvancedColumn();
    void connectNoiseGate();

    // No upgrade, no transfer progress and none of the page's dialogs or its
    // popup shown.
    bool isIdle() const;
    void showMsg(int type, const QString &title, const QString &text);
    void keepTicking();
    void sendMenuCode(int code);
    void chooseLanguage(quint16 language);
    void updateLanguageButtons();
    void chooseEffMode(int mode);
    void updateEffModeButtons();
    void updatePresetNames();
    void translateTexts();

    // User groups.
    void effOptWithId(int id);
    void highlightGroup(int id);
    void askPresetName(int id);
    void confirmDelete(int id);
    void startProgress();
    // True with a device connected; otherwise tells the user "设备未连接！".
    bool requireDevice();

    // Scene files.
    void effFileOpt(int type);
    void importSingleEff();
    void importWholeEff();
    void exportSingleEff();
    void exportWholeEff();
    QString chooseSceneFile(FileDialogs::Kind kind, const QString &caption, SceneKind scene);
    // True when the file was taken into the scene image; otherwise the user
    // is told why not.
    bool loadScene(SceneKind kind, const QString &path);
    void reportEndedWholeTransfers();

    // Firmware.
    void appendLog(const QString &text);

    void chooseMainSource(int source);
    void chooseMixSource(int source);
    void updateMainSourceButtons();
    void updateMixSourceButtons();
    void showSourceCells(const SourceCell *cells, int count, int highlighted);
    void updateOpticalCoaxial();
    void updateAutoDetect();
    void updateSourceLevels();
    void updateFollowCombos();
    void chooseFollow(int box, int index);

    void selectEdit(int item);
    void markEdited(int item);
    void stepEdit(int item, bool up);
    void commitEdit(int item);
    void commitLevel(int item);
    void moveLevelSlider(int item, int value);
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
    SourceCell mainSources[4] = {};
    SourceCell mixSources[5] = {};
    LevelPair levels[EditCount] = {};  // items 2 to 5
    FollowBox followBoxes[4] = {};
    QList<PageText> pageTexts;

    QByteArray firmwareData;  // the file loaded last, header included
    qint64 firmwareSize = 0;
    bool firmwareLoaded = false;  // it passed the header check
    // A whole-machine export or load started here whose end the user has not
    // yet been told.
    bool wholeExportPending = false;
    bool wholeWritePending = false;

    QIcon coaxialIcon;
    QIcon opticalIcon;
    QIcon autoDetectOffIcon;
    QIcon autoDetectOnIcon;
};
