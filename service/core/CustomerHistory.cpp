/*
 * Counts a customer's account movements and adds up their crop in a single query; coalesce turns a
 * sum over no rows into zero, so a customer without movements gives zeros.
 */
#include "CustomerHistory.h"

#include "Database.h"

#include <QSqlQuery>

CustomerHistory customerHistory(const Database& db, qint64 customerNumber)
{
    // The movements keep the customer number as text.
    QSqlQuery q = db.select(QStringLiteral("SELECT count(*), coalesce(tz_sum(\"ZelvakMiktari\"), 0) FROM "
                                           "\"cariHareketleri\" WHERE \"MusteriNo\" = ?"),
                            {QString::number(customerNumber)});
    CustomerHistory h;
    if (q.next()) {
        h.movements = q.value(0).toLongLong();
        h.crop = Money::fromUnits(q.value(1).toLongLong());
    }
    return h;
}
