#pragma once

#include "Money.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class Database;

// One parked line: the slot table's text columns Alan1 … Alan10, as the parking window wrote them.
using HeldRow = std::array<QString, 10>;

// The three hold slots in which an order being composed is parked to serve another customer, and
// recalled later: the counter's (BeklemeHizmetTablo1 … 3) and the till's (BeklemeTablo1 … 3).
// Each slot is a table, so a parked order survives a restart; a slot is occupied while its table
// has a row. Park and recall are each one transaction with the change to the window's own lines,
// which the caller gives as a step run inside it.
class HoldSlots
{
public:
    static constexpr int Count = 3;

    // tablePattern: the slot tables' name with %1 for the slot number.
    HoldSlots(Database& db, QString tablePattern);

    QString table(int slot) const;
    bool occupied(int slot) const;
    bool anyOccupied() const;
    // The sum of the slot's Alan8 amounts (plain decimal text).
    Money sum(int slot) const;

    // Appends the rows to the slot and runs `emptyLines` (the window's lines cleared).
    void park(int slot, const QList<HeldRow>& rows, const std::function<void()>& emptyLines);
    // The slot's rows, handed to `restore` (the window's lines replaced), the slot emptied.
    QList<HeldRow> recall(int slot, const std::function<void(const QList<HeldRow>&)>& restore);

private:
    QList<HeldRow> rows(int slot) const;

    Database& m_db;
    QString m_pattern;
};
