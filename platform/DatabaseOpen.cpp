#include "Database.h"

#include "CrashRecovery.h"
#include "DataError.h"
#include "FileCheck.h"
#include "InstanceLock.h"
#include "SqlFunctions.h"
#include "SqliteConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <sqlite3.h>

#include <mutex>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

Database::Database(QString path, const Schema& schema, QString connectionName)
    : m_path(std::move(path)), m_schema(schema), m_connectionName(std::move(connectionName))
{
}

// The check's connection while it reads, so that closing the program stops it at once: SQLite's
// quick check is one long step of its engine, which a progress handler never gets to see.
struct CheckStop
{
    std::mutex lock;
    sqlite3* reading = nullptr;
    bool stopped = false;

    void stop()
    {
        const std::lock_guard<std::mutex> hold(lock);
        stopped = true;
        if (reading)
            sqlite3_interrupt(reading);
    }
};

Database::~Database()
{
    if (m_check) {
        m_checkStop->stop();
        m_check->requestInterruption();
        m_check->wait();
    }
    // The kept writes go before the connection closes.
    m_writes.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen() && !isDamaged()) {
            // Keeps the planner's statistics current as the file grows (cheap when nothing changed),
            // so that a search by name is led by its own index, not by a long list's.
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA optimize"));
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::unique_ptr<Database> Database::open(const QString& path, const Schema& schema)
{
    // The file is held before anything of it is read: a second program on it (another user's, or
    // another machine's) stops here, having changed nothing.
    if (QFileInfo::exists(path)) {
        std::unique_ptr<FileHold> hold = FileHold::take(path, FileHold::Open::Existing);
        FileCheck::requireSqliteHeader(path);
        CrashRecovery::rollBackLeftJournal(path, schema);
        const qint64 version = FileCheck::checkUntouched(path, schema);
        std::unique_ptr<Database> db(new Database(path, schema, SqliteConnection::nextName()));
        db->m_hold = std::move(hold);
        db->connect();
        if (version < schema.version)
            db->migrate(int(version));
        return db;
    }

    // A new file: created readable by its owner only, then filled in one transaction.
    std::unique_ptr<FileHold> hold = FileHold::take(path, FileHold::Open::Create);
    std::unique_ptr<Database> db(new Database(path, schema, SqliteConnection::nextName()));
    try {
        db->connect();
        Transaction t(*db);
        db->createSchema();
        t.commit();
    } catch (...) {
        db.reset();
        for (const char* side : {"", "-journal", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(side));
        throw;
    }
    db->m_hold = std::move(hold);
    return db;
}

Database::Beside Database::beside() const
{
    refuseIfDamaged();
    return {m_path, m_schema};
}

std::unique_ptr<Database> Database::openBeside(const Beside& where)
{
    std::unique_ptr<Database> db(new Database(where.path, where.schema, SqliteConnection::nextName()));
    db->connect();
    return db;
}

void Database::connect()
{
    QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    conn.setDatabaseName(m_path);
    conn.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteConnection::BusyWaitMs));
    if (!conn.open())
        throw DataError(QStringLiteral("%1 açılamadı: %2").arg(m_path, conn.lastError().text()));
    sqlite3* h = SqliteConnection::handle(conn);
    if (!h)
        throw DataError(QStringLiteral("SQLite sürücüsüne erişilemedi."));
    m_handle = h;
    SqlFunctions::registerAll(h);
    SqliteConnection::useWriteAheadLog(conn);
    SqliteConnection::usePageCache(conn);
}

void Database::createSchema()
{
    for (const Table& t : m_schema.tables)
        execute(t.createSql(), {}, {});
    for (const Index& i : m_schema.indexes)
        createIndex(i);
    for (const FoldedColumn& f : m_schema.folded)
        createFolded(f);
    for (const KeptSums& k : m_schema.keptSums)
        createKeptSums(k);
    for (const SortKeyColumn& k : m_schema.sortKeys)
        createSortKey(k);
    for (const ReplacedRows& r : m_schema.replacedRows)
        for (const QString& sql : r.createSql(table(r.table)))
            execute(sql, {}, {});
    execute(QStringLiteral("CREATE TABLE %1 (version INTEGER NOT NULL)").arg(quoteIdentifier(versionTable())), {}, {});
    execute(QStringLiteral("INSERT INTO %1 (version) VALUES (?)").arg(quoteIdentifier(versionTable())),
            {m_schema.version}, {});
    if (m_schema.seed)
        m_schema.seed(*this);
}

qint64 Database::storedVersion() const
{
    return scalar(QStringLiteral("SELECT max(version) FROM %1").arg(quoteIdentifier(versionTable()))).toLongLong();
}

namespace {

// What the quick check found, in the operator's words: the table a damaged page belongs to where
// the report lets it be named (an index's page counts for its table). Empty when the file is
// sound or the check was stopped.
QString quickCheck(const QString& path, CheckStop& stop)
{
    const QString name = SqliteConnection::nextName();
    QString finding;
    {
        QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        conn.setDatabaseName(path);
        conn.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteConnection::BusyWaitMs));
        sqlite3* h = conn.open() ? SqliteConnection::handle(conn) : nullptr;
        bool reading = false;
        if (h) {
            const std::lock_guard<std::mutex> hold(stop.lock);
            if (!stop.stopped) {
                stop.reading = h;
                reading = true;
            }
        }
        if (reading) {
            QSqlQuery q(conn);
            q.setForwardOnly(true);
            QStringList report;
            if (q.exec(QStringLiteral("PRAGMA quick_check(20)"))) {
                while (q.next())
                    report << q.value(0).toString();
            }
            const int code = q.lastError().nativeErrorCode().toInt() & 0xff;
            if (report.size() == 1 && report.first() == QLatin1String("ok")) {
                // sound
            } else if (!report.isEmpty() || code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
                finding = QStringLiteral("dosyada bozuk sayfa bulundu");
                // The report names a damaged page ("Page 5: …", "On tree page 5 cell 3: …") or the
                // root of a damaged tree ("Tree 4 page 5 …"); SQLite's page statistics know the
                // tree a page is in.
                static const QRegularExpression page(QStringLiteral("(?:tree|page) (\\d+)"),
                                                     QRegularExpression::CaseInsensitiveOption);
                for (const QString& line : report) {
                    const QRegularExpressionMatch m = page.match(line);
                    if (!m.hasMatch())
                        continue;
                    QSqlQuery owner(conn);
                    owner.prepare(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE rootpage = ? OR name = "
                                                 "(SELECT name FROM dbstat WHERE pageno = ? LIMIT 1)"));
                    owner.addBindValue(m.captured(1).toLongLong());
                    owner.addBindValue(m.captured(1).toLongLong());
                    if (owner.exec() && owner.next()) {
                        finding = QStringLiteral("%1 tablosunda bozuk sayfa bulundu").arg(owner.value(0).toString());
                        break;
                    }
                }
            }
            q.finish();
            {
                const std::lock_guard<std::mutex> hold(stop.lock);
                stop.reading = nullptr;
            }
        }
        conn.close();
    }
    QSqlDatabase::removeDatabase(name);
    return finding;
}

} // namespace

void Database::checkInBackground()
{
    // A reader holds off every writer of a file kept in a rollback journal: there the check would
    // stop the till for as long as it reads, so it is left to the backup's.
    if (m_check ||
        scalar(QStringLiteral("PRAGMA journal_mode")).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) !=
            0)
        return;
    m_checkStop = std::make_shared<CheckStop>();
    m_check.reset(QThread::create([this, path = m_path, stop = m_checkStop] {
        // Behind every window: the least of the processor and the disk, whatever a whole file's
        // read takes (a thread's priority of its own is Linux's; QThread's has none there).
        const auto thread = pid_t(syscall(SYS_gettid));
        setpriority(PRIO_PROCESS, id_t(thread), 19);
        constexpr int IoprioClassIdle = 3, IoprioClassShift = 13, IoprioWhoProcess = 1;
        syscall(SYS_ioprio_set, IoprioWhoProcess, thread, IoprioClassIdle << IoprioClassShift);
        const QString finding = quickCheck(path, *stop);
        if (finding.isEmpty() || QThread::currentThread()->isInterruptionRequested())
            return;
        // Told on the connection's own thread; the destructor waits for this thread first.
        QMetaObject::invokeMethod(
            this,
            [this, finding] {
                if (isDamaged())
                    return;
                damaged(finding);
                emit damageFound(m_damage);
            },
            Qt::QueuedConnection);
    }));
    m_check->start();
}
