/*
 * Keeps the TopluSMS table through three writes, each in its own transaction, so a failure before
 * the commit leaves the list as it was.
 */
#include "BulkSmsList.h"

#include "Database.h"
#include "Filter.h"

namespace {

const QString List = QStringLiteral("TopluSMS");

} // namespace

namespace BulkSmsList {

qint64 add(Database& db, const QString& customerName, const QString& phone, const QString& receiptNo)
{
    // Opened before the count, so the duplicate check and the insert form one unit; the early
    // return leaves without a commit because nothing was written.
    Transaction t(db);
    // An order is on the list once, whatever rows the window's search shows.
    if (db.count(List, Filter().add(QStringLiteral("KaraListe"), Op::EqExact, receiptNo)) > 0)
        return 0;
    const qint64 no = db.insert(List, {{QStringLiteral("MusteriAdiSoyadi"), customerName},
                                       {QStringLiteral("Telefon"), phone},
                                       {QStringLiteral("KaraListe"), receiptNo}});
    t.commit();
    return no;
}

void remove(Database& db, qint64 rowNo)
{
    Transaction t(db);
    db.remove(List, Filter().eq(QStringLiteral("NO"), rowNo));
    t.commit();
}

void clear(Database& db)
{
    Transaction t(db);
    db.remove(List, Filter());
    t.commit();
}

} // namespace BulkSmsList
