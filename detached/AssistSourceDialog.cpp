#include "AssistSourceDialog.h"
#include "ui_AssistSourceDialog.h"

#include "screenkit/DialogFrame.h"
#include "screenkit/LanguagePairs.h"
#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/MacData.h"
#include "device/SystemBytes.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int mixSourceByte = 4;
constexpr int attenuationByte = 6;
constexpr int sourceCount = 5;
// The entries of cbTypeL in order.
constexpr int attenuations[] = {0, 30, 50, 80, 100};

int attenuationIndex(int percent)
{
    const auto *found = std::find(std::begin(attenuations), std::end(attenuations), percent);
    return found == std::end(attenuations) ? -1 : int(found - std::begin(attenuations));
}

} // namespace

AssistSourceDialog::AssistSourceDialog(QWidget *parent)
    : QDialog(parent)
    , ui(SourceChoice::builtForm<Ui::AssistSourceDialog>(this))
    , sources(this, sourceCount)
{
    setWindowFlags(framelessWindowFlags());
    setFixedSize(size());

    setStyleSheet(dialogStyle);
    ui->lbbg->setStyleSheet(sourceBackgroundStyle);
    ui->cbTypeL->setStyleSheet(sourceBackgroundStyle);
    ui->label_5->setStyleSheet(sourceCaptionDarkStyle);
    sources.setLook(sourceCaptionDarkStyle);
    ui->BtnOK->setStyleSheet(buttonStyle);
    ui->BtnCannel->setStyleSheet(buttonStyle);

    ui->titleBar->setTitle(translateText("提示消息"));
    ui->titleBar->setMaxButtonHidden(true);
    ui->titleBar->setMinButtonHidden(true);

    // The first call always sets every text: shownLanguage starts unset.
    updateLanguage();
}

AssistSourceDialog::~AssistSourceDialog()
{
    delete ui;
}

void AssistSourceDialog::updateLanguage()
{
    if (gMac.var.language != shownLanguage) {
        shownLanguage = gMac.var.language;
        translateTexts();
    }
    showStoredChoice();
}

void AssistSourceDialog::translateTexts()
{
    setWindowTitle(translateText("辅助源选择"));
    sources.translateCaptions();
    ui->label_5->setText(translateText("主音源谴衰减量"));
    ui->BtnCannel->setText(translateText("取消"));
    ui->BtnOK->setText(translateText("确认"));
}

void AssistSourceDialog::showStoredChoice()
{
    selSource = systemByte(mixSourceByte);
    sources.showCode(selSource);
    // Making an entry current sets selAtten through the slot; a value with no
    // entry leaves the shown one and is kept as stored.
    selAtten = systemByte(attenuationByte);
    const int index = attenuationIndex(selAtten);
    if (index >= 0)
        ui->cbTypeL->setCurrentIndex(index);
}

void AssistSourceDialog::on_cbTypeL_currentIndexChanged(int index)
{
    selAtten = index >= 0 && index < int(std::size(attenuations)) ? attenuations[index] : 0;
}

void AssistSourceDialog::on_BtnOK_clicked()
{
    // During a transfer the choice would be marked as sent and never reach
    // the device: OK then does what Cancel does.
    if (pageInputBlocked()) {
        on_BtnCannel_clicked();
        return;
    }
    setSystemByte(mixSourceByte, quint8(selSource));
    setSystemByte(attenuationByte, quint8(selAtten));
    emit updateSource();
    hide();
}

void AssistSourceDialog::on_BtnCannel_clicked()
{
    hide();
}
