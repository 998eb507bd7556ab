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
    const Money discount = in.discount ? *in.discount->value : Money();
    const Money total = counterTotal(in.lineSum, discount);
    const Money crop = *in.crop.value;
    const std::optional<Money> cash = in.kind == CommitKind::Nakit        ? std::optional<Money>(total)
                                      : in.kind == CommitKind::CokluOdeme ? in.splitCash
                                                                          : std::nullopt;
    const std::optional<Money> card = in.kind == CommitKind::Kart         ? std::optional<Money>(total)
                                      : in.kind == CommitKind::CokluOdeme ? in.splitCard
                                                                          : std::nullopt;
    const std::optional<Money> debt = in.kind == CommitKind::Veresiye     ? std::optional<Money>(total)
                                      : in.kind == CommitKind::CokluOdeme ? in.splitDebt
                                                                          : std::nullopt;
    // What the order adds to the customer's balance.
    const Money owed = in.kind == CommitKind::TeslimAl ? total : debt.value_or(Money());
    const bool smsOn = model.dataset(QStringLiteral("tableSMSAYARI")).integer(QStringLiteral("AKTIFLIK")) == 1;

    CommittedOrder result;
    Transaction t(db);
    result.number = nextOrderNumber(model);
    // Written before the order is: a crash after the commit can never give the number out again.
    Settings::write(Ayar::HizmetNo, QString::number(result.number));

    // The customer: the take-in key looks for the name and phone as typed, the others take the
    // customer the lookup chose. A new customer is the row just written.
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
    result.customer = *customer;
    const Money balance = Money::fromUnits(
        db.scalar(QStringLiteral("SELECT coalesce(\"ToplamBorc\", 0) FROM \"Musteriler\" WHERE \"MusteriNo\" = ?"),
                  {result.customer})
            .toLongLong());

    const QDateTime delivery = TrText::wall(
        in.deliveryDate, QTime(in.deliveryTime.hour(), in.deliveryTime.minute(), in.deliveryTime.second()));
    RowValues order{{QStringLiteral("HizmetNo"), result.number},
                    {QStringLiteral("MusteriNo"), result.customer},
                    {QStringLiteral("MusteriAdi"), in.name},
                    {QStringLiteral("MusteriTelefon"), in.phone},
                    {QStringLiteral("ZelvakMiktari"), money(crop)},
                    {QStringLiteral("Tutar"), money(total)},
                    {QStringLiteral("indirim"), money(discount)},
                    {QStringLiteral("ParaAlindi"), in.kind == CommitKind::TeslimAl ? 0 : 1},
                    {QStringLiteral("islemTipi"), islemTipi(in.kind)},
                    {QStringLiteral("Hazir"), 0},
                    {QStringLiteral("Teslimat"), 0},
                    {QStringLiteral("VerilisTarihi"), now},
                    {QStringLiteral("Tarih"), now},
                    {QStringLiteral("TeslimatTarihi"), delivery},
                    {QStringLiteral("TamamlamaTarihi"), now.date().addDays(365)},
                    {QStringLiteral("KullaniciAdi"), in.userName},
                    {QStringLiteral("SMS"), in.kind == CommitKind::TeslimAl ? (smsOn ? 1 : 0) : 1},
                    {QStringLiteral("SiparisNotu"), in.note}};
    if (cash)
        order.append({QStringLiteral("nakit"), money(*cash)});
    if (card)
        order.append({QStringLiteral("kart"), money(*card)});
    if (debt)
        order.append({QStringLiteral("borc"), money(*debt)});
    db.insert(QStringLiteral("uretim_hizmet"), order);

    // The lines, in the counter's order.
    QSqlQuery lines = db.select(QStringLiteral("SELECT \"IslemAdi\", \"miktar\", \"fiyat\", \"tutar\" FROM "
                                               "\"gecici_uretim_hizmet\" ORDER BY rowid"));
    QList<RowValues> rows;
    while (lines.next())
        rows.append({{QStringLiteral("HizmetNo"), result.number},
                     {QStringLiteral("IslemAdi"), lines.value(0)},
                     {QStringLiteral("miktar"), money(Money::fromUnits(lines.value(1).toLongLong()))},
                     {QStringLiteral("fiyat"), money(Money::fromUnits(lines.value(2).toLongLong()))},
                     {QStringLiteral("tutar"), money(Money::fromUnits(lines.value(3).toLongLong()))},
                     {QStringLiteral("tarih"), now}});
    lines.finish();
    for (const RowValues& r : rows)
        db.insert(QStringLiteral("uretim_hizmette_islemler"), r);

    // The business row: capacity booked and the end of the delivery queue.
    RowValues business{{QStringLiteral("DetaliSonRandevuTarihi"), TrText::dateTimeText(delivery)}};
    if (!in.priority) {
        business.append({QStringLiteral("SonRandevuTarihi"), in.deliveryDate});
        business.append({QStringLiteral("SonRandevuSaati"), delivery.time()});
    }
    db.update(QStringLiteral("Ureticiler"), business, Filter().eq(QStringLiteral("UreticiNo"), 1));
    db.execute(QStringLiteral("UPDATE \"Ureticiler\" SET \"ToplamKapasite\" = coalesce(\"ToplamKapasite\", 0) + ? "
                              "WHERE \"UreticiNo\" = 1"),
               {crop.units()}, {QStringLiteral("Ureticiler")});

    QString description = QString::number(result.number) + QStringLiteral(" nolu Hizmet.");
    if (in.kind == CommitKind::CokluOdeme) {
        description = QString::number(result.number) + QStringLiteral(" nolu Hizmet, Bölünmüş Ödeme");
        if (cash)
            description += QStringLiteral(", NAKİT:") + cash->toText();
        if (card)
            description += QStringLiteral(", KART:") + card->toText();
        if (debt)
            description += QStringLiteral(", BORÇ:") + debt->toText();
    }
    db.insert(QStringLiteral("cariHareketleri"), {{QStringLiteral("Tarih"), now.date()},
                                                  {QStringLiteral("DetayliTarih"), now},
                                                  {QStringLiteral("SatisNo"), QString::number(result.number)},
                                                  {QStringLiteral("Borc"), money(total)},
                                                  {QStringLiteral("Alacak"), money(Money())},
                                                  {QStringLiteral("HizmetTutar"), money(total)},
                                                  {QStringLiteral("islemTipi"), islemTipi(in.kind)},
                                                  {QStringLiteral("HareketTipi"), QStringLiteral("Üretim Hizmet")},
                                                  {QStringLiteral("Aciklama"), description},
                                                  {QStringLiteral("Bakiye"), money(balance)},
                                                  {QStringLiteral("MusteriAdi"), in.name},
                                                  {QStringLiteral("MusteriNo"), QString::number(result.customer)},
                                                  {QStringLiteral("KullaniciTuru"), in.userType},
                                                  {QStringLiteral("KullaniciAdi"), in.userName},
                                                  {QStringLiteral("ZelvakMiktari"), money(crop)}});

    // The counter's lines go in the same transaction: committed once, they can never be paid twice.
    db.remove(QStringLiteral("gecici_uretim_hizmet"), Filter());
    t.commit();
    return result;
}
