#pragma once

#include "screenkit/FileDialogs.h"
#include "scene/SceneLoader.h"

#include <QString>

class MainWindow;

// The title bar's and the system page's scene-file commands on the main
// window: a single group loads into the working copy and is refreshed on
// every page; a whole machine is written to the device or read from it
// with the window's progress.
class WindowSceneFiles final
{
public:
    explicit WindowSceneFiles(MainWindow &window);

    void loadSingleSceneFile();
    void loadWholeSceneFile();
    void saveSingleSceneFile();
    void saveWholeSceneFile();

private:
    // The file the user picks for a scene command, remembered in the
    // settings; empty when the user cancelled.
    QString chooseSceneFile(FileDialogs::Kind kind, const QString &caption, SceneKind scene);
    // True when the file was taken into the scene image; otherwise the user
    // is told why not.
    bool loadScene(SceneKind kind, const QString &path);

    MainWindow &window;
};
