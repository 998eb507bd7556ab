/*
 * Books collections and payments against a customer's balance, and later changes, deletes or
 * cancels them. A booking touches three tables in one transaction: the balance in Musteriler, an
 * entry in Finans, and a movement in cariHareketleri whose SatisNo holds the entry's FinansNo. The
 * later operations start from a movement's number, find its entry, and shift the balance as it
 * stands now, so that bookings made in between stay counted. Typed texts are checked before
 * amounts are taken from them. The voucher functions stand apart: they fill and empty the table
 * YEDEK_1.
 */
#include "FinanceEntries.h"

#include "AmountInput.h"
#include "DataError.h"
#include "Database.h"
#include "TrText.h"

#include <QSqlQuery>

#include <optional>

namespace {

const QString Entries = QStringLiteral("Finans");
const QString Movements = QStringLiteral("cariHareketleri");
const QString Customers = QStringLiteral("Musteriler");

QVariant money(const Money& m) { return QVariant::fromValue(m); }
QVariant optionalMoney(const std::optional<Money>& m) { return m ? money(*m) : QVariant(); }

// Read only after checkFinanceInput took the text; an empty discount is none.
Money amountOf(const QString& text, const AmountInput::Rule& rule)
{
    // A text without a value silently becomes zero here, which is why the check has to come first.
    return AmountInput::read(text, rule).value.value_or(Money());
}

// The optional keeps a NULL balance apart from zero: sums use balanceOrZero(), while a new
// payment's entry copies the NULL itself into bakiye.
struct Customer
{
    QString name;
    std::optional<Money> balance; // empty while ToplamBorc is NULL
    Money balanceOrZero() const { return balance.value_or(Money()); }
};

Customer readCustomer(Database& db, qint64 musteriNo)
{
    QSqlQuery q =
        db.select(QStringLiteral("SELECT \"AdiSoyadi\", \"ToplamBorc\" FROM \"Musteriler\" WHERE \"MusteriNo\" = ?"),
                  {musteriNo});
    // Callers read the customer before their first write, so a missing one ends the operation with
    // nothing changed.
    if (!q.next())
        throw DataError(QStringLiteral("Lütfen Önce Müşteri Ekleyiniz."));
    Customer c;
    c.name = q.value(0).toString();
    if (!q.value(1).isNull())
        c.balance = Money::fromUnits(q.value(1).toLongLong());
    return c;
}

void writeBalance(Database& db, qint64 musteriNo, const Money& balance)
{
    db.update(Customers, {{QStringLiteral("ToplamBorc"), money(balance)}},
              Filter().eq(QStringLiteral("MusteriNo"), musteriNo));
}

// A new movement gets only Borc or only Alacak, so the other column can be NULL; it reads as zero.
Money storedMoney(const QVariant& v) { return v.isNull() ? Money() : Money::fromUnits(v.toLongLong()); }

// SatisNo and MusteriNo are kept as trimmed texts because the movement table is written with
// texts; whoever needs a number converts it and handles a text that is none.
struct Movement
{
    QString kind; // HareketTipi
    QString satisNo;
    QString musteriNo;
    QString islemTipi;
    QString aciklama;
    Money borc;
    Money alacak;
};

Movement readMovement(Database& db, qint64 movementNo)
{
    QSqlQuery q =
        db.select(QStringLiteral("SELECT \"HareketTipi\", \"SatisNo\", \"MusteriNo\", \"islemTipi\", "
                                 "\"Aciklama\", \"Borc\", \"Alacak\" FROM \"cariHareketleri\" WHERE \"no\" = ?"),
                  {movementNo});
    if (!q.next())
        throw DataError(EntryNotFoundText);
    Movement m;
    m.kind = q.value(0).toString();
    m.satisNo = q.value(1).toString().trimmed();
    m.musteriNo = q.value(2).toString().trimmed();
    m.islemTipi = q.value(3).toString();
    m.aciklama = q.value(4).toString();
    m.borc = storedMoney(q.value(5));
    m.alacak = storedMoney(q.value(6));
    return m;
}

// Any other HareketTipi is refused, which keeps change, delete and cancel away from movements that
// are neither collections nor payments.
FinanceKind movementKind(const Movement& m)
{
    if (m.kind == CollectionMovement)
        return FinanceKind::Collection;
    if (m.kind == PaymentMovement)
        return FinanceKind::Payment;
    throw DataError(NotFinanceMovementText);
}

// The entry's FinansNo: the movement's document number; an old payment movement without one is
// matched on its customer, kind, amount and note.
std::optional<qint64> entryOf(Database& db, const Movement& m, FinanceKind kind)
{
    bool numeric = false;
    const qint64 number = m.satisNo.toLongLong(&numeric);
    // A numeric document number is decisive: when its entry is gone the search ends here, and no
    // similar entry is taken in its place.
    if (numeric) {
        if (db.exists(Entries, Filter().eq(QStringLiteral("FinansNo"), number)))
            return number;
        return std::nullopt;
    }
    // Past this point there is only a payment with an empty SatisNo. A collection without a
    // number, or a number that cannot be read, has no entry.
    if (!m.satisNo.isEmpty() || kind != FinanceKind::Payment)
        return std::nullopt;
    bool customerNumeric = false;
    const qint64 customer = m.musteriNo.toLongLong(&customerNumeric);
    if (!customerNumeric)
        return std::nullopt;
    // IS matches a NULL islemTipi with a NULL, where = would match nothing; amount and note get
    // the same effect from coalesce. Of several entries alike in all four, the one with the lowest
    // FinansNo is taken.
    const QVariant found = db.scalar(
        QStringLiteral("SELECT \"FinansNo\" FROM \"Finans\" WHERE \"MusteriNo\" = ? AND \"islemTipi\" IS ? AND "
                       "coalesce(\"OdemeMiktari\", 0) = ? AND coalesce(\"Aciklama\", '') = ? ORDER BY \"FinansNo\" "
                       "LIMIT 1"),
        {customer, m.islemTipi, m.borc.units(), m.aciklama});
    if (!found.isValid() || found.isNull())
        return std::nullopt;
    return found.toLongLong();
}

} // namespace

// The first failure wins, in the order empty amount, missing kind, bad amount, bad discount. The
// field in the answer tells which box the message belongs to, and a default FinanceProblem means
// the input can be booked.
FinanceProblem checkFinanceInput(FinanceKind kind, const FinanceInput& input)
{
    const bool collection = kind == FinanceKind::Collection;
    if (input.amountText.isEmpty())
        return {FinanceProblem::Field::Amount, collection ? CollectionEmptyText : PaymentEmptyText};
    if (input.islemTipi.isEmpty())
        return {FinanceProblem::Field::Kind, collection ? CollectionKindText : PaymentKindText};
    const AmountInput::Reading amount = AmountInput::read(input.amountText, AmountInput::PositiveAmount);
    // Zero and negative amounts get a message that depends on the kind; the other faults pass on
    // the reader's own message.
    if (amount.fault == AmountInput::Fault::Zero || amount.fault == AmountInput::Fault::Negative)
        return {FinanceProblem::Field::Amount, collection ? CollectionZeroText : PaymentZeroText};
    if (!amount)
        return {FinanceProblem::Field::Amount, amount.message};
    // A payment's discount text is not looked at, and addFinanceEntry likewise books a payment
    // with no discount. A blank discount on a collection is allowed.
    if (collection && !input.discountText.trimmed().isEmpty()) {
        const AmountInput::Reading discount = AmountInput::read(input.discountText, AmountInput::Price);
        if (!discount)
            return {FinanceProblem::Field::Discount, discount.message};
    }
    return {};
}

QString discountNotePrefix(const Money& discount)
{
    return QStringLiteral("İndirim:") + discount.toText() + QStringLiteral("TL ");
}

QString noteWithoutDiscount(const QString& note, const Money& discount)
{
    if (discount.isZero())
        return note;
    // The prefix is rebuilt from the stored discount and must match exactly, so a change to
    // discountNotePrefix would leave the old prefix standing in notes already stored. A note that
    // does not begin with it comes back whole.
    const QString prefix = discountNotePrefix(discount);
    return note.startsWith(prefix) ? note.mid(prefix.size()) : note;
}

namespace {

QString collectionNote(const Money& discount, const QString& note)
{
    // The counterpart of noteWithoutDiscount: what is put in front here for a discount above zero
    // is taken off there before the note is edited.
    return discount > Money() ? discountNotePrefix(discount) + note : note;
}

void requireValid(FinanceKind kind, const FinanceInput& input)
{
    if (const FinanceProblem p = checkFinanceInput(kind, input))
        throw DataError(p.text);
}

} // namespace

FinanceResult addFinanceEntry(Database& db, FinanceKind kind, qint64 musteriNo, const FinanceInput& input,
                              const QDateTime& now)
{
    // Refuses bad input before the transaction opens and before amountOf could turn it into zero.
    requireValid(kind, input);
    const Money amount = amountOf(input.amountText, AmountInput::PositiveAmount);
    const bool collection = kind == FinanceKind::Collection;
    const Money discount = collection ? amountOf(input.discountText, AmountInput::Price) : Money();

    Transaction t(db);
    const Customer customer = readCustomer(db, musteriNo);
    const Money before = customer.balanceOrZero();
    // A collection lowers the balance by the discount as well as the money. From 100, collecting
    // 30 with a discount of 5 leaves 65; paying out 30 from 100 leaves 130.
    const Money after = collection ? before - (amount + discount) : before + amount;
    const QString note = collection ? collectionNote(discount, input.note) : input.note;

    RowValues entry{{QStringLiteral("MusteriNo"), musteriNo},
                    {QStringLiteral("Tarih"), now.date()},
                    {QStringLiteral("saat"), now},
                    {QStringLiteral("deger"), 1},
                    {QStringLiteral("MusteriAdi"), customer.name},
                    {QStringLiteral("islemTipi"), input.islemTipi},
                    {QStringLiteral("Aciklama"), note}};
    if (collection) {
        // The balance before counts an empty balance as 0; a payment copies it as it is.
        entry << qMakePair(QStringLiteral("TahsilatMiktari"), money(amount))
              << qMakePair(QStringLiteral("bakiye"), money(before))
              << qMakePair(QStringLiteral("indirim"), money(discount));
    } else {
        entry << qMakePair(QStringLiteral("OdemeMiktari"), money(amount))
              << qMakePair(QStringLiteral("bakiye"), optionalMoney(customer.balance));
    }
    // The entry goes in first because its new number becomes the movement's SatisNo, the link that
    // entryOf follows back.
    const qint64 finansNo = db.insert(Entries, entry);
    writeBalance(db, musteriNo, after);

    RowValues movement{{QStringLiteral("Tarih"), now.date()},
                       {QStringLiteral("DetayliTarih"), now},
                       {QStringLiteral("islemTipi"), input.islemTipi},
                       {QStringLiteral("MusteriAdi"), customer.name},
                       {QStringLiteral("MusteriNo"), QString::number(musteriNo)},
                       {QStringLiteral("Aciklama"), note},
                       {QStringLiteral("SatisNo"), QString::number(finansNo)}};
    if (collection) {
        // A collection's movement carries the balance before it, a payment's the balance after.
        movement << qMakePair(QStringLiteral("Bakiye"), money(before))
                 << qMakePair(QStringLiteral("Alacak"), money(amount + discount))
                 << qMakePair(QStringLiteral("HareketTipi"), CollectionMovement);
    } else {
        movement << qMakePair(QStringLiteral("Bakiye"), money(after))
                 << qMakePair(QStringLiteral("Borc"), money(amount))
                 << qMakePair(QStringLiteral("HareketTipi"), PaymentMovement);
    }
    db.insert(Movements, movement);
    t.commit();
    return {finansNo, musteriNo, customer.name, after};
}

// Gathers what an edit needs from both rows: customer, amount and discount come from the entry,
// kind and note from the movement. Changing and deleting build on it too, so a movement whose
// entry cannot be found is refused there as well.
FinanceRecord financeRecord(Database& db, qint64 movementNo)
{
    const Movement m = readMovement(db, movementNo);
    const FinanceKind kind = movementKind(m);
    const std::optional<qint64> finansNo = entryOf(db, m, kind);
    if (!finansNo)
        throw DataError(EntryNotFoundText);
    QSqlQuery q = db.select(QStringLiteral("SELECT \"MusteriNo\", \"TahsilatMiktari\", \"OdemeMiktari\", \"indirim\" "
                                           "FROM \"Finans\" WHERE \"FinansNo\" = ?"),
                            {*finansNo});
    if (!q.next())
        throw DataError(EntryNotFoundText);
    FinanceRecord r;
    r.movementNo = movementNo;
    r.finansNo = *finansNo;
    r.musteriNo = q.value(0).toLongLong();
    r.kind = kind;
    // Column 1 is TahsilatMiktari and column 2 OdemeMiktari; which one holds the amount depends on
    // the kind.
    r.amount = storedMoney(q.value(kind == FinanceKind::Collection ? 1 : 2));
    r.discount = kind == FinanceKind::Collection ? storedMoney(q.value(3)) : Money();
    r.islemTipi = m.islemTipi;
    // The discount prefix is taken off so that saving the note again does not put a second one in
    // front of it.
    r.note = noteWithoutDiscount(m.aciklama, r.discount);
    return r;
}

FinanceResult changeFinanceEntry(Database& db, qint64 movementNo, const FinanceInput& input, const QDateTime& now)
{
    // Opened before the stored record is read, so the difference is worked out from the same
    // amounts that the writes replace.
    Transaction t(db);
    const FinanceRecord stored = financeRecord(db, movementNo);
    // The kind comes from the stored movement, so the input can only be checked once that is read.
    // An entry cannot change from one kind to the other.
    requireValid(stored.kind, input);
    const Money amount = amountOf(input.amountText, AmountInput::PositiveAmount);
    const bool collection = stored.kind == FinanceKind::Collection;
    const Customer customer = readCustomer(db, stored.musteriNo);
    // A collection lowered the balance by its amount, a payment raised it: the difference moves it back.
    const Money after = collection ? customer.balanceOrZero() + (stored.amount - amount)
                                   : customer.balanceOrZero() - (stored.amount - amount);
    // Example: 30 collected with a discount of 5 took a balance from 100 to 65. Changing the 30 to
    // 40 gives 65 + (30 - 40) = 55, which is 100 less 45. The discount is already in the balance
    // and stays out of the difference.
    writeBalance(db, stored.musteriNo, after);

    // The stored discount is kept, whatever the input's discount text says, so the note's prefix
    // is built from it again.
    const QString note = collection ? collectionNote(stored.discount, input.note) : input.note;
    RowValues entry{{QStringLiteral("Tarih"), now.date()},
                    {QStringLiteral("saat"), now},
                    {QStringLiteral("islemTipi"), input.islemTipi},
                    {QStringLiteral("Aciklama"), note}};
    if (collection)
        entry << qMakePair(QStringLiteral("TahsilatMiktari"), money(amount));
    else
        entry << qMakePair(QStringLiteral("OdemeMiktari"), money(amount))
              << qMakePair(QStringLiteral("TahsilatMiktari"), money(Money()));
    // Entry and movement receive the same kind and note, and for a payment the same amount. An old
    // payment without a document number is found by just these values, so they have to stay equal
    // in both rows.
    db.update(Entries, entry, Filter().eq(QStringLiteral("FinansNo"), stored.finansNo));
    RowValues movement{{QStringLiteral("DetayliTarih"), now},
                       {QStringLiteral("islemTipi"), input.islemTipi},
                       {QStringLiteral("Aciklama"), note}};
    if (collection) {
        // As a new collection writes it: the amount with the discount it keeps.
        movement << qMakePair(QStringLiteral("Alacak"), money(amount + stored.discount))
                 << qMakePair(QStringLiteral("Borc"), money(Money()));
    } else {
        movement << qMakePair(QStringLiteral("Borc"), money(amount))
                 << qMakePair(QStringLiteral("Alacak"), money(Money()));
    }
    db.update(Movements, movement, Filter().eq(QStringLiteral("no"), movementNo));
    t.commit();
    return {stored.finansNo, stored.musteriNo, customer.name, after};
}

// Undoes the booking and removes both rows, leaving no trace of it; cancelFinanceEntry is the
// variant that keeps the entry.
FinanceResult deleteFinanceEntry(Database& db, qint64 movementNo)
{
    Transaction t(db);
    const FinanceRecord stored = financeRecord(db, movementNo);
    const Customer customer = readCustomer(db, stored.musteriNo);
    // A collection gives back money and discount: 65 + 30 + 5 returns to 100. A payment of 30 that
    // led to 130 is taken off again.
    const Money after = stored.kind == FinanceKind::Collection
                            ? customer.balanceOrZero() + stored.amount + stored.discount
                            : customer.balanceOrZero() - stored.amount;
    writeBalance(db, stored.musteriNo, after);
    db.remove(Movements, Filter().eq(QStringLiteral("no"), movementNo));
    db.remove(Entries, Filter().eq(QStringLiteral("FinansNo"), stored.finansNo));
    t.commit();
    return {stored.finansNo, stored.musteriNo, customer.name, after};
}

// Takes the money back out of the balance and removes the movement, but keeps the entry, marked by
// deger 0 and a note. Unlike a delete, it takes the customer and the amount from the movement.
FinanceResult cancelFinanceEntry(Database& db, qint64 movementNo, const QDateTime& now)
{
    Transaction t(db);
    const Movement m = readMovement(db, movementNo);
    const FinanceKind kind = movementKind(m);
    bool numeric = false;
    const qint64 musteriNo = m.musteriNo.toLongLong(&numeric);
    // The customer's number is a text in the movement; without a readable one there is no balance
    // to correct.
    if (!numeric)
        throw DataError(EntryNotFoundText);
    const Customer customer = readCustomer(db, musteriNo);
    const Money before = customer.balanceOrZero();
    // The movement holds what the balance moved by: a collection's Alacak includes its discount.
    const Money after = kind == FinanceKind::Collection ? before + m.alacak : before - m.borc;

    // Without its entry nothing would be left to show the cancelled money: refused, as a change is.
    const std::optional<qint64> finansNo = entryOf(db, m, kind);
    if (!finansNo)
        throw DataError(EntryNotFoundText);
    // The old note is read before the update overwrites it, so it can follow the moment and the
    // cancel text in the new one. A NULL note counts as empty.
    const QString old =
        db.scalar(QStringLiteral("SELECT coalesce(\"Aciklama\", '') FROM \"Finans\" WHERE \"FinansNo\" = ?"),
                  {*finansNo})
            .toString();
    // bakiye becomes the balance just before the cancel, replacing the one from the booking. The
    // amounts stay in the entry, so it still shows what was cancelled.
    db.update(Entries,
              {{QStringLiteral("Aciklama"), TrText::dateTimeText(now) + CancelledNoteText + old},
               {QStringLiteral("bakiye"), money(before)},
               {QStringLiteral("deger"), 0}},
              Filter().eq(QStringLiteral("FinansNo"), *finansNo));
    writeBalance(db, musteriNo, after);
    db.remove(Movements, Filter().eq(QStringLiteral("no"), movementNo));
    t.commit();
    // The entry's number is given as 0 here, although the entry still exists; callers cannot use
    // this result to find it.
    return {0, musteriNo, customer.name, after};
}

// Replaces whatever YEDEK_1 held with this one voucher. Emptying and filling share a transaction,
// so a failed insert does not leave the table empty.
void fillVoucher(Database& db, const VoucherRow& row)
{
    Transaction t(db);
    db.remove(QStringLiteral("YEDEK_1"), Filter());
    RowValues values{{QStringLiteral("Alan1"), QString::number(row.finansNo)},
                     {QStringLiteral("Alan2"), row.customerName},
                     {QStringLiteral("Alan3"), QString::number(row.musteriNo)},
                     {QStringLiteral("Alan4"), TrText::dateTimeText(row.moment)},
                     {QStringLiteral("Alan5"), row.amountAsTyped},
                     {QStringLiteral("Alan6"), row.islemTipi},
                     {QStringLiteral("Alan7"), row.note},
                     {QStringLiteral("Alan8"), row.balanceAfter.toPlainText()}};
    // Alan9 is set only when there is a discount text; otherwise the column is left out of the
    // insert.
    if (!row.discountText.isEmpty())
        values << qMakePair(QStringLiteral("Alan9"), QStringLiteral("İNDİRİM : ") + row.discountText);
    db.insert(QStringLiteral("YEDEK_1"), values);
    t.commit();
}

// The filter has no condition, so the whole table is emptied, whichever voucher filled it.
void emptyVoucher(Database& db) { db.remove(QStringLiteral("YEDEK_1"), Filter()); }
