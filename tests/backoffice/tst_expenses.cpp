/*
 * Tests the expense rules directly on a database, with no window: saving, totals per filter, the
 * period check and deletion. Tests that need a database take a fresh one from TestEnv, so row
 * counts and record numbers start anew each time, also for each data row. The current day is
 * passed in as an argument, so results do not depend on the clock. Enum results travel through the
 * data tables as int and are cast back for comparison.
 */
#include "CashFixture.h"
#include "Database.h"
#include "Expenses.h"
#include "TestEnv.h"

#include <QSqlQuery>
#include <QTest>

using Expenses::PeriodCheck;
using Expenses::SaveResult;

// The expenses: what is saved or refused, the totals of the list's filters, the period checks.
class TestExpenses : public QObject
{
    Q_OBJECT
private slots:
    void save_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("stored"); // Miktar as Amount text; empty when nothing is written
        QTest::newRow("saved") << "KİRA"
                               << "1500" << int(SaveResult::Saved) << "1.500,00";
        QTest::newRow("zero is an amount") << "ÇAY"
                                           << "0" << int(SaveResult::Saved) << "0,00";
        QTest::newRow("leading zeros") << "SU"
                                       << "007" << int(SaveResult::Saved) << "7,00";
        // The largest amount accepted; the next row, one higher, is refused. Stored in
        // ten-thousandths it is about 10^14, so some 92,000 such rows still fit a signed 64-bit
        // sum.
        QTest::newRow("ten digits") << "BÜYÜK"
                                    << "9999999999" << int(SaveResult::Saved) << "9.999.999.999,00";
        // Bounded so that a lifetime of expenses sums inside 64 bits.
        QTest::newRow("eleven digits") << "BÜYÜK"
                                       << "10000000000" << int(SaveResult::BadAmount) << "";
        QTest::newRow("fourteen digits") << "BÜYÜK"
                                         << "99999999999999" << int(SaveResult::BadAmount) << "";
        QTest::newRow("sixteen digits pasted") << "BÜYÜK"
                                               << "1234567890123456" << int(SaveResult::BadAmount) << "";
        QTest::newRow("1,2,3 pasted") << "KİRA"
                                      << "1,2,3" << int(SaveResult::BadAmount) << "";
        QTest::newRow("-5 pasted") << "KİRA"
                                   << "-5" << int(SaveResult::BadAmount) << "";
        QTest::newRow("5,0 pasted: the box types no comma") << "KİRA"
                                                            << "5,0" << int(SaveResult::BadAmount) << "";
        QTest::newRow("no amount") << "KİRA"
                                   << "" << int(SaveResult::EmptyAmount) << "";
        // The amount is looked at before the name.
        QTest::newRow("neither") << ""
                                 << "" << int(SaveResult::EmptyAmount) << "";
        QTest::newRow("no name") << ""
                                 << "100" << int(SaveResult::EmptyName) << "";
        QTest::newRow("a comma") << "KİRA"
                                 << "10,5" << int(SaveResult::BadAmount) << "";
        QTest::newRow("fifteen digits") << "KİRA"
                                        << "100000000000000" << int(SaveResult::BadAmount) << "";
    }

    // One call on an empty table, then a look at what was written. A refused save must leave the
    // table empty, so the result code alone does not pass the test.
    void save()
    {
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(int, result);
        QFETCH(QString, stored);
        TestEnv env;
        Database& db = env.model().baglanti();
        // The braces hold name, note and amount in that order. The amount goes in as the text of
        // the box, so parsing it is part of what is tested.
        QCOMPARE(int(Expenses::save(db, {name, QStringLiteral("Ocak"), amount}, QDate(2024, 1, 13))), result);
        QSqlQuery q = db.select(QStringLiteral("SELECT GiderAdi, GiderAciklamasi, Miktar, Tarih, deger, GiderOdendi "
                                               "FROM MasrafGiderler"));
        if (stored.isEmpty()) {
            QVERIFY(!q.next());
            return;
        }
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), name);
        QCOMPARE(q.value(1).toString(), QStringLiteral("Ocak"));
        // Miktar is read as an integer of ten-thousandths and turned back into display text: "007"
        // is stored as 70000 and reads 7,00.
        QCOMPARE(Money::fromUnits(q.value(2).toLongLong()).toText(), stored);
        QCOMPARE(q.value(3).toString(), QStringLiteral("2024-01-13 00:00:00"));
        QCOMPARE(q.value(4).toInt(), 1);
        // Saving leaves GiderOdendi unset, as null and not as 0.
        QVERIFY(q.value(5).isNull());
        // Exactly one row may come out of one save.
        QVERIFY(!q.next());
    }

    void totals_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("total");
        // The dates are left invalid here because only the "period" filter uses them. Of today's
        // rows, 100,00 and 10,00 add up to 110,00, and the one with no amount adds nothing.
        QTest::newRow("today") << "day" << QDate() << QDate() << "110,00";
        // Today and the 30 days before: 31 days (the one of 31 days ago is out).
        QTest::newRow("last 30 days") << "30" << QDate() << QDate() << "1.110,00";
        QTest::newRow("one day") << "period" << QDate(2023, 12, 14) << QDate(2023, 12, 14) << "1.000,00";
        // Both ends count: 13.12.2023 is 31 days before the fixed day and brings 10.000,00,
        // 14.12.2023 brings 1.000,00. The rows of 13.01.2024 lie one day past the end.
        QTest::newRow("a period") << "period" << QDate(2023, 12, 13) << QDate(2024, 1, 12) << "11.000,00";
        QTest::newRow("nothing in it") << "period" << QDate(2024, 1, 1) << QDate(2024, 1, 12) << "0,00";
    }

    void totals()
    {
        QFETCH(QString, filter);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, total);
        TestEnv env;
        Database& db = env.model().baglanti();
        const QDate today(2024, 1, 13);
        CashFixture::expense(db, CashFixture::at(today), 10000);
        CashFixture::expense(db, CashFixture::at(today), 1000);
        CashFixture::expense(db, CashFixture::at(today.addDays(-30)), 100000);
        CashFixture::expense(db, CashFixture::at(today.addDays(-31)), 1000000);
        // An amount left unwritten counts as 0.
        db.insert(QStringLiteral("MasrafGiderler"), {{QStringLiteral("Tarih"), CashFixture::at(today)},
                                                     {QStringLiteral("GiderAdi"), QStringLiteral("BOŞ")}});
        // Any name other than "day" or "30" falls through to the period filter.
        const Filter f = filter == QLatin1String("day")  ? Expenses::dayFilter(today)
                         : filter == QLatin1String("30") ? Expenses::lastThirtyDaysFilter(today)
                                                         : Expenses::periodFilter(from, to);
        QCOMPARE(Expenses::total(db, f).toText(), total);
    }

    // Rows written before the bound (or by another program) whose sum leaves 64 bits: the total
    // is refused by name, never wrapped or turned into a database error; the rows stay.
    void totalBeyondSixtyFourBits()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        const QDate today(2024, 1, 13);
        // Each amount is just under 10^18 in stored ten-thousandths. Nine of them still fit below
        // the 64-bit limit of about 9.22 × 10^18; the tenth takes the sum over it.
        for (int i = 0; i < 10; ++i)
            CashFixture::expense(db, CashFixture::at(today), 9999999999999900);
        QVERIFY_THROWS_EXCEPTION(SumTooLarge, Expenses::total(db, Expenses::dayFilter(today)));
        // Sums that fit are exact however many rows add up to them.
        CashFixture::expense(db, CashFixture::at(today.addDays(-1)), 9000000000000000);
        CashFixture::expense(db, CashFixture::at(today.addDays(-1)), -9000000000000000);
        // The two large rows cancel out and one hundredth remains. Near 9 × 10^17 a double moves
        // in steps of 128, so adding these 100 units to such a sum in floating point would not be
        // exact.
        CashFixture::expense(db, CashFixture::at(today.addDays(-1)), 1);
        QCOMPARE(Expenses::total(db, Expenses::periodFilter(today.addDays(-1), today.addDays(-1))).toText(),
                 QStringLiteral("0,01"));
        // Ten rows and three more: the refused total has removed none of them.
        QCOMPARE(db.count("MasrafGiderler"), 13);
    }

    void periods_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("check");
        const QDate d(2024, 1, 13);
        QTest::newRow("last month") << d.addDays(-30) << d << int(PeriodCheck::Valid);
        QTest::newRow("one day") << d << d << int(PeriodCheck::Valid);
        // One day ahead is allowed for start and end alike; the second day ahead is the first to
        // be refused.
        QTest::newRow("starts tomorrow") << d.addDays(1) << d.addDays(1) << int(PeriodCheck::Valid);
        QTest::newRow("starts the day after tomorrow")
            << d.addDays(2) << d.addDays(2) << int(PeriodCheck::StartInFuture);
        QTest::newRow("ends the day after tomorrow") << d << d.addDays(2) << int(PeriodCheck::EndInFuture);
        QTest::newRow("start after end") << d << d.addDays(-1) << int(PeriodCheck::StartAfterEnd);
        // The start is looked at first.
        QTest::newRow("both in the future") << d.addDays(3) << d.addDays(2) << int(PeriodCheck::StartInFuture);
    }

    // The third argument stands for today, which keeps the borders fixed whenever the test runs.
    void periods()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, check);
        QCOMPARE(int(Expenses::checkPeriod(from, to, QDate(2024, 1, 13))), check);
    }

    void remove()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        CashFixture::expense(db, CashFixture::at(QDate(2024, 1, 13)), 100, QStringLiteral("A"));
        CashFixture::expense(db, CashFixture::at(QDate(2024, 1, 13)), 200, QStringLiteral("B"));
        // The argument is the record number. In a fresh table the first row written, "A", has
        // number 1.
        Expenses::remove(db, 1);
        // Joining all remaining names checks two things at once: "A" is gone and "B" was not
        // touched.
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(GiderAdi) FROM MasrafGiderler")).toString(),
                 QStringLiteral("B"));
    }
};

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestExpenses)
#include "tst_expenses.moc"
