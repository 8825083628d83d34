#include "SceneLoader.h"

#include "AtomicFileWrite.h"
#include "SceneReader.h"
#include "SceneScramble.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int sizeUnit = 0x8000;

bool isSameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// Nothing reads the copy again, so failing to write it does not stop a load;
// it must never replace the file being loaded, though.
void writePlainCopy(SceneKind kind, const QString &loadedFile, const QByteArray &plain)
{
    const QString copy = QDir::current().absoluteFilePath(scenePlainCopyName(kind));
    if (isSameFile(loadedFile, copy)) {
        qDebug().noquote() << "plain copy skipped, it is the file being loaded:" << copy;
        return;
    }
    writeFileAtomically(copy, plain, true);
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

SceneLoadResult loadSceneFile(SceneKind kind, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "open failed:" << fileName << file.errorString();
        return SceneLoadResult::Unreadable;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        qDebug().noquote() << "read failed:" << fileName << file.errorString();
        return SceneLoadResult::Unreadable;
    }
    const int n = bytes.size();
    qDebug().noquote() << "fileSize:" << file.size();
    qDebug().noquote() << "fileBytes.size():" << n << ",M:" << n / sizeUnit << ",L:" << n % sizeUnit;
    file.close();

    scrambleSceneBytes(bytes);
    if (kind == SceneKind::Whole)
        qDebug().noquote() << "Write fileBytes:" << n;
    writePlainCopy(kind, fileName, bytes);

    const bool accepted = kind == SceneKind::Single ? readSingleScene(bytes) : readWholeScene(bytes);
    return accepted ? SceneLoadResult::Loaded : SceneLoadResult::Refused;
}
