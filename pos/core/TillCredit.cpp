/*
 * Keeps exchange credits as rows of one table: keep adds a row, standing sums them and useUp
 * removes them all at once. No function here opens a Transaction, so the caller must hold one for
 * a credit to be stored or used up together with its return or sale.
 */
#include "TillCredit.h"

#include "DataSchema.h"
#include "Database.h"

namespace TillCredit {

Money standing(const Database& db)
{
    return Money::fromUnits(db.scalar(QStringLiteral("SELECT coalesce(tz_sum(\"amount\"), 0) FROM %1")
                                          .arg(quoteIdentifier(ExchangeCreditTable)))
                                .toLongLong());
}

void keep(Database& db, qint64 receipt, const Money& amount, const QDateTime& at)
{
    // A zero credit leaves no row behind.
    if (amount.isZero())
        return;
    db.insert(ExchangeCreditTable, {{QStringLiteral("receipt"), receipt},
                                    {QStringLiteral("amount"), QVariant::fromValue(amount)},
                                    {QStringLiteral("given"), at}});
}

void useUp(Database& db) { db.remove(ExchangeCreditTable, Filter()); }

QString closeQuestion(const Money& credit)
{
    return QStringLiteral("Kullanılmamış değişim alacağı var: %1 TL. Alacak saklanır ve satış ekranı yeniden "
                          "açıldığında gösterilir. Kapatmak istediğinize emin misiniz?")
        .arg(credit.toText());
}

} // namespace TillCredit
