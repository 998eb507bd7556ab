/*
 * Sorts an SQLite result code and the errno behind it into one cause, then words that cause as a
 * Turkish message for the operator. kindOf does the sorting; forCode picks the sentence and fills
 * in the path and whether the work was stored or read. Nothing is kept between calls, and a code
 * sorted as None gives an empty string.
 */
#include "StorageFaultText.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>

namespace StorageFaultText {

namespace {

enum class Kind { None, Full, ReadOnly, Io, CannotOpen, Busy };

Kind kindOf(int code, int systemError)
{
    // An extended code carries its primary code in the low byte: SQLITE_IOERR_WRITE is 778, and
    // 778 & 0xff is 10, SQLITE_IOERR. Without the mask no extended code would match below.
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL)
        return Kind::Full;
    if (primary == SQLITE_BUSY)
        return Kind::Busy;
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM) {
        // SQLite says "I/O error" for a disk that filled while the log's index grew, or for a
        // file system made read-only under it; the system's error tells them apart.
        switch (systemError) {
        case ENOSPC:
        case EDQUOT: return Kind::Full;
        case EROFS:
        case EACCES:
        case EPERM: return Kind::ReadOnly;
        default: break;
        }
        // Reached when errno settles nothing: SQLITE_READONLY with 0 is ReadOnly here, while with
        // ENOSPC it has already gone out as Full.
        if (primary == SQLITE_READONLY || primary == SQLITE_PERM)
            return Kind::ReadOnly;
        return primary == SQLITE_CANTOPEN ? Kind::CannotOpen : Kind::Io;
    }
    return Kind::None;
}

} // namespace

QString forCode(int code, int systemError, const QString& databasePath, bool writing)
{
    const QString file = QDir::toNativeSeparators(databasePath);
    const QString folder = QDir::toNativeSeparators(QFileInfo(databasePath).absolutePath());
    const QString outcome = writing ? QStringLiteral("işlem kaydedilmedi") : QStringLiteral("veriler okunamadı");
    switch (kindOf(code, systemError)) {
    case Kind::None: return QString();
    case Kind::Full:
        // Both markers are filled by one arg call, so a "%2" inside a folder's name stays as it
        // is; chained calls would replace it.
        return QStringLiteral("Diskte yer kalmadı (%1); %2. Yer açıp yeniden deneyiniz.").arg(folder, outcome);
    case Kind::ReadOnly:
        return QStringLiteral("Veritabanı dosyasına yazılamıyor (%1): dosya ya da disk salt okunur; %2. Yazma "
                              "iznini denetleyip yeniden deneyiniz.")
            .arg(file, outcome);
    case Kind::Io:
        return QStringLiteral("Veritabanı dosyası okunurken ya da yazılırken disk hatası oluştu (%1); %2. Diski "
                              "denetleyip yeniden deneyiniz.")
            .arg(file, outcome);
    case Kind::CannotOpen:
        return QStringLiteral("Veritabanı dosyası açılamadı (%1); %2. Dosyanın ve klasörünün yerinde olduğunu "
                              "denetleyiniz.")
            .arg(file, outcome);
    case Kind::Busy:
        return QStringLiteral("Veritabanı şu anda başka bir program tarafından kullanılıyor; %1. Birazdan yeniden "
                              "deneyebilirsiniz.")
            .arg(outcome);
    }
    return QString();
}

} // namespace StorageFaultText
