/*
 * Reads, validates and writes rows of Urunler and books their stock changes in UrunHareketleri.
 * Lookups and searches share one query helper that returns the lowest matching UrunNo. A save
 * normalises the barcode and name, runs the box checks, then tests the barcode for duplicates, and
 * only after that opens the transaction that writes product and movements. Amounts stay text until
 * the checks have accepted them, because the later conversion relies on that. Refusals come back
 * as a message and the box to focus, not as exceptions.
 */
#include "ProductRecord.h"

#include "AmountInput.h"

#include "Database.h"
#include "FieldValue.h"
#include "Filter.h"

#include <QSqlQuery>

namespace ProductRecord {

namespace {

const QString Products = QStringLiteral("Urunler");
const QString Movements = QStringLiteral("UrunHareketleri");
const QString FirstBarcode = QStringLiteral("70000001");

const QString TooShort =
    QStringLiteral("Lütfen Geçerli Bir BARKOD No Giriniz. En az üç basamaklı olmalı, Örn. ( 100 )");
const QString NoName = QStringLiteral("Lütfen Stok Adını Giriniz.");
const QString NoCost = QStringLiteral("Lütfen Alış Fiyatını Giriniz.");
const QString NoPrice = QStringLiteral("Lütfen Satış Fiyatını Giriniz.");
const QString NotANumber = QStringLiteral("Lütfen geçerli bir değer giriniz.");
const QString BarcodeTaken =
    QStringLiteral("Aynı Barkod ile başka ürün Mevcut, Lütfen barkodu değiştirip tekrar deneyiniz.");
const QString ProductGone = QStringLiteral("Bu Ürün Kayıtlı Değil.");
const QString Added = QStringLiteral("Yeni Stok Kaydedildi.");
const QString Updated = QStringLiteral("Stok Başarıyla Güncellendi.");

QVariant money(Money m) { return QVariant::fromValue(m); }

// Runs the filter over Urunler and turns the first row into a Product, or returns nullopt when no
// row matches. ORDER BY "UrunNo" makes the pick repeatable when several products match: the lowest
// number wins.
std::optional<Product> first(Database& db, const Filter& where)
{
    const Table& t = db.table(Products);
    QVariantList binds;
    // toSql fills binds while the text is built, so this must come before the select that passes
    // them on.
    const QString sql = QStringLiteral("SELECT \"UrunNo\", \"SeriNumarasi\", \"UrunAdi\", \"StoktakiBirimMiktari\", "
                                       "\"BirimAlisFiyati\", \"BirimSatisFiyati\", \"BirimSatisFiyati2\", \"GrupAdi\" "
                                       "FROM \"Urunler\" WHERE %1 ORDER BY \"UrunNo\" LIMIT 1")
                            .arg(where.toSql(t, binds));
    QSqlQuery q = db.select(sql, binds);
    if (!q.next())
        return std::nullopt;
    // The index must match the column's place in the SELECT list, and the name must be that same
    // column, since its definition steers the conversion.
    const auto moneyAt = [&](int i, const char* column) {
        return FieldValue::asMoney(t.column(QString::fromLatin1(column)), q.value(i));
    };
    Product p;
    p.urunNo = q.value(0).toLongLong();
    p.seriNumarasi = q.value(1).toString();
    p.urunAdi = q.value(2).toString();
    // A NULL stock stays an empty optional, so callers can tell it from a stock of 0.
    if (!q.value(3).isNull())
        p.stock = moneyAt(3, "StoktakiBirimMiktari");
    p.cost = moneyAt(4, "BirimAlisFiyati");
    p.price1 = moneyAt(5, "BirimSatisFiyati");
    p.price2 = moneyAt(6, "BirimSatisFiyati2");
    p.grupAdi = q.value(7).toString();
    return p;
}

struct Refusal
{
    QString message;
    Box box;
};

// The record's number boxes take free text: a "." groups thousands ("1.234,50", a stock shown
// as "12.500"), never a decimal point, so "1.5" is refused rather than stored as 15. No price,
// cost or stock is below 0.
constexpr AmountInput::Rule NumberBox{AmountInput::Sign::NotNegative, false, true};

// The four checks of the window, in their order, then every number box that is not a number.
std::optional<Refusal> check(const Entry& e)
{
    // Measured on the barcode as the column stores it: "99" is refused, "100" passes.
    if (e.barcode.size() < 3)
        return Refusal{TooShort, Box::Barcode};
    if (e.name.isEmpty())
        return Refusal{NoName, Box::Name};
    if (e.cost.isEmpty())
        return Refusal{NoCost, Box::Cost};
    if (e.price1.isEmpty())
        return Refusal{NoPrice, Box::Price1};
    // The list order decides which box is reported when several hold bad numbers, as the loop
    // stops at the first.
    const QList<QPair<const QString*, Box>> numbers{{&e.cost, Box::Cost},         {&e.price1, Box::Price1},
                                                    {&e.price2, Box::Price2},     {&e.stockIn, Box::StockIn},
                                                    {&e.stockOut, Box::StockOut}, {&e.stock, Box::Stock}};
    for (const auto& [text, box] : numbers) {
        // The stock box counts only in an update; an add books the in box alone.
        if (box == Box::Stock && !e.update)
            continue;
        // Only price2 and the stock boxes can be empty here; cost and price1 were refused above.
        // An empty box is accepted.
        if (text->isEmpty())
            continue;
        // Must use the same rule as number(), or a text accepted here could fail to convert there.
        const AmountInput::Reading r = AmountInput::read(*text, NumberBox);
        // Text that is no number gets this window's own message; any other fault keeps the wording
        // the reader supplies.
        if (!r)
            return Refusal{r.fault == AmountInput::Fault::NotANumber ? NotANumber : r.message, box};
    }
    return std::nullopt;
}

// An empty box counts as zero. The result is dereferenced unchecked, so call this only on boxes
// that check() has accepted; an add leaves the stock box unchecked and must not pass it here.
Money number(const QString& text) { return text.isEmpty() ? Money() : *AmountInput::read(text, NumberBox).value; }

// Books one movement, in the caller's transaction. The balance is the stock after this booking,
// and the side not moved is passed as a zero Money. Name, user and prices are copied from the
// entry, so the movement records them as they were at the save.
void addMovement(Database& db, const Entry& e, qint64 urunNo, Money in, Money out, Money balance, const QDateTime& now)
{
    db.insert(Movements, {{QStringLiteral("Tarih"), now.date()},
                          {QStringLiteral("UrunAdi"), e.name},
                          {QStringLiteral("UrunNo"), urunNo},
                          {QStringLiteral("Giris"), money(in)},
                          {QStringLiteral("Cikis"), money(out)},
                          {QStringLiteral("Bakiye"), money(balance)},
                          {QStringLiteral("Ekleyen"), e.user},
                          {QStringLiteral("Saat"), now.time()},
                          {QStringLiteral("AlisFiyati"), money(number(e.cost))},
                          {QStringLiteral("SatisFiyati"), money(number(e.price1))}});
}

// An update passes its own UrunNo as except, otherwise a product keeping its barcode would collide
// with itself. An add passes 0, which excludes nothing.
bool barcodeTaken(Database& db, const QString& barcode, qint64 except)
{
    Filter f;
    f.eq(QStringLiteral("SeriNumarasi"), barcode);
    if (except > 0)
        f.add(QStringLiteral("UrunNo"), Op::Ne, except);
    return db.exists(Products, f);
}

} // namespace

std::optional<Product> byBarcode(Database& db, const QString& barcode)
{
    return first(db, Filter().eq(QStringLiteral("SeriNumarasi"), barcode));
}

std::optional<Product> byNumber(Database& db, qint64 urunNo)
{
    return first(db, Filter().eq(QStringLiteral("UrunNo"), urunNo));
}

SaveResult save(Database& db, const Entry& given, const QDateTime& now)
{
    // The barcode and the name as the product keeps them: checked and compared so.
    Entry e = given;
    e.barcode = db.storedText(Products, QStringLiteral("SeriNumarasi"), given.barcode);
    e.name = db.storedText(Products, QStringLiteral("UrunAdi"), given.name);
    SaveResult r;
    if (const auto refusal = check(e)) {
        r.message = refusal->message;
        r.focus = refusal->box;
        return r;
    }
    // Unique among all products, on update too: a barcode two products share makes the till's
    // lookup pick one of them at random.
    if (barcodeTaken(db, e.barcode, e.update ? e.urunNo : 0)) {
        r.message = BarcodeTaken;
        r.focus = Box::Barcode;
        return r;
    }
    const Money price1 = number(e.price1);
    // An empty second price takes the first: price1 12,50 with price2 blank stores 12,50 in both
    // columns. A typed 0 is kept as 0.
    const RowValues prices{
        {QStringLiteral("BirimAlisFiyati"), money(number(e.cost))},
        {QStringLiteral("BirimSatisFiyati"), money(price1)},
        {QStringLiteral("BirimSatisFiyati2"), money(e.price2.isEmpty() ? price1 : number(e.price2))}};

    // Every write below belongs to this transaction and lasts only if commit() is reached.
    Transaction t(db);
    if (!e.update) {
        const Money in = number(e.stockIn);
        RowValues row{{QStringLiteral("SeriNumarasi"), e.barcode},
                      {QStringLiteral("UrunAdi"), e.name},
                      {QStringLiteral("StoktakiBirimMiktari"), money(in)}};
        row += prices;
        // The product goes in first because its movement needs the UrunNo the insert returns.
        r.urunNo = db.insert(Products, row);
        // A blank in box adds the product with stock 0 and no movement; a typed 0 does book one.
        if (!e.stockIn.isEmpty())
            addMovement(db, e, r.urunNo, in, Money(), in, now);
        r.message = Added;
    } else {
        r.urunNo = e.urunNo;
        Money stock;
        if (!e.stock.isEmpty()) {
            // The bookings run on from the stock box, in before out, and each movement carries the
            // running balance. With stock 10, in 5 and out 3, the first movement shows 15, the
            // second 12, and 12 is stored.
            stock = number(e.stock);
            if (!e.stockIn.isEmpty()) {
                stock += number(e.stockIn);
                addMovement(db, e, e.urunNo, number(e.stockIn), Money(), stock, now);
            }
            if (!e.stockOut.isEmpty()) {
                stock -= number(e.stockOut);
                addMovement(db, e, e.urunNo, Money(), number(e.stockOut), stock, now);
            }
            r.stock = stock.toPlainText();
        }
        RowValues row{{QStringLiteral("SeriNumarasi"), e.barcode},
                      {QStringLiteral("UrunAdi"), e.name},
                      {QStringLiteral("StoktakiBirimMiktari"), money(stock)}};
        row += prices;
        // A product deleted since it was loaded: its movements go back with the transaction
        // rather than standing for a product that is not there.
        if (db.update(Products, row, Filter().eq(QStringLiteral("UrunNo"), e.urunNo)) == 0) {
            // Clears the product number and stock already filled in above, so the refusal carries
            // only its message and focus.
            r = SaveResult();
            r.message = ProductGone;
            r.focus = Box::Barcode;
            return r;
        }
        r.message = Updated;
    }
    t.commit();
    // Set after the commit, so a result marked saved always stands for written rows.
    r.saved = true;
    return r;
}

// Adds 1 to the last barcode as a number: "70000041" gives "70000042". Leading zeros are lost on
// the way, so "0099" gives "100". The result is not checked against existing products; save() does
// that.
std::optional<QString> nextBarcode(Database& db, const QString& lastDrawn, QString* error)
{
    if (!db.exists(Products) || lastDrawn.isEmpty())
        return FirstBarcode;
    bool ok = false;
    const qint64 last = lastDrawn.toLongLong(&ok);
    // The largest qint64 is refused along with non-numeric text, because adding 1 to it would
    // overflow. The error pointer may be null.
    if (!ok || last == std::numeric_limits<qint64>::max()) {
        if (error)
            *error = QStringLiteral("'%1' geçerli bir tam sayı değil.").arg(lastDrawn);
        return std::nullopt;
    }
    return QString::number(last + 1);
}

// The column name goes straight into the filter, so it must be one of Urunler's.
SearchResult search(Database& db, const QString& column, const QString& text)
{
    SearchResult r;
    // The whole-text match is tried first, so "100" finds the product with exactly that barcode
    // even when "1001" contains it too.
    if (const auto exact = first(db, Filter().eq(column, text))) {
        r.kind = SearchResult::Kind::Exact;
        r.barcode = exact->seriNumarasi;
        return r;
    }
    const Filter contains = Filter().contains(column, text);
    const qint64 n = db.count(Products, contains);
    // No match leaves the kind at its default, None, with an empty barcode.
    if (n == 0)
        return r;
    if (n > 1) {
        // The barcode stays empty here, as no single product was settled on.
        r.kind = SearchResult::Kind::Many;
        return r;
    }
    r.kind = SearchResult::Kind::One;
    r.barcode = first(db, contains)->seriNumarasi;
    return r;
}

} // namespace ProductRecord
