/*
 * Turns the counter's lines into rows of text for a hold slot and back again. Parking and
 * recalling must agree on the column positions: 3 is the operation, 4 the quantity, 6 the price
 * and 7 the amount.
 */
#include "CounterHold.h"

#include "Database.h"

HoldSlots counterHoldSlots(Database& db) { return HoldSlots(db, QStringLiteral("BeklemeHizmetTablo%1")); }

void parkCounter(Database& db, int slot, const CounterState& state)
{
    QList<HeldRow> rows;
    for (const CounterLine& l : state.lines) {
        // Numbers go in as plain decimal text ("12,5"), whatever the machine's locale.
        const QString id = QString::number(l.operationId);
        HeldRow row;
        row[0] = id;
        // Name, phone and crop are repeated on every row, as the slot holds nothing but rows; with
        // no lines they are not kept.
        row[1] = state.name;
        row[2] = id;
        row[3] = l.operation;
        row[4] = l.quantity.toPlainText();
        row[5] = state.phone;
        row[6] = l.price.toPlainText();
        row[7] = l.amount.toPlainText();
        row[8] = state.crop;
        rows.append(row);
    }
    counterHoldSlots(db).park(slot, rows, [&db] { CounterLines::clear(db); });
}

CounterState recallCounter(Database& db, int slot)
{
    CounterState state;
    counterHoldSlots(db).recall(slot, [&](const QList<HeldRow>& rows) {
        // Text that does not parse becomes zero instead of stopping the recall.
        auto money = [](const QString& text) { return Money::parse(text).value_or(Money()); };
        for (const HeldRow& row : rows) {
            // The id stays 0 because the insert gives each line a new one, so the returned lines
            // cannot be used to address rows.
            state.lines.append({0, row[3], money(row[4]), money(row[6]), money(row[7]), row[2].toLongLong()});
            state.name = row[1];
            state.phone = row[5];
            state.crop = row[8];
        }
        CounterLines::replaceAll(db, state.lines);
    });
    return state;
}
