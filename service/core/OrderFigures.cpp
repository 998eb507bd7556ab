#include "OrderFigures.h"

#include "Database.h"

#include <QSqlQuery>

OrderFigures orderFigures(const Database& db, const QString& tableName, const Filter& where)
{
    const Table& table = db.table(tableName);
    QVariantList binds;
    const QString condition = where.toSql(table, binds);
    QSqlQuery q = db.select(
        QStringLiteral("SELECT count(*), coalesce(sum(\"ZelvakMiktari\"), 0), "
                       "coalesce(sum(CASE WHEN \"ParaAlindi\" = 1 THEN \"Tutar\" END), 0), "
                       "coalesce(sum(CASE WHEN \"ParaAlindi\" = 0 THEN \"Tutar\" END), 0) FROM %1 WHERE %2")
            .arg(quoteIdentifier(table.name()), condition),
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
