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
    // Exact sums either way: of the kept parts, or of the orders themselves.
    const auto total = [whole](const QString& column, const QString& when = QString()) {
        if (whole)
            return KeptSums::totalSql(column, when);
        const QString c = quoteIdentifier(column);
        return QStringLiteral("tz_sum(%1)")
            .arg(when.isEmpty() ? c : QStringLiteral("CASE WHEN %1 THEN %2 END").arg(when, c));
    };
    QSqlQuery q =
        db.select(QStringLiteral("SELECT %1, coalesce(%2, 0), coalesce(%3, 0), coalesce(%4, 0) FROM %5 WHERE %6")
                      .arg(whole ? QStringLiteral("coalesce(tz_sum(n), 0)") : QStringLiteral("count(*)"),
                           total(QStringLiteral("ZelvakMiktari")),
                           total(QStringLiteral("Tutar"), QStringLiteral("\"ParaAlindi\" = 1")),
                           total(QStringLiteral("Tutar"), QStringLiteral("\"ParaAlindi\" = 0")),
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
