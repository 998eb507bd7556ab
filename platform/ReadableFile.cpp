#include "ReadableFile.h"

#include <QFile>

#include <sys/stat.h>

QString readableFileProblem(const QString& path, qint64 maxBytes)
{
    // stat, not QFileInfo: the test must not open the file, and a FIFO is no regular file.
    struct stat st
    {
    };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("Dosya bulunamadı: %1").arg(path);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("Dosya okunamaz, olağan bir dosya değil: %1").arg(path);
    if (st.st_size > maxBytes)
        return QStringLiteral("Dosya çok büyük (en fazla %1 MB): %2").arg(maxBytes / (1024 * 1024)).arg(path);
    return QString();
}
