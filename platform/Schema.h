#pragma once

#include "StoredText.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

class Database;
class SchemaChange;
struct Condition;

// Column kinds of the data model and how SQLite stores them.
enum class ColumnType {
    Auto,     // row key given by the database: INTEGER PRIMARY KEY AUTOINCREMENT
    Long,     // 32-bit whole number: INTEGER
    Money,    // fixed point, ten-thousandths: BIGINT
    Decimal,  // whole number of up to 18 digits: DECIMAL(18,0)
    Text,     // text of at most `length` characters: VARCHAR(n)
    Memo,     // long text: TEXT
    DateTime, // "yyyy-MM-dd HH:mm:ss": DATETIME_TEXT (text affinity)
    YesNo,    // 0/1: BOOLEAN
};

struct Column
{
    QString name;
    ColumnType type = ColumnType::Text;
    int length = 0;                    // Text only
    TextForm form = TextForm::AsGiven; // Text and Memo: what is kept of a text written

    QString sqlType() const;
    bool isTextual() const { return type == ColumnType::Text || type == ColumnType::Memo; }
    bool isWholeNumber() const
    {
        return type == ColumnType::Auto || type == ColumnType::Long || type == ColumnType::Decimal ||
               type == ColumnType::YesNo;
    }
};

class Table
{
public:
    Table() = default;
    Table(QString name, QList<Column> columns);

    const QString& name() const { return m_name; }
    const QList<Column>& columns() const { return m_columns; }
    // Column names compare without regard to ASCII case, as the database engine does.
    int indexOf(const QString& column) const;
    const Column& column(const QString& name) const; // throws DataError when unknown
    bool hasColumn(const QString& name) const { return indexOf(name) >= 0; }
    // The column that is SQLite's rowid under another name (the Auto column), if any; its name,
    // or "rowid" without one.
    const Column* rowKey() const;
    QString rowKeyName() const;
    QString createSql() const;

    // Text columns also kept in folded form (see FoldedColumn): equality and "contains" on them
    // are answered through the folded copy's indexes.
    void setFolded(const QString& column);
    bool isFolded(const QString& column) const;
    // Text columns with a sort key (see SortKeyColumn): lists sorted by them read it in order.
    void setSortKeyed(const QString& column);
    // What a text column keeps of the texts written to it and compared with it (see TextForm).
    void setForm(const QString& column, TextForm form);
    bool isSortKeyed(const QString& column) const;

private:
    QString m_name;
    QList<Column> m_columns;
    QHash<QString, int> m_index;
    QStringList m_folded;
    QStringList m_sortKeyed;
};

struct Index
{
    QString name;
    QString table;
    QStringList columns;
    bool unique = false;
    // An index on an expression of SQLite's own functions instead of `columns`, and of only the
    // rows `where` (SQL, also SQLite's own) admits: a query finds it when it asks for the same
    // expression under the same condition, word for word.
    QString expression = {};
    QString where = {};
    QString createSql() const;
};

// A text column kept a second time in a side table, folded by the Turkish case rules (İ→i, I→ı, and
// every Latin-1, Latin Extended-A, Greek and Cyrillic capital to its small letter), with an ordinary index for equality
// and an FTS5 trigram index for "contains". Triggers built from SQLite's own functions keep the copy
// in the same transaction as every write to the row, whoever makes it: the file stays a plain SQLite
// file that any SQLite tool reads and writes.
struct FoldedColumn
{
    QString table;
    QString column;
    bool digits = false; // a whole-number column: its text form has no letters to fold

    QString foldTable() const;       // (id = the row's rowid, f = the folded text), indexed on f
    QString searchTable() const;     // the trigram index over foldTable
    QStringList objectNames() const; // every table and trigger it adds to the file
    // Creates the side tables and triggers and fills them from the rows already stored.
    QStringList createSql(const QString& keyColumn) const;
    // What its triggers do when a row goes, over `old`.
    QString forgetSql() const;

    // The folded form the triggers store, for values compared with it.
    static QString fold(const QString& text);
    // The same in SQL from built-in functions only: expressions to apply one after the other, the
    // first over `expr`, and the capitals each one changes.
    static QStringList foldSteps(const QString& expr);
    static QStringList foldStepCapitals();
};

// A text column's Turkish alphabetical order (the tz_tr collation) kept as a plain text in a side
// table, indexed: a list sorted by the column reads its first page in order from the index instead
// of sorting every row through the collation. The key is the column's folded letters, each mapped
// so that the key's binary order is the alphabet's, then the text itself (the collation's tie
// break). Triggers built from SQLite's own functions keep it in the same transaction as every
// write, whoever makes it. A text with a capital that the SQL folding does not know (outside the
// scripts FoldedColumn folds) gets the empty key, and while any such key exists the lists sort
// through the collation again: the order is always the collation's.
struct SortKeyColumn
{
    QString table;
    QString column;

    QString keyTable() const; // (tz_id = the row's rowid, tz_key), WITHOUT ROWID, indexed on tz_key
    QString keyIndex() const;
    QStringList objectNames() const; // every table, index and trigger it adds to the file
    // Creates the side table, its index and triggers and fills it from the rows already stored.
    QStringList createSql(const QString& keyColumn) const;
    // What its triggers do when a row goes, over `old`.
    QString forgetSql() const;
    // The key the triggers store for `text` (the empty text when it cannot be keyed).
    static QString key(const QString& text);
};

// Sums of a table's columns kept per group of rows (the rows with the same values in `groupBy`) in a
// side table, with the group's row count. Triggers built from SQLite's own SQL keep them in the same
// transaction as every write to a row, whoever makes it, so that a total over some groups is read
// from a handful of rows instead of being summed over every row in them.
//
// Each sum is kept in two parts, so that no addition can leave 64 bits (where SQLite's "+" would go
// on in floating point and keep a wrong value for good): the row's amount divided by 2^32 (towards
// zero) and what is left of it, each added up in its own column. The total is
// high × 2^32 + low, exact for fewer than 2^31 rows per group; totalSql reads it, refusing one
// beyond 64 bits as the direct sums do.
struct KeptSums
{
    QString table;
    QStringList groupBy;
    QStringList sums;
    // A moment column: the rows are grouped by its day as well, so that a total over whole days is
    // read from a row per day (the side table's first column, `day`; see daysWithin).
    QString day;
    // With `day`: columns whose lowest and highest values are kept per day as well (`lo_<column>`,
    // `hi_<column>`), so that a period's rows can be looked for in an index of such a column
    // within the period's bounds. A deleted row leaves its day's bounds as they were: they may be
    // wider than the day's rows, never narrower.
    QStringList bounds = {};

    QString sumsTable() const;       // `day`, the group's columns, `n` (its rows) and two columns per sum
    QStringList objectNames() const; // every table and trigger it adds to the file
    // Creates the side table and its triggers and fills it from the rows already stored.
    QStringList createSql(const Table& source) const;
    // What its triggers do when a row goes, over `old`.
    QString forgetSql(const Table& source) const;
    // The side table as a table of the schema, for conditions on the group's columns.
    Table asTable(const Table& source) const;
    // Whether the rows in `where` are whole groups: only equalities on the group's columns.
    bool answers(const QList<Condition>& where) const;
    // The kept rows of the days `from` to `to`, both whole: exactly the source rows whose moment
    // lies from `from` 00:00:00 to `to` 23:59:59 as text, a malformed moment included. Without a
    // valid `to`, every row from `from` on.
    QString daysWithin(const QDate& from, const QDate& to, QVariantList& binds) const;
    // The kept rows that are exactly the rows of `source` that `where` selects, when those are whole
    // days of `day` and whole groups: a moment from a day's 00:00:00 on (or no condition on the
    // moment at all), up to a day's 23:59:59 or before a day's 00:00:00 (each bound at most once),
    // and equalities on the group's columns. The SQL over sumsTable(), its values added to
    // `binds`; none for any other condition, or without `day`.
    std::optional<QString> keptRows(const Table& source, const QList<Condition>& where, QVariantList& binds) const;
    // The kept bounds' columns of `column` (one of `bounds`).
    static QString lowest(const QString& column) { return QStringLiteral("lo_") + column; }
    static QString highest(const QString& column) { return QStringLiteral("hi_") + column; }
    // The kept parts of the sum of `column` (one of `sums`).
    static QString sumHigh(const QString& column) { return QStringLiteral("sum_hi_") + column; }
    static QString sumLow(const QString& column) { return QStringLiteral("sum_lo_") + column; }
    // The exact total of `column` over the kept rows a query selects, NULL without rows (an
    // aggregate of the program's connection, see Database); with `when`, of the rows that SQL
    // condition admits only.
    static QString totalSql(const QString& column, const QString& when = QString());
    // The day a moment's text falls on as the side table keeps it (SQL over `expr`).
    static QString dayKeySql(const QString& expr);
};

// A text column that holds digits (a phone number), with an index of its own: a text of digits
// alone sorts by the tz_tr collation as it sorts in binary order, so while every text of the column
// is digits alone (or empty), a list sorted by it reads its own index in order instead of sorting
// every row through the collation. A partial index of the rows holding anything else tells at once
// whether there is one; while there is, the lists sort through the collation again.
struct PlainOrderColumn
{
    QString table;
    QString column;

    // The partial index of the rows whose text holds something other than digits.
    Index others() const;
};

// SQLite's REPLACE (INSERT OR REPLACE, REPLACE INTO, UPDATE OR REPLACE) removes the stored rows in
// its way without running their delete triggers, unless the connection turns recursive triggers on
// (the sqlite3 tool does not), and the side tables above would go on counting them. So before a row
// comes in or changes its keys, the stored rows it could collide with (the same rowid, the same
// values of a unique index) are copied to `tz_replaced_<table>`; once it is in, those of them that
// are gone are taken out of the side tables by the delete triggers' own SQL, run over the copy as
// `old`. A write that replaced nothing leaves no copy that counts: the next one clears them, and a
// row whose delete triggers did run takes its copy with it.
struct ReplacedRows
{
    QString table;
    QList<QStringList> uniqueKeys; // the columns of each unique index of the table
    // Each side table's SQL for a row that goes, over `old`: sums taken (`forget`), and the copies
    // kept by rowid (`forgetUnlessReused`), which only go when the new row has not taken the same
    // rowid (its own triggers have then rewritten them already).
    QStringList forget;
    QStringList forgetUnlessReused;

    QString copyTable() const;
    QStringList objectNames() const;
    QStringList createSql(const Table& source) const;
};

// One numbered step of the schema: what brings a file of version `version - 1` to `version`, run
// inside the opening transaction with the changes of SchemaChange (Migration.h).
struct MigrationStep
{
    int version = 0;
    QString name;
    std::function<void(SchemaChange&)> apply;
};

struct Schema
{
    int version = 1; // with migrations, the last step's
    QList<Table> tables;
    QList<Index> indexes;
    QList<FoldedColumn> folded;
    QList<KeptSums> keptSums;
    QList<SortKeyColumn> sortKeys;
    QList<PlainOrderColumn> plainOrders;
    QList<ReplacedRows> replacedRows;
    QList<MigrationStep> migrations;     // in order, each one version up
    std::function<void(Database&)> seed; // rows a new database starts with

    const Table* table(const QString& name) const;
    const KeptSums* keptSumsOf(const QString& table) const; // by group only, not by day
    const KeptSums* daySumsOf(const QString& table) const;
    const SortKeyColumn* sortKeyOf(const QString& table, const QString& column) const;
    const PlainOrderColumn* plainOrderOf(const QString& table, const QString& column) const;
    // Keeps a sort key of `column` of `table` (see SortKeyColumn).
    void sortBy(const QString& table, const QString& column);
    // Keeps `column` of `table` also in folded form (see FoldedColumn).
    void fold(const QString& table, const QString& column);
    // Sorts `column` of `table` by its own index while its texts are digits (see PlainOrderColumn);
    // the partial index joins the schema's indexes.
    void orderPlainly(const QString& table, const QString& column);
    // What `column` of `table` keeps of the texts written to it and compared with it.
    void keepAs(const QString& table, const QString& column, TextForm form);

private:
    Table& declared(const QString& name); // throws when the schema has no such table
};

// Quotes an identifier for SQL ("İptal_Tarihi" among others needs it).
QString quoteIdentifier(const QString& name);
