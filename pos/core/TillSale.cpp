#include "TillSale.h"

#include "Database.h"
#include "Settings.h"
#include "TillCredit.h"
#include "TillNumbers.h"
#include "TrText.h"

namespace {

QVariant money(const Money& m) { return QVariant::fromValue(m); }

struct CartLine
{
    qint64 product = 0;
    QVariant name, barcode;
    qint64 quantity = 0;
    std::optional<Money> price, amount, cost;
};

std::optional<Money> moneyOrEmpty(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return Money::fromUnits(v.toLongLong());
}

QVariant orNull(const std::optional<Money>& m) { return m ? money(*m) : QVariant(); }

} // namespace

std::optional<Money> saleBox(const QString& text, const AmountInput::Rule& rule, const QString& what)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const AmountInput::Reading r = AmountInput::read(text, rule);
    if (!r)
        throw DataError(QStringLiteral("%1 okunamadı: %2").arg(what, text));
    return r.value;
}

bool debitsCustomer(const SaleInput& in)
{
    return in.kind == TillPaymentKind::Veresiye || (in.kind == TillPaymentKind::CokluOdeme && in.splitDebt.has_value());
}

QList<qint64> customersNamed(const Database& db, const QString& name, int limit)
{
    QVariantList binds;
    const QString where =
        Filter().eq(QStringLiteral("AdiSoyadi"), name).toSql(db.table(QStringLiteral("Musteriler")), binds);
    binds << limit;
    QSqlQuery q = db.select(
        QStringLiteral("SELECT \"MusteriNo\" FROM \"Musteriler\" WHERE %1 ORDER BY \"MusteriNo\" LIMIT ?").arg(where),
        binds);
    QList<qint64> found;
    while (q.next())
        found.append(q.value(0).toLongLong());
    return found;
}

// The steps of a sale, in the order completeSale takes them, each writing its own table.
namespace {

// The sale's amounts as the till's boxes read them.
struct SaleAmounts
{
    bool split = false;
    Money discount;
    std::optional<Money> cash, card, debt; // the split parts; none outside a split
    Money debit;                           // what the customer's balance grows by
};

SaleAmounts saleAmounts(const SaleInput& in)
{
    SaleAmounts a;
    a.split = in.kind == TillPaymentKind::CokluOdeme;
    a.discount = in.discount.value_or(Money());
    if (a.split) {
        a.cash = in.splitCash;
        a.card = in.splitCard;
        a.debt = in.splitDebt;
    }
    a.debit = in.kind == TillPaymentKind::Veresiye ? in.total : a.debt.value_or(Money());
    return a;
}

// The customer a sale on account debits, as stored before the sale.
struct Debtor
{
    qint64 number = 0;
    QString name;
    Money balanceBefore;
};

// The customer by the number the till kept; a name alone never picks a customer here. Nothing
// for a sale that debits no one.
std::optional<Debtor> debtorOf(const Database& db, const SaleInput& in)
{
    if (!debitsCustomer(in))
        return std::nullopt;
    QSqlQuery c;
    if (in.customer)
        c = db.select(QStringLiteral("SELECT \"AdiSoyadi\", coalesce(\"ToplamBorc\", 0) FROM \"Musteriler\" WHERE "
                                     "\"MusteriNo\" = ?"),
                      {*in.customer});
    if (!in.customer || !c.next())
        throw DataError(in.kind == TillPaymentKind::Veresiye ? OnAccountNeedsCustomer : SplitNeedsCustomer);
    Debtor d{*in.customer, c.value(0).toString(), Money::fromUnits(c.value(1).toLongLong())};
    c.finish();
    return d;
}

// What every step of one sale writes from.
struct Sale
{
    const SaleInput& in;
    SaleAmounts amounts;
    QDateTime now;
    qint64 number = 0;
    std::optional<Debtor> debtor;

    QDate today() const { return now.date(); }
    qint64 customer() const { return debtor ? debtor->number : 0; }
};

qint64 takeReceiptNumber(Database& db)
{
    const qint64 number = nextTillReceiptNumber(db);
    // Written before any table: a number once given is never given again, even when a later step
    // fails and the sale is rolled back.
    Settings::write(Ayar::SonSatisNo, QString::number(number));
    // And in the file with the sale: a receipt later returned whole leaves no row with its number,
    // and the setting alone can be lost.
    rememberGiven(db, Ayar::SonSatisNo, number);
    return number;
}

QList<CartLine> cartLines(const Database& db)
{
    QList<CartLine> lines;
    QSqlQuery q = db.select(QStringLiteral("SELECT \"UrunNo\", \"UrunAdi\", \"barkod\", \"BirimAdedi\", "
                                           "\"BirimSatisFiyati\", \"UrunSatisTutari\", \"AlisFiyati\" FROM "
                                           "\"GeciciSatilanUrunler\" ORDER BY \"UrunSatisNo\""));
    while (q.next()) {
        CartLine l;
        l.product = q.value(0).toLongLong();
        l.name = q.value(1);
        l.barcode = q.value(2);
        l.quantity = q.value(3).toLongLong();
        l.price = moneyOrEmpty(q.value(4));
        l.amount = moneyOrEmpty(q.value(5));
        l.cost = moneyOrEmpty(q.value(6));
        lines.append(l);
    }
    return lines;
}

// The receipt row, Satislar.
void writeReceipt(Database& db, const Sale& sale, const QList<CartLine>& lines)
{
    Money costOfSale;
    for (const CartLine& l : lines)
        costOfSale += l.cost.value_or(Money()) * l.quantity;
    const SaleInput& in = sale.in;
    db.insert(QStringLiteral("Satislar"),
              {{QStringLiteral("SatisNo"), sale.number},
               {QStringLiteral("SatisTarihi"), sale.today()},
               {QStringLiteral("SatisSaati"),
                TrText::shortDate(TrText::timeOnlyDate()) + QLatin1Char(' ') + TrText::longTime(sale.now.time())},
               {QStringLiteral("ToplamTutar"), money(in.total)},
               {QStringLiteral("AlisFiyati"), money(costOfSale)},
               {QStringLiteral("Kazanc"), money(sale.amounts.discount)},
               {QStringLiteral("MusteriAdi"), in.note},
               {QStringLiteral("MusteriNo"), sale.customer()},
               {QStringLiteral("SatisTipi"), satisTipi(in.kind)},
               {QStringLiteral("KullaniciAdi"), in.userName},
               {QStringLiteral("KullaniciTipi"), in.userType}});
}

// The product's stock less the line, and its movement. A product deleted meanwhile: the sale line
// stays, no stock or movement is made up.
void bookStock(Database& db, const Sale& sale, const CartLine& l)
{
    if (l.product <= 0)
        return;
    const QVariant stock =
        db.scalar(QStringLiteral("SELECT coalesce(\"StoktakiBirimMiktari\", 0) FROM \"Urunler\" WHERE \"UrunNo\" = ?"),
                  {l.product});
    if (!stock.isValid() || stock.isNull())
        return;
    const Money after = Money::fromUnits(stock.toLongLong()) - Money::fromInt(l.quantity);
    db.update(QStringLiteral("Urunler"), {{QStringLiteral("StoktakiBirimMiktari"), money(after)}},
              Filter().eq(QStringLiteral("UrunNo"), l.product));
    db.insert(QStringLiteral("UrunHareketleri"), {{QStringLiteral("Tarih"), sale.today()},
                                                  {QStringLiteral("UrunAdi"), l.name},
                                                  {QStringLiteral("UrunNo"), l.product},
                                                  {QStringLiteral("Giris"), money(Money())},
                                                  {QStringLiteral("Cikis"), money(Money::fromInt(l.quantity))},
                                                  {QStringLiteral("Bakiye"), money(after)},
                                                  {QStringLiteral("Ekleyen"), sale.in.userName},
                                                  {QStringLiteral("Saat"), sale.now.time()},
                                                  {QStringLiteral("AlisFiyati"), money(l.cost.value_or(Money()))},
                                                  {QStringLiteral("SatisFiyati"), orNull(l.price)}});
}

// A sale line, SatilanUrunler, then its product's stock and movement.
void writeLine(Database& db, const Sale& sale, const CartLine& l)
{
    db.insert(QStringLiteral("SatilanUrunler"),
              {{QStringLiteral("SatisNo"), sale.number},
               {QStringLiteral("UrunNo"), l.product},
               {QStringLiteral("barkod"), l.barcode},
               {QStringLiteral("UrunAdi"), l.name},
               {QStringLiteral("BirimAdedi"), money(Money::fromInt(l.quantity))},
               {QStringLiteral("UrunSatisTutari"), orNull(l.amount)},
               {QStringLiteral("BirimSatisFiyati"), orNull(l.price)},
               {QStringLiteral("BirimAlisFiyati"), orNull(l.cost)},
               {QStringLiteral("SatisTarihi"), sale.today()},
               {QStringLiteral("MusteriNo"), sale.customer()},
               {QStringLiteral("MusteriAdi"), sale.debtor ? sale.in.customerName : QStringLiteral("Müşteri")}});
    bookStock(db, sale, l);
}

void debitCustomer(Database& db, const Sale& sale)
{
    db.update(QStringLiteral("Musteriler"),
              {{QStringLiteral("ToplamBorc"), money(sale.debtor->balanceBefore + sale.amounts.debit)}},
              Filter().eq(QStringLiteral("MusteriNo"), sale.customer()));
}

// What a split puts in the kind's column: its part of the kind, nothing where the split has no part.
Money splitPart(const SaleAmounts& a, TillPaymentKind kind)
{
    switch (kind) {
    case TillPaymentKind::Nakit: return a.cash.value_or(Money());
    case TillPaymentKind::Kart: return a.card.value_or(Money());
    case TillPaymentKind::Veresiye: return a.debt.value_or(Money());
    default: return Money();
    }
}

// The payment row, satisHareketleri: a split by its parts, any other kind its total alone in its
// own column.
void writePayment(Database& db, const Sale& sale)
{
    const SaleInput& in = sale.in;
    const SaleAmounts& a = sale.amounts;
    RowValues row{{QStringLiteral("tarih"), sale.today()},
                  {QStringLiteral("DetayliTarih"), sale.now.time()},
                  {QStringLiteral("deger"), 1},
                  {QStringLiteral("satisNo"), QString::number(sale.number)}};
    for (const TillPayment& p : tillPayments())
        if (p.column)
            row.append({QString::fromLatin1(p.column), money(a.split             ? splitPart(a, p.kind)
                                                             : in.kind == p.kind ? in.total
                                                                                 : Money())});
    row << RowValues{{QStringLiteral("indirim"), money(a.discount)},
                     {QStringLiteral("alinanPara"), money(Money())},
                     {QStringLiteral("paraUstu"), money(Money())},
                     {QStringLiteral("KullaniciTuru"), in.userType},
                     {QStringLiteral("KullaniciAdi"), in.userName}};
    db.insert(QStringLiteral("satisHareketleri"), row);
}

// `note` as the receipt row keeps it: the movement tells the note the receipt shows.
QString movementDescription(const Sale& sale, const QString& note)
{
    const SaleAmounts& a = sale.amounts;
    const QString r = QString::number(sale.number);
    QString description;
    if (a.split) {
        description = r + QStringLiteral(" nolu fişe ait ürünler, Bölünmüş Ödeme");
        if (a.cash || a.card)
            description += QStringLiteral(", NAKİT:") + a.cash.value_or(Money()).toText() + QStringLiteral(", KART:") +
                           a.card.value_or(Money()).toText() + QStringLiteral(", BORÇ:") + a.debit.toText();
        if (!note.isEmpty())
            description += QStringLiteral(", Not: ") + note;
    } else {
        description = r + QStringLiteral(" nolu fişe ait ürünler.");
        if (!note.isEmpty())
            description += QStringLiteral(" NOT: ") + note;
    }
    return description;
}

// The customer's account movement, cariHareketleri, with the balance before the sale.
void writeAccountMovement(Database& db, const Sale& sale)
{
    const SaleInput& in = sale.in;
    db.insert(
        QStringLiteral("cariHareketleri"),
        {{QStringLiteral("Tarih"), sale.today()},
         {QStringLiteral("DetayliTarih"), sale.now},
         {QStringLiteral("SatisNo"), QString::number(sale.number)},
         {QStringLiteral("Borc"), money(sale.amounts.debit)},
         {QStringLiteral("Alacak"), money(Money())},
         {QStringLiteral("islemTipi"), QStringLiteral("Borç")},
         {QStringLiteral("HareketTipi"), TillSaleMovement},
         {QStringLiteral("Bakiye"), money(sale.debtor->balanceBefore)},
         {QStringLiteral("Aciklama"),
          movementDescription(sale, db.storedText(QStringLiteral("Satislar"), QStringLiteral("MusteriAdi"), in.note))},
         {QStringLiteral("MusteriAdi"), sale.debtor->name},
         {QStringLiteral("MusteriNo"), QString::number(sale.customer())},
         {QStringLiteral("KullaniciTuru"), in.userType},
         {QStringLiteral("KullaniciAdi"), in.userName}});
}

} // namespace

CompletedSale completeSale(Database& db, const SaleInput& in, const QDateTime& now)
{
    // Every box is read before the transaction opens: a box that does not read stores nothing.
    const SaleAmounts amounts = saleAmounts(in);

    Transaction t(db);
    const std::optional<Debtor> debtor = debtorOf(db, in);
    const Sale sale{in, amounts, now, takeReceiptNumber(db), debtor};
    const QList<CartLine> lines = cartLines(db);
    writeReceipt(db, sale, lines);
    for (const CartLine& line : lines)
        writeLine(db, sale, line);
    if (debtor)
        debitCustomer(db, sale);
    writePayment(db, sale);
    if (debtor)
        writeAccountMovement(db, sale);
    // The cart goes in the same transaction: a stored sale can never be stored twice.
    db.remove(QStringLiteral("GeciciSatilanUrunler"), Filter());
    // So does the credit it was sold against: never used twice, never lost by a sale that failed.
    if (!in.exchangeCredit.isZero())
        TillCredit::useUp(db);
    t.commit();
    return {sale.number, sale.customer()};
}
