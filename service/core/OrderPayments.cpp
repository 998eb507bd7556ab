/*
 * Carries a stored order through payment, cancellation, readiness and delivery. Each of these
 * steps opens a transaction, reads the order by its number, checks what it needs and commits last.
 * The customer's balance must agree with the order, so payment and cancellation move it by the
 * order's share, the part of its total still owed. Payment applies the difference between the
 * share before and after, while readiness and delivery leave the share alone. The amount to
 * collect comes from the stored total, with the typed discount checked against it.
 */
#include "OrderPayments.h"

#include "AmountInput.h"
#include "DataError.h"
#include "DataModel.h"
#include "TrText.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString Orders = QStringLiteral("uretim_hizmet");
const QString Lines = QStringLiteral("uretim_hizmette_islemler");

QVariant money(const Money& m) { return QVariant::fromValue(m); }
// Keeps a column without a value apart from a stored zero; amounts are stored as whole units.
std::optional<Money> storedMoney(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return Money::fromUnits(v.toLongLong());
}

// The order's state as read inside the current transaction. Payment keeps one copy as it was and
// one as it will be, and compares their shares.
struct StoredOrder
{
    qint64 rowid = 0;
    qint64 customer = 0;
    bool hasCustomer = false;
    qint64 paraAlindi = 0;
    qint64 hazir = 0;
    qint64 teslimat = 0;
    Money tutar;
    std::optional<Money> borc;

    Money share() const { return accountShare(paraAlindi, tutar, borc); }
};

StoredOrder readOrder(Database& db, qint64 hizmetNo)
{
    QSqlQuery q = db.select(QStringLiteral("SELECT rowid, \"MusteriNo\", \"ParaAlindi\", \"Hazir\", \"Teslimat\", "
                                           "coalesce(\"Tutar\", 0), \"borc\" FROM \"uretim_hizmet\" WHERE "
                                           "\"HizmetNo\" = ?"),
                            {hizmetNo});
    // An unknown number ends the operation here, before the caller has written anything.
    if (!q.next())
        throw DataError(NoReceiptChosenText);
    StoredOrder o;
    o.rowid = q.value(0).toLongLong();
    // A missing customer number also converts to 0, so its absence is remembered separately.
    o.hasCustomer = !q.value(1).isNull();
    o.customer = q.value(1).toLongLong();
    o.paraAlindi = q.value(2).toLongLong();
    o.hazir = q.value(3).toLongLong();
    o.teslimat = q.value(4).toLongLong();
    o.tutar = Money::fromUnits(q.value(5).toLongLong());
    o.borc = storedMoney(q.value(6));
    return o;
}

// Moves the customer's balance; an order whose customer row is gone changes no balance.
void moveBalance(Database& db, const StoredOrder& order, const Money& change)
{
    if (change.isZero() || !order.hasCustomer)
        return;
    // The change is added inside the statement, and a balance without a value counts as zero.
    db.execute(QStringLiteral("UPDATE \"Musteriler\" SET \"ToplamBorc\" = coalesce(\"ToplamBorc\", 0) + ? WHERE "
                              "\"MusteriNo\" = ?"),
               {change.units(), order.customer}, {QStringLiteral("Musteriler")});
}

const char* kindText(OrderPaymentKind kind)
{
    switch (kind) {
    case OrderPaymentKind::Nakit: return "Nakit";
    case OrderPaymentKind::Kart: return "Kart";
    case OrderPaymentKind::Veresiye: return "Veresiye";
    // A split payment has no fixed text; takeOrderPayment takes it from splitKindText.
    case OrderPaymentKind::Coklu: return "";
    }
    return "";
}

} // namespace

// An unpaid order weighs on the balance with its whole total, a paid one only with its debt part.
// For a total of 100: unpaid gives 100, paid with a debt part of 30 gives 30, paid without one
// gives 0.
Money accountShare(qint64 paraAlindi, const Money& tutar, const std::optional<Money>& borc)
{
    if (paraAlindi != 1)
        return tutar;
    return borc.value_or(Money());
}

// Returns either an amount or the problem to show, never both. A total of 100 with discount "15"
// gives 85, and an empty discount gives the full 100.
Collect amountToCollect(const Money& total, const QString& discountText)
{
    if (total.isNegative())
        return {std::nullopt, InvalidValueText};
    if (discountText.isEmpty())
        return {total, QString()};
    // The windows' own message for any discount that cannot be taken ("-5", "1.5", too large).
    const AmountInput::Reading discount = AmountInput::read(discountText, AmountInput::Price);
    if (!discount)
        return {std::nullopt, InvalidValueText};
    // A discount equal to the total passes and leaves zero to collect.
    if (*discount.value > total)
        return {std::nullopt, DiscountTooLargeText};
    return {total - *discount.value, QString()};
}

// Names the kinds whose boxes hold text, in a fixed order: cash and debt together give "NAKİT
// BORÇ". The amounts themselves are not read here.
QString splitKindText(const SplitParts& parts)
{
    QString kind;
    if (!parts.cash.isEmpty())
        kind += QStringLiteral("NAKİT");
    if (!parts.card.isEmpty())
        kind += QStringLiteral(" KART");
    if (!parts.debt.isEmpty())
        kind += QStringLiteral(" BORÇ");
    return kind;
}

void takeOrderPayment(DataModel& model, qint64 hizmetNo, const OrderPayment& p, const QDateTime& now)
{
    Database& db = model.baglanti();
    Transaction t(db);
    // Read inside the transaction, so the checks, the new total and the balance change all start
    // from the same row.
    const StoredOrder before = readOrder(db, hizmetNo);
    if (before.paraAlindi == 1)
        throw DataError(AlreadyPaidText);
    if (before.teslimat == 1)
        throw DataError(NoReceiptChosenText);
    const Collect collect = amountToCollect(before.tutar, p.discountText);
    if (!collect.amount)
        throw DataError(collect.problem);
    const Money amount = *collect.amount;

    RowValues values;
    // Follows the fields that share() reads. Whatever is put into the row for ParaAlindi, Tutar or
    // borc must be set here too, or the balance drifts from the order.
    StoredOrder after = before;
    if (p.deliver)
        values.append({QStringLiteral("Teslimat"), 1});
    // Payment on account leaves the order unpaid, so its whole total stays on the customer's
    // balance.
    if (p.kind != OrderPaymentKind::Veresiye) {
        values.append({QStringLiteral("ParaAlindi"), 1});
        after.paraAlindi = 1;
    }
    values.append({QStringLiteral("islemTipi"),
                   p.kind == OrderPaymentKind::Coklu ? splitKindText(p.parts) : QString::fromUtf8(kindText(p.kind))});
    // The total is replaced by the discounted one and the difference kept beside it: 100 with
    // discount "15" stores Tutar 85 and indirim 15. Without a discount text both columns keep
    // their values.
    if (!p.discountText.isEmpty()) {
        values.append({QStringLiteral("Tutar"), money(amount)});
        values.append({QStringLiteral("indirim"), money(before.tutar - amount)});
        after.tutar = amount;
    }
    // Uses the total after the discount, so this must follow the block that sets it.
    if (p.kind == OrderPaymentKind::Nakit)
        values.append({QStringLiteral("nakit"), money(after.tutar)});
    if (p.kind == OrderPaymentKind::Kart)
        values.append({QStringLiteral("kart"), money(after.tutar)});
    if (p.kind == OrderPaymentKind::Coklu) {
        // An unreadable part throws before the row is updated, so no payment is stored by halves.
        const auto part = [](const QString& text) {
            const AmountInput::Reading m = AmountInput::read(text, AmountInput::Price);
            if (!m)
                throw DataError(InvalidValueText);
            return *m.value;
        };
        if (!p.parts.cash.isEmpty())
            values.append({QStringLiteral("nakit"), money(part(p.parts.cash))});
        if (!p.parts.card.isEmpty())
            values.append({QStringLiteral("kart"), money(part(p.parts.card))});
        // The debt part is also kept in the new state, because it is what a paid order still owes.
        if (!p.parts.debt.isEmpty()) {
            after.borc = part(p.parts.debt);
            values.append({QStringLiteral("borc"), money(*after.borc)});
        }
    }
    values.append({QStringLiteral("Tarih"), now});
    db.updateRow(Orders, before.rowid, values);
    // For an unpaid order of 100 without a stored debt part, cash moves the balance by -100, a
    // split with a debt of 30 by -70, and payment on account with a discount of 10 by -10.
    moveBalance(db, before, after.share() - before.share());
    t.commit();
}

void cancelOrder(DataModel& model, qint64 hizmetNo, const QDate& today)
{
    Database& db = model.baglanti();
    Transaction t(db);
    const StoredOrder order = readOrder(db, hizmetNo);

    // The columns a cancelled order takes along; both tables need them under these names. One list
    // serves the insert and the select, which keeps the values in their columns.
    static const QStringList copied{QStringLiteral("MusteriAdi"),    QStringLiteral("MusteriTelefon"),
                                    QStringLiteral("ZelvakMiktari"), QStringLiteral("TeslimatTarihi"),
                                    QStringLiteral("HizmetNo"),      QStringLiteral("ParaAlindi"),
                                    QStringLiteral("Tutar"),         QStringLiteral("indirim"),
                                    QStringLiteral("Hazir"),         QStringLiteral("Teslimat"),
                                    QStringLiteral("VerilisTarihi"), QStringLiteral("TamamlamaTarihi"),
                                    QStringLiteral("KullaniciAdi"),  QStringLiteral("SMS"),
                                    QStringLiteral("MusteriNo"),     QStringLiteral("islemTipi"),
                                    QStringLiteral("Tarih"),         QStringLiteral("nakit"),
                                    QStringLiteral("kart"),          QStringLiteral("borc")};
    QStringList quoted;
    for (const QString& c : copied)
        quoted << quoteIdentifier(c);
    const QString columns = quoted.join(QStringLiteral(", "));
    // The cancellation day, at midnight, is bound first because its placeholder stands before the
    // one for the row.
    db.execute(QStringLiteral("INSERT INTO \"uretim_hizmet_iptal\" (%1, \"İptal_Tarihi\") SELECT %1, ? FROM "
                              "\"uretim_hizmet\" WHERE rowid = ?")
                   .arg(columns),
               {TrText::toDb(TrText::wall(today, QTime(0, 0))), order.rowid}, {QStringLiteral("uretim_hizmet_iptal")});
    // Copied in ID order, so the cancelled lines keep the sequence of the originals.
    db.execute(
        QStringLiteral("INSERT INTO \"uretim_hizmette_islemler_iptal\" (\"HizmetNo\", \"IslemAdi\", \"miktar\", "
                       "\"fiyat\", \"tutar\", \"tarih\") SELECT \"HizmetNo\", \"IslemAdi\", \"miktar\", "
                       "\"fiyat\", \"tutar\", \"tarih\" FROM \"uretim_hizmette_islemler\" WHERE \"HizmetNo\" = ? "
                       "ORDER BY \"ID\""),
        {hizmetNo}, {QStringLiteral("uretim_hizmette_islemler_iptal")});

    // Takes off just what the order still had on the balance: 100 for an unpaid order of 100, 30
    // for a paid one with a debt part of 30.
    moveBalance(db, order, -order.share());

    // The order's own movement: a till receipt may carry the same number.
    db.execute(QStringLiteral("DELETE FROM \"cariHareketleri\" WHERE rowid = (SELECT rowid FROM \"cariHareketleri\" "
                              "WHERE \"SatisNo\" = ? AND \"HareketTipi\" = ? AND \"MusteriNo\" = ? ORDER BY rowid "
                              "LIMIT 1)"),
               {QString::number(hizmetNo), QStringLiteral("Üretim Hizmet"), QString::number(order.customer)},
               {QStringLiteral("cariHareketleri")});

    // The originals go only after both copies are made, since those select from these tables.
    db.remove(Orders, Filter().eq(QStringLiteral("HizmetNo"), hizmetNo));
    db.remove(Lines, Filter().eq(QStringLiteral("HizmetNo"), hizmetNo));
    t.commit();
}

void markOrderReady(DataModel& model, qint64 hizmetNo, const QDateTime& now)
{
    Database& db = model.baglanti();
    Transaction t(db);
    // Reading first makes an unknown number throw, and gives the row to update.
    const StoredOrder order = readOrder(db, hizmetNo);
    db.updateRow(Orders, order.rowid, {{QStringLiteral("Hazir"), 1}, {QStringLiteral("Tarih"), now}});
    t.commit();
}

void deliverPaidOrder(DataModel& model, qint64 hizmetNo, const QDateTime& now)
{
    Database& db = model.baglanti();
    Transaction t(db);
    const StoredOrder order = readOrder(db, hizmetNo);
    // Only an order that is ready and not yet delivered goes further; payment is checked
    // afterwards, so a ready but unpaid order gets its own message.
    if (order.teslimat != 0 || order.hazir != 1)
        throw DataError(NoReceiptChosenText);
    if (order.paraAlindi != 1)
        throw DataError(NotPaidText);
    // Nothing the share depends on changes here, so the balance needs no move.
    db.updateRow(Orders, order.rowid, {{QStringLiteral("Teslimat"), 1}, {QStringLiteral("Tarih"), now}});
    t.commit();
}
