/*
 * Sets the global language choice from the page's buttons and redraws their marks. languageAuto
 * says whether the system's locale decided, and language is 0 for Chinese or 1 for English. Both
 * choosing methods store the values first and emit the signal last, so a receiver reads the new
 * choice.
 */
#include "SystemLanguage.h"
#include "ui_UIMSYS.h"

#include "SystemLocale.h"
#include "UIMSYS.h"

#include "screenkit/PageInput.h"
#include "screenkit/Styles.h"

#include "device/LogCategories.h"
#include "device/MacData.h"

SystemLanguage::SystemLanguage(UIMSYS &page, Ui::UIMSYS *ui)
    : page(page)
    , ui(ui)
{
}

// A second click switches the automatic choice off and keeps the language it
// chose.
void SystemLanguage::chooseAutomatic()
{
    if (!page.isIdle())
        return;
    if (gMac.var.languageAuto) {
        gMac.var.languageAuto = 0;
    } else {
        gMac.var.languageAuto = 1;
        const QString systemLanguage = systemLocaleName();
        qCDebug(lcScreens).noquote() << "System Language:" + systemLanguage;
        // The whole name is compared: zh_CN gives 0, while zh_TW gives 1 just as en_US does.
        gMac.var.language = systemLanguage == QLatin1String("zh_CN") ? 0 : 1;
    }
    updateLanguageButtons();
    emit page.sendUIMSYS_Signals_Fun_UpdateLanguage();
}

// Emits even when the choice stays, so the settings are written each time.
void SystemLanguage::chooseLanguage(quint16 language)
{
    if (!page.isIdle())
        return;
    gMac.var.languageAuto = 0;
    gMac.var.language = language;
    updateLanguageButtons();
    emit page.sendUIMSYS_Signals_Fun_UpdateLanguage();
}

void SystemLanguage::updateLanguageButtons()
{
    const bool automatic = gMac.var.languageAuto == 1;
    const quint16 language = gMac.var.language;
    const auto mark = [](QWidget *button, bool selected) {
        showStyle(button, selected ? sysLanguageSelectedStyle : sysLanguageNormalStyle);
    };
    mark(ui->btnLanAtuo, automatic);
    // The automatic choice leaves both language buttons unmarked, whichever language it picked.
    mark(ui->btnLanCh, !automatic && language == 0);
    mark(ui->btnLanEn, !automatic && language == 1);
}
