#include "Database.h"

#include "CrashRecovery.h"
#include "DataError.h"
#include "FileCheck.h"
#include "SqlFunctions.h"
#include "SqliteConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

Database::Database(QString path, const Schema& schema, QString connectionName)
    : m_path(std::move(path)), m_schema(schema), m_connectionName(std::move(connectionName))
{
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen()) {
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
    if (QFileInfo::exists(path)) {
        FileCheck::requireSqliteHeader(path);
        CrashRecovery::rollBackLeftJournal(path, schema);
        const int version = FileCheck::checkUntouched(path, schema);
        std::unique_ptr<Database> db(new Database(path, schema, SqliteConnection::nextName()));
        db->connect();
        if (version < schema.version)
            db->migrate(version);
        return db;
    }

    // A new file: created readable by its owner only, then filled in one transaction.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DataError(QStringLiteral("%1 oluşturulamadı: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
    ::close(fd);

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
    return db;
}

void Database::connect()
{
    QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    conn.setDatabaseName(m_path);
    conn.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!conn.open())
        throw DataError(QStringLiteral("%1 açılamadı: %2").arg(m_path, conn.lastError().text()));
    sqlite3* h = SqliteConnection::handle(conn);
    if (!h)
        throw DataError(QStringLiteral("SQLite sürücüsüne erişilemedi."));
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
    execute(QStringLiteral("CREATE TABLE %1 (version INTEGER NOT NULL)").arg(quoteIdentifier(versionTable())), {}, {});
    execute(QStringLiteral("INSERT INTO %1 (version) VALUES (?)").arg(quoteIdentifier(versionTable())),
            {m_schema.version}, {});
    if (m_schema.seed)
        m_schema.seed(*this);
}

int Database::storedVersion() const
{
    return scalar(QStringLiteral("SELECT max(version) FROM %1").arg(quoteIdentifier(versionTable()))).toInt();
}
