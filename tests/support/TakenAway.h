#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <cstdio>

// A database file taken away under a running program, as a tidy-up in another program does it:
// "removed" (its folder, with rm -rf), "folder renamed", "replaced" (an empty file renamed over
// it) or "renamed" (it and its log, to tasindi.db in the same folder). True when done.
inline bool takeAway(const QString& path, const QString& how)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (how == QLatin1String("removed"))
        return QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), folder}) == 0 && !QFile::exists(path);
    if (how == QLatin1String("folder renamed"))
        return QDir().rename(folder, folder + QStringLiteral("-eski"));
    if (how == QLatin1String("replaced")) {
        const QString empty = folder + QStringLiteral("/bos.db");
        QFile f(empty);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.close();
        return std::rename(QFile::encodeName(empty).constData(), QFile::encodeName(path).constData()) == 0;
    }
    for (const char* side : {"", "-wal", "-shm"})
        if (!QFile::rename(path + QLatin1String(side), folder + QStringLiteral("/tasindi.db") + QLatin1String(side)))
            return false;
    return true;
}
