#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to fileName through a temporary in the same folder that
// replaces the file only once every byte is on disk, so a failed write leaves
// an existing file as it was and never a half-written one. textMode converts
// line ends the platform's way. True when the file was written.
bool writeFileAtomically(const QString &fileName, const QByteArray &bytes, bool textMode = false);

// The same for a file that only its owner may read (mode 0600), written
// without ever following a symbolic link: a link named fileName is replaced
// by the file, its target untouched. Anything there but a regular file or a
// link (a folder, a pipe) is left alone and the write refused.
bool writeOwnerOnlyFile(const QString &fileName, const QByteArray &bytes);
