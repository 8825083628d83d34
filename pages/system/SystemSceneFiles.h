#pragma once

#include "screenkit/FileDialogs.h"
#include "scene/SceneLoader.h"

#include <QString>

class UIMSYS;

// Scene import and export on the system page: the four file commands, and
// the word to the user once a whole-machine transfer started here has
// ended. The page's busy gate has let the command through.
class SystemSceneFiles final
{
public:
    explicit SystemSceneFiles(UIMSYS &page);

    void importSingleEff();
    void importWholeEff();
    void exportSingleEff();
    void exportWholeEff();
    void reportEndedWholeTransfers();
    // A whole-machine transfer started here whose end is still to be told.
    bool transferPending() const { return wholeExportPending || wholeWritePending; }

private:
    QString chooseSceneFile(FileDialogs::Kind kind, const QString &caption, SceneKind scene);
    // True when the file was taken into the scene image; otherwise the user
    // is told why not.
    bool loadScene(SceneKind kind, const QString &path);

    UIMSYS &page;
    // A whole-machine export or load started here whose end the user has not
    // yet been told.
    bool wholeExportPending = false;
    bool wholeWritePending = false;
};
