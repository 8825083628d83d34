#include "AtomicFileWrite.h"

#include <QDebug>
#include <QSaveFile>

bool writeFileAtomically(const QString &fileName, const QByteArray &bytes, bool textMode)
{
    QSaveFile file(fileName);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    if (textMode)
        mode |= QIODevice::Text;
    if (!file.open(mode)) {
        qDebug().noquote() << "open for writing failed:" << fileName << file.errorString();
        return false;
    }
    // An uncommitted QSaveFile removes its temporary.
    if (file.write(bytes) == bytes.size() && file.commit())
        return true;
    qDebug().noquote() << "write failed:" << fileName << file.errorString();
    return false;
}
