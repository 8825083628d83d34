#pragma once

#include "FileDialogs.h"

#include "scene/SceneLoader.h"

#include <QString>

#include <functional>

class QWidget;

// The scene-file steps that the main window's commands and the system page's
// imports and exports share.

// How a screen shows a message: type (icon), title, text.
using ShowMessage = std::function<void(int type, const QString &title, const QString &text)>;

// The scene file of `scene`'s kind that the user picks, starting in the
// folder of the file chosen last and remembered at once; empty for a cancel.
QString chooseSceneFile(QWidget *parent, FileDialogs::Kind kind, const QString &caption, SceneKind scene);

// Loads the chosen file into the scene image of its kind (loadSceneFile):
// true when it was taken; otherwise the user is told why ("打开失败" or
// "加载失败！") through `showMessage`.
bool loadChosenSceneFile(SceneKind kind, const QString &path, const ShowMessage &showMessage);
