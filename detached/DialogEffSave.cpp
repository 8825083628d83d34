/*
 * Asks for a group's name and announces the group to save. A click goes through askGroupName,
 * which remembers the slot, and the name dialog's OK comes back to recInputStr, which works on
 * that remembered slot.
 */
#include "DialogEffSave.h"
#include "ui_DialogEffSave.h"

#include "screenkit/DialogInputStr.h"
#include "screenkit/LanguagePairs.h"

#include "device/GroupNames.h"

DialogEffSave::DialogEffSave(QWidget *parent)
    : EffectGroupDialog(parent, langText("保存音效"))
    , ui(new Ui::DialogEffSave)
    , nameDialog(nullptr)
{
    ui->setupUi(this);
    nameDialog = new DialogInputStr(this);
    setUpForm({ui->titleBar, ui->gbCon, {ui->btnEFF_1, ui->btnEFF_2, ui->btnEFF_3, ui->btnEFF_4, ui->btnEFF_5,
                                          ui->btnEFF_6},
               ui->lbIndex});
    connect(nameDialog, &DialogInputStr::sendOKMsg, this, &DialogEffSave::recInputStr);
}

DialogEffSave::~DialogEffSave()
{
    delete ui;
}

void DialogEffSave::askGroupName(int slot)
{
    if (!connectedOrTold())
        return;
    curSlot = slot;
    nameDialog->show();
    nameDialog->setSlot(slot);
    nameDialog->setText(storedGroupName(slot));
}

void DialogEffSave::recInputStr(const QString &Str)
{
    // An empty name leaves the stored one as it is, but the group is still announced for saving.
    if (!Str.isEmpty()) {
        storeGroupName(curSlot, Str);
        updateLanguage();
    }
    emit saveGroup(curSlot);
}
