/*
 * Builds the texts of a payment split over cash, card and account. A part counts as used when its
 * text is not empty, whatever its amount, and its text is read into Money only for printing. The
 * question and the receipt header are both put together from paymentLine and customerLine, so a
 * change of wording there reaches both.
 */
#include "SplitReceipt.h"

#include "AmountInput.h"

namespace SplitReceipt {

namespace {

// A part as the keypad took it: read by the keypad's rule.
QString amount(const QString& part)
{
    // Text that yields no value prints as a zero amount.
    return AmountInput::read(part, AmountInput::Price).value.value_or(Money()).toText();
}

bool debtWithOther(const SplitParts& p) { return !p.debt.isEmpty() && !(p.cash.isEmpty() && p.card.isEmpty()); }

} // namespace

QString paymentLine(const SplitParts& p)
{
    QStringList used;
    if (!p.cash.isEmpty())
        used << QStringLiteral("NAKİT(") + amount(p.cash) + QLatin1Char(')');
    if (!p.card.isEmpty())
        used << QStringLiteral("KART(") + amount(p.card) + QLatin1Char(')');
    if (!p.debt.isEmpty())
        used << QStringLiteral("VERESİYE(") + amount(p.debt) + QLatin1Char(')');
    return QStringLiteral("Ödeme Türü : ") + used.join(QStringLiteral(" +")) + QLatin1Char(' ');
}

QString customerLine(const SplitParts& p, const QString& customerName)
{
    return debtWithOther(p) ? QStringLiteral("Müşteri :") + customerName : QString();
}

QString question(const SplitParts& p, const QString& customerName)
{
    return debtWithOther(p) ? customerLine(p, customerName) + QLatin1Char(' ') + paymentLine(p) : paymentLine(p);
}

QStringList header(const SplitParts& p, const QString& customerName, const std::optional<Money>& discount,
                   const Money& total)
{
    // There are ten entries whatever was paid; those not set below stay empty, so each text keeps
    // its place.
    QStringList alan(10);
    alan[0] = paymentLine(p);
    alan[1] = customerLine(p, customerName);
    if (discount)
        alan[3] = QStringLiteral("İndirim : ") + discount->toText();
    alan[4] = total.toText();
    return alan;
}

} // namespace SplitReceipt
