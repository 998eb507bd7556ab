#pragma once

#include "Money.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// The figures of the product movement and sales report for one product: what was sold of it,
// at its prices of today, and its stock movements in and out.
namespace ProductSales {

// The period: every sale and movement (the all-records mode), or the days from..to, both included.
struct Period
{
    bool all = true;
    QDate from;
    QDate to;
};

// The refusal of a period before anything is read, in the checks' order; empty when it holds.
// Dates later than tomorrow are refused, tomorrow itself is not.
enum class DateField { None, Start, End };
struct DateCheck
{
    QString message;
    DateField focus = DateField::None;
};
DateCheck checkPeriod(const Period& period, const QDate& today);

struct Figures
{
    Money quantity;   // BirimAdedi of the product's receipt lines in the period
    Money price1;     // BirimSatisFiyati now
    Money cost;       // BirimAlisFiyati now
    Money turnover;   // price1 × quantity
    Money profit;     // (price1 − cost) × quantity
    Money stockIn;    // Giris over the movements in the period
    Money stockOut;   // Cikis over the movements in the period
    qint64 sales = 0; // the receipts the period covers: the progress bar's length
};

// One aggregate read; nullopt when the product is not there (any more).
std::optional<Figures> figures(Database& db, qint64 urunNo, const Period& period);

// The per-unit margin as shown: (price − cost) × 100 ÷ cost cut toward zero, then "%"; "-" for a
// cost of 0, which has no margin.
QString marginText(Money price1, Money cost);

} // namespace ProductSales
