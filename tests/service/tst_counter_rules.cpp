/*
 * Checks the counter's rules by calling them directly and comparing the results with exact text,
 * for both SMS wording and raw table contents. The database tests each build their own TestEnv,
 * act through CounterLines, parkCounter, recallCounter or HoldSlots, then read the tables back
 * through two small helpers. Their expected lists name only rows written in the same test, so they
 * depend on the line and slot tables starting empty. Amounts in gecici_uretim_hizmet appear as
 * integers scaled by 10000, while the hold tables keep them as decimal-comma text.
 */
#include "CounterHold.h"
#include "CounterLines.h"
#include "DataModel.h"
#include "Database.h"
#include "IntakeSms.h"
#include "TestEnv.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Flattens a query result into one string per row, cells joined with '|', so a whole table can be
// compared in one QCOMPARE. The cell count comes from the record, which lets it serve SELECT *
// too. A NULL cell reads as an empty string, so a query that must tell the two apart has to do so
// in its SQL.
QStringList stored(Database& db, const QString& sql)
{
    QSqlQuery q = db.select(sql);
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        rows << cells.join('|');
    }
    return rows;
}

// Ordering by ID makes the comparison independent of the order the database happens to return rows
// in. The coalesce keeps a NULL islemID visible as "null", distinct from the "0" a recalled line
// carries.
QStringList lines(Database& db)
{
    return stored(db, "SELECT IslemAdi, miktar, fiyat, tutar, coalesce(islemID, 'null') FROM gecici_uretim_hizmet "
                      "ORDER BY ID");
}

} // namespace

// The counter's rules without its window: the lines, the hold slots, the intake SMS text.
class TestCounterRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with intakeSmsText by the _data suffix and runs that slot once per row.
    // The values streamed into a row must follow the order and types of the columns.
    void intakeSmsText_data()
    {
        QTest::addColumn<bool>("name");
        QTest::addColumn<bool>("when");
        QTest::addColumn<bool>("kg");
        QTest::addColumn<QString>("crop");
        QTest::addColumn<bool>("fromCropBox");
        QTest::addColumn<QString>("text");
        QTest::newRow("everything") << true << true << true << "250" << false
                                    << "Sayın ALİ VELİ 250 Kg  Alındı.  15.01.2024 09:40";
        QTest::newRow("name and date") << true << true << false << "250" << false
                                       << "Sayın ALİ VELİ  Alındı.  15.01.2024 09:40";
        QTest::newRow("name and kg") << true << false << true << "250" << false << "Sayın ALİ VELİ 250 Kg  Alındı. ";
        QTest::newRow("name") << true << false << false << "250" << false << "Sayın ALİ VELİ  Alındı. ";
        QTest::newRow("date and kg") << false << true << true << "250" << false << "250 Kg  Alındı.  15.01.2024 09:40";
        QTest::newRow("date") << false << true << false << "250" << false << " Alındı.  15.01.2024 09:40";
        QTest::newRow("kg") << false << false << true << "12,5" << false << "12,5 Kg  Alındı. ";
        QTest::newRow("body only") << false << false << false << "250" << false << " Alındı. ";
        // With fromCropBox false an empty crop still gives the " Kg " part; the next row shows
        // that with it true the quantity is dropped and the text ends in a newline.
        QTest::newRow("empty crop, typed elsewhere") << false << false << true << "" << false << " Kg  Alındı. ";
        QTest::newRow("crop box emptied") << true << false << true << "" << true << "Sayın ALİ VELİ  Alındı. \n";
    }
    void intakeSmsText()
    {
        QFETCH(bool, name);
        QFETCH(bool, when);
        QFETCH(bool, kg);
        QFETCH(QString, crop);
        QFETCH(bool, fromCropBox);
        QFETCH(QString, text);
        IntakeSmsSettings s;
        s.on = true;
        s.withName = name;
        s.withWhen = when;
        s.withKg = kg;
        // The body brings its own leading and trailing space, which is why the expected texts have
        // two spaces before "Alındı." when something precedes it.
        s.body = " Alındı. ";
        // The leading :: is needed because this slot has the same name and would hide the free
        // function. The time carries 30 seconds to show that only hours and minutes reach the
        // text.
        QCOMPARE(::intakeSmsText(s, {"ALİ VELİ", crop, QDate(2024, 1, 15), QTime(9, 40, 30), fromCropBox}), text);
    }

    void boxAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // empty: refused
        QTest::newRow("whole") << "12"
                               << "12,00";
        QTest::newRow("decimal") << "12,5"
                                 << "12,50";
        // Ten whole digits at most, the bound of every amount box, so that lifetime sums fit.
        QTest::newRow("ten nines") << "9999999999,99"
                                   << "9.999.999.999,99";
        QTest::newRow("eleven digits") << "10000000000"
                                       << "";
        // This amount would fit the column, yet a box refuses it; linesRefuseOverflow obtains the
        // same amount through Money::parse instead.
        QTest::newRow("fourteen nines") << "99999999999999"
                                        << "";
        QTest::newRow("fifteen digits") << "100000000000000"
                                        << "";
        // A signed 64-bit column at scale 10000 ends at 922337203685477,5807, so this is the first
        // whole number past it.
        QTest::newRow("beyond a column") << "922337203685478"
                                         << "";
        QTest::newRow("sixteen digits") << "9999999999999999"
                                        << "";
        QTest::newRow("twenty digits") << "99999999999999999999"
                                       << "";
        // The boxes' keys type no ".": "1.250,5" or a pasted "1.5" is refused, never read as 15.
        QTest::newRow("thousands dots") << "1.250,5"
                                        << "";
        QTest::newRow("1.5 pasted") << "1.5"
                                    << "";
        QTest::newRow("negative") << "-10"
                                  << "";
        QTest::newRow("not an amount") << "1,2,3"
                                       << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void boxAmounts()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const std::optional<Money> m = boxAmount(text);
        // A refusal becomes a null QString, which compares equal to the empty text in the data
        // rows.
        QCOMPARE(m ? m->toText() : QString(), value);
    }

    void linesOperations()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // At scale 10000 the quantity 100 is stored as 1000000, the price 4 as 40000 and the total
        // 400 as 4000000. The second line is 5 x 2,50 = 12,50, which makes the sum 412,50.
        const qint64 first = CounterLines::add(db, "YIKAMA", Money::fromInt(100), Money::fromInt(4));
        const qint64 second = CounterLines::add(db, "PAKETLEME", Money::fromInt(5), Money::cents(250));
        QCOMPARE(lines(db), QStringList({"YIKAMA|1000000|40000|4000000|null", "PAKETLEME|50000|25000|125000|null"}));
        QCOMPARE(CounterLines::sum(CounterLines::all(db))->toText(), QStringLiteral("412,50"));

        // Changing either factor must also rewrite the stored total: 50 x 4 gives 2000000 and 5 x
        // 3 gives 150000. The ids returned by add select the line, so the other one stays as it
        // was.
        CounterLines::setQuantity(db, first, Money::fromInt(50));
        CounterLines::setPrice(db, second, Money::fromInt(3));
        QCOMPARE(lines(db), QStringList({"YIKAMA|500000|40000|2000000|null", "PAKETLEME|50000|30000|150000|null"}));
        CounterLines::remove(db, first);
        QCOMPARE(lines(db), QStringList({"PAKETLEME|50000|30000|150000|null"}));
        CounterLines::clear(db);
        QCOMPARE(lines(db), QStringList());
    }

    // An amount the column cannot hold is refused, never wrapped, and nothing is written.
    void linesRefuseOverflow_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("a line beyond a column") << "add";
        QTest::newRow("lines summing beyond a column") << "sum";
        QTest::newRow("a quantity set beyond") << "quantity";
        QTest::newRow("a price set beyond") << "price";
    }
    void linesRefuseOverflow()
    {
        QFETCH(QString, step);
        TestEnv env;
        Database& db = env.model().baglanti();
        // Beyond what a box takes: rows written by other means must still be refused.
        const Money big = *Money::parse("99999999999999");
        // Quantity and price are both 10, so replacing either with the big amount gives
        // 999999999999990, past the column's limit of about 922337203685477.
        const qint64 id = CounterLines::add(db, "YIKAMA", Money::fromInt(10), Money::fromInt(10));
        if (step == "sum") {
            // One line of big x 9 is 899999999999991 and still fits. Only the second such line,
            // added in the try block, pushes the sum over the limit.
            CounterLines::add(db, "A", big, Money::fromInt(9));
        }
        const QStringList before = lines(db);
        try {
            if (step == "add")
                CounterLines::add(db, "YIKAMA", big, Money::fromInt(10));
            else if (step == "sum")
                CounterLines::add(db, "B", big, Money::fromInt(9));
            else if (step == "quantity")
                CounterLines::setQuantity(db, id, big);
            else
                CounterLines::setPrice(db, id, big);
            QFAIL("taken");
        } catch (const DataError& e) {
            QCOMPARE(e.message(), QStringLiteral("Lütfen geçerli bir değer giriniz."));
        }
        // Comparing the whole table with the earlier snapshot catches a partial write, such as a
        // new quantity left beside the old total.
        QCOMPARE(lines(db), before);
    }

    void templateLines()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        db.insert("YapilacakIslemler",
                  {{"YapilacakIslemAdi", "YIKAMA"}, {"Sira", 1}, {"Fiyat", 4}, {"IslemicinZelvakMiktari", 1}});
        db.insert("YapilacakIslemler",
                  {{"YapilacakIslemAdi", "ELEME"}, {"Sira", 2}, {"Fiyat", 2}, {"IslemicinZelvakMiktari", 0}});
        db.insert("islemSablon2", {{"sablon_buton_adi", "HIZLI"}, {"islem_adi", "eleme"}});
        db.insert("islemSablon2", {{"sablon_buton_adi", "HIZLI"}, {"islem_adi", "SİLİNMİŞ"}});
        // Matching "yıkama" to "YIKAMA" needs dotless ı paired with I, which plain ASCII case
        // folding would not do. As the last template row it also decides lastUsesCrop: its
        // operation has IslemicinZelvakMiktari 1, while ELEME has 0.
        db.insert("islemSablon2", {{"sablon_buton_adi", "HIZLI"}, {"islem_adi", "yıkama"}});
        const CounterLines::TemplateAdded added = CounterLines::addTemplate(env.model(), 2, Money::fromInt(10));
        QCOMPARE(added.lines, 3);
        QVERIFY(added.lastUsesCrop);
        // Found by name without regard to case; a removed operation gives a line without name or price.
        QCOMPARE(lines(db), QStringList({"ELEME|100000|20000|200000|null", "|100000|0|0|null",
                                         "YIKAMA|100000|40000|400000|null"}));
        // Nothing was stored for 3, so the call adds no lines and reports zero rather than
        // failing.
        QCOMPARE(CounterLines::addTemplate(env.model(), 3, Money::fromInt(10)).lines, 0);
    }

    void holdParkAndRecall()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        CounterLines::add(db, "YIKAMA", Money::fromInt(100), Money::fromInt(4));
        CounterLines::add(db, "PAKETLEME", Money::cents(550), Money::cents(250));
        CounterState state{"ALİ VELİ", "05321112233", "100", CounterLines::all(db)};
        parkCounter(db, 2, state);
        QCOMPARE(lines(db), QStringList());
        // Each held row repeats the name, phone and crop beside its own operation, so a slot can
        // restore the customer as well as the lines. Amounts are text here: 5,5 x 2,5 is held as
        // 13,75, and the slot's sum is 400 + 13,75 = 413,75.
        QCOMPARE(stored(db, "SELECT * FROM BeklemeHizmetTablo2 ORDER BY Kimlik"),
                 QStringList({"1|0|ALİ VELİ|0|YIKAMA|100|05321112233|4|400|100|",
                              "2|0|ALİ VELİ|0|PAKETLEME|5,5|05321112233|2,5|13,75|100|"}));
        const HoldSlots hold = counterHoldSlots(db);
        QVERIFY(hold.occupied(2));
        QVERIFY(!hold.occupied(1));
        QCOMPARE(hold.sum(2).toText(), QStringLiteral("413,75"));

        // A recall discards what the counter holds and empties the slot.
        CounterLines::add(db, "ELEME", Money::fromInt(1), Money::fromInt(1));
        const CounterState back = recallCounter(db, 2);
        QCOMPARE(back.name, QStringLiteral("ALİ VELİ"));
        QCOMPARE(back.phone, QStringLiteral("05321112233"));
        QCOMPARE(back.crop, QStringLiteral("100"));
        // The ELEME line is gone, and the held text is back at column scale, 5,5 as 55000. A
        // recalled line has islemID 0 where a freshly added one has NULL.
        QCOMPARE(lines(db), QStringList({"YIKAMA|1000000|40000|4000000|0", "PAKETLEME|55000|25000|137500|0"}));
        // The hold object was made before the recall, so its answer has to follow the table's
        // present contents and not a copy taken at construction.
        QVERIFY(!hold.anyOccupied());

        // An empty slot still empties the counter.
        const CounterState none = recallCounter(db, 3);
        QVERIFY(none.lines.isEmpty());
        QCOMPARE(lines(db), QStringList());
    }

    // A failing step inside a park leaves both the slot and the lines as they were.
    void holdIsAllOrNothing()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        CounterLines::add(db, "YIKAMA", Money::fromInt(100), Money::fromInt(4));
        HoldSlots hold(db, "BeklemeHizmetTablo%1");
        HeldRow row;
        // HeldRow leaves out the Kimlik column, so index 3 is the operation name and index 7 the
        // line total, one less than their positions in SELECT *.
        row[3] = "YIKAMA";
        row[7] = "400";
        try {
            // The callback is a further step of the same park, so its exception has to undo the
            // row for slot 1 and still reach the caller.
            hold.park(1, {row}, [] { throw DataError("disk dolu"); });
            QFAIL("parked");
        } catch (const DataError&) {
        }
        QVERIFY(!hold.occupied(1));
        QCOMPARE(lines(db).size(), 1);
        // The till's slots are the same code on their own tables.
        HoldSlots till(db, "BeklemeTablo%1");
        // The %1 in the table pattern takes the slot number, and an empty callback means there is
        // no further step. The sum of 400,00 comes from cell 7 alone, as quantity and price are
        // left blank.
        till.park(3, {row}, {});
        QCOMPARE(till.sum(3).toText(), QStringLiteral("400,00"));
        QVERIFY(!hold.anyOccupied());
    }
};

// Supplies main() and runs the private slots. The moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestCounterRules)
#include "tst_counter_rules.moc"
