#pragma once

#include <QByteArray>
#include <QtGlobal>

// A whole-machine file is about 140 KB, but the notes it carries are
// unbounded text: 30 notes at their edits' limit of 32,767 characters, each
// written as a six-byte escape, make about 6.0 MB. A larger document than
// this is no scene: it is refused before it is parsed, and never written.
constexpr qint64 maxSceneFileSize = 8 * 1024 * 1024;

// True when the plain bytes of a scene document may go to Qt's JSON parser:
// at most maxSceneFileSize bytes of well-formed JSON (RFC 8259, UTF-8) in
// which no object repeats a key. Qt 5's parser loses the memory of a repeated
// key's earlier value (tens of MB for a hostile file of a few MB), so such a
// document is refused before it reaches the parser. Keys are compared with
// escapes undone and every unpaired surrogate taken as U+FFFD, as Qt compares
// a key spelt with escapes to one without: so every pair of keys Qt may take
// as one is refused (and a few that it keeps apart, such as "\ud800" and
// "\udc00", which no writer writes). A leading UTF-8 byte-order mark is
// skipped, as the parser skips it; nesting deeper than the parser reads (1024
// levels) is refused. The scan keeps its own stack: no recursion.
bool sceneDocumentParsable(const QByteArray &plain);
