#include "ReceiptEdit.h"

#include "CounterLines.h"
#include "Dataset.h"

// The copy lives in the counter's lines table, so the counter's own operations write it.
namespace ReceiptEdit {

Money copyLines(Database& db, Dataset& orderLines)
{
    QList<CounterLine> lines;
    Money total;
    for (orderLines.first(); !orderLines.eof(); orderLines.next()) {
        CounterLine l;
        l.operation = orderLines.text(QStringLiteral("IslemAdi"));
        l.quantity = orderLines.money(QStringLiteral("miktar"));
        l.price = orderLines.money(QStringLiteral("fiyat"));
        l.amount = orderLines.money(QStringLiteral("tutar"));
        lines.append(l);
        total += l.amount;
    }
    CounterLines::replaceAll(db, lines);
    return total;
}

Money addLine(Database& db, const QString& operation, const Money& quantity, const Money& price)
{
    CounterLines::add(db, operation, quantity, price);
    // The line was written, so its amount fits.
    return quantity * price;
}

Money removeLine(Database& db, qint64 id) { return CounterLines::remove(db, id); }

void clear(Database& db) { CounterLines::clear(db); }

} // namespace ReceiptEdit
