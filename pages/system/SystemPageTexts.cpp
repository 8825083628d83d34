/*
 * Pairs the page's widgets with their Chinese source texts and puts the translations on them.
 * collect() fills the table and must run first, since translate() on an empty table changes
 * nothing. The table keeps the Chinese text and not its translation, so translate() can be run
 * again after a language change.
 */
#include "SystemPageTexts.h"
#include "ui_UIMSYS.h"

#include "screenkit/LanguagePairs.h"

void SystemPageTexts::collect(Ui::UIMSYS *ui)
{
    // Assigning the whole list replaces an earlier one, so a second call does not double the
    // entries. The table stores bare pointers to the widgets and texts and owns neither, so both
    // must outlive its use.
    pageTexts = {
        {ui->lbMACTitle, langText("设备型号：")},
        {ui->lbSWVTitle, langText("软件版本：")},
        {ui->lbHDVTitle, langText("固件版本：")},
        {ui->lbCPYTitle, langText("软件版权：")},
        {ui->lbEffTitle, langText("机器内置音效")},
        {ui->lbEffFileTitle, langText("音效导入导出")},
        {ui->lbUpdateTitle, langText("固件升级")},
        {ui->lbLanTitle, langText("语言选择")},
        {ui->lbAdvTitle, langText("高级功能")},
        {ui->btnEffCall, langText("调用")},
        {ui->btnEffSave, langText("保存")},
        {ui->btnEffDelete, langText("删除")},
        {ui->btnLanAtuo, langText("自动")},
        {ui->btnLanCh, langText("中文")},
        {ui->btnLanEn, langText("英文")},
        {ui->BtnLoad, langText("加载固件")},
        {ui->BtnMCU, langText("升级")},
        {ui->btnEff_7, langText("导入单组音效")},
        {ui->btnEff_8, langText("导入整机音效")},
        {ui->btnEff_9, langText("导出单组音效")},
        {ui->btnEff_10, langText("导出整机音效")},
        {ui->lbNoise, langText("噪声门限")},
        {ui->btnAdvFun_2, langText("机器锁定")},
        {ui->btnAdvFun_3, langText("音效加密")},
        {ui->btnAdvFun_4, langText("恢复出厂设置")},
        {ui->label_4, langText("数字")},
        {ui->label_5, langText("蓝牙/OTG")},
        {ui->label_6, langText("高电平")},
        {ui->label_7, langText("低电平")},
        {ui->label_8, langText("数字")},
        {ui->label_9, langText("蓝牙/OTG")},
        {ui->label_10, langText("高电平")},
        {ui->label_11, langText("低电平")},
        {ui->label, langText("主音源选择")},
        {ui->label_3, langText("混音音源选择")},
        {ui->label_12, langText("关闭")},
        {ui->label_2, langText("主音源衰减量")},
        {ui->label_13, langText("音效跟随")},
        {ui->label_14, langText("音效跟随")},
        {ui->label_15, langText("音效跟随")},
        {ui->label_16, langText("音效跟随")},
        {ui->label_17, langText("混音音源自动检测")},
        {ui->comboBox, langText("关闭")},
        {ui->comboBox_2, langText("关闭")},
        {ui->comboBox_3, langText("关闭")},
        {ui->comboBox_4, langText("关闭")},
    };
}

void SystemPageTexts::translate() const
{
    for (const PageText &text : qAsConst(pageTexts)) {
        const QString shown = translateText(QString::fromUtf8(text.zh));
        // The widget's type picks the setter. A follow box has only entry 0, its off text,
        // replaced, so the group names in the entries after it stay. A widget of some other type
        // would be passed over without a word.
        if (auto *label = qobject_cast<QLabel *>(text.widget))
            label->setText(shown);
        else if (auto *button = qobject_cast<QAbstractButton *>(text.widget))
            button->setText(shown);
        else if (auto *box = qobject_cast<QComboBox *>(text.widget))
            box->setItemText(0, shown);
    }
}
