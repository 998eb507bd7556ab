#pragma once

#include "Database.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

// The same write for many rows at once (an import): one statement for a batch of rows, so that
// the table's triggers run in one statement, prepared once for each size of batch. Each row's
// values are converted and checked for their columns as Database::insert() and updateRow()
// check them; run() checks every row it is given before it writes any, and returns or throws
// DataError as they do.
class RowsWrite
{
public:
    // An INSERT of `columns`, or (byRowid) an UPDATE of `columns` of the rows given by rowid.
    RowsWrite(Database& db, const QString& table, const QStringList& columns, bool byRowid);
    // Throws DataError where a value does not fit its column.
    void check(const QVariantList& values) const;
    // For an UPDATE each row's rowid leads its values.
    void run(const QList<QVariantList>& rows);

private:
    QSqlQuery& statement(int rows);
    QSqlQuery prepared(const QString& sql) const;

    Database& m_db;
    const Table& m_table;
    QList<const Column*> m_columns;
    bool m_byRowid;
    QHash<int, QSqlQuery> m_statements; // by the batch's rows
};
