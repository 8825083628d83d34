#pragma once

#include "EffectGroupDialog.h"

namespace Ui {
class DialogEffCall;
}

// Picks one of the six user effect groups for recall: a left click on a
// group button announces the group, connected or not, and the dialog stays
// open; the recall itself is the receiver's.
class DialogEffCall final : public EffectGroupDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DialogEffCall)

public:
    explicit DialogEffCall(QWidget *parent = nullptr);
    ~DialogEffCall() override;

signals:
    void callGroup(int group);

private slots:
    void on_btnEFF_1_clicked() { emit callGroup(1); }
    void on_btnEFF_2_clicked() { emit callGroup(2); }
    void on_btnEFF_3_clicked() { emit callGroup(3); }
    void on_btnEFF_4_clicked() { emit callGroup(4); }
    void on_btnEFF_5_clicked() { emit callGroup(5); }
    void on_btnEFF_6_clicked() { emit callGroup(6); }
    void clicked();

private:
    Ui::DialogEffCall *ui;
};
