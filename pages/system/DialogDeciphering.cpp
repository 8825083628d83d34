/*
 * Checks the entry against the stored password text and, on a match, marks the device data
 * unlocked and closes with Unlocked. Return in the field and the OK button take the same path. A
 * refused entry goes out as a message signal while the dialog stays open with the text still in
 * its field, until setMode empties it.
 */
#include "DialogDeciphering.h"
#include "ui_DialogDeciphering.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/LanguagePairs.h"

#include "device/MacData.h"

namespace {

// Whether `typed` opens the lock. A device whose stored password is empty
// is opened by an empty entry; any other entry must match it whole.
bool opensTheLock(const QString &typed)
{
    const auto lock = gMac.lockRecords();
    return typed == gMac.var.encPasswordText;
}

} // namespace

DialogDeciphering::DialogDeciphering(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogDeciphering)
{
    ui->setupUi(this);
    applyDialogFrame(this, ui->titleBar, ui->gbCon);
    keepReturnInFields(this);
    ui->titleBar->setTitle(translateText(QStringLiteral("输入解密密码")));

    ui->lePW->setEchoMode(QLineEdit::Password);
    ui->lePW->setFocus();
    ui->lePW->setStyleSheet(editStyle);
    connect(ui->lePW, &QLineEdit::returnPressed, this, &DialogDeciphering::lePW_returnPress);

    ui->BtnCannel->setStyleSheet(buttonStyle);
    ui->BtnOK->setStyleSheet(buttonStyle);
    translateButtons();
    ui->lbMsg->setText(translateText(QStringLiteral("请输入6位数字密码！")));
    ui->lbMsg->setWordWrap(true);
}

DialogDeciphering::~DialogDeciphering()
{
    delete ui;
}

void DialogDeciphering::setMode(int newMode, const QString &title, const QString &prompt)
{
    mode = newMode;
    ui->titleBar->setTitle(title);
    ui->lbMsg->setText(prompt);
    ui->lePW->clear();
    // shownLanguage starts at 255, so for any other language value the first call translates the
    // buttons again. Title and prompt need no such test: the caller hands them in each time.
    if (gMac.var.language != shownLanguage) {
        shownLanguage = gMac.var.language;
        translateButtons();
    }
}

void DialogDeciphering::translateButtons()
{
    ui->BtnCannel->setText(translateText(QStringLiteral("取消")));
    ui->BtnOK->setText(translateText(QStringLiteral("确认")));
}

void DialogDeciphering::on_BtnOK_clicked()
{
    const QString typed = ui->lePW->text();
    if (mode == 0 && opensTheLock(typed)) {
        {
            // The inner block ends the lock before the signal goes out, so a slot called directly
            // from it does not run with the records locked.
            const auto lock = gMac.lockRecords();
            gMac.macRec.output[0].encByte = OutputCh::unlockedMarker;
        }
        gMac.var.encrypted = 0;
        emit sendSignals_EntryAccepted();
        done(Unlocked);
        return;
    }
    // In mode 0 an empty entry gets here only when a password is stored.
    refuse(typed.isEmpty() ? translateText(QStringLiteral("请输入6位数字密码！"))
                           : translateText(QStringLiteral("请输入正确密码！")));
}

void DialogDeciphering::lePW_returnPress()
{
    on_BtnOK_clicked();
}

void DialogDeciphering::on_BtnCannel_clicked()
{
    done(Cancelled);
}

void DialogDeciphering::refuse(const QString &message)
{
    emit sendSignals_ShowMsg(1, translateText(QStringLiteral("提示")), message);
}
