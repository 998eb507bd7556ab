#pragma once

#include "Numbering.h"

class Database;

// Where the till's receipt numbers stand: the sales, the highest number given, their payment rows
// (the number as text) and the account movements of till sales, beside the order and finance
// numbers kept in the same column.
QList<StoredNumbers> tillReceiptNumbers();

// The number the next till receipt gets (SonSatisNo and every stored receipt number counted); each
// stored number is read from an index, so the first sale of a day costs what every later one does.
qint64 nextTillReceiptNumber(const Database& db);
