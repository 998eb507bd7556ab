#pragma once

#include "CounterLines.h"
#include "HoldSlots.h"

#include <QList>
#include <QString>

class Database;

// What the counter parks in a hold slot: its lines and the customer and crop boxes as typed.
struct CounterState
{
    QString name;  // comboMusteriAdi
    QString phone; // Edit5
    QString crop;  // Edit6
    QList<CounterLine> lines;
};

// The counter's slots, BeklemeHizmetTablo1 … 3.
HoldSlots counterHoldSlots(Database& db);

// Parks the state's lines in the slot and empties the counter's lines, in one transaction.
void parkCounter(Database& db, int slot, const CounterState& state);
// Puts the slot's lines in place of the counter's (those are discarded) and empties the slot,
// in one transaction. The customer and crop are those of the last parked line; an empty slot
// gives an empty state and still empties the counter's lines.
CounterState recallCounter(Database& db, int slot);
