#include "ReceiptEdit.h"

#include "Database.h"
#include "Dataset.h"

namespace ReceiptEdit {

namespace {
const QString Lines = QStringLiteral("gecici_uretim_hizmet");
}

Money copyLines(Database& db, Dataset& orderLines)
{
    Transaction t(db);
    db.remove(Lines, Filter());
    Money total;
    for (orderLines.first(); !orderLines.eof(); orderLines.next()) {
        const Money tutar = orderLines.money(QStringLiteral("tutar"));
        db.insert(Lines, {{QStringLiteral("IslemAdi"), orderLines.text(QStringLiteral("IslemAdi"))},
                          {QStringLiteral("miktar"), QVariant::fromValue(orderLines.money(QStringLiteral("miktar")))},
                          {QStringLiteral("fiyat"), QVariant::fromValue(orderLines.money(QStringLiteral("fiyat")))},
                          {QStringLiteral("tutar"), QVariant::fromValue(tutar)}});
        total += tutar;
    }
    t.commit();
    return total;
}

Money addLine(Database& db, const QString& operation, const Money& quantity, const Money& price)
{
    const Money tutar = price * quantity;
    Transaction t(db);
    db.insert(Lines, {{QStringLiteral("IslemAdi"), operation},
                      {QStringLiteral("miktar"), QVariant::fromValue(quantity)},
                      {QStringLiteral("fiyat"), QVariant::fromValue(price)},
                      {QStringLiteral("tutar"), QVariant::fromValue(tutar)}});
    t.commit();
    return tutar;
}

Money removeLine(Database& db, qint64 id)
{
    Transaction t(db);
    QSqlQuery q = db.select(QStringLiteral("SELECT tutar FROM gecici_uretim_hizmet WHERE ID = ?"), {id});
    if (!q.next())
        return Money();
    const Money tutar = Money::fromUnits(q.value(0).toLongLong());
    db.remove(Lines, Filter().eq(QStringLiteral("ID"), id));
    t.commit();
    return tutar;
}

void clear(Database& db) { db.remove(Lines, Filter()); }

} // namespace ReceiptEdit
