#pragma once

#include "Filter.h"
#include "Money.h"
#include "TillPayments.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The cash summary ("KASA"): what came in and went out over a period of whole days. It only
// reads what the till, the account windows, the expenses and the service counter wrote; its
// one write is the pair of scratch rows its day summaries print.
namespace CashSummary {

// A period of whole days: from d1 at 00:00:00 to d2 at 23:59:59. A start after the end is an
// empty period, not an error.
struct Period
{
    QDate from;
    QDate to;
    // "dd.mm.yyyy dd.mm.yyyy", as the day summaries print it.
    QString text() const;
};

// The period keys of both tabs, counted back from today.
enum class Span {
    Today,     // "Bugün": D to D
    Yesterday, // "Dün": D − 1 to D − 1
    Week,      // "Bu Hafta": D − 7 to D
    Month,     // "Bu Ay": D − 30 to D
    Year,      // "Bu Yıl": D − 365 to D
    AllTime    // "Tüm Zamanlar": D − 5475 to D
};
Period span(Span which, const QDate& today);

// `column` (a date-time column) within the period.
Filter periodFilter(const QString& column, const Period& period);

struct SalesFigures
{
    qint64 salesCount = 0;
    Money turnover; // the sales of the kinds in the turnover (cash, card) plus cash and card collections
    Money profit;   // receipts' totals less their cost
    Money discount; // receipts' discounts plus the collections' and payments' discounts
    Money expenses;
    // The till's sales by payment kind, from the kinds' columns of the payment rows (a split by
    // its parts); in the order of tillPayments(), nothing for a kind without a column.
    QList<Money> sales;
    Money returns;
    Money cashCollections;
    Money cardCollections;
    Money chequeCollections;
    Money cashPayments;
    Money cardPayments;
    Money chequePayments;

    Money salesBy(TillPaymentKind kind) const;
};

// The sales tab's figures. An empty amount counts as 0; a cancelled collection or payment
// (Finans.deger 0) counts nowhere.
SalesFigures salesFigures(const Database& db, const Period& period);

struct ServiceFigures
{
    qint64 preparingCount = 0; // Hazir 0, Teslimat 0
    qint64 readyCount = 0;     // Hazir 1, Teslimat 0
    qint64 doneCount = 0;      // Teslimat 1
    Money preparingCrop;
    Money readyCrop;
    Money doneCrop;
    Money totalCrop;       // the three above
    Money preparingAmount; // Tutar of the orders in preparation
    Money openAmount;      // Tutar of every order not handed over
    Money cash;            // nakit, kart, borc and indirim of every order of the period
    Money card;
    Money account;
    Money discount;
};

// The service tab's figures over the orders whose promised delivery lies in the period.
ServiceFigures serviceFigures(const Database& db, const Period& period);

// The order states of the service tab's three lists, each within the period.
Filter preparingOrders(const Period& period);
Filter readyOrders(const Period& period);
Filter doneOrders(const Period& period);

// The two scratch rows of a day summary, Alan1 onwards as given.
struct SummaryRows
{
    QStringList tablo1;
    QStringList tablo2;
};
// Tablo1 and Tablo2 each hold exactly the given row afterwards; one transaction.
void writeSummaryRows(Database& db, const SummaryRows& rows);
// Both scratch tables empty again; one transaction.
void clearSummaryRows(Database& db);

// The rows of the day summaries from the figures as the window shows them (Amount text, the
// sales count as a whole number, the service counts as amounts).
SummaryRows salesSummaryRows(const SalesFigures& f, const Period& period);
SummaryRows serviceSummaryRows(const ServiceFigures& f, const Period& period);

} // namespace CashSummary
