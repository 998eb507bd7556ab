#include "InstanceLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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
