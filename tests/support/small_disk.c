// A small disk for a program started by a test, where a real one cannot be mounted: loaded with
// LD_PRELOAD, it gives the files under TZ_SMALL_DISK (a folder) TZ_SMALL_DISK_FREE bytes in all,
// taken in 4 kB blocks as a file grows, and fails a write past them with ENOSPC, as a full disk
// does. Files elsewhere are written as they are.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

enum { Block = 4096 };

static atomic_llong freeBytes = -1; // -1 until read from the environment

static int onSmallDisk(int fd)
{
    const char* folder = getenv("TZ_SMALL_DISK");
    if (!folder || !*folder)
        return 0;
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return 0;
    path[n] = '\0';
    const size_t len = strlen(folder);
    return strncmp(path, folder, len) == 0 && path[len] == '/';
}

static long long blocks(long long bytes) { return (bytes + Block - 1) / Block; }

// Takes the blocks a write ending at `end` adds to the file; 0 when they are there, -1 (errno
// ENOSPC) when the disk has not got them.
static int take(int fd, long long end)
{
    if (!onSmallDisk(fd))
        return 0;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    const long long added = blocks(end) - blocks(st.st_size);
    if (added <= 0)
        return 0;
    long long left = atomic_load(&freeBytes);
    if (left < 0) {
        const char* given = getenv("TZ_SMALL_DISK_FREE");
        atomic_compare_exchange_strong(&freeBytes, &left, given ? atoll(given) : 0);
        left = atomic_load(&freeBytes);
    }
    for (;;) {
        if (left < added * Block) {
            errno = ENOSPC;
            return -1;
        }
        if (atomic_compare_exchange_weak(&freeBytes, &left, left - added * Block))
            return 0;
    }
}

static long long endOfWrite(int fd, size_t count)
{
    if (fcntl(fd, F_GETFL) & O_APPEND) {
        struct stat st;
        return fstat(fd, &st) == 0 ? (long long)st.st_size + (long long)count : 0;
    }
    const off_t at = lseek(fd, 0, SEEK_CUR);
    return at < 0 ? 0 : (long long)at + (long long)count;
}

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* data, size_t count)
{
    if (take(fd, endOfWrite(fd, count)) != 0)
        return -1;
    return NEXT(write)(fd, data, count);
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset)
{
    if (take(fd, (long long)offset + (long long)count) != 0)
        return -1;
    return NEXT(pwrite)(fd, data, count, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t count, off64_t offset)
{
    if (take(fd, (long long)offset + (long long)count) != 0)
        return -1;
    return NEXT(pwrite64)(fd, data, count, offset);
}

static size_t total(const struct iovec* iov, int n)
{
    size_t sum = 0;
    for (int i = 0; i < n; ++i)
        sum += iov[i].iov_len;
    return sum;
}

ssize_t writev(int fd, const struct iovec* iov, int n)
{
    if (take(fd, endOfWrite(fd, total(iov, n))) != 0)
        return -1;
    return NEXT(writev)(fd, iov, n);
}

int fallocate(int fd, int mode, off_t offset, off_t len)
{
    if (take(fd, (long long)offset + (long long)len) != 0)
        return -1;
    return NEXT(fallocate)(fd, mode, offset, len);
}

int posix_fallocate(int fd, off_t offset, off_t len)
{
    if (take(fd, (long long)offset + (long long)len) != 0)
        return ENOSPC;
    return NEXT(posix_fallocate)(fd, offset, len);
}
