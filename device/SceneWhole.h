#pragma once

#include "SceneGroup.h"
#include "SceneHead.h"

// The image of a whole-machine scene file: the live group and the stored
// user groups, index = group.
struct SceneWhole
{
    static constexpr int groupCount = 21;
    static constexpr int fileGroupCount = 7;  // groups 0..6 travel in a file

    SceneHead head;
    QString fileType;
    SceneGroup groups[groupCount];
    quint8 system[48] = {};
    quint8 systemSpare[16] = {};
    qint32 maxGroup = 0;  // groups to send when the image is applied
};
