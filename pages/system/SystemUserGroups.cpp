#include "SystemUserGroups.h"
#include "ui_UIMSYS.h"

#include "SystemPageItems.h"
#include "UIMSYS.h"

#include "screenkit/DialogACK.h"
#include "screenkit/DialogInputStr.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/PresetCaption.h"
#include "screenkit/Styles.h"

#include "device/DeviceCommands.h"
#include "device/MacData.h"

#include <iterator>

SystemUserGroups::SystemUserGroups(UIMSYS &page, Ui::UIMSYS *ui)
    : page(page)
    , ui(ui)
{
}

// Also clears the highlight of the group clicked last.
void SystemUserGroups::updateEffModeButtons()
{
    const int effMode = page.effMode;
    highlightGroup(0);
    showStyle(ui->btnEffCall, effMode == RecallMode ? sysModeCallSelectedStyle : sysModeCallNormalStyle);
    showStyle(ui->btnEffSave, effMode == SaveMode ? sysModeSaveSelectedStyle : sysModeSaveNormalStyle);
    showStyle(ui->btnEffDelete, effMode == DeleteMode ? sysModeDeleteSelectedStyle : sysModeDeleteNormalStyle);
}

// A group's name, or "预置n" for a group without one, on its button and as
// item n of the four follow boxes.
void SystemUserGroups::updatePresetNames()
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
        for (QComboBox *follow : {ui->comboBox, ui->comboBox_2, ui->comboBox_3, ui->comboBox_4})
            follow->setItemText(n, caption);
    }
}

// Group 0 highlights none.
void SystemUserGroups::highlightGroup(int id)
{
    QPushButton *const groups[] = {ui->btnEff_1, ui->btnEff_2, ui->btnEff_3,
                                   ui->btnEff_4, ui->btnEff_5, ui->btnEff_6};
    for (int n = 1; n <= int(std::size(groups)); ++n)
        showStyle(groups[n - 1], n == id ? sysEffSelectedStyle : sysEffNormalStyle);
}

// The dialog is not modal: while it shows the page takes no command, and
// its name arrives through recInputStr.
void SystemUserGroups::askPresetName(int id)
{
    if (!page.requireDevice())
        return;
    QString name;
    {
        const auto lock = gMac.lockRecords();
        name = gMac.macRec.groupNameStr[id];
    }
    page.nameDialog->show();
    page.nameDialog->setSlot(id);
    page.nameDialog->setText(name);
}

void SystemUserGroups::confirmDelete(int id)
{
    page.ackDialog->setMessage(1, tipTitle(), translateText(QStringLiteral("是否删除此组场景！")));
    if (page.ackDialog->exec() != DialogACK::Confirmed)
        return;
    deleteEffectGroup(id);
    updatePresetNames();
}
