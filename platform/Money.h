#pragma once

#include "DataError.h"

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

// A Money operation whose result does not fit: thrown instead of handing back a wrapped value,
// in every build. It is a DataError, so whatever shows a refused write shows it too.
class MoneyOverflow : public DataError
{
public:
    MoneyOverflow();
    // The same, naming what the amount belongs to, where the caller knows it.
    explicit MoneyOverflow(const QString& item);
};

// An exact fixed-point amount: ten-thousandths in a signed 64-bit integer.
// Amounts, kg quantities and discounts all travel as Money; never as double.
class Money
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromInt(qint64 whole) { return Money(checkedMul(whole, Scale)); }
    // Whole and hundredths, for literals in code and tests: Money::cents(123450) is 1.234,50.
    static constexpr Money cents(qint64 hundredths) { return Money(checkedMul(hundredths, 100)); }

    constexpr qint64 units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    // True when there is nothing after the decimal comma.
    constexpr bool isWhole() const { return m_units % Scale == 0; }
    constexpr qint64 wholePart() const { return m_units / Scale; }

    // Round to the given number of decimals (0..4); a half goes to the even neighbour.
    Money rounded(int decimals = 2) const;
    // The whole number nearest to the amount; a half goes to the even neighbour.
    qint64 roundedToInt() const { return rounded(0).wholePart(); }

    // Every operation that can leave the 64-bit range throws MoneyOverflow.
    constexpr Money operator-() const { return Money(checkedMul(m_units, -1)); }
    constexpr Money operator+(Money o) const { return Money(checkedAdd(m_units, o.m_units)); }
    constexpr Money operator-(Money o) const { return Money(checkedSub(m_units, o.m_units)); }
    Money& operator+=(Money o)
    {
        m_units = checkedAdd(m_units, o.m_units);
        return *this;
    }
    Money& operator-=(Money o)
    {
        m_units = checkedSub(m_units, o.m_units);
        return *this;
    }
    constexpr Money operator*(qint64 n) const { return Money(checkedMul(m_units, n)); }
    // Product of two fixed-point values (price × quantity), rounded half-even to four decimals.
    Money operator*(Money o) const;
    // Quotient rounded half-even to four decimals; dividing by zero throws MoneyOverflow too.
    Money operator/(Money o) const;

    constexpr auto operator<=>(const Money&) const = default;

    // "1.234,50": two decimals, thousands dot, decimal comma, leading minus, no currency symbol.
    QString toText() const;
    // "1234,5": plain decimal text without thousands separators and without trailing zeros.
    QString toPlainText() const;

    // Reads both forms back: every "." is removed and "," is the decimal separator. An optional
    // leading minus, digits, at most one ",". More than four decimals are rounded half-even.
    // Anything else (empty, a lone ",", letters, two commas, more than 14 whole digits) gives no
    // value.
    static std::optional<Money> parse(const QString& text);

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    [[noreturn]] static void overflow();
    static constexpr qint64 checkedAdd(qint64 a, qint64 b)
    {
        qint64 r = 0;
        if (__builtin_add_overflow(a, b, &r))
            overflow();
        return r;
    }
    static constexpr qint64 checkedSub(qint64 a, qint64 b)
    {
        qint64 r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            overflow();
        return r;
    }
    static constexpr qint64 checkedMul(qint64 a, qint64 b)
    {
        qint64 r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            overflow();
        return r;
    }
    qint64 m_units = 0;
};

// num / den as a whole number, a half going to the even neighbour: the one rounding of the
// program, for amounts and for layout sizes alike. A den of 0 or less throws MoneyOverflow.
qint64 roundedQuotient(qint64 num, qint64 den);

Q_DECLARE_METATYPE(Money)
