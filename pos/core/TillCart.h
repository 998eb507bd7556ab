#pragma once

#include "Money.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Database;

// A catalogue product as the till prices it. Prices and cost stay empty when the product has none.
struct TillProduct
{
    qint64 number = 0; // UrunNo
    QString name;
    std::optional<Money> price1; // BirimSatisFiyati
    std::optional<Money> price2; // BirimSatisFiyati2
    std::optional<Money> cost;   // BirimAlisFiyati
    QString barcode;             // SeriNumarasi
};

// Where a product is found: the whole barcode as typed, the exact name (case aside, as the
// catalogue filter compares), the quick button's number, or its number (the pickers).
std::optional<TillProduct> productByBarcode(const Database& db, const QString& barcode);
std::optional<TillProduct> productByName(const Database& db, const QString& name);
std::optional<TillProduct> productOnButton(const Database& db, int button);
std::optional<TillProduct> productByNumber(const Database& db, qint64 number);

// The refusal of a quantity that is not a whole number; the cart keeps no decimals.
inline const QString QuantityNotWhole = QStringLiteral("Miktar tam sayı olmalıdır.");

// A line's amount, rounded to two decimals once, when the line is made or changed: the total, the
// split parts and every stored column then agree.
Money lineAmount(qint64 quantity, Money unitPrice);

// The quantity typed on the pad as a whole number, read as every amount box is; empty when the
// text is no number the keys could type, is negative, too large or has a fraction.
std::optional<qint64> wholeQuantity(const QString& text);

// The till's cart, the rows of GeciciSatilanUrunler. Every change is one write; a refused write
// throws DataError and leaves the cart as it was.
namespace TillCart {

// The receipt number a line added now carries: the one the next completion will take.
qint64 lineReceiptNumber(const Database& db);

// Appends a line of `quantity` of the product at level 1 or 2, numbered with the receipt number
// the next completion will take. Returns the line's key (UrunSatisNo).
qint64 addLine(Database& db, const TillProduct& product, qint64 quantity, bool level2, const QDateTime& now);
// A new quantity or unit price of a line; its amount is made again. Throw DataError for a line
// that is gone (and, for the quantity, QuantityNotWhole through wholeQuantity in the caller).
void setQuantity(Database& db, qint64 line, qint64 quantity);
void setUnitPrice(Database& db, qint64 line, Money unitPrice);
void removeLine(Database& db, qint64 line);
void clear(Database& db);

int lineCount(const Database& db);
Money lineSum(const Database& db);

} // namespace TillCart

// The sale's total after every line change: the lines' sum, less a whole-sale discount and an
// exchange credit when present. A line discount is already in its line.
Money saleTotal(Money lineSum, Money discount = Money(), Money exchangeCredit = Money());
