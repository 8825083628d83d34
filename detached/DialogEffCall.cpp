/*
 * Builds the form, then hands its title bar, panel, six group buttons and index label to the base
 * class; setupUi has to run first, since it creates these widgets.
 */
#include "DialogEffCall.h"
#include "ui_DialogEffCall.h"

#include "screenkit/LanguagePairs.h"

#include "device/LogCategories.h"

DialogEffCall::DialogEffCall(QWidget *parent)
    : EffectGroupDialog(parent, langText("调用音效"))
    , ui(new Ui::DialogEffCall)
{
    ui->setupUi(this);
    setUpForm({ui->titleBar, ui->gbCon, {ui->btnEFF_1, ui->btnEFF_2, ui->btnEFF_3, ui->btnEFF_4, ui->btnEFF_5,
                                          ui->btnEFF_6},
               ui->lbIndex});
}

DialogEffCall::~DialogEffCall()
{
    delete ui;
}

void DialogEffCall::clicked()
{
    qCDebug(lcScreens).noquote() << "clicked";
}
