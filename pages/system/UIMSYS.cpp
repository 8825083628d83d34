#include "UIMSYS.h"
#include "ui_UIMSYS.h"

#include "FirmwareFile.h"
#include "SystemLocale.h"
#include "SystemValues.h"
#include "UpgradeLog.h"

#include "screenkit/DialogACK.h"
#include "screenkit/DialogInputStr.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/LastFileFolder.h"
#include "screenkit/MenuCodes.h"
#include "screenkit/PageInput.h"
#include "screenkit/PresetCaption.h"
#include "screenkit/SaveOutcomeText.h"
#include "screenkit/SceneFileChoice.h"
#include "screenkit/Styles.h"

#include "device/BlockDecoder.h"
#include "device/DeviceCommands.h"
#include "device/FirmwareUpgrade.h"
#include "device/FrameFormat.h"
#include "device/GroupNames.h"
#include "device/MacData.h"
#include "device/SystemBytes.h"
#include "device/TransferProgress.h"
#include "device/WholeMachineExport.h"
#include "device/WholeMachineWrite.h"
#include "device/LogCategories.h"
#include "scene/SceneApply.h"
#include "scene/SceneWriter.h"

#include <QKeyEvent>
#include <QRegExpValidator>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>

namespace {

// Bytes of the system block that the page edits.
constexpr int mainSourceByte = offsetof(SysData, mainSource);
constexpr int noiseGateByte = offsetof(SysData, noiseGate);
constexpr int digitalInputByte = offsetof(SysData, shutdownDelay);  // 0 coaxial, else optical
constexpr int autoDetectByte = offsetof(SysData, mixAutoDetect);     // 0: the attenuation is read-only
constexpr int mixSourceByte = offsetof(SysData, mixSource);
constexpr int attenuationByte = offsetof(SysData, mainAtten);        // shown as 100 minus the byte
constexpr int followByte = offsetof(SysData, effFollow);             // + main source
constexpr int levelByte = offsetof(SysData, srcLevel);               // + main source

constexpr int highestLevel = 100;
constexpr int mixSourceOff = 255;
// A main source that the device reports but the page never writes.
constexpr int reportedOnlySource = 5;
constexpr quint16 systemPageArea = 8;
constexpr int progressMaximum = 100;
constexpr int versionDigitsShown = 5;

enum EffMode { RecallMode = 0, SaveMode = 1, DeleteMode = 2 };


SysData systemBlock()
{
    const auto lock = gMac.lockRecords();
    return gMac.macRec.system;
}

// One step of a 0..100 byte from its stored value, in one hold.
void stepSystemByte(int offset, bool up)
{
    const auto lock = gMac.lockRecords();
    quint8 &byte = gMac.macRec.system.bytes()[offset];
    byte = static_cast<quint8>(steppedValue(byte, up, 0, highestLevel));
}

QString percentText(int percent)
{
    return QStringLiteral("%1%").arg(percent);
}

QString tipTitle()
{
    return translateText(QStringLiteral("提示"));
}

} // namespace

UIMSYS::UIMSYS(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMSYS)
{
    ui->setupUi(this);
    collectWidgets();
    ui->btnAdvFun_2->hide();  // the machine lock is never offered

    ackDialog = new DialogACK(this);
    msgDialog = new DialogShowMsg(this);
    nameDialog = new DialogInputStr(this);
    connect(nameDialog, &DialogInputStr::sendOKMsg, this, &UIMSYS::recInputStr);
    popupTime = PopupTimer(msgDialog);

    styleFrame();
    setUpLevels();
    setUpButtons();
    setUpAdvancedColumn();
    // The bar shows progress and takes no input.
    ui->hsProgress->setStyleSheet(progressBarStyle);
    ui->hsProgress->setMaximum(progressMaximum);
    ui->hsProgress->setValue(0);
    ui->hsProgress->setEnabled(false);
    connectNoiseGate();
    effMode = SaveMode;
    updateEffModeButtons();

    timer = new QTimer(this);
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, &UIMSYS::timeoutSlot);
    timer->start();
}

UIMSYS::~UIMSYS()
{
    delete ui;
}

// ---------------------------------------------------------------- construction

// The page's tables of widgets, in the form's order.
void UIMSYS::collectWidgets()
{
    edits[NoiseEdit] = ui->leNoise;
    edits[AttenuationEdit] = ui->lineEdit;
    levels[DigitalLevelEdit] = {ui->horizontalSlider_2, ui->lineEdit_2, levelByte + 0};
    levels[HighLevelEdit] = {ui->horizontalSlider_3, ui->lineEdit_3, levelByte + 1};
    levels[AuxLevelEdit] = {ui->horizontalSlider_4, ui->lineEdit_4, levelByte + 3};
    levels[BluetoothLevelEdit] = {ui->horizontalSlider_5, ui->lineEdit_5, levelByte + 2};
    for (int item = DigitalLevelEdit; item < EditCount; ++item)
        edits[item] = levels[item].edit;

    mainSources[0] = {ui->MDbtn, ui->label_4, 0, SrcDigital};
    mainSources[1] = {ui->MHbtn, ui->label_6, 1, SrcHighLevel};
    mainSources[2] = {ui->MAbtn, ui->label_7, 3, SrcAux};
    mainSources[3] = {ui->MBbtn, ui->label_5, 2, SrcBluetoothOtg};
    mixSources[0] = {ui->ADbtn, ui->label_8, 0, SrcDigital};
    mixSources[1] = {ui->AHbtn, ui->label_10, 1, SrcHighLevel};
    mixSources[2] = {ui->AAbtn, ui->label_11, 3, SrcAux};
    mixSources[3] = {ui->ABbtn, ui->label_9, 2, SrcBluetooth};
    mixSources[4] = {ui->CLSbtn, ui->label_12, mixSourceOff, SrcClose};

    followBoxes[0] = {ui->comboBox, followByte + 2};
    followBoxes[1] = {ui->comboBox_2, followByte + 1};
    followBoxes[2] = {ui->comboBox_3, followByte + 3};
    followBoxes[3] = {ui->comboBox_4, followByte + 0};

    pageTexts = {
        {ui->lbMACTitle, langText("设备型号：")},
        {ui->lbSWVTitle, langText("软件版本：")},
        {ui->lbHDVTitle, langText("固件版本：")},
        {ui->lbCPYTitle, langText("软件版权：")},
        {ui->lbEffTitle, langText("机器内置音效")},
        {ui->lbEffFileTitle, langText("音效导入导出")},
        {ui->lbUpdateTitle, langText("固件升级")},
        {ui->lbLanTitle, langText("语言选择")},
        {ui->lbAdvTitle, langText("高级功能")},
        {ui->btnEffCall, langText("调用")},
        {ui->btnEffSave, langText("保存")},
        {ui->btnEffDelete, langText("删除")},
        {ui->btnLanAtuo, langText("自动")},
        {ui->btnLanCh, langText("中文")},
        {ui->btnLanEn, langText("英文")},
        {ui->BtnLoad, langText("加载固件")},
        {ui->BtnMCU, langText("升级")},
        {ui->btnEff_7, langText("导入单组音效")},
        {ui->btnEff_8, langText("导入整机音效")},
        {ui->btnEff_9, langText("导出单组音效")},
        {ui->btnEff_10, langText("导出整机音效")},
        {ui->lbNoise, langText("噪声门限")},
        {ui->btnAdvFun_2, langText("机器锁定")},
        {ui->btnAdvFun_3, langText("音效加密")},
        {ui->btnAdvFun_4, langText("恢复出厂设置")},
        {ui->label_4, langText("数字")},
        {ui->label_5, langText("蓝牙/OTG")},
        {ui->label_6, langText("高电平")},
        {ui->label_7, langText("低电平")},
        {ui->label_8, langText("数字")},
        {ui->label_9, langText("蓝牙/OTG")},
        {ui->label_10, langText("高电平")},
        {ui->label_11, langText("低电平")},
        {ui->label, langText("主音源选择")},
        {ui->label_3, langText("混音音源选择")},
        {ui->label_12, langText("关闭")},
        {ui->label_2, langText("主音源衰减量")},
        {ui->label_13, langText("音效跟随")},
        {ui->label_14, langText("音效跟随")},
        {ui->label_15, langText("音效跟随")},
        {ui->label_16, langText("音效跟随")},
        {ui->label_17, langText("混音音源自动检测")},
        {ui->comboBox, langText("关闭")},
        {ui->comboBox_2, langText("关闭")},
        {ui->comboBox_3, langText("关闭")},
        {ui->comboBox_4, langText("关闭")},
    };
}

void UIMSYS::styleFrame()
{
    ui->tbProgramInfo->setStyleSheet(upgradeLogStyle);
    for (QComboBox *box : {ui->comboBox, ui->comboBox_2, ui->comboBox_3, ui->comboBox_4})
        box->setStyleSheet(sysFollowComboStyle);
    for (QLabel *title : {ui->lbMACTitle, ui->lbSWVTitle, ui->lbHDVTitle, ui->lbCPYTitle, ui->lbMAC, ui->lbSWV,
                          ui->lbHDV, ui->lbCPY, ui->lbEffTitle, ui->lbEffFileTitle, ui->lbLanTitle, ui->lbUpdateTitle,
                          ui->lbAdvTitle, ui->label, ui->label_2, ui->label_3, ui->label_4, ui->label_5, ui->label_6,
                          ui->label_7, ui->label_8, ui->label_9, ui->label_10, ui->label_11, ui->label_12,
                          ui->label_13, ui->label_14, ui->label_15, ui->label_16, ui->label_17})
        title->setStyleSheet(sysGreyTextStyle);
    ui->gbCon->setStyleSheet(sysGroupFrameStyle);
    for (QWidget *band : {ui->gbSysFun_1, ui->gbSysFun_4, ui->groupBox_3})
        band->setStyleSheet(sysBlackBandStyle);
    for (QWidget *band : {ui->gbSysFun_2, ui->gbSysFun_3, ui->gbSysAdvFun_1, ui->gbSysAdvFun_2, ui->gbSysAdvFun_3,
                          ui->groupBox_34, ui->groupBox_50, ui->groupBox_54, ui->groupBox_36, ui->groupBox_35,
                          ui->groupBox_37})
        band->setStyleSheet(sysDarkBandStyle);
    for (QFrame *line : {ui->line, ui->line_2}) {
        line->setFrameShape(QFrame::VLine);
        line->setFixedWidth(1);
        line->setStyleSheet(sysLineStyle);
    }
    for (QWidget *language : {ui->btnLanAtuo, ui->btnLanCh, ui->btnLanEn})
        language->setStyleSheet(sysLanguageNormalStyle);

    coaxialIcon = QIcon(QStringLiteral(":/images/switchL.png"));
    opticalIcon = QIcon(QStringLiteral(":/images/switchR.png"));
    autoDetectOffIcon = QIcon(QStringLiteral(":/images/switch1_normal.png"));
    autoDetectOnIcon = QIcon(QStringLiteral(":/images/switch1_press.png"));
    for (QWidget *clear : std::initializer_list<QWidget *>{ui->lbCol, ui->lbCol_2, ui->lbCol_3, ui->lbCol_4,
                                                           ui->btnOCSelect, ui->btnOCSelect_2})
        clear->setStyleSheet(clearStyle);
    ui->btnOCSelect->setIcon(coaxialIcon);
    ui->btnOCSelect->setIconSize(QSize(28, 14));
}

void UIMSYS::setUpLevels()
{
    const auto setUpSlider = [](QSlider *slider) {
        slider->setStyleSheet(sysLevelSliderStyle);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setRange(0, highestLevel);
    };
    const auto setUpEdit = [this](QLineEdit *edit, QValidator *validator, int maxLength) {
        edit->setStyleSheet(sysLevelEditStyle);
        edit->installEventFilter(this);
        edit->setFrame(false);
        edit->setValidator(validator);
        edit->setMaxLength(maxLength);
    };
    setUpSlider(ui->horizontalSlider);
    setUpEdit(ui->lineEdit, new QRegExpValidator(QRegExp(QStringLiteral("[%0-9]+$")), this), 4);
    auto *digits = new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), this);
    for (int item = DigitalLevelEdit; item < EditCount; ++item) {
        setUpSlider(levels[item].slider);
        setUpEdit(levels[item].edit, digits, 3);
    }
}

// The about labels, the firmware, group and scene-file buttons.
void UIMSYS::setUpButtons()
{
    ui->lbMAC->setText(QStringLiteral("TALVEK55R"));
    ui->lbSWV->setText(QStringLiteral("1.0.251208.0"));
    ui->lbHDV->setText(QString::fromLatin1(firmwareFamilyText));
    ui->lbCPY->setText(QStringLiteral("© TALVEK55R"));
    ui->BtnLoad->setStyleSheet(sysFirmwareButtonStyle);
    ui->BtnMCU->setStyleSheet(sysFirmwareButtonStyle);
    for (QPushButton *group : {ui->btnEff_1, ui->btnEff_2, ui->btnEff_3, ui->btnEff_4, ui->btnEff_5, ui->btnEff_6})
        group->setStyleSheet(sysEffNormalStyle);
    for (QPushButton *file : {ui->btnEff_7, ui->btnEff_8, ui->btnEff_9, ui->btnEff_10}) {
        file->setStyleSheet(sysEffFileNormalStyle);
        file->installEventFilter(this);
    }
    for (QPushButton *advanced : {ui->btnAdvFun_2, ui->btnAdvFun_3, ui->btnAdvFun_4})
        advanced->installEventFilter(this);
}

void UIMSYS::setUpAdvancedColumn()
{
    ui->leNoise->setMaxLength(6);
    ui->leNoise->setFrame(false);
    ui->lbNoise->setStyleSheet(clearStyle);
    ui->leNoise->setStyleSheet(sysNoiseEditStyle);
    ui->gbNoise->setStyleSheet(sysNoiseBoxStyle);
    ui->btnAdvFun_2->setStyleSheet(sysAdvNormalStyles[0]);
    ui->btnAdvFun_3->setStyleSheet(sysAdvNormalStyles[1]);
    ui->btnAdvFun_4->setStyleSheet(sysAdvNormalStyles[2]);

    const QFont font = yaHeiFont(gMac.var.fontPixelSize);
    for (QWidget *text : std::initializer_list<QWidget *>{
             ui->lbCPY, ui->lbCPYTitle, ui->lbHDV, ui->lbHDVTitle, ui->lbMAC, ui->lbMACTitle, ui->lbSWV,
             ui->lbSWVTitle, ui->lbEffTitle, ui->lbEffFileTitle, ui->lbUpdateTitle, ui->lbLanTitle, ui->lbAdvTitle,
             ui->btnLanCh, ui->btnLanEn, ui->btnLanAtuo})
        text->setFont(font);
}

void UIMSYS::connectNoiseGate()
{
    ui->leNoise->installEventFilter(this);
    ui->leNoise->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[-.dB0-9]+$")), this));
    connect(ui->leNoise, &QLineEdit::returnPressed, this, &UIMSYS::leNoise_returnPress);
    connect(ui->leNoise, &QLineEdit::textChanged, this, &UIMSYS::leNoise_textChanged);
}

// ---------------------------------------------------------------- refresh

void UIMSYS::flashPage()
{
    ui->hsProgress->setValue(0);
    updatePresetNames();
    updateLanguageButtons();
    updateNoiseGateText();
    updateSourceLevels();
    updateOpticalCoaxial();
    updateAutoDetect();
    QString version;
    {
        const auto lock = gMac.lockRecords();
        version = gMac.var.mcuVersionText;
    }
    ui->lbHDV->setText(version.right(versionDigitsShown));
    updateMainSourceButtons();
    updateMixSourceButtons();
    if (gMac.var.language != shownLanguage) {
        shownLanguage = gMac.var.language;
        translateTexts();
    }
    updateFollowCombos();
}

void UIMSYS::translateTexts()
{
    for (const PageText &text : qAsConst(pageTexts)) {
        const QString shown = translateText(QString::fromUtf8(text.zh));
        if (auto *label = qobject_cast<QLabel *>(text.widget))
            label->setText(shown);
        else if (auto *button = qobject_cast<QAbstractButton *>(text.widget))
            button->setText(shown);
        else if (auto *box = qobject_cast<QComboBox *>(text.widget))
            box->setItemText(0, shown);
    }
}

void UIMSYS::setProgress(int percent)
{
    ui->hsProgress->setValue(percent);
}

void UIMSYS::upgradeFinished()
{
    const QString text = translateText(QStringLiteral("升级完成！"));
    showMsg(0, tipTitle(), text);
    appendLog(text);
}

// Also closes the warning that stayed up through the upgrade, so the page
// is free again.
void UIMSYS::upgradeFailed()
{
    const QString text = translateText(QStringLiteral("本次升级失败！"));
    showMsg(0, tipTitle(), text);
    appendLog(text);
}

// ---------------------------------------------------------------- busy gate and popup

bool UIMSYS::isIdle() const
{
    return !gMac.var.upgradeRunning && !gMac.var.progressShown && nameDialog->isHidden() && msgDialog->isHidden()
        && ackDialog->isHidden();
}

void UIMSYS::showMsg(int type, const QString &title, const QString &text)
{
    popupTime.show(type, title, text);
}

// A message whose time runs out during an upgrade stays up until one shown
// after the upgrade has had its 2 s.
void UIMSYS::timeoutSlot()
{
    popupTime.tick(gMac.var.upgradeRunning);
    reportEndedWholeTransfers();
}

// ---------------------------------------------------------------- advanced buttons

void UIMSYS::on_btnAdvFun_2_clicked()
{
    sendMenuCode(MenuMachineLock);
}

void UIMSYS::on_btnAdvFun_3_clicked()
{
    sendMenuCode(MenuDataLock);
}

void UIMSYS::on_btnAdvFun_4_clicked()
{
    sendMenuCode(MenuFactoryReset);
}

void UIMSYS::sendMenuCode(int code)
{
    if (isIdle())
        emit sendUIMSYS_Signals_Fun_MenuOPT(code);
}

// ---------------------------------------------------------------- language

void UIMSYS::on_btnLanAtuo_clicked()
{
    if (!isIdle())
        return;
    if (gMac.var.languageAuto) {
        gMac.var.languageAuto = 0;
    } else {
        gMac.var.languageAuto = 1;
        const QString systemLanguage = systemLocaleName();
        qCDebug(lcScreens).noquote() << "System Language:" + systemLanguage;
        gMac.var.language = systemLanguage == QLatin1String("zh_CN") ? 0 : 1;
    }
    updateLanguageButtons();
    emit sendUIMSYS_Signals_Fun_UpdateLanguage();
}

void UIMSYS::on_btnLanCh_clicked()
{
    chooseLanguage(0);
}

void UIMSYS::on_btnLanEn_clicked()
{
    chooseLanguage(1);
}

// Emits even when the choice stays, so the settings are written each time.
void UIMSYS::chooseLanguage(quint16 language)
{
    if (!isIdle())
        return;
    gMac.var.languageAuto = 0;
    gMac.var.language = language;
    updateLanguageButtons();
    emit sendUIMSYS_Signals_Fun_UpdateLanguage();
}

void UIMSYS::updateLanguageButtons()
{
    const bool automatic = gMac.var.languageAuto == 1;
    const quint16 language = gMac.var.language;
    const auto mark = [](QWidget *button, bool selected) {
        showStyle(button, selected ? sysLanguageSelectedStyle : sysLanguageNormalStyle);
    };
    mark(ui->btnLanAtuo, automatic);
    mark(ui->btnLanCh, !automatic && language == 0);
    mark(ui->btnLanEn, !automatic && language == 1);
}

// ---------------------------------------------------------------- user-group modes and captions

void UIMSYS::on_btnEffCall_clicked()
{
    chooseEffMode(RecallMode);
}

void UIMSYS::on_btnEffSave_clicked()
{
    chooseEffMode(SaveMode);
}

void UIMSYS::on_btnEffDelete_clicked()
{
    chooseEffMode(DeleteMode);
}

void UIMSYS::chooseEffMode(int mode)
{
    if (!isIdle())
        return;
    effMode = mode;
    updateEffModeButtons();
}

// Also clears the highlight of the group clicked last.
void UIMSYS::updateEffModeButtons()
{
    highlightGroup(0);
    showStyle(ui->btnEffCall, effMode == RecallMode ? sysModeCallSelectedStyle : sysModeCallNormalStyle);
    showStyle(ui->btnEffSave, effMode == SaveMode ? sysModeSaveSelectedStyle : sysModeSaveNormalStyle);
    showStyle(ui->btnEffDelete, effMode == DeleteMode ? sysModeDeleteSelectedStyle : sysModeDeleteNormalStyle);
}

// A group's name, or "预置n" for a group without one, on its button and as
// item n of the four follow boxes.
void UIMSYS::updatePresetNames()
{
    constexpr int groups = 6;
    QString names[groups];
    {
        const auto lock = gMac.lockRecords();
        for (int n = 1; n <= groups; ++n)
            names[n - 1] = gMac.macRec.groupNameStr[n];
    }
    QPushButton *const buttons[groups] = {ui->btnEff_1, ui->btnEff_2, ui->btnEff_3,
                                          ui->btnEff_4, ui->btnEff_5, ui->btnEff_6};
    for (int n = 1; n <= groups; ++n) {
        const QString caption = presetCaption(n, names[n - 1]);
        buttons[n - 1]->setText(caption);
        for (const FollowBox &follow : followBoxes)
            follow.box->setItemText(n, caption);
    }
}

// ---------------------------------------------------------------- user groups

void UIMSYS::on_btnEff_1_clicked()
{
    effOptWithId(1);
}

void UIMSYS::on_btnEff_2_clicked()
{
    effOptWithId(2);
}

void UIMSYS::on_btnEff_3_clicked()
{
    effOptWithId(3);
}

void UIMSYS::on_btnEff_4_clicked()
{
    effOptWithId(4);
}

void UIMSYS::on_btnEff_5_clicked()
{
    effOptWithId(5);
}

void UIMSYS::on_btnEff_6_clicked()
{
    effOptWithId(6);
}

// The clicked group stays highlighted also when its save or delete is then
// cancelled; a refused click (no device) changes no highlight.
void UIMSYS::effOptWithId(int id)
{
    if (!isIdle())
        return;
    effGroup = id;
    qCDebug(lcScreens).noquote() << "effOptWithId:" << id << ",OPT:" << effMode << ",group:" << id;
    if (!requireDevice())
        return;
    highlightGroup(id);
    switch (effMode) {
    case RecallMode:
        recallEffectGroup(id);
        startProgress();
        gMac.var.curGroup = id;
        break;
    case SaveMode:
        askPresetName(id);
        break;
    case DeleteMode:
        confirmDelete(id);
        break;
    default:
        break;
    }
}

// Group 0 highlights none.
void UIMSYS::highlightGroup(int id)
{
    QPushButton *const groups[] = {ui->btnEff_1, ui->btnEff_2, ui->btnEff_3,
                                   ui->btnEff_4, ui->btnEff_5, ui->btnEff_6};
    for (int n = 1; n <= int(std::size(groups)); ++n)
        showStyle(groups[n - 1], n == id ? sysEffSelectedStyle : sysEffNormalStyle);
}

// The dialog is not modal: while it shows the page takes no command, and
// its name arrives through recInputStr.
void UIMSYS::askPresetName(int id)
{
    if (!requireDevice())
        return;
    QString name;
    {
        const auto lock = gMac.lockRecords();
        name = gMac.macRec.groupNameStr[id];
    }
    nameDialog->show();
    nameDialog->setSlot(id);
    nameDialog->setText(name);
}

void UIMSYS::confirmDelete(int id)
{
    ackDialog->setMessage(1, tipTitle(), translateText(QStringLiteral("是否删除此组场景！")));
    if (ackDialog->exec() != DialogACK::Confirmed)
        return;
    deleteEffectGroup(id);
    updatePresetNames();
}

// The name is kept as the device will: the 16 bytes of its GB2312 form, and
// as text what those bytes read back. Saved also when the device went while
// the dialog was open; the save then queues nothing.
void UIMSYS::recInputStr(const QString &Str)
{
    const int group = effGroup;
    if (!Str.isEmpty()) {
        storeGroupName(group, Str);
        updatePresetNames();
    }
    saveEffectGroup(group);
    startProgress();
}

// A transfer the device finished before it could be followed shows as done.
void UIMSYS::startProgress()
{
    const bool over = startTransferProgress() == TransferStart::AlreadyOver;
    ui->hsProgress->setValue(over ? progressMaximum : 0);
}

bool UIMSYS::requireDevice()
{
    if (gMac.var.usbConnected)
        return true;
    showMsg(2, tipTitle(), translateText(QStringLiteral("设备未连接！")));
    return false;
}

// ---------------------------------------------------------------- scene files

void UIMSYS::on_btnEff_7_clicked()
{
    effFileOpt(SceneLoadSingle);
}

void UIMSYS::on_btnEff_8_clicked()
{
    effFileOpt(SceneLoadWhole);
}

void UIMSYS::on_btnEff_9_clicked()
{
    effFileOpt(SceneSaveSingle);
}

void UIMSYS::on_btnEff_10_clicked()
{
    effFileOpt(SceneSaveWhole);
}

void UIMSYS::effFileOpt(int type)
{
    if (!isIdle())
        return;
    switch (type) {
    case SceneLoadSingle:
        importSingleEff();
        break;
    case SceneLoadWhole:
        importWholeEff();
        break;
    case SceneSaveSingle:
        exportSingleEff();
        break;
    case SceneSaveWhole:
        exportWholeEff();
        break;
    default:
        break;
    }
}

QString UIMSYS::chooseSceneFile(FileDialogs::Kind kind, const QString &caption, SceneKind scene)
{
    return ::chooseSceneFile(this, kind, caption, scene);
}

bool UIMSYS::loadScene(SceneKind kind, const QString &path)
{
    return loadChosenSceneFile(kind, path, [this](int type, const QString &title, const QString &text) {
        showMsg(type, title, text);
    });
}

// Without a device the scene goes into the working copy alone.
void UIMSYS::importSingleEff()
{
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Open, translateText(QStringLiteral("导入单组音效")), SceneKind::Single);
    if (path.isEmpty())
        return;
    qCDebug(lcScreens).noquote() << "filename->" << path;
    if (!loadScene(SceneKind::Single, path))
        return;
    sendSystemBlock5ClearMute();
    applySingleScene();
    sendSystemBlock5();
    flashPage();
    if (gMac.var.usbConnected)
        startProgress();
    else
        showMsg(0, tipTitle(), translateText(QStringLiteral("加载成功！")));
}

// The device may have gone while the dialog was open.
void UIMSYS::importWholeEff()
{
    if (!requireDevice())
        return;
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Open, translateText(QStringLiteral("导入整机音效")), SceneKind::Whole);
    if (path.isEmpty() || !requireDevice())
        return;
    if (!loadScene(SceneKind::Whole, path))
        return;
    sendSystemBlock5ClearMute();
    applyWholeScene();
    wholeWritePending = wholeWriteOutcome() == WholeWriteOutcome::Writing;
    flashPage();
    startProgress();
    emit sendUIMSYS_Signals_Fun_UpdateLanguage();
}

void UIMSYS::exportSingleEff()
{
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Save, translateText(QStringLiteral("导出单组音效")), SceneKind::Single);
    if (path.isEmpty())
        return;
    qCDebug(lcScreens).noquote() << "导出单组音效:" << path;
    showMsg(0, tipTitle(), saveOutcomeText(writeSingleSceneFile(path)));
}

// The file is written once the last group has arrived, apart from the link;
// the timer tells the user how the export ended.
void UIMSYS::exportWholeEff()
{
    if (!requireDevice())
        return;
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Save, translateText(QStringLiteral("导出整机音效")), SceneKind::Whole);
    if (path.isEmpty() || !requireDevice())
        return;
    qCDebug(lcScreens).noquote() << "保存整机场景:" << path;
    readWholeMachineInto(path);
    wholeExportPending = true;
    startProgress();
    emit sendUIMSYS_Signals_Fun_UpdateLanguage();
}

// A whole-machine load cut off by the end of the connection has failed; one
// that was written says nothing (the progress showed it).
void UIMSYS::reportEndedWholeTransfers()
{
    const WholeExportOutcome exported = wholeExportOutcome();
    if (wholeExportPending && exported != WholeExportOutcome::Reading) {
        wholeExportPending = false;
        const QString text = wholeExportOutcomeText(exported);
        if (!text.isEmpty())
            showMsg(0, tipTitle(), text);
    }
    const WholeWriteOutcome written = wholeWriteOutcome();
    if (wholeWritePending && written != WholeWriteOutcome::Writing) {
        wholeWritePending = false;
        if (written == WholeWriteOutcome::Interrupted)
            showMsg(0, tipTitle(), translateText(QStringLiteral("加载失败！")));
    }
}

// ---------------------------------------------------------------- firmware

// Loading needs no device; only a file with the MCU header and an image
// after it can be sent.
void UIMSYS::on_BtnLoad_clicked()
{
    if (!isIdle())
        return;
    const QString path = chooseFileFromLastFolder(this, FileDialogs::Kind::Open,
                                                  translateText(QStringLiteral("读取文件")),
                                                  translateText(QStringLiteral("程序文件(*.bin *.BIN)")));
    if (path.isEmpty())
        return;
    const FirmwareFile file = readFirmwareFile(path, ui->tbProgramInfo, [this](const QString &line) {
        appendLog(line);
    });
    if (file.status == FirmwareFile::Status::Unreadable) {
        firmwareLoaded = false;
        showMsg(0, translateText(QStringLiteral("打开失败")),
                translateText(QStringLiteral("抱歉!未能打开此文件, 这可能是由于没有足够的权限造成的。")));
        return;
    }
    firmwareSize = file.size;
    firmwareData = file.bytes;
    firmwareLoaded = file.status == FirmwareFile::Status::Read && file.hasMcuHeader();
    if (!firmwareLoaded)
        showMsg(0, tipTitle(), translateText(QStringLiteral("Bin 文件错误！")));
}

// The loaded file stays, so a later click sends it again.
void UIMSYS::on_BtnMCU_clicked()
{
    if (!isIdle())
        return;
    if (!firmwareLoaded) {
        showMsg(0, tipTitle(), translateText(QStringLiteral("未加载程序！")));
        return;
    }
    if (!gMac.var.usbConnected) {
        ui->hsProgress->setMaximum(progressMaximum);
        ui->hsProgress->setValue(0);
        requireDevice();
        return;
    }
    {
        const auto lock = gMac.lockRecords();
        gMac.var.firmwareImage = firmwareData.mid(FirmwareFile::headerSize);
    }
    syncProgramPackage(Frame::MCU_UPGRADE_PACKET);
    showMsg(0, tipTitle(), translateText(QStringLiteral("升级时间较长，请勿断电！")));
    startProgress();
}

void UIMSYS::appendLog(const QString &text)
{
    appendLogLine(ui->tbProgramInfo, text);
}

// ---------------------------------------------------------------- sources

void UIMSYS::on_MDbtn_clicked()
{
    chooseMainSource(0);
}

void UIMSYS::on_MBbtn_clicked()
{
    chooseMainSource(2);
}

void UIMSYS::on_MHbtn_clicked()
{
    chooseMainSource(1);
}

void UIMSYS::on_MAbtn_clicked()
{
    chooseMainSource(3);
}

void UIMSYS::on_ADbtn_clicked()
{
    chooseMixSource(0);
}

// Bluetooth cannot mix into a main source that the device reports as 5.
void UIMSYS::on_ABbtn_clicked()
{
    if (systemByte(mainSourceByte) == reportedOnlySource)
        return;
    chooseMixSource(2);
}

void UIMSYS::on_AHbtn_clicked()
{
    chooseMixSource(1);
}

void UIMSYS::on_AAbtn_clicked()
{
    chooseMixSource(3);
}

void UIMSYS::on_CLSbtn_clicked()
{
    chooseMixSource(mixSourceOff);
}

void UIMSYS::chooseMainSource(int source)
{
    if (pageInputBlocked())
        return;
    setSystemByte(mainSourceByte, static_cast<quint8>(source));
    updateMainSourceButtons();
}

void UIMSYS::chooseMixSource(int source)
{
    if (pageInputBlocked())
        return;
    setSystemByte(mixSourceByte, static_cast<quint8>(source));
    updateMixSourceButtons();
}

// An unknown main source lights the digital button.
void UIMSYS::updateMainSourceButtons()
{
    const int source = systemByte(mainSourceByte);
    int lit = 0;
    for (int i = 0; i < 4; ++i) {
        if (mainSources[i].source == source)
            lit = i;
    }
    showSourceCells(mainSources, 4, lit);
}

// An unknown mixing source, as 255, lights the off button.
void UIMSYS::updateMixSourceButtons()
{
    const int source = systemByte(mixSourceByte);
    int lit = 4;
    for (int i = 0; i < 4; ++i) {
        if (mixSources[i].source == source)
            lit = i;
    }
    showSourceCells(mixSources, 5, lit);
}

void UIMSYS::showSourceCells(const SourceCell *cells, int count, int highlighted)
{
    for (int i = 0; i < count; ++i) {
        const SourceCell &cell = cells[i];
        const bool lit = i == highlighted;
        showStyle(cell.button, lit ? sysSourceSelectedStyles[cell.picture] : sysSourceNormalStyles[cell.picture]);
        showStyle(cell.caption, lit ? sysSelectedLabelStyle : sysGreyTextStyle);
    }
}

// ---------------------------------------------------------------- switches

void UIMSYS::on_btnOCSelect_clicked()
{
    if (pageInputBlocked())
        return;
    {
        const auto lock = gMac.lockRecords();
        quint8 &optical = gMac.macRec.system.bytes()[digitalInputByte];
        optical = optical == 0 ? 1 : 0;
    }
    updateOpticalCoaxial();
}

void UIMSYS::on_btnOCSelect_2_clicked()
{
    if (pageInputBlocked())
        return;
    {
        const auto lock = gMac.lockRecords();
        quint8 &automatic = gMac.macRec.system.bytes()[autoDetectByte];
        automatic = automatic == 0 ? 1 : 0;
    }
    updateAutoDetect();
}

void UIMSYS::updateOpticalCoaxial()
{
    const SysData system = systemBlock();
    showIcon(ui->btnOCSelect, system.shutdownDelay != 0 ? opticalIcon : coaxialIcon);
    ui->lbCol->setText(translateText(QStringLiteral("同轴")));
    ui->lbCol_2->setText(translateText(QStringLiteral("光纤")));
    const int digitalLevel = system.srcLevel[0];
    showText(ui->lineEdit_2, QString::number(digitalLevel));
    showValue(ui->horizontalSlider_2, digitalLevel);
}

// While detection is off the attenuation is shown dimmed and cannot change.
void UIMSYS::updateAutoDetect()
{
    const bool on = systemByte(autoDetectByte) != 0;
    showIcon(ui->btnOCSelect_2, on ? autoDetectOnIcon : autoDetectOffIcon);
    ui->horizontalSlider->setEnabled(on);
    showStyle(ui->horizontalSlider, on ? sysLevelSliderStyle : sysLevelSliderDisabledStyle);
    ui->lineEdit->setReadOnly(!on);
    showStyle(ui->lineEdit, on ? sysLevelEditStyle : sysLevelEditReadOnlyStyle);
    ui->lbCol_3->setText(translateText(QStringLiteral("关")));
    ui->lbCol_4->setText(translateText(QStringLiteral("开")));
}

// ---------------------------------------------------------------- attenuation and levels

void UIMSYS::updateSourceLevels()
{
    const SysData system = systemBlock();
    const int percent = highestLevel - system.mainAtten;
    showText(ui->lineEdit, percentText(percent));
    showValue(ui->horizontalSlider, percent);
    for (int item = DigitalLevelEdit; item < EditCount; ++item) {
        const int level = system.bytes()[levels[item].byte];
        showText(levels[item].edit, QString::number(level));
        showValue(levels[item].slider, level);
    }
}

void UIMSYS::on_horizontalSlider_valueChanged(int value)
{
    if (pageInputBlocked()) {
        updateSourceLevels();
        return;
    }
    if (curEdit == noEdit) {
        curEdit = AttenuationEdit;
        ui->lineEdit->setFocus();
    }
    setSystemByte(attenuationByte, static_cast<quint8>(highestLevel - value));
    showText(ui->lineEdit, percentText(value));
}

void UIMSYS::on_horizontalSlider_2_valueChanged(int value)
{
    moveLevelSlider(DigitalLevelEdit, value);
}

void UIMSYS::on_horizontalSlider_3_valueChanged(int value)
{
    moveLevelSlider(HighLevelEdit, value);
}

void UIMSYS::on_horizontalSlider_4_valueChanged(int value)
{
    moveLevelSlider(AuxLevelEdit, value);
}

void UIMSYS::on_horizontalSlider_5_valueChanged(int value)
{
    moveLevelSlider(BluetoothLevelEdit, value);
}

void UIMSYS::moveLevelSlider(int item, int value)
{
    if (pageInputBlocked()) {
        updateSourceLevels();
        return;
    }
    if (curEdit == noEdit) {
        curEdit = item;
        levels[item].edit->setFocus();
    }
    setSystemByte(levels[item].byte, static_cast<quint8>(value));
    showText(levels[item].edit, QString::number(value));
}

void UIMSYS::on_lineEdit_returnPressed()
{
    commitLevel(AttenuationEdit);
}

void UIMSYS::on_lineEdit_2_returnPressed()
{
    commitLevel(DigitalLevelEdit);
}

void UIMSYS::on_lineEdit_3_returnPressed()
{
    commitLevel(HighLevelEdit);
}

void UIMSYS::on_lineEdit_4_returnPressed()
{
    commitLevel(AuxLevelEdit);
}

void UIMSYS::on_lineEdit_5_returnPressed()
{
    commitLevel(BluetoothLevelEdit);
}

// The typed digits, at most 100; the attenuation edit types the percentage
// shown. A text without a digit changes nothing and shows the stored value.
void UIMSYS::commitLevel(int item)
{
    if (!isIdle())
        return;
    if (const std::optional<int> typed = typedNumber(edits[item]->text(), false)) {
        const int level = std::min(*typed, highestLevel);
        if (item == AttenuationEdit)
            setSystemByte(attenuationByte, static_cast<quint8>(highestLevel - level));
        else
            setSystemByte(levels[item].byte, static_cast<quint8>(level));
    }
    updateSourceLevels();
}

void UIMSYS::on_lineEdit_textChanged(const QString &edit)
{
    Q_UNUSED(edit)
    markEdited(AttenuationEdit);
}

void UIMSYS::on_lineEdit_2_textChanged(const QString &edit)
{
    Q_UNUSED(edit)
    markEdited(DigitalLevelEdit);
}

void UIMSYS::on_lineEdit_3_textChanged(const QString &edit)
{
    Q_UNUSED(edit)
    markEdited(HighLevelEdit);
}

void UIMSYS::on_lineEdit_4_textChanged(const QString &edit)
{
    Q_UNUSED(edit)
    markEdited(AuxLevelEdit);
}

void UIMSYS::on_lineEdit_5_textChanged(const QString &edit)
{
    Q_UNUSED(edit)
    markEdited(BluetoothLevelEdit);
}

void UIMSYS::markEdited(int item)
{
    edited[item] = true;
    gMac.var.curPage = systemPageArea;
}

// A step up raises the attenuation byte, so the shown percentage falls. The
// attenuation shown read-only (detection off) is not stepped either.
void UIMSYS::stepAttenuation(bool up)
{
    {
        const auto lock = gMac.lockRecords();
        quint8 *system = gMac.macRec.system.bytes();
        if (system[autoDetectByte] == 0)
            return;
        system[attenuationByte] = static_cast<quint8>(steppedValue(system[attenuationByte], up, 0, highestLevel));
    }
    updateSourceLevels();
}

void UIMSYS::stepSourceLevel(int item, bool up)
{
    stepSystemByte(levels[item].byte, up);
    updateSourceLevels();
}

// ---------------------------------------------------------------- effect follow

void UIMSYS::on_comboBox_currentIndexChanged(int index)
{
    chooseFollow(0, index);
}

void UIMSYS::on_comboBox_2_currentIndexChanged(int index)
{
    chooseFollow(1, index);
}

void UIMSYS::on_comboBox_3_currentIndexChanged(int index)
{
    chooseFollow(2, index);
}

void UIMSYS::on_comboBox_4_currentIndexChanged(int index)
{
    chooseFollow(3, index);
}

void UIMSYS::chooseFollow(int box, int index)
{
    const FollowBox &follow = followBoxes[box];
    if (pageInputBlocked() || index < 0) {
        showIndex(follow.box, systemByte(follow.byte));
        return;
    }
    setSystemByte(follow.byte, static_cast<quint8>(index));
    gMac.var.curPage = systemPageArea;
}

// A byte with no entry (above 6) shows none and stays as stored.
void UIMSYS::updateFollowCombos()
{
    const SysData system = systemBlock();
    for (const FollowBox &follow : followBoxes)
        showIndex(follow.box, system.bytes()[follow.byte]);
}

// ---------------------------------------------------------------- noise gate

// A byte above the page's range is brought down to -20 dB, as stored.
void UIMSYS::updateNoiseGateText()
{
    int byte;
    {
        const auto lock = gMac.lockRecords();
        quint8 &gate = gMac.macRec.system.bytes()[noiseGateByte];
        if (gate > pageNoiseGate.highest)
            gate = static_cast<quint8>(pageNoiseGate.highest);
        byte = gate;
    }
    showText(ui->leNoise,
             byte == 0 ? QStringLiteral("OFF") : QStringLiteral("%1dB").arg(byte - pageNoiseGate.offset));
}

void UIMSYS::leNoise_returnPress()
{
    if (!isIdle())
        return;
    if (const std::optional<quint8> byte = typedNoiseGate(ui->leNoise->text(), pageNoiseGate))
        setSystemByte(noiseGateByte, *byte);
    updateNoiseGateText();
}

void UIMSYS::leNoise_textChanged(const QString &edit)
{
    Q_UNUSED(edit)
    markEdited(NoiseEdit);
}

void UIMSYS::stepNoiseGate(bool up)
{
    stepSystemByte(noiseGateByte, up);
    updateNoiseGateText();
}

// ---------------------------------------------------------------- selection, keys and wheel

void UIMSYS::selectEdit(int item)
{
    QLineEdit *edit = edits[item];
    edit->setFocus(Qt::OtherFocusReason);
    curEdit = item;
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
}

void UIMSYS::stepEdit(int item, bool up)
{
    if (item == NoiseEdit)
        stepNoiseGate(up);
    else if (item == AttenuationEdit)
        stepAttenuation(up);
    else if (item > AttenuationEdit && item < EditCount)
        stepSourceLevel(item, up);
}

void UIMSYS::commitEdit(int item)
{
    if (item == NoiseEdit)
        leNoise_returnPress();
    else
        commitLevel(item);
}

bool UIMSYS::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::FocusOut
        && type != QEvent::KeyPress)
        return false;
    const int item = int(std::find(edits, edits + EditCount, watched) - edits);
    const bool isEdit = item < EditCount;
    const QObject *const advancedButtons[sysAdvButtonCount] = {ui->btnAdvFun_2, ui->btnAdvFun_3, ui->btnAdvFun_4};
    const int found = int(std::find(advancedButtons, advancedButtons + sysAdvButtonCount, watched) - advancedButtons);
    const int advanced = found < sysAdvButtonCount ? found : -1;
    const bool isFileButton = watched == ui->btnEff_7 || watched == ui->btnEff_8 || watched == ui->btnEff_9
        || watched == ui->btnEff_10;
    // The attenuation edit takes no selection and no commit while it is
    // shown read-only.
    const auto attenuationLocked = [item] {
        return item == AttenuationEdit && systemByte(autoDetectByte) == 0;
    };

    switch (type) {
    case QEvent::MouseButtonPress:
        if (isEdit && !attenuationLocked())
            selectEdit(item);
        else if (isFileButton)
            static_cast<QWidget *>(watched)->setStyleSheet(sysEffFilePressedStyle);
        else if (advanced >= 0)
            static_cast<QWidget *>(watched)->setStyleSheet(sysAdvPressedStyles[advanced]);
        break;
    case QEvent::MouseButtonRelease:
        if (isFileButton)
            static_cast<QWidget *>(watched)->setStyleSheet(sysEffFileNormalStyle);
        else if (advanced >= 0)
            static_cast<QWidget *>(watched)->setStyleSheet(sysAdvNormalStyles[advanced]);
        break;
    case QEvent::FocusOut:
        if (isEdit && edited[item] && !attenuationLocked()) {
            edited[item] = false;
            commitEdit(item);
            curEdit = noEdit;
        }
        break;
    case QEvent::KeyPress: {
        if (gMac.var.upgradeRunning || gMac.var.progressShown)
            break;
        if (const std::optional<bool> up = arrowKeyStep(static_cast<QKeyEvent *>(event)->key()))
            stepEdit(curEdit, *up);
        break;
    }
    default:
        break;
    }
    return false;  // every event reaches the widget too
}

void UIMSYS::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (ctrlHeld(event) || gMac.var.upgradeRunning || gMac.var.progressShown)
        return;
    stepEdit(curEdit, event->angleDelta().y() > 0);
}
