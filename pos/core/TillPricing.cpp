/*
 * Changes prices and amounts on the stored cart lines, and does the discount arithmetic on plain
 * values. The two writing functions read the cart first, compute in Money and update each line by
 * its UrunSatisNo inside a transaction. The TillDiscount functions touch no database: typed text
 * goes through value(), and a text that is no number travels on as an empty optional. The total
 * check and the displayed remainder both round through wholeSale, so they reckon with the same
 * discount.
 */
#include "TillPricing.h"

#include "AmountInput.h"
#include "Database.h"
#include "TillCart.h"

#include <QSqlQuery>

namespace {

const QString Cart = QStringLiteral("GeciciSatilanUrunler");

} // namespace

namespace TillCart {

void repriceLines(Database& db, bool level2)
{
    // A column name cannot be a bound value, so it is put into the SQL text; it is one of these
    // two fixed names.
    const QString column = level2 ? QStringLiteral("BirimSatisFiyati2") : QStringLiteral("BirimSatisFiyati");
    Transaction t(db);
    // Only lines whose product still exists: a gone product's line keeps what it was sold at.
    QSqlQuery q =
        db.select(QStringLiteral("SELECT c.\"UrunSatisNo\", coalesce(c.\"BirimAdedi\", 0), u.\"%1\" "
                                 "FROM \"GeciciSatilanUrunler\" c JOIN \"Urunler\" u ON u.\"UrunNo\" = "
                                 "c.\"UrunNo\" WHERE coalesce(c.\"UrunNo\", 0) <> 0 ORDER BY c.\"UrunSatisNo\"")
                      .arg(column));
    struct Change
    {
        qint64 line;
        qint64 quantity;
        QVariant price;
    };
    // The rows are gathered first, so the cart is not updated while a query is still reading it.
    QList<Change> changes;
    while (q.next())
        changes.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2)});
    for (const Change& c : changes) {
        // A missing price is kept apart from a price of 0: the line's price becomes null, while
        // its amount is reckoned with 0.
        const std::optional<Money> price =
            c.price.isNull() ? std::nullopt : std::optional(Money::fromUnits(c.price.toLongLong()));
        db.update(
            Cart,
            {{QStringLiteral("BirimSatisFiyati"), price ? QVariant::fromValue(*price) : QVariant()},
             {QStringLiteral("UrunSatisTutari"), QVariant::fromValue(lineAmount(c.quantity, price.value_or(Money())))}},
            Filter().eq(QStringLiteral("UrunSatisNo"), c.line));
    }
    t.commit();
}

void discountLine(Database& db, qint64 line, Money discount)
{
    Transaction t(db);
    QSqlQuery q =
        db.select(QStringLiteral("SELECT coalesce(\"BirimAdedi\", 0), coalesce(\"UrunSatisTutari\", 0), "
                                 "\"BirimSatisFiyati\" FROM \"GeciciSatilanUrunler\" WHERE \"UrunSatisNo\" = ?"),
                  {line});
    if (!q.next())
        throw DataError(QStringLiteral("Satılacak Ürünler Listesi Boş."));
    const qint64 quantity = q.value(0).toLongLong();
    // The discount is rounded to cents before it is taken off. 10,00 off a line of 3 pieces at
    // 30,00 leaves 20,00, and the unit price becomes 6,6667.
    const Money amount = Money::fromUnits(q.value(1).toLongLong()) - discount.rounded(2);
    // A discount equal to the amount passes and leaves 0. A surcharge passes even when the line
    // stays below zero.
    if (amount.isNegative() && discount > Money())
        throw DataError(LineDiscountTooLarge);
    RowValues values{{QStringLiteral("UrunSatisTutari"), QVariant::fromValue(amount)}};
    if (quantity != 0)
        values.append({QStringLiteral("BirimSatisFiyati"), QVariant::fromValue(amount / Money::fromInt(quantity))});
    db.update(Cart, values, Filter().eq(QStringLiteral("UrunSatisNo"), line));
    t.commit();
}

// A discount of 0 or less is not tested at all, so a total that the exchange credit alone takes
// below zero is not reported here.
QString wholeSaleDiscountProblem(Money lineSum, Money discount, Money exchangeCredit)
{
    if (discount > Money() && saleTotal(lineSum, TillDiscount::wholeSale(discount), exchangeCredit).isNegative())
        return SaleDiscountTooLarge;
    return QString();
}

} // namespace TillCart

namespace TillDiscount {

std::optional<Money> value(const QString& text) { return AmountInput::read(text, AmountInput::Discount).value; }

std::optional<QString> step(const QString& stepped, int delta)
{
    if (stepped.trimmed().isEmpty())
        return QString::number(delta > 0 ? 1 : 0);
    const auto v = value(stepped);
    if (!v)
        return std::nullopt;
    return (*v + Money::fromInt(delta)).toPlainText();
}

Money wholeSale(Money amount) { return amount.rounded(2); }

// Multiplies before dividing and rounds last: 15 % of 19,99 is 299,85 / 100 = 2,9985, given as
// 3,00.
Money percentOf(Money percent, Money listValue) { return (percent * listValue / Money::fromInt(100)).rounded(2); }

std::optional<QString> remaining(Money tutar, const QString& indirim)
{
    if (indirim.trimmed().isEmpty())
        return tutar.toText();
    const auto off = value(indirim);
    if (!off)
        return std::nullopt;
    return (tutar - wholeSale(*off)).toText();
}

} // namespace TillDiscount
