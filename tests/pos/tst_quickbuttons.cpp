/*
 * Checks the rules behind the till's quick buttons without opening a window. Most tests are tables
 * of input and expected result run against one function: text to button number, button to tile,
 * screen width to font size, text to colour. Numbers and tiles are also checked in the other
 * direction, from every tile back to its button. One test needs a database: it looks at how SQLite
 * plans to read the products on the buttons, and then at which products come back.
 */
#include "QuickButtons.h"
#include "TestEnv.h"

#include <QSqlQuery>
#include <QTest>

using namespace QuickButtons;

// Needed for the colour column, where an empty optional stands for a text that gives no tile
// colour.
Q_DECLARE_METATYPE(std::optional<TileColour>)

namespace {
// The first field tells a system colour, known by its index, from one given as red, green and
// blue; the fields of the other sort stay 0.
std::optional<TileColour> rgb(int r, int g, int b) { return TileColour{false, 0, r, g, b}; }
std::optional<TileColour> sys(int index) { return TileColour{true, index, 0, 0, 0}; }
} // namespace

// The quick buttons' rules: numbers, places, captions, font sizes and tile colours.
class TestQuickButtons : public QObject
{
    Q_OBJECT
private slots:
    // Only 2 to 65 written plainly are button numbers. Text is not tidied first, so "02" and " 7"
    // are refused although their values lie in the range.
    void number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("button"); // 0: on no button
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("65") << "65" << 65;
        QTest::newRow("1") << "1" << 0;
        QTest::newRow("66") << "66" << 0;
        QTest::newRow("02") << "02" << 0;
        QTest::newRow("blank around") << " 7" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void number()
    {
        QFETCH(QString, text);
        QFETCH(int, button);
        // No number becomes 0, which cannot be mistaken for a button because the lowest is 2.
        QCOMPARE(buttonNumber(text).value_or(0), button);
    }

    // The row names count from 1 and the columns from 0, so "row 3" is row 2. Page 1 does not run
    // in number order: button 10 is at its top left, and button 2 starts two rows lower.
    void places_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("10 top left of page 1") << 10 << 1 << 0 << 0;
        QTest::newRow("2 starts row 3") << 2 << 1 << 2 << 0;
        QTest::newRow("6 ends row 4") << 6 << 1 << 3 << 3;
        QTest::newRow("33 bottom right") << 33 << 1 << 7 << 3;
        QTest::newRow("35 top left of page 2") << 35 << 2 << 0 << 0;
        QTest::newRow("58 ends row 7") << 58 << 2 << 6 << 3;
        QTest::newRow("65 bottom right") << 65 << 2 << 7 << 3;
    }
    void places()
    {
        QFETCH(int, button);
        QFETCH(int, page);
        QFETCH(int, row);
        QFETCH(int, column);
        const Place p = place(button);
        QCOMPARE(p.page, page);
        QCOMPARE(p.row, row);
        QCOMPARE(p.column, column);
        // buttonAt must undo place, so a change to one numbering needs the same change in the
        // other.
        QCOMPARE(buttonAt(page, row, column), button);
    }

    // The buttons are read through their numbers' index however the statistics of a large
    // catalogue put it (a few numbers set, every other product without one), never by reading
    // every product; the first product by number fills a button two products claim.
    void readThroughTheButtonsIndex()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // Products 0 and 1 both claim button 5, and product 2 takes button 7.
        for (int i = 0; i < 3; ++i)
            db.insert("Urunler", {{"UrunAdi", QStringLiteral("ÇAY %1").arg(i)}, {"HIZLIBUTON_NO", i == 2 ? "7" : "5"}});
        // ANALYZE creates the statistics table, whose rows for the products are then replaced:
        // 200000 products, and an index said to hold 3000 rows per number on average.
        db.execute("ANALYZE", {}, {});
        db.execute("DELETE FROM sqlite_stat1 WHERE tbl = 'Urunler'", {}, {});
        db.execute("INSERT INTO sqlite_stat1 VALUES ('Urunler', NULL, '200000'), "
                   "('Urunler', 'ix_Urunler_HIZLIBUTON_NO', '200000 3000')",
                   {}, {});
        // SQLite keeps statistics in memory; this makes it load the rows just written, without
        // which the plan would still rest on the old ones.
        db.execute("ANALYZE sqlite_schema", {}, {});
        const Query q = productsOnButtonsQuery();
        QSqlQuery plan = db.select("EXPLAIN QUERY PLAN " + q.sql, q.binds);
        // The fourth column of each plan row is the readable step. "SCAN" means going through
        // everything, while a lookup by value reads "SEARCH".
        QStringList steps;
        while (plan.next())
            steps << plan.value(3).toString();
        QVERIFY2(steps.filter(QRegularExpression("^SCAN Urunler")).isEmpty(), qPrintable(steps.join(" / ")));
        QVERIFY2(!steps.filter("USING INDEX ix_Urunler_HIZLIBUTON_NO").isEmpty(), qPrintable(steps.join(" / ")));
        const QHash<int, OnButton> on = productsOnButtons(db);
        // Three products but two buttons: the second claim on button 5 is dropped.
        QCOMPARE(on.size(), 2);
        QCOMPARE(on.value(5).name, QStringLiteral("ÇAY 0"));
        QCOMPARE(on.value(7).name, QStringLiteral("ÇAY 2"));
    }

    // Every button 2 to 65 lies on exactly one tile; buttons 2-33 on page 1.
    void everyButtonOnce()
    {
        QList<int> seen;
        for (int page = 1; page <= 2; ++page)
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 4; ++c) {
                    const int b = buttonAt(page, r, c);
                    QCOMPARE(page, b <= 33 ? 1 : 2);
                    seen << b;
                }
        // Tiles are not visited in number order. Once sorted, the 64 numbers (2 pages of 8 × 4)
        // must be exactly 2 to 65, so a repeated or missing number shows up as a mismatch.
        std::sort(seen.begin(), seen.end());
        for (int i = 0; i < 64; ++i)
            QCOMPARE(seen[i], i + 2);
        // Outside the range both directions answer 0: button 1 has no page and page 3 has no
        // buttons.
        QCOMPARE(place(1).page, 0);
        QCOMPARE(buttonAt(3, 0, 0), 0);
    }

    void captions()
    {
        QCOMPARE(caption("ELMA", Money::cents(1250)), "ELMA\r\n12,50");
        QCOMPARE(caption("KAVUN", Money::cents(123456)), "KAVUN\r\n1.234,56");
        // A product without a price still gets a price line, reading 0,00.
        QCOMPARE(caption("ÇİLEK", std::nullopt), "ÇİLEK\r\n0,00");
    }

    // The sizes fit 7 points per 1000 pixels, rounded half to even: 1500 gives 10.5 and so 10,
    // 1366 gives 9.56 and so 10, 800 gives 5.6 and so 6.
    void fonts_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("points");
        QTest::newRow("1024") << 1024 << 7;
        QTest::newRow("1366") << 1366 << 10;
        QTest::newRow("1500, half to even") << 1500 << 10;
        QTest::newRow("1920") << 1920 << 13;
        QTest::newRow("800") << 800 << 6;
    }
    void fonts()
    {
        QFETCH(int, width);
        QFETCH(int, points);
        QCOMPARE(fontPoints(width), points);
    }

    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<TileColour>>("colour");
        QTest::newRow("clRed") << "clRed" << rgb(255, 0, 0);
        QTest::newRow("clBlue") << "clBlue" << rgb(0, 0, 255);
        QTest::newRow("case aside") << "CLYELLOW" << rgb(255, 255, 0);
        QTest::newRow("clMoneyGreen") << "clMoneyGreen" << rgb(192, 220, 192);
        QTest::newRow("clBtnFace: system colour 15") << "clBtnFace" << sys(15);
        QTest::newRow("clWindow: system colour 5") << "clWindow" << sys(5);
        // Blue is the high byte: 12939041 is hex C56F21, so blue is C5 (197), green 6F (111) and
        // red 21 (33).
        QTest::newRow("decimal BGR") << "12939041" << rgb(33, 111, 197);
        QTest::newRow("hex BGR") << "$C56F21" << rgb(33, 111, 197);
        QTest::newRow("hex lower case") << "$0000ff" << rgb(255, 0, 0);
        // As 32 bits this is FF00000F: the high byte FF marks a system colour and the low byte is
        // its index, 15.
        QTest::newRow("system colour as a number") << "-16777201" << sys(15);
        QTest::newRow("zero is black") << "0" << rgb(0, 0, 0);
        QTest::newRow("clNone is no tile colour") << "clNone" << std::optional<TileColour>();
        QTest::newRow("empty") << "" << std::optional<TileColour>();
        QTest::newRow("a word") << "kırmızı" << std::optional<TileColour>();
        QTest::newRow("a lone $") << "$" << std::optional<TileColour>();
        QTest::newRow("hex without $") << "C56F21" << std::optional<TileColour>();
        QTest::newRow("beyond 32 bits") << "$1FFFFFFFF" << std::optional<TileColour>();
        // It would fit 32 bits without a sign, but decimal numbers are held to the signed range.
        QTest::newRow("decimal beyond 32 bits") << "4294967295" << std::optional<TileColour>();
        // A high byte that is neither 00 nor FF is refused, not ignored.
        QTest::newRow("high byte set") << "$20000000" << std::optional<TileColour>();
    }
    void colours()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<TileColour>, colour);
        QCOMPARE(tileColour(text), colour);
    }
};

// Runs without a GUI application, so a test that needs widgets cannot be added here.
QTEST_GUILESS_MAIN(TestQuickButtons)
#include "tst_quickbuttons.moc"
