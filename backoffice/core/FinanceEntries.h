#pragma once

#include "Money.h"

#include <QDateTime>
#include <QString>

class Database;

// Collections and payments of a customer's account. Each writes one Finans entry and one
// cariHareketleri movement whose SatisNo is the entry's FinansNo as text, and moves the
// customer's balance (Musteriler.ToplamBorc: positive, the customer owes the business). A change,
// a delete or a cancel starts from the movement the statement shows and works from the stored
// entry, never from what the window's boxes say the entry was.
//
// Every operation is one transaction and throws DataError with the operator's message when it is
// refused; nothing is written then.

enum class FinanceKind {
    Collection, // "Tahsilat": money taken from the customer, lowers the balance
    Payment     // "Ödeme": money paid to the customer, raises it
};

// What the collection or payment window's boxes hold, as typed.
struct FinanceInput
{
    QString amountText;
    QString islemTipi;    // "Nakit", "Kredi Kartı" or "Çek"; empty while none is chosen
    QString discountText; // collections only; empty for no discount
    QString note;
};

// The first check a save fails, with the control the window puts the focus on. The amount and the
// discount are read as every amount box is: a text the boxes' keys could not type ("1.5", "-5",
// "1e30") or one beyond the bound is refused whole, saying what is wrong with it.
struct FinanceProblem
{
    enum class Field { None, Amount, Kind, Discount };
    Field field = Field::None;
    QString text;
    explicit operator bool() const { return field != Field::None; }
};
FinanceProblem checkFinanceInput(FinanceKind kind, const FinanceInput& input);

// A collection or payment as stored, found from its movement.
struct FinanceRecord
{
    qint64 movementNo = 0; // cariHareketleri.no
    qint64 finansNo = 0;
    qint64 musteriNo = 0;
    FinanceKind kind = FinanceKind::Collection;
    Money amount;   // TahsilatMiktari or OdemeMiktari
    Money discount; // a collection's indirim
    QString islemTipi;
    QString note; // the movement's note without the discount prefix the collection window wrote
};
// Throws DataError when the movement is not a collection or payment, or its entry is not found.
FinanceRecord financeRecord(Database& db, qint64 movementNo);

struct FinanceResult
{
    qint64 finansNo = 0;
    qint64 musteriNo = 0;
    QString customerName;
    Money balanceAfter; // the customer's balance once the operation is written
};

FinanceResult addFinanceEntry(Database& db, FinanceKind kind, qint64 musteriNo, const FinanceInput& input,
                              const QDateTime& now);
// A change keeps a collection's stored discount; the balance moves by the stored amount less the
// new one.
FinanceResult changeFinanceEntry(Database& db, qint64 movementNo, const FinanceInput& input, const QDateTime& now);
// Removes the entry and its movement and gives back what they moved the balance by.
FinanceResult deleteFinanceEntry(Database& db, qint64 movementNo);
// Removes the movement and gives back what it moved the balance by; the entry stays, marked as
// cancelled (deger 0) and its note prefixed with the moment of the cancel. A movement whose entry
// cannot be found is refused (EntryNotFoundText), as a change or a delete of it is.
FinanceResult cancelFinanceEntry(Database& db, qint64 movementNo, const QDateTime& now);

// The note of a collection with a discount: "İndirim:5,00TL " in front of the typed note.
QString discountNotePrefix(const Money& discount);
QString noteWithoutDiscount(const QString& note, const Money& discount);

// The voucher's one row in the scratch table YEDEK_1 (emptied first), written after the
// operation has committed; emptyVoucher() after printing.
struct VoucherRow
{
    qint64 finansNo = 0;
    QString customerName;
    qint64 musteriNo = 0;
    QDateTime moment;
    QString amountAsTyped;
    QString islemTipi;
    QString note;
    Money balanceAfter;
    QString discountText; // empty: no discount line
};
void fillVoucher(Database& db, const VoucherRow& row);
void emptyVoucher(Database& db);

inline const QString CollectionMovement = QStringLiteral("Tahsilat");
inline const QString PaymentMovement = QStringLiteral("Ödeme");

inline const QString CollectionEmptyText = QStringLiteral("Tahsilat Miktarınız boş olamaz.");
inline const QString CollectionKindText = QStringLiteral("Lütfen Tahsilat Tipini Seçiniz.");
inline const QString CollectionZeroText = QStringLiteral("Tahsilat Miktarınız \"0\" dan büyük olmalıdır.");
inline const QString PaymentEmptyText = QStringLiteral("Ödeme Miktarınız boş olamaz.");
inline const QString PaymentKindText = QStringLiteral("Lütfen Ödeme Tipini Seçiniz.");
inline const QString PaymentZeroText = QStringLiteral("Ödeme Miktarınız \"0\" dan büyük olmalıdır.");
inline const QString CancelledNoteText = QStringLiteral(" Tarihinde iptal edilmiştir. ");
// An old movement whose entry cannot be found: nothing is changed.
inline const QString EntryNotFoundText =
    QStringLiteral("Bu hareketin Tahsilat/Ödeme kaydı bulunamadı; işlem yapılmadı.");
inline const QString NotFinanceMovementText =
    QStringLiteral("Hareket Tipi sadece Tahsilat ve Ödeme olanları silebilirsiniz.");
