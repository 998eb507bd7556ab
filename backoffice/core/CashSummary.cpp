/*
 * Turns the stored sales, expenses, returns, account entries and service orders of a period into
 * totals, and lays those out as text for two scratch tables. A figure goes one way: periodRows
 * picks the kept daily sums or the table's own rows, sums runs one aggregate query over them, and
 * units reads the results by position. The expressions handed to sums and the column numbers read
 * afterwards therefore have to change together. Expressions must also be built from the same
 * SummedRows they run on, since kept days need different SQL from single rows.
 */
#include "CashSummary.h"

#include "Database.h"
#include "QueryPlan.h"
#include "TrText.h"

#include <QSqlQuery>

namespace CashSummary {

namespace {

Money units(const QSqlQuery& q, int column) { return Money::fromUnits(q.value(column).toLongLong()); }

// The rows of `tableName` whose `dayColumn` lies in the period (and in `groups`): the table's sums
// kept per day where the schema keeps them, a row per day instead of a row per receipt.
SummedRows periodRows(const Database& db, const QString& tableName, const QString& dayColumn, const Period& period,
                      const Filter& groups = {})
{
    return summedRows(db.schema(), db.table(tableName), Filter(periodFilter(dayColumn, period)).and_(groups), db);
}

// What counts the rows themselves in sums().
QString rowCount(const SummedRows& rows)
{
    // A kept day stands for many rows, so its stored count is added up: days holding 4, 0 and 6
    // give 10, not 3.
    return QStringLiteral("tz_sum(%1)").arg(rows.days ? QStringLiteral("\"n\"") : QStringLiteral("1"));
}

// The exact total of `column` over the rows: of the kept parts where the rows are days.
QString total(const SummedRows& rows, const char* column)
{
    const QString name = QString::fromUtf8(column);
    return rows.days ? KeptSums::totalSql(name) : QStringLiteral("tz_sum(%1)").arg(quoteIdentifier(name));
}

// Every total of the window in one aggregate query (each an exact sum: rowCount, total or tz_sum);
// an empty amount adds nothing.
QSqlQuery sums(const Database& db, const SummedRows& rows, const QStringList& totals,
               const QString& extraCondition = QString())
{
    // The extra condition is joined on as plain SQL and brings no values of its own, so it must
    // hold no placeholder. One with an OR needs its own brackets, because AND binds tighter.
    QString condition = rows.condition;
    if (!extraCondition.isEmpty())
        condition += QStringLiteral(" AND ") + extraCondition;
    QStringList columns;
    for (const QString& e : totals)
        columns << QStringLiteral("coalesce(%1, 0)").arg(e);
    QSqlQuery q = db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(columns.join(QStringLiteral(", ")), quoteIdentifier(rows.table), condition),
                            rows.binds);
    // An aggregate without GROUP BY gives one row even when nothing matches, so the query is set
    // on it here and callers read values without calling next().
    q.next();
    return q;
}

QString col(const char* name) { return quoteIdentifier(QString::fromUtf8(name)); }

// The order lists go by TeslimatTarihi, the date serviceFigures uses too, so a list and its count
// cover the same orders.
Filter withState(Filter state, const Period& period)
{
    return state.and_(periodFilter(QStringLiteral("TeslimatTarihi"), period));
}

const QString Orders = QStringLiteral("uretim_hizmet");

} // namespace

// Finds the kind's place in tillPayments() and reads the same place in sales, so both must keep
// one order. QList::value gives a default Money where sales is still empty, as in a fresh
// SalesFigures.
Money SalesFigures::salesBy(TillPaymentKind kind) const
{
    for (int i = 0; i < tillPayments().size(); ++i)
        if (tillPayments().at(i).kind == kind)
            return sales.value(i);
    return Money();
}

QString Period::text() const { return TrText::shortDate(from) + QLatin1Char(' ') + TrText::shortDate(to); }

// Both ends count, so going back n days covers n + 1 days: Week on 15 March runs from 8 to 15
// March, eight days.
Period span(Span which, const QDate& today)
{
    switch (which) {
    case Span::Today: return {today, today};
    case Span::Yesterday: return {today.addDays(-1), today.addDays(-1)};
    case Span::Week: return {today.addDays(-7), today};
    case Span::Month: return {today.addDays(-30), today};
    case Span::Year: return {today.addDays(-365), today};
    case Span::AllTime: return {today.addDays(-5475), today};
    }
    return {today, today};
}

Filter periodFilter(const QString& column, const Period& period)
{
    return Filter()
        .add(column, Op::Ge, TrText::wall(period.from, QTime(0, 0, 0)))
        .add(column, Op::Le, TrText::wall(period.to, QTime(23, 59, 59)));
}

// Each source table gets its own aggregate query, and Finans one for each kind. The turnover comes
// last because it is built from the sales and collections filled in before it.
SalesFigures salesFigures(const Database& db, const Period& period)
{
    SalesFigures f;
    {
        const SummedRows receipts = periodRows(db, QStringLiteral("Satislar"), QStringLiteral("SatisTarihi"), period);
        QSqlQuery q = sums(db, receipts,
                           {rowCount(receipts), total(receipts, "ToplamTutar"), total(receipts, "Kazanc"),
                            total(receipts, "AlisFiyati")});
        f.salesCount = q.value(0).toLongLong();
        const Money total = units(q, 1);
        // Kazanc feeds the discount, not the profit. A receipt with ToplamTutar 100, AlisFiyati 70
        // and Kazanc 5 adds 30 to the profit and 5 to the discount.
        f.discount = units(q, 2);
        f.profit = total - units(q, 3);
    }
    {
        const SummedRows expenses = periodRows(db, QStringLiteral("MasrafGiderler"), QStringLiteral("Tarih"), period);
        f.expenses = units(sums(db, expenses, {total(expenses, "Miktar")}), 0);
    }
    {
        const SummedRows payments = periodRows(db, QStringLiteral("satisHareketleri"), QStringLiteral("tarih"), period);
        QStringList totals;
        for (const TillPayment& p : tillPayments())
            if (p.column)
                totals << total(payments, p.column);
        QSqlQuery q = sums(db, payments, totals);
        // Kinds without a column were left out of the query, so `at` moves on only where one was
        // asked for. If the second of three kinds has none, the query returns two totals and sales
        // still gets three entries.
        int at = 0;
        for (const TillPayment& p : tillPayments())
            f.sales << (p.column ? units(q, at++) : Money());
    }
    {
        const SummedRows returns = periodRows(db, QStringLiteral("Uruniade"), QStringLiteral("Tarih"), period);
        f.returns = units(sums(db, returns, {total(returns, "Tutar")}), 0);
    }

    // Collections and payments by kind; only these three kinds count, their discounts together.
    // A cancelled entry keeps its row with deger 0 and counts nowhere.
    const QString notCancelled = QStringLiteral("(%1 IS NULL OR %1 <> 0)").arg(col("deger"));
    // Ties a stored islemTipi text to the fields its totals go into. The pointers aim at the local
    // f, so they must not outlive this call.
    struct Kind
    {
        const char* name;
        Money* collections;
        Money* payments;
    };
    const Kind kinds[] = {{"Nakit", &f.cashCollections, &f.cashPayments},
                          {"Kredi Kartı", &f.cardCollections, &f.cardPayments},
                          {"Çek", &f.chequeCollections, &f.chequePayments}};
    Money finansDiscount;
    for (const Kind& k : kinds) {
        const SummedRows entries = periodRows(db, QStringLiteral("Finans"), QStringLiteral("Tarih"), period,
                                              Filter().eq(QStringLiteral("islemTipi"), QString::fromUtf8(k.name)));
        // The condition runs on whichever table `entries` names, so kept day rows must carry deger
        // as well. A row whose deger is NULL still counts.
        QSqlQuery q = sums(
            db, entries, {total(entries, "indirim"), total(entries, "TahsilatMiktari"), total(entries, "OdemeMiktari")},
            notCancelled);
        finansDiscount += units(q, 0);
        *k.collections = units(q, 1);
        *k.payments = units(q, 2);
    }
    f.discount += finansDiscount;
    // With cash and card marked inTurnover, sales of 500 and 300 and collections of 50 and 20 give
    // 870. Cheque collections stay out.
    for (const TillPayment& p : tillPayments())
        if (p.inTurnover)
            f.turnover += f.salesBy(p.kind);
    f.turnover += f.cashCollections + f.cardCollections;
    return f;
}

Filter preparingOrders(const Period& period)
{
    return withState(Filter().eq(QStringLiteral("Hazir"), 0).eq(QStringLiteral("Teslimat"), 0), period);
}

Filter readyOrders(const Period& period)
{
    return withState(Filter().eq(QStringLiteral("Hazir"), 1).eq(QStringLiteral("Teslimat"), 0), period);
}

// Hazir is not asked about: an order handed over is done even if it was never marked ready.
Filter doneOrders(const Period& period) { return withState(Filter().eq(QStringLiteral("Teslimat"), 1), period); }

// One query gives all the figures: the states sit in CASE conditions instead of the WHERE, so
// totals by state and totals over all orders come from the same pass.
ServiceFigures serviceFigures(const Database& db, const Period& period)
{
    ServiceFigures f;
    const QString hazir = col("Hazir");
    const QString teslimat = col("Teslimat");
    const QString preparing = QStringLiteral("%1 = 0 AND %2 = 0").arg(hazir, teslimat);
    const QString ready = QStringLiteral("%1 = 1 AND %2 = 0").arg(hazir, teslimat);
    // Takes in both preparing and ready orders, so openAmount already includes preparingAmount:
    // 100 in preparation and 40 ready show as 100 and 140.
    const QString open = QStringLiteral("%1 = 0").arg(teslimat);
    const QString done = QStringLiteral("%1 = 1").arg(teslimat);
    // The orders' sums are kept per delivery day and state: a row per day and state is added up,
    // each state's part picked out by its condition on the kept row (the orders' own rows where a
    // period is not whole days).
    const SummedRows orders = periodRows(db, Orders, QStringLiteral("TeslimatTarihi"), period);
    // Without an ELSE the CASE gives NULL for the other states, which adds nothing. Kept rows of 4
    // preparing, 2 ready and 5 preparing count 9 as preparing.
    const auto count = [&](const QString& condition) {
        return QStringLiteral("tz_sum(CASE WHEN %1 THEN %2 END)")
            .arg(condition, orders.days ? QStringLiteral("\"n\"") : QStringLiteral("1"));
    };
    // Without a condition the total runs over the orders of every state, as the payment columns
    // need.
    const auto sum = [&](const char* column, const QString& condition = QString()) {
        const QString name = QString::fromUtf8(column);
        if (orders.days)
            return KeptSums::totalSql(name, condition);
        return condition.isEmpty()
                   ? QStringLiteral("tz_sum(%1)").arg(quoteIdentifier(name))
                   : QStringLiteral("tz_sum(CASE WHEN %1 THEN %2 END)").arg(condition, quoteIdentifier(name));
    };
    QSqlQuery q = sums(db, orders,
                       {count(preparing), count(ready), count(done), sum("ZelvakMiktari", preparing),
                        sum("ZelvakMiktari", ready), sum("ZelvakMiktari", done), sum("Tutar", preparing),
                        sum("Tutar", open), sum("nakit"), sum("kart"), sum("borc"), sum("indirim")});
    f.preparingCount = q.value(0).toLongLong();
    f.readyCount = q.value(1).toLongLong();
    f.doneCount = q.value(2).toLongLong();
    f.preparingCrop = units(q, 3);
    f.readyCrop = units(q, 4);
    f.doneCrop = units(q, 5);
    f.preparingAmount = units(q, 6);
    f.openAmount = units(q, 7);
    f.cash = units(q, 8);
    f.card = units(q, 9);
    f.account = units(q, 10);
    f.discount = units(q, 11);
    // Added from the three states instead of being queried, so it agrees with the parts shown
    // beside it.
    f.totalCrop = f.preparingCrop + f.readyCrop + f.doneCrop;
    return f;
}

namespace {

// The place in the list decides the column, counted from 1: two texts fill Alan1 and Alan2, and
// later columns are not named in the insert.
RowValues alanValues(const QStringList& texts)
{
    RowValues values;
    for (int i = 0; i < texts.size(); ++i)
        values.append({QStringLiteral("Alan%1").arg(i + 1), texts.at(i)});
    return values;
}

} // namespace

void writeSummaryRows(Database& db, const SummaryRows& rows)
{
    Transaction t(db);
    // An empty filter removes all rows. If an insert below throws, the transaction rolls back as
    // it goes and the former rows remain.
    db.remove(QStringLiteral("Tablo1"), {});
    db.remove(QStringLiteral("Tablo2"), {});
    db.insert(QStringLiteral("Tablo1"), alanValues(rows.tablo1));
    db.insert(QStringLiteral("Tablo2"), alanValues(rows.tablo2));
    t.commit();
}

void clearSummaryRows(Database& db)
{
    Transaction t(db);
    db.remove(QStringLiteral("Tablo1"), {});
    db.remove(QStringLiteral("Tablo2"), {});
    t.commit();
}

// A value put in the middle would shift all those after it to another column; the empty seventh
// text of tablo2 is what keeps the Internet sales in Alan8.
SummaryRows salesSummaryRows(const SalesFigures& f, const Period& period)
{
    SummaryRows rows;
    rows.tablo1 = {f.turnover.toText(),
                   QString::number(f.salesCount),
                   f.profit.toText(),
                   f.discount.toText(),
                   f.expenses.toText(),
                   f.salesBy(TillPaymentKind::Nakit).toText(),
                   f.salesBy(TillPaymentKind::Kart).toText(),
                   f.salesBy(TillPaymentKind::Veresiye).toText(),
                   f.cashCollections.toText(),
                   f.cardCollections.toText()};
    // Alan7 stays empty.
    rows.tablo2 = {f.chequeCollections.toText(),
                   f.cashPayments.toText(),
                   f.cardPayments.toText(),
                   f.chequePayments.toText(),
                   f.returns.toText(),
                   period.text(),
                   QString(),
                   f.salesBy(TillPaymentKind::Internet).toText()};
    return rows;
}

// totalCrop has no place in either row, and tablo2 ends at Alan3 with the period.
SummaryRows serviceSummaryRows(const ServiceFigures& f, const Period& period)
{
    SummaryRows rows;
    rows.tablo1 = {Money::fromInt(f.preparingCount).toText(),
                   Money::fromInt(f.readyCount).toText(),
                   Money::fromInt(f.doneCount).toText(),
                   f.preparingCrop.toText(),
                   f.readyCrop.toText(),
                   f.doneCrop.toText(),
                   f.preparingAmount.toText(),
                   f.openAmount.toText(),
                   f.cash.toText(),
                   f.card.toText()};
    rows.tablo2 = {f.account.toText(), f.discount.toText(), period.text()};
    return rows;
}

} // namespace CashSummary
