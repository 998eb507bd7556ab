/*
 * Checks the count, crop, paid and unpaid sums that orderFigures returns for a table and a filter.
 * Seven fixed orders are written by write(), and text() joins the four figures into one line that
 * the expected texts match. One test runs many filters over unchanged orders; the other changes
 * the orders step by step, finally over a second database connection, and asks for the figures
 * again after each step.
 */
#include "DataModel.h"
#include "OrderFigures.h"
#include "TestEnv.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

// Lets a Filter travel in a QVariant, which the data column of figures_data() needs.
Q_DECLARE_METATYPE(Filter)

namespace {

// Crop and amount are whole units here; write() turns them into Money.
struct Order
{
    int hizmetNo;
    QVariant hazir, teslimat, paid; // a null value is an order written without one
    qint64 cropKg, amount;
    QDate intake;
};

// Orders in every state: waiting, ready, delivered, paid and not, one without any state.
const QList<Order> orders{
    {7000001, 0, 0, 1, 10, 100, QDate(2024, 1, 10)},    {7000002, 0, 0, 0, 20, 200, QDate(2024, 1, 11)},
    {7000003, 0, 0, 0, 30, 300, QDate(2024, 1, 12)},    {7000004, 1, 0, 1, 40, 400, QDate(2024, 1, 12)},
    {7000005, 1, 0, 0, 50, 500, QDate(2024, 1, 13)},    {7000006, 1, 1, 1, 60, 600, QDate(2024, 1, 9)},
    {7000007, {}, {}, {}, 70, 700, QDate(2024, 1, 13)},
};

void write(Database& db, const QString& table, const Order& o)
{
    // The table is a parameter so that the same orders can also be written as cancelled ones. The
    // intake is at 09:00, inside the day, so the date-range case depends on both of its time
    // bounds.
    db.insert(table, {{"HizmetNo", o.hizmetNo},
                      {"MusteriAdi", QStringLiteral("MÜŞTERİ %1").arg(o.hizmetNo)},
                      {"Hazir", o.hazir},
                      {"Teslimat", o.teslimat},
                      {"ParaAlindi", o.paid},
                      {"ZelvakMiktari", QVariant::fromValue(Money::fromInt(o.cropKg))},
                      {"Tutar", QVariant::fromValue(Money::fromInt(o.amount))},
                      {"VerilisTarihi", QDateTime(o.intake, QTime(9, 0))}});
}

// count / crop / paid / unpaid, in whole units.
QString text(const OrderFigures& f)
{
    return QStringLiteral("%1 / %2 / %3 / %4").arg(f.count).arg(f.crop.toText(), f.paid.toText(), f.unpaid.toText());
}

// Both lists ask for exact values, so order 7000007, whose states are null, belongs to neither.
Filter waiting() { return Filter().eq("Teslimat", 0).eq("Hazir", 0); }
Filter ready() { return Filter().eq("Teslimat", 0).eq("Hazir", 1); }

} // namespace

class TestOrderFigures : public QObject
{
    Q_OBJECT
private slots:
    // The lists' own conditions, a date range inside one, every order, and a table of cancelled
    // orders: each as a sum over exactly the orders in it.
    void figures_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<Filter>("where");
        QTest::addColumn<QString>("expected");
        // Orders 7000001 to 7000003: crop 10 + 20 + 30 = 60, paid 100, unpaid 200 + 300 = 500.
        QTest::newRow("waiting") << "uretim_hizmet" << waiting() << "3 / 60,00 / 100,00 / 500,00";
        QTest::newRow("ready") << "uretim_hizmet" << ready() << "2 / 90,00 / 400,00 / 500,00";
        QTest::newRow("delivered") << "uretim_hizmet" << Filter().eq("Teslimat", 1) << "1 / 60,00 / 600,00 / 0,00";
        QTest::newRow("paid ones") << "uretim_hizmet" << Filter().eq("ParaAlindi", 1) << "3 / 110,00 / 1.100,00 / 0,00";
        // Comparing with a null value finds the rows holding null. The order's amount of 700
        // counts as neither paid nor unpaid, because its payment state is null too.
        QTest::newRow("without a state") << "uretim_hizmet" << Filter().eq("Hazir", QVariant())
                                         << "1 / 70,00 / 0,00 / 0,00";
        // Paid is 100 + 400 + 600 and unpaid 200 + 300 + 500. Together they make 2.100 of the
        // 2.800 ordered, the 700 without a payment state being left out.
        QTest::newRow("every order") << "uretim_hizmet" << Filter() << "7 / 280,00 / 1.100,00 / 1.000,00";
        QTest::newRow("nothing in the state")
            << "uretim_hizmet" << Filter().eq("Teslimat", 1).eq("Hazir", 0) << "0 / 0,00 / 0,00 / 0,00";
        // The upper bound is the last second of the 12th, so that order 7000003, taken in at 09:00
        // that day, is counted: crop 20 + 30 = 50.
        QTest::newRow("waiting, two days")
            << "uretim_hizmet"
            << Filter(waiting())
                   .add("VerilisTarihi", Op::Ge, QDateTime(QDate(2024, 1, 11), QTime(0, 0)))
                   .add("VerilisTarihi", Op::Le, QDateTime(QDate(2024, 1, 12), QTime(23, 59, 59)))
            << "2 / 50,00 / 0,00 / 500,00";
        // The stored name is MÜŞTERİ 7000002, so the lower-case "ri" matches only if i and İ are
        // taken as the same letter.
        QTest::newRow("waiting, by name")
            << "uretim_hizmet" << Filter(waiting()).contains("MusteriAdi", "ri 7000002") << "1 / 20,00 / 0,00 / 200,00";
        QTest::newRow("cancelled") << "uretim_hizmet_iptal" << Filter() << "7 / 280,00 / 1.100,00 / 1.000,00";
    }
    void figures()
    {
        QFETCH(QString, table);
        QFETCH(Filter, where);
        QFETCH(QString, expected);
        TestEnv env;
        Database& db = env.model().baglanti();
        for (const Order& o : orders)
            write(db, table, o);
        QCOMPARE(text(orderFigures(db, table, where)), expected);
    }

    // Orders change state, amount and payment, and are taken out; the lists' figures follow, also
    // when another program writes the file.
    void figuresFollowEveryWrite()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        for (const Order& o : orders)
            write(db, "uretim_hizmet", o);
        // Asks the database afresh on each call, so a figure kept from an earlier step would show.
        const auto waitingAndReady = [&] {
            return text(orderFigures(db, "uretim_hizmet", waiting())) + " | " +
                   text(orderFigures(db, "uretim_hizmet", ready()));
        };
        // 7000002 is ready, paid and weighed again.
        db.update("uretim_hizmet",
                  {{"Hazir", 1}, {"ParaAlindi", 1}, {"ZelvakMiktari", QVariant::fromValue(Money::fromInt(25))}},
                  Filter().eq("HizmetNo", 7000002));
        // Order 7000002 has moved over: waiting keeps crop 10 + 30, ready has 40 + 50 + 25 = 115,
        // and its 200 now counts as paid beside the 400.
        QCOMPARE(waitingAndReady(), QStringLiteral("2 / 40,00 / 100,00 / 300,00 | 3 / 115,00 / 600,00 / 500,00"));
        // 7000001 costs more.
        db.update("uretim_hizmet", {{"Tutar", QVariant::fromValue(Money::fromInt(150))}},
                  Filter().eq("HizmetNo", 7000001));
        QCOMPARE(waitingAndReady(), QStringLiteral("2 / 40,00 / 150,00 / 300,00 | 3 / 115,00 / 600,00 / 500,00"));
        // Every waiting order is taken out: the list is empty, the other one as it was.
        db.remove("uretim_hizmet", waiting());
        QCOMPARE(waitingAndReady(), QStringLiteral("0 / 0,00 / 0,00 / 0,00 | 3 / 115,00 / 600,00 / 500,00"));
        // A rolled-back write leaves no trace.
        {
            // The block ends without a commit, so the transaction is rolled back when it goes out
            // of scope.
            Transaction t(db);
            write(db, "uretim_hizmet", {7000010, 0, 0, 0, 5, 50, QDate(2024, 1, 13)});
        }
        QCOMPARE(waitingAndReady(), QStringLiteral("0 / 0,00 / 0,00 / 0,00 | 3 / 115,00 / 600,00 / 500,00"));
        // The model lets go of the file before another connection writes to it, and the figures
        // after that come from a newly opened model.
        env.closeModel();

        {
            // The connection and its query live in a block of their own because Qt requires both
            // to be gone before removeDatabase is called.
            QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
            other.setDatabaseName(env.databasePath());
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec("UPDATE uretim_hizmet SET Teslimat = 1 WHERE HizmetNo = 7000005"));
            // Raw SQL bypasses Money, so the values are in ten-thousandths: 80000 is a crop of 8
            // and 90000 an amount of 9.
            QVERIFY(q.exec("INSERT INTO uretim_hizmet (HizmetNo, Teslimat, Hazir, ParaAlindi, ZelvakMiktari, Tutar) "
                           "VALUES (7000011, 0, 0, 1, 80000, 90000)"));
            other.close();
        }
        QSqlDatabase::removeDatabase("other");
        Database& reopened = env.model().baglanti();
        QCOMPARE(text(orderFigures(reopened, "uretim_hizmet", waiting())), QStringLiteral("1 / 8,00 / 9,00 / 0,00"));
        // Order 7000005 is now delivered, which leaves 7000004 and 7000002: crop 40 + 25, paid 400
        // + 200, nothing unpaid.
        QCOMPARE(text(orderFigures(reopened, "uretim_hizmet", ready())), QStringLiteral("2 / 65,00 / 600,00 / 0,00"));
    }
};

QTEST_GUILESS_MAIN(TestOrderFigures)
#include "tst_order_figures.moc"
