#pragma once

#include <QtGlobal>

// One effect group of a scene image.
struct SceneGroup
{
    static constexpr int entryCount = 16;
    static constexpr int musicEntrySize = 288;  // a MusicCh and 168 carried bytes
    static constexpr int outputEntrySize = 296;
    static constexpr int nameSize = 16;

    quint8 music[entryCount][musicEntrySize] = {};
    qint32 musicCount = 0;
    quint8 output[entryCount][outputEntrySize] = {};
    qint32 outputCount = 0;
    quint8 groupName[nameSize] = {};
};
