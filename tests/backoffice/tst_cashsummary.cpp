/*
 * Checks the period arithmetic, the sales and service totals and the summary rows of CashSummary
 * against figures worked out by hand. Qt Test calls a data-driven slot once per row of the slot
 * with the same name plus _data. The tests that read tables build their own TestEnv, insert rows
 * through the CashFixture helpers, then ask CashSummary for a period and compare the amounts as
 * formatted text. The expected amounts hold only if no other rows count in the period, so the
 * inserts and the expectations have to change together.
 */
#include "CashFixture.h"
#include "CashSummary.h"
#include "Clock.h"
#include "TestEnv.h"

#include <QSqlQuery>
#include <QTest>

using namespace CashFixture;

// The cash summary's figures over rows of every table it reads, and its day-summary rows.
class TestCashSummary : public QObject
{
    Q_OBJECT
private slots:
    // Expected periods for a fixed day, with both ends included. The spans step back a set number
    // of days and do not follow calendar weeks, months or years.
    void spans_data()
    {
        QTest::addColumn<int>("span");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("days");
        const QDate d(2024, 1, 13);
        QTest::newRow("Bugün") << int(CashSummary::Span::Today) << d << d << 1;
        QTest::newRow("Dün") << int(CashSummary::Span::Yesterday) << QDate(2024, 1, 12) << QDate(2024, 1, 12) << 1;
        // Seven days back from the 13th is the 6th; with both ends counted that makes 8 days.
        QTest::newRow("Bu Hafta") << int(CashSummary::Span::Week) << QDate(2024, 1, 6) << d << 8;
        // 30 days back, so the start is 14 December; a calendar month back would be the 13th.
        QTest::newRow("Bu Ay") << int(CashSummary::Span::Month) << QDate(2023, 12, 14) << d << 31;
        // 365 days back. It lands on the same date only because no 29 February lies between the
        // two ends.
        QTest::newRow("Bu Yıl") << int(CashSummary::Span::Year) << QDate(2023, 1, 13) << d << 366;
        // Has a lower bound too: 15 × 365 = 5475 days back. The leap days of 2012, 2016 and 2020
        // move the start from 13 to 16 January.
        QTest::newRow("Tüm Zamanlar") << int(CashSummary::Span::AllTime) << QDate(2009, 1, 16) << d << 5476;
    }

    // Passes the reference day in, so the result does not depend on the date the test runs.
    void spans()
    {
        QFETCH(int, span);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, days);
        // The enum travels through the data table as an int, which needs no metatype registration,
        // and is cast back here.
        const CashSummary::Period p = CashSummary::span(CashSummary::Span(span), QDate(2024, 1, 13));
        QCOMPARE(p.from, from);
        QCOMPARE(p.to, to);
        // daysTo() gives the difference between the dates, so 1 is added to count both ends.
        QCOMPARE(p.from.daysTo(p.to) + 1, days);
    }

    void salesFigures_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("expected");
        // Turnover: cash 40 + card 50 sales, cash 50 + card 25 collections.
        QTest::newRow("turnover") << "turnover"
                                  << "165,00";
        QTest::newRow("sales count") << "salesCount"
                                     << "2";
        // (90 + 50) - (60 + 20)
        QTest::newRow("profit") << "profit"
                                << "60,00";
        // receipt discount 10 + collection discount 5 + payment discount 1; not the cancelled
        // entry's, not the unknown kind's
        QTest::newRow("discount") << "discount"
                                  << "16,00";
        QTest::newRow("expenses") << "expenses"
                                  << "250,00";
        // Cash and card sales are the sales part of the turnover, 40 + 50; the on-account 30 and
        // internet 20 below stay out of the 165.
        QTest::newRow("cash sales") << "cashSales"
                                    << "40,00";
        QTest::newRow("card sales") << "cardSales"
                                    << "50,00";
        QTest::newRow("on-account sales") << "accountSales"
                                          << "30,00";
        QTest::newRow("internet sales") << "internetSales"
                                        << "20,00";
        QTest::newRow("returns") << "returns"
                                 << "15,00";
        QTest::newRow("cash collections") << "cashCollections"
                                          << "50,00";
        QTest::newRow("card collections") << "cardCollections"
                                          << "25,00";
        // Larger than the whole turnover, so a cheque wrongly added there could not go unnoticed.
        QTest::newRow("cheque collections") << "chequeCollections"
                                            << "700,00";
        QTest::newRow("cash payments") << "cashPayments"
                                       << "12,00";
        QTest::newRow("card payments") << "cardPayments"
                                       << "13,00";
        QTest::newRow("cheque payments") << "chequePayments"
                                         << "14,00";
    }

    // Computes all the figures for each row but compares just one, so a failure names the figure
    // that is wrong.
    void salesFigures()
    {
        QFETCH(QString, figure);
        QFETCH(QString, expected);
        TestEnv env;
        Database& db = env.model().baglanti();
        salesDay(db, QDate(2024, 1, 13));
        const CashSummary::SalesFigures f = CashSummary::salesFigures(db, {QDate(2024, 1, 13), QDate(2024, 1, 13)});
        // Every figure is turned into text, the plain count included, so that one string column
        // can hold any expectation. The keys must match the "figure" column.
        const QHash<QString, QString> shown{
            {"turnover", f.turnover.toText()},
            {"salesCount", QString::number(f.salesCount)},
            {"profit", f.profit.toText()},
            {"discount", f.discount.toText()},
            {"expenses", f.expenses.toText()},
            {"cashSales", f.salesBy(TillPaymentKind::Nakit).toText()},
            {"cardSales", f.salesBy(TillPaymentKind::Kart).toText()},
            {"accountSales", f.salesBy(TillPaymentKind::Veresiye).toText()},
            {"internetSales", f.salesBy(TillPaymentKind::Internet).toText()},
            {"returns", f.returns.toText()},
            {"cashCollections", f.cashCollections.toText()},
            {"cardCollections", f.cardCollections.toText()},
            {"chequeCollections", f.chequeCollections.toText()},
            {"cashPayments", f.cashPayments.toText()},
            {"cardPayments", f.cardPayments.toText()},
            {"chequePayments", f.chequePayments.toText()},
        };
        // value() gives an empty string for an unknown key; this check reports a mistyped figure
        // name as such, not as a wrong amount.
        QVERIFY(shown.contains(figure));
        QCOMPARE(shown.value(figure), expected);
    }

    // A period without rows, and one that starts after it ends: zero everywhere.
    void emptyPeriods_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("a day without rows") << QDate(2024, 1, 10) << QDate(2024, 1, 10);
        // The 13th, where the rows are, lies between these two dates, so swapping the bounds would
        // bring its figures in and fail the test.
        QTest::newRow("start after end") << QDate(2024, 1, 14) << QDate(2024, 1, 12);
    }

    void emptyPeriods()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        TestEnv env;
        Database& db = env.model().baglanti();
        // Rows are put in on the 13th so that the zeros come from the period and not from an empty
        // database.
        salesDay(db, QDate(2024, 1, 13));
        const CashSummary::SalesFigures s = CashSummary::salesFigures(db, {from, to});
        QCOMPARE(s.salesCount, qint64(0));
        for (Money v : {s.turnover, s.profit, s.discount, s.expenses, s.salesBy(TillPaymentKind::Nakit),
                        s.salesBy(TillPaymentKind::Kart), s.salesBy(TillPaymentKind::Veresiye),
                        s.salesBy(TillPaymentKind::Internet), s.returns, s.cashCollections, s.chequePayments})
            QCOMPARE(v.toText(), QStringLiteral("0,00"));
        const CashSummary::ServiceFigures o = CashSummary::serviceFigures(db, {from, to});
        QCOMPARE(o.preparingCount + o.readyCount + o.doneCount, qint64(0));
        QCOMPARE(o.cash.toText(), QStringLiteral("0,00"));
    }

    void serviceFigures_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("expected");
        // Counts pass through Money::fromInt in the test, hence the two decimals.
        QTest::newRow("preparing count") << "preparingCount"
                                         << "2,00";
        QTest::newRow("ready count") << "readyCount"
                                     << "1,00";
        QTest::newRow("done count") << "doneCount"
                                    << "1,00";
        // Orders 7000001 and 7000002: 10,00 + 20,00.
        QTest::newRow("preparing crop") << "preparingCrop"
                                        << "30,00";
        QTest::newRow("ready crop") << "readyCrop"
                                    << "5,50";
        QTest::newRow("done crop") << "doneCrop"
                                   << "100,00";
        QTest::newRow("total crop") << "totalCrop"
                                    << "135,50";
        // The same two orders' amounts, 100,00 + 200,00.
        QTest::newRow("paid at intake") << "preparingAmount"
                                        << "300,00";
        // Adds the ready order's 55,00 to those 300,00; the 1.000,00 of the order handed over is
        // left out.
        QTest::newRow("to pay at delivery") << "openAmount"
                                            << "355,00";
        // Every order of the period whatever its state.
        QTest::newRow("cash") << "cash"
                              << "1.010,00";
        QTest::newRow("card") << "card"
                              << "20,00";
        QTest::newRow("on account") << "account"
                                    << "30,00";
        // 1,00 from an order in preparation and 3,00 from the one handed over.
        QTest::newRow("discount") << "discount"
                                  << "4,00";
    }

    void serviceFigures()
    {
        QFETCH(QString, figure);
        QFETCH(QString, expected);
        TestEnv env;
        Database& db = env.model().baglanti();
        const QDate d(2024, 1, 13);
        // Two in preparation, one ready, one handed over; the one due yesterday and the one due
        // tomorrow (taken in and paid today) count nowhere.
        order(db, {7000001, 0, 0, at(d, QTime(0, 0)), 1000, 10000, 0, 0, 0, 100});
        // The last second of the day still belongs to the period, as does the midnight that opens
        // it in the order above.
        order(db, {7000002, 0, 0, at(d, QTime(23, 59, 59)), 2000, 20000, 0, 2000, 0, 0});
        order(db, {7000003, 1, 0, at(d, QTime(12, 0)), 550, 5500, 0, 0, 3000, 0});
        order(db, {7000004, 1, 1, at(d, QTime(15, 0)), 10000, 100000, 101000, 0, 0, 300});
        // One second before the period. If counted, it would add 9.000,00 to the cash and 900,00
        // to the done crop.
        order(db, {7000005, 1, 1, at(d.addDays(-1), QTime(23, 59, 59)), 90000, 900000, 900000, 0, 0, 0});
        // Due at the midnight that ends the period. Choosing orders by the 09:00 time instead of
        // the due time would add 8.000,00 to the cash.
        order(db, {7000006, 0, 0, at(d.addDays(1), QTime(0, 0)), 80000, 800000, 800000, 0, 0, 0, at(d, QTime(9, 0))});
        const CashSummary::ServiceFigures f = CashSummary::serviceFigures(db, {d, d});
        const QHash<QString, QString> shown{
            {"preparingCount", Money::fromInt(f.preparingCount).toText()},
            {"readyCount", Money::fromInt(f.readyCount).toText()},
            {"doneCount", Money::fromInt(f.doneCount).toText()},
            {"preparingCrop", f.preparingCrop.toText()},
            {"readyCrop", f.readyCrop.toText()},
            {"doneCrop", f.doneCrop.toText()},
            {"totalCrop", f.totalCrop.toText()},
            {"preparingAmount", f.preparingAmount.toText()},
            {"openAmount", f.openAmount.toText()},
            {"cash", f.cash.toText()},
            {"card", f.card.toText()},
            {"account", f.account.toText()},
            {"discount", f.discount.toText()},
        };
        QVERIFY(shown.contains(figure));
        QCOMPARE(shown.value(figure), expected);
    }

    // The day summaries' scratch rows: exactly one row in each table, the computed period.
    void summaryRows()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        salesDay(db, QDate(2024, 1, 13));
        const CashSummary::Period p{QDate(2024, 1, 13), QDate(2024, 1, 13)};
        // A leftover row from before: the count of 1 after writing shows that the old row was
        // replaced and not joined by a second.
        db.insert(QStringLiteral("Tablo1"), {{QStringLiteral("Alan1"), QStringLiteral("eski")}});
        CashSummary::writeSummaryRows(db, CashSummary::salesSummaryRows(CashSummary::salesFigures(db, p), p));
        QCOMPARE(db.count(QStringLiteral("Tablo1")), qint64(1));
        QCOMPARE(db.count(QStringLiteral("Tablo2")), qint64(1));
        QSqlQuery t1 = db.select(QStringLiteral("SELECT Alan1, Alan2, Alan3, Alan4, Alan5, Alan6, Alan7, Alan8, "
                                                "Alan9, Alan10 FROM Tablo1"));
        QVERIFY(t1.next());
        // Positional, in the order of the SELECT: turnover, sales count, profit, discount,
        // expenses, then cash, card and on-account sales, then cash and card collections.
        const QStringList expected1{"165,00", "2",     "60,00", "16,00", "250,00",
                                    "40,00",  "50,00", "30,00", "50,00", "25,00"};
        for (int i = 0; i < 10; ++i)
            QCOMPARE(t1.value(i).toString(), expected1.at(i));
        QSqlQuery t2 =
            db.select(QStringLiteral("SELECT Alan1, Alan2, Alan3, Alan4, Alan5, Alan6, Alan7, Alan8 FROM Tablo2"));
        QVERIFY(t2.next());
        // Cheque collections lead, then the cash, card and cheque payments and the returns. The
        // period is written as two dates even for a single day, and internet sales come last.
        const QStringList expected2{"700,00", "12,00", "13,00", "14,00", "15,00", "13.01.2024 13.01.2024", "", "20,00"};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(t2.value(i).toString(), expected2.at(i));
        CashSummary::clearSummaryRows(db);
        QCOMPARE(db.count(QStringLiteral("Tablo1")), qint64(0));
        QCOMPARE(db.count(QStringLiteral("Tablo2")), qint64(0));
    }
};

// Runs on a QCoreApplication, which is enough because no widget is created. The .moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCashSummary)
#include "tst_cashsummary.moc"
