#pragma once

#include <QString>

struct sqlite3;

// What the program adds to SQLite on its own connection, so that the file itself stays a plain
// SQLite file that any SQLite tool reads:
//   tz_fold(text)                 the text folded for comparisons without case (TrText::fold)
//   COLLATE tz_tr                 Turkish alphabetical order (TurkishCollation)
//   tz_money_text(amount, 2 | 0)  an amount as an operator types it, for "contains" searches
//   tz_next_containing(n, digits) the smallest number from n on whose text holds the digits
//   tz_sum(x)                     sum() added exactly, refusing a total beyond 64 bits
//   tz_sum_parts(high, low)       the exact total of a sum kept in two parts (KeptSums)
namespace SqlFunctions {

// Registers them all on `connection`.
void registerAll(sqlite3* connection);

// Whether a failed statement's error is a guarded sum that left 64 bits (SumTooLarge).
bool isSumTooLarge(const QString& error);

} // namespace SqlFunctions
