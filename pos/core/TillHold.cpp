/*
 * Turns the cart table into text rows for a numbered hold slot, and such rows back into cart
 * lines. Parking hands the rows to HoldSlots together with a callback that empties the cart;
 * recalling receives them in a callback that empties the cart and inserts them again.
 * cartAsHeldRows and recallTill must agree on the meaning of each row index, and the money texts
 * written by the one must be readable by the parser of the other.
 */
#include "TillHold.h"

#include "Database.h"
#include "TillCart.h"

#include <QSqlQuery>

namespace {

const QString Cart = QStringLiteral("GeciciSatilanUrunler");

// "1234,50": the amount text without thousands dots.
QString plainCents(Money m) { return m.rounded(2).toText().remove(QLatin1Char('.')); }

// 12,50 equals its own rounding and goes out with two decimals; 6,6667 does not and keeps all
// four. Null becomes an empty text, which moneyOrNull turns back into null.
QString plainPrice(const QVariant& v)
{
    if (v.isNull())
        return QString();
    const Money m = Money::fromUnits(v.toLongLong());
    // A discounted line's price has four decimals: kept, so the recalled line is the one parked.
    return m.rounded(2) == m ? plainCents(m) : m.toPlainText();
}

// Blank text and text that does not parse both give null. The caller decides what that means:
// price and cost are stored as null, the amount as 0.
QVariant moneyOrNull(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    const auto m = Money::parse(text);
    return m ? QVariant::fromValue(*m) : QVariant();
}

QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

} // namespace

HoldSlots tillHoldSlots(Database& db) { return HoldSlots(db, QStringLiteral("BeklemeTablo%1")); }

QList<HeldRow> cartAsHeldRows(const Database& db)
{
    QSqlQuery q = db.select(QStringLiteral("SELECT \"UrunNo\", \"SatisNo\", \"UrunAdi\", \"BirimAdedi\", "
                                           "\"UrunAciklamasi\", \"BirimSatisFiyati\", \"UrunSatisTutari\", "
                                           "\"AlisFiyati\" FROM \"GeciciSatilanUrunler\" ORDER BY \"UrunSatisNo\""));
    QList<HeldRow> rows;
    while (q.next()) {
        HeldRow r;
        // Index n is column Alan(n+1). A null product number is written as "0", so it comes back
        // as a line of no product.
        r[0] = q.value(0).isNull() ? QStringLiteral("0") : q.value(0).toString();
        r[2] = q.value(1).toString();
        r[3] = q.value(2).toString();
        r[4] = q.value(3).toString();
        r[5] = q.value(4).toString();
        r[6] = plainPrice(q.value(5));
        r[7] = plainCents(Money::fromUnits(q.value(6).toLongLong()));
        r[8] = q.value(7).isNull() ? QString() : Money::fromUnits(q.value(7).toLongLong()).toPlainText();
        rows.append(r);
    }
    return rows;
}

bool parkTill(Database& db, int slot)
{
    const QList<HeldRow> rows = cartAsHeldRows(db);
    // Returns before the slot is touched, so parking an empty cart changes nothing.
    if (rows.isEmpty())
        return false;
    tillHoldSlots(db).park(slot, rows, [&db] { TillCart::clear(db); });
    return true;
}

int recallTill(Database& db, int slot)
{
    const QList<HeldRow> held = tillHoldSlots(db).recall(slot, [&db](const QList<HeldRow>& rows) {
        TillCart::clear(db);
        // The lines belong to the sale the till builds now, under its receipt number.
        const qint64 number = TillCart::lineReceiptNumber(db);
        for (const HeldRow& r : rows) {
            db.insert(Cart, {{QStringLiteral("SatisNo"), number},
                             {QStringLiteral("UrunNo"), r[0].toLongLong()},
                             {QStringLiteral("UrunAdi"), textOrNull(r[3])},
                             {QStringLiteral("UrunAciklamasi"), textOrNull(r[5])},
                             {QStringLiteral("BirimAdedi"), r[4].toLongLong()},
                             {QStringLiteral("BirimSatisFiyati"), moneyOrNull(r[6])},
                             {QStringLiteral("UrunSatisTutari"),
                              moneyOrNull(r[7]).isNull() ? QVariant::fromValue(Money()) : moneyOrNull(r[7])},
                             {QStringLiteral("AlisFiyati"), moneyOrNull(r[8])}});
        }
    });
    return int(held.size());
}
