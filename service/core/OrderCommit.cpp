#include "OrderCommit.h"

#include "CounterLines.h"
#include "CustomerPhone.h"
#include "DataModel.h"
#include "Numbering.h"
#include "Settings.h"
#include "TrText.h"

namespace {

QVariant money(const Money& m) { return QVariant::fromValue(m); }

} // namespace

const char* printModeSetting(CommitKind kind)
{
    switch (kind) {
    case CommitKind::Nakit: return Ayar::NakitSatisFisi.name;
    case CommitKind::Kart: return Ayar::KrediKartSatisFisi.name;
    case CommitKind::Veresiye: return Ayar::VeresiyeSatisFisi.name;
    case CommitKind::TeslimAl: return Ayar::TamamlaSatisFisi.name;
    case CommitKind::CokluOdeme: return Ayar::CokluOdemeSatisFisi.name;
    }
    return Ayar::NakitSatisFisi.name;
}

QString islemTipi(CommitKind kind)
{
    switch (kind) {
    case CommitKind::Nakit: return QStringLiteral("Nakit");
    case CommitKind::Kart: return QStringLiteral("Kart");
    case CommitKind::Veresiye: return QStringLiteral("Veresiye");
    case CommitKind::TeslimAl: return QStringLiteral("Teslim Al");
    case CommitKind::CokluOdeme: return QStringLiteral("Çoklu Ödeme");
    }
    return QString();
}

QString orderInputProblem(const OrderInput& in)
{
    if (in.lineSum.isZero())
        return QStringLiteral("Üretim Yapılacak Hizmet Listeniz Boş.");
    if (in.name.isEmpty())
        return QStringLiteral("Müşteri Adı Boş Olamaz.");
    if (const QString phone = CustomerPhone::boxProblem(in.phone); !phone.isEmpty())
        return phone;
    // A box written as an amount that its rule refuses (too large, negative, "1.5") is told as
    // such; letters or an empty box get the box's own request.
    const auto refusedAmount = [](const AmountInput::Reading& r) { return !r && r.writtenAsAmount; };
    if (in.kind != CommitKind::TeslimAl && in.paidSwitch) {
        if (refusedAmount(in.received))
            return InvalidValueMessage;
        if (!in.received || *in.received.value <= Money())
            return QStringLiteral("Para Alındı olarak işaretlemişsiniz ama Tutar Yazmamışsınız. Tutar Sıfırdan "
                                  "büyük olmalıdır.");
    }
    // The crop quantity is written with the order: refuse a box that cannot be read before
    // anything is stored.
    if (refusedAmount(in.crop))
        return InvalidValueMessage;
    if (!in.crop)
        return QStringLiteral("Lütfen Önce Zelvak Miktarı Giriniz.");
    if (in.discount) {
        if (!*in.discount)
            return InvalidValueMessage;
        if (*in.discount->value > in.lineSum)
            return QStringLiteral("İndirim, fiş tutarından büyük olamaz.");
    }
    return QString();
}

Money counterTotal(Money lineSum, std::optional<Money> discount) { return discount ? lineSum - *discount : lineSum; }

qint64 nextOrderNumber(DataModel& model)
{
    Database& db = model.baglanti();
    if (!db.exists(QStringLiteral("uretim_hizmet")) && !db.exists(QStringLiteral("uretim_hizmet_iptal")))
        return FirstDocumentNumber;
    return nextDocumentNumber(db, Ayar::HizmetNo,
                              {{QStringLiteral("uretim_hizmet"), QStringLiteral("HizmetNo")},
                               {QStringLiteral("uretim_hizmet_iptal"), QStringLiteral("HizmetNo")}});
}

// The steps of an order, in the order commitOrder takes them, each writing its own table.
namespace {

// The order's amounts from the input's values.
struct OrderAmounts
{
    Money discount;
    Money total; // the lines' sum less the discount
    Money crop;
    std::optional<Money> cash, card, debt; // the parts by kind; none for a kind not paid
    Money owed;                            // what the order adds to the customer's balance
};

OrderAmounts orderAmounts(const OrderInput& in)
{
    OrderAmounts a;
    a.discount = in.discount ? *in.discount->value : Money();
    a.total = counterTotal(in.lineSum, a.discount);
    a.crop = *in.crop.value;
    a.cash = in.kind == CommitKind::Nakit        ? std::optional<Money>(a.total)
             : in.kind == CommitKind::CokluOdeme ? in.splitCash
                                                 : std::nullopt;
    a.card = in.kind == CommitKind::Kart         ? std::optional<Money>(a.total)
             : in.kind == CommitKind::CokluOdeme ? in.splitCard
                                                 : std::nullopt;
    a.debt = in.kind == CommitKind::Veresiye     ? std::optional<Money>(a.total)
             : in.kind == CommitKind::CokluOdeme ? in.splitDebt
                                                 : std::nullopt;
    a.owed = in.kind == CommitKind::TeslimAl ? a.total : a.debt.value_or(Money());
    return a;
}

// What every step of one order writes from.
struct Order
{
    const OrderInput& in;
    OrderAmounts amounts;
    QDateTime now;
    QDateTime delivery; // the promised moment, to the second
    qint64 number = 0;
    qint64 customer = 0;
    Money balance; // the customer's balance with the order
};

qint64 takeOrderNumber(DataModel& model)
{
    const qint64 number = nextOrderNumber(model);
    // Written before the order is: a crash after the commit can never give the number out again.
    Settings::write(Ayar::HizmetNo, QString::number(number));
    return number;
}

// The customer: the take-in key looks for the name and phone as typed, the others take the
// customer the lookup chose. The order's debt goes on the balance; a new customer is the row
// just written, with the debt as its balance.
void bookCustomer(Database& db, Order& order)
{
    const OrderInput& in = order.in;
    std::optional<qint64> customer;
    if (in.kind == CommitKind::TeslimAl) {
        const QVariant found = db.scalar(QStringLiteral("SELECT \"MusteriNo\" FROM \"Musteriler\" WHERE "
                                                        "\"AdiSoyadi\" = ? AND \"TelefonNumarasi\" = ? ORDER BY rowid "
                                                        "LIMIT 1"),
                                         {in.name, in.phone});
        if (!found.isNull())
            customer = found.toLongLong();
    } else if (bool ok = false; !in.customerNo.trimmed().isEmpty()) {
        const qint64 n = in.customerNo.trimmed().toLongLong(&ok);
        if (ok && db.exists(QStringLiteral("Musteriler"), Filter().eq(QStringLiteral("MusteriNo"), n)))
            customer = n;
    }
    const Money& owed = order.amounts.owed;
    if (customer) {
        if (!owed.isZero())
            db.execute(QStringLiteral("UPDATE \"Musteriler\" SET \"ToplamBorc\" = coalesce(\"ToplamBorc\", 0) + ? "
                                      "WHERE \"MusteriNo\" = ?"),
                       {owed.units(), *customer}, {QStringLiteral("Musteriler")});
    } else {
        customer = db.insert(QStringLiteral("Musteriler"), {{QStringLiteral("AdiSoyadi"), in.name},
                                                            {QStringLiteral("TelefonNumarasi"), in.phone},
                                                            {QStringLiteral("ToplamBorc"), money(owed)}});
    }
    order.customer = *customer;
    order.balance = Money::fromUnits(
        db.scalar(QStringLiteral("SELECT coalesce(\"ToplamBorc\", 0) FROM \"Musteriler\" WHERE \"MusteriNo\" = ?"),
                  {order.customer})
            .toLongLong());
}

// The order row, uretim_hizmet.
void writeOrder(Database& db, const Order& order, bool smsOn)
{
    const OrderInput& in = order.in;
    const OrderAmounts& a = order.amounts;
    RowValues row{{QStringLiteral("HizmetNo"), order.number},
                  {QStringLiteral("MusteriNo"), order.customer},
                  {QStringLiteral("MusteriAdi"), in.name},
                  {QStringLiteral("MusteriTelefon"), in.phone},
                  {QStringLiteral("ZelvakMiktari"), money(a.crop)},
                  {QStringLiteral("Tutar"), money(a.total)},
                  {QStringLiteral("indirim"), money(a.discount)},
                  {QStringLiteral("ParaAlindi"), in.kind == CommitKind::TeslimAl ? 0 : 1},
                  {QStringLiteral("islemTipi"), islemTipi(in.kind)},
                  {QStringLiteral("Hazir"), 0},
                  {QStringLiteral("Teslimat"), 0},
                  {QStringLiteral("VerilisTarihi"), order.now},
                  {QStringLiteral("Tarih"), order.now},
                  {QStringLiteral("TeslimatTarihi"), order.delivery},
                  {QStringLiteral("TamamlamaTarihi"), order.now.date().addDays(365)},
                  {QStringLiteral("KullaniciAdi"), in.userName},
                  {QStringLiteral("SMS"), in.kind == CommitKind::TeslimAl ? (smsOn ? 1 : 0) : 1},
                  {QStringLiteral("SiparisNotu"), in.note}};
    if (a.cash)
        row.append({QStringLiteral("nakit"), money(*a.cash)});
    if (a.card)
        row.append({QStringLiteral("kart"), money(*a.card)});
    if (a.debt)
        row.append({QStringLiteral("borc"), money(*a.debt)});
    db.insert(QStringLiteral("uretim_hizmet"), row);
}

// The operation lines, uretim_hizmette_islemler, in the counter's order.
void writeLines(Database& db, const Order& order)
{
    QSqlQuery lines = db.select(QStringLiteral("SELECT \"IslemAdi\", \"miktar\", \"fiyat\", \"tutar\" FROM "
                                               "\"gecici_uretim_hizmet\" ORDER BY rowid"));
    QList<RowValues> rows;
    while (lines.next())
        rows.append({{QStringLiteral("HizmetNo"), order.number},
                     {QStringLiteral("IslemAdi"), lines.value(0)},
                     {QStringLiteral("miktar"), money(Money::fromUnits(lines.value(1).toLongLong()))},
                     {QStringLiteral("fiyat"), money(Money::fromUnits(lines.value(2).toLongLong()))},
                     {QStringLiteral("tutar"), money(Money::fromUnits(lines.value(3).toLongLong()))},
                     {QStringLiteral("tarih"), order.now}});
    lines.finish();
    for (const RowValues& r : rows)
        db.insert(QStringLiteral("uretim_hizmette_islemler"), r);
}

// The business row: capacity booked and the end of the delivery queue.
void bookCapacity(Database& db, const Order& order)
{
    RowValues business{{QStringLiteral("DetaliSonRandevuTarihi"), TrText::dateTimeText(order.delivery)}};
    if (!order.in.priority) {
        business.append({QStringLiteral("SonRandevuTarihi"), order.in.deliveryDate});
        business.append({QStringLiteral("SonRandevuSaati"), order.delivery.time()});
    }
    db.update(QStringLiteral("Ureticiler"), business, Filter().eq(QStringLiteral("UreticiNo"), 1));
    db.execute(QStringLiteral("UPDATE \"Ureticiler\" SET \"ToplamKapasite\" = coalesce(\"ToplamKapasite\", 0) + ? "
                              "WHERE \"UreticiNo\" = 1"),
               {order.amounts.crop.units()}, {QStringLiteral("Ureticiler")});
}

QString movementDescription(const Order& order)
{
    const OrderAmounts& a = order.amounts;
    if (order.in.kind != CommitKind::CokluOdeme)
        return QString::number(order.number) + QStringLiteral(" nolu Hizmet.");
    QString description = QString::number(order.number) + QStringLiteral(" nolu Hizmet, Bölünmüş Ödeme");
    if (a.cash)
        description += QStringLiteral(", NAKİT:") + a.cash->toText();
    if (a.card)
        description += QStringLiteral(", KART:") + a.card->toText();
    if (a.debt)
        description += QStringLiteral(", BORÇ:") + a.debt->toText();
    return description;
}

// The customer's account movement, cariHareketleri, with the balance with the order.
void writeAccountMovement(Database& db, const Order& order)
{
    const OrderInput& in = order.in;
    const Money& total = order.amounts.total;
    db.insert(QStringLiteral("cariHareketleri"), {{QStringLiteral("Tarih"), order.now.date()},
                                                  {QStringLiteral("DetayliTarih"), order.now},
                                                  {QStringLiteral("SatisNo"), QString::number(order.number)},
                                                  {QStringLiteral("Borc"), money(total)},
                                                  {QStringLiteral("Alacak"), money(Money())},
                                                  {QStringLiteral("HizmetTutar"), money(total)},
                                                  {QStringLiteral("islemTipi"), islemTipi(in.kind)},
                                                  {QStringLiteral("HareketTipi"), QStringLiteral("Üretim Hizmet")},
                                                  {QStringLiteral("Aciklama"), movementDescription(order)},
                                                  {QStringLiteral("Bakiye"), money(order.balance)},
                                                  {QStringLiteral("MusteriAdi"), in.name},
                                                  {QStringLiteral("MusteriNo"), QString::number(order.customer)},
                                                  {QStringLiteral("KullaniciTuru"), in.userType},
                                                  {QStringLiteral("KullaniciAdi"), in.userName},
                                                  {QStringLiteral("ZelvakMiktari"), money(order.amounts.crop)}});
}

} // namespace

CommittedOrder commitOrder(DataModel& model, const OrderInput& given, const QDateTime& now)
{
    Database& db = model.baglanti();
    // The name and phone as the customer's row keeps them: checked, matched and copied so.
    OrderInput in = given;
    in.name = db.storedText(QStringLiteral("Musteriler"), QStringLiteral("AdiSoyadi"), given.name);
    in.phone = db.storedText(QStringLiteral("Musteriler"), QStringLiteral("TelefonNumarasi"), given.phone);
    // Refused here as well as at the key: nothing out of range reaches the arithmetic below.
    if (const QString problem = orderInputProblem(in); !problem.isEmpty())
        throw DataError(problem);
    const OrderAmounts amounts = orderAmounts(in);
    const bool smsOn = model.dataset(QStringLiteral("tableSMSAYARI")).integer(QStringLiteral("AKTIFLIK")) == 1;
    const QDateTime delivery = TrText::wall(
        in.deliveryDate, QTime(in.deliveryTime.hour(), in.deliveryTime.minute(), in.deliveryTime.second()));

    Transaction t(db);
    Order order{in, amounts, now, delivery, takeOrderNumber(model), 0, Money()};
    bookCustomer(db, order);
    writeOrder(db, order, smsOn);
    writeLines(db, order);
    bookCapacity(db, order);
    writeAccountMovement(db, order);
    // The counter's lines go in the same transaction: committed once, they can never be paid twice.
    db.remove(QStringLiteral("gecici_uretim_hizmet"), Filter());
    t.commit();
    return {order.number, order.customer};
}
