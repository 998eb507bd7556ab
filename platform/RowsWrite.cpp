/*
 * Writes rows of one table in bulk, as multi-row INSERTs or as UPDATEs matched by rowid, the mode
 * being fixed at construction. run() converts and checks every value first, then sends the rows in
 * batches through statement(), which builds the SQL for a given row count once and keeps it
 * prepared. check() applies the same tests to a single row without writing it.
 */
#include "RowsWrite.h"

#include "DataError.h"
#include "FieldValue.h"

#include <QSqlError>

#include <algorithm>

RowsWrite::RowsWrite(Database& db, const QString& tableName, const QStringList& columns, bool byRowid)
    : m_db(db), m_table(db.table(tableName)), m_byRowid(byRowid)
{
    // The order of `columns` is the order in which each row must give its values.
    for (const QString& name : columns)
        m_columns << &m_table.column(name);
}

// Takes the column values alone: unlike run(), it expects no leading rowid in either mode.
void RowsWrite::check(const QVariantList& values) const
{
    if (values.size() != m_columns.size())
        throw DataError(QStringLiteral("Veritabanı hatası: %1 için %2 değer verildi, %3 gerekir.")
                            .arg(m_table.name())
                            .arg(values.size())
                            .arg(m_columns.size()));
    for (int i = 0; i < m_columns.size(); ++i)
        FieldValue::checkLimits(m_table.name(), *m_columns.at(i),
                                FieldValue::toStorage(*m_columns.at(i), values.at(i)));
}

// Cached by row count, since the number of placeholders is part of the SQL text.
QSqlQuery& RowsWrite::statement(int rows)
{
    auto it = m_statements.find(rows);
    if (it != m_statements.end())
        return it.value();
    QStringList names;
    for (const Column* c : std::as_const(m_columns))
        names << quoteIdentifier(c->name);
    const int width = int(m_columns.size()) + (m_byRowid ? 1 : 0);
    const QString row =
        QLatin1Char('(') + QStringList(width, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    const QString values = QStringList(rows, row).join(QLatin1Char(','));
    const QString t = quoteIdentifier(m_table.name());
    QString sql;
    if (m_byRowid) {
        QStringList sets;
        // SQLite names the columns of VALUES column1, column2 and so on; column1 holds the rowid,
        // so the first written column (i = 0) reads column2.
        for (int i = 0; i < names.size(); ++i)
            sets << QStringLiteral("%1 = v.column%2").arg(names.at(i)).arg(i + 2);
        sql = QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %1.rowid = v.column1")
                  .arg(t, sets.join(QStringLiteral(", ")), values);
    } else {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(t, names.join(QLatin1Char(',')), values);
    }
    return m_statements.insert(rows, prepared(sql)).value();
}

void RowsWrite::run(const QList<QVariantList>& rows)
{
    m_db.refuseIfDamaged();
    // A statement holds at most 32,766 values.
    constexpr int Batch = 500;
    const int offset = m_byRowid ? 1 : 0;
    // Filled completely before anything is executed, so a bad value in the last row throws before
    // the first batch is written.
    QList<QVariant> binds;
    for (const QVariantList& row : rows) {
        if (row.size() != m_columns.size() + offset)
            throw DataError(QStringLiteral("Veritabanı hatası: %1 için %2 değer verildi, %3 gerekir.")
                                .arg(m_table.name())
                                .arg(row.size())
                                .arg(m_columns.size() + offset));
        if (m_byRowid)
            binds << row.first().toLongLong();
        for (int i = 0; i < m_columns.size(); ++i) {
            const QVariant stored = FieldValue::toStorage(*m_columns.at(i), row.at(i + offset));
            FieldValue::checkLimits(m_table.name(), *m_columns.at(i), stored);
            binds << stored;
        }
    }
    const int width = int(m_columns.size()) + offset;
    // 1,200 rows run as 500, 500 and 200, which takes two prepared statements.
    for (qsizetype first = 0; first < rows.size(); first += Batch) {
        const int count = int(std::min<qsizetype>(Batch, rows.size() - first));
        QSqlQuery& q = statement(count);
        // `binds` is flat: with a width of 3, the second batch starts at value 1,500.
        for (int i = 0; i < count * width; ++i)
            q.bindValue(i, binds.at(first * width + i));
        // Told as the database tells any failed statement (a full disk, a damaged file).
        if (!q.exec())
            m_db.requireWhole(q);
    }
    if (!rows.isEmpty())
        m_db.touch(m_table.name());
}

QSqlQuery RowsWrite::prepared(const QString& sql) const
{
    QSqlQuery q(m_db.connection());
    if (!q.prepare(sql))
        m_db.requireWhole(q);
    return q;
}
