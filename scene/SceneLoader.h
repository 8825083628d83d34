#pragma once

#include <QString>

enum class SceneKind { Single, Whole };

enum class SceneLoadResult {
    Loaded,      // the image of its kind was replaced: apply it
    Unreadable,  // the file could not be opened or read; nothing changed
    Refused,     // the reader refused the document; only the plain copy changed
};

// "tvk55s" or "tvk55a", for the callers' file filters.
QString sceneFileExtension(SceneKind kind);

// "single.tvk55s" or "whole.tvk55a": the plain copy a load leaves in the
// working folder.
QString scenePlainCopyName(SceneKind kind);

// Loads a scene file chosen by the user: reads all its bytes, undoes the
// scramble, leaves the plain document in the working folder (unless the
// chosen file is that copy itself) and hands it to the reader of its kind.
// Applying a loaded image is the caller's next step.
SceneLoadResult loadSceneFile(SceneKind kind, const QString &fileName);
