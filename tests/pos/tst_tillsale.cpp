/*
 * Checks that completing a till sale writes the right rows in all the tables it touches, or none
 * of them. The tests fill the cart through TillCart, describe the payment in a SaleInput, call
 * completeSale with a fixed time and read the tables back as whole rows. A new Shop in each sale
 * test brings its own products and customers, so receipt numbers start again at 7000001. Amounts
 * are compared in Money units, not as text. The refusal tests look at what must be left alone: the
 * tables, the stock and the cart.
 */
#include "Settings.h"
#include "TestEnv.h"
#include "TillCart.h"
#include "TillFixture.h"
#include "TillSale.h"

#include <QSqlRecord>
#include <QTest>

Q_DECLARE_METATYPE(TillPaymentKind)

namespace {

// Day 13 cannot be taken for a month, and the one-digit month, minutes and seconds show whether
// zeros are padded.
const QDateTime Now{QDate(2024, 1, 13), QTime(10, 5, 7), Qt::UTC};

// Only the first row of the result is returned, its columns in the order of the SELECT. With no
// row the list is empty and so differs from an expected list that has values.
QVariantList row(Database& db, const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q = db.select(sql, binds);
    QVariantList out;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out << q.value(i);
    return out;
}

// Stored amounts are whole numbers of Money units, 10000 to 1,00, so units("30") is 300000. The
// text must parse, since the result of parse is dereferenced at once.
qint64 units(const QString& text) { return Money::parse(text)->units(); }

} // namespace

// The completion of a till sale: every row and column it writes, as one transaction.
class TestTillSale : public QObject
{
    Q_OBJECT

    struct Shop
    {
        // The order of these members matters: db refers into env, and the four inserts run in the
        // order written. So env must stay first, and ali gets its number before ali2, the order
        // customersNamed() expects back.
        TestEnv env;
        Database& db = env.model().baglanti();
        qint64 elma = addProduct(db, "ELMA", "8690001", m("10"), m("9"), m("6"), m("20"));
        qint64 armut = addProduct(db, "ARMUT", "8690002", m("25"), {}, m("15"), m("3"));
        qint64 ali = db.insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}, {"ToplamBorc", m("40")}});
        qint64 ali2 = db.insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}, {"ToplamBorc", m("5")}});

        // Lines worth 100,00: 2 × ELMA 10,00 and 2 × ARMUT 25,00 at 40,00 … made 100 with ELMA × 3.
        void fill()
        {
            // 3 × 10 + 2 × 25 + 2 × 10 = 100 for the sale, and 3 × 6 + 2 × 15 + 2 × 6 = 60 for its
            // cost. ELMA comes twice so that its stock must go down line by line, from 20 to 17
            // and then to 15.
            TillCart::addLine(db, *productByNumber(db, elma), 3, false, Now);
            TillCart::addLine(db, *productByNumber(db, armut), 2, false, Now);
            TillCart::addLine(db, *productByNumber(db, elma), 2, false, Now);
        }
    };

private slots:
    // The till reads its discount and part boxes once, for the total and the sale alike.
    void saleBoxes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("part");     // a split part (no sign) rather than the discount
        QTest::addColumn<QString>("value"); // "none": not used; "refused": the sale refuses it
        QTest::newRow("empty") << "" << false << "none";
        QTest::newRow("blanks") << "  " << false << "none";
        QTest::newRow("an amount") << "10,5" << false << "10,50";
        QTest::newRow("a surcharge") << "-1" << false << "-1,00";
        QTest::newRow("a part") << "40" << true << "40,00";
        QTest::newRow("a negative part") << "-5" << true << "refused";
        // Dropping the dot read 15, while the total took no discount.
        QTest::newRow("a dot") << "1.5" << false << "refused";
        // Rounding read 1,2346, while the total took none.
        QTest::newRow("five decimals") << "1,23456" << false << "refused";
    }
    void saleBoxes()
    {
        QFETCH(QString, text);
        QFETCH(bool, part);
        QFETCH(QString, value);
        const QString what = part ? CashPartBox : DiscountBox;
        try {
            // The kind of input sets the rule for the sign: Discount lets "-1" through as a
            // surcharge, Price refuses "-5".
            const auto v = saleBox(text, part ? AmountInput::Price : AmountInput::Discount, what);
            QCOMPARE(v ? v->toText() : QStringLiteral("none"), value);
        } catch (const DataError& e) {
            QCOMPARE(QStringLiteral("refused"), value);
            QCOMPARE(e.message(), QStringLiteral("%1 okunamadı: %2").arg(what, text));
        }
    }

    void completion_data()
    {
        QTest::addColumn<TillPaymentKind>("kind");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("split"); // cash, card, on account
        QTest::addColumn<QString>("tipi");
        QTest::addColumn<QStringList>("payments"); // nakit, kart, borc, internet, indirim
        QTest::addColumn<bool>("customer");        // the sale debits ALİ VELİ (the second of the name)
        QTest::addColumn<QString>("debtAfter");
        QTest::addColumn<QString>("aciklama"); // empty: no account movement

        const QStringList none{"", "", ""};
        QTest::newRow("cash") << TillPaymentKind::Nakit << ""
                              << "" << none << "NAKIT" << QStringList{"100", "0", "0", "0", "0"} << false << "5"
                              << "";
        // The total handed in is the amount to pay, so the card part stays 100 and the discount of
        // 15 is only recorded beside it, in indirim and in Kazanc.
        QTest::newRow("card with discount and note")
            << TillPaymentKind::Kart << "15"
            << "kapıda" << none << "KART" << QStringList{"0", "100", "0", "0", "15"} << false << "5"
            << "";
        QTest::newRow("internet, discount 1500")
            << TillPaymentKind::Internet << "1500"
            << "" << none << "INTERNET" << QStringList{"0", "0", "0", "100", "1500"} << false << "5"
            << "";
        QTest::newRow("on account") << TillPaymentKind::Veresiye << ""
                                    << "" << none << "VERESIYE" << QStringList{"0", "0", "100", "0", "0"} << true
                                    << "105"
                                    << "7000001 nolu fişe ait ürünler.";
        QTest::newRow("on account with note")
            << TillPaymentKind::Veresiye << "15"
            << "perşembe öder" << none << "VERESIYE" << QStringList{"0", "0", "100", "0", "15"} << true << "105"
            << "7000001 nolu fişe ait ürünler. NOT: perşembe öder";
        QTest::newRow("split of three with note")
            << TillPaymentKind::CokluOdeme << ""
            << "x" << QStringList{"30", "20", "50"} << "COKLUODEME" << QStringList{"30", "20", "50", "0", "0"} << true
            << "55"
            << "7000001 nolu fişe ait ürünler, Bölünmüş Ödeme, NAKİT:30,00, KART:20,00, BORÇ:50,00, Not: x";
        // The parts make 1.284,50 against a total of 100 and the sale still goes through:
        // completeSale stores the parts as given. An empty part counts as 0 in the row and reads
        // KART:0,00 in the text.
        QTest::newRow("split, cash and on account")
            << TillPaymentKind::CokluOdeme << ""
            << "" << QStringList{"1234,5", "", "50"} << "COKLUODEME" << QStringList{"1234,5", "0", "50", "0", "0"}
            << true << "55"
            << "7000001 nolu fişe ait ürünler, Bölünmüş Ödeme, NAKİT:1.234,50, KART:0,00, BORÇ:50,00";
        QTest::newRow("split, on account alone") << TillPaymentKind::CokluOdeme << ""
                                                 << "" << QStringList{"", "", "100"} << "COKLUODEME"
                                                 << QStringList{"0", "0", "100", "0", "0"} << true << "105"
                                                 << "7000001 nolu fişe ait ürünler, Bölünmüş Ödeme";
        // A customer is handed in here too, but with no part on account nobody is debited:
        // MusteriNo is 0, the debt stays 5 and no account movement is written.
        QTest::newRow("split, cash and card: no customer") << TillPaymentKind::CokluOdeme << ""
                                                           << "" << QStringList{"60", "40", ""} << "COKLUODEME"
                                                           << QStringList{"60", "40", "0", "0", "0"} << false << "5"
                                                           << "";
    }

    // A note pasted with invisible characters and a tab: the receipt and the customer's movement
    // tell the same note, as the receipt keeps it.
    void theMovementTellsTheNoteAsTheReceiptKeepsIt()
    {
        Shop s;
        Database& db = s.db;
        s.fill();
        SaleInput in;
        in.kind = TillPaymentKind::Veresiye;
        in.total = Money::fromInt(100);
        in.customerName = "ALİ VELİ";
        in.customer = s.ali2;
        // The right-to-left mark and the zero-width space are dropped, the tab becomes a space and
        // the space at the end goes. Both stored texts must come from that cleaned form.
        in.note = u"\u200Fperşembe\u200B\töder "_qs;
        completeSale(db, in, Now);
        // For a sale the MusteriAdi column of Satislar holds the note, not the customer's name.
        QCOMPARE(db.scalar("SELECT MusteriAdi FROM Satislar").toString(), u"perşembe öder"_qs);
        QCOMPARE(db.scalar("SELECT Aciklama FROM cariHareketleri").toString(),
                 u"7000001 nolu fişe ait ürünler. NOT: perşembe öder"_qs);
    }

    void completion()
    {
        QFETCH(TillPaymentKind, kind);
        QFETCH(QString, discount);
        QFETCH(QString, note);
        QFETCH(QStringList, split);
        QFETCH(QString, tipi);
        QFETCH(QStringList, payments);
        QFETCH(bool, customer);
        QFETCH(QString, debtAfter);
        QFETCH(QString, aciklama);
        Shop s;
        Database& db = s.db;
        s.fill();
        QCOMPARE(TillCart::lineSum(db), Money::fromInt(100));

        SaleInput in;
        in.kind = kind;
        in.total = Money::fromInt(100);
        in.customerName = "ALİ VELİ";
        in.customer = s.ali2; // the name is shared: the one chosen is debited
        in.discount = typed(discount);
        in.note = note;
        in.splitCash = typed(split[0]);
        in.splitCard = typed(split[1]);
        in.splitDebt = typed(split[2]);
        const CompletedSale done = completeSale(db, in, Now);
        QCOMPARE(done.number, 7000001);
        QCOMPARE(Settings::read(Ayar::SonSatisNo), "7000001");
        // The customer is handed in for all kinds, but the receipt carries the number only when
        // some of the sale goes on account; otherwise it is 0.
        const qint64 no = customer ? s.ali2 : 0;
        QCOMPARE(done.customer, no);

        QCOMPARE(db.count("Satislar"), 1);
        // Kazanc holds the discount, 0 when the box was empty, and AlisFiyati the cost of all the
        // lines together, 60. The time has a fixed date in front, written day first here but year
        // first in the movement tables below.
        QCOMPARE(row(db, "SELECT SatisNo, SatisTarihi, SatisSaati, ToplamTutar, AlisFiyati, Kazanc, MusteriAdi, "
                         "MusteriNo, SatisTipi, KullaniciAdi, KullaniciTipi FROM Satislar"),
                 (QVariantList{7000001, "2024-01-13 00:00:00", "30.12.1899 10:05:07", units("100"), units("60"),
                               units(discount.isEmpty() ? QString("0") : discount), note, no, tipi, "", ""}));

        QSqlQuery lines = db.select("SELECT SatisNo, UrunNo, barkod, UrunAdi, BirimAdedi, UrunSatisTutari, "
                                    "BirimSatisFiyati, BirimAlisFiyati, SatisTarihi, MusteriNo, MusteriAdi FROM "
                                    "SatilanUrunler ORDER BY UrunSatisNo");
        const QString name = customer ? "ALİ VELİ" : "Müşteri";
        const QList<QVariantList> expected{{7000001, s.elma, "8690001", "ELMA", units("3"), units("30"), units("10"),
                                            units("6"), "2024-01-13 00:00:00", no, name},
                                           {7000001, s.armut, "8690002", "ARMUT", units("2"), units("50"), units("25"),
                                            units("15"), "2024-01-13 00:00:00", no, name},
                                           {7000001, s.elma, "8690001", "ELMA", units("2"), units("20"), units("10"),
                                            units("6"), "2024-01-13 00:00:00", no, name}};
        for (const QVariantList& e : expected) {
            QVERIFY(lines.next());
            QVariantList got;
            for (int i = 0; i < e.size(); ++i)
                got << lines.value(i);
            QCOMPARE(got, e);
        }
        QVERIFY(!lines.next());

        // Stock in steps, each movement with the stock after it.
        QCOMPARE(row(db, "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {s.elma}),
                 QVariantList{units("15")});
        QCOMPARE(row(db, "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {s.armut}),
                 QVariantList{units("1")});
        QSqlQuery moves = db.select("SELECT Tarih, UrunAdi, UrunNo, Giris, Cikis, Bakiye, Ekleyen, Saat, AlisFiyati, "
                                    "SatisFiyati FROM UrunHareketleri ORDER BY No");
        // Bakiye is the stock after its own movement: ELMA 17 after the first line and 15 after
        // the third, with ARMUT at 1 between them.
        const QList<QVariantList> expectedMoves{{"2024-01-13 00:00:00", "ELMA", s.elma, 0, units("3"), units("17"), "",
                                                 "1899-12-30 10:05:07", units("6"), units("10")},
                                                {"2024-01-13 00:00:00", "ARMUT", s.armut, 0, units("2"), units("1"), "",
                                                 "1899-12-30 10:05:07", units("15"), units("25")},
                                                {"2024-01-13 00:00:00", "ELMA", s.elma, 0, units("2"), units("15"), "",
                                                 "1899-12-30 10:05:07", units("6"), units("10")}};
        for (const QVariantList& e : expectedMoves) {
            QVERIFY(moves.next());
            QVariantList got;
            for (int i = 0; i < e.size(); ++i)
                got << moves.value(i);
            QCOMPARE(got, e);
        }
        QVERIFY(!moves.next());

        QCOMPARE(row(db, "SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?", {s.ali2}),
                 QVariantList{units(debtAfter)});
        QCOMPARE(row(db, "SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?", {s.ali}), QVariantList{units("40")});

        // satisNo is text in this table and a number in Satislar. A QVariant holding text does not
        // equal one holding a number, so the type is checked too.
        QCOMPARE(row(db, "SELECT tarih, DetayliTarih, deger, satisNo, nakit, kart, borc, internet, indirim, "
                         "alinanPara, paraUstu, KullaniciTuru, KullaniciAdi FROM satisHareketleri"),
                 (QVariantList{"2024-01-13 00:00:00", "1899-12-30 10:05:07", 1, "7000001", units(payments[0]),
                               units(payments[1]), units(payments[2]), units(payments[3]), units(payments[4]), 0, 0, "",
                               ""}));

        if (aciklama.isEmpty()) {
            QCOMPARE(db.count("cariHareketleri"), 0);
        } else {
            // A plain sale on account owes the whole total, a split one only its third part.
            // Bakiye in the row is 5, the debt before this sale, not the 105 or 55 that Musteriler
            // holds afterwards.
            const QString part = kind == TillPaymentKind::Veresiye ? QString("100") : split[2];
            QCOMPARE(row(db, "SELECT Tarih, DetayliTarih, SatisNo, Borc, Alacak, islemTipi, HareketTipi, Bakiye, "
                             "Aciklama, MusteriAdi, MusteriNo, KullaniciTuru, KullaniciAdi FROM cariHareketleri"),
                     (QVariantList{"2024-01-13 00:00:00", "2024-01-13 10:05:07", "7000001", units(part), 0, "Borç",
                                   "POS Satış", units("5"), aciklama, "ALİ VELİ", QString::number(s.ali2), "", ""}));
        }
        QCOMPARE(TillCart::lineCount(db), 0);
    }

    // Without a customer the sale on account is refused with the kind's own text; nothing is stored.
    void customerRequired_data()
    {
        QTest::addColumn<TillPaymentKind>("kind");
        QTest::addColumn<bool>("gone"); // a number kept for a customer deleted meanwhile
        QTest::addColumn<QString>("message");
        QTest::newRow("on account, none chosen")
            << TillPaymentKind::Veresiye << false << "Lütfen Önce Müşteriyi Seçiniz.";
        QTest::newRow("on account, deleted") << TillPaymentKind::Veresiye << true << "Lütfen Önce Müşteriyi Seçiniz.";
        QTest::newRow("split, none chosen") << TillPaymentKind::CokluOdeme << false << "Lütfen Cari Müşteri Seçiniz.";
    }

    void customerRequired()
    {
        QFETCH(TillPaymentKind, kind);
        QFETCH(bool, gone);
        QFETCH(QString, message);
        Shop s;
        s.fill();
        SaleInput in;
        in.kind = kind;
        in.total = Money::fromInt(100);
        in.customerName = "ALİ VELİ";
        // Without a part on account a split sale needs no customer, as the cash and card row of
        // completion_data() shows, and would be stored.
        in.splitDebt = Money::fromInt(100);
        if (gone) {
            // The number is still handed in while its row is already gone, so completeSale has to
            // look the customer up and cannot rely on a number being set.
            in.customer = s.ali;
            s.db.remove("Musteriler", Filter().eq("MusteriNo", s.ali));
        }
        try {
            completeSale(s.db, in, Now);
            QFAIL("stored without a customer");
        } catch (const DataError& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(s.db.count("Satislar"), 0);
        QCOMPARE(s.db.count("SatilanUrunler"), 0);
        QCOMPARE(TillCart::lineCount(s.db), 3);
    }

    void customersNamed()
    {
        Shop s;
        // The leading :: is needed because the slot has the same name and hides the function
        // inside the class. Case is ignored, with İ and i as a pair, and all holders of the name
        // come back.
        QCOMPARE(::customersNamed(s.db, "ali veli"), (QList<qint64>{s.ali, s.ali2}));
        QCOMPARE(::customersNamed(s.db, "ALİ"), QList<qint64>{});
        s.db.insert("Musteriler", {{"AdiSoyadi", "O'NEIL"}});
        QCOMPARE(::customersNamed(s.db, "O'NEIL").size(), 1);
    }

    // A failing write rolls everything back; the number stays used up.
    void databaseFailureStoresNothing()
    {
        Shop s;
        s.fill();
        // The trigger refuses one insert of the several that make a sale. Whatever was written
        // before it has to be undone, so the five tables, the stock and the cart are all checked
        // afterwards.
        s.db.execute("CREATE TRIGGER refuse BEFORE INSERT ON satisHareketleri BEGIN SELECT RAISE(ABORT, 'dolu'); END",
                     {}, {});
        SaleInput in;
        in.kind = TillPaymentKind::Nakit;
        in.total = Money::fromInt(100);
        QVERIFY_THROWS_EXCEPTION(DataError, completeSale(s.db, in, Now));
        for (const char* t : {"Satislar", "SatilanUrunler", "UrunHareketleri", "satisHareketleri", "cariHareketleri"})
            QCOMPARE(s.db.count(t), 0);
        QCOMPARE(row(s.db, "SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {s.elma}),
                 QVariantList{units("20")});
        QCOMPARE(TillCart::lineCount(s.db), 3);
        // The setting lies outside the database transaction and is not rolled back, so the refused
        // sale has used up 7000001 and the next one gets 7000002.
        QCOMPARE(Settings::read(Ayar::SonSatisNo), "7000001");
        s.db.execute("DROP TRIGGER refuse", {}, {});
        QCOMPARE(completeSale(s.db, in, Now).number, 7000002);
    }

    // A line without a product or whose product is gone: its sale line stays, no stock is made up;
    // an empty cost is left empty and adds nothing to the cost of the sale.
    void linesWithoutProduct()
    {
        Shop s;
        const qint64 gone = addProduct(s.db, "ESKİ", "1", m("5"));
        TillCart::addLine(s.db, *productByNumber(s.db, gone), 1, false, Now);
        s.db.remove("Urunler", Filter().eq("UrunNo", gone));
        // The stored ARMUT costs 15, but this copy has no cost. The null expected below shows that
        // the sale goes by the cost kept with the cart line, not by the one in Urunler.
        TillProduct noCost{s.armut, "ARMUT", Money::fromInt(25), {}, {}, "8690002"};
        TillCart::addLine(s.db, noCost, 4, false, Now);
        SaleInput in;
        // 1 × 5 + 4 × 25 = 105. The kind is left at SaleInput's default, which needs no customer.
        in.total = Money::fromInt(105);
        completeSale(s.db, in, Now);
        QCOMPARE(s.db.count("SatilanUrunler"), 2);
        QVERIFY(row(s.db, "SELECT BirimAlisFiyati FROM SatilanUrunler WHERE UrunNo = ?", {s.armut}).value(0).isNull());
        // Four sold from a stock of 3 leave -1: the stock does not hold the sale back. The
        // movement writes 0 for the missing cost where the sale line has null.
        QCOMPARE(row(s.db, "SELECT UrunNo, AlisFiyati, Bakiye FROM UrunHareketleri"),
                 (QVariantList{s.armut, 0, units("-1")}));
        QCOMPARE(s.db.count("UrunHareketleri"), 1);
        QCOMPARE(row(s.db, "SELECT AlisFiyati FROM Satislar"), QVariantList{0});
        QCOMPARE(s.db.count("Urunler"), 2);
    }

    // Numbering: from empty tables, after the whole receipt is gone (the setting alone keeps the
    // number), after the settings are reset (the stored rows keep it).
    void numbering()
    {
        Shop s;
        SaleInput in;
        in.total = Money::fromInt(10);
        s.fill();
        QCOMPARE(completeSale(s.db, in, Now).number, 7000001);
        for (const char* t : {"Satislar", "SatilanUrunler", "satisHareketleri"})
            s.db.remove(t, Filter());
        s.fill();
        QCOMPARE(completeSale(s.db, in, Now).number, 7000002);
        // Now the setting is missing, and the stored sale 7000002 is what the next number follows
        // from. Together with the step before, this shows that either source alone is enough.
        Settings::remove(Ayar::SonSatisNo);
        s.fill();
        QCOMPARE(completeSale(s.db, in, Now).number, 7000003);
        // Lines added after a sale carry the number of the next one.
        s.fill();
        QCOMPARE(row(s.db, "SELECT DISTINCT SatisNo FROM GeciciSatilanUrunler"), QVariantList{7000004});
    }
};

QTEST_GUILESS_MAIN(TestTillSale)
#include "tst_tillsale.moc"
