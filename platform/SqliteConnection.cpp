#include "SqliteConnection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>

namespace SqliteConnection {

namespace {
std::atomic<int> connectionCounter{0};
} // namespace

QString nextName() { return QStringLiteral("tz-db-%1").arg(++connectionCounter); }

sqlite3* handle(const QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

// Write-ahead logging with a full sync: a commit is one append to the log and one sync of it, and
// a committed order survives a power cut. The log is copied into the file as it grows and when
// the database closes. Where the file system cannot share the log's index the file stays in its
// rollback journal, still fully synced.
void useWriteAheadLog(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    q.finish();
    q.exec(QStringLiteral("PRAGMA synchronous = FULL"));
}

// A search over ten years of orders visits rows spread over the whole file; SQLite's own 2 MB
// page cache forgets them between two searches and reads them from the system again. 32 MB keeps
// them, taken only as pages are read.
void usePageCache(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA cache_size = -32768"));
}

} // namespace SqliteConnection
