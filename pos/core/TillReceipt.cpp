#include "TillReceipt.h"

#include "Settings.h"

namespace TillReceipt {

QString printMode(PaymentKind kind)
{
    switch (kind) {
    case PaymentKind::Nakit: return Settings::read(Ayar::NakitSatisFisi);
    case PaymentKind::Kart: return Settings::read(Ayar::KrediKartSatisFisi);
    case PaymentKind::Veresiye: return Settings::read(Ayar::VeresiyeSatisFisi);
    case PaymentKind::Internet: return Settings::read(Ayar::INTERNETSatisFisi);
    case PaymentKind::CokluOdeme: return Settings::read(Ayar::CokluOdemeSatisFisiEitherKey);
    }
    return QString();
}

QString printer() { return Settings::read(Ayar::FisYazicisiEitherKey); }

QString designFile() { return Settings::read(Ayar::FisTasarim); }

QStringList header(PaymentKind kind, const QString& customerName, const std::optional<Money>& discount,
                   const Money& total)
{
    QStringList alan(10);
    // The stored kind's spelling, without the dotted capital İ of the buttons.
    alan[0] = QStringLiteral("Ödeme Türü : ") + satisTipi(kind);
    if (kind == PaymentKind::Veresiye || (kind == PaymentKind::Internet && !customerName.isEmpty()))
        alan[1] = QStringLiteral("Müşteri :") + customerName;
    if (discount)
        alan[3] = QStringLiteral("İndirim : ") + discount->toText();
    alan[4] = total.toText();
    return alan;
}

QString questionPayment(PaymentKind kind, const QString& customerName)
{
    const QString customer = QStringLiteral("Müşteri Adı : ") + customerName + QLatin1Char('\n');
    switch (kind) {
    case PaymentKind::Nakit: return QStringLiteral("Ödeme Türü : NAKİT ");
    case PaymentKind::Kart: return QStringLiteral("Ödeme Türü : KART ");
    case PaymentKind::Internet:
        return (customerName.isEmpty() ? QString() : customer) + QStringLiteral("Ödeme Türü : INTERNET ");
    case PaymentKind::Veresiye: return customer + QStringLiteral("Ödeme Türü : VERESİYE ");
    case PaymentKind::CokluOdeme: return QString();
    }
    return QString();
}

QString questionTotal(const Money& total) { return QStringLiteral("Toplam Tutar : ") + total.toText(); }

QString questionDiscount(const std::optional<Money>& discount)
{
    return QStringLiteral("İndirim : ") + (discount ? discount->toText() : QStringLiteral("0 TL"));
}

} // namespace TillReceipt
