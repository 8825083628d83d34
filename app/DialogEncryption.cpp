/*
 * Takes a password typed twice, checks it and writes it into the shared device record under the
 * record lock. The owner calls prepare() before each run to pick the mode and empty the fields. OK
 * and Return both lead to on_BtnOK_clicked(), where an entry is either refused through a message
 * signal, leaving the dialog open, or stored, announced and turned into the result code the caller
 * acts on.
 */
#include "DialogEncryption.h"
#include "ui_DialogEncryption.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/LanguagePairs.h"

#include "device/MacData.h"

#include <algorithm>
#include <cstring>

namespace {

// Outputs 1..6 carry the data password, one character each. The lock
// marker of output 0 is the lock command's to set, after it has queued
// these bytes: set here, change detection could send it first.
void storeDataPassword(const QByteArray &password)
{
    const auto lock = gMac.lockRecords();
    // Clearing all six bytes first leaves zeros behind a shorter password. With "123456", output 1
    // then gets 0x31 and output 6 gets 0x36.
    for (int output = 1; output <= DialogEncryption::passwordLength; ++output)
        gMac.macRec.output[output].encByte = 0;
    for (int i = 0; i < password.size(); ++i)
        gMac.macRec.output[1 + i].encByte = static_cast<quint8>(password.at(i));
    gMac.var.encPasswordText = QString::fromLatin1(password);
}

void storeDevicePassword(const QByteArray &password)
{
    const auto lock = gMac.lockRecords();
    std::memset(gMac.macRec.superPassword, 0, DialogEncryption::passwordLength);
    // The password must be no longer than passwordLength, the size cleared above;
    // on_BtnOK_clicked() passes exactly six bytes.
    std::memcpy(gMac.macRec.superPassword, password.constData(), static_cast<size_t>(password.size()));
}

} // namespace

DialogEncryption::DialogEncryption(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogEncryption)
{
    ui->setupUi(this);
    applyDialogFrame(this, ui->titleBar, ui->gbCon);
    // Return already submits through returnPressed; an auto-default button would be clicked by the
    // same key press as well.
    keepReturnInFields(this);
    ui->titleBar->setTitle(translateText(QStringLiteral("输入加密密码")));
    for (QLineEdit *field : {ui->lePW, ui->lePW_2}) {
        field->setStyleSheet(editStyle);
        field->setEchoMode(QLineEdit::Password);
        field->setMaxLength(passwordLength);
        connect(field, &QLineEdit::returnPressed, this, &DialogEncryption::lePW_returnPress);
    }
    ui->lePW->setFocus();
    ui->BtnCannel->setStyleSheet(buttonStyle);
    ui->BtnOK->setStyleSheet(buttonStyle);
    translateFixedTexts();
}

DialogEncryption::~DialogEncryption()
{
    delete ui;
}

void DialogEncryption::prepare(int newMode, const QString &title, const QString &prompt)
{
    mode = newMode;
    ui->titleBar->setTitle(title);
    ui->lbMsg->setText(prompt);
    ui->lbMsg->setWordWrap(true);
    ui->lePW->clear();
    ui->lePW_2->clear();
    // Title and prompt arrive translated, so only the fixed texts depend on this check.
    if (gMac.var.language != lastLanguage) {
        lastLanguage = gMac.var.language;
        translateFixedTexts();
    }
}

void DialogEncryption::translateFixedTexts()
{
    ui->BtnCannel->setText(translateText(QStringLiteral("取消")));
    ui->BtnOK->setText(translateText(QStringLiteral("确认")));
    ui->lbFT->setText(translateText(QStringLiteral("第一次")));
    ui->lbST->setText(translateText(QStringLiteral("第二次")));
}

bool DialogEncryption::isAcceptedPassword(const QString &password)
{
    // Length alone is not enough: a full-width digit one (U+FF11) counts as one QChar but fails
    // the range test.
    return password.size() == passwordLength && std::all_of(password.begin(), password.end(), [](QChar c) {
               return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
           });
}

void DialogEncryption::on_BtnOK_clicked()
{
    const QString first = ui->lePW->text();
    const QString second = ui->lePW_2->text();
    // The first field is only tested for being empty here: "12345" against "123456" passes and is
    // refused as a mismatch below.
    if (first.isEmpty() || second.size() != passwordLength) {
        refuse(translateText(QStringLiteral("请输入6位数字密码！")));
        return;
    }
    if (first != second) {
        refuse(translateText(QStringLiteral("两次密码输入不一致！")));
        return;
    }
    // Every character becomes one byte on the device and in the unlock
    // comparison: a character that would not is refused, not mangled.
    if (!isAcceptedPassword(second)) {
        refuse(translateText(QStringLiteral("请输入6位数字密码！")));
        return;
    }
    const QByteArray password = second.toLatin1();
    switch (mode) {
    case 0:
        storeDataPassword(password);
        emit sendSignals_EntryAccepted();
        done(DataPasswordSet);
        break;
    case 1:
        storeDevicePassword(password);
        emit sendSignals_EntryAccepted();
        done(DevicePasswordSet);
        break;
    default:
        // Any other mode stores nothing and ends like Cancel.
        done(Cancelled);
        break;
    }
}

void DialogEncryption::lePW_returnPress()
{
    on_BtnOK_clicked();
}

void DialogEncryption::on_BtnCannel_clicked()
{
    done(Cancelled);
}

void DialogEncryption::refuse(const QString &message)
{
    emit sendSignals_ShowMsg(1, translateText(QStringLiteral("提示")), message);
}
