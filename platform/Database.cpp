#include "Database.h"

#include "FieldValue.h"
#include "SqlFunctions.h"
#include "SqliteConnection.h"
#include "StorageFaultText.h"

#include <QSqlError>

#include <sqlite3.h>

// The connection's reads and writes: every value bound, every write checked against the schema.

namespace {

// Set while a write runs: whatever fails in it (preparing it too) is told as the write's, of which
// nothing was stored.
thread_local int writingStatements = 0;
struct Writing
{
    Writing() { ++writingStatements; }
    ~Writing() { --writingStatements; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
};

} // namespace

// A failed statement: a guarded sum that leaves 64 bits is SumTooLarge; a damaged file is kept as
// such; a file the disk could not read or write (full, read-only, another program's lock held past
// the connection's wait) is said in the operator's words; anything else is a database error with
// SQLite's reason.
void Database::failed(const QSqlError& error) const
{
    const QString text = error.text();
    if (SqlFunctions::isSumTooLarge(text))
        throw SumTooLarge();
    const int code = error.nativeErrorCode().toInt();
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB) {
        damaged(QStringLiteral("dosyanın bir sayfası okunamadı"));
        throw StorageFault(m_damage);
    }
    // A write, or any statement of an operation's transaction, leaves the operation unstored.
    sqlite3* h = SqliteConnection::handle(connection());
    const QString fault = StorageFaultText::forCode(code, h ? sqlite3_system_errno(h) : 0, m_path,
                                                    writingStatements > 0 || m_transactionDepth > 0);
    if (!fault.isEmpty())
        throw StorageFault(fault);
    throw DataError(QStringLiteral("Veritabanı hatası: %1").arg(text));
}

void Database::damaged(const QString& finding) const
{
    if (m_damage.isEmpty())
        m_damage = QStringLiteral("Veritabanı dosyası bozuk (%1): %2. Bu dosyaya artık hiçbir şey kaydedilmiyor; "
                                  "lütfen son yedeği geri yükleyin.")
                       .arg(m_path, finding);
}

namespace {
QString movedText(const QString& path)
{
    return QStringLiteral("Veritabanı dosyası yerinde değil (%1): dosya silinmiş, taşınmış ya da yerine başka bir "
                          "dosya konmuş. Bu dosyaya artık hiçbir şey kaydedilmiyor; lütfen programı kapatıp dosyayı "
                          "yerine koyun ya da son yedeği geri yükleyin.")
        .arg(path);
}
} // namespace

void Database::refuseIfMoved() const
{
    // A file deleted, renamed or replaced while open takes writes that nobody will ever read
    // again: SQLite still writes into the file it opened, whatever now has its name. Once seen,
    // it stays so: what was refused meanwhile must not come back as written.
    int moved = 0;
    if (!m_moved && m_handle && sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
        moved) {
        m_moved = true;
        if (m_damage.isEmpty())
            m_damage = movedText(m_path);
    }
    if (m_moved)
        throw StorageFault(movedText(m_path));
}

void Database::refuseIfDamaged() const
{
    refuseIfMoved();
    if (!m_damage.isEmpty())
        throw StorageFault(m_damage);
}

const Table& Database::table(const QString& name) const
{
    const Table* t = m_schema.table(name);
    if (!t)
        throw DataError(QStringLiteral("Veritabanında %1 tablosu yok.").arg(name));
    return *t;
}

QString Database::storedText(const QString& table, const QString& column, const QString& text) const
{
    return StoredText::inForm(text, this->table(table).column(column).form);
}

QSqlDatabase Database::connection() const { return QSqlDatabase::database(m_connectionName, false); }

QSqlQuery Database::prepare(const QString& sql) const
{
    QSqlQuery q(connection());
    if (!q.prepare(sql))
        failed(q.lastError());
    return q;
}

QSqlQuery Database::select(const QString& sql, const QVariantList& binds) const
{
    QSqlQuery q = prepare(sql);
    q.setForwardOnly(true);
    for (const QVariant& b : binds)
        q.addBindValue(b);
    if (!q.exec())
        failed(q.lastError());
    return q;
}

QVariant Database::scalar(const QString& sql, const QVariantList& binds) const
{
    QSqlQuery q = select(sql, binds);
    if (q.next())
        return q.value(0);
    if (q.lastError().isValid())
        failed(q.lastError());
    return QVariant();
}

void Database::requireWhole(const QSqlQuery& q) const
{
    if (q.lastError().isValid())
        failed(q.lastError());
}

bool Database::selectsFewerThan(const QString& table, const QString& where, const QVariantList& binds, int limit) const
{
    sqlite3* h = SqliteConnection::handle(connection());
    if (!h)
        throw DataError(QStringLiteral("SQLite sürücüsüne erişilemedi."));
    // SQLite calls the handler every thousand steps of the statement; a count led by an index
    // takes a few for a thousand rows, a scan of a long table far more, and is stopped.
    int budget = 64;
    sqlite3_progress_handler(
        h, 1000, [](void* left) -> int { return --*static_cast<int*>(left) < 0 ? 1 : 0; }, &budget);
    bool fewer = false;
    {
        QSqlQuery q(connection());
        q.setForwardOnly(true);
        if (q.prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT ?)")
                          .arg(quoteIdentifier(table), where))) {
            for (const QVariant& b : binds)
                q.addBindValue(b);
            q.addBindValue(limit);
            fewer = q.exec() && q.next() && q.value(0).toLongLong() < limit;
        }
    }
    sqlite3_progress_handler(h, 0, nullptr, nullptr);
    return fewer;
}

int Database::execute(const QString& sql, const QVariantList& binds, const QStringList& tablesChanged)
{
    refuseIfDamaged();
    int rows = 0;
    {
        const Writing writing;
        QSqlQuery q = prepare(sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        if (!q.exec())
            failed(q.lastError());
        rows = q.numRowsAffected();
    }
    for (const QString& t : tablesChanged)
        touch(t);
    return rows;
}

Database::Written Database::runWrite(const QString& sql, const QVariantList& binds)
{
    refuseIfDamaged();
    const Writing writing;
    // The writes a program makes have a few shapes each; a bound keeps a run of other texts (a
    // filter of many values) from piling up.
    constexpr size_t KeptWrites = 200;
    auto it = m_writes.find(sql);
    if (it == m_writes.end()) {
        if (m_writes.size() >= KeptWrites)
            m_writes.clear();
        it = m_writes.emplace(sql, std::make_unique<QSqlQuery>(prepare(sql))).first;
    }
    QSqlQuery& q = *it->second;
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.bindValue(int(i), binds.at(i));
    const bool ran = q.exec();
    const QSqlError error = q.lastError();
    const Written written{ran ? q.numRowsAffected() : 0, ran ? q.lastInsertId().toLongLong() : 0};
    // Reset at once: a kept statement holds nothing of the file between writes.
    q.finish();
    if (!ran)
        failed(error);
    return written;
}

qint64 Database::insert(const QString& tableName, const RowValues& values)
{
    refuseIfDamaged();
    const Table& t = table(tableName);
    QStringList cols;
    QStringList marks;
    QVariantList binds;
    for (const auto& [name, value] : values) {
        const Column& c = t.column(name);
        const QVariant stored = FieldValue::toStorage(c, value);
        FieldValue::checkLimits(t.name(), c, stored);
        cols << quoteIdentifier(c.name);
        marks << QStringLiteral("?");
        binds << stored;
    }
    const QString sql =
        cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(t.name()))
                       : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(quoteIdentifier(t.name()), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    const Written w = runWrite(sql, binds);
    touch(t.name());
    return w.key;
}

QString Database::setClause(const Table& t, const RowValues& values, QVariantList& binds) const
{
    QStringList sets;
    for (const auto& [name, value] : values) {
        const Column& c = t.column(name);
        const QVariant stored = FieldValue::toStorage(c, value);
        FieldValue::checkLimits(t.name(), c, stored);
        sets << quoteIdentifier(c.name) + QStringLiteral(" = ?");
        binds << stored;
    }
    return sets.join(QStringLiteral(", "));
}

int Database::update(const QString& tableName, const RowValues& values, const Filter& where)
{
    const Table& t = table(tableName);
    if (values.isEmpty())
        return 0;
    QVariantList binds;
    const QString sets = setClause(t, values, binds);
    const QString cond = where.toSql(t, binds);
    const Written w =
        runWrite(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteIdentifier(t.name()), sets, cond), binds);
    touch(t.name());
    return w.rows;
}

int Database::updateRow(const QString& tableName, qint64 rowid, const RowValues& values)
{
    const Table& t = table(tableName);
    if (values.isEmpty())
        return 0;
    QVariantList binds;
    const QString sets = setClause(t, values, binds);
    binds << rowid;
    const Written w =
        runWrite(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteIdentifier(t.name()), sets), binds);
    touch(t.name());
    return w.rows;
}

int Database::remove(const QString& tableName, const Filter& where)
{
    const Table& t = table(tableName);
    QVariantList binds;
    const QString cond = where.toSql(t, binds);
    const Written w = runWrite(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(t.name()), cond), binds);
    touch(t.name());
    return w.rows;
}

qint64 Database::count(const QString& tableName, const Filter& where) const
{
    const Table& t = table(tableName);
    QVariantList binds;
    const QString cond = where.toSql(t, binds);
    return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoteIdentifier(t.name()), cond), binds)
        .toLongLong();
}

bool Database::exists(const QString& tableName, const Filter& where) const
{
    const Table& t = table(tableName);
    QVariantList binds;
    const QString cond = where.toSql(t, binds);
    return scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(quoteIdentifier(t.name()), cond),
                  binds)
        .toBool();
}

QVariant Database::max(const QString& tableName, const QString& column) const
{
    const Table& t = table(tableName);
    const Column& c = t.column(column);
    return scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(quoteIdentifier(c.name), quoteIdentifier(t.name())));
}

quint64 Database::generation(const QString& table) const
{
    return m_allGeneration + m_generations.value(table.toLower(), 0);
}

void Database::touch(const QString& table)
{
    ++m_generations[table.toLower()];
    emit tableChanged(table);
}

void Database::touchAll()
{
    ++m_allGeneration;
    emit tableChanged(QString());
}

// The schema's objects beside its tables, for a new file and for a migration's steps.
void Database::createIndex(const Index& index) { execute(index.createSql(), {}, {}); }

void Database::createFolded(const FoldedColumn& folded)
{
    for (const QString& sql : folded.createSql(table(folded.table).rowKeyName()))
        execute(sql, {}, {});
}

void Database::createKeptSums(const KeptSums& sums)
{
    for (const QString& sql : sums.createSql(table(sums.table)))
        execute(sql, {}, {});
}

void Database::createSortKey(const SortKeyColumn& key)
{
    for (const QString& sql : key.createSql(table(key.table).rowKeyName()))
        execute(sql, {}, {});
}
