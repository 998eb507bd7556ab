#pragma once

#include "HoldSlots.h"

class Database;

// The till's three hold slots, BeklemeTablo1 … 3: a sale's lines parked to serve the next
// customer and called back later. A slot keeps the lines only (no barcode, customer, discount or
// note).
HoldSlots tillHoldSlots(Database& db);

// The cart's lines as slot rows: Alan1 UrunNo, Alan3 SatisNo, Alan4 UrunAdi, Alan5 BirimAdedi,
// Alan6 the time the line was added, Alan7 the unit price (two decimals, four when it has them),
// Alan8 the amount (two decimals), Alan9 the cost; plain decimal text, a comma and no thousands dots.
QList<HeldRow> cartAsHeldRows(const Database& db);

// Parks the cart in the slot and empties the cart, in one transaction. False when the cart is
// empty (nothing is written).
bool parkTill(Database& db, int slot);
// Puts the slot's lines in place of the cart's (those are discarded), numbered with the receipt
// number the next completion takes, and empties the slot, in one transaction. Returns the number
// of lines recalled.
int recallTill(Database& db, int slot);
