#include "InstanceLock.h"

#include "DataError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The byte a database file is held by: SQLite's largest file ends long before it.
constexpr off_t HeldByte = off_t(1) << 62;
} // namespace

InstanceLock::InstanceLock(const QString& name, const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    m_path = QDir(dir).filePath(name + QStringLiteral(".lock"));
    m_lock = std::make_unique<QLockFile>(m_path);
    // Only a lock whose process is gone counts as stale, however old it is.
    m_lock->setStaleLockTime(0);
}

bool InstanceLock::tryLock()
{
    if (m_lock->isLocked() || m_lock->tryLock(0))
        return true;
    // QLockFile takes over a lock whose process is gone, but with no age limit it keeps
    // honouring one that names no process at all: an empty or garbage file, or a folder in its
    // place. Such a lock belongs to no running copy.
    const QFileInfo info(m_path);
    if (info.isDir() && !info.isSymLink()) {
        // An empty folder goes; one with something in it is moved aside, not deleted.
        if (!QDir().rmdir(m_path))
            QFile::rename(m_path, m_path + QStringLiteral(".bozuk-") +
                                      QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    } else {
        qint64 pid = 0;
        QString host;
        QString app;
        if (m_lock->getLockInfo(&pid, &host, &app) && pid > 0)
            return false; // a real owner, alive: QLockFile has just said so
        QFile::remove(m_path);
    }
    return m_lock->tryLock(0);
}

FileHold::~FileHold() { ::close(m_fd); }

std::unique_ptr<FileHold> FileHold::take(const QString& path, Open how)
{
    const QByteArray native = QFile::encodeName(path);
    const int flags = O_CLOEXEC | (how == Open::Create ? O_CREAT | O_EXCL | O_RDWR : O_RDWR);
    int fd = ::open(native.constData(), flags, 0600);
    bool writable = true;
    if (fd < 0 && how == Open::Existing && (errno == EACCES || errno == EROFS)) {
        // A file this user may only read: held against writers all the same.
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        writable = false;
    }
    if (fd < 0)
        throw DataError(how == Open::Create
                            ? QStringLiteral("%1 oluşturulamadı: %2").arg(path, QString::fromLocal8Bit(strerror(errno)))
                            : QStringLiteral("%1 açılamadı: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
    struct flock lock = {};
    lock.l_type = writable ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = HeldByte;
    lock.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int error = errno;
        if (error == EAGAIN || error == EACCES) {
            ::close(fd);
            throw FileInUse(path);
        }
        // ENOLCK and the like: a file system without locks, where SQLite's own do not hold either.
    }
    return std::unique_ptr<FileHold>(new FileHold(fd));
}
