#include "SceneFileChoice.h"

#include "LanguagePairs.h"
#include "LastFileFolder.h"

QString chooseSceneFile(QWidget *parent, FileDialogs::Kind kind, const QString &caption, SceneKind scene)
{
    return chooseFileFromLastFolder(parent, kind, caption, QStringLiteral("*.%1").arg(sceneFileExtension(scene)));
}

bool loadChosenSceneFile(SceneKind kind, const QString &path, const ShowMessage &showMessage)
{
    switch (loadSceneFile(kind, path)) {
    case SceneLoadResult::Loaded:
        return true;
    case SceneLoadResult::Unreadable:
        showMessage(0, translateText(QStringLiteral("打开失败")),
                    translateText(QStringLiteral("抱歉!未能打开此文件, 这可能是由于没有足够的权限造成的。")));
        break;
    case SceneLoadResult::Refused:
        showMessage(0, translateText(QStringLiteral("提示")), translateText(QStringLiteral("加载失败！")));
        break;
    }
    return false;
}
