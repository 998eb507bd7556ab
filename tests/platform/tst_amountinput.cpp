/*
 * Checks how AmountInput::read turns typed text into an amount: which texts a Rule takes, the
 * Fault given to the rest, and the message shown for a refusal. Tests come in pairs, where a _data
 * slot fills a table and the slot of the same name runs once per row with a fresh call to the
 * reader. No state passes between rows, so their order does not matter. Expected amounts are exact
 * integers, so a rounding slip of one unit would show.
 */
#include "AmountInput.h"

#include <QTest>

using namespace AmountInput;

// Table columns carry values by meta type, which these declarations give Rule and Fault. They must
// stand outside any namespace and before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(AmountInput::Rule)
Q_DECLARE_METATYPE(AmountInput::Fault)

namespace {
// Works on a copy of Price, so everything but the dots follows Price: "-5" is still refused as
// negative.
Rule dotsDropped()
{
    Rule r = Price;
    r.thousandsDots = true;
    return r;
}
// Starts from a default Rule rather than a named one, so rows using it also depend on the defaults
// of the other settings.
Rule wholeAmount()
{
    Rule r;
    r.whole = true;
    return r;
}
} // namespace

class TestAmountInput : public QObject
{
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rule>("rule");
        // A unit is a ten-thousandth: "12,5" is 12.5 x 10000 = 125000. The qint64 casts in the
        // rows are needed, as a bare 0 is an int and Qt Test rejects a cell whose type differs
        // from its column. Refused rows carry 0 as filler that is not compared.
        QTest::addColumn<qint64>("units"); // the value read, when it is taken
        QTest::addColumn<Fault>("fault");
        // Taken whole.
        QTest::newRow("price") << "12,5" << Price << qint64(125000) << Fault::None;
        QTest::newRow("price with blanks around") << " 7 " << Price << qint64(70000) << Fault::None;
        QTest::newRow("price 0") << "0" << Price << qint64(0) << Fault::None;
        // A comma may end the text but not begin it: ",5" is refused further down.
        QTest::newRow("trailing comma") << "12," << Price << qint64(120000) << Fault::None;
        QTest::newRow("four decimals") << "3,3335" << Price << qint64(33335) << Fault::None;
        // Decimals past the fourth may be zeros. "1,23456" is refused rather than rounded, since
        // its fifth decimal would be lost.
        QTest::newRow("zeros beyond four decimals") << "1,500000" << Price << qint64(15000) << Fault::None;
        // The widest whole part: 9999999999,99 x 10000 = 99999999999900. One more digit, as in
        // "10000000000", is too large.
        QTest::newRow("ten digits") << "9999999999,99" << Price << qint64(99999999999900) << Fault::None;
        QTest::newRow("leading zeros do not count") << "00000000000012" << Price << qint64(120000) << Fault::None;
        QTest::newRow("quantity") << "5" << WholeQuantity << qint64(50000) << Fault::None;
        // Wholeness is judged by value, not by the absence of a comma: "5,00" passes where "2,5"
        // gives NotWhole.
        QTest::newRow("quantity 5,00") << "5,00" << WholeQuantity << qint64(50000) << Fault::None;
        // Discount admits a minus, so -1 becomes -10000 units; the same sign under Price is a
        // fault.
        QTest::newRow("surcharge") << "-1" << Discount << qint64(-10000) << Fault::None;
        QTest::newRow("discount 30") << "30" << Discount << qint64(300000) << Fault::None;
        QTest::newRow("collection 100") << "100" << PositiveAmount << qint64(1000000) << Fault::None;
        // With the dot dropped this is 1234 x 10000 = 12340000, not 1.234 x 10000 = 12340.
        QTest::newRow("stock 1.234 read without its dot")
            << "1.234" << dotsDropped() << qint64(12340000) << Fault::None;
        QTest::newRow("free text 1.234,50") << "1.234,50" << dotsDropped() << qint64(12345000) << Fault::None;
        QTest::newRow("free text 12.500") << "12.500" << dotsDropped() << qint64(125000000) << Fault::None;
        QTest::newRow("free text 1.234.567,5") << "1.234.567,5" << dotsDropped() << qint64(12345675000) << Fault::None;
        QTest::newRow("free text 999.999") << "999.999" << dotsDropped() << qint64(9999990000) << Fault::None;
        // Refused whole: the inputs that got through before.
        QTest::newRow("pad price -5") << "-5" << Price << qint64(0) << Fault::Negative;
        QTest::newRow("pad quantity -5") << "-5" << WholeQuantity << qint64(0) << Fault::Negative;
        QTest::newRow("pad price 1.5") << "1.5" << Price << qint64(0) << Fault::NotANumber;
        QTest::newRow("pad quantity 1.5") << "1.5" << WholeQuantity << qint64(0) << Fault::NotANumber;
        QTest::newRow("collection 1.5") << "1.5" << PositiveAmount << qint64(0) << Fault::NotANumber;
        QTest::newRow("collection 1e30") << "1e30" << PositiveAmount << qint64(0) << Fault::NotANumber;
        QTest::newRow("collection 0") << "0" << PositiveAmount << qint64(0) << Fault::Zero;
        QTest::newRow("collection 0,00") << "0,00" << PositiveAmount << qint64(0) << Fault::Zero;
        QTest::newRow("collection -5") << "-5" << PositiveAmount << qint64(0) << Fault::Negative;
        QTest::newRow("collection discount -5") << "-5" << Price << qint64(0) << Fault::Negative;
        QTest::newRow("collection discount 16 digits") << "9999999999999999" << Price << qint64(0) << Fault::TooLarge;
        QTest::newRow("product price -5") << "-5" << dotsDropped() << qint64(0) << Fault::Negative;
        // A "." in free text groups three digits, and is never a decimal point.
        QTest::newRow("free text 1.5") << "1.5" << dotsDropped() << qint64(0) << Fault::NotANumber;
        QTest::newRow("free text 2.5") << "2.5" << dotsDropped() << qint64(0) << Fault::NotANumber;
        QTest::newRow("free text 1.23.4") << "1.23.4" << dotsDropped() << qint64(0) << Fault::NotANumber;
        // Groups after the first need exactly three digits and the first needs one to three, so
        // "1.2345", "1234.567" and ".500" all fail.
        QTest::newRow("free text 1.2345") << "1.2345" << dotsDropped() << qint64(0) << Fault::NotANumber;
        QTest::newRow("free text 1234.567") << "1234.567" << dotsDropped() << qint64(0) << Fault::NotANumber;
        QTest::newRow("free text .500") << ".500" << dotsDropped() << qint64(0) << Fault::NotANumber;
        QTest::newRow("free text 1..234") << "1..234" << dotsDropped() << qint64(0) << Fault::NotANumber;
        QTest::newRow("free text 1.234.") << "1.234." << dotsDropped() << qint64(0) << Fault::NotANumber;
        QTest::newRow("free text dot after the comma") << "1,234.5" << dotsDropped() << qint64(0) << Fault::NotANumber;
        // The grouping here is sound, so the fault is the sign. A lone "-" under Price is
        // NotANumber instead: a minus counts as negative once a number follows it.
        QTest::newRow("free text -1.234") << "-1.234" << dotsDropped() << qint64(0) << Fault::Negative;
        QTest::newRow("expense 16 digits") << "1234567890123456" << wholeAmount() << qint64(0) << Fault::TooLarge;
        QTest::newRow("expense 14 digits") << "99999999999999" << wholeAmount() << qint64(0) << Fault::TooLarge;
        QTest::newRow("expense 1,2,3") << "1,2,3" << wholeAmount() << qint64(0) << Fault::NotANumber;
        QTest::newRow("quantity 2,5") << "2,5" << WholeQuantity << qint64(0) << Fault::NotWhole;
        QTest::newRow("eleven digits") << "10000000000" << Price << qint64(0) << Fault::TooLarge;
        QTest::newRow("five decimals") << "1,23456" << Price << qint64(0) << Fault::TooManyDecimals;
        QTest::newRow("empty") << "" << Price << qint64(0) << Fault::Empty;
        QTest::newRow("blanks") << "   " << Price << qint64(0) << Fault::Empty;
        QTest::newRow("lone comma") << "," << Price << qint64(0) << Fault::NotANumber;
        QTest::newRow("comma first") << ",5" << Price << qint64(0) << Fault::NotANumber;
        QTest::newRow("two commas") << "1,,5" << Price << qint64(0) << Fault::NotANumber;
        QTest::newRow("lone minus") << "-" << Discount << qint64(0) << Fault::NotANumber;
        QTest::newRow("minus in a price") << "-" << Price << qint64(0) << Fault::NotANumber;
        QTest::newRow("double minus") << "--5" << Discount << qint64(0) << Fault::NotANumber;
        QTest::newRow("plus") << "+5" << Price << qint64(0) << Fault::NotANumber;
        QTest::newRow("inner blank") << "1 000" << Price << qint64(0) << Fault::NotANumber;
        // QChar::isDigit accepts this character, so a reader relying on it would let the text
        // through; digits mean 0 to 9.
        QTest::newRow("arabic digit") << QString::fromUtf8("\u0665") << Price << qint64(0) << Fault::NotANumber;
        QTest::newRow("dot in a discount") << "1.5" << Discount << qint64(0) << Fault::NotANumber;
        // Joined from pieces to keep the NUL within the QString. The text must not be cut to "5"
        // or closed up to "50".
        QTest::newRow("NUL inside") << QStringLiteral("5") + QChar(0) + QStringLiteral("0") << Price << qint64(0)
                                    << Fault::NotANumber;
    }
    void read()
    {
        QFETCH(QString, text);
        QFETCH(Rule, rule);
        QFETCH(qint64, units);
        QFETCH(Fault, fault);
        // The namespace is spelled out because inside this class a plain read means the test slot,
        // which hides the function.
        const Reading r = AmountInput::read(text, rule);
        // The fault is compared first because a failed QCOMPARE leaves the slot, so a wrong
        // refusal is reported by its fault and the value is read from accepted texts alone.
        QCOMPARE(r.fault, fault);
        QCOMPARE(bool(r), fault == Fault::None);
        if (r)
            QCOMPARE(r.value->units(), units);
        else
            QVERIFY(!r.message.isEmpty());
    }

    // Whether a refused text was written as an amount: a box asks for a value for letters and
    // calls "1.5" or "-5" no valid value.
    void writtenAsAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("amount");
        QTest::newRow("taken") << " 12,5 " << true;
        QTest::newRow("dot") << "1.5" << true;
        QTest::newRow("minus") << "-5" << true;
        QTest::newRow("comma first") << ",5" << true;
        // Being too large does not stop a text from being written as an amount; the flag concerns
        // its form.
        QTest::newRow("sixteen digits") << "9999999999999999" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("lone comma") << "," << false;
        QTest::newRow("lone minus") << "-" << false;
        QTest::newRow("letters") << "elli" << false;
        QTest::newRow("1e30") << "1e30" << false;
        QTest::newRow("two commas") << "1,2,3" << false;
        // A dot alone, as in "1.5", still looks like an amount, but one after the comma does not.
        QTest::newRow("dot after the comma") << "1,2.3" << false;
        QTest::newRow("minus inside") << "5-" << false;
    }
    void writtenAsAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, amount);
        // The rule stays Price throughout, so "1.5" and "-5" are refused and still expected to be
        // flagged true.
        QCOMPARE(AmountInput::read(text, Price).writtenAsAmount, amount);
    }

    // A refusal says what is wrong with the value, not that the box is empty.
    void messages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<QString>("message");
        QTest::newRow("1e30") << "1e30" << PositiveAmount << NotAValue;
        QTest::newRow("1,2,3") << "1,2,3" << wholeAmount() << NotAValue;
        QTest::newRow("-5") << "-5" << Price << QStringLiteral("Girilen değer eksi olamaz.");
        // Eleven nines exceed the ten-digit limit, which the message quotes; a change of limit
        // must change this text too.
        QTest::newRow("too large") << "99999999999" << Price
                                   << QStringLiteral("Girilen değer çok büyük: en fazla 9.999.999.999 olabilir.");
        QTest::newRow("not whole") << "2,5" << wholeAmount() << QStringLiteral("Girilen değer tam sayı olmalıdır.");
    }
    void messages()
    {
        QFETCH(QString, text);
        QFETCH(Rule, rule);
        QFETCH(QString, message);
        QCOMPARE(AmountInput::read(text, rule).message, message);
    }
};

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAmountInput)
#include "tst_amountinput.moc"
