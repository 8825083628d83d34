#pragma once

#include <QByteArray>

// Parse the plain (unscrambled) document of a scene file into a temporary
// image and, only when the whole document is accepted, replace singleFile or
// wholeFile with it, together with the notes of var (when the file has a
// data_info object) and, for a whole-machine file, the decoded names of
// groups 0..6 in macRec. A refused document changes nothing.
//
// Most of a document is taken as it comes, but what applying a scene writes
// must be there in full: in every group music entry 0 (288 numbers) and
// outputs 0..11 (296 numbers each); a whole-machine file also needs 7 groups,
// each with a 16-number name, and a 48-number system block.
bool readSingleScene(const QByteArray &plain);
bool readWholeScene(const QByteArray &plain);
