#pragma once

#include "CustomerPhone.h"

#include <QString>

class Database;

// The customer hub's own writes on Musteriler: the quick entry, the delete at a zero balance and
// the black list. Each is one write; each throws DataError with the operator's message when it is
// refused (nothing is written then).

struct CustomerEntry
{
    QString name;    // AdiSoyadi; not checked
    QString phone;   // TelefonNumarasi
    QString address; // FaturaAdresi
    QString note;    // Aciklama, the warning the counter shows
};

// Why the quick entry's phone box cannot be saved, in the order the hub checks it; empty when
// it can.
QString customerPhoneProblem(const QString& phone);

// A new customer with an empty balance and no black-list flag; gives its number.
qint64 addCustomer(Database& db, const CustomerEntry& entry);
// Writes the four boxes over the customer's row.
void changeCustomer(Database& db, qint64 musteriNo, const CustomerEntry& entry);
// Removes the customer when the balance is zero (an empty balance counts as zero); the customer's
// account movements and finance entries stay.
void deleteCustomer(Database& db, qint64 musteriNo);
// BabaAdi "1" on the black list, "0" off it.
void setBlackListed(Database& db, qint64 musteriNo, bool blackListed);

inline const QString PhoneEmptyText = CustomerPhone::EmptyText;
inline const QString PhoneLengthText = CustomerPhone::LengthText;
inline const QString PhonePrefixText = CustomerPhone::PrefixText;
inline const QString NoCustomerText = QStringLiteral("Lütfen Önce Müşteri Ekleyiniz.");
inline const QString CustomerHasBalanceText =
    QStringLiteral("Bu Müşterinin Aktif Tahsilat/Ödemesi Olduğundan Kayıtlardan Silmenize İzin Verilmedi.");
