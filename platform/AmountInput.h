#pragma once

#include "Money.h"

#include <QString>

#include <optional>

// The one reading of a box that takes money, a quantity or a percentage, however its text got
// there (typed, pasted, from the pad, from a scanner). The text is taken whole or refused whole:
// nothing is cut, rounded away or dropped without a word.
namespace AmountInput {

enum class Sign {
    Positive,    // above 0 (a collection, a payment)
    NotNegative, // 0 or more (prices, quantities, expenses)
    Any          // may be negative (a discount that is a surcharge)
};

// The largest whole part a box takes: ten digits, below ten thousand million. Ten-thousandths of
// 64 bits hold 922 thousand million, so the sums of a shop's lifetime stay far inside them.
inline constexpr int MaxWholeDigits = 10;

struct Rule
{
    Sign sign = Sign::NotNegative;
    bool whole = false; // no "," (quantities, the expense amount)
    // A "." taken as a thousands separator between groups of three digits of the whole part
    // ("1.234,50", "12.500"), where a box takes free text (the product record); any other dot
    // ("1.5", "1.23.4") is refused.
    bool thousandsDots = false;
    int maxWholeDigits = MaxWholeDigits;
    int maxDecimals = 4; // what an amount keeps; more would be rounded away
};

// The usual rules, named for the boxes they serve.
inline constexpr Rule Price{Sign::NotNegative};
inline constexpr Rule PositiveAmount{Sign::Positive};
inline constexpr Rule WholeQuantity{Sign::NotNegative, true};
inline constexpr Rule Discount{Sign::Any};

enum class Fault {
    None,
    Empty,
    NotANumber, // letters, a second ",", a "." where the box has none, a sign where it takes none
    Negative,
    Zero,
    NotWhole,
    TooManyDecimals,
    TooLarge
};

struct Reading
{
    std::optional<Money> value;
    Fault fault = Fault::None;
    // What is wrong, for a box whose window gives no text of its own for the fault.
    QString message;
    // The text is written as an amount (digits, dots, one ",", a leading "-"), whether the rule
    // takes it or not: a box that says "enter a quantity" for letters says "not a valid value"
    // for "1.5" or "-5".
    bool writtenAsAmount = false;
    explicit operator bool() const { return value.has_value(); }
};

// Reads the text by the rule. Blanks around the text are ignored; anything else that the box's
// keys could not have typed (a "-" where the rule has no sign, "1.5", "1e30", "1,2,3") is refused.
// A "." is never a decimal point: "1.5" is refused, not read as 15 or as 1,5.
Reading read(const QString& text, const Rule& rule);

// The texts of the refusals (no value, a number that does not fit the rule).
inline const QString NotAValue = QStringLiteral("Lütfen geçerli bir değer giriniz.");
QString faultText(Fault fault, const Rule& rule = Rule());

} // namespace AmountInput
