/*
 * Finds products for the till and keeps the cart as rows of GeciciSatilanUrunler, with no copy in
 * memory. A lookup yields a TillProduct, addLine copies its name, price, cost and barcode into a
 * new row, and the setters later work from that row, not from the catalogue. Each line stores its
 * own rounded amount, and lineSum adds those stored amounts, so whatever changes a quantity or
 * unit price must write UrunSatisTutari with it. The receipt number on a line comes from the
 * settings and stored numbers at the moment it is added.
 */
#include "TillCart.h"

#include "AmountInput.h"
#include "Database.h"
#include "Numbering.h"
#include "Settings.h"
#include "TillNumbers.h"
#include "TrText.h"

namespace {

const QString Cart = QStringLiteral("GeciciSatilanUrunler");

std::optional<Money> moneyOrEmpty(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return Money::fromUnits(v.toLongLong());
}

// The one query behind all four lookups. When several products match, the lowest UrunNo wins, as
// in QuickButtons::productsOnButtons, so pressing a button sells the product shown on it. No match
// gives an empty result, not an error.
std::optional<TillProduct> firstProduct(const Database& db, const Filter& where)
{
    QVariantList binds;
    const QString sql = QStringLiteral("SELECT \"UrunNo\", \"UrunAdi\", \"BirimSatisFiyati\", \"BirimSatisFiyati2\", "
                                       "\"BirimAlisFiyati\", \"SeriNumarasi\" FROM \"Urunler\" WHERE %1 ORDER BY "
                                       "\"UrunNo\" LIMIT 1")
                            .arg(where.toSql(db.table(QStringLiteral("Urunler")), binds));
    // toSql has filled binds while the statement was built, so the select must come after it.
    QSqlQuery q = db.select(sql, binds);
    if (!q.next())
        return std::nullopt;
    TillProduct p;
    p.number = q.value(0).toLongLong();
    p.name = q.value(1).toString();
    p.price1 = moneyOrEmpty(q.value(2));
    p.price2 = moneyOrEmpty(q.value(3));
    p.cost = moneyOrEmpty(q.value(4));
    p.barcode = q.value(5).toString();
    return p;
}

QVariant asValue(const std::optional<Money>& m) { return m ? QVariant::fromValue(*m) : QVariant(); }

Filter lineKey(qint64 line) { return Filter().eq(QStringLiteral("UrunSatisNo"), line); }

// In SQL an UPDATE that matches no row is no error, so this count is what turns a line already
// gone into a DataError. The setters call it inside their transaction, before reading the row.
void requireLine(Database& db, qint64 line)
{
    if (db.count(Cart, lineKey(line)) == 0)
        throw DataError(QStringLiteral("Satılacak Ürünler Listesi Boş."));
}

} // namespace

// The number a new line shows: one more than the setting, the stored sales and the highest number
// given (indexed numbers). Only a preview: the completion counts every stored number again (whole
// tables, so once per sale, not per scan) and the receipt shows the number stored.
qint64 TillCart::lineReceiptNumber(const Database& db)
{
    return nextDocumentNumber(db, Ayar::SonSatisNo,
                              {{QStringLiteral("Satislar"), QStringLiteral("SatisNo")},
                               {QStringLiteral("SatilanUrunler"), QStringLiteral("SatisNo")},
                               givenNumbers(Ayar::SonSatisNo)});
}

std::optional<TillProduct> productByBarcode(const Database& db, const QString& barcode)
{
    return firstProduct(db, Filter().add(QStringLiteral("SeriNumarasi"), Op::EqExact, barcode));
}

std::optional<TillProduct> productByName(const Database& db, const QString& name)
{
    return firstProduct(db, Filter().eq(QStringLiteral("UrunAdi"), name));
}

std::optional<TillProduct> productOnButton(const Database& db, int button)
{
    return firstProduct(db, Filter().add(QStringLiteral("HIZLIBUTON_NO"), Op::EqExact, QString::number(button)));
}

std::optional<TillProduct> productByNumber(const Database& db, qint64 number)
{
    return firstProduct(db, Filter().eq(QStringLiteral("UrunNo"), number));
}

// Multiplies first and rounds after: 3 at 0.333 is 0.999, so 1.00, where rounding the price first
// would give 0.99.
Money lineAmount(qint64 quantity, Money unitPrice) { return (unitPrice * quantity).rounded(2); }

std::optional<qint64> wholeQuantity(const QString& text)
{
    const auto m = AmountInput::read(text, AmountInput::WholeQuantity).value;
    if (!m)
        return std::nullopt;
    return m->wholePart();
}

// The result is not held at zero: a sum of 20 with an exchange credit of 50 gives -30.
Money saleTotal(Money lineSum, Money discount, Money exchangeCredit) { return lineSum - discount - exchangeCredit; }

namespace TillCart {

qint64 addLine(Database& db, const TillProduct& p, qint64 quantity, bool level2, const QDateTime& now)
{
    // There is no fall-back between the levels: a product without price2 sold at level 2 gets an
    // empty unit price and an amount of zero, even when price1 is set.
    const std::optional<Money> price = level2 ? p.price2 : p.price1;
    // An empty name, barcode, price or cost is stored as NULL, while the amount always gets a
    // value.
    RowValues row{
        {QStringLiteral("SatisNo"), TillCart::lineReceiptNumber(db)},
        {QStringLiteral("UrunNo"), p.number},
        {QStringLiteral("UrunAdi"), p.name.isEmpty() ? QVariant() : QVariant(p.name)},
        {QStringLiteral("UrunAciklamasi"),
         TrText::shortDate(now.date()) + QLatin1Char(' ') + TrText::longTime(now.time())},
        {QStringLiteral("BirimAdedi"), quantity},
        {QStringLiteral("BirimSatisFiyati"), asValue(price)},
        {QStringLiteral("UrunSatisTutari"), QVariant::fromValue(lineAmount(quantity, price.value_or(Money())))},
        {QStringLiteral("AlisFiyati"), asValue(p.cost)},
        {QStringLiteral("barkod"), p.barcode.isEmpty() ? QVariant() : QVariant(p.barcode)}};
    return db.insert(Cart, row);
}

void setQuantity(Database& db, qint64 line, qint64 quantity)
{
    // The check, the read of the price and the write share one transaction, so the new amount is
    // made from the price the line holds at that time.
    Transaction t(db);
    requireLine(db, line);
    // A line without a unit price counts as 0 here. Only the amount is made from that; the unit
    // price column is not written and stays NULL.
    const Money price = Money::fromUnits(
        db.scalar(QStringLiteral("SELECT coalesce(\"BirimSatisFiyati\", 0) FROM \"GeciciSatilanUrunler\" WHERE "
                                 "\"UrunSatisNo\" = ?"),
                  {line})
            .toLongLong());
    // Quantity and amount go in one update, so no row holds a new quantity with an old amount: 4
    // at 2.50 stores 10.00.
    db.update(Cart,
              {{QStringLiteral("BirimAdedi"), quantity},
               {QStringLiteral("UrunSatisTutari"), QVariant::fromValue(lineAmount(quantity, price))}},
              lineKey(line));
    t.commit();
}

void setUnitPrice(Database& db, qint64 line, Money unitPrice)
{
    Transaction t(db);
    requireLine(db, line);
    // The mirror of setQuantity: the quantity is read from the row and the price is given. A NULL
    // quantity counts as 0 and makes the amount 0.
    const qint64 quantity =
        db.scalar(QStringLiteral("SELECT coalesce(\"BirimAdedi\", 0) FROM \"GeciciSatilanUrunler\" WHERE "
                                 "\"UrunSatisNo\" = ?"),
                  {line})
            .toLongLong();
    db.update(Cart,
              {{QStringLiteral("BirimSatisFiyati"), QVariant::fromValue(unitPrice)},
               {QStringLiteral("UrunSatisTutari"), QVariant::fromValue(lineAmount(quantity, unitPrice))}},
              lineKey(line));
    t.commit();
}

// Unlike the setters, this does not ask first whether the line exists.
void removeLine(Database& db, qint64 line) { db.remove(Cart, lineKey(line)); }

// An empty filter sets no condition, so every line goes.
void clear(Database& db) { db.remove(Cart, Filter()); }

int lineCount(const Database& db) { return int(db.count(Cart)); }

Money lineSum(const Database& db)
{
    // Without coalesce a NULL sum would rest on how a null value converts; with it the sum is
    // plainly 0.
    return Money::fromUnits(
        db.scalar(QStringLiteral("SELECT coalesce(tz_sum(\"UrunSatisTutari\"), 0) FROM \"GeciciSatilanUrunler\""))
            .toLongLong());
}

} // namespace TillCart
