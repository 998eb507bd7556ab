#include "Database.h"

#include "DataError.h"
#include "SqliteConnection.h"

#include <QFile>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

QString Database::integrityCheck() const
{
    QSqlQuery q = select(QStringLiteral("PRAGMA integrity_check"));
    QStringList problems;
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line != QLatin1String("ok"))
            problems << line;
    }
    return problems.join(QLatin1Char('\n'));
}

void Database::backupTo(const QString& target) const
{
    sqlite3* source = SqliteConnection::handle(connection());
    if (!source)
        throw DataError(QStringLiteral("SQLite sürücüsüne erişilemedi."));
    const QString temp = target + QStringLiteral(".yedekleniyor");
    const QByteArray tempName = QFile::encodeName(temp);
    QFile::remove(temp);
    const int fd = ::open(tempName.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DataError(QStringLiteral("%1 oluşturulamadı: %2").arg(temp, QString::fromLocal8Bit(strerror(errno))));
    ::close(fd);

    QString error;
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(tempName.constData(), &copy, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(copy));
    } else {
        sqlite3_backup* job = sqlite3_backup_init(copy, "main", source, "main");
        if (!job) {
            error = QString::fromUtf8(sqlite3_errmsg(copy));
        } else {
            const int rc = sqlite3_backup_step(job, -1);
            sqlite3_backup_finish(job);
            if (rc != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errstr(rc));
        }
        // The copy takes the source's write-ahead mode with its pages; a backup is one file on
        // its own, readable from a read-only medium, so it goes back to the rollback journal.
        if (error.isEmpty() &&
            sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            error = QString::fromUtf8(sqlite3_errmsg(copy));
        if (error.isEmpty()) {
            sqlite3_stmt* check = nullptr;
            if (sqlite3_prepare_v2(copy, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK) {
                while (sqlite3_step(check) == SQLITE_ROW) {
                    const QString line =
                        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
                    if (line != QLatin1String("ok"))
                        error += line + QLatin1Char('\n');
                }
                sqlite3_finalize(check);
            } else {
                error = QString::fromUtf8(sqlite3_errmsg(copy));
            }
        }
    }
    sqlite3_close(copy);
    if (error.isEmpty() && ::rename(tempName.constData(), QFile::encodeName(target).constData()) != 0)
        error = QString::fromLocal8Bit(strerror(errno));
    if (!error.isEmpty()) {
        QFile::remove(temp);
        throw DataError(QStringLiteral("Yedek alınamadı (%1): %2").arg(target, error.trimmed()));
    }
}
