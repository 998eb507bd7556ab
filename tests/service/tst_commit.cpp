/*
 * Checks that an order is either refused with the right message or stored completely, with its
 * lines, customer, account movement and producer capacity in step. The first tests call
 * orderInputProblem and commitOrder directly on a hand-made OrderInput, with matching lines put
 * into gecici_uretim_hizmet beforehand, and then read the tables back. The later ones drive the
 * main window as an operator would, and follow the stored order on to the receipt, the intake SMS
 * and the messages. Each test builds its own TestEnv, so numbering starts afresh at 7000001, but
 * the overrides set on SmsGateway, PrinterState and ReportOutput are static and have to be taken
 * back by the test that sets them.
 */
#include "FakeGateway.h"
#include "Messages.h"
#include "OrderCommit.h"
#include "PdfText.h"
#include "PrinterState.h"
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "ServiceReceipt.h"
#include "Settings.h"
#include "SmsGateway.h"
#include "UnitGUVENLIK.h"
#include "Windows.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace {

// The fixed clock handed to the direct commits. The dates expected in commitKinds are worked out
// from it, so moving it means moving them too.
const QDateTime Now(QDate(2024, 1, 13), QTime(10, 0), Qt::UTC);

// Two counter lines worth 400 in all.
void counterLines(Database& db)
{
    // 50 × 6 = 300 and 50 × 2 = 100. input() states the same 400 as its lineSum; the two have to
    // be changed together.
    db.insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}, {"miktar", 50}, {"fiyat", 6}, {"tutar", 300}});
    db.insert("gecici_uretim_hizmet", {{"IslemAdi", "ELEME"}, {"miktar", 50}, {"fiyat", 2}, {"tutar", 100}});
}

// A box as the counter reads it.
AmountInput::Reading box(const QString& text) { return AmountInput::read(text, AmountInput::Price); }

// A valid order that each test then bends in one place. There is no discount, so the received 400
// equals the lines. The customer number stays unset, which leaves the commit to find or create the
// customer from name and phone.
OrderInput input(CommitKind kind)
{
    OrderInput in;
    in.kind = kind;
    in.lineSum = Money::fromInt(400);
    in.name = "ALİ VELİ";
    in.phone = "05321112233";
    in.crop = box("50");
    in.received = box("400");
    // Take-in is the one kind left unpaid here; the other kinds go through the checks on the
    // received amount.
    in.paidSwitch = kind != CommitKind::TeslimAl;
    in.deliveryDate = QDate(2024, 1, 15);
    in.deliveryTime = QTime(9, 40);
    return in;
}

// Gives the first row as column name to value and ignores further rows. With no row the map is
// empty, so a look-up yields an invalid value, which units() turns into -1 and toString() into an
// empty text: a missing row shows up as a failed comparison.
QVariantMap row(Database& db, const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q = db.select(sql, binds);
    QVariantMap m;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
    return m;
}

// Amounts come back from the database as whole ten-thousandths: 3500000 is 350. A null becomes -1,
// so a column never written can be told from a stored zero. The division drops fractions, 350,50
// would also read as 350, so use it for whole amounts only.
qint64 units(const QVariant& v) { return v.isNull() ? -1 : v.toLongLong() / 10000; }

} // namespace

class TestCommit : public QObject
{
    Q_OBJECT
private slots:
    // Each row names one field of the order, the text put into it and the message expected. An
    // empty message means that the value has to be accepted.
    void refusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // The value is not used for this row: refusals() sets the line sum to zero instead.
        QTest::newRow("no lines") << "lines"
                                  << ""
                                  << "Üretim Yapılacak Hizmet Listeniz Boş.";
        QTest::newRow("no name") << "name"
                                 << ""
                                 << "Müşteri Adı Boş Olamaz.";
        // "05" is what an untouched phone box holds, so it counts as empty and gets the message
        // for an empty phone, not the one about its length.
        QTest::newRow("phone at rest") << "phone"
                                       << "05"
                                       << "Müşteri Telefon Boş Olamaz.";
        QTest::newRow("ten digits") << "phone"
                                    << "0532111223"
                                    << "Müşteri Telefon Numarası 11 haneli olmalı.";
        // Eleven digits, so the length passes and only the beginning is wrong.
        QTest::newRow("starts with 5") << "phone"
                                       << "53211122334"
                                       << "Müşteri Telefon Numarası 05 ile başlamalı.";
        // Eleven characters are not enough, they have to be digits; the answer is the same as for
        // a wrong length.
        QTest::newRow("letters among 11") << "phone"
                                          << "0532ABC1234"
                                          << "Müşteri Telefon Numarası 11 haneli olmalı.";
        // Eleven characters to the eye but twelve QChars, since the emoji takes a surrogate pair:
        // 4 + 2 + 6. Neither way of counting may let it through.
        QTest::newRow("emoji among 11") << "phone" << QStringLiteral("0532\U0001F600111000")
                                        << "Müşteri Telefon Numarası 11 haneli olmalı.";
        // Ten ASCII digits and an Arabic-Indic five. QChar::isDigit() accepts that character, so a
        // check built on it would take this phone as eleven digits.
        QTest::newRow("another script's digits")
            << "phone" << QStringLiteral("0532111223\u0665") << "Müşteri Telefon Numarası 11 haneli olmalı.";
        QTest::newRow("paid but no amount")
            << "received"
            << "0"
            << "Para Alındı olarak işaretlemişsiniz ama Tutar Yazmamışsınız. Tutar Sıfırdan büyük olmalıdır.";
        // Letters in the received box get the same answer as a zero, not the general one for an
        // invalid value.
        QTest::newRow("paid, letters")
            << "received"
            << "on"
            << "Para Alındı olarak işaretlemişsiniz ama Tutar Yazmamışsınız. Tutar Sıfırdan büyük olmalıdır.";
        QTest::newRow("crop emptied") << "crop"
                                      << ""
                                      << "Lütfen Önce Zelvak Miktarı Giriniz.";
        // Text that holds no number is treated like an empty box; the "valid value" message is
        // kept for input that looks like a number but cannot be taken.
        QTest::newRow("crop in letters") << "crop"
                                         << "elli"
                                         << "Lütfen Önce Zelvak Miktarı Giriniz.";
        // A dot the box's keys never type: not 1234 kg.
        QTest::newRow("crop 1.234") << "crop"
                                    << "1.234"
                                    << "Lütfen geçerli bir değer giriniz.";
        // In ten-thousandths this would be about 10^20, beyond the 9.2 × 10^18 that a signed
        // 64-bit integer holds.
        QTest::newRow("crop beyond a column") << "crop"
                                              << "9999999999999999"
                                              << "Lütfen geçerli bir değer giriniz.";
        // 10^14 becomes 10^18 in ten-thousandths and would still fit 64 bits, so a check for
        // overflow alone would let it pass.
        QTest::newRow("crop of fifteen digits") << "crop"
                                                << "100000000000000"
                                                << "Lütfen geçerli bir değer giriniz.";
        // Every amount box takes ten whole digits at most, so that the sums of a lifetime fit.
        QTest::newRow("crop of fourteen nines") << "crop"
                                                << "99999999999999"
                                                << "Lütfen geçerli bir değer giriniz.";
        // The largest whole amount that is accepted, right at the edge of the ten-digit limit.
        QTest::newRow("crop of ten nines") << "crop"
                                           << "9999999999"
                                           << "";
        QTest::newRow("crop 1.5 pasted") << "crop"
                                         << "1.5"
                                         << "Lütfen geçerli bir değer giriniz.";
        QTest::newRow("negative crop") << "crop"
                                       << "-10"
                                       << "Lütfen geçerli bir değer giriniz.";
        QTest::newRow("received beyond a column") << "received"
                                                  << "99999999999999999"
                                                  << "Lütfen geçerli bir değer giriniz.";
        QTest::newRow("negative discount") << "discount"
                                           << "-5"
                                           << "Lütfen geçerli bir değer giriniz.";
        // The comma is the decimal separator, and a number can have only one.
        QTest::newRow("discount not an amount") << "discount"
                                                << "5,5,5"
                                                << "Lütfen geçerli bir değer giriniz.";
        // One hundredth above the 400 of the lines. Together with the next row it pins the limit:
        // equal is allowed, anything above is not.
        QTest::newRow("discount above the lines") << "discount"
                                                  << "400,01"
                                                  << "İndirim, fiş tutarından büyük olamaz.";
        QTest::newRow("discount of all the lines") << "discount"
                                                   << "400"
                                                   << "";
    }
    // Starts from a valid cash order and spoils a single field, so the message can only come from
    // that field. The same input is then judged as a split payment and as a take-in, and at last
    // given to commitOrder, which has to refuse it by itself without relying on a caller that
    // checked first.
    void refusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TestEnv env;
        OrderInput in = input(CommitKind::Nakit);
        // The "no lines" check goes by this sum, not by the table: the commit below refuses this
        // row although two counter lines are stored by then.
        if (field == "lines")
            in.lineSum = Money();
        if (field == "name")
            in.name = value;
        if (field == "phone")
            in.phone = value;
        if (field == "received")
            in.received = box(value);
        if (field == "crop")
            in.crop = box(value);
        if (field == "discount")
            in.discount = box(value);
        QCOMPARE(orderInputProblem(in), message);
        // The split key runs the same checks; the take-in key does not look at the received amount.
        in.kind = CommitKind::CokluOdeme;
        QCOMPARE(orderInputProblem(in), message);
        in.kind = CommitKind::TeslimAl;
        // A bad received amount is no problem for take-in, since nothing is paid at that moment;
        // the other rows give the same answer for the three kinds.
        QCOMPARE(orderInputProblem(in), field == "received" ? QString() : message);
        // The commit itself refuses what the checks refuse, and stores nothing.
        counterLines(env.model().baglanti());
        in.kind = CommitKind::Nakit;
        // Rows with an empty message end here; they are judged by the checks alone and not
        // committed.
        if (!message.isEmpty()) {
            try {
                commitOrder(env.model(), in, Now);
                // Reached only when commitOrder did not throw. Without it a commit that went
                // through would skip the catch and its comparison unnoticed.
                QFAIL("committed");
            } catch (const DataError& e) {
                QCOMPARE(e.message(), message);
            }
            QCOMPARE(env.model().baglanti().count("uretim_hizmet"), qint64(0));
        }
    }

    // Each row is the same order of 400 less a discount of 50, paid in a different way. The
    // columns give what must then be in nakit, kart and borc, the customer's balance afterwards,
    // and the type and description on the account movement.
    void commitKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("known");   // the customer is on file, owing 100
        QTest::addColumn<qint64>("nakit"); // -1: not written
        QTest::addColumn<qint64>("kart");
        QTest::addColumn<qint64>("borc");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QString>("tipi");
        QTest::addColumn<QString>("aciklama");
        QTest::newRow("cash, new") << int(CommitKind::Nakit) << false << 350LL << -1LL << -1LL << 0LL << "Nakit"
                                   << "7000001 nolu Hizmet.";
        // Cash leaves the earlier debt of 100 as it was.
        QTest::newRow("cash, known") << int(CommitKind::Nakit) << true << 350LL << -1LL << -1LL << 100LL << "Nakit"
                                     << "7000001 nolu Hizmet.";
        QTest::newRow("card") << int(CommitKind::Kart) << true << -1LL << 350LL << -1LL << 100LL << "Kart"
                              << "7000001 nolu Hizmet.";
        QTest::newRow("account, new") << int(CommitKind::Veresiye) << false << -1LL << -1LL << 350LL << 350LL
                                      << "Veresiye"
                                      << "7000001 nolu Hizmet.";
        // The old 100 plus the unpaid 350 makes 450.
        QTest::newRow("account, known") << int(CommitKind::Veresiye) << true << -1LL << -1LL << 350LL << 450LL
                                        << "Veresiye"
                                        << "7000001 nolu Hizmet.";
        // None of the three payment columns is written, yet the customer owes the order: 100 + 350
        // = 450. Take-in differs from an account sale in the order row, not in the balance.
        QTest::newRow("take-in, known") << int(CommitKind::TeslimAl) << true << -1LL << -1LL << -1LL << 450LL
                                        << "Teslim Al"
                                        << "7000001 nolu Hizmet.";
        // 100 + 250 = 350, so nothing goes on the account and the balance stays 100. The
        // description lists only the parts that were used.
        QTest::newRow("split, no account part")
            << int(CommitKind::CokluOdeme) << true << 100LL << 250LL << -1LL << 100LL << "Çoklu Ödeme"
            << "7000001 nolu Hizmet, Bölünmüş Ödeme, NAKİT:100,00, KART:250,00";
        // Only the account part of 250 reaches the balance, which starts at zero for a new
        // customer.
        QTest::newRow("split with account part")
            << int(CommitKind::CokluOdeme) << false << 100LL << -1LL << 250LL << 250LL << "Çoklu Ödeme"
            << "7000001 nolu Hizmet, Bölünmüş Ödeme, NAKİT:100,00, BORÇ:250,00";
    }
    // Commits one order and compares every table it touches: the order, its lines, the emptied
    // counter, the account movement, the customer and the producer. Only one order exists, so the
    // queries without a WHERE can find no other row.
    void commitKinds()
    {
        QFETCH(int, kind);
        QFETCH(bool, known);
        QFETCH(qint64, nakit);
        QFETCH(qint64, kart);
        QFETCH(qint64, borc);
        QFETCH(qint64, balance);
        QFETCH(QString, tipi);
        QFETCH(QString, aciklama);
        TestEnv env;
        Database& db = env.model().baglanti();
        counterLines(db);
        qint64 customer = 0;
        if (known)
            customer = db.insert("Musteriler",
                                 {{"AdiSoyadi", "ALİ VELİ"}, {"TelefonNumarasi", "05321112233"}, {"ToplamBorc", 100}});
        OrderInput in = input(CommitKind(kind));
        in.discount = box("50");
        in.note = "KABUKLU";
        // For take-in the number is left out on purpose: the commit has to find the stored
        // customer by name and phone. The other kinds carry the number, as after a look-up at the
        // counter.
        if (known && kind != int(CommitKind::TeslimAl))
            in.customerNo = QString::number(customer);
        // The split parts have to add up to the net 350. The expected columns choose them: kart >
        // 0 gives a card part and borc > 0 an account part, while -1 leaves that part unset.
        if (kind == int(CommitKind::CokluOdeme)) {
            in.splitCash = Money::fromInt(100);
            if (kart > 0)
                in.splitCard = Money::fromInt(250);
            if (borc > 0)
                in.splitDebt = Money::fromInt(250);
        }
        const CommittedOrder order = commitOrder(env.model(), in, Now);
        QCOMPARE(order.number, 7000001);
        QCOMPARE(Settings::read(Ayar::HizmetNo), QStringLiteral("7000001"));
        if (known)
            QCOMPARE(order.customer, customer);
        // One customer either way: a known one is not entered a second time, a new one is created
        // once.
        QCOMPARE(db.count("Musteriler"), qint64(1));

        const QVariantMap o = row(db, "SELECT * FROM uretim_hizmet");
        QCOMPARE(o["HizmetNo"].toLongLong(), 7000001);
        QCOMPARE(o["MusteriNo"].toLongLong(), order.customer);
        QCOMPARE(o["MusteriAdi"].toString(), QStringLiteral("ALİ VELİ"));
        // The order holds the net amount, 400 - 50, and keeps the discount beside it.
        QCOMPARE(units(o["Tutar"]), 350);
        QCOMPARE(units(o["indirim"]), 50);
        QCOMPARE(units(o["ZelvakMiktari"]), 50);
        // An unused way of payment stays null, which reads as -1 here; a stored zero would fail.
        QCOMPARE(units(o["nakit"]), nakit);
        QCOMPARE(units(o["kart"]), kart);
        QCOMPARE(units(o["borc"]), borc);
        QCOMPARE(o["ParaAlindi"].toInt(), kind == int(CommitKind::TeslimAl) ? 0 : 1);
        QCOMPARE(o["Hazir"].toInt(), 0);
        QCOMPARE(o["Teslimat"].toInt(), 0);
        QCOMPARE(o["islemTipi"].toString(), tipi);
        QCOMPARE(o["SMS"].toInt(), kind == int(CommitKind::TeslimAl) ? 0 : 1); // SMS settings are off
        QCOMPARE(o["VerilisTarihi"].toString(), QStringLiteral("2024-01-13 10:00:00"));
        QCOMPARE(o["TeslimatTarihi"].toString(), QStringLiteral("2024-01-15 09:40:00"));
        // The order day plus 365 days, at midnight. 2024 is a leap year, so this falls on 12
        // January and not on the 13th.
        QCOMPARE(o["TamamlamaTarihi"].toString(), QStringLiteral("2025-01-12 00:00:00"));
        QCOMPARE(o["SiparisNotu"].toString(), QStringLiteral("KABUKLU"));

        QCOMPARE(db.count("uretim_hizmette_islemler", Filter().eq("HizmetNo", 7000001)), qint64(2));
        // The lines keep their full prices; the discount is taken off the order only, so their sum
        // is 400 against a Tutar of 350.
        QCOMPARE(db.scalar("SELECT sum(tutar) FROM uretim_hizmette_islemler").toLongLong() / 10000, 400);
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));

        // One movement is written whatever the kind. Its Borc is the net 350 even when the order
        // was paid in cash, so Bakiye cannot be worked out from this row alone; it has to equal
        // the customer's ToplamBorc, compared below.
        const QVariantMap m = row(db, "SELECT * FROM cariHareketleri");
        QCOMPARE(m["SatisNo"].toString(), QStringLiteral("7000001"));
        QCOMPARE(m["HareketTipi"].toString(), QStringLiteral("Üretim Hizmet"));
        QCOMPARE(m["islemTipi"].toString(), tipi);
        QCOMPARE(units(m["Borc"]), 350);
        QCOMPARE(units(m["Alacak"]), 0);
        QCOMPARE(units(m["HizmetTutar"]), 350);
        QCOMPARE(units(m["Bakiye"]), balance);
        QCOMPARE(m["Aciklama"].toString(), aciklama);
        QCOMPARE(m["MusteriNo"].toString(), QString::number(order.customer));
        // The movement carries the day only, while the order row keeps the time as well.
        QCOMPARE(m["Tarih"].toString(), QStringLiteral("2024-01-13 00:00:00"));
        QCOMPARE(units(db.scalar("SELECT ToplamBorc FROM Musteriler")), balance);

        const QVariantMap u = row(db, "SELECT * FROM Ureticiler WHERE UreticiNo = 1");
        // The capacity grows by the crop amount of the order, 50, not by its price.
        QCOMPARE(units(u["ToplamKapasite"]), 50);
        // One appointment is kept in three forms: a text with day and time, a date at midnight,
        // and a time set on 30 December 1899, the zero day of Delphi's date type. They have to be
        // changed together.
        QCOMPARE(u["DetaliSonRandevuTarihi"].toString(), QStringLiteral("15.01.2024 09:40:00"));
        QCOMPARE(u["SonRandevuTarihi"].toString(), QStringLiteral("2024-01-15 00:00:00"));
        QCOMPARE(u["SonRandevuSaati"].toString(), QStringLiteral("1899-12-30 09:40:00"));
    }

    // The next number is one above the larger of the setting and the highest number stored, except
    // that an empty store starts at 7000001. A number must not be given out twice, even when the
    // setting is lost or out of date.
    void numbering()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // No order ever stored: 7000001 whatever the setting says.
        Settings::write(Ayar::HizmetNo, "7000500");
        // Asking for the number does not use it up: the commit that follows gets the same 7000001.
        QCOMPARE(nextOrderNumber(env.model()), 7000001);
        counterLines(db);
        QCOMPARE(commitOrder(env.model(), input(CommitKind::Nakit), Now).number, 7000001);
        // From the setting…
        Settings::write(Ayar::HizmetNo, "7000041");
        counterLines(db);
        // The setting, 7000041, is above the stored 7000001, so it decides: 7000042.
        QCOMPARE(commitOrder(env.model(), input(CommitKind::Kart), Now).number, 7000042);
        // …and never below what is stored, cancelled orders included, after a lost setting.
        db.insert("uretim_hizmet_iptal", {{"HizmetNo", 7000090}});
        Settings::remove(Ayar::HizmetNo);
        counterLines(db);
        // With the setting gone, the highest number left is the cancelled 7000090, above the
        // stored order 7000042. The commit also writes the setting anew.
        QCOMPARE(commitOrder(env.model(), input(CommitKind::TeslimAl), Now).number, 7000091);
        QCOMPARE(Settings::read(Ayar::HizmetNo), QStringLiteral("7000091"));
    }

    // Shows when an order joins a stored customer and when it creates one. A phone by itself is
    // not enough for a match; for take-in, name and phone must both agree.
    void customers()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 older = db.insert("Musteriler", {{"AdiSoyadi", "ESKİ"}, {"TelefonNumarasi", "05321112233"}});
        counterLines(db);
        // A new customer with an older customer's phone: the order carries the new row.
        const CommittedOrder first = commitOrder(env.model(), input(CommitKind::Nakit), Now);
        QVERIFY(first.customer != older);
        QCOMPARE(db.scalar("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = ?", {first.customer}).toString(),
                 QStringLiteral("ALİ VELİ"));
        // Take-in finds the customer by name and phone exactly as typed (case counts).
        counterLines(db);
        OrderInput in = input(CommitKind::TeslimAl);
        in.name = "Ali Veli";
        const CommittedOrder second = commitOrder(env.model(), in, Now);
        // "Ali Veli" differs from "ALİ VELİ" by case only and still becomes a customer of its own.
        QVERIFY(second.customer != first.customer);
        counterLines(db);
        in.name = "ALİ VELİ";
        QCOMPARE(commitOrder(env.model(), in, Now).customer, first.customer);
        // The cash order added nothing and the take-in its full 400, as there is no discount. The
        // take-in under the other spelling went to the other customer.
        QCOMPARE(units(db.scalar("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?", {first.customer})), 400);
    }

    // A name or phone typed with an invisible character or a no-break space is the customer's
    // own: take-in finds the customer, every row that copies the name holds it as it shows.
    void customersMatchWhatIsStored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::newRow("no-break space") << u"AYŞE\u00A0YILMAZ"_qs << u"05321112233"_qs;
        // A plain blank stands beside the invisible character, so dropping that character leaves
        // one blank and the stored name.
        QTest::newRow("zero-width space") << u"AYŞE \u200BYILMAZ"_qs << u"05321112233"_qs;
        QTest::newRow("trailing zero-width space") << u"AYŞE YILMAZ\u200B"_qs << u"05321112233"_qs;
        QTest::newRow("right-to-left mark") << u"\u200FAYŞE YILMAZ"_qs << u"05321112233"_qs;
        QTest::newRow("tab") << u"AYŞE\tYILMAZ"_qs << u"05321112233"_qs;
        // Twelve characters as typed; the zero-width space has to go before the length is checked,
        // or the phone would be refused as not being eleven digits.
        QTest::newRow("phone with a zero-width space") << u"AYŞE YILMAZ"_qs << u"0532\u200B1112233"_qs;
    }
    // Take-in is used because it looks the customer up by name and phone, so a text cleaned too
    // late would create a second customer.
    void customersMatchWhatIsStored()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 ayse = db.insert("Musteriler", {{"AdiSoyadi", "AYŞE YILMAZ"}, {"TelefonNumarasi", "05321112233"}});
        counterLines(db);
        OrderInput in = input(CommitKind::TeslimAl);
        in.name = name;
        in.phone = phone;
        const CommittedOrder order = commitOrder(env.model(), in, Now);
        QCOMPARE(order.customer, ayse);
        QCOMPARE(db.count("Musteriler"), qint64(1));
        QCOMPARE(row(db, "SELECT MusteriAdi, MusteriTelefon FROM uretim_hizmet"),
                 (QVariantMap{{"MusteriAdi", "AYŞE YILMAZ"}, {"MusteriTelefon", "05321112233"}}));
        QCOMPARE(db.scalar("SELECT MusteriAdi FROM cariHareketleri").toString(), QStringLiteral("AYŞE YILMAZ"));
        // A new customer is stored as the name shows, too.
        counterLines(db);
        // Only the first name is exchanged and the odd character stays in, so the path that
        // creates a customer has to clean the text as well.
        in.name = QString(name).replace(u"AYŞE"_qs, u"FATMA"_qs);
        const CommittedOrder other = commitOrder(env.model(), in, Now);
        QCOMPARE(db.scalar("SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = ?", {other.customer}).toString(),
                 QStringLiteral("FATMA YILMAZ"));
    }

    // With priority set, SonRandevuTarihi stays null although the detailed text takes the order's
    // appointment. The crop still counts towards the capacity, because the work has to be done all
    // the same.
    void priorityKeepsTheShownAppointment()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        counterLines(db);
        OrderInput in = input(CommitKind::Nakit);
        in.priority = true;
        commitOrder(env.model(), in, Now);
        const QVariantMap u = row(db, "SELECT * FROM Ureticiler WHERE UreticiNo = 1");
        QVERIFY(u["SonRandevuTarihi"].isNull());
        QCOMPARE(u["DetaliSonRandevuTarihi"].toString(), QStringLiteral("15.01.2024 09:40:00"));
        QCOMPARE(units(u["ToplamKapasite"]), 50);
    }

    // An account sale to a new customer writes to every table checked here, which makes it the
    // kind that would leave most behind. After the failure the tables must look as before, and the
    // two counter lines must still be there so that the operator can correct the order and try
    // again.
    void aFailedCommitStoresNothing()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        counterLines(db);
        OrderInput in = input(CommitKind::Veresiye);
        in.note = QString(300, 'X'); // longer than the order's note column
        QVERIFY_THROWS_EXCEPTION(DataError, commitOrder(env.model(), in, Now));
        QCOMPARE(db.count("uretim_hizmet"), qint64(0));
        QCOMPARE(db.count("Musteriler"), qint64(0));
        QCOMPARE(db.count("cariHareketleri"), qint64(0));
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(2));
        QVERIFY(db.scalar("SELECT ToplamKapasite FROM Ureticiler").toLongLong() == 0);
    }

    // The whole road through the counter window: checks, commit, receipt on the PDF printer, clear.
    void throughTheCounter()
    {
        TestEnv env;
        const QString pdf = env.path("pdf");
        QDir().mkpath(pdf);
        // The "PDF:" prefix sends receipts into this folder as files, so the test can count them
        // and read their text.
        Settings::write(Ayar::FisYazicisi2, "PDF:" + pdf);
        Settings::write(Ayar::NakitSatisFisi, "1");
        Settings::write(Ayar::TamamlaSatisFisi, "4");
        Database& db = env.model().baglanti();
        // The first service on file, which is what button 0 adds; its price of 8 is behind the
        // totals below.
        db.insert("YapilacakIslemler",
                  {{"YapilacakIslemAdi", "YIKAMA"}, {"Sira", 1}, {"Fiyat", 8}, {"IslemicinZelvakMiktari", 1}});
        auto main = openMainWindow(env);
        logIn(main.get());
        auto* counter = main->findChild<ServiceCounter*>("GroupBox1");
        child<QLineEdit>(main.get(), "Edit6")->setText("50");
        counter->ButtonGroup1ButtonClicked(0); // 50 × 8 = 400
        child<QLineEdit>(main.get(), "Edit1")->setText("50");
        child<QComboBox>(main.get(), "comboMusteriAdi")->setEditText("AYŞE KAYA");
        child<QLineEdit>(main.get(), "Edit5")->setText("05321112233");
        // click() emits clicked() as a tap does; setChecked() would change the state but skip
        // whatever is connected to that signal.
        child<QCheckBox>(main.get(), "sSlider1")->click();
        click(main.get(), "Button24");
        QCOMPARE(db.count("uretim_hizmet"), qint64(1));
        // 400 from the line less the 50 typed into Edit1.
        QCOMPARE(units(db.scalar("SELECT Tutar FROM uretim_hizmet")), 350);
        // The receipt: printed at once from the stored lines; Tablo3 keeps its row.
        const QStringList files = QDir(pdf).entryList({"*.pdf"});
        QCOMPARE(files.size(), 1);
        const QString text = pdfText(pdf + "/" + files.first());
        // Both amounts have to appear: 400,00 for the line and 350,00 for the net order.
        for (const char* expected : {"SİPARİŞ FORMU", "AYŞE KAYA", "7000001", "YIKAMA", "400,00", "350,00", "ALINDI"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QCOMPARE(db.scalar("SELECT Alan5 FROM Tablo3").toString(), QStringLiteral("7000001"));
        QCOMPARE(db.scalar("SELECT Alan9 FROM Tablo3").toString(), QStringLiteral("350,00"));
        // The counter is clear and takes input again.
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));
        QCOMPARE(child<QLabel>(main.get(), "labelToplamTutar")->text(), QStringLiteral("0,00"));
        QVERIFY(counter->isEnabled());
        // The number stays behind when the counter is cleared.
        QCOMPARE(child<QLabel>(main.get(), "HizmetNoGizli")->text(), QStringLiteral("7000001"));

        // Take-in with print mode "4": no receipt, Tablo3 untouched.
        child<QLineEdit>(main.get(), "Edit6")->setText("10");
        counter->ButtonGroup1ButtonClicked(0);
        child<QComboBox>(main.get(), "comboMusteriAdi")->setEditText("AYŞE KAYA");
        child<QLineEdit>(main.get(), "Edit5")->setText("05321112233");
        click(main.get(), "Button30");
        QCOMPARE(db.count("uretim_hizmet"), qint64(2));
        // Still the one file from the cash order. The take-in has its own print mode, so the "1"
        // set for cash does not make it print.
        QCOMPARE(QDir(pdf).entryList({"*.pdf"}).size(), 1);
        QCOMPARE(db.scalar("SELECT Alan5 FROM Tablo3").toString(), QStringLiteral("7000001"));

        // Reprint of the last order: refused while the counter holds lines, else printed at once
        // from the stored order; Tablo3 emptied, the counter's lines never touched.
        child<QLineEdit>(main.get(), "Edit6")->setText("5");
        counter->ButtonGroup1ButtonClicked(0);
        click(main.get(), "Button38");
        // Refused because of the line just added; the count below shows that the refusal did not
        // cost the operator that line.
        QCOMPARE(Messages::lastText(), CounterBusyText);
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(1));
        // Empties the counter; without this the next press of Button38 would be refused too.
        click(main.get(), "Button29");
        click(main.get(), "Button38");
        QCOMPARE(QDir(pdf).entryList({"*.pdf"}).size(), 2);
        // entryList() sorts by name, so last() relies on file names that rise with time. 7000002
        // is the take-in, which has no receipt before this.
        QVERIFY(pdfText(pdf + "/" + QDir(pdf).entryList({"*.pdf"}).last()).contains("7000002"));
        QCOMPARE(db.count("Tablo3"), qint64(0));
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));
    }

    // Three orders on the same window: the gateway answers, then stays silent, then the SMS switch
    // is off. The order has to be stored in each case, so the SMS must not decide whether a commit
    // stands.
    void intakeSms()
    {
        TestEnv env;
        FakeGateway gateway;
        Settings::write(Ayar::SmsAdresi, gateway.address());
        Settings::write(Ayar::NakitSatisFisi, "4");
        // Fixes the answer to the question whether there is a connection, so the test does not
        // depend on the network of the machine it runs on.
        SmsGateway::setInternetAnswer(true);
        SmsGateway::setTransferTimeout(std::chrono::milliseconds(10000));
        Database& db = env.model().baglanti();
        db.update("SMS_AYARI",
                  {{"AKTIFLIK", 1},
                   {"SMS_MESAJ_KABUL", "Zelvaginiz alindi."},
                   {"API_KUL_ADI", "dukkan"},
                   {"API_SIFRE", "gizli-parola"}},
                  Filter().eq("NO", 1));
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "YIKAMA"}, {"Sira", 1}, {"Fiyat", 8}});
        auto main = openMainWindow(env);
        logIn(main.get());
        auto* counter = main->findChild<ServiceCounter*>("GroupBox1");
        auto commitOne = [&] {
            child<QLineEdit>(main.get(), "Edit6")->setText("5");
            counter->ButtonGroup1ButtonClicked(0);
            child<QComboBox>(main.get(), "comboMusteriAdi")->setEditText("CAN");
            child<QLineEdit>(main.get(), "Edit5")->setText("05321112233");
            child<QCheckBox>(main.get(), "sSlider1")->click();
            click(main.get(), "Button24");
        };
        child<QCheckBox>(main.get(), "sSlider2")->setChecked(true);
        commitOne();
        QCOMPARE(gateway.requests().size(), 1);
        const QByteArray body = gateway.requests().first().body;
        // The text from the settings is followed by the number of the order, so the message can
        // only be built once the number is known.
        QVERIFY2(body.contains("Zelvaginiz alindi. Fiş No: 7000001"), body.constData());
        QVERIFY(body.contains("05321112233"));

        // A gateway that does not answer: the order stays stored and the counter is cleared.
        gateway.answerNothing();
        // Shortened for the silent gateway; with the ten seconds set above, the order would wait
        // that long before the counter is cleared.
        SmsGateway::setTransferTimeout(std::chrono::milliseconds(500));
        commitOne();
        QCOMPARE(db.count("uretim_hizmet"), qint64(2));
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));
        // The failure may be reported to the operator, but the gateway password must not be part
        // of that text.
        QVERIFY(!Messages::lastText().contains("gizli-parola"));

        // SMS switch off: nothing is sent.
        gateway.clear();
        child<QCheckBox>(main.get(), "sSlider2")->setChecked(false);
        commitOne();
        QCOMPARE(db.count("uretim_hizmet"), qint64(3));
        QVERIFY(gateway.requests().isEmpty());
        // Takes back the forced answer, which is static and would otherwise still hold in the
        // tests that follow.
        SmsGateway::setInternetAnswer(std::nullopt);
    }

    // The counter's name look-up after an order: the name pasted with a blank after or before it,
    // with a no-break or a zero-width space, finds the stored customer among every customer (the
    // order before left the list narrowed to its own customer), and the order is that customer's.
    void secondLookUpFindsTheStoredCustomer_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("a blank after") << u"YENİ KİŞİ "_qs;
        QTest::newRow("a blank before") << u" YENİ KİŞİ"_qs;
        QTest::newRow("a no-break space") << u"YENİ\u00A0KİŞİ"_qs;
        QTest::newRow("a zero-width space") << u"YENİ\u200B KİŞİ"_qs;
    }
    void secondLookUpFindsTheStoredCustomer()
    {
        QFETCH(QString, pasted);
        TestEnv env;
        Settings::write(Ayar::NakitSatisFisi, "4");
        Database& db = env.model().baglanti();
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "YIKAMA"}, {"Sira", 1}, {"Fiyat", 8}});
        const qint64 ali = db.insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}, {"TelefonNumarasi", "05320000001"}});
        const qint64 yeni = db.insert("Musteriler", {{"AdiSoyadi", "YENİ KİŞİ"}, {"TelefonNumarasi", "05321112233"}});
        auto main = openMainWindow(env);
        logIn(main.get());
        auto* counter = main->findChild<ServiceCounter*>("GroupBox1");
        auto* name = child<QComboBox>(main.get(), "comboMusteriAdi");
        auto* phone = child<QLineEdit>(main.get(), "Edit5");
        auto* number = child<QLabel>(main.get(), "MusteriNoGizli");
        // Enters one cash order, with the look-up run between adding the line and paying. The
        // QCOMPAREs inside a look-up return from that lambda only, so after a failure the order is
        // still committed and the test goes on, though it is reported as failed.
        const auto commitWith = [&](const std::function<void()>& lookUp) {
            child<QLineEdit>(main.get(), "Edit6")->setText("5");
            counter->ButtonGroup1ButtonClicked(0);
            lookUp();
            child<QCheckBox>(main.get(), "sSlider1")->click();
            click(main.get(), "Button24");
        };
        // This order comes first to leave the list narrowed to ALİ VELİ; without it the second
        // look-up would start from the full list and prove less.
        commitWith([&] {
            typeAndEnter(name, "ALİ VELİ");
            QCOMPARE(number->text(), QString::number(ali));
        });
        commitWith([&] {
            QGuiApplication::clipboard()->setText(pasted);
            tapInto(name);
            // The key goes to the window, which hands it to the widget with the focus, hence the
            // tap into the box before it.
            QTest::keyClick(main->windowHandle(), Qt::Key_V, Qt::ControlModifier);
            // The box still holds the text as pasted; it is the Enter that looks the customer up
            // and puts the stored name in its place.
            QCOMPARE(name->currentText(), pasted);
            pressOnWindow(main.get(), Qt::Key_Return);
            QCOMPARE(number->text(), QString::number(yeni));
            QCOMPARE(name->currentText(), QStringLiteral("YENİ KİŞİ"));
            QCOMPARE(phone->text(), QStringLiteral("05321112233"));
        });
        QCOMPARE(db.count("uretim_hizmet"), qint64(2));
        // Still the two customers entered above: neither order created another one.
        QCOMPARE(db.count("Musteriler"), qint64(2));
        QCOMPARE(db.scalar("SELECT MusteriNo FROM uretim_hizmet WHERE HizmetNo = 7000002").toLongLong(), yeni);
    }

    // A name pasted with a line break is stored on one line, and the first receipt and the intake
    // SMS print it as stored, not as it was typed.
    void receiptAndSmsTakeTheNameAsStored()
    {
        TestEnv env;
        FakeGateway gateway;
        const QString pdf = env.path("pdf");
        QDir().mkpath(pdf);
        Settings::write(Ayar::FisYazicisi2, "PDF:" + pdf);
        Settings::write(Ayar::NakitSatisFisi, "1");
        Settings::write(Ayar::SmsAdresi, gateway.address());
        SmsGateway::setInternetAnswer(true);
        // A failed QCOMPARE returns from the test at once, so the forced answer is taken back by a
        // guard and not by a last line that might not be reached.
        const auto internet = qScopeGuard([] { SmsGateway::setInternetAnswer(std::nullopt); });
        SmsGateway::setTransferTimeout(std::chrono::milliseconds(10000));
        Database& db = env.model().baglanti();
        // SMS_KABUL_ISIM puts the "Sayın" greeting with the customer's name before the message,
        // which is how the name gets into the SMS at all.
        db.update("SMS_AYARI",
                  {{"AKTIFLIK", 1},
                   {"SMS_KABUL_ISIM", 1},
                   {"SMS_MESAJ_KABUL", "Zelvaginiz alindi."},
                   {"API_KUL_ADI", "dukkan"},
                   {"API_SIFRE", "gizli"}},
                  Filter().eq("NO", 1));
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "YIKAMA"}, {"Sira", 1}, {"Fiyat", 8}});
        auto main = openMainWindow(env);
        logIn(main.get());
        auto* counter = main->findChild<ServiceCounter*>("GroupBox1");
        child<QLineEdit>(main.get(), "Edit6")->setText("5");
        counter->ButtonGroup1ButtonClicked(0);
        QGuiApplication::clipboard()->setText(u"YENİ\nKİŞİ"_qs);
        tapInto(child<QComboBox>(main.get(), "comboMusteriAdi"));
        QTest::keyClick(main->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        // Makes sure that the line break did reach the box. If the box had dropped it, the rest
        // would pass without showing that the commit cleans the name.
        QCOMPARE(child<QComboBox>(main.get(), "comboMusteriAdi")->currentText(), u"YENİ\nKİŞİ"_qs);
        // The phone pasted with a direction mark and a zero-width space: 11 digits to the check.
        child<QLineEdit>(main.get(), "Edit5")->setText(u"\u200E0532\u200B1112233"_qs);
        child<QCheckBox>(main.get(), "sSlider1")->click();
        child<QCheckBox>(main.get(), "sSlider2")->setChecked(true);
        click(main.get(), "Button24");
        // Name and phone are joined into one text, so one comparison covers both; it also fails if
        // the line break was removed without leaving a blank.
        QCOMPARE(db.scalar("SELECT AdiSoyadi || '|' || TelefonNumarasi FROM Musteriler").toString(),
                 QStringLiteral("YENİ KİŞİ|05321112233"));
        // The receipt's own row, and the receipt printed from it.
        QCOMPARE(db.scalar("SELECT Alan1 FROM Tablo3").toString(), QStringLiteral("YENİ KİŞİ"));
        const QStringList files = QDir(pdf).entryList({"*.pdf"});
        QCOMPARE(files.size(), 1);
        const QString text = pdfText(pdf + "/" + files.first());
        QVERIFY2(text.contains(QStringLiteral("YENİ KİŞİ")), qPrintable(text));
        QCOMPARE(gateway.requests().size(), 1);
        const QString body = QString::fromUtf8(gateway.requests().first().body);
        // Greeting, stored name, message and order number in one piece: a name taken from the box
        // would break the text at the line break.
        QVERIFY2(body.contains(QStringLiteral("Sayın YENİ KİŞİ Zelvaginiz alindi. Fiş No: 7000001")), qPrintable(body));
        QVERIFY2(body.contains(QStringLiteral("05321112233")), qPrintable(body));
    }

    // The order is stored whatever the printer does; the operator is told its number, why the
    // receipt did not print (a printer not installed, or a print service that is down) and where
    // to print it again.
    void printFailureStillClears_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<bool>("serviceUp");
        QTest::addColumn<QString>("why");
        // The service answers but knows only "Ofis", so the reason names the missing printer.
        QTest::newRow("a printer that is not installed")
            << "YOK-BOYLE-BIR-YAZICI" << true
            << "\"YOK-BOYLE-BIR-YAZICI\" adlı yazıcı bu bilgisayarda kurulu değil; yazdırılamadı.";
        // With the service down nothing can be said about the printer itself, so the reason must
        // be the service and not a printer that is not installed.
        QTest::newRow("the print service is down")
            << "RECEIPT80" << false << "\"RECEIPT80\" yazıcısına yazdırılamadı: yazdırma hizmetine ulaşılamıyor.";
    }
    // Pays by card with a printer that cannot print. The order must be stored once, the counter
    // cleared, and the message must carry number, reason and the way to print again.
    void printFailureStillClears()
    {
        QFETCH(QString, printer);
        QFETCH(bool, serviceUp);
        QFETCH(QString, why);
        TestEnv env;
        ReportOutput::setSystemPrinters(serviceUp ? QStringList{"Ofis"} : QStringList(), serviceUp ? "Ofis" : "");
        // Stands in for the system's answer about a printer. It holds serviceUp by reference, so
        // it must not outlive this function; the guard below removes it even when a check fails.
        PrinterState::setQuery([&](const QString& name) {
            PrinterState::State s;
            s.serviceReachable = serviceUp;
            s.known = serviceUp && name == QLatin1String("Ofis");
            return s;
        });
        const auto back = qScopeGuard([] {
            PrinterState::setQuery(nullptr);
            ReportOutput::setSystemPrinters(std::nullopt);
        });
        Settings::write(Ayar::FisYazicisi2, printer);
        // The card sale has its own print mode; "1" asks for the receipt at once, without which
        // the printer would not be tried.
        Settings::write(Ayar::KrediKartSatisFisi, "1");
        Database& db = env.model().baglanti();
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", "YIKAMA"}, {"Sira", 1}, {"Fiyat", 8}});
        auto main = openMainWindow(env);
        logIn(main.get());
        auto* counter = main->findChild<ServiceCounter*>("GroupBox1");
        child<QLineEdit>(main.get(), "Edit6")->setText("5");
        counter->ButtonGroup1ButtonClicked(0);
        child<QComboBox>(main.get(), "comboMusteriAdi")->setEditText("CAN");
        child<QLineEdit>(main.get(), "Edit5")->setText("05321112233");
        child<QCheckBox>(main.get(), "sSlider1")->click();
        click(main.get(), "Button23");
        QCOMPARE(db.count("uretim_hizmet"), qint64(1));
        const QString number = db.scalar("SELECT HizmetNo FROM uretim_hizmet").toString();
        // The whole text is compared: number first, then the reason from the row, then the hint to
        // reprint. A change to any of the three wordings has to be made here as well.
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Sipariş kaydedildi (Fiş No: %1); fişi yazdırılamadı.\n").arg(number) + why +
                     QStringLiteral("\nFişi \"SON FİŞİ YAZDIR\" ile yeniden yazdırabilirsiniz."));
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));
        // Paying again cannot store a second order: the counter is empty.
        click(main.get(), "Button23");
        QCOMPARE(db.count("uretim_hizmet"), qint64(1));
    }
};

QTEST_MAIN(TestCommit)
#include "tst_commit.moc"
