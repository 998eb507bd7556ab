#pragma once

#include "Money.h"

#include <QString>

class Database;
class Dataset;

// The receipt edit window works on a copy of one order's lines in the counter's lines table
// (gecici_uretim_hizmet), written by the counter's own operations (CounterLines). Each write is
// one transaction and throws DataError; an amount beyond a column is refused as at the counter.
namespace ReceiptEdit {

// Replaces the counter's lines with the rows `orderLines` selects, in its order; returns their
// total.
Money copyLines(Database& db, Dataset& orderLines);
// Adds one line of `quantity` at `price`; returns the line's amount.
Money addLine(Database& db, const QString& operation, const Money& quantity, const Money& price);
// Deletes the line with this ID; returns its amount (nothing when there is no such line).
Money removeLine(Database& db, qint64 id);
// Empties the counter's lines.
void clear(Database& db);

} // namespace ReceiptEdit
