/*
 * Answers the planner's questions with SQL run through the Database it refers to. any and range
 * paste tables and conditions into the statement as text, so these must be valid SQL; only the
 * values travel as binds.
 */
#include "StoredProbe.h"

#include "Database.h"

#include <QSqlQuery>

bool StoredProbe::selectsFewerThan(const QString& table, const QString& where, const QVariantList& binds,
                                   int limit) const
{
    return m_db.selectsFewerThan(table, where, binds, limit);
}

bool StoredProbe::any(const QString& from, const QString& where, const QVariantList& binds) const
{
    return m_db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(from, where), binds).toBool();
}

std::optional<std::pair<qint64, qint64>> StoredProbe::range(const QString& from, const QString& lowest,
                                                            const QString& highest, const QString& where,
                                                            const QVariantList& binds) const
{
    QSqlQuery q = m_db.select(
        QStringLiteral("SELECT min(%1), max(%2) FROM %3 WHERE %4").arg(lowest, highest, from, where), binds);
    // min and max over no rows still give one row, of NULLs: the null tests, not next(), detect an
    // empty selection.
    if (!q.next() || q.value(0).isNull() || q.value(1).isNull())
        return std::nullopt;
    return std::pair{q.value(0).toLongLong(), q.value(1).toLongLong()};
}
