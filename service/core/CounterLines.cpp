/*
 * Keeps the lines of the order being composed in gecici_uretim_hizmet, with each amount stored
 * beside its quantity and price. Adding or changing a line runs in a transaction: the amount is
 * worked out with checked arithmetic, the row is written, and all lines are then read back to
 * check their sums before the commit. An exception on the way skips the commit, so the order stays
 * as it was.
 */
#include "CounterLines.h"

#include "AmountInput.h"

#include "DataModel.h"
#include "Database.h"
#include "Dataset.h"

#include <QSqlQuery>

namespace {

const QString Lines = QStringLiteral("gecici_uretim_hizmet");

QVariant money(Money m) { return QVariant::fromValue(m); }

// Turns a missing result of the checked arithmetic into a DataError, which takes the calling write
// out before its commit.
Money fitting(std::optional<Money> m)
{
    if (!m)
        throw DataError(InvalidValueMessage);
    return *m;
}

} // namespace

std::optional<Money> boxAmount(const QString& text) { return AmountInput::read(text, AmountInput::Price).value; }

// Money itself refuses a result beyond its range: one overflow rule for the whole program.
std::optional<Money> checkedProduct(Money a, Money b)
{
    try {
        return a * b;
    } catch (const MoneyOverflow&) {
        return std::nullopt;
    }
}

std::optional<Money> checkedSum(Money a, Money b)
{
    try {
        return a + b;
    } catch (const MoneyOverflow&) {
        return std::nullopt;
    }
}

namespace CounterLines {

QList<CounterLine> all(Database& db)
{
    // The money columns hold whole units, hence fromUnits below; a line stored without an islemID
    // reads as 0.
    QSqlQuery q = db.select(QStringLiteral("SELECT \"ID\", \"IslemAdi\", \"miktar\", \"fiyat\", \"tutar\", "
                                           "coalesce(\"islemID\", 0) FROM \"gecici_uretim_hizmet\" ORDER BY \"ID\""));
    QList<CounterLine> lines;
    while (q.next())
        lines.append({q.value(0).toLongLong(), q.value(1).toString(), Money::fromUnits(q.value(2).toLongLong()),
                      Money::fromUnits(q.value(3).toLongLong()), Money::fromUnits(q.value(4).toLongLong()),
                      q.value(5).toLongLong()});
    return lines;
}

std::optional<Money> sum(const QList<CounterLine>& lines)
{
    // No lines give zero. The first overflow ends the sum, even if later negative amounts would
    // have brought it back into range.
    Money total;
    for (const CounterLine& l : lines) {
        const auto next = checkedSum(total, l.amount);
        if (!next)
            return std::nullopt;
        total = *next;
    }
    return total;
}

namespace {

// Without a given amount, tutar is quantity times price; a recalled line passes its parked amount,
// which is stored as it stands. Without an operationId the islemID column is left out of the
// insert.
qint64 insertLine(Database& db, const QString& operation, Money quantity, Money price,
                  std::optional<qint64> operationId = std::nullopt, std::optional<Money> amount = std::nullopt)
{
    RowValues row{{QStringLiteral("IslemAdi"), operation},
                  {QStringLiteral("miktar"), money(quantity)},
                  {QStringLiteral("fiyat"), money(price)},
                  {QStringLiteral("tutar"), money(amount ? *amount : fitting(checkedProduct(quantity, price)))}};
    if (operationId)
        row.append({QStringLiteral("islemID"), *operationId});
    return db.insert(Lines, row);
}

// The lines' sums (amounts and quantities) must stay within a column, or the total, the
// counter's quantity and the commit could not hold them.
void requireSumFits(Database& db)
{
    // Reads the table again rather than taking a list, so the caller must have written its row
    // first, inside the still open transaction.
    const QList<CounterLine> lines = all(db);
    fitting(sum(lines));
    Money quantity;
    for (const CounterLine& l : lines)
        quantity = fitting(checkedSum(quantity, l.quantity));
}

} // namespace

qint64 add(Database& db, const QString& operation, Money quantity, Money price)
{
    Transaction t(db);
    const qint64 id = insertLine(db, operation, quantity, price);
    // Comes after the insert so that the new line is counted, and before the commit so that a sum
    // too large undoes it.
    requireSumFits(db);
    t.commit();
    return id;
}

TemplateAdded addTemplate(DataModel& model, int number, Money quantity)
{
    Database& db = model.baglanti();
    // Read through lists of its own: the main window's stay as the other windows left them.
    Dataset rows(db, QStringLiteral("islemSablon%1").arg(number));
    rows.open();
    TemplateAdded added;
    // An empty template leaves here with a count of 0, before a transaction is opened.
    if (rows.isEmpty())
        return added;
    // Of two operations of one name, the first in the buttons' order prices the line.
    Dataset ops(db, QStringLiteral("YapilacakIslemler"));
    ops.setSort({{QStringLiteral("Sira"), false}});
    ops.open();
    Transaction t(db);
    for (rows.first(); !rows.eof(); rows.next()) {
        // Narrows the one sorted list to the current name on each pass, so the row it stands on is
        // the first match in that order.
        ops.applyFilter(Filter().eq(QStringLiteral("YapilacakIslemAdi"), rows.text(QStringLiteral("islem_adi"))));
        const bool found = ops.hasCurrent();
        const Money price = found ? ops.money(QStringLiteral("Fiyat")) : Money();
        insertLine(db, found ? ops.text(QStringLiteral("YapilacakIslemAdi")) : QString(), quantity, price);
        // Overwritten on every pass, so the last row decides: a quantity that rounds to 1 gives
        // true, while 2 or an operation not found gives false.
        added.lastUsesCrop = found && ops.money(QStringLiteral("IslemicinZelvakMiktari")).roundedToInt() == 1;
        ++added.lines;
    }
    // Checked once for the whole template, which therefore goes in complete or not at all.
    requireSumFits(db);
    t.commit();
    return added;
}

namespace {

// Throws for an unknown id, so changing a line that is gone fails, whereas remove() just returns
// zero for it.
CounterLine line(Database& db, qint64 id)
{
    for (const CounterLine& l : all(db))
        if (l.id == id)
            return l;
    throw DataError(QStringLiteral("Satır bulunamadı."));
}

} // namespace

void setQuantity(Database& db, qint64 id, Money quantity)
{
    Transaction t(db);
    // The price comes from the stored row, read in the same transaction, so amount and price
    // match: at a price of 12,5, changing the quantity from 3 to 4 takes the amount from 37,5 to
    // 50.
    const CounterLine l = line(db, id);
    db.update(Lines,
              {{QStringLiteral("miktar"), money(quantity)},
               {QStringLiteral("tutar"), money(fitting(checkedProduct(quantity, l.price)))}},
              Filter().eq(QStringLiteral("ID"), id));
    requireSumFits(db);
    t.commit();
}

void setPrice(Database& db, qint64 id, Money price)
{
    Transaction t(db);
    const CounterLine l = line(db, id);
    // The amount is worked out anew from the stored quantity, replacing even one that a recalled
    // line brought with it.
    db.update(Lines,
              {{QStringLiteral("fiyat"), money(price)},
               {QStringLiteral("tutar"), money(fitting(checkedProduct(price, l.quantity)))}},
              Filter().eq(QStringLiteral("ID"), id));
    requireSumFits(db);
    t.commit();
}

Money remove(Database& db, qint64 id)
{
    Transaction t(db);
    // The amount has to be read before the row is deleted, as it is the return value.
    QSqlQuery q = db.select(QStringLiteral("SELECT \"tutar\" FROM \"gecici_uretim_hizmet\" WHERE \"ID\" = ?"), {id});
    if (!q.next())
        return Money();
    const Money amount = Money::fromUnits(q.value(0).toLongLong());
    db.remove(Lines, Filter().eq(QStringLiteral("ID"), id));
    t.commit();
    return amount;
}

void clear(Database& db)
{
    Transaction t(db);
    db.remove(Lines, Filter());
    t.commit();
}

void replaceAll(Database& db, const QList<CounterLine>& lines)
{
    Transaction t(db);
    // Deleting and inserting share one transaction, so a failed insert leaves the old lines in
    // place.
    db.remove(Lines, Filter());
    for (const CounterLine& l : lines)
        insertLine(db, l.operation, l.quantity, l.price, l.operationId, l.amount);
    t.commit();
}

} // namespace CounterLines
