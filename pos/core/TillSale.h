#pragma once

#include "AmountInput.h"
#include "Money.h"
#include "TillPayments.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Database;

// The refusals when the customer of a sale on account or of a split's on-account part is unknown.
inline const QString OnAccountNeedsCustomer = QStringLiteral("Lütfen Önce Müşteriyi Seçiniz.");
inline const QString SplitNeedsCustomer = QStringLiteral("Lütfen Cari Müşteri Seçiniz.");

// What the till holds when a sale is completed, its boxes read once each where the till gathers
// them (saleBox).
struct SaleInput
{
    TillPaymentKind kind = TillPaymentKind::Nakit;
    Money total;                                          // SatisToplami
    QString customerName;                                 // comboMusteriAdi
    std::optional<qint64> customer;                       // the number kept beside the name box (picker or exact name)
    std::optional<Money> discount;                        // indirim, none while the box is empty
    QString note;                                         // Edit4
    std::optional<Money> splitCash, splitCard, splitDebt; // the split parts; none = not used
    Money exchangeCredit;       // the standing exchange credit the total is less by; the sale uses it up
    QString userName, userType; // never filled: no current user
};

struct CompletedSale
{
    qint64 number = 0;   // the receipt number
    qint64 customer = 0; // MusteriNo stored, 0 when none
};

// A discount or split part box as a sale takes it: none while it is empty, else its value by the
// rule; a text the rule refuses throws DataError ("İndirim okunamadı: 1.5").
std::optional<Money> saleBox(const QString& text, const AmountInput::Rule& rule, const QString& what);
inline const QString DiscountBox = QStringLiteral("İndirim");
inline const QString CashPartBox = QStringLiteral("Nakit tutar");
inline const QString CardPartBox = QStringLiteral("Kart tutarı");
inline const QString DebtPartBox = QStringLiteral("Borç tutarı");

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
