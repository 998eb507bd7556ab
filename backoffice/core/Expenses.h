#pragma once

#include "AmountInput.h"
#include "Filter.h"
#include "Money.h"

#include <QDate>
#include <QString>

class Database;

// The expenses (MasrafGiderler): one row per expense, dated with the day it is entered.
namespace Expenses {

inline const QString Table = QStringLiteral("MasrafGiderler");

// The amount box's reading: a whole number, at most the digits of every amount box, so that the
// sums of a lifetime of expenses fit.
inline constexpr AmountInput::Rule AmountRule{AmountInput::Sign::NotNegative, true};

// Why the amount box's text is no amount (empty when it is one): its keys type digits only, so
// a "," is refused as well as anything the rule refuses.
QString amountProblem(const QString& text);

struct NewExpense
{
    QString name;   // GiderAdi, required
    QString note;   // GiderAciklamasi, may be empty
    QString amount; // the amount box's digits, required
};

enum class SaveResult {
    Saved,
    EmptyAmount, // "LÜTFEN TUTARI BOŞ BIRAKMAYINIZ."
    EmptyName,   // "LÜTFEN GİDERİN NE OLDUĞUNU BOŞ BIRAKMAYINIZ."
    BadAmount    // not a whole number that fits: amountProblem(amount) says why
};

// Checks the entry in the window's order (amount, then name) and writes one row dated `today`
// (date alone) with deger 1. Throws DataError when the row is refused.
SaveResult save(Database& db, const NewExpense& entry, const QDate& today);

// Removes one expense by its Kimlik.
void remove(Database& db, qint64 kimlik);

// The list's filters: today's rows, the rows from today − 30 on, and a period of whole days.
Filter dayFilter(const QDate& today);
Filter lastThirtyDaysFilter(const QDate& today);
Filter periodFilter(const QDate& from, const QDate& to);

// Sum of Miktar over the rows in `where`; an empty amount counts as 0.
Money total(const Database& db, const Filter& where);

enum class PeriodCheck {
    Valid,
    StartInFuture, // "Başlangıç Tarihi Gelecek bir tarih olamaz. …"
    EndInFuture,   // "Bitiş Tarihi Gelecek bir tarih olamaz. …"
    StartAfterEnd  // "Başlangıç Tarihi Bitiş tarihinden sonra olamaz. …"
};
// A date later than tomorrow is in the future; tomorrow itself is accepted.
PeriodCheck checkPeriod(const QDate& from, const QDate& to, const QDate& today);

} // namespace Expenses
