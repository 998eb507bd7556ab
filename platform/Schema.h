#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Database;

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

private:
    QString m_name;
    QList<Column> m_columns;
    QHash<QString, int> m_index;
};

struct Index
{
    QString name;
    QString table;
    QStringList columns;
    bool unique = false;
    QString createSql() const;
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
    QList<Migration> migrations;
    std::function<void(Database&)> seed; // rows a new database starts with

    const Table* table(const QString& name) const;
};

// Quotes an identifier for SQL ("İptal_Tarihi" among others needs it).
QString quoteIdentifier(const QString& name);
