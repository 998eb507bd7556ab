#pragma once

#include <sqlite3.h>

#include <QByteArray>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>

// A disk that fills up or turns read-only under SQLite while the program runs: a file system of
// SQLite's (a VFS) over the system's own, the default while it lives, so every connection opened in
// that time goes through it. Full: a database, log or journal file cannot grow (a write within
// the file still lands, as on a real full disk), nor can the log's index. Read-only: every write
// fails with the system's EROFS. Only one lives at a time.
class FailingDisk
{
public:
    enum class Fault { None, Full, ReadOnly };

    FailingDisk()
    {
        m_base = sqlite3_vfs_find(nullptr);
        m_vfs = *m_base;
        m_vfs.zName = "tz_failing_disk";
        m_vfs.szOsFile = int(sizeof(File)) + m_base->szOsFile;
        m_vfs.pAppData = this;
        m_vfs.xOpen = &open;
        m_vfs.xGetLastError = &lastError;
        self() = this;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FailingDisk()
    {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(m_base, 1);
        self() = nullptr;
    }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    void set(Fault fault) { m_fault = fault; }
    Fault fault() const { return m_fault; }

private:
    struct File
    {
        sqlite3_file base;   // SQLite's part: the methods below
        QByteArray path;     // the database's path, for its log's index
        bool onDisk;         // the database, its log or its journal: not a temporary file elsewhere
        sqlite3_file* inner; // the system's file, right after this struct
    };

    static FailingDisk*& self()
    {
        static FailingDisk* disk = nullptr;
        return disk;
    }
    static sqlite3_file* inner(sqlite3_file* f) { return reinterpret_cast<File*>(f)->inner; }
    static Fault now() { return self() ? self()->m_fault.load() : Fault::None; }
    static Fault now(sqlite3_file* f) { return reinterpret_cast<File*>(f)->onDisk ? now() : Fault::None; }
    static int refused(int code, int systemError)
    {
        self()->m_lastErrno = systemError;
        errno = systemError;
        return code;
    }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* disk = static_cast<FailingDisk*>(vfs->pAppData);
        auto* f = reinterpret_cast<File*>(file);
        new (&f->path) QByteArray(name ? name : "");
        f->onDisk = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
        f->inner = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
        const int rc = disk->m_base->xOpen(disk->m_base, name, f->inner, flags, outFlags);
        if (rc != SQLITE_OK || !f->inner->pMethods) {
            f->path.~QByteArray();
            file->pMethods = nullptr;
            return rc;
        }
        disk->m_methods = *f->inner->pMethods;
        disk->m_methods.xClose = &close;
        disk->m_methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            return inner(f)->pMethods->xRead(inner(f), p, n, at);
        };
        disk->m_methods.xWrite = &write;
        disk->m_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            if (now(f) == Fault::ReadOnly)
                return refused(SQLITE_IOERR_TRUNCATE, EROFS);
            return inner(f)->pMethods->xTruncate(inner(f), size);
        };
        disk->m_methods.xSync = [](sqlite3_file* f, int flags) { return inner(f)->pMethods->xSync(inner(f), flags); };
        disk->m_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return inner(f)->pMethods->xFileSize(inner(f), size);
        };
        disk->m_methods.xLock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xLock(inner(f), l); };
        disk->m_methods.xUnlock = [](sqlite3_file* f, int l) { return inner(f)->pMethods->xUnlock(inner(f), l); };
        disk->m_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return inner(f)->pMethods->xCheckReservedLock(inner(f), out);
        };
        disk->m_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return inner(f)->pMethods->xFileControl(inner(f), op, arg);
        };
        disk->m_methods.xSectorSize = [](sqlite3_file* f) { return inner(f)->pMethods->xSectorSize(inner(f)); };
        disk->m_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return inner(f)->pMethods->xDeviceCharacteristics(inner(f));
        };
        if (disk->m_methods.iVersion >= 2) {
            disk->m_methods.xShmMap = &shmMap;
            disk->m_methods.xShmLock = [](sqlite3_file* f, int at, int n, int flags) {
                return inner(f)->pMethods->xShmLock(inner(f), at, n, flags);
            };
            disk->m_methods.xShmBarrier = [](sqlite3_file* f) { inner(f)->pMethods->xShmBarrier(inner(f)); };
            disk->m_methods.xShmUnmap = [](sqlite3_file* f, int del) {
                return inner(f)->pMethods->xShmUnmap(inner(f), del);
            };
        }
        if (disk->m_methods.iVersion >= 3) {
            disk->m_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
                return inner(f)->pMethods->xFetch(inner(f), at, n, p);
            };
            disk->m_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
                return inner(f)->pMethods->xUnfetch(inner(f), at, p);
            };
        }
        file->pMethods = &disk->m_methods;
        return SQLITE_OK;
    }

    static int close(sqlite3_file* file)
    {
        auto* f = reinterpret_cast<File*>(file);
        const int rc = f->inner->pMethods->xClose(f->inner);
        f->path.~QByteArray();
        return rc;
    }

    static int write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at)
    {
        switch (now(f)) {
        case Fault::None: break;
        case Fault::ReadOnly: return refused(SQLITE_IOERR_WRITE, EROFS);
        case Fault::Full: {
            sqlite3_int64 size = 0;
            inner(f)->pMethods->xFileSize(inner(f), &size);
            if (at + n > size)
                return refused(SQLITE_FULL, ENOSPC);
            break;
        }
        }
        return inner(f)->pMethods->xWrite(inner(f), data, n, at);
    }

    // The log's index grows a region at a time; on a full disk a region it has not got yet
    // cannot be had.
    static int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** p)
    {
        auto* f = reinterpret_cast<File*>(file);
        if (extend && now(file) == Fault::Full) {
            struct stat st;
            const QByteArray shm = f->path + "-shm";
            if (::stat(shm.constData(), &st) != 0 || st.st_size < sqlite3_int64(region + 1) * size)
                return refused(SQLITE_IOERR_SHMSIZE, ENOSPC);
        }
        return f->inner->pMethods->xShmMap(f->inner, region, size, extend, p);
    }

    static int lastError(sqlite3_vfs* vfs, int n, char* text)
    {
        auto* disk = static_cast<FailingDisk*>(vfs->pAppData);
        if (disk->m_fault != Fault::None && disk->m_lastErrno)
            return disk->m_lastErrno;
        return disk->m_base->xGetLastError(disk->m_base, n, text);
    }

    sqlite3_vfs* m_base = nullptr;
    sqlite3_vfs m_vfs{};
    sqlite3_io_methods m_methods{};
    std::atomic<Fault> m_fault{Fault::None};
    int m_lastErrno = 0;
};
