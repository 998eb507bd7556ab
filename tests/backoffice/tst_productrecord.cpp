/*
 * Tests saving a product with its stock movements, drawing barcodes, looking products up and
 * searching them, then the report's sales figures, margin and period checks. Tests that need a
 * database build their own TestEnv and pass its connection to the functions under test. Amounts go
 * in as comma texts through m() and mv(), are stored as whole units and are turned back into text
 * by money(). The save tests compare the stored product and movement rows with expected texts,
 * while the report tests write sales and movements straight into the tables and compare what
 * ProductSales makes of them.
 */
#include "ProductRecord.h"
#include "ProductSales.h"
#include "TestEnv.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

// QTest carries table columns as metatypes, so these enums must be declared before addColumn and
// QFETCH can use them.
Q_DECLARE_METATYPE(ProductRecord::Box)
Q_DECLARE_METATYPE(ProductRecord::SearchResult::Kind)
Q_DECLARE_METATYPE(ProductSales::DateField)

using namespace ProductRecord;

namespace {

// The moment handed to save() in place of the clock, so that the movement rows can be compared as
// fixed texts: the date column reads 2024-01-13 00:00:00 and the time column ends in 10:05:07.
const QDateTime Now{QDate(2024, 1, 13), QTime(10, 5, 7), Qt::UTC};

// The parse result is dereferenced unchecked, so the text has to be a valid amount with a comma
// for its decimals, such as "12,5".
Money m(const char* text) { return *Money::parse(QString::fromUtf8(text)); }
// The same amount wrapped as a QVariant, the form in which the insert calls below take their
// column values.
QVariant mv(const char* text) { return QVariant::fromValue(m(text)); }

// Writes the row directly instead of through save(), so no check runs and no movement is booked: a
// test that starts from this product begins with an empty movement table. Both price columns get
// the same price, so an update that changes only one of them shows up. The callers use the
// returned value as the product's UrunNo.
qint64 addProduct(Database& db, const QString& name, const QString& barcode, const char* stock = "10",
                  const char* cost = "10", const char* price = "12,5")
{
    return db.insert("Urunler", {{"UrunAdi", name},
                                 {"SeriNumarasi", barcode},
                                 {"StoktakiBirimMiktari", mv(stock)},
                                 {"BirimAlisFiyati", mv(cost)},
                                 {"BirimSatisFiyati", mv(price)},
                                 {"BirimSatisFiyati2", mv(price)}});
}

// Every column of every row, in the order stored, as "name=value" texts (money as plain text).
QStringList rows(Database& db, const QString& sql)
{
    QSqlQuery q = db.select(sql);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// One whole is 10000 units, so 125000 units read "12,5" and 100000 read "10", without trailing
// zeros.
QString money(qint64 units) { return Money::fromUnits(units).toPlainText(); }

// Movement rows as texts, ordered by No so that the order of booking can be compared as well.
// Callers pick cells by position: the name is cell 1, and in, out and balance are cells 3 to 5. A
// column added or moved here shifts those cuts.
QStringList movements(Database& db)
{
    QSqlQuery q = db.select("SELECT \"Tarih\", \"UrunAdi\", \"UrunNo\", \"Giris\", \"Cikis\", \"Bakiye\", \"Ekleyen\", "
                            "\"Saat\", \"AlisFiyati\", \"SatisFiyati\" FROM \"UrunHareketleri\" ORDER BY \"No\"");
    QStringList out;
    while (q.next())
        out << QStringList{q.value(0).toString(),          q.value(1).toString(),
                           q.value(2).toString(),          money(q.value(3).toLongLong()),
                           money(q.value(4).toLongLong()), money(q.value(5).toLongLong()),
                           q.value(6).toString(),          q.value(7).toString(),
                           money(q.value(8).toLongLong()), money(q.value(9).toLongLong())}
                   .join(QLatin1Char('|'));
    return out;
}

QString product(Database& db, qint64 urunNo)
{
    QSqlQuery q = db.select("SELECT \"SeriNumarasi\", \"UrunAdi\", \"StoktakiBirimMiktari\", \"BirimAlisFiyati\", "
                            "\"BirimSatisFiyati\", \"BirimSatisFiyati2\" FROM \"Urunler\" WHERE \"UrunNo\" = ?",
                            {urunNo});
    if (!q.next())
        return QStringLiteral("<none>");
    return QStringList{q.value(0).toString(),          q.value(1).toString(),          money(q.value(2).toLongLong()),
                       money(q.value(3).toLongLong()), money(q.value(4).toLongLong()), money(q.value(5).toLongLong())}
        .join(QLatin1Char('|'));
}

// A complete entry that save() accepts as it stands, so a test changes just the box it is about.
// Price 2 and the stock box are left empty; an update must also set the update flag and urunNo.
Entry adding(const QString& barcode, const QString& name, const QString& in = {})
{
    Entry e;
    e.barcode = barcode;
    e.name = name;
    e.cost = QStringLiteral("10");
    e.price1 = QStringLiteral("12,5");
    e.stockIn = in;
    return e;
}

// Writes a receipt and its lines. The lines are given no price, so turnover and profit in the
// report tests have to come from the price and cost stored with the product.
void addSale(Database& db, qint64 number, const QDate& day, const QList<QPair<qint64, const char*>>& lines)
{
    db.insert("Satislar", {{"SatisNo", number}, {"SatisTarihi", day}});
    for (const auto& [product, quantity] : lines)
        db.insert("SatilanUrunler", {{"SatisNo", number}, {"UrunNo", product}, {"BirimAdedi", mv(quantity)}});
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name without it, which
// QTest then calls once per row. Where a database is used, the test body creates it, so a row
// never sees what an earlier row wrote.
class TestProductRecord : public QObject
{
    Q_OBJECT

private slots:
    void addWritesTheProductAndItsFirstBooking_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("price2");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("moves");
        // Nothing came in, so the stock is stored as 0 and no movement is written. The empty price
        // 2 takes over price 1, 12,5.
        QTest::newRow("no stock in") << ""
                                     << ""
                                     << "100|ÇAY|0|10|12,5|12,5" << QStringList();
        // The 5 that came in is both the new stock and a first movement: 5 in, 0 out, balance 5.
        // The movement records cost 10 and price 1, 12,5, and not the 11 given as price 2. Its
        // time column always has the day 1899-12-30 in front, so only the clock part of it means
        // something.
        QTest::newRow("five in, price 2 given")
            << "5"
            << "11"
            << "100|ÇAY|5|10|12,5|11"
            << QStringList{"2024-01-13 00:00:00|ÇAY|1|5|0|5|kasiyer|1899-12-30 10:05:07|10|12,5"};
    }
    void addWritesTheProductAndItsFirstBooking()
    {
        QFETCH(QString, in);
        QFETCH(QString, price2);
        TestEnv env;
        Database& db = env.model().baglanti();
        Entry e = adding("100", "ÇAY", in);
        e.price2 = price2;
        e.user = QStringLiteral("kasiyer");
        const SaveResult r = save(db, e, Now);
        QVERIFY(r.saved);
        QCOMPARE(r.message, QStringLiteral("Yeni Stok Kaydedildi."));
        // The first product of an empty database has number 1, the number the stored row is read
        // back with below.
        QCOMPARE(r.urunNo, 1);
        QFETCH(QString, stored);
        QCOMPARE(product(db, 1), stored);
        QFETCH(QStringList, moves);
        QCOMPARE(movements(db), moves);
    }

    void updateBooksInBeforeOut_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("storedStock");
        QTest::addColumn<QStringList>("moves"); // Giris|Cikis|Bakiye
        // In and out are two movements, each with the balance after it: 10 + 5 = 15, then 15 - 2 =
        // 13. Booked the other way round, the balances would read 8 and 13.
        QTest::newRow("in and out") << "10"
                                    << "5"
                                    << "2"
                                    << "13"
                                    << "13" << QStringList{"5|0|15", "0|2|13"};
        // An empty box books nothing, so there is one movement and no second one of 0.
        QTest::newRow("out only") << "10"
                                  << ""
                                  << "2,5"
                                  << "7,5"
                                  << "7,5" << QStringList{"0|2,5|7,5"};
        QTest::newRow("nothing booked") << "10"
                                        << ""
                                        << ""
                                        << "10"
                                        << "10" << QStringList();
        // The dot separates thousands: "1.234" is 1234, and with 1 in it becomes 1235. Read as a
        // decimal point it would give 2,234. The new text for the box comes back without the dot.
        QTest::newRow("thousands dot dropped") << "1.234"
                                               << "1"
                                               << ""
                                               << "1235"
                                               << "1235" << QStringList{"1|0|1235"};
        // With the stock box empty there is no figure to book on: 5 in and 2 out leave no
        // movement, the returned text stays empty and the row, which held 10 before, is stored
        // with 0.
        QTest::newRow("empty stock box ignores the bookings") << ""
                                                              << "5"
                                                              << "2"
                                                              << ""
                                                              << "0" << QStringList();
    }
    void updateBooksInBeforeOut()
    {
        QFETCH(QString, stock);
        QFETCH(QString, in);
        QFETCH(QString, out);
        TestEnv env;
        Database& db = env.model().baglanti();
        // The row starts with a stock of 10, but the bookings are counted from the stock box: the
        // "1.234" row has to end at 1235, not at 11.
        const qint64 no = addProduct(db, "ÇAY", "100");
        Entry e = adding("101", "ÇAY 1 KG");
        e.update = true;
        e.urunNo = no;
        e.stock = stock;
        e.stockIn = in;
        e.stockOut = out;
        // Given apart from price 1, so the expected row ends in 12,5|13 and shows that the two
        // prices are not mixed up.
        e.price2 = QStringLiteral("13");
        const SaveResult r = save(db, e, Now);
        QVERIFY(r.saved);
        QCOMPARE(r.message, QStringLiteral("Stok Başarıyla Güncellendi."));
        QFETCH(QString, shown);
        QCOMPARE(r.stock, shown);
        QFETCH(QString, storedStock);
        QCOMPARE(product(db, no), QStringLiteral("101|ÇAY 1 KG|%1|10|12,5|13").arg(storedStock));
        QStringList moved;
        // Keeps the cells for in, out and balance, the part of a movement that differs between the
        // rows of this table.
        for (const QString& row : movements(db))
            moved << row.split('|').mid(3, 3).join('|');
        QFETCH(QStringList, moves);
        QCOMPARE(moved, moves);
        // The same save renames the product, and its movements have to carry the new name rather
        // than the "ÇAY" it was loaded with.
        for (const QString& row : movements(db))
            QCOMPARE(row.split('|').value(1), QStringLiteral("ÇAY 1 KG"));
    }

    // A row spoils one box of an entry that would otherwise be accepted. "update" chooses between
    // adding and updating, "field" is the key of the box in the test body, and "focus" is the box
    // that the refusal has to point to.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Box>("focus");
        const QString shortBarcode = "Lütfen Geçerli Bir BARKOD No Giriniz. En az üç basamaklı olmalı, Örn. ( 100 )";
        const QString notANumber = "Lütfen geçerli bir değer giriniz.";
        QTest::newRow("empty barcode") << false << "barcode"
                                       << "" << shortBarcode << Box::Barcode;
        QTest::newRow("two-character barcode") << false << "barcode"
                                               << "12" << shortBarcode << Box::Barcode;
        QTest::newRow("no name") << false << "name"
                                 << ""
                                 << "Lütfen Stok Adını Giriniz." << Box::Name;
        QTest::newRow("no cost") << false << "cost"
                                 << ""
                                 << "Lütfen Alış Fiyatını Giriniz." << Box::Cost;
        QTest::newRow("no price") << false << "price1"
                                  << ""
                                  << "Lütfen Satış Fiyatını Giriniz." << Box::Price1;
        QTest::newRow("cost in letters") << false << "cost"
                                         << "on lira" << notANumber << Box::Cost;
        QTest::newRow("price with two commas") << false << "price1"
                                               << "1,2,3" << notANumber << Box::Price1;
        // Price 2 may be left empty, as the add test shows, but a comma without digits is not
        // empty and has to be refused as no number.
        QTest::newRow("price 2 a lone comma") << true << "price2"
                                              << "," << notANumber << Box::Price2;
        // A lone minus gets the message for a text that is no number; the one for negative amounts
        // needs an amount, as in "-5" below.
        QTest::newRow("stock in a minus") << true << "in"
                                          << "-" << notANumber << Box::StockIn;
        QTest::newRow("stock out in letters") << true << "out"
                                              << "iki" << notANumber << Box::StockOut;
        // Only an empty stock box passes without a figure; letters in it are refused.
        QTest::newRow("stock box in letters") << true << "stock"
                                              << "x" << notANumber << Box::Stock;
        // No price, cost or stock below 0, and none beyond the bound of every amount box.
        const QString negative = "Girilen değer eksi olamaz.";
        QTest::newRow("cost -5") << false << "cost"
                                 << "-5" << negative << Box::Cost;
        QTest::newRow("price -5") << false << "price1"
                                  << "-5" << negative << Box::Price1;
        QTest::newRow("price 2 -5") << true << "price2"
                                    << "-5" << negative << Box::Price2;
        QTest::newRow("stock in -5") << false << "in"
                                     << "-5" << negative << Box::StockIn;
        QTest::newRow("price of 16 digits")
            << false << "price1"
            << "9999999999999999"
            << "Girilen değer çok büyük: en fazla 9.999.999.999 olabilir." << Box::Price1;
        QTest::newRow("another product's barcode on add")
            << false << "barcode"
            << "8690"
            << "Aynı Barkod ile başka ürün Mevcut, Lütfen barkodu değiştirip tekrar deneyiniz." << Box::Barcode;
        // An update may keep its own barcode, 100, but not take over 8690, which belongs to the
        // other product.
        QTest::newRow("another product's barcode on update")
            << true << "barcode"
            << "8690"
            << "Aynı Barkod ile başka ürün Mevcut, Lütfen barkodu değiştirip tekrar deneyiniz." << Box::Barcode;
        // Pasted with characters nobody sees, a barcode is still the one it shows.
        const QString taken = "Aynı Barkod ile başka ürün Mevcut, Lütfen barkodu değiştirip tekrar deneyiniz.";
        QTest::newRow("another product's barcode and a tab")
            << false << "barcode" << u"8690\t"_qs << taken << Box::Barcode;
        QTest::newRow("another product's barcode and a line break")
            << false << "barcode" << u"8690\r\n"_qs << taken << Box::Barcode;
        // The invisible character stands between the digits, so trimming the ends of the text
        // would not find the duplicate.
        QTest::newRow("another product's barcode with a zero-width space")
            << true << "barcode" << u"86\u200B90"_qs << taken << Box::Barcode;
        QTest::newRow("another product's barcode after a right-to-left mark")
            << false << "barcode" << u"\u200F8690"_qs << taken << Box::Barcode;
        // The length is measured on what remains after the tab is dropped: "12" has two characters
        // and is too short, although three were pasted.
        QTest::newRow("two characters and a tab") << false << "barcode" << u"12\t"_qs << shortBarcode << Box::Barcode;
        // A name with nothing visible in it counts as empty and gets the same message as an empty
        // box.
        QTest::newRow("a name that is a line break")
            << false << "name" << u"\n"_qs << "Lütfen Stok Adını Giriniz." << Box::Name;
    }
    void refusalsWriteNothing()
    {
        QFETCH(bool, update);
        QFETCH(QString, field);
        QFETCH(QString, value);
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 loaded = addProduct(db, "ÇAY", "100");
        addProduct(db, "KAHVE", "8690");
        // Barcode 200 is free and 100 is the loaded product's own, so in neither mode does the
        // barcode cause a refusal unless the row puts another one in. The stock in of 5 would book
        // a movement if a refused save went too far.
        Entry e = adding(update ? "100" : "200", "ÇAY", "5");
        e.update = update;
        e.urunNo = update ? loaded : 0;
        e.stock = QStringLiteral("10");
        e.stockOut = QStringLiteral("1");
        // Maps the names used in the table to the boxes of the entry, so that a row can overwrite
        // one of them through its pointer. A field name that is not a key here would give a null
        // pointer, so a new row has to use one of these eight.
        QHash<QString, QString*> boxes{{"barcode", &e.barcode}, {"name", &e.name},     {"cost", &e.cost},
                                       {"price1", &e.price1},   {"price2", &e.price2}, {"in", &e.stockIn},
                                       {"out", &e.stockOut},    {"stock", &e.stock}};
        *boxes.value(field) = value;
        // Whole rows are compared, not just their number, so a refused update that had changed a
        // single column would be noticed.
        const QStringList before = rows(db, "SELECT * FROM \"Urunler\" ORDER BY \"UrunNo\"");
        const SaveResult r = save(db, e, Now);
        QVERIFY(!r.saved);
        QFETCH(QString, message);
        QCOMPARE(r.message, message);
        QFETCH(Box, focus);
        QCOMPARE(r.focus, focus);
        QCOMPARE(rows(db, "SELECT * FROM \"Urunler\" ORDER BY \"UrunNo\""), before);
        // Products are put in without movements, so an empty list here means that the refused save
        // booked nothing.
        QCOMPARE(movements(db), QStringList());
    }

    // A barcode and a name pasted with a tab, a line break or an invisible character are stored
    // as they show: the product is scanned by its barcode, its name prints on one line.
    void pastedTextIsStoredAsItShows()
    {
        // In the name a tab, a line break of two characters and a no-break space each become one
        // plain space, and the zero-width space goes without leaving one: "ÇAY SÜT 1 KG". In the
        // barcode the mark in front and the tab behind are dropped, leaving 8690.
        TestEnv env;
        Database& db = env.model().baglanti();
        const SaveResult r = save(db, adding(u"\u200F8690\t"_qs, u"ÇAY\tSÜT\r\n1\u00A0KG\u200B"_qs, "5"), Now);
        QVERIFY(r.saved);
        QCOMPARE(product(db, r.urunNo), QStringLiteral("8690|ÇAY SÜT 1 KG|5|10|12,5|12,5"));
        // The movement holds its own copy of the name, so it has to get the cleaned text too.
        QCOMPARE(db.scalar("SELECT UrunAdi FROM UrunHareketleri").toString(), QStringLiteral("ÇAY SÜT 1 KG"));
        const auto scanned = byBarcode(db, "8690");
        QVERIFY(scanned);
        QCOMPARE(scanned->urunNo, r.urunNo);
    }

    // The search for a duplicate has to leave out the product being updated, or no product could
    // be saved again under its own barcode. "100" and "101" also show that three characters are
    // enough, the shortest length allowed.
    void updateKeepsItsOwnBarcodeAndThreeDigitsPass()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 no = addProduct(db, "ÇAY", "100");
        Entry e = adding("100", "ÇAY");
        e.update = true;
        e.urunNo = no;
        QVERIFY(save(db, e, Now).saved);
        QVERIFY(save(db, adding("101", "KAHVE"), Now).saved);
    }

    void updatingAProductDeletedMeanwhileWritesNothing()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 no = addProduct(db, "ÇAY", "100");
        Entry e = adding("100", "ÇAY", "5");
        e.update = true;
        e.urunNo = no;
        e.stock = QStringLiteral("10");
        // Deleted after the entry was filled and before it is saved, as happens when the product
        // goes while its form is still open.
        db.remove("Urunler", Filter().eq("UrunNo", no));
        const SaveResult r = save(db, e, Now);
        QVERIFY(!r.saved);
        QCOMPARE(r.message, QStringLiteral("Bu Ürün Kayıtlı Değil."));
        // The update must not turn into an insert that brings the product back, nor book the 5 in
        // for a number that no longer exists.
        QCOMPARE(db.count("Urunler"), 0);
        QCOMPARE(movements(db), QStringList());
    }

    // A write that the database refuses comes out of save() as a DataError, not as a SaveResult
    // with a message. The entry has a stock in of 5, so a successful save would have filled both
    // tables; after the failure neither may hold a row.
    void aWriteTheDatabaseRefusesLeavesNoProductBehind()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // A name longer than its column (50): the movement would follow the product row.
        QVERIFY_THROWS_EXCEPTION(DataError, save(db, adding("100", QString(51, QLatin1Char('A')), "5"), Now));
        QCOMPARE(db.count("Urunler"), 0);
        QCOMPARE(db.count("UrunHareketleri"), 0);
    }

    void barcodeNumbering_data()
    {
        QTest::addColumn<bool>("products");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty table, nothing drawn") << false << ""
                                                    << "70000001";
        // With no product stored, the last number drawn is not continued: numbering starts again
        // at 70000001 although 70000041 was the last.
        QTest::newRow("empty table starts again") << false << "70000041"
                                                  << "70000001";
        QTest::newRow("filled table, nothing drawn") << true << ""
                                                     << "70000001";
        QTest::newRow("filled table counts on") << true << "70000041"
                                                << "70000042";
        // The last barcode is counted on as a number: "0099" is 99, and the next is "100", a digit
        // shorter than the text before it.
        QTest::newRow("leading zeros are not kept") << true << "0099"
                                                    << "100";
        // Thirteen digits do not fit in 32 bits, so the count needs a wider integer. The carry
        // runs through the last three nines: 999 + 1 gives 1000.
        QTest::newRow("thirteen digits") << true << "8690000000999"
                                         << "8690000001000";
    }
    void barcodeNumbering()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        QFETCH(bool, products);
        // What matters is that a product exists, not which barcode it has: its 100 plays no part
        // in the numbers expected.
        if (products)
            addProduct(db, "ÇAY", "100");
        QFETCH(QString, last);
        QFETCH(QString, next);
        QCOMPARE(nextBarcode(db, last).value_or("<none>"), next);
    }

    void aLastBarcodeThatIsNoNumberDrawsNothing()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // A product is stored because an empty table starts the numbering again instead of
        // counting on from the last barcode.
        addProduct(db, "ÇAY", "100");
        QString error;
        QVERIFY(!nextBarcode(db, QStringLiteral("ABC"), &error));
        QCOMPARE(error, QStringLiteral("'ABC' geçerli bir tam sayı değil."));
    }

    void lookupByBarcodeIsAWholeValueMatch()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        addProduct(db, "ÇAY", "8690");
        // "869" is the beginning of the stored barcode and "86900" runs past it. Either would be
        // found by a search for parts, which is not wanted here.
        QVERIFY(!byBarcode(db, "869"));
        QVERIFY(!byBarcode(db, "86900"));
        const auto p = byBarcode(db, "8690");
        QVERIFY(p);
        QCOMPARE(p->urunAdi, QStringLiteral("ÇAY"));
        QCOMPARE(p->stock->toPlainText(), QStringLiteral("10"));
        QCOMPARE(p->price1.toPlainText(), QStringLiteral("12,5"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<SearchResult::Kind>("kind");
        QTest::addColumn<QString>("barcode");
        // "ÇAY" is also part of "ÇAY 500 G", but a whole match wins over partial ones, so the
        // result is Exact with barcode 1 and not Many.
        QTest::newRow("whole name among partial matches") << "UrunAdi"
                                                          << "ÇAY" << SearchResult::Kind::Exact << "1";
        // Case is ignored for Turkish letters too: the small ç has to match Ç.
        QTest::newRow("whole name in other case") << "UrunAdi"
                                                  << "çay" << SearchResult::Kind::Exact << "1";
        // Several matches and no whole one: the barcode stays empty, as there is no single product
        // to name.
        QTest::newRow("two partial names") << "UrunAdi"
                                           << "ÇA" << SearchResult::Kind::Many << "";
        // The text stands in the middle of "TÜRK KAHVESİ", so a match need not begin where the
        // name begins.
        QTest::newRow("one partial name") << "UrunAdi"
                                          << "KAHVE" << SearchResult::Kind::One << "3";
        QTest::newRow("no name") << "UrunAdi"
                                 << "SU" << SearchResult::Kind::None << "";
        // As a wildcard the sign would match all five products and give Many. Taken as itself it
        // is found only in "%50 İNDİRİM", barcode 4.
        QTest::newRow("percent sign is itself") << "UrunAdi"
                                                << "%" << SearchResult::Kind::One << "4";
        // No product has a quote in its name, so the right answer is None; the quote must not end
        // the text inside the query and cause an error.
        QTest::newRow("a quote is itself") << "UrunAdi"
                                           << "'" << SearchResult::Kind::None << "";
        // 86910 contains a 1 as well, but the product whose barcode is exactly "1" wins.
        QTest::newRow("whole barcode") << "SeriNumarasi"
                                       << "1" << SearchResult::Kind::Exact << "1";
        QTest::newRow("partial barcodes") << "SeriNumarasi"
                                          << "86" << SearchResult::Kind::Many << "";
        QTest::newRow("one partial barcode") << "SeriNumarasi"
                                             << "8691" << SearchResult::Kind::One << "86910";
    }
    void search()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        addProduct(db, "ÇAY", "1");
        addProduct(db, "ÇAY 500 G", "86900");
        addProduct(db, "TÜRK KAHVESİ", "3");
        addProduct(db, "%50 İNDİRİM", "4");
        addProduct(db, "SABUN", "86910");
        QFETCH(QString, column);
        QFETCH(QString, text);
        // The namespace has to be named here: inside this class a plain search would mean the test
        // slot of that name.
        const SearchResult r = ProductRecord::search(db, column, text);
        QFETCH(SearchResult::Kind, kind);
        QCOMPARE(r.kind, kind);
        QFETCH(QString, barcode);
        QCOMPARE(r.barcode, barcode);
    }

    // --- the movement and sales report

    void saleFiguresOverSeveralDays_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<qint64>("sales");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Sales on 10.01 (2 + 1,5 on one receipt), 11.01 (3), 13.01 (4); an older one on 01.12.2023
        // (1) before any date the end picker shows.
        QTest::newRow("all records") << true << QDate() << QDate() << "11,5" << qint64(5) << "25"
                                     << "4";
        QTest::newRow("one day, two lines on one receipt")
            << false << QDate(2024, 1, 10) << QDate(2024, 1, 10) << "3,5" << qint64(4) << "20"
            << "0";
        // Both ends of the range count: 3,5 sold on the 10th and 3 on the 11th give 6,5, with 20
        // in on the first day and 1 out on the second.
        QTest::newRow("range") << false << QDate(2024, 1, 10) << QDate(2024, 1, 11) << "6,5" << qint64(4) << "20"
                               << "1";
        QTest::newRow("a day without sales")
            << false << QDate(2024, 1, 12) << QDate(2024, 1, 12) << "0" << qint64(1) << "0"
            << "0";
        QTest::newRow("up to tomorrow") << false << QDate(2024, 1, 13) << QDate(2024, 1, 14) << "4" << qint64(1) << "5"
                                        << "3";
    }
    void saleFiguresOverSeveralDays()
    {
        QFETCH(bool, all);
        TestEnv env;
        Database& db = env.model().baglanti();
        // Cost 10 and price 12,5 leave 2,5 profit on one piece, the factor used in the comparison
        // below.
        const qint64 cay = addProduct(db, "ÇAY", "100", "10", "10", "12,5");
        const qint64 kahve = addProduct(db, "KAHVE", "200");
        addSale(db, 7000001, QDate(2023, 12, 1), {{cay, "1"}});
        // The product stands on two lines of this receipt with another product between them: its
        // quantity is 2 + 1,5 = 3,5, and the 7 of the other must stay out.
        addSale(db, 7000002, QDate(2024, 1, 10), {{cay, "2"}, {kahve, "7"}, {cay, "1,5"}});
        addSale(db, 7000003, QDate(2024, 1, 11), {{cay, "3"}});
        addSale(db, 7000004, QDate(2024, 1, 11), {{kahve, "1"}});
        addSale(db, 7000005, QDate(2024, 1, 13), {{cay, "4"}});
        const auto move = [&](const QDate& day, qint64 product, const char* in, const char* out) {
            db.insert("UrunHareketleri", {{"Tarih", day}, {"UrunNo", product}, {"Giris", mv(in)}, {"Cikis", mv(out)}});
        };
        move(QDate(2024, 1, 10), cay, "20", "0");
        move(QDate(2024, 1, 11), cay, "0", "1");
        // Falls on a day inside the tested ranges but belongs to the other product, so its 50 in
        // and 9 out must not show up in the totals.
        move(QDate(2024, 1, 11), kahve, "50", "9");
        move(QDate(2024, 1, 13), cay, "5", "3");
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const auto f = ProductSales::figures(db, cay, {all, from, to});
        QVERIFY(f);
        QFETCH(QString, quantity);
        const Money sold = m(quantity.toUtf8());
        QCOMPARE(f->quantity, sold);
        // For 11,5 pieces the turnover is 143,75 and the profit 28,75.
        QCOMPARE(f->turnover, m("12,5") * sold);
        QCOMPARE(f->profit, m("2,5") * sold);
        QFETCH(qint64, sales);
        QCOMPARE(f->sales, sales);
        QFETCH(QString, in);
        QCOMPARE(f->stockIn.toPlainText(), in);
        QFETCH(QString, out);
        QCOMPARE(f->stockOut.toPlainText(), out);
    }

    void turnoverIsExactUntilShown()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // Price and cost use all four decimals. 3 x 0,3335 is 1,0005 and 3 x 0,0002 is 0,0006;
        // with the price rounded to 0,33 first, the turnover would be 0,99. Only toText() cuts the
        // figures down to two decimals, 1,00 and 0,00.
        const qint64 p = addProduct(db, "ÇAY", "100", "10", "0,3333", "0,3335");
        addSale(db, 7000001, QDate(2024, 1, 10), {{p, "3"}});
        const auto f = ProductSales::figures(db, p, {});
        QCOMPARE(f->turnover.toPlainText(), QStringLiteral("1,0005"));
        QCOMPARE(f->turnover.toText(), QStringLiteral("1,00"));
        QCOMPARE(f->profit.toPlainText(), QStringLiteral("0,0006"));
        QCOMPARE(f->profit.toText(), QStringLiteral("0,00"));
    }

    // Turnover or profit beyond what an amount holds is refused naming the product.
    void figuresTooLargeNameTheProduct()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // Price and quantity each fit, but their product does not: 20000 x 90000000000 is 1,8 x
        // 10^15, or 1,8 x 10^19 in units, while a signed 64-bit number ends near 9,2 x 10^18.
        const qint64 p = addProduct(db, "ALTIN", "8690", "10", "1", "90000000000");
        addSale(db, 7000001, QDate(2024, 1, 10), {{p, "20000"}});
        try {
            ProductSales::figures(db, p, {});
            // Reached only if figures() returns, so a result that wrapped round in silence fails
            // the test.
            QFAIL("no refusal");
        } catch (const MoneyOverflow& e) {
            QCOMPARE(e.message(), QStringLiteral("Tutar hesaplanamayacak kadar büyük: \"ALTIN\" (barkod 8690)."));
        }
    }

    void aProductGoneGivesNoFigures()
    {
        TestEnv env;
        // An unknown product gives an empty result, which a caller can tell from a product that
        // has sold nothing.
        QVERIFY(!ProductSales::figures(env.model().baglanti(), 42, {}));
    }

    // The quantity sold over all records is kept per product: after every kind of write, by the
    // program or by another tool, it is what the lines whose receipt is stored add up to.
    void soldQuantityFollowsEveryWrite()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 cay = addProduct(db, "ÇAY", "100");
        const qint64 kahve = addProduct(db, "KAHVE", "200");
        // The steps below name them by number.
        QCOMPARE(cay, qint64(1));
        QCOMPARE(kahve, qint64(2));
        // The reference value, added up afresh from the tables. The inner join leaves out lines
        // whose receipt is not stored, and coalesce turns a sum over no lines into 0.
        const auto joined = [&](qint64 product) {
            return db
                .scalar("SELECT coalesce(tz_sum(l.BirimAdedi), 0) FROM SatilanUrunler l "
                        "JOIN Satislar s ON s.SatisNo = l.SatisNo WHERE l.UrunNo = ?",
                        {product})
                .toLongLong();
        };
        // Plain SQL goes past the insert and remove helpers, so the kept quantity has to follow
        // the tables themselves.
        const auto write = [&](const char* sql) {
            db.execute(QString::fromUtf8(sql), {}, {"SatilanUrunler", "Satislar"});
        };
        // In units, product 1 goes from 0 to 35000 with its first lines and stays there while
        // receipt 7000002 is missing, then rises to 65000. After the large line and the three
        // changes it stands at 100000000000015000. Renumbering the receipt brings the 30000 line
        // back in and drops the 25000 one; deleting 7000002 leaves 30000. The returned line was no
        // longer counted, so the figure drops to 0 only with the last step.
        const QList<const char*> steps{
            // A receipt with its lines, a line whose receipt comes later, and the receipt.
            "INSERT INTO Satislar (SatisNo, SatisTarihi) VALUES (7000001, '2024-01-10 10:00:00')",
            "INSERT INTO SatilanUrunler (SatisNo, UrunNo, BirimAdedi) VALUES (7000001, 1, 20000), (7000001, 1, 15000), "
            "(7000001, 2, 70000)",
            "INSERT INTO SatilanUrunler (SatisNo, UrunNo, BirimAdedi) VALUES (7000002, 1, 30000), (7000002, 2, NULL)",
            "INSERT INTO Satislar (SatisNo, SatisTarihi) VALUES (7000002, '2024-01-11 10:00:00')",
            // Amounts beyond 32 bits, and a line with no product.
            "INSERT INTO SatilanUrunler (SatisNo, UrunNo, BirimAdedi) VALUES (7000002, 1, 99999999999990000), "
            "(7000002, NULL, 10000)",
            // A line changed in quantity, moved to another product and to another receipt.
            "UPDATE SatilanUrunler SET BirimAdedi = 25000 WHERE BirimAdedi = 20000",
            "UPDATE SatilanUrunler SET UrunNo = 2 WHERE BirimAdedi = 15000",
            "UPDATE SatilanUrunler SET SatisNo = 7000003 WHERE BirimAdedi = 30000",
            // A receipt renumbered to the one its moved line names, then deleted with its lines left.
            "UPDATE Satislar SET SatisNo = 7000003 WHERE SatisNo = 7000001",
            "DELETE FROM Satislar WHERE SatisNo = 7000002",
            // A line returned, then every line.
            "DELETE FROM SatilanUrunler WHERE BirimAdedi = 25000",
            "DELETE FROM SatilanUrunler",
        };
        // The comparison follows each step and covers both products, since a line that moves has
        // to leave one sum and enter the other. The SQL text serves as the failure message and so
        // names the step that broke it.
        for (const char* sql : steps) {
            write(sql);
            for (qint64 product : {cay, kahve}) {
                const auto f = ProductSales::figures(db, product, {});
                QVERIFY(f);
                QVERIFY2(f->quantity.units() == joined(product), sql);
            }
        }
        // With the last line gone, the table of kept sums must be empty too, not left with rows of
        // 0.
        QCOMPARE(db.scalar("SELECT count(*) FROM tz_sold_SatilanUrunler").toInt(), 0);
    }

    // The margin is the profit as a percentage of the cost, not of the price: 12,5 against 10 is
    // 2,5 / 10 = 25%.
    void margin_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("margin");
        QTest::newRow("25%") << "12,5"
                             << "10"
                             << "25%";
        QTest::newRow("a loss") << "8"
                                << "10"
                                << "-20%";
        // 0,99 on a cost of 10 is 9,9%, which rounding would turn into 10%.
        QTest::newRow("cut, not rounded") << "10,99"
                                          << "10"
                                          << "9%";
        // The loss is 0,1%. Cutting toward zero gives 0, written without a minus; rounding down
        // would give -1%.
        QTest::newRow("a small loss cuts toward zero") << "9,99"
                                                       << "10"
                                                       << "0%";
        // 0,0999 on 10 is 0,999%, which needs all four decimals of the price and still does not
        // make 1%.
        QTest::newRow("just under a whole percent") << "10,0999"
                                                    << "10"
                                                    << "0%";
        // A cost of 0 would mean dividing by zero, so a dash is shown instead of a percentage.
        QTest::newRow("no cost") << "5"
                                 << "0"
                                 << "-";
        // 999999,99 / 0,01 is 99999999 times the cost, or 9999999900%, more than a 32-bit number
        // holds.
        QTest::newRow("large") << "1000000"
                               << "0,01"
                               << "9999999900%";
    }
    void margin()
    {
        QFETCH(QString, price);
        QFETCH(QString, cost);
        QFETCH(QString, margin);
        QCOMPARE(ProductSales::marginText(m(price.toUtf8()), m(cost.toUtf8())), margin);
    }

    void dateRefusals_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<ProductSales::DateField>("focus");
        const QDate today(2024, 1, 13);
        // Tomorrow is the last day accepted, for the start as well as for the end.
        QTest::newRow("tomorrow to tomorrow")
            << today.addDays(1) << today.addDays(1) << "" << ProductSales::DateField::None;
        QTest::newRow("same day") << today << today << "" << ProductSales::DateField::None;
        // Both dates lie too far ahead here, yet the message and the focus are the start's: it is
        // checked before the end.
        QTest::newRow("start after tomorrow")
            << today.addDays(2) << today.addDays(3)
            << "Başlangıç Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz."
            << ProductSales::DateField::Start;
        QTest::newRow("end after tomorrow")
            << today << today.addDays(2) << "Bitiş Tarihi Gelecek bir tarih olamaz. Lütfen düzeltip tekrar deneyiniz ."
            << ProductSales::DateField::End;
        // Neither date is too far ahead, only their order is wrong. The message speaks of the
        // start date, but the focus goes to the end field.
        QTest::newRow("start after end")
            << today << today.addDays(-1)
            << "Başlangıç Tarihi Bitiş tarihinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."
            << ProductSales::DateField::End;
    }
    void dateRefusals()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        QFETCH(ProductSales::DateField, focus);
        // Today is passed in, so the results do not depend on the day the test runs.
        const auto check = ProductSales::checkPeriod({false, from, to}, QDate(2024, 1, 13));
        QCOMPARE(check.message, message);
        QCOMPARE(check.focus, focus);
        // The all-records mode checks no date.
        QCOMPARE(ProductSales::checkPeriod({true, from, to}, QDate(2024, 1, 13)).message, QString());
    }
};

// Runs with a core application and no GUI, so nothing in these tests may create a widget.
QTEST_GUILESS_MAIN(TestProductRecord)
#include "tst_productrecord.moc"
