#pragma once

#include "Money.h"

#include <QString>

#include <optional>

class Database;

// The till's price level and discounts, on the lines of the cart.
namespace TillCart {

// Every line of a product at that product's price of the level (BirimSatisFiyati or
// BirimSatisFiyati2; an empty price empties the line's price and makes its amount 0). A line of
// no product (UrunNo 0) and one whose product is gone keep their price and amount. One
// transaction.
void repriceLines(Database& db, bool level2);

// A line discount: the line's amount lowered by `discount` (negative raises it), its unit price
// the new amount ÷ quantity to four decimals (a quantity of 0 keeps the price). Throws DataError
// for a line that is gone.
// A discount above the line's amount is refused (DataError LineDiscountTooLarge): no line is left
// below zero; a negative discount (a surcharge) is taken.
void discountLine(Database& db, qint64 line, Money discount);

inline const QString LineDiscountTooLarge = QStringLiteral("İndirim, seçili ürünün tutarından büyük olamaz.");
inline const QString SaleDiscountTooLarge = QStringLiteral("İndirim, satış toplamından büyük olamaz.");

// Why a whole-sale discount cannot be given on these lines: it would leave the total below
// zero. Empty when it can (a surcharge always can).
QString wholeSaleDiscountProblem(Money lineSum, Money discount, Money exchangeCredit = Money());

} // namespace TillCart

// The discount pad's arithmetic. Texts are as the pad shows them: "," the decimal comma, "."
// thousands dots, signed.
namespace TillDiscount {

// A value typed on the pad: signed, "," the decimal comma, as the program's amount boxes read
// it; empty when it is no number the pad's keys could type.
std::optional<Money> value(const QString& text);
// The stepper: "+" on an empty box gives 1, "-" gives 0; otherwise the value ± 1, written in the
// shortest form (5, -1, 2,5). Empty when the box holds no number.
std::optional<QString> step(const QString& stepped, int delta);
// What a whole-sale discount of `amount` takes off: rounded to two decimals, the value the total
// and the split keypad reckon with.
Money wholeSale(Money amount);
// "% İNDİRİM": `percent` of `listValue`, rounded to two decimals (10 % of 33,33 is 3,33).
Money percentOf(Money percent, Money listValue);
// "GENEL TOPLAM": TUTAR less İNDİRİM as an amount text; TUTAR itself while İNDİRİM is empty;
// empty while İNDİRİM is no number.
std::optional<QString> remaining(Money tutar, const QString& indirim);

} // namespace TillDiscount
