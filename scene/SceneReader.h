#pragma once

#include <QByteArray>

// Parse the plain (unscrambled) document of a scene file into a temporary
// image and, only when the whole document is accepted, replace singleFile or
// wholeFile with it, together with the notes of var (when the file has a
// data_info object) and, for a whole-machine file, the decoded group names of
// macRec. A refused document changes nothing. The group data that applying a
// scene writes must be present in full: the first music entry and the
// outputs in use (and, in a whole-machine file, every group name, for each of
// the 7 groups, and the system block).
bool readSingleScene(const QByteArray &plain);
bool readWholeScene(const QByteArray &plain);
