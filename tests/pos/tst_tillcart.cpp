/*
 * Runs the cart functions against a test database and compares the rows they leave behind. Each
 * slot that needs a database builds its own TestEnv, adds products with addProduct, calls the
 * functions under test and reads GeciciSatilanUrunler back with SQL or through lineSum and
 * lineCount. Slots ending in _data fill a table, and QTest runs the slot of the same name once for
 * each of its rows. Money is stored as whole units finer than a cent, so stored columns are
 * compared with units() and not with cents.
 */
#include "Settings.h"
#include "TestEnv.h"
#include "TillCart.h"
#include "TillFixture.h"

#include <QTest>

// The till's cart: finding products, the lines as stored, their edits and the total.
class TestTillCart : public QObject
{
    Q_OBJECT

    const QDateTime now{QDate(2024, 1, 13), QTime(10, 5, 7), Qt::UTC};

private slots:
    // Barcodes and names are matched whole: neither a leading part nor an added blank finds the
    // product. An empty "found" can stand for "none" because no product here has an empty name.
    void findProduct_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("found"); // the product's name, empty when none

        QTest::newRow("barcode") << "barcode"
                                 << "8690001"
                                 << "ELMA";
        QTest::newRow("barcode is the whole text") << "barcode"
                                                   << "869"
                                                   << "";
        QTest::newRow("barcode with a blank") << "barcode"
                                              << "8690001 "
                                              << "";
        QTest::newRow("unknown barcode") << "barcode"
                                         << "123"
                                         << "";
        QTest::newRow("exact name") << "name"
                                    << "ARMUT"
                                    << "ARMUT";
        QTest::newRow("name in other case, Turkish rules") << "name"
                                                           << "iNCİR"
                                                           << "İNCİR";
        QTest::newRow("part of a name is no name") << "name"
                                                   << "ARM"
                                                   << "";
        // The apostrophe would end an SQL string literal if the name were pasted into a query as
        // it is, so this row also checks how the name reaches the database.
        QTest::newRow("name with a quote") << "name"
                                           << "ÇİFTÇİ'NİN"
                                           << "ÇİFTÇİ'NİN";
        QTest::newRow("quick button 2") << "button"
                                        << "2"
                                        << "ARMUT";
        QTest::newRow("quick button without product") << "button"
                                                      << "3"
                                                      << "";
        // ELMA and ÇİFTÇİ'NİN both sit on button 65. ELMA was added first and is the one that must
        // come back.
        QTest::newRow("first of two on one button") << "button"
                                                    << "65"
                                                    << "ELMA";
    }

    void findProduct()
    {
        QFETCH(QString, way);
        QFETCH(QString, key);
        QFETCH(QString, found);
        TestEnv env;
        Database& db = env.model().baglanti();
        // The last argument is the quick button. İNCİR gets none, 65 is given twice and 3 to
        // nobody, which is what the button rows rely on.
        addProduct(db, "ELMA", "8690001", m("2,5"), {}, {}, {}, "65");
        addProduct(db, "ARMUT", "8690002", m("3"), {}, {}, {}, "2");
        addProduct(db, "İNCİR", "8690003", m("4"));
        addProduct(db, "ÇİFTÇİ'NİN", "8690004", m("5"), {}, {}, {}, "65");
        std::optional<TillProduct> p;
        if (way == "barcode")
            p = productByBarcode(db, key);
        else if (way == "name")
            p = productByName(db, key);
        else
            p = productOnButton(db, key.toInt());
        QCOMPARE(p ? p->name : QString(), found);
    }

    // The line stores the price of the chosen level, and its amount is that price times the
    // quantity, rounded to the cent. An empty price stays empty in the line, but its amount is a
    // real 0.
    void addLine_data()
    {
        QTest::addColumn<QVariant>("price1");
        QTest::addColumn<QVariant>("price2");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<bool>("level2");
        QTest::addColumn<QVariant>("unitPrice"); // as stored
        QTest::addColumn<Money>("amount");

        QTest::newRow("one at level 1") << m("12,5") << m("11") << qint64(1) << false << m("12,5")
                                        << Money::cents(1250);
        QTest::newRow("5x") << m("12,5") << m("11") << qint64(5) << false << m("12,5") << Money::cents(6250);
        QTest::newRow("level 2") << m("12,5") << m("11") << qint64(2) << true << m("11") << Money::cents(2200);
        // 0,3333 × 3 = 0,9999, which becomes 1,00. Rounding the unit price first would give 0,33 ×
        // 3 = 0,99.
        QTest::newRow("amount rounded to cents")
            << m("0,3333") << QVariant() << qint64(3) << false << m("0,3333") << Money::cents(100);
        QTest::newRow("half a cent goes to even")
            << m("0,0025") << QVariant() << qint64(1) << false << m("0,0025") << Money::cents(0);
        QTest::newRow("empty price counts 0")
            << QVariant() << QVariant() << qint64(4) << false << QVariant() << Money();
        // Level 1 has a price of 7, yet the line gets none: an empty level-2 price does not fall
        // back to level 1.
        QTest::newRow("empty level-2 price") << m("7") << QVariant() << qint64(1) << true << QVariant() << Money();
    }

    void addLine()
    {
        QFETCH(QVariant, price1);
        QFETCH(QVariant, price2);
        QFETCH(qint64, quantity);
        QFETCH(bool, level2);
        QFETCH(QVariant, unitPrice);
        QFETCH(Money, amount);
        TestEnv env;
        Database& db = env.model().baglanti();
        addProduct(db, "ELMA", "8690001", price1, price2, m("1,2"));
        const auto p = productByBarcode(db, "8690001");
        // *p below needs a product; QVERIFY leaves the slot here if the barcode found none.
        QVERIFY(p);
        const qint64 line = TillCart::addLine(db, *p, quantity, level2, now);
        QSqlQuery q = db.select("SELECT SatisNo, UrunNo, UrunAdi, UrunAciklamasi, BirimAdedi, BirimSatisFiyati, "
                                "UrunSatisTutari, AlisFiyati, barkod, Kazanc, MusteriAdi, MasaAdi FROM "
                                "GeciciSatilanUrunler WHERE UrunSatisNo = ?",
                                {line});
        QVERIFY(q.next());
        // With no sale stored yet, the line carries 7000001, the number of the sale it will
        // become.
        QCOMPARE(q.value(0).toLongLong(), 7000001);
        QCOMPARE(q.value(1).toLongLong(), p->number);
        QCOMPARE(q.value(2).toString(), "ELMA");
        // The time of adding is kept as text, day first and with seconds. It comes from the "now"
        // passed in, not from the clock, so the test can name it exactly.
        QCOMPARE(q.value(3).toString(), "13.01.2024 10:05:07");
        QCOMPARE(q.value(4).toLongLong(), quantity);
        // Null is compared on its own because toLongLong() turns a null into 0, which would make
        // an empty price look like a price of zero.
        QCOMPARE(q.value(5).isNull(), unitPrice.isNull());
        if (!unitPrice.isNull())
            QCOMPARE(q.value(5).toLongLong(), unitPrice.value<Money>().units());
        QCOMPARE(q.value(6).toLongLong(), amount.units());
        // The product's purchase price of 1,2 is copied into the line: 120 cents.
        QCOMPARE(q.value(7).toLongLong(), Money::cents(120).units());
        QCOMPARE(q.value(8).toString(), "8690001");
        // A new line leaves these three null; a 0 or an empty text in them would be a change in
        // what is stored.
        QVERIFY(q.value(9).isNull() && q.value(10).isNull() && q.value(11).isNull());
        QCOMPARE(TillCart::lineSum(db), amount);
    }

    // The same product twice gives two lines; the lines carry the number the next sale takes.
    void linesAreNeverMerged()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        addProduct(db, "ELMA", "8690001", m("2"));
        // The stored sales end at 7000040 and the setting at 7000041. The next number is one above
        // the higher of the two, 7000042, and both lines must carry it.
        db.insert("Satislar", {{"SatisNo", 7000040}});
        Settings::write(Ayar::SonSatisNo, "7000041");
        const auto p = productByBarcode(db, "8690001");
        TillCart::addLine(db, *p, 1, false, now);
        TillCart::addLine(db, *p, 1, false, now);
        // Two rows of quantity 1, not one row of quantity 2; the sum is 2 + 2 = 4 either way, so
        // the count is what tells them apart.
        QCOMPARE(TillCart::lineCount(db), 2);
        QCOMPARE(db.scalar("SELECT count(*) FROM GeciciSatilanUrunler WHERE SatisNo = 7000042").toInt(), 2);
        QCOMPARE(TillCart::lineSum(db), Money::fromInt(4));
    }

    // A line brought back with a number that a stored sale has taken since does not pass it on.
    void staleNumberInTheCart()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        addProduct(db, "ELMA", "8690001", m("2"));
        // A plain insert, so that the line can hold 7000005 whatever addLine would choose. The
        // sale and the setting below hold it too, which makes 7000006 the next free number.
        db.insert("GeciciSatilanUrunler", {{"SatisNo", 7000005}, {"UrunNo", 1}, {"BirimAdedi", 1}});
        db.insert("Satislar", {{"SatisNo", 7000005}});
        Settings::write(Ayar::SonSatisNo, "7000005");
        const qint64 line = TillCart::addLine(db, *productByBarcode(db, "8690001"), 1, false, now);
        QCOMPARE(db.scalar("SELECT SatisNo FROM GeciciSatilanUrunler WHERE UrunSatisNo = ?", {line}).toLongLong(),
                 7000006);
        // The setting alone has passed it as well.
        db.remove("Satislar", Filter());
        // The cart is emptied as well: the line just added carries 7000006 and could otherwise
        // hand the expected number to the next one.
        db.remove("GeciciSatilanUrunler", Filter());
        db.insert("GeciciSatilanUrunler", {{"SatisNo", 7000005}, {"UrunNo", 1}, {"BirimAdedi", 1}});
        const qint64 next = TillCart::addLine(db, *productByBarcode(db, "8690001"), 1, false, now);
        QCOMPARE(db.scalar("SELECT SatisNo FROM GeciciSatilanUrunler WHERE UrunSatisNo = ?", {next}).toLongLong(),
                 7000006);
    }

    // Plain digits pass, and so does a comma followed by zeros. Whatever else the rows try is
    // refused as a whole; no leading part of the text is used.
    void wholeQuantity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("quantity"); // -1: refused
        QTest::newRow("3") << "3" << qint64(3);
        // The pad's keys type no ".": "1.000" or a pasted "1.5" is no quantity, never 1000 or 15.
        QTest::newRow("thousands dot refused") << "1.000" << qint64(-1);
        QTest::newRow("1.5 pasted") << "1.5" << qint64(-1);
        QTest::newRow("-5 pasted") << "-5" << qint64(-1);
        QTest::newRow("1000") << "1000" << qint64(1000);
        QTest::newRow("zero decimals") << "2,00" << qint64(2);
        QTest::newRow("a fraction") << "2,5" << qint64(-1);
        // Even a fraction this small is refused, not rounded to 1.
        QTest::newRow("a small fraction") << "1,0001" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("lone comma") << "," << qint64(-1);
        QTest::newRow("letters") << "3a" << qint64(-1);
    }

    void wholeQuantity()
    {
        QFETCH(QString, text);
        QFETCH(qint64, quantity);
        // The leading :: reaches the function under test; without it the name would mean this
        // slot.
        const auto q = ::wholeQuantity(text);
        // -1 is free to stand for "refused", since a text with a minus sign gives no quantity.
        QCOMPARE(q.value_or(-1), quantity);
    }

    // A line edit makes the line's amount again; the sum follows; a delete and a clear too.
    void lineEdits()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        addProduct(db, "ELMA", "8690001", m("0,3333"));
        addProduct(db, "ARMUT", "8690002", m("10"));
        const qint64 a = TillCart::addLine(db, *productByBarcode(db, "8690001"), 1, false, now);
        const qint64 b = TillCart::addLine(db, *productByBarcode(db, "8690002"), 2, false, now);
        // 0,3333 rounds to 0,33 and 10 × 2 is 20, so the sum is 20,33: it adds the rounded amounts
        // of the lines.
        QCOMPARE(TillCart::lineSum(db), Money::cents(2033));

        // The amount is made from the unit price: 0,3333 × 3 = 0,9999, so 1,00. Tripling the
        // earlier amount of 0,33 would give 0,99.
        TillCart::setQuantity(db, a, 3);
        QCOMPARE(db.scalar("SELECT UrunSatisTutari FROM GeciciSatilanUrunler WHERE UrunSatisNo = ?", {a}).toLongLong(),
                 Money::cents(100).units());
        QCOMPARE(TillCart::lineSum(db), Money::cents(2100));

        // The third decimal must survive: 7,255 × 2 = 14,51, while a price first rounded to cents
        // would give 14,50 or 14,52.
        TillCart::setUnitPrice(db, b, *Money::parse("7,255"));
        QCOMPARE(db.scalar("SELECT BirimSatisFiyati FROM GeciciSatilanUrunler WHERE UrunSatisNo = ?", {b}).toLongLong(),
                 Money::parse("7,255")->units());
        QCOMPARE(db.scalar("SELECT UrunSatisTutari FROM GeciciSatilanUrunler WHERE UrunSatisNo = ?", {b}).toLongLong(),
                 Money::cents(1451).units());
        QCOMPARE(TillCart::lineSum(db), Money::cents(1551));

        TillCart::removeLine(db, a);
        QCOMPARE(TillCart::lineSum(db), Money::cents(1451));
        // Editing a line that is gone raises an error; an update that matches no row would
        // otherwise pass unnoticed.
        QVERIFY_THROWS_EXCEPTION(DataError, TillCart::setQuantity(db, a, 2));
        TillCart::removeLine(db, b);
        // An empty cart sums to zero, although SQL's own sum() over no rows is null.
        QCOMPARE(TillCart::lineSum(db), Money());
        QCOMPARE(TillCart::lineCount(db), 0);

        // The removals above left the cart empty, so clear() needs a new line to have something to
        // do.
        TillCart::addLine(db, *productByBarcode(db, "8690002"), 1, false, now);
        TillCart::clear(db);
        QCOMPARE(TillCart::lineCount(db), 0);
    }

    // Discount and credit are given as positive amounts and both come off: 30,50 - 5,00 - 10,25 =
    // 15,25.
    void total_data()
    {
        QTest::addColumn<Money>("lines");
        QTest::addColumn<Money>("discount");
        QTest::addColumn<Money>("credit");
        QTest::addColumn<Money>("total");
        QTest::newRow("lines only") << Money::cents(3050) << Money() << Money() << Money::cents(3050);
        QTest::newRow("less discount") << Money::cents(3050) << Money::fromInt(5) << Money() << Money::cents(2550);
        QTest::newRow("less discount and credit")
            << Money::cents(3050) << Money::fromInt(5) << Money::cents(1025) << Money::cents(1525);
    }

    void total()
    {
        QFETCH(Money, lines);
        QFETCH(Money, discount);
        QFETCH(Money, credit);
        QFETCH(Money, total);
        QCOMPARE(saleTotal(lines, discount, credit), total);
    }
};

// The tests run on a QCoreApplication, without a display. The .moc has to be included below
// because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestTillCart)
#include "tst_tillcart.moc"
