#pragma once

#include <QByteArray>
#include <QtGlobal>

// A whole-machine file is about 140 KB; a larger document than this is no
// scene and is refused before it is parsed.
constexpr qint64 maxSceneFileSize = 1024 * 1024;

// True when the plain bytes of a scene document may go to Qt's JSON parser:
// at most maxSceneFileSize bytes, well-formed JSON, and no object that repeats
// a key. Qt 5's parser loses the memory of a repeated key's earlier value
// (tens of MB for a hostile file of a few MB), so such a document is refused
// before it reaches the parser. The pass is rapidjson's SAX reader, run
// iteratively (no recursion however deep the nesting) and checking UTF-8.
bool sceneDocumentParsable(const QByteArray &plain);
