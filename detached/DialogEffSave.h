#pragma once

#include "EffectGroupDialog.h"

class DialogInputStr;

namespace Ui {
class DialogEffSave;
}

// Stores the current tuning as one of the six user effect groups: a left
// click on a group button asks for its name (a device must be connected);
// a confirmed name is stored as text and as the group's 16 name bytes, and
// the group is announced. The save itself is the receiver's.
class DialogEffSave final : public EffectGroupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogEffSave)

public:
    explicit DialogEffSave(QWidget *parent = nullptr);
    ~DialogEffSave() override;

signals:
    void saveGroup(int group);

private slots:
    void on_btnEFF_1_clicked() { askGroupName(1); }
    void on_btnEFF_2_clicked() { askGroupName(2); }
    void on_btnEFF_3_clicked() { askGroupName(3); }
    void on_btnEFF_4_clicked() { askGroupName(4); }
    void on_btnEFF_5_clicked() { askGroupName(5); }
    void on_btnEFF_6_clicked() { askGroupName(6); }
    // A name confirmed later goes to the group of the last accepted click.
    void recInputStr(const QString &Str);

private:
    void askGroupName(int slot);

    Ui::DialogEffSave *ui;
    DialogInputStr *nameDialog;
    int curSlot = 0;
};
