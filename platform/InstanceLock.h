#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps a second copy of the program from running for the same user: a lock file named after
// the program's mutex in the user's runtime folder. A lock left by a copy that died is taken over.
class InstanceLock
{
public:
    // `folder` empty: the user's runtime folder (XDG_RUNTIME_DIR, else the temp folder).
    explicit InstanceLock(const QString& name, const QString& folder = QString());
    bool tryLock(); // false while another running process holds it
    QString path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// One program per database file, whoever runs it: the file itself is held with an exclusive lock
// for as long as the holder lives, so that another user's copy, or one on another machine of a
// shared folder, is refused before it reads or writes anything. The lock is an open-file-
// description lock (F_OFD_SETLK) on one byte far past any page SQLite can write: SQLite's own
// locks (POSIX locks on other bytes) never meet it, SQLite closing a descriptor of the file does
// not drop it as it would a POSIX lock of the process, and NFS and SMB pass it to the server like
// SQLite's own. The kernel lets go when the holder ends, however it ends.
class FileHold
{
public:
    enum class Open { Existing, Create };
    // Opens `path` (Create: makes it, readable by its owner only, and fails when it exists) and
    // locks it. Throws FileInUse while another program holds it, DataError when it cannot be
    // opened. Where the file system keeps no locks at all the file is opened unheld.
    static std::unique_ptr<FileHold> take(const QString& path, Open how);
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

private:
    explicit FileHold(int fd) : m_fd(fd) {}
    int m_fd;
};
