/*
 * Takes the resident page count from Linux's procfs, giving 0 if it cannot be read.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

// This process's resident memory in MB.
inline long residentMb()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    // 25600 pages of 4 KB make 100 MB.
    return parts.size() > 1 ? parts[1].toLong() * 4 / 1024 : 0;
}
