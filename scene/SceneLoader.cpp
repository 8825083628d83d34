#include "SceneLoader.h"

#include "AtomicFileWrite.h"
#include "SceneReader.h"
#include "SceneScramble.h"
#include "device/LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr int sizeUnit = 0x8000;

// A link of the copy's name is replaced, never followed, so only the copy's
// own regular file can be the file being loaded.
bool isLoadedFile(const QString &copy, const QString &loadedFile)
{
    const QFileInfo info(copy);
    if (info.isSymLink())
        return false;
    const QString canonical = info.canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(loadedFile).canonicalFilePath();
}

// Nothing reads the copy again, so failing to write it does not stop a load;
// it must never replace the file being loaded, though.
void writePlainCopy(SceneKind kind, const QString &loadedFile, const QByteArray &plain)
{
    const QString folder = scenePlainCopyFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        qCDebug(lcScene).noquote() << "plain copy skipped, no data folder:" << folder;
        return;
    }
    const QString copy = QDir(folder).absoluteFilePath(scenePlainCopyName(kind));
    if (isLoadedFile(copy, loadedFile)) {
        qCDebug(lcScene).noquote() << "plain copy skipped, it is the file being loaded:" << copy;
        return;
    }
    writeOwnerOnlyFile(copy, plain);
}

// All bytes of the file, or as soon as there are more than a scene can
// hold, that many: a larger file is never read whole.
QByteArray readUpToSceneLimit(QFile &file)
{
    QByteArray bytes;
    while (bytes.size() <= maxSceneFileSize) {
        const QByteArray chunk = file.read(maxSceneFileSize + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

} // namespace

QString sceneFileExtension(SceneKind kind)
{
    return kind == SceneKind::Single ? QStringLiteral("tvk55s") : QStringLiteral("tvk55a");
}

QString scenePlainCopyName(SceneKind kind)
{
    const QString stem = kind == SceneKind::Single ? QStringLiteral("single.") : QStringLiteral("whole.");
    return stem + sceneFileExtension(kind);
}

QString scenePlainCopyFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

SceneLoadResult loadSceneFile(SceneKind kind, const QString &fileName)
{
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        qCWarning(lcScene).noquote() << "file refused, not a regular file:" << fileName;
        return SceneLoadResult::Refused;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcScene).noquote() << "open failed:" << fileName << file.errorString();
        return SceneLoadResult::Unreadable;
    }
    QByteArray bytes = readUpToSceneLimit(file);
    if (file.error() != QFileDevice::NoError) {
        qCWarning(lcScene).noquote() << "read failed:" << fileName << file.errorString();
        return SceneLoadResult::Unreadable;
    }
    const int n = bytes.size();
    qCDebug(lcScene).noquote() << "fileSize:" << file.size();
    if (n > maxSceneFileSize) {
        qCWarning(lcScene).noquote() << "file refused, larger than" << maxSceneFileSize << "bytes:" << fileName;
        return SceneLoadResult::Refused;
    }
    qCDebug(lcScene).noquote() << "fileBytes.size():" << n << ",M:" << n / sizeUnit << ",L:" << n % sizeUnit;
    file.close();

    scrambleSceneBytes(bytes);
    if (kind == SceneKind::Whole)
        qCDebug(lcScene).noquote() << "Write fileBytes:" << n;
    writePlainCopy(kind, fileName, bytes);

    const bool accepted = kind == SceneKind::Single ? readSingleScene(bytes) : readWholeScene(bytes);
    return accepted ? SceneLoadResult::Loaded : SceneLoadResult::Refused;
}
