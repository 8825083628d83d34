/*
 * Finds the System V objects of ended instances through the key files in their folder and removes
 * them, and chooses where scratch folders go. ftok() reads the key files themselves, so the
 * removal has to come before the folder is deleted.
 */
#include "GuardLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

void removeGuardObjects(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("qipc_*")}, QDir::Files | QDir::System)) {
        const key_t key = ::ftok(QFile::encodeName(dir.filePath(name)).constData(), 'Q');  // as Qt makes it
        if (key == -1)
            continue;
        if (name.startsWith(QLatin1String("qipc_sharedmemory_"))) {
            // Size 0 without IPC_CREAT only looks up an existing segment; nothing is created.
            const int id = ::shmget(key, 0, 0);
            if (id != -1)
                ::shmctl(id, IPC_RMID, nullptr);
        } else if (name.startsWith(QLatin1String("qipc_systemsem_"))) {
            const int id = ::semget(key, 1, 0);
            if (id != -1)
                ::semctl(id, 0, IPC_RMID);
        }
    }
}

QString scratchTemplate(const QString &name)
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QLatin1Char('/') + name + QStringLiteral("-XXXXXX");
}
