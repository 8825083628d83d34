#include "AtomicFileWrite.h"

#include "device/LogCategories.h"

#include <QFile>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// What lies at the path itself, links not followed: true when it may be
// replaced (nothing, a regular file or a link).
bool replaceable(const QByteArray &path)
{
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode) || S_ISLNK(status.st_mode);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

#endif

} // namespace

bool writeFileAtomically(const QString &fileName, const QByteArray &bytes, bool textMode)
{
    QSaveFile file(fileName);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    if (textMode)
        mode |= QIODevice::Text;
    if (!file.open(mode)) {
        qCWarning(lcScene).noquote() << "open for writing failed:" << fileName << file.errorString();
        return false;
    }
    // An uncommitted QSaveFile removes its temporary.
    if (file.write(bytes) == bytes.size() && file.commit())
        return true;
    qCWarning(lcScene).noquote() << "write failed:" << fileName << file.errorString();
    return false;
}

bool writeOwnerOnlyFile(const QString &fileName, const QByteArray &bytes)
{
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(fileName);
    if (!replaceable(path)) {
        qCWarning(lcScene).noquote() << "write refused, not a regular file:" << fileName;
        return false;
    }
    // mkstemp creates the temporary new and owner-only, in the same folder,
    // so the rename below replaces the name itself and never a link's target.
    QByteArray temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        qCWarning(lcScene).noquote() << "open for writing failed:" << fileName << errnoText();
        return false;
    }
    bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.constData(), path.constData()) == 0)
        return true;
    qCWarning(lcScene).noquote() << "write failed:" << fileName << errnoText();
    ::unlink(temporary.constData());
    return false;
#else
    return writeFileAtomically(fileName, bytes, true)
        && QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}
