#pragma once

#include "Money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Taking goods back from a completed till receipt. Every return is one transaction: the stock,
// the returned-items rows, the receipt's payment row, the account credit, the sold lines and
// the receipt itself, all or nothing.
//
// What a line gives back is its share of what the receipt still holds: the line's amount less
// its part of the discount, rounded half-even to the cent, the receipt's last line taking what
// is left, so that returning every line of a receipt gives back exactly what was paid. The
// amount comes off the payment row kind by kind (cash, on account, card, internet), each as far
// as it goes and never below zero; only what comes off the on-account part is credited, and
// only to the receipt's own customer.
namespace TillReturn {

inline const QString ReturnMovement = QStringLiteral("POS İade");
inline const QString FreeSaleGroup = QStringLiteral("Serbest Satış Grubu");

struct ReturnedLine
{
    QString name;     // UrunAdi
    Money quantity;   // BirimAdedi
    Money lineAmount; // UrunSatisTutari, as sold
    Money share;      // what the line gave back
};

struct Result
{
    qint64 receipt = 0;
    Money receiptTotal;  // ToplamTutar before the return
    Money discount;      // Kazanc
    Money givenBack;     // the shares of the lines taken back
    Money credited;      // what went to the customer's account
    qint64 customer = 0; // the receipt's own customer, 0 when none
    bool receiptRemoved = false;
    QList<ReturnedLine> lines;
};

// What taking back the sold line (SatilanUrunler.UrunSatisNo) would give back now; throws
// DataError when the line or its receipt is gone.
Money lineShare(const Database& db, qint64 line);
// What the receipt still holds (its ToplamTutar); throws DataError when it is gone.
Money receiptRemaining(const Database& db, qint64 receipt);

// The first `limit` customers' names that contain `typed` (Turkish case rules), in Turkish order:
// what the returns window's name box offers while a name is typed. Found through the names'
// folded copy, so a shop's hundred thousand customers are not read for it.
QStringList customerNamesContaining(Database& db, const QString& typed, int limit);

// One line back. Throws DataError; then nothing is written.
Result returnLine(Database& db, qint64 line);
// Every line of the receipt back, its payment row and the receipt row removed. An exchange
// credits no account: the value goes to the till instead, kept with the return (TillCredit).
Result returnReceipt(Database& db, qint64 receipt, bool exchange = false);

// The questions before a return; `withCustomer` when the name box names a customer.
QString lineQuestion(bool withCustomer, const Money& amount);
QString receiptQuestion(bool withCustomer, const Money& amount); // whole return and exchange
QString slipQuestion(bool withCustomer, const Money& amount);    // whole return with slip
// A question as it is put: the receipt it will take back named on a line of its own under it.
QString askedAbout(const QString& question, qint64 receipt);
inline const QString CancelCaption = QStringLiteral("Satış İptali");
inline const QString ReturnCaption = QStringLiteral("Satış İade");

// An amount as the questions and the exchange hand-over write it: two decimals, decimal comma,
// no thousands separator ("1234,50").
QString plainAmount(const Money& amount);

// The rows of the scratch table Tablo1 (Alan1 … Alan5) that the prints read.
QList<QStringList> slipRows(const Result& result);                     // the return slip
QStringList copyRow(const Money& receiptTotal, const Money& discount); // the receipt copy
QStringList voucherRow(qint64 receipt);                                // the exchange voucher
QString discountText(const Money& discount);                           // empty without a discount

// Tablo1 filled with exactly `rows` (emptied first), and emptied again, each one transaction.
void fillScratch(Database& db, const QList<QStringList>& rows);
void emptyScratch(Database& db);

} // namespace TillReturn
