#include "InputSourceDialog.h"
#include "ui_InputSourceDialog.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/SystemBytes.h"

namespace {

constexpr int mainSourceByte = 0;
constexpr int sourceCount = 4;

} // namespace

InputSourceDialog::InputSourceDialog(QWidget *parent)
    : QDialog(parent)
    , ui(SourceChoice::builtForm<Ui::InputSourceDialog>(this))
    , sources(this, sourceCount)
{
    setAttribute(Qt::WA_StyledBackground);
    setWindowFlags(Qt::Dialog); // a plain dialog, without the context-help button
    setFixedSize(size());

    ui->lbbg->setStyleSheet(sourceBackgroundStyle);
    sources.setLook(sourceCaptionStyle);
    ui->BtnOK->setStyleSheet(buttonStyle);
    ui->BtnCannel->setStyleSheet(buttonStyle);

    updateLanguage();
}

InputSourceDialog::~InputSourceDialog()
{
    delete ui;
}

void InputSourceDialog::updateLanguage()
{
    setWindowTitle(translateText("主音源选择"));
    sources.translateCaptions();
    ui->BtnCannel->setText(translateText("取消"));
    ui->BtnOK->setText(translateText("确认"));

    selSource = systemByte(mainSourceByte);
    sources.showCode(selSource);
}

void InputSourceDialog::on_BtnOK_clicked()
{
    // During a transfer the choice would be marked as sent and never reach
    // the device: OK then does what Cancel does.
    if (pageInputBlocked()) {
        on_BtnCannel_clicked();
        return;
    }
    setSystemByte(mainSourceByte, quint8(selSource));
    emit updateSource();
    hide();
}

void InputSourceDialog::on_BtnCannel_clicked()
{
    hide();
}
