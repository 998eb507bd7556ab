#include "OrderFigures.h"

#include "Database.h"

#include <QSqlQuery>

OrderFigures orderFigures(const Database& db, const QString& tableName, const Filter& where)
{
    const Table& table = db.table(tableName);
    // A list's own condition (its state) takes whole groups of the kept sums: a few rows to add up
    // however many orders there are. Any other condition sums its orders, led by its index.
    const KeptSums* kept = db.schema().keptSumsOf(table.name());
    const bool whole = kept && kept->answers(where.conditions());
    const Table source = whole ? kept->asTable(table) : table;
    QVariantList binds;
    const QString condition = whole ? where.toSql(source, binds) : where.toSql(source, binds, db);
    QSqlQuery q = db.select(
        QStringLiteral("SELECT %1, coalesce(tz_sum(\"ZelvakMiktari\"), 0), "
                       "coalesce(tz_sum(CASE WHEN \"ParaAlindi\" = 1 THEN \"Tutar\" END), 0), "
                       "coalesce(tz_sum(CASE WHEN \"ParaAlindi\" = 0 THEN \"Tutar\" END), 0) FROM %2 WHERE %3")
            .arg(whole ? QStringLiteral("coalesce(tz_sum(n), 0)") : QStringLiteral("count(*)"),
                 quoteIdentifier(source.name()), condition),
        binds);
    OrderFigures f;
    if (q.next()) {
        f.count = q.value(0).toLongLong();
        f.crop = Money::fromUnits(q.value(1).toLongLong());
        f.paid = Money::fromUnits(q.value(2).toLongLong());
        f.unpaid = Money::fromUnits(q.value(3).toLongLong());
    }
    return f;
}
