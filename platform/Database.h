#pragma once

#include "DataError.h"
#include "Filter.h"
#include "Schema.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>

// Column values of one row to write, by column name, in the caller's types (see FieldValue).
using RowValues = QList<QPair<QString, QVariant>>;

// The one connection to the database file, with the schema it was checked against.
class FileHold;
class QSqlError;
class QThread;
struct CheckStop;
struct sqlite3;

class Database : public QObject, public SelectionSize
{
    Q_OBJECT
public:
    // Opens `path`; a missing file is created with every table, index and seed row of `schema`.
    // An existing file must be an SQLite database of this schema (its version table, every table
    // and column in order with its type); an older version is migrated, a newer one refused.
    // Throws DataError with the reason, leaving a refused file exactly as it was, and FileInUse
    // when another program holds the file. The file stays held while the Database lives.
    static std::unique_ptr<Database> open(const QString& path, const Schema& schema);
    // A second connection to this one's file, for long work on a thread of its own: `beside()` is
    // asked on this connection's thread (refused as a write would be when the file takes no more
    // writes), `openBeside` on the other, which then uses and drops that connection there, while
    // this one stays open (it made the file's checks and holds it).
    struct Beside
    {
        QString path;
        Schema schema;
    };
    Beside beside() const;
    static std::unique_ptr<Database> openBeside(const Beside& where);
    ~Database() override;

    const QString& path() const { return m_path; }
    const Schema& schema() const { return m_schema; }
    const Table& table(const QString& name) const; // throws DataError when unknown
    // A text as `column` of `table` keeps it (see TextForm): for a comparison made in SQL of the
    // caller's own, which then compares what is stored.
    QString storedText(const QString& table, const QString& column, const QString& text) const;
    QSqlDatabase connection() const;

    // Reads: SQL written by the program itself, every value bound. Throws DataError on failure.
    QSqlQuery select(const QString& sql, const QVariantList& binds = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& binds = {}) const;
    // After reading a query's rows: throws as select does when the reading stopped on an error
    // (a damaged page further on) rather than at the end of the rows.
    void requireWhole(const QSqlQuery& q) const;
    // Whether `where` leaves fewer than `limit` rows of `table`, asked with a bounded amount of
    // work: a condition that no index serves, over a long table, answers no.
    bool selectsFewerThan(const QString& table, const QString& where, const QVariantList& binds,
                          int limit) const override;

    // Writes through the schema: values converted and checked for the column (length, range)
    // before anything is written. Each returns or throws; nothing is half-written.
    qint64 insert(const QString& table, const RowValues& values);
    int update(const QString& table, const RowValues& values, const Filter& where);
    int updateRow(const QString& table, qint64 rowid, const RowValues& values);
    int remove(const QString& table, const Filter& where);
    // A write in SQL of the program's own, for set-based changes; names the tables it changes.
    int execute(const QString& sql, const QVariantList& binds, const QStringList& tablesChanged);

    // Rows in a filter, and the largest value of a column (NULL when the table is empty).
    qint64 count(const QString& table, const Filter& where = {}) const;
    // Whether any row is in the filter: stops at the first one.
    bool exists(const QString& table, const Filter& where = {}) const;
    QVariant max(const QString& table, const QString& column) const;

    // Every write counts up its table's generation; datasets re-read what they cached when it moved.
    quint64 generation(const QString& table) const;
    void touch(const QString& table);
    void touchAll();

    // Runs SQLite's full integrity check (slow: it reads the whole file). Empty when sound.
    QString integrityCheck() const;

    // The schema's objects beside its tables, filled from the rows already stored: for a new file
    // and for the steps of a migration (see SchemaChange).
    void createIndex(const Index& index);
    void createFolded(const FoldedColumn& folded);
    void createKeptSums(const KeptSums& sums);
    void createSortKey(const SortKeyColumn& key);

    // While open() brings an older file up to date: `report` is told the text to show once the
    // update has run for `afterMs`, again every tenth of a second while it goes on (so that a window
    // showing it can paint), and an empty text when it has ended. Set by the window layer at start.
    static void setMigrationProgress(std::function<void(const QString& text)> report, int afterMs = 1000);

    static QString versionTable() { return QStringLiteral("schema_version"); }
    qint64 storedVersion() const;

    // A file found damaged (by a failed read or write, or by the check below), or one no longer
    // at its path (deleted, moved, or another file put in its place: asked before each write),
    // takes no more writes: each one is refused with the message that says so, the file left as
    // it is.
    bool isDamaged() const { return !m_damage.isEmpty(); }
    // Throws StorageFault with that message when the path no longer names the open file: for
    // work that reads the file by its path (the backup), which would read whatever has it now.
    void refuseIfMoved() const;
    QString damage() const { return m_damage; }
    // SQLite's quick check of the whole file, run on a read-only connection of its own in the
    // background; damage it finds is kept as above and told by damageFound, once.
    void checkInBackground();

signals:
    void tableChanged(const QString& table);
    void damageFound(const QString& message);

private:
    friend class Transaction;
    friend class RowsWrite;
    Database(QString path, const Schema& schema, QString connectionName);
    void connect();         // opens the connection with the program's functions and settings
    void createSchema();    // a new file's tables, side tables, version and seed rows
    void migrate(int from); // runs the schema's steps from `from` (see Migration.h)
    QSqlQuery prepare(const QString& sql) const;
    // The operator's words for a failed statement: another program holding the file, a damaged
    // file (kept, see isDamaged), or SQLite's own reason. Always throws.
    [[noreturn]] void failed(const QSqlError& error) const;
    void refuseIfDamaged() const;
    void damaged(const QString& finding) const;
    QString setClause(const Table& t, const RowValues& values, QVariantList& binds) const;
    // A row write (insert, update, delete) run to its end: its statement prepared once and kept,
    // since preparing a write compiles every trigger of its table into it (the kept sums, the
    // folded copies, the replaced rows' copies), which costs more than the write itself.
    // Returns the rows it changed and, for an insert, the new row's key.
    struct Written
    {
        int rows = 0;
        qint64 key = 0;
    };
    Written runWrite(const QString& sql, const QVariantList& binds);

    // The row writes' statements, by their text (see runWrite); dropped before the connection
    // closes.
    std::map<QString, std::unique_ptr<QSqlQuery>> m_writes;

    QString m_path;
    Schema m_schema;
    QString m_connectionName;
    QHash<QString, quint64> m_generations;
    quint64 m_allGeneration = 0;
    int m_transactionDepth = 0;
    mutable QString m_damage;
    mutable bool m_moved = false;
    sqlite3* m_handle = nullptr; // the connection's own, for asking where its file is
    std::unique_ptr<FileHold> m_hold;
    std::unique_ptr<QThread> m_check;
    // How the check in the background is stopped at once (see checkInBackground).
    std::shared_ptr<CheckStop> m_checkStop;
};

// All or nothing: the writes made while a Transaction lives are kept only when commit() is
// called; leaving the scope otherwise (an exception, an early return) rolls them back. Nests.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    QString m_savepoint;
    bool m_done = false;
};
