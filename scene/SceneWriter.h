#pragma once

#include <QString>

// The local time with milliseconds, e.g. "2024/03/05-09:07:02.045": the upload
// time of a scene file.
QString timestampText();

// Writes the live group of the working record as a single-group scene file.
// True when the file was written; a failed write leaves an existing file as
// it was. A document larger than a reader takes (maxSceneFileSize: the
// notes are unbounded text) is not written.
bool writeSingleSceneFile(const QString &fileName);

// Writes the whole-machine image (the live group from the working record,
// the stored groups as the image holds them) as a whole-machine scene file.
// Safe to call from the USB worker while the GUI edits the working record.
// Fails as writeSingleSceneFile does.
bool writeWholeSceneFile(const QString &fileName);
