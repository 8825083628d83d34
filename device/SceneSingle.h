#pragma once

#include "SceneGroup.h"
#include "SceneHead.h"

// The image of a single-group scene file.
struct SceneSingle
{
    SceneHead head;
    QString fileType;
    SceneGroup group;
    quint8 system[48] = {};
    quint8 systemSpare[16] = {};  // travels with system, never read
};
