/*
 * Checks the Money type: how amounts are written as text, read back, rounded, calculated with and
 * refused when they do not fit. Amounts are whole numbers of ten-thousandths, so 12345000 units
 * are 1.234,50, and the expectations are exact integers rather than floating point values. The
 * text tests send each amount through both written forms and parse it again, which ties
 * formatting, parsing and rounding to one rule: a half goes to the even neighbour. The last two
 * tests work at the ends of the 64-bit range, one where an operation must throw and one where it
 * must still give an exact result.
 */
#include "Money.h"

#include <QTest>

#include <limits>

// Qt Test runs each private slot as a test; a slot ending in _data runs first and fills the rows
// for the slot of the same name, whose QFETCH calls must match the column names and types.
class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void text_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("plain");
        QTest::newRow("zero") << qint64(0) << "0,00"
                              << "0";
        QTest::newRow("thousand and a half") << qint64(12345000) << "1.234,50"
                                             << "1234,5";
        QTest::newRow("millions") << qint64(12345678900000) << "1.234.567.890,00"
                                  << "1234567890";
        QTest::newRow("negative") << qint64(-12345000) << "-1.234,50"
                                  << "-1234,5";
        // The whole part is zero here, so the sign cannot come from it: -500 units must keep the
        // minus of -0,05.
        QTest::newRow("small negative") << qint64(-500) << "-0,05"
                                        << "-0,05";
        QTest::newRow("four decimals") << qint64(12345) << "1,23"
                                       << "1,2345";
        // 12250 units are 122,5 cents, a tie that goes down to the even 122; the next row's 123,5
        // goes up to the even 124. The plain text keeps every decimal.
        QTest::newRow("half cent to even, down") << qint64(12250) << "1,22"
                                                 << "1,225";
        QTest::newRow("half cent to even, up") << qint64(12350) << "1,24"
                                               << "1,235";
        QTest::newRow("negative half cent") << qint64(-12250) << "-1,22"
                                            << "-1,225";
        QTest::newRow("exactly hundred") << qint64(1000000) << "100,00"
                                         << "100";
        // 99999999,5 cents round to 100000000, and the carry adds a digit and a second group dot,
        // so rounding has to come before grouping.
        QTest::newRow("rounds into thousands") << qint64(9999999950) << "1.000.000,00"
                                               << "999999,995";
    }
    void text()
    {
        QFETCH(qint64, units);
        QFETCH(QString, money);
        QFETCH(QString, plain);
        const Money m = Money::fromUnits(units);
        QCOMPARE(m.toText(), money);
        QCOMPARE(m.toPlainText(), plain);
        // Both forms read back; the money text only to two decimals.
        QCOMPARE(Money::parse(plain), std::optional<Money>(m));
        // The money text has lost the third and fourth decimals, so it is compared with the
        // rounded amount: 12345 units are written 1,23 and read back as 12300.
        QCOMPARE(Money::parse(money), std::optional<Money>(m.rounded(2)));
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        QTest::newRow("digits") << "12" << true << qint64(120000);
        QTest::newRow("comma decimal") << "12,5" << true << qint64(125000);
        QTest::newRow("dots removed") << "1.234,56" << true << qint64(12345600);
        // Dots are dropped wherever they stand, so 1.5 reads as 15 and not as one and a half; only
        // the comma starts the decimals.
        QTest::newRow("dot alone is a separator") << "1.5" << true << qint64(150000);
        QTest::newRow("leading comma") << ",5" << true << qint64(5000);
        QTest::newRow("trailing comma") << "5," << true << qint64(50000);
        QTest::newRow("minus") << "-3,25" << true << qint64(-32500);
        QTest::newRow("spaces trimmed") << " 7 " << true << qint64(70000);
        // The fifth decimal is half a unit: 0,5 units tie to the even 0, and the next row's 1,5
        // units tie to 2. In 0,000051 the digit after the 5 breaks the tie, so 0,51 units become
        // 1.
        QTest::newRow("five decimals half even down") << "0,00005" << true << qint64(0);
        QTest::newRow("five decimals half even up") << "0,00015" << true << qint64(2);
        QTest::newRow("beyond half rounds up") << "0,000051" << true << qint64(1);
        // In the refused rows the units are only a filler, since parse() compares them for valid
        // texts alone.
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("lone comma") << "," << false << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("minus alone") << "-" << false << qint64(0);
        QTest::newRow("inner minus") << "1-2" << false << qint64(0);
        QTest::newRow("plus") << "+5" << false << qint64(0);
        QTest::newRow("space inside") << "1 000" << false << qint64(0);
        // Fifteen whole digits are refused although this amount, about 1,23e18 units, would fit in
        // 64 bits; the next row shows that fourteen nines are accepted.
        QTest::newRow("too large") << "123456789012345" << false << qint64(0);
        QTest::newRow("largest kept") << "99999999999999" << true << qint64(999999999999990000);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        const auto m = Money::parse(text);
        QCOMPARE(m.has_value(), valid);
        // A refused text leaves the optional empty, and it must not be dereferenced then.
        if (valid)
            QCOMPARE(m->units(), units);
    }

    void rounding_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("196.5 to 196") << qint64(1965000) << 0 << qint64(1960000);
        QTest::newRow("197.5 to 198") << qint64(1975000) << 0 << qint64(1980000);
        QTest::newRow("-2.5 to -2") << qint64(-25000) << 0 << qint64(-20000);
        QTest::newRow("-3.5 to -4") << qint64(-35000) << 0 << qint64(-40000);
        // 2,51 is past the half, so it goes up to 3; the even rule decides exact ties only.
        QTest::newRow("2.51 to 3") << qint64(25100) << 0 << qint64(30000);
        QTest::newRow("1.005 to 1.00") << qint64(10050) << 2 << qint64(10000);
        QTest::newRow("1.015 to 1.02") << qint64(10150) << 2 << qint64(10200);
        QTest::newRow("four decimals unchanged") << qint64(12345) << 4 << qint64(12345);
    }
    void rounding()
    {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(qint64, expected);
        QCOMPARE(Money::fromUnits(units).rounded(decimals).units(), expected);
    }

    void arithmetic()
    {
        // price × quantity without binary floating point on the way
        QCOMPARE((Money::cents(1010) + Money::cents(2020)), Money::cents(3030));
        QCOMPARE((Money::cents(1999) * Money::fromUnits(30000)).units(), qint64(599700));  // 19,99 × 3
        // 3333 × 5000 / 10000 is 1666,5 units, which ties to 1666; the next line's 1667,5 ties to
        // 1668.
        QCOMPARE((Money::fromUnits(3333) * Money::fromUnits(5000)).units(), qint64(1666)); // half to even
        QCOMPARE((Money::fromUnits(3335) * Money::fromUnits(5000)).units(), qint64(1668));
        QCOMPARE((Money::fromInt(10) / Money::fromInt(3)).units(), qint64(33333));
        QCOMPARE((Money::fromInt(-10) / Money::fromInt(4)).units(), qint64(-25000));
        // The result is a plain whole number, not units: 196,5 gives 196.
        QCOMPARE(Money::fromUnits(1965000).roundedToInt(), qint64(196));
        QVERIFY(Money::cents(-1) < Money());
        QVERIFY(Money::fromInt(3).isWhole());
        QVERIFY(!Money::cents(301).isWhole());
    }

    // Every operation that would leave 64 bits refuses, in a release build too, and never hands
    // back a wrapped amount (99999999999999 kg at 10 gave -844.674.407.370.965,16 before).
    void overflowRefused_data()
    {
        // The number selects a case in the switch of overflowRefused(), so a new row needs a
        // matching case there. Operations with a single operand ignore b.
        QTest::addColumn<int>("operation");
        const qint64 max = std::numeric_limits<qint64>::max();
        const qint64 min = std::numeric_limits<qint64>::min();
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::newRow("crop x price") << 0 << qint64(999999999999990000) << qint64(100000);
        QTest::newRow("sum") << 1 << max << qint64(1);
        QTest::newRow("difference") << 2 << min << qint64(1);
        QTest::newRow("+=") << 3 << max - 5 << qint64(6);
        QTest::newRow("-=") << 4 << min + 5 << qint64(6);
        // Here b is a bare count and not units, so the factor is 3 itself.
        QTest::newRow("times a count") << 5 << max / 2 << qint64(3);
        // The 64-bit minimum has no positive counterpart: its negation is one above the maximum.
        QTest::newRow("negated minimum") << 6 << min << qint64(0);
        // 5000 units are 0,5, so the quotient would be twice the maximum.
        QTest::newRow("quotient") << 7 << max << qint64(5000);
        QTest::newRow("divided by zero") << 7 << qint64(10000) << qint64(0);
        QTest::newRow("fromInt") << 8 << max / 1000 << qint64(0);
        QTest::newRow("cents") << 9 << max / 10 << qint64(0);
        // The maximum ends in 5807 units, more than half a whole, so rounding to no decimals would
        // go up past the top.
        QTest::newRow("rounded up past the top") << 10 << max << qint64(0);
        QTest::newRow("rounded quotient by zero") << 11 << qint64(7) << qint64(0);
    }
    void overflowRefused()
    {
        QFETCH(int, operation);
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        const Money x = Money::fromUnits(a);
        const Money y = Money::fromUnits(b);
        auto run = [&]() -> qint64 {
            // The compound operators change this copy, which leaves x as it was for the second run
            // below.
            Money m = x;
            switch (operation) {
            case 0: return (x * y).units();
            case 1: return (x + y).units();
            case 2: return (x - y).units();
            case 3: m += y; return m.units();
            case 4: m -= y; return m.units();
            case 5: return (x * b).units();
            case 6: return (-x).units();
            case 7: return (x / y).units();
            case 8: return Money::fromInt(a).units();
            case 9: return Money::cents(a).units();
            case 10: return x.rounded(0).units();
            case 11: return roundedQuotient(a, b);
            }
            // An operation number without a case ends here without throwing, which fails the test.
            return 0;
        };
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, run());
        // A DataError, so the windows that show refused writes show this one too.
        try {
            run();
        } catch (const DataError& e) {
            QCOMPARE(e.message(), QStringLiteral("Tutar hesaplanamayacak kadar büyük."));
        }
    }

    void largestAmountsStillWork()
    {
        const qint64 max = std::numeric_limits<qint64>::max();
        QCOMPARE((Money::fromUnits(max - 1) + Money::fromUnits(1)).units(), max);
        QCOMPARE((-Money::fromUnits(max)).units(), -max);
        // The last four digits, 5807, round to 58 hundredths, which still fits. The minimum ends
        // in 5808 and must print the same digits with a minus, though its absolute value does not
        // fit in 64 bits.
        QCOMPARE(Money::fromUnits(max).toText(), QStringLiteral("922.337.203.685.477,58"));
        QCOMPARE(Money::fromUnits(std::numeric_limits<qint64>::min()).toText(),
                 QStringLiteral("-922.337.203.685.477,58"));
        QCOMPARE(Money::parse(QStringLiteral("99999999999999,9999"))->units(), qint64(999999999999999999));
        QVERIFY(!Money::parse(QStringLiteral("-123456789012345")).has_value());
    }
};

// No application object is created, as these tests need neither an event loop nor windows.
QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
