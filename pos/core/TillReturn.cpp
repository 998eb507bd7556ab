/*
 * Takes sold goods back, one line or a whole receipt, and builds the question texts and the rows
 * for the printed slip. Both return functions load the receipt and its customer, then pass each
 * line through takeBack, which does the bookkeeping for stock, payment, account and returned goods
 * and deletes the sold line. The Receipt is handed on by reference and its total sinks with each
 * line, so the next share is reckoned from what is left. All writes of one return share the
 * caller's transaction, committed at the end.
 */
#include "TillReturn.h"

#include "Clock.h"
#include "Database.h"
#include "Dataset.h"
#include "TillCredit.h"
#include "TillPayments.h"

#include <QSqlQuery>

#include <algorithm>

namespace TillReturn {

namespace {

QVariant money(const Money& m) { return QVariant::fromValue(m); }
Money stored(const QVariant& v) { return Money::fromUnits(v.isNull() ? 0 : v.toLongLong()); }

// Null, and text in another layout, give an invalid date and time, not an error.
QDateTime moment(const QVariant& v)
{
    if (v.isNull())
        return {};
    return QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The receipt as loaded. takeBack lowers `total` in memory; returnLine writes it back if lines
// remain.
struct Receipt
{
    qint64 number = 0;
    Money total;
    Money discount;
    qint64 customer = 0;
};

struct Line
{
    qint64 key = 0;
    qint64 receipt = 0;
    qint64 product = 0;
    QString name, barcode;
    Money quantity, amount;
    QVariant soldAt;
};

// The discount is read from the column Kazanc. Nulls count as 0, and a missing receipt throws
// before anything is written.
Receipt loadReceipt(const Database& db, qint64 number)
{
    QSqlQuery q = db.select(QStringLiteral("SELECT coalesce(\"ToplamTutar\", 0), coalesce(\"Kazanc\", 0), "
                                           "coalesce(\"MusteriNo\", 0) FROM \"Satislar\" WHERE \"SatisNo\" = ?"),
                            {number});
    if (!q.next())
        throw DataError(QStringLiteral("%1 numaralı fiş bulunamadı.").arg(number));
    return {number, stored(q.value(0)), stored(q.value(1)), q.value(2).toLongLong()};
}

// `where` goes into the SQL as it stands, so it must be fixed text with one placeholder for `key`.
// The order counts when a whole receipt is returned: the last line takes the rounding remainder.
QList<Line> loadLines(const Database& db, const QString& where, const QVariant& key)
{
    QSqlQuery q = db.select(QStringLiteral("SELECT \"UrunSatisNo\", \"SatisNo\", coalesce(\"UrunNo\", 0), "
                                           "\"UrunAdi\", \"barkod\", coalesce(\"BirimAdedi\", 0), "
                                           "coalesce(\"UrunSatisTutari\", 0), \"SatisTarihi\" FROM "
                                           "\"SatilanUrunler\" WHERE %1 ORDER BY \"UrunSatisNo\"")
                                .arg(where),
                            {key});
    QList<Line> lines;
    while (q.next())
        lines.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toString(),
                      q.value(4).toString(), stored(q.value(5)), stored(q.value(6)), q.value(7)});
    return lines;
}

Line loadLine(const Database& db, qint64 key)
{
    const QList<Line> found = loadLines(db, QStringLiteral("\"UrunSatisNo\" = ?"), key);
    if (found.isEmpty())
        throw DataError(QStringLiteral("İade edilecek satır artık kayıtlı değil."));
    return found.first();
}

// a × total / sum to the cent, a half going to the even cent; exact for any stored amounts.
Money proportion(const Money& a, const Money& total, const Money& sum)
{
    // Two 64-bit values multiplied fit into 128 bits. The factor Scale / 100 in the divisor turns
    // units into cents. `sum` must not be zero; shareOf sees to that.
    __int128 num = static_cast<__int128>(a.units()) * total.units();
    __int128 den = static_cast<__int128>(sum.units()) * (Money::Scale / 100);
    // Makes the divisor positive, so the remainder tests below need to handle the sign of the
    // numerator alone.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    // C++ division cuts towards zero; this makes it round down, with a remainder from 0 up. -7 / 2
    // gives -3 remainder -1, and becomes -4 remainder 1.
    if (r < 0) {
        q -= 1;
        r += den;
    }
    // Up when the remainder is above half, or exactly half with an odd q: 833,5 cents become 834,
    // and 834,5 stay 834.
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        q += 1;
    return Money::cents(static_cast<qint64>(q));
}

// The share of `line` among the receipt's lines still sold.
Money shareOf(const Database& db, const Line& line, const Receipt& r)
{
    // The line itself is still stored and counted here, so a count of 1 means it is the last.
    // Three lines of 10,00 on a total of 25,00 give 8,33, then 8,34 (10,00 × 16,67 / 20,00), and
    // the last takes the remaining 8,33, so the shares add up to the total exactly.
    QSqlQuery q = db.select(QStringLiteral("SELECT count(*), coalesce(tz_sum(\"UrunSatisTutari\"), 0) FROM "
                                           "\"SatilanUrunler\" WHERE \"SatisNo\" = ?"),
                            {r.number});
    q.next();
    const qint64 left = q.value(0).toLongLong();
    const Money sum = stored(q.value(1));
    if (left <= 1)
        return r.total;
    // Lines that sum to 0 give no ratio, and the division would fail. The share is 0 until the
    // last line takes the whole total.
    if (sum.isZero())
        return Money();
    return proportion(line.amount, r.total, sum);
}

// Takes `amount` off the receipt's payment row kind by kind, in the order the kinds give (cash,
// on account, card, internet), each column as far as it holds; returns what came off the
// on-account part.
Money takeOffPayments(Database& db, qint64 receipt, const Money& amount)
{
    if (amount <= Money())
        return Money();
    const QList<TillPayment> kinds = tillPaymentColumnsForReturns();
    QStringList columns;
    for (const TillPayment& p : kinds)
        columns << QStringLiteral("coalesce(%1, 0)").arg(quoteIdentifier(QString::fromLatin1(p.column)));
    // The receipt number is bound as text here, unlike in Satislar. Column 0 is the row's key, so
    // the kinds start at index 1.
    QSqlQuery q = db.select(QStringLiteral("SELECT \"no\", %1 FROM \"satisHareketleri\" WHERE \"satisNo\" = ? "
                                           "ORDER BY \"no\" LIMIT 1")
                                .arg(columns.join(QStringLiteral(", "))),
                            {QString::number(receipt)});
    if (!q.next())
        return Money();
    const qint64 row = q.value(0).toLongLong();
    Money rest = amount;
    Money offDebt;
    RowValues values;
    for (int i = 0; i < kinds.size(); ++i) {
        const Money held = stored(q.value(i + 1));
        // A negative column counts as empty, so it cannot enlarge the rest. For 30,00 with 20,00
        // in cash and 50,00 on account, cash drops to 0, the account part to 40,00, and 10,00 is
        // returned.
        const Money off = std::min(std::max(held, Money()), rest);
        if (off.isZero())
            continue;
        rest -= off;
        if (kinds.at(i).kind == TillPaymentKind::Veresiye)
            offDebt = off;
        values.append({QString::fromLatin1(kinds.at(i).column), money(held - off)});
    }
    // Ends the read before the same row is updated.
    q.finish();
    if (!values.isEmpty())
        db.update(QStringLiteral("satisHareketleri"), values, Filter().eq(QStringLiteral("no"), row));
    return offDebt;
}

// `exists` tells a customer without a name from one who is not stored.
struct Customer
{
    bool exists = false;
    QString name;
};

Customer customerOf(const Database& db, qint64 number)
{
    if (number <= 0)
        return {};
    QSqlQuery q =
        db.select(QStringLiteral("SELECT \"AdiSoyadi\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?"), {number});
    if (!q.next())
        return {};
    return {true, q.value(0).toString()};
}

// One line back: stock, payment row, credit, returned-item row, the line deleted, the receipt's
// total lowered by the share. Inside the caller's transaction.
ReturnedLine takeBack(Database& db, const Line& line, Receipt& r, const Customer& customer, bool credit, Result& result)
{
    // Must come first: the share depends on this line still being stored and on r.total not yet
    // being lowered.
    const Money share = shareOf(db, line, r);

    // The product: its stock back, its category noted. A product gone restores nothing.
    QVariant categoryNo = 0;
    // These defaults stay for a line of no product, a product that is gone and a product without a
    // category; the price stays null if none is found.
    QString categoryName = FreeSaleGroup;
    QVariant price;
    if (line.product > 0) {
        QSqlQuery p = db.select(QStringLiteral("SELECT coalesce(\"StoktakiBirimMiktari\", 0), \"KategoriNo\", "
                                               "\"GrupAdi\", \"BirimSatisFiyati\" FROM \"Urunler\" WHERE "
                                               "\"UrunNo\" = ?"),
                                {line.product});
        if (p.next()) {
            const Money stock = stored(p.value(0)) + line.quantity;
            if (!p.value(1).isNull()) {
                categoryNo = p.value(1).toLongLong();
                categoryName = p.value(2).toString();
            }
            // The product's price as it stands now, not the one the line was sold at.
            if (!p.value(3).isNull())
                price = money(stored(p.value(3)));
            p.finish();
            db.update(QStringLiteral("Urunler"), {{QStringLiteral("StoktakiBirimMiktari"), money(stock)}},
                      Filter().eq(QStringLiteral("UrunNo"), line.product));
        }
    }

    // The payment row is lowered in any case; whether the on-account part is also credited to the
    // customer is decided below.
    const Money offDebt = takeOffPayments(db, r.number, share);
    const QDateTime soldAt = moment(line.soldAt);
    if (credit && customer.exists && offDebt > Money()) {
        // Read afresh for each line, because an earlier line of the same receipt may have lowered
        // it. The movement records the balance before this credit, the customer row the one after
        // it.
        const Money balance = stored(
            db.scalar(QStringLiteral("SELECT coalesce(\"ToplamBorc\", 0) FROM \"Musteriler\" WHERE \"MusteriNo\" = ?"),
                      {r.customer}));
        db.insert(QStringLiteral("cariHareketleri"), {{QStringLiteral("Tarih"), soldAt},
                                                      {QStringLiteral("DetayliTarih"), soldAt},
                                                      {QStringLiteral("Alacak"), money(offDebt)},
                                                      {QStringLiteral("islemTipi"), QStringLiteral("İade")},
                                                      {QStringLiteral("HareketTipi"), ReturnMovement},
                                                      {QStringLiteral("MusteriAdi"), customer.name},
                                                      {QStringLiteral("MusteriNo"), QString::number(r.customer)},
                                                      {QStringLiteral("Bakiye"), money(balance)}});
        db.update(QStringLiteral("Musteriler"), {{QStringLiteral("ToplamBorc"), money(balance - offDebt)}},
                  Filter().eq(QStringLiteral("MusteriNo"), r.customer));
        result.credited += offDebt;
    }

    // AlisAdedi takes the quantity as a whole number, while the stock above got the exact one.
    // Tutar is the share, not the line's amount.
    RowValues row{{QStringLiteral("UrunAdi"), line.name},
                  {QStringLiteral("SeriNumarasi"), line.barcode},
                  {QStringLiteral("AlisAdedi"), line.quantity.roundedToInt()},
                  {QStringLiteral("KategoriNo"), categoryNo},
                  {QStringLiteral("KategoriAdi"), categoryName},
                  {QStringLiteral("Tutar"), money(share)},
                  {QStringLiteral("fiyat"), price},
                  {QStringLiteral("UrunNo"), QString::number(line.product)},
                  {QStringLiteral("Tarih"), soldAt},
                  {QStringLiteral("DetayliTarih"), soldAt},
                  {QStringLiteral("deger"), 1}};
    // The number is noted even when the customer is no longer stored; the name is then empty.
    if (r.customer > 0) {
        row.append({QStringLiteral("MusteriNo"), QString::number(r.customer)});
        row.append({QStringLiteral("MusteriAdi"), customer.name});
    }
    db.insert(QStringLiteral("Uruniade"), row);
    // The next line's share counts the stored lines, so this one must be gone by then.
    db.remove(QStringLiteral("SatilanUrunler"), Filter().eq(QStringLiteral("UrunSatisNo"), line.key));

    // Keeps r.total equal to what the remaining lines are still worth; without it the last line
    // would get the full total again.
    r.total -= share;
    result.givenBack += share;
    return {line.name, line.quantity, line.amount, share};
}

// Taken before any line goes back, so the result keeps the original total while r.total sinks.
Result start(const Receipt& r)
{
    Result result;
    result.receipt = r.number;
    result.receiptTotal = r.total;
    result.discount = r.discount;
    result.customer = r.customer;
    return result;
}

} // namespace

// The same reckoning as in takeBack but without writing, so the amount asked about matches the one
// given back if the receipt has not changed in between.
Money lineShare(const Database& db, qint64 line)
{
    const Line l = loadLine(db, line);
    return shareOf(db, l, loadReceipt(db, l.receipt));
}

Money receiptRemaining(const Database& db, qint64 receipt) { return loadReceipt(db, receipt).total; }

QStringList customerNamesContaining(Database& db, const QString& typed, int limit)
{
    QStringList names;
    if (typed.trimmed().isEmpty())
        return names;
    // In alphabetical order as every customer list reads it (from the names' sort key), so that a
    // letter held by most names reads the first few of them, not all of them sorted.
    Dataset customers(db, QStringLiteral("Musteriler"));
    customers.setSort({{QStringLiteral("AdiSoyadi")}, {QStringLiteral("MusteriNo")}});
    customers.setFilter(Filter().contains(QStringLiteral("AdiSoyadi"), typed));
    customers.setFiltered(true);
    customers.open();
    // A limit of 0 or less gives an empty list.
    for (customers.first(); !customers.eof() && names.size() < limit; customers.next())
        names << customers.text(QStringLiteral("AdiSoyadi"));
    return names;
}

Result returnLine(Database& db, qint64 lineKey)
{
    Transaction t(db);
    const Line line = loadLine(db, lineKey);
    Receipt r = loadReceipt(db, line.receipt);
    Result result = start(r);
    const Customer customer = customerOf(db, r.customer);
    result.lines << takeBack(db, line, r, customer, true, result);

    // The receipt goes with its last line; its payment row stays, lowered to what is left.
    if (!db.exists(QStringLiteral("SatilanUrunler"), Filter().eq(QStringLiteral("SatisNo"), r.number))) {
        db.remove(QStringLiteral("Satislar"), Filter().eq(QStringLiteral("SatisNo"), r.number));
        result.receiptRemoved = true;
    } else {
        db.update(QStringLiteral("Satislar"), {{QStringLiteral("ToplamTutar"), money(r.total)}},
                  Filter().eq(QStringLiteral("SatisNo"), r.number));
    }
    t.commit();
    return result;
}

Result returnReceipt(Database& db, qint64 receipt, bool exchange)
{
    Transaction t(db);
    Receipt r = loadReceipt(db, receipt);
    Result result = start(r);
    const Customer customer = customerOf(db, r.customer);
    // The lines are read into a list beforehand, so deleting them does not disturb the loop. An
    // exchange passes credit as false: its value is kept as till credit below and must not reach
    // the customer's account as well.
    for (const Line& line : loadLines(db, QStringLiteral("\"SatisNo\" = ?"), receipt))
        result.lines << takeBack(db, line, r, customer, !exchange, result);
    // The row is deleted although each line has just lowered it: that lowering is what yields the
    // on-account part to credit.
    db.remove(QStringLiteral("satisHareketleri"), Filter().eq(QStringLiteral("satisNo"), QString::number(receipt)));
    db.remove(QStringLiteral("Satislar"), Filter().eq(QStringLiteral("SatisNo"), receipt));
    result.receiptRemoved = true;
    // The exchange's value stands on the till from the moment the goods are back.
    if (exchange)
        TillCredit::keep(db, receipt, result.givenBack, Clock::now());
    t.commit();
    return result;
}

QString plainAmount(const Money& amount) { return amount.rounded(2).toText().remove(QLatin1Char('.')); }

namespace {

// Without a customer the amount is left out of the text.
QString question(const QString& start, bool withCustomer, const Money& amount)
{
    if (!withCustomer)
        return start;
    return start + QStringLiteral("Bu İşlem Karşılığında Müşteriye ") + plainAmount(amount) +
           QStringLiteral(" TL Ödemeniz Gerekiyor.");
}

} // namespace

QString lineQuestion(bool withCustomer, const Money& amount)
{
    return question(QStringLiteral("Seçili Stoğu Iade Almak İstediğinizden Emin misiniz ? "), withCustomer, amount);
}

QString receiptQuestion(bool withCustomer, const Money& amount)
{
    return question(QStringLiteral("Seçili Satışı İptal Etmek İstediğinizden Emin misiniz ? "), withCustomer, amount);
}

QString slipQuestion(bool withCustomer, const Money& amount)
{
    return question(QStringLiteral("Seçili Fişi İade Etmek İstediğinizden Emin misiniz ? "), withCustomer, amount);
}

QString askedAbout(const QString& question, qint64 receipt)
{
    return question + QStringLiteral("\nFiş No : ") + QString::number(receipt);
}

// A discount of 0 and a surcharge (below 0) both give an empty text.
QString discountText(const Money& discount)
{
    return discount > Money() ? QStringLiteral("İndirim :") + discount.toText() : QString();
}

// Each row repeats the receipt's total and discount, both as they were before the return. The
// third field is the line's own amount, not the share given back.
QList<QStringList> slipRows(const Result& result)
{
    QList<QStringList> rows;
    for (const ReturnedLine& l : result.lines)
        rows << QStringList{l.name, l.quantity.toPlainText(), plainAmount(l.lineAmount), result.receiptTotal.toText(),
                            discountText(result.discount)};
    return rows;
}

// The three empty fields keep total and discount in the same columns as in slipRows.
QStringList copyRow(const Money& receiptTotal, const Money& discount)
{
    return {QString(), QString(), QString(), receiptTotal.toText(), discountText(discount)};
}

QStringList voucherRow(qint64 receipt) { return {QString::number(receipt)}; }

// Emptying and filling share one transaction, so rows of an earlier print do not mix with these.
// Value i goes to Alan(i+1); values past the tenth are dropped, and a shorter row leaves the other
// columns unset.
void fillScratch(Database& db, const QList<QStringList>& rows)
{
    Transaction t(db);
    db.remove(QStringLiteral("Tablo1"), Filter());
    for (const QStringList& r : rows) {
        RowValues values;
        for (int i = 0; i < r.size() && i < 10; ++i)
            values.append({QStringLiteral("Alan%1").arg(i + 1), r.at(i)});
        db.insert(QStringLiteral("Tablo1"), values);
    }
    t.commit();
}

void emptyScratch(Database& db)
{
    Transaction t(db);
    db.remove(QStringLiteral("Tablo1"), Filter());
    t.commit();
}

} // namespace TillReturn
