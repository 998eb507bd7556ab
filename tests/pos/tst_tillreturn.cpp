/*
 * Exercises returns at the till against a real test database: each test builds its own Shop, rings
 * up a sale through TillCart and completeSale, undoes it through TillReturn, then reads the tables
 * back with plain SQL. The main test is table driven and checks, for one sale after another, the
 * stock, receipt, payment split, returned items, customer account and exchange credit. Smaller
 * tests cover rounding of discount shares, use of an exchange credit by a later sale, rollback,
 * repeated returns, receipt numbering, and the texts and rows meant for dialogs and printing.
 * Amounts are compared in the integer units the database stores, so expected texts go through
 * Money::parse first.
 */
#include "Settings.h"
#include "TestEnv.h"
#include "TillCart.h"
#include "TillCredit.h"
#include "TillFixture.h"
#include "TillNumbers.h"
#include "TillReturn.h"
#include "TillSale.h"

#include <QSqlRecord>
#include <QTest>

// QFETCH and addColumn carry values inside QVariant, so an enum used as a test column has to be
// known to the meta type system. The macro specialises a template and must stand at global scope,
// before the first use.
Q_DECLARE_METATYPE(TillPaymentKind)

namespace {

// The time of day is deliberately part of this value: the return's rows are expected with the same
// date at 00:00:00, so a time that leaked through would show.
const QDateTime SoldAt{QDate(2024, 1, 13), QTime(10, 5, 7), Qt::UTC};

// The parse result is dereferenced unchecked here and in amount(), so both take only texts that
// parse, such as "54" or "0,5". An empty text in a test column means "absent" and has to be tested
// for before it gets here.
qint64 units(const QString& text) { return Money::parse(text)->units(); }
Money amount(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// Reads a whole result set into nested lists so that one QCOMPARE covers every row and column,
// including the number of rows.
QList<QVariantList> rows(Database& db, const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q = db.select(sql, binds);
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList r;
        // A database null is turned into a plain QVariant(), whatever type the driver gave it, so
        // the expected lists can write QVariant() for null and still tell it from 0 or an empty
        // text.
        for (int i = 0; i < q.record().count(); ++i)
            r << (q.value(i).isNull() ? QVariant() : q.value(i));
        out << r;
    }
    return out;
}

QVariantList unitsOf(const QStringList& amounts)
{
    QVariantList out;
    for (const QString& a : amounts)
        out << units(a);
    return out;
}

// Line goes through returnLine for the first line only; Whole and Exchange both go through
// returnReceipt and differ only in its last argument.
enum class Kind { Line, Whole, Exchange };

} // namespace

// Declared outside the anonymous namespace because the macro needs global scope; the name is still
// found there, as the namespace belongs to this same source file.
Q_DECLARE_METATYPE(Kind)

// Returns from stored till receipts: every table a return writes, for each kind of return and
// of payment.
class TestTillReturn : public QObject
{
    Q_OBJECT

    struct Shop
    {
        // Members are initialised in the order they are declared, so env has to stay above db, and
        // db above the four inserts that use it. As each test row makes a new Shop, the tests can
        // count whole tables without filtering by receipt.
        TestEnv env;
        Database& db = env.model().baglanti();
        qint64 cay = addProduct(db, "ÇAY", "8690010", m("60"), {}, m("30"), m("10"));
        qint64 seker = addProduct(db, "ŞEKER", "8690011", m("40"), {}, m("20"), m("10"));
        // Starts without debt, so the ToplamBorc expected later is exactly what the sale left on
        // account less what the return credited.
        qint64 ali = db.insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}, {"ToplamBorc", m("0")}});
        // A bystander whose debt must still be 500 after a return; it would reveal a credit booked
        // to the wrong customer.
        qint64 other = db.insert("Musteriler", {{"AdiSoyadi", "AYŞE KAYA"}, {"ToplamBorc", m("500")}});

        // One ÇAY and one ŞEKER (60 + 40) less `discount`.
        qint64 sell(TillPaymentKind kind, const QString& discount = {}, const QStringList& split = {"", "", ""},
                    std::optional<qint64> customer = std::nullopt)
        {
            // ÇAY is added before ŞEKER, and the tests depend on it: firstLine() finds the ÇAY
            // line, and the expected return rows list ÇAY first.
            TillCart::addLine(db, *productByNumber(db, cay), 1, false, SoldAt);
            TillCart::addLine(db, *productByNumber(db, seker), 1, false, SoldAt);
            SaleInput in;
            in.kind = kind;
            // An empty discount counts as zero here. With "10" the total is 100 - 10 = 90.
            in.total = Money::fromInt(100) - Money::parse(discount).value_or(Money());
            in.discount = typed(discount);
            // The name is fixed while the number comes from the caller, so the two agree only when
            // `ali` is passed.
            in.customerName = customer ? "ALİ VELİ" : "";
            in.customer = customer;
            // The list is read by position, so it needs three entries even when some are empty, as
            // in "70", "30", "".
            in.splitCash = typed(split[0]);
            in.splitCard = typed(split[1]);
            in.splitDebt = typed(split[2]);
            return completeSale(db, in, SoldAt).number;
        }
        qint64 firstLine(qint64 receipt)
        {
            // The lowest line number still present on the receipt, so after a line has been
            // returned the same call gives the next one. With no lines left min() is null and the
            // result is 0.
            return db.scalar("SELECT min(UrunSatisNo) FROM SatilanUrunler WHERE SatisNo = ?", {receipt}).toLongLong();
        }
    };

private slots:
    // Qt Test calls this before returns() and then runs returns() once for each row. The values
    // streamed into a row must follow the order and types of the columns below.
    void returns_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<TillPaymentKind>("payment");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("split");    // cash, card, on account at the sale
        QTest::addColumn<QString>("total");        // Satislar.ToplamTutar after; empty = row gone
        QTest::addColumn<QStringList>("payments"); // nakit, kart, borc, internet after; empty = row gone
        QTest::addColumn<QStringList>("iade");     // Uruniade.Tutar, one per line returned
        QTest::addColumn<QStringList>("credits");  // cariHareketleri "POS İade": Alacak and Bakiye pairs
        QTest::addColumn<QString>("debt");         // ALİ VELİ's ToplamBorc after; empty = no customer
        QTest::addColumn<QString>("givenBack");

        const QStringList none{"", "", ""};
        const QStringList split{"30", "20", "40"}; // 90 paid: 30 cash, 20 card, 40 on account
        // The undiscounted base case: the ÇAY line of 60 goes back, leaving 100 - 60 = 40 on the
        // receipt and in the cash column.
        QTest::newRow("line, cash") << Kind::Line << TillPaymentKind::Nakit << "" << none << "40"
                                    << QStringList{"40", "0", "0", "0"} << QStringList{"60"} << QStringList{} << ""
                                    << "60";
        // A line comes back at its share of what was paid, not at its price: 60 × 90 / 100 = 54,
        // which leaves 90 - 54 = 36.
        QTest::newRow("line, cash, discount")
            << Kind::Line << TillPaymentKind::Nakit << "10" << none << "36" << QStringList{"36", "0", "0", "0"}
            << QStringList{"54"} << QStringList{} << ""
            << "54";
        QTest::newRow("line, card, discount")
            << Kind::Line << TillPaymentKind::Kart << "10" << none << "36" << QStringList{"0", "36", "0", "0"}
            << QStringList{"54"} << QStringList{} << ""
            << "54";
        QTest::newRow("line, internet") << Kind::Line << TillPaymentKind::Internet << "" << none << "40"
                                        << QStringList{"0", "0", "0", "40"} << QStringList{"60"} << QStringList{} << ""
                                        << "60";
        // The second figure of a credit pair is the debt before that credit: 90 was owed, 54 is
        // credited, and 36 remains as ToplamBorc.
        QTest::newRow("line, on account, discount")
            << Kind::Line << TillPaymentKind::Veresiye << "10" << none << "36" << QStringList{"0", "0", "36", "0"}
            << QStringList{"54"} << QStringList{"54", "90"} << "36"
            << "54";
        QTest::newRow("line, on account")
            << Kind::Line << TillPaymentKind::Veresiye << "" << none << "40" << QStringList{"0", "0", "40", "0"}
            << QStringList{"60"} << QStringList{"60", "100"} << "40"
            << "60";
        // 54 comes off the cash (30) first, then 24 off the on-account part: only that is credited.
        QTest::newRow("line, split, discount")
            << Kind::Line << TillPaymentKind::CokluOdeme << "10" << split << "36" << QStringList{"0", "20", "16", "0"}
            << QStringList{"54"} << QStringList{"24", "40"} << "16"
            << "54";
        // Cash is used up before the card: 60 comes off the 70 in cash, leaving 10, and the 30 on
        // the card stays untouched. With nothing on account there is no credit row.
        QTest::newRow("line, split of cash and card")
            << Kind::Line << TillPaymentKind::CokluOdeme << "" << QStringList{"70", "30", ""} << "40"
            << QStringList{"10", "30", "0", "0"} << QStringList{"60"} << QStringList{} << ""
            << "60";
        // An empty total stands for a receipt that is gone, and the empty payments list for a
        // payment row that is gone with it. Both lines still get a row of their own, 54 + 36 = 90.
        QTest::newRow("whole, cash, discount") << Kind::Whole << TillPaymentKind::Nakit << "10" << none << ""
                                               << QStringList{} << QStringList{"54", "36"} << QStringList{} << ""
                                               << "90";
        QTest::newRow("whole, card") << Kind::Whole << TillPaymentKind::Kart << "" << none << "" << QStringList{}
                                     << QStringList{"60", "40"} << QStringList{} << ""
                                     << "100";
        // Each line is credited separately, so the balances step down: 54 against a debt of 90,
        // then 36 against the remaining 36, ending at 0.
        QTest::newRow("whole, on account, discount")
            << Kind::Whole << TillPaymentKind::Veresiye << "10" << none << "" << QStringList{}
            << QStringList{"54", "36"} << QStringList{"54", "90", "36", "36"} << "0"
            << "90";
        // ÇAY's 54 takes the 30 in cash and 24 of the 40 on account. ŞEKER's 36 takes the last 16
        // on account and the 20 on the card, so only 16 is credited for it.
        QTest::newRow("whole, split, discount")
            << Kind::Whole << TillPaymentKind::CokluOdeme << "10" << split << "" << QStringList{}
            << QStringList{"54", "36"} << QStringList{"24", "40", "16", "16"} << "0"
            << "90";
        QTest::newRow("exchange, cash, discount") << Kind::Exchange << TillPaymentKind::Nakit << "10" << none << ""
                                                  << QStringList{} << QStringList{"54", "36"} << QStringList{} << ""
                                                  << "90";
        // The exchange's value goes to the till; the account keeps the debt of the sale.
        QTest::newRow("exchange, on account") << Kind::Exchange << TillPaymentKind::Veresiye << "" << none << ""
                                              << QStringList{} << QStringList{"60", "40"} << QStringList{} << "100"
                                              << "100";
    }

    void returns()
    {
        QFETCH(Kind, kind);
        QFETCH(TillPaymentKind, payment);
        QFETCH(QString, discount);
        QFETCH(QStringList, split);
        QFETCH(QString, total);
        QFETCH(QStringList, payments);
        QFETCH(QStringList, iade);
        QFETCH(QStringList, credits);
        QFETCH(QString, debt);
        QFETCH(QString, givenBack);
        Shop s;
        Database& db = s.db;
        // The debt column also decides whether the sale names a customer. "0" is not empty, so
        // rows that end without debt still have one; an on-account row must fill this column,
        // since such a sale is refused without a customer.
        const bool onAccount = !debt.isEmpty();
        const qint64 no = s.sell(payment, discount, split, onAccount ? std::optional<qint64>(s.ali) : std::nullopt);
        // Confirms that the sale took one ÇAY out of stock; otherwise the check for 10 after the
        // return would prove nothing.
        QCOMPARE(db.scalar("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {s.cay}).toLongLong(),
                 units("9"));

        const TillReturn::Result r = kind == Kind::Line ? TillReturn::returnLine(db, s.firstLine(no))
                                                        : TillReturn::returnReceipt(db, no, kind == Kind::Exchange);
        // toUtf8() makes a temporary that turns into the const char* amount() wants; it lives
        // until the end of the full expression, which is long enough.
        QCOMPARE(r.givenBack, amount(givenBack.toUtf8()));
        QCOMPARE(r.receiptRemoved, total.isEmpty());

        // Stock back in full, without a stock movement.
        QCOMPARE(db.scalar("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {s.cay}).toLongLong(),
                 units("10"));
        // ŞEKER is the line that stays when only one is returned, so its stock then remains at 9.
        QCOMPARE(db.scalar("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {s.seker}).toLongLong(),
                 units(kind == Kind::Line ? "9" : "10"));
        QCOMPARE(db.count("UrunHareketleri"), 2);

        if (total.isEmpty())
            QCOMPARE(db.count("Satislar"), 0);
        else
            QCOMPARE(rows(db, "SELECT ToplamTutar FROM Satislar WHERE SatisNo = ?", {no}),
                     QList<QVariantList>{{units(total)}});
        // One of the two lines survives a line return, and the next check makes sure it is ŞEKER,
        // not merely that one is left.
        QCOMPARE(db.count("SatilanUrunler"), kind == Kind::Line ? 1 : 0);
        if (kind == Kind::Line)
            QCOMPARE(rows(db, "SELECT UrunAdi FROM SatilanUrunler"), QList<QVariantList>{{"ŞEKER"}});

        // The receipt number is bound as text for this table, whereas Satislar and SatilanUrunler
        // are asked with the integer.
        const QList<QVariantList> split2 = rows(
            db, "SELECT nakit, kart, borc, internet FROM satisHareketleri WHERE satisNo = ?", {QString::number(no)});
        if (payments.isEmpty())
            QVERIFY(split2.isEmpty());
        else
            QCOMPARE(split2, QList<QVariantList>{unitsOf(payments)});

        // The returned-items rows name the receipt's own customer and carry the sale's date.
        const QVariant customerNo = onAccount ? QVariant(QString::number(s.ali)) : QVariant();
        const QVariant customerName = onAccount ? QVariant("ALİ VELİ") : QVariant();
        QList<QVariantList> expectedIade;
        // Must stay in the order the lines were sold, because the loop below pairs products[i]
        // with iade[i]. It also limits the iade column to two entries.
        const QList<QVariantList> products{{"ÇAY", "8690010", s.cay, units("60")},
                                           {"ŞEKER", "8690011", s.seker, units("40")}};
        // Tutar is the discounted share and fiyat the full price: for ÇAY with 10 off, 54 next to
        // 60. A missing customer is expected as null in both customer columns, not as 0 or an
        // empty name.
        for (int i = 0; i < iade.size(); ++i)
            expectedIade << QVariantList{products[i][0],
                                         products[i][1],
                                         1,
                                         0,
                                         "Serbest Satış Grubu",
                                         customerNo,
                                         customerName,
                                         units(iade[i]),
                                         products[i][3],
                                         QString::number(products[i][2].toLongLong()),
                                         "2024-01-13 00:00:00",
                                         "2024-01-13 00:00:00",
                                         1,
                                         QVariant(),
                                         QVariant()};
        QCOMPARE(rows(db, "SELECT UrunAdi, SeriNumarasi, AlisAdedi, KategoriNo, KategoriAdi, MusteriNo, MusteriAdi, "
                          "Tutar, fiyat, UrunNo, Tarih, DetayliTarih, deger, KullaniciAdi, KullaniciTuru FROM "
                          "Uruniade ORDER BY No"),
                 expectedIade);

        QList<QVariantList> expectedCredits;
        // Takes the flat list two entries at a time, Alacak then Bakiye. Exchange rows leave the
        // list empty even for an on-account sale, so there the query must find no credit at all.
        for (int i = 0; i + 1 < credits.size(); i += 2)
            expectedCredits << QVariantList{
                "2024-01-13 00:00:00",  "2024-01-13 00:00:00", units(credits[i]), QVariant(), "İade",    "ALİ VELİ",
                QString::number(s.ali), units(credits[i + 1]), QVariant(),        QVariant(), QVariant()};
        QCOMPARE(rows(db, "SELECT Tarih, DetayliTarih, Alacak, Borc, islemTipi, MusteriAdi, MusteriNo, Bakiye, "
                          "SatisNo, Aciklama, BelgeNo FROM cariHareketleri WHERE HareketTipi = 'POS İade' ORDER BY no"),
                 expectedCredits);
        if (onAccount)
            QCOMPARE(db.scalar("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?", {s.ali}).toLongLong(),
                     units(debt));
        QCOMPARE(db.scalar("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?", {s.other}).toLongLong(),
                 units("500"));
        // An exchange's value stands on the till, kept with the return; no other return leaves one.
        const QList<QVariantList> credit{{no, units(givenBack), "2024-01-13 10:00:00"}};
        QCOMPARE(rows(db, "SELECT receipt, amount, given FROM tz_exchange_credit"),
                 kind == Kind::Exchange ? credit : QList<QVariantList>());
    }

    // The credit an exchange leaves stands until a sale completed against it, which uses it up in
    // its own transaction; a sale that is refused leaves it standing.
    void exchangeCreditUsedByTheSaleOnly_data()
    {
        QTest::addColumn<int>("exchanges");    // receipts of 100 taken back as exchanges
        QTest::addColumn<bool>("against");     // the sale's total is less by what stands
        QTest::addColumn<bool>("refused");     // on account without a customer
        QTest::addColumn<QString>("standing"); // after the sale
        QTest::newRow("a sale against it") << 1 << true << false << "0";
        QTest::newRow("two exchanges, one sale") << 2 << true << false << "0";
        QTest::newRow("a refused sale") << 1 << true << true << "100";
        QTest::newRow("a sale not against it") << 1 << false << false << "100";
    }
    void exchangeCreditUsedByTheSaleOnly()
    {
        QFETCH(int, exchanges);
        QFETCH(bool, against);
        QFETCH(bool, refused);
        QFETCH(QString, standing);
        Shop s;
        // The second sale does not set exchangeCredit, so it leaves the first credit alone and two
        // rounds add up to 200.
        for (int i = 0; i < exchanges; ++i)
            TillReturn::returnReceipt(s.db, s.sell(TillPaymentKind::Nakit), true);
        const Money credit = TillCredit::standing(s.db);
        QCOMPARE(credit, Money::fromInt(100 * exchanges));
        TillCart::addLine(s.db, *productByNumber(s.db, s.cay), 1, false, SoldAt);
        SaleInput in;
        in.kind = refused ? TillPaymentKind::Veresiye : TillPaymentKind::Nakit;
        // The total may fall below zero: 60 less a credit of 100 is -40, and less 200 it is -140.
        // The sale is expected to store that figure as it is.
        in.total = Money::fromInt(60) - (against ? credit : Money());
        in.exchangeCredit = against ? credit : Money();
        if (refused) {
            QVERIFY_THROWS_EXCEPTION(DataError, completeSale(s.db, in, SoldAt));
            // After a refusal the cart must still hold its line, so the sale can be tried again.
            QCOMPARE(s.db.count("GeciciSatilanUrunler"), 1);
        } else {
            const qint64 no = completeSale(s.db, in, SoldAt).number;
            QCOMPARE(s.db.scalar("SELECT ToplamTutar FROM Satislar WHERE SatisNo = ?", {no}).toLongLong(),
                     in.total.units());
        }
        // A sale against the credit consumes all of it, even though the goods came to only 60 of
        // the 100 or 200. A sale that leaves exchangeCredit at zero does not touch it.
        QCOMPARE(TillCredit::standing(s.db), amount(standing.toUtf8()));
    }

    // Every line of a discounted receipt back one by one: exactly what was paid comes back, the
    // receipt row goes with its last line and its payment row stays at zero.
    void linesOneByOneGiveBackThePaidTotal_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("shares");

        QTest::newRow("60 + 40 less 10") << QStringList{"60", "40"} << "10" << QStringList{"54", "36"};
        // 0,125 to the even cent 0,12; the last line takes the rest.
        QTest::newRow("half to even, down") << QStringList{"0,25", "0,75"} << "0,5" << QStringList{"0,12", "0,38"};
        // Half of 0,35 is 0,175, exactly between two cents, and goes to the even 0,18. The last
        // line gets 0,50 - 0,18 = 0,32.
        QTest::newRow("half to even, up") << QStringList{"0,35", "0,65"} << "0,5" << QStringList{"0,18", "0,32"};
        // 33,33 × 0,9 = 29,997 rounds to 30 twice, which leaves 90 - 60 = 30 for the last line.
        // Its own share of 30,006 would round to 30,01 and give back a cent too much.
        QTest::newRow("thirds") << QStringList{"33,33", "33,33", "33,34"} << "10" << QStringList{"30", "30", "30"};
        QTest::newRow("no discount") << QStringList{"12,5", "7,5", "80"} << "" << QStringList{"12,5", "7,5", "80"};
    }

    void linesOneByOneGiveBackThePaidTotal()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, discount);
        QFETCH(QStringList, shares);
        Shop s;
        Database& db = s.db;
        Money sum;
        for (const QString& price : lines) {
            // A new product for every price, so the two lines of 33,33 stay separate products
            // despite having the same name.
            const qint64 p = addProduct(db, "ÜRÜN " + price, "", QVariant::fromValue(*Money::parse(price)));
            TillCart::addLine(db, *productByNumber(db, p), 1, false, SoldAt);
            sum += *Money::parse(price);
        }
        SaleInput in;
        in.kind = TillPaymentKind::Nakit;
        in.total = sum - Money::parse(discount).value_or(Money());
        in.discount = typed(discount);
        const qint64 no = completeSale(db, in, SoldAt).number;

        Money back;
        for (int i = 0; i < shares.size(); ++i) {
            // Asked again on every pass, because returnLine has removed the line found the time
            // before.
            const qint64 line = s.firstLine(no);
            // The share has to be read before the return, while the line still exists; it must be
            // the very amount returnLine then gives back.
            QCOMPARE(TillReturn::lineShare(db, line), *Money::parse(shares[i]));
            const TillReturn::Result r = TillReturn::returnLine(db, line);
            QCOMPARE(r.givenBack, *Money::parse(shares[i]));
            QCOMPARE(r.receiptRemoved, i == shares.size() - 1);
            back += r.givenBack;
        }
        QCOMPARE(back, in.total);
        QCOMPARE(db.count("Satislar"), 0);
        // Unlike returnReceipt, which removes the payment row, returning the last line leaves it
        // with zeros. The outer parentheses keep the commas inside the braces from splitting the
        // macro's arguments.
        QCOMPARE(rows(db, "SELECT nakit, kart, borc, internet FROM satisHareketleri"),
                 (QList<QVariantList>{{0, 0, 0, 0}}));
        QCOMPARE(rows(db, "SELECT sum(Tutar) FROM Uruniade"), QList<QVariantList>{{in.total.units()}});
    }

    // A name box naming another customer changes nothing: the credit goes to the receipt's own
    // customer, and a cash receipt credits nobody.
    void onlyTheReceiptsCustomerIsCredited()
    {
        Shop s;
        const qint64 cash = s.sell(TillPaymentKind::Nakit);
        const TillReturn::Result r = TillReturn::returnReceipt(s.db, cash);
        QCOMPARE(r.credited, Money());
        // A customer number of 0 in the result stands for a receipt without a customer.
        QCOMPARE(r.customer, 0);
        QCOMPARE(s.db.count("cariHareketleri"), 0);
        QCOMPARE(s.db.scalar("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?", {s.other}).toLongLong(),
                 units("500"));
    }

    void productGoneRestoresNoStock()
    {
        Shop s;
        const qint64 no = s.sell(TillPaymentKind::Nakit);
        // The product is deleted between sale and return, so its name has to come from the receipt
        // line, while the price, read from the product, ends up null.
        s.db.remove("Urunler", Filter().eq("UrunNo", s.cay));
        // Changed after the sale as well: the return is expected to show group 4, so the category
        // is looked up at the time of the return.
        s.db.update("Urunler", {{"KategoriNo", 4}, {"GrupAdi", "BAKKALİYE"}}, Filter().eq("UrunNo", s.seker));
        TillReturn::returnReceipt(s.db, no);
        QCOMPARE(rows(s.db, "SELECT UrunAdi, KategoriNo, KategoriAdi, fiyat FROM Uruniade ORDER BY No"),
                 (QList<QVariantList>{{"ÇAY", 0, "Serbest Satış Grubu", QVariant()},
                                      {"ŞEKER", 4, "BAKKALİYE", units("40")}}));
        // The deleted product must not be created again in order to hold the returned stock.
        QCOMPARE(s.db.count("Urunler"), 1);
    }

    // One transaction: a write refused half-way leaves every table as it was.
    void refusedReturnWritesNothing()
    {
        Shop s;
        const qint64 no = s.sell(TillPaymentKind::Veresiye, "", {"", "", ""}, s.ali);
        // The trigger lets the first returned line in, when the count is 0, and aborts the second,
        // when it is 1. SQLite's ABORT undoes only the failing statement, so the first line's
        // writes vanish only if the whole return is rolled back.
        s.db.execute("CREATE TRIGGER refuse_second BEFORE INSERT ON Uruniade WHEN (SELECT count(*) FROM Uruniade) = 1 "
                     "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END",
                     {}, {});
        QVERIFY_THROWS_EXCEPTION(DataError, TillReturn::returnReceipt(s.db, no));
        QCOMPARE(s.db.count("Uruniade"), 0);
        QCOMPARE(s.db.count("SatilanUrunler"), 2);
        QCOMPARE(s.db.count("Satislar"), 1);
        QCOMPARE(s.db.count("satisHareketleri"), 1);
        QCOMPARE(s.db.count("cariHareketleri", Filter().eq("HareketTipi", "POS İade")), 0);
        QCOMPARE(s.db.scalar("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?", {s.ali}).toLongLong(),
                 units("100"));
        QCOMPARE(s.db.scalar("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {s.cay}).toLongLong(),
                 units("9"));
    }

    void goneLineOrReceiptIsRefused()
    {
        Shop s;
        const qint64 no = s.sell(TillPaymentKind::Nakit);
        // Fetched before the return, since afterwards firstLine() would find nothing and give 0
        // instead of a number that once existed.
        const qint64 line = s.firstLine(no);
        TillReturn::returnReceipt(s.db, no);
        QVERIFY_THROWS_EXCEPTION(DataError, TillReturn::returnLine(s.db, line));
        QVERIFY_THROWS_EXCEPTION(DataError, TillReturn::returnReceipt(s.db, no));
        // Still the two rows of the first return: neither refused call may add another.
        QCOMPARE(s.db.count("Uruniade"), 2);
    }

    // A receipt returned whole leaves no row with its number; it is still never given again, also
    // when the settings are lost or reset.
    void numberNotGivenAgain_data()
    {
        QTest::addColumn<bool>("exchange");
        QTest::addColumn<QVariant>("setting"); // none: left as the sale wrote it
        QTest::newRow("settings kept") << false << QVariant();
        QTest::newRow("settings lost") << false << QVariant(QString());
        QTest::newRow("settings reset below") << false << QVariant(QStringLiteral("7000000"));
        QTest::newRow("exchange, settings lost") << true << QVariant(QString());
    }
    void numberNotGivenAgain()
    {
        QFETCH(bool, exchange);
        QFETCH(QVariant, setting);
        Shop s;
        const qint64 no = s.sell(TillPaymentKind::Nakit);
        TillReturn::returnReceipt(s.db, no, exchange);
        QCOMPARE(s.db.count("Satislar"), 0);
        // QVariant() is invalid and leaves the setting alone, while QVariant(QString()) is valid
        // and writes an empty text. Testing for an empty string instead would merge the two cases.
        if (setting.isValid())
            Settings::write(Ayar::SonSatisNo, setting.toString());
        // The next free number and the one used for cart lines have to agree, and both must pass
        // over the number of the vanished receipt.
        QCOMPARE(nextTillReceiptNumber(s.db), no + 1);
        QCOMPARE(TillCart::lineReceiptNumber(s.db), no + 1);
    }

    void questions_data()
    {
        QTest::addColumn<int>("which"); // 0 line, 1 receipt, 2 slip
        QTest::addColumn<bool>("withCustomer");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");

        QTest::newRow("line, customer") << 0 << true << "54"
                                        << "Seçili Stoğu Iade Almak İstediğinizden Emin misiniz ? Bu İşlem "
                                           "Karşılığında Müşteriye 54,00 TL Ödemeniz Gerekiyor.";
        // Without a customer the amount is left out and the question ends in a space after the
        // question mark, which is part of the expected text.
        QTest::newRow("line, none") << 0 << false << "54"
                                    << "Seçili Stoğu Iade Almak İstediğinizden Emin misiniz ? ";
        // Questions show two decimals but no thousands separator, 1234,50, whereas the printed
        // rows below write 1.234,50.
        QTest::newRow("receipt, customer, thousands")
            << 1 << true << "1234,5"
            << "Seçili Satışı İptal Etmek İstediğinizden Emin misiniz ? Bu İşlem Karşılığında Müşteriye 1234,50 TL "
               "Ödemeniz Gerekiyor.";
        QTest::newRow("receipt, none") << 1 << false << "90"
                                       << "Seçili Satışı İptal Etmek İstediğinizden Emin misiniz ? ";
        QTest::newRow("slip, customer") << 2 << true << "0,5"
                                        << "Seçili Fişi İade Etmek İstediğinizden Emin misiniz ? Bu İşlem "
                                           "Karşılığında Müşteriye 0,50 TL Ödemeniz Gerekiyor.";
        QTest::newRow("slip, none") << 2 << false << "0,5"
                                    << "Seçili Fişi İade Etmek İstediğinizden Emin misiniz ? ";
    }

    void questions()
    {
        QFETCH(int, which);
        QFETCH(bool, withCustomer);
        QFETCH(QString, amount);
        QFETCH(QString, text);
        // The fetched column `amount` hides the helper function of that name here, hence the
        // direct call to Money::parse.
        const Money a = *Money::parse(amount);
        const QString got = which == 0   ? TillReturn::lineQuestion(withCustomer, a)
                            : which == 1 ? TillReturn::receiptQuestion(withCustomer, a)
                                         : TillReturn::slipQuestion(withCustomer, a);
        QCOMPARE(got, text);
    }

    void printRows()
    {
        TillReturn::Result r;
        r.receiptTotal = amount("1234,5");
        r.discount = amount("10");
        r.lines << TillReturn::ReturnedLine{"ÇAY", amount("2"), amount("1200"), amount("1190")}
                << TillReturn::ReturnedLine{"ŞEKER", amount("1"), amount("44,5"), amount("44,5")};
        // Receipt total and discount are repeated on every row. The quantity prints without
        // decimals, and the last value of each line, 1190 for ÇAY, appears in no cell.
        QCOMPARE(TillReturn::slipRows(r), (QList<QStringList>{{"ÇAY", "2", "1200,00", "1.234,50", "İndirim :10,00"},
                                                              {"ŞEKER", "1", "44,50", "1.234,50", "İndirim :10,00"}}));
        // A zero discount gives an empty cell rather than a text with 0,00, and the total keeps
        // its place in the fourth of five columns.
        QCOMPARE(TillReturn::copyRow(amount("90"), Money()), (QStringList{"", "", "", "90,00", ""}));
        QCOMPARE(TillReturn::voucherRow(7000001), QStringList{"7000001"});
    }

    void scratchTable()
    {
        Shop s;
        // An old row that must be gone after fillScratch, showing that filling replaces the
        // table's contents instead of adding to them.
        s.db.insert("Tablo1", {{"Alan1", "eski"}});
        // Rows may be of different lengths; the columns a short row does not reach are expected to
        // be null.
        TillReturn::fillScratch(s.db, {{"a", "b"}, {"c"}});
        QCOMPARE(rows(s.db, "SELECT Alan1, Alan2, Alan3 FROM Tablo1 ORDER BY Kimlik"),
                 (QList<QVariantList>{{"a", "b", QVariant()}, {"c", QVariant(), QVariant()}}));
        TillReturn::emptyScratch(s.db);
        QCOMPARE(s.db.count("Tablo1"), 0);
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. As the Q_OBJECT class is defined
// in a source file, its generated moc code has to be included after the class.
QTEST_GUILESS_MAIN(TestTillReturn)
#include "tst_tillreturn.moc"
