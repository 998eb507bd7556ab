/*
 * Keeps an unfinished order's lines in numbered database tables and gives them back. The lines go
 * in through park and come out through recall, which reads them with rows, the query that sum also
 * uses. Occupancy is not kept in memory but counted in the table at each question.
 */
#include "HoldSlots.h"

#include "Database.h"

#include <QSqlQuery>

HoldSlots::HoldSlots(Database& db, QString tablePattern) : m_db(db), m_pattern(std::move(tablePattern)) {}

QString HoldSlots::table(int slot) const { return m_pattern.arg(slot); }

bool HoldSlots::occupied(int slot) const { return m_db.count(table(slot)) > 0; }

bool HoldSlots::anyOccupied() const
{
    for (int slot = 1; slot <= Count; ++slot)
        if (occupied(slot))
            return true;
    return false;
}

Money HoldSlots::sum(int slot) const
{
    Money total;
    // row[7] is Alan8; an amount that does not parse counts as zero.
    for (const HeldRow& row : rows(slot))
        total += Money::parse(row[7]).value_or(Money());
    return total;
}

QList<HeldRow> HoldSlots::rows(int slot) const
{
    QString columns;
    for (int i = 1; i <= 10; ++i)
        columns += QStringLiteral("%1\"Alan%2\"").arg(i == 1 ? QString() : QStringLiteral(", ")).arg(i);
    // Columns are named in order, so result column i is Alan(i+1).
    QSqlQuery q = m_db.select(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY \"Kimlik\"").arg(columns, table(slot)));
    QList<HeldRow> rows;
    while (q.next()) {
        HeldRow row;
        for (int i = 0; i < 10; ++i)
            row[i] = q.value(i).toString();
        rows.append(row);
    }
    return rows;
}

void HoldSlots::park(int slot, const QList<HeldRow>& rows, const std::function<void()>& emptyLines)
{
    Transaction t(m_db);
    for (const HeldRow& row : rows) {
        RowValues values;
        // A null field is left out of the insert; an empty one is written.
        for (int i = 0; i < 10; ++i)
            if (!row[i].isNull())
                values.append({QStringLiteral("Alan%1").arg(i + 1), row[i]});
        m_db.insert(table(slot), values);
    }
    if (emptyLines)
        emptyLines();
    t.commit();
}

QList<HeldRow> HoldSlots::recall(int slot, const std::function<void(const QList<HeldRow>&)>& restore)
{
    Transaction t(m_db);
    // Read before the removal below, which would leave nothing to restore or return.
    const QList<HeldRow> held = rows(slot);
    if (restore)
        restore(held);
    m_db.remove(table(slot), Filter());
    t.commit();
    return held;
}
