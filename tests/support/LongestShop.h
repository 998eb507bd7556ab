#pragma once

#include "Money.h"

#include <QDateTime>
#include <QString>

class Database;

// A real shop's longest data, for the windows' fit: names as long as their columns allow, with the
// Turkish capitals that run widest (İ Ş Ğ Ü Ö Ç), amounts of ten whole digits with decimals, and
// dozens of rows in every list. Customer 1 holds the account movements, collections and payments.
namespace LongestShop {

constexpr int NameLength = 50; // what `AdiSoyadi` and `UrunAdi` hold
constexpr int Customers = 240;
constexpr int Products = 120;
constexpr int OrdersPerState = 45;    // in preparation, ready, delivered
constexpr int OrderLinesLongest = 24; // the first order in preparation's; the others have three
constexpr int Receipts = 60;
constexpr int Movements = 60;
constexpr int Expenses = 45;
constexpr int FinanceRows = 45;

// The first customer's name, "ABDULKADİR BÜYÜKKÜÇÜKOĞLU …", and every other of the same length.
QString customerName(int i);
QString productName(int i);
QString barcode(int i); // the product's `SeriNumarasi`
// An amount of ten whole digits; the largest a box accepts every fifth time.
Money amount(int i);
// A note or an address: longer than any column shows.
QString note(int i);

// Fills an opened database; `now` is the test's clock (the lists show today's rows). Dates are
// kept as the program writes them: a day alone where it stores a day, a moment where a moment.
void fill(Database& db, const QDateTime& now);

} // namespace LongestShop
