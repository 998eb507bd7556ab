/*
 * Builds the texts a payment button prints and asks, and reads the print settings. The entry
 * tillPayment returns for the kind decides the setting key, the question and whether the customer
 * is named. header and questionPayment both ask namesCustomer, so slip and question name the
 * customer in the same cases.
 */
#include "TillReceipt.h"

#include "Settings.h"

namespace TillReceipt {

namespace {

bool namesCustomer(TillPaymentKind kind, const QString& customerName)
{
    switch (tillPayment(kind).namesCustomer) {
    case NamesCustomer::Never: return false;
    case NamesCustomer::WhenGiven: return !customerName.isEmpty();
    case NamesCustomer::Always: return true;
    }
    // Each case above returns; this covers a value outside them and names nobody.
    return false;
}

} // namespace

QString printMode(TillPaymentKind kind)
{
    const TillPayment& p = tillPayment(kind);
    // The two-key setting goes first; a kind without one must have printMode set, since it is
    // dereferenced unchecked.
    return p.printModeEitherKey ? Settings::read(*p.printModeEitherKey) : Settings::read(*p.printMode);
}

QString printer() { return Settings::read(Ayar::FisYazicisiEitherKey); }

QString designFile() { return Settings::read(Ayar::FisTasarim); }

QStringList header(TillPaymentKind kind, const QString& customerName, const std::optional<Money>& discount,
                   const Money& total)
{
    // Entries not filled below stay empty, so each text keeps its column: alan[3] is Alan4 with or
    // without a customer.
    QStringList alan(10);
    // The stored kind's spelling, without the dotted capital İ of the buttons.
    alan[0] = QStringLiteral("Ödeme Türü : ") + satisTipi(kind);
    if (namesCustomer(kind, customerName))
        alan[1] = QStringLiteral("Müşteri :") + customerName;
    // A discount that is present but 0 still gets its line; questionDiscount shows "0 TL" for an
    // absent one.
    if (discount)
        alan[3] = QStringLiteral("İndirim : ") + discount->toText();
    alan[4] = total.toText();
    return alan;
}

QString questionPayment(TillPaymentKind kind, const QString& customerName)
{
    const TillPayment& p = tillPayment(kind);
    if (!p.question)
        return QString();
    const QString customer = QStringLiteral("Müşteri Adı : ") + customerName + QLatin1Char('\n');
    return (namesCustomer(kind, customerName) ? customer : QString()) + QString::fromUtf8(p.question);
}

QString questionTotal(const Money& total) { return QStringLiteral("Toplam Tutar : ") + total.toText(); }

QString questionDiscount(const std::optional<Money>& discount)
{
    return QStringLiteral("İndirim : ") + (discount ? discount->toText() : QStringLiteral("0 TL"));
}

} // namespace TillReceipt
