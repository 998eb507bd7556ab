/*
 * Checks, stores, removes and totals expenses, and builds the date filters that select them. An
 * expense's Tarih is its day at 00:00:00, and the filters compare against that same midnight, so
 * the writing and the filtering must keep one form.
 */
#include "Expenses.h"

#include "Database.h"
#include "TrText.h"

#include <QRegularExpression>

namespace Expenses {

QString amountProblem(const QString& text)
{
    if (text.contains(QLatin1Char(',')))
        return AmountInput::NotAValue;
    return AmountInput::read(text, AmountRule).message;
}

SaveResult save(Database& db, const NewExpense& entry, const QDate& today)
{
    // Only emptiness is tested before the name: a malformed amount with an empty name is reported
    // as EmptyName.
    if (entry.amount.isEmpty())
        return SaveResult::EmptyAmount;
    if (entry.name.isEmpty())
        return SaveResult::EmptyName;
    if (!amountProblem(entry.amount).isEmpty())
        return SaveResult::BadAmount;
    // amountProblem has already accepted this text under the same rule, so the value is taken
    // without a further test.
    const std::optional<Money> amount = AmountInput::read(entry.amount, AmountRule).value;
    Transaction t(db);
    db.insert(Table, {{QStringLiteral("GiderAdi"), entry.name},
                      {QStringLiteral("GiderAciklamasi"), entry.note},
                      {QStringLiteral("Miktar"), QVariant::fromValue(*amount)},
                      {QStringLiteral("Tarih"), TrText::wall(today, QTime(0, 0, 0))},
                      {QStringLiteral("deger"), 1}});
    t.commit();
    return SaveResult::Saved;
}

void remove(Database& db, qint64 kimlik)
{
    Transaction t(db);
    db.remove(Table, Filter().eq(QStringLiteral("Kimlik"), kimlik));
    t.commit();
}

Filter dayFilter(const QDate& today)
{
    // Equality finds the whole day only because save() stores no time of day.
    return Filter().eq(QStringLiteral("Tarih"), TrText::wall(today, QTime(0, 0, 0)));
}

Filter lastThirtyDaysFilter(const QDate& today)
{
    // Today and the 30 days before it make 31 calendar days; there is no upper bound.
    return Filter().add(QStringLiteral("Tarih"), Op::Ge, TrText::wall(today.addDays(-30), QTime(0, 0, 0)));
}

Filter periodFilter(const QDate& from, const QDate& to)
{
    // Both ends are included, so the same day twice selects that one day.
    return Filter()
        .add(QStringLiteral("Tarih"), Op::Ge, TrText::wall(from, QTime(0, 0, 0)))
        .add(QStringLiteral("Tarih"), Op::Le, TrText::wall(to, QTime(0, 0, 0)));
}

Money total(const Database& db, const Filter& where)
{
    // The leading :: is needed because Table alone names this namespace's constant.
    const ::Table& table = db.table(Table);
    QVariantList binds;
    const QString condition = where.toSql(table, binds);
    // The sum is in Money's units, and coalesce gives 0 when no row matches.
    return Money::fromUnits(db.scalar(QStringLiteral("SELECT coalesce(tz_sum(\"Miktar\"), 0) FROM %1 WHERE %2")
                                          .arg(quoteIdentifier(table.name()), condition),
                                      binds)
                                .toLongLong());
}

PeriodCheck checkPeriod(const QDate& from, const QDate& to, const QDate& today)
{
    const QDate tomorrow = today.addDays(1);
    if (from > tomorrow)
        return PeriodCheck::StartInFuture;
    if (to > tomorrow)
        return PeriodCheck::EndInFuture;
    if (from > to)
        return PeriodCheck::StartAfterEnd;
    return PeriodCheck::Valid;
}

} // namespace Expenses
