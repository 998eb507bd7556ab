#include "TillSale.h"

#include "Database.h"
#include "Settings.h"
#include "TillNumbers.h"
#include "TrText.h"

namespace {

QVariant money(const Money& m) { return QVariant::fromValue(m); }

// A part or discount box: empty means not used (and 0); anything else must read as an amount.
struct Box
{
    bool used = false;
    Money amount;
};

Box amountBox(const QString& text, const char* what)
{
    if (text.trimmed().isEmpty())
        return {};
    const auto m = Money::parse(text.trimmed());
    if (!m)
        throw DataError(QStringLiteral("%1 okunamadı: %2").arg(QString::fromUtf8(what), text));
    return {true, *m};
}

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

QString satisTipi(PaymentKind kind)
{
    switch (kind) {
    case PaymentKind::Nakit: return QStringLiteral("NAKIT");
    case PaymentKind::Kart: return QStringLiteral("KART");
    case PaymentKind::Veresiye: return QStringLiteral("VERESIYE");
    case PaymentKind::CokluOdeme: return QStringLiteral("COKLUODEME");
    case PaymentKind::Internet: return QStringLiteral("INTERNET");
    }
    return QString();
}

bool debitsCustomer(const SaleInput& in)
{
    return in.kind == PaymentKind::Veresiye ||
           (in.kind == PaymentKind::CokluOdeme && !in.splitDebt.trimmed().isEmpty());
}

QList<qint64> customersNamed(const Database& db, const QString& name, int limit)
{
    QVariantList binds;
    const QString where = Filter().eq(QStringLiteral("AdiSoyadi"), name).toSql(db.table(QStringLiteral("Musteriler")), binds);
    binds << limit;
    QSqlQuery q = db.select(
        QStringLiteral("SELECT \"MusteriNo\" FROM \"Musteriler\" WHERE %1 ORDER BY \"MusteriNo\" LIMIT ?").arg(where),
        binds);
    QList<qint64> found;
    while (q.next())
        found.append(q.value(0).toLongLong());
    return found;
}

CompletedSale completeSale(Database& db, const SaleInput& in, const QDateTime& now)
{
    const bool split = in.kind == PaymentKind::CokluOdeme;
    const Money discount = amountBox(in.discountText, "İndirim").amount;
    const Box cash = split ? amountBox(in.splitCash, "Nakit tutar") : Box();
    const Box card = split ? amountBox(in.splitCard, "Kart tutarı") : Box();
    const Box debtPart = split ? amountBox(in.splitDebt, "Borç tutarı") : Box();
    const bool debits = debitsCustomer(in);
    const Money debit = in.kind == PaymentKind::Veresiye ? in.total : debtPart.amount;
    const QDate today = now.date();

    Transaction t(db);
    CompletedSale result;

    // The customer by the number the till kept; a name alone never picks a customer here.
    QString customerName;
    Money balanceBefore;
    if (debits) {
        QSqlQuery c;
        if (in.customer)
            c = db.select(QStringLiteral("SELECT \"AdiSoyadi\", coalesce(\"ToplamBorc\", 0) FROM \"Musteriler\" WHERE "
                                         "\"MusteriNo\" = ?"),
                          {*in.customer});
        if (!in.customer || !c.next())
            throw DataError(in.kind == PaymentKind::Veresiye ? OnAccountNeedsCustomer : SplitNeedsCustomer);
        result.customer = *in.customer;
        customerName = c.value(0).toString();
        balanceBefore = Money::fromUnits(c.value(1).toLongLong());
        c.finish();
    }

    result.number = nextTillReceiptNumber(db);
    // Written before any table: a number once given is never given again, even when a later step
    // fails and the sale is rolled back.
    Settings::write(Ayar::SonSatisNo, QString::number(result.number));

    QList<CartLine> lines;
    {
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
    }

    Money costOfSale;
    for (const CartLine& l : lines)
        costOfSale += l.cost.value_or(Money()) * l.quantity;

    db.insert(QStringLiteral("Satislar"),
              {{QStringLiteral("SatisNo"), result.number},
               {QStringLiteral("SatisTarihi"), today},
               {QStringLiteral("SatisSaati"), TrText::shortDate(TrText::timeOnlyDate()) + QLatin1Char(' ') +
                                                  TrText::longTime(now.time())},
               {QStringLiteral("ToplamTutar"), money(in.total)},
               {QStringLiteral("AlisFiyati"), money(costOfSale)},
               {QStringLiteral("Kazanc"), money(discount)},
               {QStringLiteral("MusteriAdi"), in.note},
               {QStringLiteral("MusteriNo"), result.customer},
               {QStringLiteral("SatisTipi"), satisTipi(in.kind)},
               {QStringLiteral("KullaniciAdi"), in.userName},
               {QStringLiteral("KullaniciTipi"), in.userType}});

    for (const CartLine& l : lines) {
        db.insert(QStringLiteral("SatilanUrunler"),
                  {{QStringLiteral("SatisNo"), result.number},
                   {QStringLiteral("UrunNo"), l.product},
                   {QStringLiteral("barkod"), l.barcode},
                   {QStringLiteral("UrunAdi"), l.name},
                   {QStringLiteral("BirimAdedi"), money(Money::fromInt(l.quantity))},
                   {QStringLiteral("UrunSatisTutari"), orNull(l.amount)},
                   {QStringLiteral("BirimSatisFiyati"), orNull(l.price)},
                   {QStringLiteral("BirimAlisFiyati"), orNull(l.cost)},
                   {QStringLiteral("SatisTarihi"), today},
                   {QStringLiteral("MusteriNo"), result.customer},
                   {QStringLiteral("MusteriAdi"), debits ? in.customerName : QStringLiteral("Müşteri")}});
        if (l.product <= 0)
            continue;
        // A product deleted meanwhile: the sale line stays, no stock or movement is made up.
        const QVariant stock = db.scalar(
            QStringLiteral("SELECT coalesce(\"StoktakiBirimMiktari\", 0) FROM \"Urunler\" WHERE \"UrunNo\" = ?"),
            {l.product});
        if (!stock.isValid() || stock.isNull())
            continue;
        const Money after = Money::fromUnits(stock.toLongLong()) - Money::fromInt(l.quantity);
        db.update(QStringLiteral("Urunler"), {{QStringLiteral("StoktakiBirimMiktari"), money(after)}},
                  Filter().eq(QStringLiteral("UrunNo"), l.product));
        db.insert(QStringLiteral("UrunHareketleri"),
                  {{QStringLiteral("Tarih"), today},
                   {QStringLiteral("UrunAdi"), l.name},
                   {QStringLiteral("UrunNo"), l.product},
                   {QStringLiteral("Giris"), money(Money())},
                   {QStringLiteral("Cikis"), money(Money::fromInt(l.quantity))},
                   {QStringLiteral("Bakiye"), money(after)},
                   {QStringLiteral("Ekleyen"), in.userName},
                   {QStringLiteral("Saat"), now.time()},
                   {QStringLiteral("AlisFiyati"), money(l.cost.value_or(Money()))},
                   {QStringLiteral("SatisFiyati"), orNull(l.price)}});
    }

    if (debits)
        db.update(QStringLiteral("Musteriler"), {{QStringLiteral("ToplamBorc"), money(balanceBefore + debit)}},
                  Filter().eq(QStringLiteral("MusteriNo"), result.customer));

    const auto only = [&](PaymentKind k) { return money(in.kind == k ? in.total : Money()); };
    db.insert(QStringLiteral("satisHareketleri"),
              {{QStringLiteral("tarih"), today},
               {QStringLiteral("DetayliTarih"), now.time()},
               {QStringLiteral("deger"), 1},
               {QStringLiteral("satisNo"), QString::number(result.number)},
               {QStringLiteral("nakit"), split ? money(cash.amount) : only(PaymentKind::Nakit)},
               {QStringLiteral("kart"), split ? money(card.amount) : only(PaymentKind::Kart)},
               {QStringLiteral("borc"), split ? money(debtPart.amount) : only(PaymentKind::Veresiye)},
               {QStringLiteral("internet"), only(PaymentKind::Internet)},
               {QStringLiteral("indirim"), money(discount)},
               {QStringLiteral("alinanPara"), money(Money())},
               {QStringLiteral("paraUstu"), money(Money())},
               {QStringLiteral("KullaniciTuru"), in.userType},
               {QStringLiteral("KullaniciAdi"), in.userName}});

    if (debits) {
        const QString r = QString::number(result.number);
        QString description;
        if (split) {
            description = r + QStringLiteral(" nolu fişe ait ürünler, Bölünmüş Ödeme");
            if (cash.used || card.used)
                description += QStringLiteral(", NAKİT:") + cash.amount.toText() +
                               QStringLiteral(", KART:") + card.amount.toText() +
                               QStringLiteral(", BORÇ:") + debit.toText();
            if (!in.note.isEmpty())
                description += QStringLiteral(", Not: ") + in.note;
        } else {
            description = r + QStringLiteral(" nolu fişe ait ürünler.");
            if (!in.note.isEmpty())
                description += QStringLiteral(" NOT: ") + in.note;
        }
        db.insert(QStringLiteral("cariHareketleri"),
                  {{QStringLiteral("Tarih"), today},
                   {QStringLiteral("DetayliTarih"), now},
                   {QStringLiteral("SatisNo"), r},
                   {QStringLiteral("Borc"), money(debit)},
                   {QStringLiteral("Alacak"), money(Money())},
                   {QStringLiteral("islemTipi"), QStringLiteral("Borç")},
                   {QStringLiteral("HareketTipi"), TillSaleMovement},
                   {QStringLiteral("Bakiye"), money(balanceBefore)},
                   {QStringLiteral("Aciklama"), description},
                   {QStringLiteral("MusteriAdi"), customerName},
                   {QStringLiteral("MusteriNo"), QString::number(result.customer)},
                   {QStringLiteral("KullaniciTuru"), in.userType},
                   {QStringLiteral("KullaniciAdi"), in.userName}});
    }

    // The cart goes in the same transaction: a stored sale can never be stored twice.
    db.remove(QStringLiteral("GeciciSatilanUrunler"), Filter());
    t.commit();
    return result;
}
