#include "AmountInput.h"

#include <QStringList>

namespace AmountInput {

namespace {

Reading refusedBy(Fault f, const Rule& rule) { return Reading{std::nullopt, f, faultText(f, rule), false}; }

bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The whole part with its thousands dots taken out, when every dot stands between groups of
// three digits ("1.234.567"); otherwise it is left as it is, and its dots make it no number.
QString withoutThousandsDots(const QString& whole)
{
    if (!whole.contains(QLatin1Char('.')))
        return whole;
    const QStringList groups = whole.split(QLatin1Char('.'));
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return whole;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return whole;
    return groups.join(QString());
}

// "9.999.999.999": the largest whole part of the rule, with thousands dots.
QString largest(int digits)
{
    QString text(digits, QLatin1Char('9'));
    for (qsizetype i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, QLatin1Char('.'));
    return text;
}

// Digits and dots, at most one ",", a leading "-", and a digit somewhere.
bool writtenAsAmount(const QString& text)
{
    qsizetype at = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    bool digit = false;
    bool comma = false;
    for (; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (c == QLatin1Char(',') && !comma)
            comma = true;
        else if (c != QLatin1Char('.') || comma)
            return false;
    }
    return digit;
}

} // namespace

Reading read(const QString& input, const Rule& rule)
{
    const bool amountForm = writtenAsAmount(input.trimmed());
    const auto refused = [&rule, amountForm](Fault f) {
        Reading r = refusedBy(f, rule);
        r.writtenAsAmount = amountForm;
        return r;
    };
    QString text = input.trimmed();
    if (text.isEmpty())
        return refused(Fault::Empty);
    bool negative = false;
    if (rule.sign == Sign::Any && text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text.remove(0, 1);
    }
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const QString typedWhole = comma < 0 ? text : text.left(comma);
    const QString whole = rule.thousandsDots ? withoutThousandsDots(typedWhole) : typedWhole;
    const QString frac = comma < 0 ? QString() : text.mid(comma + 1);
    // The keys type no "," first; a sign anywhere but in front, a "." or a second "," are no number.
    if (whole.isEmpty() || !allDigits(whole) || !allDigits(frac)) {
        // "-5" in a box without a sign is a number the box refuses, and says so.
        if (rule.sign != Sign::Any) {
            Rule signedRule = rule;
            signedRule.sign = Sign::Any;
            const Reading asSigned = read(input, signedRule);
            if (asSigned && asSigned.value->isNegative())
                return refused(Fault::Negative);
        }
        return refused(Fault::NotANumber);
    }
    if (rule.whole && comma >= 0) {
        // "5," or "5,00" is the whole number the keys typed; "2,5" is not whole.
        for (QChar c : frac)
            if (c != QLatin1Char('0'))
                return refused(Fault::NotWhole);
    }
    qsizetype lead = 0;
    while (lead < whole.size() - 1 && whole.at(lead) == QLatin1Char('0'))
        ++lead;
    if (whole.size() - lead > rule.maxWholeDigits)
        return refused(Fault::TooLarge);
    QString kept = frac;
    while (kept.endsWith(QLatin1Char('0')))
        kept.chop(1);
    if (kept.size() > rule.maxDecimals)
        return refused(Fault::TooManyDecimals);
    qint64 units = 0;
    for (qsizetype i = lead; i < whole.size(); ++i)
        units = units * 10 + (whole.at(i).unicode() - '0');
    units *= Money::Scale;
    qint64 step = Money::Scale;
    for (QChar c : kept) {
        step /= 10;
        units += (c.unicode() - '0') * step;
    }
    if (negative)
        units = -units;
    const Money value = Money::fromUnits(units);
    if (value.isZero() && rule.sign == Sign::Positive)
        return refused(Fault::Zero);
    return Reading{value, Fault::None, QString(), true};
}

QString faultText(Fault fault, const Rule& rule)
{
    switch (fault) {
    case Fault::None: return QString();
    case Fault::Empty:
    case Fault::NotANumber: return NotAValue;
    case Fault::Negative: return QStringLiteral("Girilen değer eksi olamaz.");
    case Fault::Zero: return QStringLiteral("Girilen değer 0'dan büyük olmalıdır.");
    case Fault::NotWhole: return QStringLiteral("Girilen değer tam sayı olmalıdır.");
    case Fault::TooManyDecimals:
        return QStringLiteral("Girilen değerin virgülden sonra en fazla %1 basamağı olabilir.").arg(rule.maxDecimals);
    case Fault::TooLarge:
        return QStringLiteral("Girilen değer çok büyük: en fazla %1 olabilir.").arg(largest(rule.maxWholeDigits));
    }
    return NotAValue;
}

} // namespace AmountInput
