#include "WindowSceneFiles.h"

#include "MainWindow.h"

#include "screenkit/LanguagePairs.h"
#include "screenkit/SaveOutcomeText.h"
#include "screenkit/SceneFileChoice.h"

#include "device/DeviceCommands.h"
#include "device/DeviceConnection.h"
#include "device/LogCategories.h"
#include "device/WholeMachineExport.h"
#include "scene/SceneApply.h"
#include "scene/SceneWriter.h"

WindowSceneFiles::WindowSceneFiles(MainWindow &window)
    : window(window)
{
}

QString WindowSceneFiles::chooseSceneFile(FileDialogs::Kind kind, const QString &caption, SceneKind scene)
{
    return ::chooseSceneFile(&window, kind, caption, scene);
}

bool WindowSceneFiles::loadScene(SceneKind kind, const QString &path)
{
    return loadChosenSceneFile(kind, path, [this](int type, const QString &title, const QString &text) {
        window.showMessage(type, title, text);
    });
}

void WindowSceneFiles::loadSingleSceneFile()
{
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Open, translateText(QStringLiteral("加载本地场景")), SceneKind::Single);
    if (path.isEmpty())
        return;
    qCDebug(lcScreens).noquote() << "filename->" << path;
    if (!loadScene(SceneKind::Single, path))
        return;
    applySingleScene();
    window.refreshAll();
    window.showMessage(0, tipTitle(), translateText(QStringLiteral("加载成功！")));
}

void WindowSceneFiles::loadWholeSceneFile()
{
    if (!window.requireConnection())
        return;
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Open, translateText(QStringLiteral("加载整机场景")), SceneKind::Whole);
    // The device may have gone while the dialog was open.
    if (path.isEmpty() || !window.requireConnection())
        return;
    if (!loadScene(SceneKind::Whole, path))
        return;
    applyWholeScene();
    window.connection->watchWholeWrite();
    // The progress before the refresh: the link worker sends queued frames
    // at once, and the transfer must not be over before it is followed.
    window.showTransferProgress();
    window.refreshAll();
}

void WindowSceneFiles::saveSingleSceneFile()
{
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Save, translateText(QStringLiteral("保存本地场景")), SceneKind::Single);
    if (path.isEmpty())
        return;
    qCDebug(lcScreens).noquote() << "保存本地场景:" << path;
    window.showMessage(0, tipTitle(), saveOutcomeText(writeSingleSceneFile(path)));
}

// The file is written once the last block has arrived, apart from the link;
// the timer tells the user how the export ended.
void WindowSceneFiles::saveWholeSceneFile()
{
    if (!window.requireConnection())
        return;
    const QString path =
        chooseSceneFile(FileDialogs::Kind::Save, translateText(QStringLiteral("保存整机场景")), SceneKind::Whole);
    if (path.isEmpty() || !window.requireConnection())
        return;
    qCDebug(lcScreens).noquote() << "保存整机场景:" << path;
    readWholeMachineInto(path);
    window.connection->watchWholeExport();
    window.showTransferProgress();
}
