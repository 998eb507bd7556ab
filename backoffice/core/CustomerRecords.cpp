/*
 * Adds, edits, deletes and black-lists rows of Musteriler, with each refusal thrown as a DataError
 * that carries the operator's message. Phone checks need no database and come first; the checks
 * that read the customer's row share one transaction with the write, so the row cannot change
 * between the two.
 */
#include "CustomerRecords.h"

#include "DataError.h"
#include "Database.h"
#include "Money.h"
#include "TrText.h"

namespace {

const QString Customers = QStringLiteral("Musteriler");

RowValues entryValues(const CustomerEntry& e)
{
    return {{QStringLiteral("AdiSoyadi"), e.name},
            {QStringLiteral("TelefonNumarasi"), e.phone},
            {QStringLiteral("FaturaAdresi"), e.address},
            {QStringLiteral("Aciklama"), e.note}};
}

Filter byNumber(qint64 musteriNo) { return Filter().eq(QStringLiteral("MusteriNo"), musteriNo); }

// An update whose number matches no row would change nothing and report nothing, so the edit and
// the black list ask for the row first.
void requireCustomer(Database& db, qint64 musteriNo)
{
    if (!db.exists(Customers, byNumber(musteriNo)))
        throw DataError(NoCustomerText);
}

} // namespace

QString customerPhoneProblem(const QString& phone) { return CustomerPhone::boxProblem(phone); }

qint64 addCustomer(Database& db, const CustomerEntry& entry)
{
    if (const QString problem = customerPhoneProblem(entry.phone); !problem.isEmpty())
        throw DataError(problem);
    return db.insert(Customers, entryValues(entry));
}

void changeCustomer(Database& db, qint64 musteriNo, const CustomerEntry& entry)
{
    if (const QString problem = customerPhoneProblem(entry.phone); !problem.isEmpty())
        throw DataError(problem);
    Transaction t(db);
    requireCustomer(db, musteriNo);
    db.update(Customers, entryValues(entry), byNumber(musteriNo));
    t.commit();
}

void deleteCustomer(Database& db, qint64 musteriNo)
{
    Transaction t(db);
    // The coalesce keeps two cases apart: an empty balance comes back as 0, so an invalid or NULL
    // answer can only mean that no such customer exists.
    const QVariant balance = db.scalar(
        QStringLiteral("SELECT coalesce(\"ToplamBorc\", 0) FROM \"Musteriler\" WHERE \"MusteriNo\" = ?"), {musteriNo});
    if (!balance.isValid() || balance.isNull())
        throw DataError(NoCustomerText);
    // A balance of either sign blocks the delete, not only a debt.
    if (balance.toLongLong() != 0)
        throw DataError(CustomerHasBalanceText);
    db.remove(Customers, byNumber(musteriNo));
    t.commit();
}

void setBlackListed(Database& db, qint64 musteriNo, bool blackListed)
{
    Transaction t(db);
    requireCustomer(db, musteriNo);
    db.update(Customers, {{QStringLiteral("BabaAdi"), blackListed ? QStringLiteral("1") : QStringLiteral("0")}},
              byNumber(musteriNo));
    t.commit();
}
