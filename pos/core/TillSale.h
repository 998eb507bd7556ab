#pragma once

#include "Money.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Database;

// The payment kinds of a till sale, in the order the stored kind is chosen.
enum class PaymentKind { Nakit, Kart, Veresiye, CokluOdeme, Internet };

QString satisTipi(PaymentKind kind); // "NAKIT", "KART", "VERESIYE", "COKLUODEME", "INTERNET"

// The refusals when the customer of a sale on account or of a split's on-account part is unknown.
inline const QString OnAccountNeedsCustomer = QStringLiteral("Lütfen Önce Müşteriyi Seçiniz.");
inline const QString SplitNeedsCustomer = QStringLiteral("Lütfen Cari Müşteri Seçiniz.");

// What the till holds when a sale is completed, as its boxes read.
struct SaleInput
{
    PaymentKind kind = PaymentKind::Nakit;
    Money total;                    // SatisToplami
    QString customerName;           // comboMusteriAdi
    std::optional<qint64> customer; // the number kept beside the name box (picker or exact name)
    QString discountText;           // indirim, empty when none
    QString note;                   // Edit4
    QString splitCash, splitCard, splitDebt; // the split parts; empty = not used
    Money exchangeCredit;           // the standing exchange credit the total is less by; the sale uses it up
    QString userName, userType;     // never filled: no current user
};

struct CompletedSale
{
    qint64 number = 0;   // the receipt number
    qint64 customer = 0; // MusteriNo stored, 0 when none
};

// True when the sale debits a customer: on account, or split with an on-account part.
bool debitsCustomer(const SaleInput& input);

// Customers whose name is `name` (case aside), lowest number first; at most `limit`.
QList<qint64> customersNamed(const Database& db, const QString& name, int limit = 2);

// Stores the sale in the cart in one transaction: the receipt number (written to SonSatisNo
// first), the receipt row, a sale line per cart line, each product's stock and movement (a line
// whose product is gone writes neither), the customer's debt, the payment row, the account
// movement, the cart emptied, and an exchange credit the total took used up. Throws DataError
// (an unknown customer with the refusal text of the kind); then nothing is stored and the cart
// and the credit stay as they were.
CompletedSale completeSale(Database& db, const SaleInput& input, const QDateTime& now);
