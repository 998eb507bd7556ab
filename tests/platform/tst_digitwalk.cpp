/*
 * Checks the search for the next number whose decimal text contains a given run of digits, where
 * the start itself may be the answer. A table pins chosen answers, the ends of the range and
 * refused patterns, and a sweep then compares the search with a plain text scan over small
 * numbers.
 */
#include "DigitWalk.h"

#include <QtTest>

#include <limits>

class TestDigitWalk : public QObject
{
    Q_OBJECT
private slots:
    void nextContaining_data();
    void nextContaining();
    void everyNumberAgreesWithItsText();
};

void TestDigitWalk::nextContaining_data()
{
    // The casts in the rows matter: Qt Test asserts that a streamed value has its column's type,
    // and a bare int is not a qint64.
    QTest::addColumn<qint64>("from");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<qint64>("next"); // -1: none

    QTest::newRow("itself") << qint64(7123451) << "7123" << qint64(7123451);
    QTest::newRow("at the end") << qint64(7000001) << "7123" << qint64(7007123);
    QTest::newRow("in the middle") << qint64(7007124) << "7123" << qint64(7017123);
    QTest::newRow("inside a run") << qint64(7123000) << "7123" << qint64(7123000);
    QTest::newRow("a longer number") << qint64(99) << "123" << qint64(123);
    QTest::newRow("leading nought inside") << qint64(7000013) << "012" << qint64(7000120);
    QTest::newRow("nought alone") << qint64(1) << "0" << qint64(10);
    QTest::newRow("zero is its own match") << qint64(0) << "0" << qint64(0);
    QTest::newRow("negative stays") << qint64(-5) << "7" << qint64(-5);
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "7" << std::numeric_limits<qint64>::max();
    // 9223372036854775807 holds no 1 and no larger qint64 exists, so the search must report none
    // instead of overflowing.
    QTest::newRow("past the largest") << std::numeric_limits<qint64>::max() << "1" << qint64(-1);
    QTest::newRow("twenty digits") << qint64(0) << "12345678901234567890" << qint64(-1);
    QTest::newRow("not digits") << qint64(0) << "7a" << qint64(-1);
    QTest::newRow("sign") << qint64(0) << "-7" << qint64(-1);
}

void TestDigitWalk::nextContaining()
{
    QFETCH(qint64, from);
    QFETCH(QString, digits);
    QFETCH(qint64, next);
    const auto found = DigitWalk::nextContaining(from, digits);
    QCOMPARE(found.value_or(-1), next);
}

// Against the numbers' own text: from every start, the next match is the first number at or after
// it whose text holds the digits.
void TestDigitWalk::everyNumberAgreesWithItsText()
{
    for (const QString digits : {"0", "7", "00", "10", "71", "712", "099", "1234", "70001"}) {
        const qint64 end = 120000;
        qint64 expected = -1;
        // Counting down lets expected carry the nearest match at or above n: for 71 it stays 710
        // from 710 down to 672, then becomes 671.
        for (qint64 n = end; n >= 0; --n) {
            if (QString::number(n).contains(digits))
                expected = n;
            const auto found = DigitWalk::nextContaining(n, digits);
            if (expected >= 0 && found.value_or(-1) != expected)
                QFAIL(qPrintable(
                    QStringLiteral("%1 from %2: %3, not %4").arg(digits).arg(n).arg(found.value_or(-1)).arg(expected)));
            // No match lies between n and end, as for 70001 from 120000, so the search must find
            // one above end.
            if (expected < 0 && (!found || !QString::number(*found).contains(digits) || *found <= end))
                QFAIL(qPrintable(QStringLiteral("%1 from %2: none below %3").arg(digits).arg(n).arg(end)));
        }
    }
}

QTEST_APPLESS_MAIN(TestDigitWalk)
#include "tst_digitwalk.moc"
