#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Database;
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
    int length = 0; // Text only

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
    QString createSql() const;

    // Text columns also kept in folded form (see FoldedColumn): equality and "contains" on them
    // are answered through the folded copy's indexes.
    void setFolded(const QString& column);
    bool isFolded(const QString& column) const;

private:
    QString m_name;
    QList<Column> m_columns;
    QHash<QString, int> m_index;
    QStringList m_folded;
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

    // The folded form the triggers store, for values compared with it.
    static QString fold(const QString& text);
    // The same in SQL from built-in functions only: expressions to apply one after the other, the
    // first over `expr`, and the capitals each one changes.
    static QStringList foldSteps(const QString& expr);
    static QStringList foldStepCapitals();
};

// Sums of a table's columns kept per group of rows (the rows with the same values in `groupBy`) in a
// side table, with the group's row count. Triggers built from SQLite's own SQL keep them in the same
// transaction as every write to a row, whoever makes it, so that a total over some groups is read
// from a handful of rows instead of being summed over every row in them.
struct KeptSums
{
    QString table;
    QStringList groupBy;
    QStringList sums;

    QString sumsTable() const;       // the group's columns, `n` (its rows) and one column per sum
    QStringList objectNames() const; // every table and trigger it adds to the file
    // Creates the side table and its triggers and fills it from the rows already stored.
    QStringList createSql(const Table& source) const;
    // The side table as a table of the schema, for conditions on the group's columns.
    Table asTable(const Table& source) const;
    // Whether the rows in `where` are whole groups: only equalities on the group's columns.
    bool answers(const QList<Condition>& where) const;
};

// One numbered step from schema version `from` to `from + 1`, run inside the opening transaction.
struct Migration
{
    int from = 0;
    std::function<void(Database&)> apply;
};

struct Schema
{
    int version = 1;
    QList<Table> tables;
    QList<Index> indexes;
    QList<FoldedColumn> folded;
    QList<KeptSums> keptSums;
    QList<Migration> migrations;
    std::function<void(Database&)> seed; // rows a new database starts with

    const Table* table(const QString& name) const;
    const KeptSums* keptSumsOf(const QString& table) const;
    // Keeps `column` of `table` also in folded form (see FoldedColumn).
    void fold(const QString& table, const QString& column);
};

// Quotes an identifier for SQL ("İptal_Tarihi" among others needs it).
QString quoteIdentifier(const QString& name);
