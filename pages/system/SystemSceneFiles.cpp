/*
 * Runs the scene imports and exports of the system page. The single-group commands finish their
 * file work within the call, while the whole-machine ones start a transfer that goes on afterwards
 * and note it in a pending flag. reportEndedWholeTransfers() is to be called repeatedly: it
 * compares the flags with the outcomes from the device code, and clears a flag once its transfer
 * has ended.
 */
#include "SystemSceneFiles.h"

#include "SystemPageItems.h"
#include "UIMSYS.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/SaveOutcomeText.h"
#include "screenkit/SceneFileChoice.h"

#include "device/DeviceCommands.h"
#include "device/LogCategories.h"
#include "device/MacData.h"
#include "device/WholeMachineExport.h"
#include "device/WholeMachineWrite.h"
#include "scene/SceneApply.h"
#include "scene/SceneWriter.h"

SystemSceneFiles::SystemSceneFiles(UIMSYS &page)
    : page(page)
{
}

QString SystemSceneFiles::chooseSceneFile(FileDialogs::Kind kind, const QString &caption, SceneKind scene)
{
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    return ::chooseSceneFile(&page, kind, caption, scene);
}

bool SystemSceneFiles::loadScene(SceneKind kind, const QString &path)
{
    return loadChosenSceneFile(kind, path, [this](int type, const QString &title, const QString &text) {
        page.showMsg(type, title, text);
    });
}

// Without a device the scene goes into the working copy alone.
void SystemSceneFiles::importSingleEff()
{
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Open, translateText(QStringLiteral("导入单组音效")), SceneKind::Single);
    if (path.isEmpty())
        return;
    qCDebug(lcScreens).noquote() << "filename->" << path;
    // A refused file ends the command before anything is sent or applied; loadScene() has told the
    // user why.
    if (!loadScene(SceneKind::Single, path))
        return;
    sendSystemBlock5ClearMute();
    applySingleScene();
    sendSystemBlock5();
    page.flashPage();
    // With a device the progress display follows the import; without one a message confirms it
    // instead.
    if (gMac.var.usbConnected)
        page.startProgress();
    else
        page.showMsg(0, tipTitle(), translateText(QStringLiteral("加载成功！")));
}

// The device may have gone while the dialog was open.
void SystemSceneFiles::importWholeEff()
{
    if (!page.requireDevice())
        return;
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Open, translateText(QStringLiteral("导入整机音效")), SceneKind::Whole);
    // The path is tested first, so cancelling the dialog does not run the device check a second
    // time.
    if (path.isEmpty() || !page.requireDevice())
        return;
    if (!loadScene(SceneKind::Whole, path))
        return;
    sendSystemBlock5ClearMute();
    applyWholeScene();
    // Taken from the outcome and not simply set to true: if no write is under way after
    // applyWholeScene(), there is no end to wait for.
    wholeWritePending = wholeWriteOutcome() == WholeWriteOutcome::Writing;
    page.keepTicking();
    page.flashPage();
    page.startProgress();
    emit page.sendUIMSYS_Signals_Fun_UpdateLanguage();
}

void SystemSceneFiles::exportSingleEff()
{
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Save, translateText(QStringLiteral("导出单组音效")), SceneKind::Single);
    if (path.isEmpty())
        return;
    qCDebug(lcScreens).noquote() << "导出单组音效:" << path;
    page.showMsg(0, tipTitle(), saveOutcomeText(writeSingleSceneFile(path)));
}

// The file is written once the last group has arrived, apart from the link;
// the timer tells the user how the export ended.
void SystemSceneFiles::exportWholeEff()
{
    if (!page.requireDevice())
        return;
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Save, translateText(QStringLiteral("导出整机音效")), SceneKind::Whole);
    if (path.isEmpty() || !page.requireDevice())
        return;
    qCDebug(lcScreens).noquote() << "保存整机场景:" << path;
    readWholeMachineInto(path);
    // Set without looking at the outcome, so an export that has already ended is still reported at
    // the next check.
    wholeExportPending = true;
    page.keepTicking();
    page.startProgress();
    emit page.sendUIMSYS_Signals_Fun_UpdateLanguage();
}

// A whole-machine load cut off by the end of the connection has failed; one
// that was written says nothing (the progress showed it).
void SystemSceneFiles::reportEndedWholeTransfers()
{
    const WholeExportOutcome exported = wholeExportOutcome();
    // The outcome alone is not enough: it may belong to an export whose end has already been told.
    if (wholeExportPending && exported != WholeExportOutcome::Reading) {
        // Cleared before the message, so that a call arriving while the message shows would not
        // report the same end twice.
        wholeExportPending = false;
        const QString text = wholeExportOutcomeText(exported);
        if (!text.isEmpty())
            page.showMsg(0, tipTitle(), text);
    }
    const WholeWriteOutcome written = wholeWriteOutcome();
    if (wholeWritePending && written != WholeWriteOutcome::Writing) {
        wholeWritePending = false;
        if (written == WholeWriteOutcome::Interrupted)
            page.showMsg(0, tipTitle(), translateText(QStringLiteral("加载失败！")));
    }
}
