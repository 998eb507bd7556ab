/*
 * Judges the typed parts of a split payment and the customer of an on-account order. Both split
 * functions turn the texts into amounts through partValue, so the remainder and the verdict rest
 * on the same sum. No result means acceptance from splitPartsProblem but an unreadable part from
 * splitRemaining; orderCustomerProblem signals acceptance with an empty text.
 */
#include "SplitParts.h"

#include "AmountInput.h"
#include "DataModel.h"
#include "Filter.h"
#include "Money.h"

namespace {

const QString EmptyParts = QStringLiteral("Değerleriniz boş olamaz.");
const QString NotBalanced = QStringLiteral("Kalan değeriniz \"0,00\"(sıfır) olmalıdır.");
const QString NotANumber = QStringLiteral("Lütfen geçerli bir değer giriniz.");

// A part is typed on the keypad's digits and ","; a pasted "1.5" or "-5" is no part.
std::optional<Money> partValue(const QString& text)
{
    if (text.isEmpty())
        return Money();
    return AmountInput::read(text, AmountInput::Price).value;
}

} // namespace

std::optional<QString> splitRemaining(const Money& total, const SplitParts& parts)
{
    const auto v = partValue(parts.debt), n = partValue(parts.cash), k = partValue(parts.card);
    if (!v || !n || !k)
        return std::nullopt;
    // Parts above the total give a negative remainder: 50 less 30 and 25 is -5.
    return (total - (*n + *k + *v)).toText();
}

std::optional<QString> splitPartsProblem(const Money& total, const SplitParts& parts)
{
    // Tested before the sum: three empty parts count as zero and would balance a zero total.
    if (parts.debt.isEmpty() && parts.cash.isEmpty() && parts.card.isEmpty())
        return EmptyParts;
    const auto v = partValue(parts.debt), n = partValue(parts.cash), k = partValue(parts.card);
    if (!v || !n || !k)
        return NotANumber;
    // Compared as the "KALAN" box shows it: to the cent.
    if (!(total - (*n + *k + *v)).rounded(2).isZero())
        return NotBalanced;
    return std::nullopt;
}

QString orderCustomerProblem(DataModel& model, qint64 customerNo)
{
    const Filter where = Filter().eq(QStringLiteral("MusteriNo"), customerNo);
    Database& db = model.baglanti();
    if (customerNo <= 0 || db.count(QStringLiteral("Musteriler"), where) == 0)
        return QStringLiteral("Lütfen Cari Müşteri Seçiniz.");
    // The mark of a black-listed customer is "1" in BabaAdi.
    if (db.count(QStringLiteral("Musteriler"), Filter(where).eq(QStringLiteral("BabaAdi"), QStringLiteral("1"))) > 0)
        return QStringLiteral("Cari/Müşteri Kara Listede Olduğundan İşlem Yapılmasına İzin Verilemiyor.");
    return QString();
}
