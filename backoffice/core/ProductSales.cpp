/*
 * Checks a report period and works out one product's figures for it. checkPeriod compares dates
 * without reading anything; figures then runs separate queries for the prices, the sold quantity,
 * the receipt count and the stock movements, and multiplies the prices out; marginText formats a
 * margin from two amounts. The functions share no state. figures does not check its period, so a
 * caller has to run checkPeriod first: a reversed range would simply match no rows.
 */
#include "ProductSales.h"

#include "DataErrorText.h"
#include "DataSchema.h"
#include "Database.h"
#include "FieldValue.h"
#include "QueryPlan.h"

#include <QSqlQuery>

namespace ProductSales {

namespace {

// Year first with padded digits, so that texts of this form sort in time order: 5 March 2024
// starts at "2024-03-05 00:00:00".
QString dayStart(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }
QString dayEnd(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"); }

// The stored integer is taken as Money's own units and is not scaled; NULL becomes zero.
Money moneyOf(const QVariant& v) { return Money::fromUnits(v.isNull() ? 0 : v.toLongLong()); }

// The receipts from the period's first day on (all of them in the all-records mode), counted from
// the receipts kept per day where the schema keeps them: a row per day, not per receipt.
qint64 receiptsFrom(const Database& db, const Period& p)
{
    const Filter from = p.all ? Filter() : Filter().add(QStringLiteral("SatisTarihi"), Op::Ge, dayStart(p.from));
    const SummedRows rows = summedRows(db.schema(), db.table(QStringLiteral("Satislar")), from, db);
    // With a row per day the count lies in n, and a sum over no rows is NULL, hence the coalesce;
    // count(*) gives 0 by itself.
    return db
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                    .arg(rows.days ? QStringLiteral("coalesce(sum(n), 0)") : QStringLiteral("count(*)"),
                         quoteIdentifier(rows.table), rows.condition),
                rows.binds)
        .toLongLong();
}

} // namespace

DateCheck checkPeriod(const Period& p, const QDate& today)
{
    // The dates are not looked at in this mode, so they may be left unset.
    if (p.all)
        return {};
    const QDate tomorrow = today.addDays(1);
    if (p.from > tomorrow)
        return {QStringLiteral("Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz."),
                DateField::Start};
    if (p.to > tomorrow)
        return {QStringLiteral("Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz ."),
                DateField::End};
    // A period of a single day passes, since equal dates are allowed.
    if (p.from > p.to)
        return {QStringLiteral("Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."),
                DateField::End};
    return {};
}

std::optional<Figures> figures(Database& db, qint64 urunNo, const Period& p)
{
    QSqlQuery product = db.select(QStringLiteral("SELECT \"BirimSatisFiyati\", \"BirimAlisFiyati\", \"UrunAdi\", "
                                                 "\"SeriNumarasi\" FROM \"Urunler\" WHERE \"UrunNo\" = ?"),
                                  {urunNo});
    if (!product.next())
        return std::nullopt;
    Figures f;
    f.price1 = moneyOf(product.value(0));
    f.cost = moneyOf(product.value(1));
    const QString name = product.value(2).toString();
    const QString barcode = product.value(3).toString();

    // Receipts by their day; the range mode's bar counts the receipts from the first day on.
    const QString saleDays = p.all ? QStringLiteral("1") : QStringLiteral("s.\"SatisTarihi\" BETWEEN ? AND ?");
    // Stays empty in the all-records mode, where the condition "1" has no placeholders; otherwise
    // its two bounds follow urunNo in both queries, in the order of the question marks.
    QVariantList days;
    if (!p.all)
        days << dayStart(p.from) << dayEnd(p.to);
    // All records: the product's row of the kept sums (its lines whose receipt is stored).
    f.quantity = moneyOf(
        p.all ? db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE \"UrunNo\" = ?")
                              .arg(KeptSums::totalSql(QStringLiteral("BirimAdedi")), quoteIdentifier(SoldSumsTable)),
                          {urunNo})
              : db.scalar(QStringLiteral("SELECT tz_sum(l.\"BirimAdedi\") FROM \"SatilanUrunler\" l "
                                         "JOIN \"Satislar\" s ON s.\"SatisNo\" = l.\"SatisNo\" "
                                         "WHERE l.\"UrunNo\" = ? AND ") +
                              saleDays,
                          QVariantList{urunNo} + days));
    f.sales = receiptsFrom(db, p);

    const QString moveDays = p.all ? QStringLiteral("1") : QStringLiteral("\"Tarih\" BETWEEN ? AND ?");
    QSqlQuery moves = db.select(QStringLiteral("SELECT tz_sum(\"Giris\"), tz_sum(\"Cikis\") FROM \"UrunHareketleri\" "
                                               "WHERE \"UrunNo\" = ? AND ") +
                                    moveDays,
                                QVariantList{urunNo} + days);
    if (moves.next()) {
        f.stockIn = moneyOf(moves.value(0));
        f.stockOut = moneyOf(moves.value(1));
    }
    // Either multiplication can leave Money's range; name and barcode were read above so that the
    // error can name the product. With price 5, cost 3 and quantity 4 the turnover is 20 and the
    // profit 8.
    try {
        f.turnover = f.price1 * f.quantity;
        f.profit = (f.price1 - f.cost) * f.quantity;
    } catch (const MoneyOverflow&) {
        throw productFigureTooLarge(name, barcode);
    }
    return f;
}

// Both amounts are in the same units, so the scale cancels out: price 15 and cost 10 give "50%",
// price 1 and cost 3 give "-66%".
QString marginText(Money price1, Money cost)
{
    if (cost.isZero())
        return QStringLiteral("-");
    // Exact in 128 bits; C++ division cuts toward zero as the margin is cut.
    const __int128 margin = (__int128(price1.units()) - cost.units()) * 100 / cost.units();
    return QString::number(qint64(margin)) + QLatin1Char('%');
}

} // namespace ProductSales
