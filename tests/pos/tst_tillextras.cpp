/*
 * Checks the functions that change a cart or the quick buttons after the fact, and the arithmetic
 * and receipt texts around them. The database tests put rows in with addProduct and addCartLine,
 * make one call, and compare the whole table flattened into strings by cartLines() or buttons(),
 * so a change to a neighbouring row shows too. The pure functions of TillDiscount and SplitReceipt
 * are called with plain texts and need no database. In many tables a word such as "none",
 * "refused" or "-" stands for an empty optional or an error.
 */
#include "Database.h"
#include "QuickButtonAssign.h"
#include "Settings.h"
#include "SplitReceipt.h"
#include "TestEnv.h"
#include "TillCart.h"
#include "TillFixture.h"
#include "TillHold.h"
#include "TillPricing.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// A cart line as stored: "UrunNo|BirimAdedi|BirimSatisFiyati|UrunSatisTutari", the prices as
// plain decimals ("-" when empty).
QStringList cartLines(Database& db)
{
    // Null and zero must stay apart: an empty price prints as "-", a price of zero as "0". The
    // plain text has no thousands dot and no trailing zeros, so 7,50 reads "7,5".
    const auto money = [](const QVariant& v) {
        return v.isNull() ? QStringLiteral("-") : Money::fromUnits(v.toLongLong()).toPlainText();
    };
    // Sorted by line number, so the expected lists can be written in the order the lines were
    // added.
    QSqlQuery q = db.select("SELECT UrunNo, BirimAdedi, BirimSatisFiyati, UrunSatisTutari FROM GeciciSatilanUrunler "
                            "ORDER BY UrunSatisNo");
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(q.value(0).toString(), q.value(1).toString(), money(q.value(2)), money(q.value(3)));
    return out;
}

// Writes a cart line directly, so a test can give it a price, amount or product number that
// TillCart::addLine would not produce. The return value is the line's UrunSatisNo, the key that
// the line edits take. The sale number is fixed at 7000001.
qint64 addCartLine(Database& db, qint64 product, qint64 quantity, const QVariant& price, const QVariant& amount,
                   const QVariant& cost = QVariant(), const QString& added = "12.01.2024 09:30:05")
{
    return db.insert("GeciciSatilanUrunler", {{"SatisNo", 7000001},
                                              {"UrunNo", product},
                                              {"UrunAdi", "LINE"},
                                              {"UrunAciklamasi", added},
                                              {"BirimAdedi", quantity},
                                              {"BirimSatisFiyati", price},
                                              {"UrunSatisTutari", amount},
                                              {"AlisFiyati", cost},
                                              {"barkod", "869"}});
}

// The products' buttons: "name:HIZLIBUTON_NO:BUTON_RENK" by UrunNo.
QStringList buttons(Database& db)
{
    // The picture is printed as a fourth field. A null prints as nothing, so a product with a
    // picture but no button or colour reads "A:::a.png".
    QSqlQuery q = db.select("SELECT UrunAdi, HIZLIBUTON_NO, BUTON_RENK, URUN_RESIM FROM Urunler ORDER BY UrunNo");
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return out;
}

} // namespace

// The till's extras on the cart and the catalogue: the price level, line discounts and the
// discount pad's arithmetic, the quick buttons' assignment, and parking a sale.
class TestTillExtras : public QObject
{
    Q_OBJECT

private slots:
    // Switching the level gives a line its product's price at that level and makes the amount
    // again. A line whose product cannot be found, deleted or numbered 0, keeps its price.
    void priceLevelSwitch_data()
    {
        QTest::addColumn<QString>("product"); // "normal", "gone" (deleted since), "free" (UrunNo 0)
        QTest::addColumn<QVariant>("price1");
        QTest::addColumn<QVariant>("price2");
        QTest::addColumn<bool>("level2");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QVariant>("linePrice"); // the line's price before the switch
        QTest::addColumn<QString>("line");       // the line after it

        // 2,5 × 3 = 7,5: the quantity stays and the amount follows the new price.
        QTest::newRow("to level 2") << "normal" << m("3") << m("2,5") << true << qint64(3) << m("3") << "1|3|2,5|7,5";
        QTest::newRow("back to level 1") << "normal" << m("3") << m("2,5") << false << qint64(3) << m("2,5")
                                         << "1|3|3|9";
        // The line's price of 1 matches neither level; the switch overwrites it with 3, so 2 × 3 =
        // 6.
        QTest::newRow("hand-typed price replaced")
            << "normal" << m("3") << m("2,5") << false << qint64(2) << m("1") << "1|2|3|6";
        // Zero is a real price and is taken over. The next row has an empty level-2 price, which
        // empties the line's price and also gives an amount of 0.
        QTest::newRow("level-2 price 0") << "normal" << m("3") << m("0") << true << qint64(2) << m("3") << "1|2|0|0";
        QTest::newRow("level-2 price empty")
            << "normal" << m("3") << QVariant() << true << qint64(2) << m("3") << "1|2|-|0";
        // 0,3333 × 3 = 0,9999, so the amount is 1,00 while the unit price keeps its four decimals.
        QTest::newRow("amount rounded to cents")
            << "normal" << m("0,3333") << m("0,3333") << true << qint64(3) << m("1") << "1|3|0,3333|1";
        QTest::newRow("product gone keeps its price")
            << "gone" << m("3") << m("2,5") << true << qint64(2) << m("4") << "1|2|4|8";
        QTest::newRow("free line keeps its price")
            << "free" << m("3") << m("2,5") << true << qint64(2) << m("4") << "0|2|4|8";
    }
    void priceLevelSwitch()
    {
        QFETCH(QString, product);
        QFETCH(QVariant, price1);
        QFETCH(QVariant, price2);
        QFETCH(bool, level2);
        QFETCH(qint64, quantity);
        QFETCH(QVariant, linePrice);
        QFETCH(QString, line);
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 p = addProduct(db, "ELMA", "869", price1, price2);
        const Money amount = linePrice.value<Money>() * quantity;
        // The free line gets number 0 although ELMA exists, so a wrong match to that product would
        // show as a price of 2,5.
        addCartLine(db, product == "free" ? 0 : p, quantity, linePrice, QVariant::fromValue(amount));
        // The product goes after the line is stored, leaving a line whose UrunNo leads nowhere.
        if (product == "gone")
            db.remove("Urunler", Filter());
        TillCart::repriceLines(db, level2);
        QCOMPARE(cartLines(db), QStringList{line});
    }

    void priceLevelSwitchLeavesOtherLinesAlone()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 a = addProduct(db, "ELMA", "1", m("3"), m("2"));
        const qint64 b = addProduct(db, "ARMUT", "2", m("10"), m("8"));
        addCartLine(db, a, 1, m("3"), m("3"));
        addCartLine(db, b, 2, m("10"), m("20"));
        addCartLine(db, a, 4, m("3"), m("12"));
        // Each line must take the price of its own product: 1 × 2, 2 × 8 and 4 × 2 make 26. A
        // single price used for the whole cart would show in the ARMUT line.
        TillCart::repriceLines(db, true);
        QCOMPARE(cartLines(db), (QStringList{"1|1|2|2", "2|2|8|16", "1|4|2|8"}));
        QCOMPARE(TillCart::lineSum(db), Money::fromInt(26));
    }

    // The discount comes off the line's amount, not off each unit, and the unit price is then
    // worked out from what is left. A negative discount raises the amount.
    void lineDiscount_data()
    {
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("line");

        // 30 - 5 = 25, and 25 / 3 gives a unit price of 8,3333. The amount is stored as the full
        // 25.
        QTest::newRow("3 × 10,00 less 5") << qint64(3) << m("10") << "5"
                                          << "1|3|8,3333|25";
        QTest::newRow("one unit") << qint64(1) << m("12,5") << "2,5"
                                  << "1|1|10|10";
        // 20 + 1 = 21, so each of the two units costs 10,5.
        QTest::newRow("a surcharge") << qint64(2) << m("10") << "-1"
                                     << "1|2|10,5|21";
        // No line goes below zero: a discount above the line is refused and the line stays.
        QTest::newRow("more than the line") << qint64(1) << m("10") << "15"
                                            << "refused";
        // The limit itself is allowed: a discount equal to the line leaves price and amount at 0.
        QTest::newRow("the whole line") << qint64(1) << m("10") << "10"
                                        << "1|1|0|0";
        // 10 - 3,333 = 6,667, stored as 6,67 in both price and amount.
        QTest::newRow("discount rounded to cents") << qint64(1) << m("10") << "3,333"
                                                   << "1|1|6,67|6,67";
        // A line of quantity 0 has an amount of 0, so a discount of 5 would take it to -5.
        QTest::newRow("quantity 0, nothing to take off") << qint64(0) << m("10") << "5"
                                                         << "refused";
        // The amount goes from 0 to 5, but there is no quantity to divide it by, so the unit price
        // stays at 10.
        QTest::newRow("a surcharge on quantity 0 keeps the price") << qint64(0) << m("10") << "-5"
                                                                   << "1|0|10|5";
    }
    void lineDiscount()
    {
        QFETCH(qint64, quantity);
        QFETCH(QVariant, price);
        QFETCH(QString, discount);
        QFETCH(QString, line);
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 p = addProduct(db, "ELMA", "869", m("10"));
        const qint64 key = addCartLine(db, p, quantity, price, QVariant::fromValue(price.value<Money>() * quantity));
        // A second line that must come out unchanged, which shows that the discount reaches the
        // line with the given key and no other.
        addCartLine(db, p, 1, m("10"), m("10"));
        const QStringList before = cartLines(db);
        if (line == QLatin1String("refused")) {
            // Written out as try and catch because the message is compared too, not just the type
            // of the exception.
            try {
                TillCart::discountLine(db, key, *Money::parse(discount));
                QFAIL("a line below zero was stored");
            } catch (const DataError& e) {
                QCOMPARE(e.message(), TillCart::LineDiscountTooLarge);
            }
            // A refusal must come without a trace: both lines read as they did before the call.
            QCOMPARE(cartLines(db), before);
            return;
        }
        TillCart::discountLine(db, key, *Money::parse(discount));
        QCOMPARE(cartLines(db), (QStringList{line, "1|1|10|10"}));
    }

    // A whole-sale discount above the lines is refused; up to the lines and a surcharge are given.
    void wholeSaleDiscount_data()
    {
        // The limit is what the lines leave after the credit. A discount equal to it passes, and
        // one below zero is a surcharge and passes as well.
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<bool>("refused");
        QTest::newRow("30 on 12,50") << "12,5"
                                     << "30"
                                     << "0" << true;
        // 150 % of 12,50 is 18,75, handed over as an amount; the check itself knows no
        // percentages.
        QTest::newRow("150 % of 12,50") << "12,5"
                                        << "18,75"
                                        << "0" << true;
        QTest::newRow("the whole sale") << "12,5"
                                        << "12,5"
                                        << "0" << false;
        QTest::newRow("a cent") << "12,5"
                                << "0,01"
                                << "0" << false;
        QTest::newRow("a surcharge") << "12,5"
                                     << "-30"
                                     << "0" << false;
        // 15 would fit into the lines' 20, but the credit of 10 leaves 10, so it is refused.
        QTest::newRow("beyond what the exchange left") << "20"
                                                       << "15"
                                                       << "10" << true;
    }
    void wholeSaleDiscount()
    {
        QFETCH(QString, lines);
        QFETCH(QString, discount);
        QFETCH(QString, credit);
        QFETCH(bool, refused);
        // An empty text means there is no problem; otherwise the function returns the message
        // itself.
        QCOMPARE(
            TillCart::wholeSaleDiscountProblem(*Money::parse(lines), *Money::parse(discount), *Money::parse(credit)),
            refused ? TillCart::SaleDiscountTooLarge : QString());
    }

    // The pad's values are read as every amount box reads them: what its keys could not type is no value.
    void discountValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // "none": refused
        QTest::newRow("30") << "30"
                            << "30";
        QTest::newRow("a surcharge") << "-1"
                                     << "-1";
        QTest::newRow("three decimals") << "3,333"
                                        << "3,333";
        QTest::newRow("1.5 pasted") << "1.5"
                                    << "none";
        QTest::newRow("1e30") << "1e30"
                              << "none";
        // Digits alone are not enough: a number this long is refused as well, not cut short.
        QTest::newRow("16 digits") << "9999999999999999"
                                   << "none";
    }
    void discountValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const auto v = TillDiscount::value(text);
        QCOMPARE(v ? v->toPlainText() : QStringLiteral("none"), value);
    }

    void lineDiscountOnAGoneLine()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        QVERIFY_THROWS_EXCEPTION(DataError, TillCart::discountLine(db, 42, Money::fromInt(1)));
    }

    // Each press adds or takes away 1 and keeps a fraction: 2,5 becomes 3,5. Text that is no
    // number gives no value, so the caller has nothing to write back.
    void stepper_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("after"); // "none": not a number

        QTest::newRow("+ on empty") << "" << 1 << "1";
        // An empty box steps down to 0, not to -1, whereas a typed 0 in the next row does go to
        // -1.
        QTest::newRow("- on empty") << "" << -1 << "0";
        QTest::newRow("- below zero") << "0" << -1 << "-1";
        QTest::newRow("+ from -1") << "-1" << 1 << "0";
        QTest::newRow("+ on a whole number") << "5" << 1 << "6";
        QTest::newRow("+ on a fraction") << "2,5" << 1 << "3,5";
        QTest::newRow("a lone comma") << "," << 1 << "none";
    }
    void stepper()
    {
        QFETCH(QString, before);
        QFETCH(int, delta);
        QFETCH(QString, after);
        QCOMPARE(TillDiscount::step(before, delta).value_or("none"), after);
    }

    // The percentage is taken of the list value and rounded to the cent, and its sign is kept.
    void percentDiscount_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("listValue");
        QTest::addColumn<QString>("discount");

        QTest::newRow("3 % of 200") << "3"
                                    << "200"
                                    << "6,00";
        // 10 % of 33,33 is 3,333, so 3,33.
        QTest::newRow("10 % of 33,33 to the cent") << "10"
                                                   << "33,33"
                                                   << "3,33";
        // 5 % of 0,50 is 0,025, exactly between two cents. It goes to the even one, 0,02; rounding
        // halves up would give 0,03.
        QTest::newRow("a half cent to even") << "5"
                                             << "0,5"
                                             << "0,02";
        QTest::newRow("-10 % is a surcharge") << "-10"
                                              << "50"
                                              << "-5,00";
        // Money::parse reads this dot as a thousands separator: 15 % of 1250 is 187,50. The pad's
        // own texts go through TillDiscount::value, which refuses a dot.
        QTest::newRow("of thousands") << "15"
                                      << "1.250"
                                      << "187,50";
    }
    void percentDiscount()
    {
        QFETCH(QString, percent);
        QFETCH(QString, listValue);
        QFETCH(QString, discount);
        QCOMPARE(TillDiscount::percentOf(*Money::parse(percent), *Money::parse(listValue)).toText(), discount);
    }

    // The result is the sum less the discount, as text with thousands dots. An empty discount
    // counts as 0, while a text that is no number gives no total at all.
    void generalTotal_data()
    {
        QTest::addColumn<qint64>("tutar"); // hundredths: the lines' sum the till hands the pad
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<QString>("genelToplam"); // "none": not a number

        QTest::newRow("no discount") << 123450LL << ""
                                     << "1.234,50";
        QTest::newRow("10 off") << 123450LL << "10"
                                << "1.224,50";
        // Taking off -1 adds 1: 100,00 becomes 101,00.
        QTest::newRow("a surcharge") << 10000LL << "-1"
                                     << "101,00";
        // 33,33 - 3,333 = 29,997, shown as 30,00.
        QTest::newRow("three decimals reckoned to the cent") << 3333LL << "3,333"
                                                             << "30,00";
        QTest::newRow("a lone comma") << 10000LL << ","
                                      << "none";
        QTest::newRow("two commas") << 10000LL << "1,2,3"
                                    << "none";
        QTest::newRow("a dot is no decimal point") << 10000LL << "1.5"
                                                   << "none";
    }
    void generalTotal()
    {
        QFETCH(qint64, tutar);
        QFETCH(QString, indirim);
        QFETCH(QString, genelToplam);
        QCOMPARE(TillDiscount::remaining(Money::cents(tutar), indirim).value_or("none"), genelToplam);
    }

    // The returned number means two things: releaseButton gives the UrunNo of the product it took
    // off, assignButton the button that the assigned product left.
    void buttonAssignment_data()
    {
        QTest::addColumn<QString>("action"); // "assign P N" or "release N"
        QTest::addColumn<QString>("result"); // what the call returns, "-" for nothing
        QTest::addColumn<QStringList>("after");

        // Before: A on 5 (red, with a picture), B on 7, C on no button, D also on 5.
        QTest::newRow("release takes the first off") << "release 5"
                                                     << "1" << QStringList{"A:::a.png", "B:7::", "C:::", "D:5:clBlue:"};
        QTest::newRow("release an empty button")
            << "release 9"
            << "-" << QStringList{"A:5:clRed:a.png", "B:7::", "C:::", "D:5:clBlue:"};
        QTest::newRow("a product without button onto an empty one")
            << "assign 3 12"
            << "-" << QStringList{"A:5:clRed:a.png", "B:7::", "C:12::", "D:5:clBlue:"};
        // B leaves 7 for 12, and the call returns the 7 it left. Button 7 is then empty, since a
        // product holds one button at a time.
        QTest::newRow("a product moves and leaves its old button")
            << "assign 2 12"
            << "7" << QStringList{"A:5:clRed:a.png", "B:12::", "C:::", "D:5:clBlue:"};
        // Both A and D are taken off 5 and lose their colours. C had no button before, so nothing
        // is returned, and it does not inherit a colour.
        QTest::newRow("onto a held button: every earlier product is released")
            << "assign 3 5"
            << "-" << QStringList{"A:::a.png", "B:7::", "C:5::", "D:::"};
        // D is already on 5: it keeps button and colour and just A is released. No old button is
        // returned, as D did not leave one.
        QTest::newRow("onto its own button: the other one goes")
            << "assign 4 5"
            << "-" << QStringList{"A:::a.png", "B:7::", "C:::", "D:5:clBlue:"};
    }
    void buttonAssignment()
    {
        QFETCH(QString, action);
        QFETCH(QString, result);
        QFETCH(QStringList, after);
        TestEnv env;
        Database& db = env.model().baglanti();
        addProduct(db, "A", "1", m("1"), {}, {}, {}, "5");
        addProduct(db, "B", "2", m("1"), {}, {}, {}, "7");
        addProduct(db, "C", "3", m("1"));
        addProduct(db, "D", "4", m("1"), {}, {}, {}, "5");
        // Products are numbered from 1 in the order they were added, so UrunNo 1 is A and 4 is D;
        // "assign 3 5" in the table therefore means C.
        db.update("Urunler", {{"BUTON_RENK", "clRed"}, {"URUN_RESIM", "a.png"}}, Filter().eq("UrunNo", 1));
        db.update("Urunler", {{"BUTON_RENK", "clBlue"}}, Filter().eq("UrunNo", 4));
        const QStringList words = action.split(' ');
        QString got;
        if (words[0] == "release") {
            const auto r = QuickButtons::releaseButton(db, words[1].toInt());
            got = r ? QString::number(*r) : "-";
        } else {
            const auto r = QuickButtons::assignButton(db, words[1].toLongLong(), words[2].toInt());
            got = r ? QString::number(*r) : "-";
        }
        QCOMPARE(got, result);
        QCOMPARE(buttons(db), after);
    }

    void assigningAGoneProduct()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        addProduct(db, "A", "1", m("1"), {}, {}, {}, "5");
        QVERIFY_THROWS_EXCEPTION(DataError, QuickButtons::assignButton(db, 99, 5));
        // Button 5 is held by A when the call fails on product 99. A must still be on it, so a
        // failed assignment may not leave the button released.
        QCOMPARE(buttons(db), QStringList{"A:5::"});
    }

    void parkAndRecall()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 a = addProduct(db, "ELMA", "1", m("20"));
        // Three different lines: one with a cost, one with a four-decimal price and no cost, and
        // one without a product (UrunNo 0) with amounts above a thousand.
        addCartLine(db, a, 1, m("20"), m("20"), m("12,5"), "12.01.2024 09:30:05");
        addCartLine(db, a, 3, m("8,3333"), m("25"), QVariant(), "12.01.2024 09:31:00");
        addCartLine(db, 0, 1, m("1250"), m("1250"), m("1000"), "12.01.2024 09:32:00");
        QVERIFY(parkTill(db, 2));
        // Parking moves the lines: the cart is empty as soon as they are in the slot.
        QCOMPARE(TillCart::lineCount(db), 0);

        // Each slot has its own table, and the fields are kept as text. Prices and amounts are
        // written with at least two decimals and no thousands dot (1250,00), the cost without
        // padding (12,5), and an empty cost as nothing.
        QSqlQuery q = db.select("SELECT Alan1, Alan2, Alan3, Alan4, Alan5, Alan6, Alan7, Alan8, Alan9, Alan10 FROM "
                                "BeklemeTablo2 ORDER BY Kimlik");
        QStringList rows;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < 10; ++i)
                r << q.value(i).toString();
            rows << r.join('|');
        }
        QCOMPARE(rows, (QStringList{"1||7000001|LINE|1|12.01.2024 09:30:05|20,00|20,00|12,5|",
                                    "1||7000001|LINE|3|12.01.2024 09:31:00|8,3333|25,00||",
                                    "0||7000001|LINE|1|12.01.2024 09:32:00|1250,00|1250,00|1000|"}));
        const HoldSlots held = tillHoldSlots(db);
        // 20 + 25 + 1250 = 1295, summed from the texts in the slot, so their number format has to
        // be readable again.
        QCOMPARE(held.sum(2).toText(), QStringLiteral("1.295,00"));
        QVERIFY(held.occupied(2));
        QVERIFY(!held.occupied(1));

        // A sale stored meanwhile took 7000001: the recalled lines carry the next number.
        Settings::write(Ayar::SonSatisNo, "7000001");
        // Sale and setting both hold 7000001 now, so the number the lines were parked with is used
        // up.
        db.insert("Satislar", {{"SatisNo", 7000001}});
        // A line already in the cart at the time of the recall. It is absent from the list
        // expected below: the recalled lines take the cart over.
        addCartLine(db, a, 9, m("20"), m("180"));
        QCOMPARE(recallTill(db, 2), 3);
        // "held" was made before the recall and still reports the slot as empty, so it reads the
        // current state and not a copy.
        QVERIFY(!held.occupied(2));
        QCOMPARE(cartLines(db), (QStringList{"1|1|20|20", "1|3|8,3333|25", "0|1|1250|1250"}));
        QSqlQuery c = db.select("SELECT SatisNo, UrunAdi, UrunAciklamasi, AlisFiyati, barkod FROM GeciciSatilanUrunler "
                                "ORDER BY UrunSatisNo");
        // The name, the time of adding and the cost come back as they were, and the empty cost
        // returns as null, not 0. The barcode 869 was not among the parked fields, so it is null
        // afterwards.
        QStringList back;
        while (c.next())
            back << QStringList{c.value(0).toString(), c.value(1).toString(), c.value(2).toString(),
                                c.value(3).isNull() ? "-" : Money::fromUnits(c.value(3).toLongLong()).toPlainText(),
                                c.value(4).isNull() ? "null" : c.value(4).toString()}
                        .join('|');
        QCOMPARE(back,
                 (QStringList{"7000002|LINE|12.01.2024 09:30:05|12,5|null", "7000002|LINE|12.01.2024 09:31:00|-|null",
                              "7000002|LINE|12.01.2024 09:32:00|1000|null"}));
    }

    // Parts left empty are not printed, and the others follow in the order cash, card, on account.
    // The payment line ends in a blank, which the expected texts must keep.
    void splitReceiptLines_data()
    {
        QTest::addColumn<QString>("debt");
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("question");

        QTest::newRow("cash and card") << ""
                                       << "1000"
                                       << "234,5"
                                       << "Ödeme Türü : NAKİT(1.000,00) +KART(234,50) "
                                       << ""
                                       << "Ödeme Türü : NAKİT(1.000,00) +KART(234,50) ";
        QTest::newRow("all three") << "5"
                                   << "1"
                                   << "2"
                                   << "Ödeme Türü : NAKİT(1,00) +KART(2,00) +VERESİYE(5,00) "
                                   << "Müşteri :Ali"
                                   << "Müşteri :Ali Ödeme Türü : NAKİT(1,00) +KART(2,00) +VERESİYE(5,00) ";
        // The customer is named when an on-account part stands beside another part. Alone, as
        // here, it gives an empty customer line.
        QTest::newRow("on account alone names nobody") << "7,5"
                                                       << ""
                                                       << ""
                                                       << "Ödeme Türü : VERESİYE(7,50) "
                                                       << ""
                                                       << "Ödeme Türü : VERESİYE(7,50) ";
        QTest::newRow("card alone") << ""
                                    << ""
                                    << "12"
                                    << "Ödeme Türü : KART(12,00) "
                                    << ""
                                    << "Ödeme Türü : KART(12,00) ";
        QTest::newRow("cash and on account") << "3"
                                             << "2"
                                             << ""
                                             << "Ödeme Türü : NAKİT(2,00) +VERESİYE(3,00) "
                                             << "Müşteri :Ali"
                                             << "Müşteri :Ali Ödeme Türü : NAKİT(2,00) +VERESİYE(3,00) ";
    }
    void splitReceiptLines()
    {
        QFETCH(QString, debt);
        QFETCH(QString, cash);
        QFETCH(QString, card);
        QFETCH(QString, payment);
        QFETCH(QString, customer);
        QFETCH(QString, question);
        // The order is debt, cash, card, unlike the printed one. All three are texts, so a swap
        // would compile and show just in the results.
        const SplitParts parts{debt, cash, card};
        QCOMPARE(SplitReceipt::paymentLine(parts), payment);
        QCOMPARE(SplitReceipt::customerLine(parts, "Ali"), customer);
        // The question joins customer and payment with a blank; without a customer it is the
        // payment line alone, with no blank in front.
        QCOMPARE(SplitReceipt::question(parts, "Ali"), question);
        const QStringList header = SplitReceipt::header(parts, "Ali", Money::fromInt(15), Money::cents(123450));
        // The header has ten entries in fixed places, and an empty customer line still takes up
        // its own. Discount and total are printed as handed in (15,00 and 1.234,50) and not
        // reckoned from the parts.
        QCOMPARE(header, (QStringList{payment, customer, "", "İndirim : 15,00", "1.234,50", "", "", "", "", ""}));
    }

    void parkingAnEmptyCartWritesNothing()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // false tells the caller that nothing was parked, and no slot may look occupied
        // afterwards.
        QVERIFY(!parkTill(db, 1));
        QVERIFY(!tillHoldSlots(db).anyOccupied());
    }
};

// Runs without a display: the pad's arithmetic and the receipt texts are tested as plain
// functions, not through their windows.
QTEST_GUILESS_MAIN(TestTillExtras)
#include "tst_tillextras.moc"
