/*
 * Does the rounding arithmetic and the text conversion of amounts held as ten-thousandths in 64
 * bits. Products, quotients and parsed digits are worked out in 128 bits, so nothing wraps midway.
 * divideHalfEven then does the rounding, and narrow brings the result back to 64 bits or throws
 * MoneyOverflow.
 */
#include "Money.h"

#include <QtGlobal>

#include <limits>

namespace {

// Divides rounding a half to the even neighbour; d > 0.
__int128 divideHalfEven(__int128 n, __int128 d)
{
    // Division truncates toward zero, so a correction moves away from it: 25/10 stays 2, 35/10
    // becomes 4, -35/10 becomes -4. The sign is taken from n because q may be 0, as in -7/10,
    // which gives -1.
    __int128 q = n / d;
    __int128 r = n % d;
    if (r == 0)
        return q;
    const bool negative = n < 0;
    __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > d || (twice == d && (q % 2 != 0)))
        q += negative ? -1 : 1;
    return q;
}

qint64 narrow(__int128 v)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throw MoneyOverflow();
    return static_cast<qint64>(v);
}

} // namespace

MoneyOverflow::MoneyOverflow() : DataError(QStringLiteral("Tutar hesaplanamayacak kadar büyük.")) {}

MoneyOverflow::MoneyOverflow(const QString& item)
    : DataError(QStringLiteral("Tutar hesaplanamayacak kadar büyük: %1.").arg(item))
{
}

void Money::overflow() { throw MoneyOverflow(); }

qint64 roundedQuotient(qint64 num, qint64 den)
{
    if (den <= 0)
        throw MoneyOverflow();
    return narrow(divideHalfEven(num, den));
}

Money Money::rounded(int decimals) const
{
    Q_ASSERT(decimals >= 0 && decimals <= 4);
    qint64 step = 1;
    // Two decimals give a step of 100: 1,235 is 12350 units or 123.5 steps, which round to 124, so
    // 1,24.
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    return Money(narrow(divideHalfEven(m_units, step) * step));
}

Money Money::operator*(Money o) const
{
    return Money(narrow(divideHalfEven(static_cast<__int128>(m_units) * o.m_units, Scale)));
}

Money Money::operator/(Money o) const
{
    if (o.m_units == 0)
        throw MoneyOverflow();
    __int128 n = static_cast<__int128>(m_units) * Scale;
    __int128 d = o.m_units;
    // divideHalfEven needs a positive divisor; flipping both signs leaves the quotient as it was.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return Money(narrow(divideHalfEven(n, d)));
}

QString Money::toText() const
{
    // Rounded in 128 bits: the text of every amount exists, the largest ones included.
    const __int128 cents = divideHalfEven(m_units, 100);
    const quint64 magnitude = quint64(cents < 0 ? -cents : cents);
    QString whole = QString::number(magnitude / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char('.'));
    const QString frac = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    // The sign comes from the rounded cents, so -0,004 reads 0,00 with no minus.
    return (cents < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',') + frac;
}

QString Money::toPlainText() const
{
    // The lowest 64-bit value has no positive counterpart, so one is added before negating and put
    // back unsigned.
    const quint64 magnitude = m_units < 0 ? quint64(-(m_units + 1)) + 1 : quint64(m_units);
    QString text = QString::number(magnitude / Scale);
    quint64 frac = magnitude % Scale;
    if (frac != 0) {
        QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char(',') + digits;
    }
    return (m_units < 0 ? QStringLiteral("-") : QString()) + text;
}

std::optional<Money> Money::parse(const QString& input)
{
    QString text = input.trimmed();
    text.remove(QLatin1Char('.'));
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text.remove(0, 1);
    }
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const QString whole = comma < 0 ? text : text.left(comma);
    // A second comma stays in this part and fails the digit check below.
    const QString frac = comma < 0 ? QString() : text.mid(comma + 1);
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    auto allDigits = [](const QString& s) {
        for (QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    if (!allDigits(whole) || !allDigits(frac))
        return std::nullopt;
    // 19 digits of ten-thousandths fit in 64 bits; keep a margin for the fraction.
    if (whole.size() > 14 || frac.size() > 30)
        return std::nullopt;
    __int128 value = 0;
    for (QChar c : whole)
        value = value * 10 + (c.unicode() - '0');
    value *= Scale;
    __int128 fracValue = 0;
    __int128 fracScale = 1;
    for (QChar c : frac) {
        fracValue = fracValue * 10 + (c.unicode() - '0');
        fracScale *= 10;
    }
    // 0,99995 gives 9999.5 here, rounds to 10000 and so carries into the whole part. At most 30
    // digits keep the product below 10^34, which fits in 128 bits.
    value += divideHalfEven(fracValue * Scale, fracScale);
    if (negative)
        value = -value;
    return Money(narrow(value));
}
