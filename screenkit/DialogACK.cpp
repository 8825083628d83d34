/*
 * Builds and styles the dialog once and reports the pressed button through done(), while
 * setMessage swaps icon, title and text so that one instance can serve several questions.
 */
#include "DialogACK.h"
#include "ui_DialogACK.h"

#include "DialogFrame.h"
#include "LanguagePairs.h"
#include "MessageIcon.h"

#include "device/MacData.h"

#include <QPixmap>

DialogACK::DialogACK(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogACK)
{
    ui->setupUi(this);
    applyDialogFrame(this, ui->titleBar, ui->gbCon);
    ui->lbImg->setStyleSheet(clearStyle);
    ui->lbMsg->setStyleSheet(clearStyle);
    ui->btnOK->setStyleSheet(buttonStyle);
    ui->btnCancel->setStyleSheet(buttonStyle);
    translateFixedTexts();
}

DialogACK::~DialogACK()
{
    delete ui;
}

void DialogACK::setMessage(int type, const QString &title, const QString &text)
{
    ui->lbImg->setPixmap(QPixmap(messageIconPath(type)));
    setWindowTitle(title);
    ui->lbMsg->setText(text);
    // lastLanguage starts at 255, so the first call translates again for any other language value;
    // later calls do so only after a change.
    if (gMac.var.language != lastLanguage) {
        lastLanguage = gMac.var.language;
        translateFixedTexts();
    }
}

void DialogACK::on_btnOK_clicked()
{
    // done() hides the dialog and makes Confirmed the result of exec().
    done(Confirmed);
}

void DialogACK::on_btnCancel_clicked()
{
    done(Cancelled);
}

void DialogACK::translateFixedTexts()
{
    ui->titleBar->setTitle(translateText(QStringLiteral("提示")));
    ui->btnCancel->setText(translateText(QStringLiteral("取消")));
    ui->btnOK->setText(translateText(QStringLiteral("确认")));
}
