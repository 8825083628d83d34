/*
 * Shows and edits the source settings held in the shared system block. collectWidgets() ties
 * widgets to byte offsets and source numbers, and must run before setUpLevels() and the methods
 * that use those tables. The choosing, toggling and slider methods refuse blocked input, write a
 * byte and bring the widgets into line; the update methods only carry stored values to the screen.
 * The attenuation is stored inverted, as 100 minus the percentage shown.
 */
#include "SystemSources.h"
#include "ui_UIMSYS.h"

#include "SystemPageItems.h"
#include "SystemValues.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/MacData.h"
#include "device/SystemBytes.h"

#include <QRegExpValidator>

#include <algorithm>
#include <optional>

namespace {

QString percentText(int percent)
{
    // The %1 is replaced and the last % stays as text, so 70 becomes "70%".
    return QStringLiteral("%1%").arg(percent);
}

} // namespace

SystemSources::SystemSources(UIMSYS &page, Ui::UIMSYS *ui)
    : page(page)
    , ui(ui)
{
}

void SystemSources::collectWidgets()
{
    // The table is indexed by the page's edit numbers, and the offsets do not follow the order of
    // the lines: aux is byte 3 and Bluetooth byte 2. AttenuationEdit gets no entry, so code that
    // may meet it has to treat it apart, as commitLevel() does.
    levels[UIMSYS::DigitalLevelEdit] = {ui->horizontalSlider_2, ui->lineEdit_2, levelByte + 0};
    levels[UIMSYS::HighLevelEdit] = {ui->horizontalSlider_3, ui->lineEdit_3, levelByte + 1};
    levels[UIMSYS::AuxLevelEdit] = {ui->horizontalSlider_4, ui->lineEdit_4, levelByte + 3};
    levels[UIMSYS::BluetoothLevelEdit] = {ui->horizontalSlider_5, ui->lineEdit_5, levelByte + 2};

    // The position in the array is not the source number: cell 2 stands for source 3 and cell 3
    // for source 2. The third value is the one compared with the stored byte.
    mainSources[0] = {ui->MDbtn, ui->label_4, 0, SrcDigital};
    mainSources[1] = {ui->MHbtn, ui->label_6, 1, SrcHighLevel};
    mainSources[2] = {ui->MAbtn, ui->label_7, 3, SrcAux};
    mainSources[3] = {ui->MBbtn, ui->label_5, 2, SrcBluetoothOtg};
    mixSources[0] = {ui->ADbtn, ui->label_8, 0, SrcDigital};
    mixSources[1] = {ui->AHbtn, ui->label_10, 1, SrcHighLevel};
    mixSources[2] = {ui->AAbtn, ui->label_11, 3, SrcAux};
    mixSources[3] = {ui->ABbtn, ui->label_9, 2, SrcBluetooth};
    // The off cell must stay at index 4, which updateMixSourceButtons() uses as its fallback.
    mixSources[4] = {ui->CLSbtn, ui->label_12, mixSourceOff, SrcClose};

    // The offset added is the main source's number, not the box's: box 0 edits the byte of source
    // 2, and box 3 that of source 0.
    followBoxes[0] = {ui->comboBox, followByte + 2};
    followBoxes[1] = {ui->comboBox_2, followByte + 1};
    followBoxes[2] = {ui->comboBox_3, followByte + 3};
    followBoxes[3] = {ui->comboBox_4, followByte + 0};
}

void SystemSources::setUpSwitches()
{
    // The update methods take their pictures from these members, so this has to run before them; a
    // null icon would leave the switch without a picture.
    coaxialIcon = QIcon(QStringLiteral(":/images/switchL.png"));
    opticalIcon = QIcon(QStringLiteral(":/images/switchR.png"));
    autoDetectOffIcon = QIcon(QStringLiteral(":/images/switch1_normal.png"));
    autoDetectOnIcon = QIcon(QStringLiteral(":/images/switch1_press.png"));
    for (QWidget *clear : std::initializer_list<QWidget *>{ui->lbCol, ui->lbCol_2, ui->lbCol_3, ui->lbCol_4,
                                                           ui->btnOCSelect, ui->btnOCSelect_2})
        clear->setStyleSheet(clearStyle);
    // A starting picture only; updateOpticalCoaxial() replaces it with the one for the stored
    // byte.
    ui->btnOCSelect->setIcon(coaxialIcon);
    ui->btnOCSelect->setIconSize(QSize(28, 14));
}

void SystemSources::setUpLevels()
{
    const auto setUpSlider = [](QSlider *slider) {
        slider->setStyleSheet(sysLevelSliderStyle);
        slider->setSingleStep(1);
        // As small as the single step, so a page key also moves a level by one and not by
        // QSlider's default of 10.
        slider->setPageStep(1);
        slider->setRange(0, highestLevel);
    };
    const auto setUpEdit = [this](QLineEdit *edit, QValidator *validator, int maxLength) {
        edit->setStyleSheet(sysLevelEditStyle);
        edit->installEventFilter(&page);
        edit->setFrame(false);
        edit->setValidator(validator);
        edit->setMaxLength(maxLength);
    };
    setUpSlider(ui->horizontalSlider);
    // Four characters leave room for "100%"; the level edits carry no percent sign and need three.
    // The limits still admit 999, which commitLevel() brings down to 100.
    setUpEdit(ui->lineEdit, new QRegExpValidator(QRegExp(QStringLiteral("[%0-9]+$")), &page), 4);
    // One validator serves the four level edits. The page is its parent because setValidator()
    // does not take ownership.
    auto *digits = new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$")), &page);
    for (int item = UIMSYS::DigitalLevelEdit; item < UIMSYS::EditCount; ++item) {
        setUpSlider(levels[item].slider);
        setUpEdit(levels[item].edit, digits, 3);
    }
}

// ---------------------------------------------------------------- sources

void SystemSources::chooseMainSource(int source)
{
    if (pageInputBlocked())
        return;
    setSystemByte(mainSourceByte, static_cast<quint8>(source));
    updateMainSourceButtons();
}

void SystemSources::chooseMixSource(int source)
{
    if (pageInputBlocked())
        return;
    setSystemByte(mixSourceByte, static_cast<quint8>(source));
    updateMixSourceButtons();
}

// An unknown main source lights the digital button.
void SystemSources::updateMainSourceButtons()
{
    const int source = systemByte(mainSourceByte);
    // An index into the cells, not a source number: a stored 3 lights cell 2, while 5 matches no
    // cell and leaves 0.
    int lit = 0;
    for (int i = 0; i < 4; ++i) {
        if (mainSources[i].source == source)
            lit = i;
    }
    showSourceCells(mainSources, 4, lit);
}

// An unknown mixing source, as 255, lights the off button.
void SystemSources::updateMixSourceButtons()
{
    const int source = systemByte(mixSourceByte);
    int lit = 4;
    // The loop leaves out the off cell, whose index is already the starting value, so 255 and an
    // unknown 7 end the same way.
    for (int i = 0; i < 4; ++i) {
        if (mixSources[i].source == source)
            lit = i;
    }
    showSourceCells(mixSources, 5, lit);
}

// `highlighted` is a cell's index. The cell's picture number selects its entry in both style
// arrays, so a new picture needs one in each.
void SystemSources::showSourceCells(const SourceCell *cells, int count, int highlighted)
{
    for (int i = 0; i < count; ++i) {
        const SourceCell &cell = cells[i];
        const bool lit = i == highlighted;
        showStyle(cell.button, lit ? sysSourceSelectedStyles[cell.picture] : sysSourceNormalStyles[cell.picture]);
        showStyle(cell.caption, lit ? sysSelectedLabelStyle : sysGreyTextStyle);
    }
}

// ---------------------------------------------------------------- switches

void SystemSources::toggleDigitalInput()
{
    if (pageInputBlocked())
        return;
    {
        // One lock covers the read and the write, so no other holder can change the byte in
        // between. It ends before the update, which locks again through systemBlock().
        const auto lock = gMac.lockRecords();
        quint8 &optical = gMac.macRec.system.bytes()[digitalInputByte];
        optical = optical == 0 ? 1 : 0;
    }
    updateOpticalCoaxial();
}

void SystemSources::toggleAutoDetect()
{
    if (pageInputBlocked())
        return;
    {
        const auto lock = gMac.lockRecords();
        quint8 &automatic = gMac.macRec.system.bytes()[autoDetectByte];
        // Any non-zero value counts as on, so a stored 2 turns to 0.
        automatic = automatic == 0 ? 1 : 0;
    }
    updateAutoDetect();
}

void SystemSources::updateOpticalCoaxial()
{
    // One copy serves the switch and the digital level, so both show the same moment. The switch's
    // state is read from shutdownDelay, the field digitalInputByte points at.
    const SysData system = systemBlock();
    showIcon(ui->btnOCSelect, system.shutdownDelay != 0 ? opticalIcon : coaxialIcon);
    ui->lbCol->setText(translateText(QStringLiteral("同轴")));
    ui->lbCol_2->setText(translateText(QStringLiteral("光纤")));
    const int digitalLevel = system.srcLevel[0];
    showText(ui->lineEdit_2, QString::number(digitalLevel));
    showValue(ui->horizontalSlider_2, digitalLevel);
}

// While detection is off the attenuation is shown dimmed and cannot change.
void SystemSources::updateAutoDetect()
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

void SystemSources::updateSourceLevels()
{
    const SysData system = systemBlock();
    // A stored 30 is shown as 70%.
    const int percent = highestLevel - system.mainAtten;
    showText(ui->lineEdit, percentText(percent));
    showValue(ui->horizontalSlider, percent);
    for (int item = UIMSYS::DigitalLevelEdit; item < UIMSYS::EditCount; ++item) {
        // The table's byte is an offset from the start of the whole block, so it indexes bytes()
        // directly.
        const int level = system.bytes()[levels[item].byte];
        showText(levels[item].edit, QString::number(level));
        showValue(levels[item].slider, level);
    }
}

void SystemSources::moveAttenuationSlider(int value)
{
    // The slider has already moved by now, so a refused move is undone by showing the stored
    // values again.
    if (pageInputBlocked()) {
        updateSourceLevels();
        return;
    }
    // Takes the selection only when no edit has it, so moving the slider does not pull it away
    // from another edit.
    if (page.curEdit == UIMSYS::noEdit) {
        page.curEdit = UIMSYS::AttenuationEdit;
        ui->lineEdit->setFocus();
    }
    // A slider at 70 stores 30.
    setSystemByte(attenuationByte, static_cast<quint8>(highestLevel - value));
    showText(ui->lineEdit, percentText(value));
}

void SystemSources::moveLevelSlider(int item, int value)
{
    if (pageInputBlocked()) {
        updateSourceLevels();
        return;
    }
    if (page.curEdit == UIMSYS::noEdit) {
        page.curEdit = item;
        levels[item].edit->setFocus();
    }
    // Levels are stored as shown, without the attenuation's inversion.
    setSystemByte(levels[item].byte, static_cast<quint8>(value));
    showText(levels[item].edit, QString::number(value));
}

// The typed digits, at most 100; the attenuation edit types the percentage
// shown. A text without a digit changes nothing and shows the stored value.
void SystemSources::commitLevel(int item)
{
    if (!page.isIdle())
        return;
    if (const std::optional<int> typed = typedNumber(page.edits[item]->text(), false)) {
        // A typed 250 counts as 100, which is stored as 0 for the attenuation and as 100 for a
        // level.
        const int level = std::min(*typed, highestLevel);
        if (item == UIMSYS::AttenuationEdit)
            setSystemByte(attenuationByte, static_cast<quint8>(highestLevel - level));
        else
            setSystemByte(levels[item].byte, static_cast<quint8>(level));
    }
    // Runs with or without a number: it replaces a typed 250 by 100 and gives a bare attenuation
    // number its percent sign back.
    updateSourceLevels();
}

// A step up raises the attenuation byte, so the shown percentage falls. The
// attenuation shown read-only (detection off) is not stepped either.
void SystemSources::stepAttenuation(bool up)
{
    {
        // The detection test and the step share one lock, so detection cannot be switched off
        // between them by another holder. The early return releases it as well and skips the
        // refresh, as nothing has changed.
        const auto lock = gMac.lockRecords();
        quint8 *system = gMac.macRec.system.bytes();
        if (system[autoDetectByte] == 0)
            return;
        system[attenuationByte] = static_cast<quint8>(steppedValue(system[attenuationByte], up, 0, highestLevel));
    }
    updateSourceLevels();
}

void SystemSources::stepSourceLevel(int item, bool up)
{
    // The step locks and unlocks by itself, so the refresh that follows can take its own copy with
    // the new value.
    stepSystemByte(levels[item].byte, up);
    updateSourceLevels();
}

// ---------------------------------------------------------------- effect follow

void SystemSources::chooseFollow(int box, int index)
{
    const FollowBox &follow = followBoxes[box];
    // The box may already show the refused entry, so the stored one is put back. An index of -1, a
    // combo box's "no entry", must not get through: the cast would store it as 255.
    if (pageInputBlocked() || index < 0) {
        showIndex(follow.box, systemByte(follow.byte));
        return;
    }
    setSystemByte(follow.byte, static_cast<quint8>(index));
    // Reached only by an accepted choice; a refused one leaves curPage alone.
    gMac.var.curPage = systemPageArea;
}

// A byte with no entry (above 6) shows none and stays as stored.
void SystemSources::updateFollowCombos()
{
    const SysData system = systemBlock();
    // The byte is the entry's index: 0 shows the off text and n the caption of group n, which
    // updatePresetNames() puts there.
    for (const FollowBox &follow : followBoxes)
        showIndex(follow.box, system.bytes()[follow.byte]);
}
