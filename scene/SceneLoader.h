#pragma once

#include "SceneDocumentCheck.h"

#include <QString>

enum class SceneKind { Single, Whole };

enum class SceneLoadResult {
    Loaded,      // the image of its kind was replaced: apply it
    Unreadable,  // the file could not be opened or read; nothing changed
    Refused,     // the reader refused the document (only the plain copy changed), or
                 // the file is too large to be one or no regular file (nothing changed)
};

// "tvk55s" or "tvk55a", for the callers' file filters.
QString sceneFileExtension(SceneKind kind);

// "single.tvk55s" or "whole.tvk55a": the plain copy a load leaves.
QString scenePlainCopyName(SceneKind kind);

// Where the plain copy goes: the program's own per-user data folder. The
// copy holds password bytes in the clear: only its owner may read it.
QString scenePlainCopyFolder();

// Loads a scene file chosen by the user: refuses a path that is no regular
// file (a FIFO or a device would block the open), reads all its bytes, undoes the
// scramble, leaves the plain document in the data folder (unless the chosen
// file is that copy itself) and hands it to the reader of its kind. Applying
// a loaded image is the caller's next step.
SceneLoadResult loadSceneFile(SceneKind kind, const QString &fileName);
