/*
 * Runs the system page as a frame around its helpers: slots named after their widgets take the
 * user's input and either act on it here or hand it to the helper in charge, and the update
 * methods show the device data again afterwards. Commands sent from here first pass the busy gate.
 * One 100 ms timer counts popups down and watches for ended whole-machine transfers. Typed values
 * are committed by Enter or, through the event filter, on focus loss; the wheel and the arrow keys
 * step one current edit. Construction order matters: form, widget tables, dialogs, then styling
 * and signals.
 */
#include "UIMSYS.h"
#include "ui_UIMSYS.h"

#include "SystemFirmware.h"
#include "SystemLanguage.h"
#include "SystemPageItems.h"
#include "SystemSceneFiles.h"
#include "SystemSources.h"
#include "SystemUserGroups.h"
#include "SystemValues.h"
#include "UpgradeLog.h"

#include "screenkit/DialogACK.h"
#include "screenkit/DialogInputStr.h"
#include "screenkit/DialogShowMsg.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/MenuCodes.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"
#include "screenkit/StyledLayout.h"

#include "device/BlockDecoder.h"
#include "device/DeviceCommands.h"
#include "device/FirmwareUpgrade.h"
#include "device/GroupNames.h"
#include "device/LogCategories.h"
#include "device/MacData.h"
#include "device/SystemBytes.h"
#include "device/TransferProgress.h"

#include <QKeyEvent>
#include <QRegExpValidator>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace {

// Counts characters, not digits alone, so dots use up places too: "1.0.12" would show as ".0.12".
constexpr int versionDigitsShown = 5;

} // namespace

// The helpers receive the page and the form while both are unfinished: setupUi runs only in the
// body below, so a helper's constructor may keep the two but must not reach for a widget. The form
// pointer is declared before the helpers in the class, which is why it already holds its object
// when they are built.
UIMSYS::UIMSYS(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::UIMSYS)
    , languageChoice(std::make_unique<SystemLanguage>(*this, ui))
    , userGroups(std::make_unique<SystemUserGroups>(*this, ui))
    , sceneFiles(std::make_unique<SystemSceneFiles>(*this))
    , firmware(std::make_unique<SystemFirmware>(*this, ui))
    , sources(std::make_unique<SystemSources>(*this, ui))
{
    // The page's own sheet, the window's, which the window sets too, comes
    // before its children: set afterwards, it would restyle every one of them.
    setStyleSheet(windowStyle);
    // Creates the widgets and also connects the slots named on_<widget>_<signal> by name. Renaming
    // a widget or such a slot on one side alone still compiles, but the click then goes nowhere.
    ui->setupUi(this);
    // Copies widget pointers out of the form, so it has to follow setupUi, and it has to come
    // before anything that looks an edit up by its item number.
    collectWidgets();
    ui->btnAdvFun_2->hide();  // the machine lock is never offered

    // The page is the parent of all three dialogs and deletes them with itself. isIdle asks each
    // of them whether it is hidden, so they must exist before the first command can arrive.
    ackDialog = new DialogACK(this);
    msgDialog = new DialogShowMsg(this);
    nameDialog = new DialogInputStr(this);
    connect(nameDialog, &DialogInputStr::sendOKMsg, this, &UIMSYS::recInputStr);
    popupTime = PopupTimer(msgDialog);

    styleFrame();
    sources->setUpLevels();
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

    // Not started here: keepTicking starts it when there is something to wait for, and timeoutSlot
    // stops it again.
    timer = new QTimer(this);
    timer->setInterval(100);
    connect(timer, &QTimer::timeout, this, &UIMSYS::timeoutSlot);
    settleStyledLayout(this);
}

// Has to be defined where the helper classes are complete, because the header only declares them
// and the unique_ptr members need the full types to delete them. The helpers go after this body
// has run, so their destructors must not use the form any more.
UIMSYS::~UIMSYS()
{
    delete ui;
}

// ---------------------------------------------------------------- construction

// The page's tables of widgets, in the form's order.
void UIMSYS::collectWidgets()
{
    // The index is the item number used throughout the page. From 2 to 5 it equals the number in
    // the widget's name, while the plain lineEdit is item 1 and the noise gate item 0. A new edit
    // needs its place in EditItem and here.
    edits[NoiseEdit] = ui->leNoise;
    edits[AttenuationEdit] = ui->lineEdit;
    edits[DigitalLevelEdit] = ui->lineEdit_2;
    edits[HighLevelEdit] = ui->lineEdit_3;
    edits[AuxLevelEdit] = ui->lineEdit_4;
    edits[BluetoothLevelEdit] = ui->lineEdit_5;
    sources->collectWidgets();
    pageTexts.collect(ui);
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

    sources->setUpSwitches();
}

// The about labels, the firmware, group and scene-file buttons.
void UIMSYS::setUpButtons()
{
    ui->lbMAC->setText(QStringLiteral("TALVEK55R"));
    ui->lbSWV->setText(QStringLiteral("1.0.251208.0"));
    // Stands only until the first refresh: flashPage replaces it with the end of the MCU version
    // text.
    ui->lbHDV->setText(QString::fromLatin1(firmwareFamilyText));
    ui->lbCPY->setText(QStringLiteral("© TALVEK55R"));
    ui->BtnLoad->setStyleSheet(sysFirmwareButtonStyle);
    ui->BtnMCU->setStyleSheet(sysFirmwareButtonStyle);
    for (QPushButton *group : {ui->btnEff_1, ui->btnEff_2, ui->btnEff_3, ui->btnEff_4, ui->btnEff_5, ui->btnEff_6})
        group->setStyleSheet(sysEffNormalStyle);
    for (QPushButton *file : {ui->btnEff_7, ui->btnEff_8, ui->btnEff_9, ui->btnEff_10}) {
        file->setStyleSheet(sysEffFileNormalStyle);
        // The pressed and released looks of these buttons are set by eventFilter, so without the
        // filter they would keep the normal style while held down.
        file->installEventFilter(this);
    }
    for (QPushButton *advanced : {ui->btnAdvFun_2, ui->btnAdvFun_3, ui->btnAdvFun_4})
        advanced->installEventFilter(this);
}

void UIMSYS::setUpAdvancedColumn()
{
    // Six characters fit the longest text the page writes here, "-119dB" for byte 1.
    ui->leNoise->setMaxLength(6);
    ui->leNoise->setFrame(false);
    ui->lbNoise->setStyleSheet(clearStyle);
    ui->leNoise->setStyleSheet(sysNoiseEditStyle);
    ui->gbNoise->setStyleSheet(sysNoiseBoxStyle);
    ui->btnAdvFun_2->setStyleSheet(sysAdvNormalStyles[0]);
    ui->btnAdvFun_3->setStyleSheet(sysAdvNormalStyles[1]);
    ui->btnAdvFun_4->setStyleSheet(sysAdvNormalStyles[2]);

    const QFont font = yaHeiFont(gMac.var.fontPixelSize);
    // The list type is spelled out because labels and buttons are mixed, and the compiler could
    // not deduce a common element type from them.
    for (QWidget *text : std::initializer_list<QWidget *>{
             ui->lbCPY, ui->lbCPYTitle, ui->lbHDV, ui->lbHDVTitle, ui->lbMAC, ui->lbMACTitle, ui->lbSWV,
             ui->lbSWVTitle, ui->lbEffTitle, ui->lbEffFileTitle, ui->lbUpdateTitle, ui->lbLanTitle, ui->lbAdvTitle,
             ui->btnLanCh, ui->btnLanEn, ui->btnLanAtuo})
        text->setFont(font);
}

void UIMSYS::connectNoiseGate()
{
    ui->leNoise->installEventFilter(this);
    // The validator limits typing, not setText, so the page can still show "OFF". QLineEdit sends
    // returnPressed only for text the validator accepts, so Enter on "OFF" does nothing; a commit
    // on focus loss calls the slot directly and is not held back by this.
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
    // Only the copy is made under the record lock; the label is set after the lock is released, so
    // no widget work happens while it is held.
    QString version;
    {
        const auto lock = gMac.lockRecords();
        version = gMac.var.mcuVersionText;
    }
    ui->lbHDV->setText(version.right(versionDigitsShown));
    updateMainSourceButtons();
    updateMixSourceButtons();
    // Texts are set again only when the language differs from the one on show. The member starts
    // at 255, which makes the first refresh translate the page for any other language number.
    if (gMac.var.language != shownLanguage) {
        shownLanguage = gMac.var.language;
        pageTexts.translate();
    }
    updateFollowCombos();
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
    // A visible popup counts as busy too, so a message shown by one command makes the next click
    // be refused until it has gone.
    return !gMac.var.upgradeRunning && !gMac.var.progressShown && nameDialog->isHidden() && msgDialog->isHidden()
        && ackDialog->isHidden();
}

void UIMSYS::showMsg(int type, const QString &title, const QString &text)
{
    // Messages should go through this method and not straight to the popup timer: a popup shown
    // while the page timer is stopped would get no ticks, and its time would never run out.
    popupTime.show(type, title, text);
    keepTicking();
}

// The timer ticks only while there is something to count: the popup's time,
// or a whole-machine transfer started here whose end is still to be told.
void UIMSYS::keepTicking()
{
    // Starting a running QTimer begins its interval afresh, so repeated calls without this test
    // could keep pushing the next tick back.
    if (!timer->isActive())
        timer->start();
}

// A message whose time runs out during an upgrade stays up until one shown
// after the upgrade has had its 2 s.
void UIMSYS::timeoutSlot()
{
    // The test for stopping comes last so that it sees what the two calls before it left behind: a
    // message put up while a transfer's end is reported is still counted, and the timer goes on
    // for it.
    popupTime.tick(gMac.var.upgradeRunning);
    reportEndedWholeTransfers();
    if (!popupTime.isCounting() && !sceneFiles->transferPending())
        timer->stop();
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
    // The page only emits the code and carries out nothing itself; a click while it is busy is
    // dropped, not kept for later.
    if (isIdle())
        emit sendUIMSYS_Signals_Fun_MenuOPT(code);
}

// ---------------------------------------------------------------- language

void UIMSYS::on_btnLanAtuo_clicked()
{
    languageChoice->chooseAutomatic();
}

void UIMSYS::on_btnLanCh_clicked()
{
    languageChoice->chooseLanguage(0);
}

void UIMSYS::on_btnLanEn_clicked()
{
    languageChoice->chooseLanguage(1);
}

void UIMSYS::updateLanguageButtons()
{
    languageChoice->updateLanguageButtons();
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
    // Choosing a mode touches no group. It only decides what the next click on a group button
    // does.
    effMode = mode;
    updateEffModeButtons();
}

void UIMSYS::updateEffModeButtons()
{
    userGroups->updateEffModeButtons();
}

void UIMSYS::updatePresetNames()
{
    userGroups->updatePresetNames();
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
    // Kept for recInputStr: the name dialog answers later by a signal that carries the text alone,
    // so the group has to be remembered here.
    effGroup = id;
    qCDebug(lcScreens).noquote() << "effOptWithId:" << id << ",OPT:" << effMode << ",group:" << id;
    if (!requireDevice())
        return;
    userGroups->highlightGroup(id);
    switch (effMode) {
    case RecallMode:
        // The recall is requested first, because startProgress then follows the transfer that this
        // call has begun.
        recallEffectGroup(id);
        startProgress();
        gMac.var.curGroup = id;
        break;
    case SaveMode:
        // Only opens the question. The save itself runs in recInputStr, once the dialog is
        // confirmed, so cancelling saves nothing.
        askPresetName(id);
        break;
    case DeleteMode:
        userGroups->confirmDelete(id);
        break;
    default:
        break;
    }
}

void UIMSYS::askPresetName(int id)
{
    userGroups->askPresetName(id);
}

// The name is kept as the device will: the 16 bytes of its GB2312 form, and
// as text what those bytes read back. Saved also when the device went while
// the dialog was open; the save then queues nothing.
void UIMSYS::recInputStr(const QString &Str)
{
    const int group = effGroup;
    // An empty name leaves the stored name and its caption as they are, but the group is saved all
    // the same.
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
    // Otherwise the bar starts from 0 and setProgress moves it on.
    ui->hsProgress->setValue(over ? progressMaximum : 0);
}

// A failed test puts up a popup, after which isIdle is false. Callers therefore check isIdle first
// and this second, as effOptWithId does.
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
    // The one busy test for all four scene-file actions. The import and export methods below pass
    // straight to the helper without testing, so new callers should come through here.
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

void UIMSYS::importSingleEff()
{
    sceneFiles->importSingleEff();
}

void UIMSYS::importWholeEff()
{
    sceneFiles->importWholeEff();
}

void UIMSYS::exportSingleEff()
{
    sceneFiles->exportSingleEff();
}

void UIMSYS::exportWholeEff()
{
    sceneFiles->exportWholeEff();
}

void UIMSYS::reportEndedWholeTransfers()
{
    // Called on every timer tick; timeoutSlot keeps ticking for as long as the helper says a
    // transfer is pending.
    sceneFiles->reportEndedWholeTransfers();
}

// ---------------------------------------------------------------- firmware

void UIMSYS::on_BtnLoad_clicked()
{
    firmware->loadFirmware();
}

void UIMSYS::on_BtnMCU_clicked()
{
    firmware->upgradeMcu();
}

void UIMSYS::appendLog(const QString &text)
{
    appendLogLine(ui->tbProgramInfo, text);
}

// ---------------------------------------------------------------- sources

void UIMSYS::on_MDbtn_clicked()
{
    // Main and mixing buttons share one numbering: MD and AD are 0, MH and AH 1, MB and AB 2, MA
    // and AA 3. The slots do not stand in numeric order, so go by the number passed.
    sources->chooseMainSource(0);
}

void UIMSYS::on_MBbtn_clicked()
{
    sources->chooseMainSource(2);
}

void UIMSYS::on_MHbtn_clicked()
{
    sources->chooseMainSource(1);
}

void UIMSYS::on_MAbtn_clicked()
{
    sources->chooseMainSource(3);
}

void UIMSYS::on_ADbtn_clicked()
{
    sources->chooseMixSource(0);
}

// Bluetooth cannot mix into a main source that the device reports as 5.
void UIMSYS::on_ABbtn_clicked()
{
    // The click is dropped without a message, and the stored mixing source stays unchanged.
    if (systemByte(mainSourceByte) == reportedOnlySource)
        return;
    sources->chooseMixSource(2);
}

void UIMSYS::on_AHbtn_clicked()
{
    sources->chooseMixSource(1);
}

void UIMSYS::on_AAbtn_clicked()
{
    sources->chooseMixSource(3);
}

void UIMSYS::on_CLSbtn_clicked()
{
    sources->chooseMixSource(mixSourceOff);
}

void UIMSYS::updateMainSourceButtons()
{
    sources->updateMainSourceButtons();
}

void UIMSYS::updateMixSourceButtons()
{
    sources->updateMixSourceButtons();
}

// ---------------------------------------------------------------- switches

void UIMSYS::on_btnOCSelect_clicked()
{
    sources->toggleDigitalInput();
}

void UIMSYS::on_btnOCSelect_2_clicked()
{
    sources->toggleAutoDetect();
}

void UIMSYS::updateOpticalCoaxial()
{
    sources->updateOpticalCoaxial();
}

void UIMSYS::updateAutoDetect()
{
    sources->updateAutoDetect();
}

// ---------------------------------------------------------------- attenuation and levels

void UIMSYS::updateSourceLevels()
{
    sources->updateSourceLevels();
}

// Qt sends valueChanged for a position set in code as well as for a drag, so code that moves a
// slider during a refresh has to block its signals if it does not want to end up here.
void UIMSYS::on_horizontalSlider_valueChanged(int value)
{
    sources->moveAttenuationSlider(value);
}

void UIMSYS::on_horizontalSlider_2_valueChanged(int value)
{
    sources->moveLevelSlider(DigitalLevelEdit, value);
}

void UIMSYS::on_horizontalSlider_3_valueChanged(int value)
{
    sources->moveLevelSlider(HighLevelEdit, value);
}

void UIMSYS::on_horizontalSlider_4_valueChanged(int value)
{
    sources->moveLevelSlider(AuxLevelEdit, value);
}

void UIMSYS::on_horizontalSlider_5_valueChanged(int value)
{
    sources->moveLevelSlider(BluetoothLevelEdit, value);
}

void UIMSYS::on_lineEdit_returnPressed()
{
    // Enter and focus loss both lead to commitLevel, here directly and there by way of commitEdit.
    sources->commitLevel(AttenuationEdit);
}

void UIMSYS::on_lineEdit_2_returnPressed()
{
    sources->commitLevel(DigitalLevelEdit);
}

void UIMSYS::on_lineEdit_3_returnPressed()
{
    sources->commitLevel(HighLevelEdit);
}

void UIMSYS::on_lineEdit_4_returnPressed()
{
    sources->commitLevel(AuxLevelEdit);
}

void UIMSYS::on_lineEdit_5_returnPressed()
{
    sources->commitLevel(BluetoothLevelEdit);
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
    // Makes the next focus loss commit this edit; an edit without the mark is left alone then.
    // QLineEdit sends textChanged for setText too, so text written by code sets the mark unless
    // the signal is blocked.
    edited[item] = true;
    gMac.var.curPage = systemPageArea;
}

void UIMSYS::stepAttenuation(bool up)
{
    sources->stepAttenuation(up);
}

void UIMSYS::stepSourceLevel(int item, bool up)
{
    sources->stepSourceLevel(item, up);
}

// ---------------------------------------------------------------- effect follow

void UIMSYS::on_comboBox_currentIndexChanged(int index)
{
    // The first argument numbers the boxes from 0, one less than the number in the names of the
    // later boxes. The index is passed on as Qt gives it, including -1 for a box without a current
    // item.
    sources->chooseFollow(0, index);
}

void UIMSYS::on_comboBox_2_currentIndexChanged(int index)
{
    sources->chooseFollow(1, index);
}

void UIMSYS::on_comboBox_3_currentIndexChanged(int index)
{
    sources->chooseFollow(2, index);
}

void UIMSYS::on_comboBox_4_currentIndexChanged(int index)
{
    sources->chooseFollow(3, index);
}

void UIMSYS::updateFollowCombos()
{
    sources->updateFollowCombos();
}

// ---------------------------------------------------------------- noise gate

// A byte above the page's range is brought down to -20 dB, as stored.
void UIMSYS::updateNoiseGateText()
{
    int byte;
    {
        const auto lock = gMac.lockRecords();
        // A reference into the records, so the limit below changes the stored byte and not just
        // the text: 110 becomes 100. That write is why the lock is held here.
        quint8 &gate = gMac.macRec.system.bytes()[noiseGateByte];
        if (gate > pageNoiseGate.highest)
            gate = static_cast<quint8>(pageNoiseGate.highest);
        byte = gate;
    }
    // Runs after the lock is released, on the copied byte: 0 shows "OFF", 1 shows "-119dB" and 100
    // shows "-20dB".
    showText(ui->leNoise,
             byte == 0 ? QStringLiteral("OFF") : QStringLiteral("%1dB").arg(byte - pageNoiseGate.offset));
}

void UIMSYS::leNoise_returnPress()
{
    if (!isIdle())
        return;
    // Text without a number, such as "OFF" left standing, keeps the stored byte. "-45" stores 75,
    // and "-130" is held at 0, which switches the gate off.
    if (const std::optional<quint8> byte = typedNoiseGate(ui->leNoise->text(), pageNoiseGate))
        setSystemByte(noiseGateByte, *byte);
    // Done also when nothing was stored, so the edit drops what was typed and shows the byte in
    // its usual form: "-45" turns into "-45dB", "5" into "-20dB".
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
    // Besides showing the new value, this holds it to the page's range: a step that lands on 101
    // is brought back to 100.
    updateNoiseGateText();
}

// ---------------------------------------------------------------- selection, keys and wheel

void UIMSYS::selectEdit(int item)
{
    QLineEdit *edit = edits[item];
    edit->setFocus(Qt::OtherFocusReason);
    // Set after the focus has moved, because setFocus makes the edit left behind lose focus at
    // once, and its commit in eventFilter resets curEdit to noEdit. The other way round, the new
    // choice would be wiped.
    curEdit = item;
    // Put off until the event loop runs again: the mouse press being filtered still reaches the
    // edit afterwards, and placing the cursor there would undo a selection made now.
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
}

// With noEdit, 255, none of the branches applies, so a wheel turn or arrow key with no edit chosen
// changes nothing.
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
        sources->commitLevel(item);
}

bool UIMSYS::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Other event types leave early, before the lookups below, since a filter sees everything its
    // widgets receive.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::FocusOut
        && type != QEvent::KeyPress)
        return false;
    // std::find returns the end of the table for a widget that is not in it, which gives
    // EditCount; isEdit must therefore be tested before item is used as an index.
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
            // Cleared before the commit, so that a further focus loss raised while committing does
            // not commit the same edit twice.
            edited[item] = false;
            commitEdit(item);
            // Reached only after a commit. An edit that was left without a change stays current,
            // and the wheel and the arrow keys go on stepping it.
            curEdit = noEdit;
        }
        break;
    case QEvent::KeyPress: {
        if (gMac.var.upgradeRunning || gMac.var.progressShown)
            break;
        // The condition asks whether the key is an arrow key, not which way it points: a down step
        // holds false and still enters. The step goes to the current edit, not to the widget that
        // received the key.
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
    // Accepted before the test below, so that a turn the page ignores is not passed on to its
    // parent widget either.
    event->accept();
    if (ctrlHeld(event) || gMac.var.upgradeRunning || gMac.var.progressShown)
        return;
    // One event makes one step however far the wheel turned: a delta of 120 and one of 240 both
    // step once.
    stepEdit(curEdit, event->angleDelta().y() > 0);
}
