#pragma once

#include "Numbering.h"

class Database;

// Where the till's receipt numbers stand: the sales, their payment rows (the number as text) and
// the account movements of till sales, beside the order and finance numbers kept in the same
// column.
QList<StoredNumbers> tillReceiptNumbers();

// The number the next till receipt gets (SonSatisNo and every stored receipt number counted).
qint64 nextTillReceiptNumber(const Database& db);

// After a sale under `number`, counted by nextTillReceiptNumber, is committed with nothing else
// written in between: its own rows need no new count of the numbers kept as text.
void tillReceiptStored(const Database& db, qint64 number);

inline const QString TillSaleMovement = QStringLiteral("POS Satış");
