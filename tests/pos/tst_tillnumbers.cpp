#include "Settings.h"
#include "TestEnv.h"
#include "TillNumbers.h"

#include <QSqlQuery>
#include <QTest>

namespace {

struct Movement
{
    QString kind;
    QString number;
};

} // namespace

Q_DECLARE_METATYPE(QList<Movement>)

// The till's next receipt number, over numbers kept as text beside numbers of other kinds.
class TestTillNumbers : public QObject
{
    Q_OBJECT
private slots:
    void nextReceipt_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("paymentRows"); // satisHareketleri.satisNo
        QTest::addColumn<QList<Movement>>("movements");
        QTest::addColumn<qint64>("next");

        const QString pos = QStringLiteral("POS Satış");
        QTest::newRow("nothing stored") << "" << QStringList{} << QList<Movement>{} << qint64(7000001);
        QTest::newRow("9 and 10 as numbers") << "" << QStringList{"9", "10"} << QList<Movement>{} << qint64(11);
        QTest::newRow("movements: 9 and 10 as numbers")
            << "" << QStringList{} << QList<Movement>{{pos, "10"}, {pos, "9"}} << qint64(11);
        QTest::newRow("a larger number of another kind ignored")
            << "" << QStringList{"7000004"}
            << QList<Movement>{{pos, "7000003"}, {"Tahsilat", "9000000"}, {"Üretim Hizmet", "8000000"}}
            << qint64(7000005);
        QTest::newRow("till movement above the payment rows")
            << "7000001" << QStringList{"7000002"} << QList<Movement>{{pos, "7000008"}} << qint64(7000009);
        QTest::newRow("texts that are not numbers ignored")
            << "" << QStringList{"", "70000x9", " 7000006 "}
            << QList<Movement>{{pos, "99999999999999999999"}, {pos, "-5"}} << qint64(7000007);
        QTest::newRow("setting above everything stored")
            << "7000050" << QStringList{"7000010"} << QList<Movement>{{pos, "7000020"}} << qint64(7000051);
    }

    void nextReceipt()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, paymentRows);
        QFETCH(QList<Movement>, movements);
        QFETCH(qint64, next);
        TestEnv env;
        Database& db = env.model().baglanti();
        Settings::write(Ayar::SonSatisNo, setting);
        for (const QString& n : paymentRows)
            db.insert("satisHareketleri", {{"satisNo", n}});
        for (const Movement& m : movements)
            db.insert("cariHareketleri", {{"HareketTipi", m.kind}, {"SatisNo", m.number}});
        QCOMPARE(nextTillReceiptNumber(db), next);
    }

    // A sale stored with its integer number counts as well.
    void storedSale()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        db.insert("Satislar", {{"SatisNo", 7000030}});
        db.insert("satisHareketleri", {{"satisNo", "7000012"}});
        QCOMPARE(nextTillReceiptNumber(db), qint64(7000031));
    }

    // The count of the numbers kept as text is kept between calls; a row written since is seen.
    void writtenSinceTheLastCount()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        db.insert("satisHareketleri", {{"satisNo", "7000012"}});
        QCOMPARE(nextTillReceiptNumber(db), qint64(7000013));
        db.insert("satisHareketleri", {{"satisNo", "7000100"}});
        QCOMPARE(nextTillReceiptNumber(db), qint64(7000101));
        db.insert("cariHareketleri", {{"HareketTipi", "POS Satış"}, {"SatisNo", "7000200"}});
        QCOMPARE(nextTillReceiptNumber(db), qint64(7000201));
        db.remove("cariHareketleri", Filter());
        db.remove("satisHareketleri", Filter());
        QCOMPARE(nextTillReceiptNumber(db), qint64(7000001));
        db.insert("SatilanUrunler", {{"SatisNo", 7000300}});
        QCOMPARE(nextTillReceiptNumber(db), qint64(7000301));
    }

    // Every place of the till's numbers is read from one end of an index, never row by row: the
    // first sale of a day among ten years of receipts costs what a later one does.
    void everyPlaceReadFromAnIndex()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        for (const StoredNumbers& s : tillReceiptNumbers()) {
            QSqlQuery plan = db.select(QStringLiteral("EXPLAIN QUERY PLAN ") + highestStoredSql(db, s));
            QStringList steps;
            while (plan.next())
                steps << plan.value(3).toString();
            QVERIFY2(steps.size() == 1 && steps[0].startsWith("SEARCH ") && steps[0].contains(" USING "),
                     qPrintable(s.table + ": " + steps.join(" / ")));
        }
    }

    // A number kept as text beyond what the sale's number column holds is refused, not written.
    void beyondTheNumberColumn()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        db.insert("satisHareketleri", {{"satisNo", "2147483646"}});
        QCOMPARE(nextTillReceiptNumber(db), qint64(2147483647));
        db.insert("satisHareketleri", {{"satisNo", "2147483647"}});
        QVERIFY_THROWS_EXCEPTION(DataError, nextTillReceiptNumber(db));
    }
};

QTEST_GUILESS_MAIN(TestTillNumbers)
#include "tst_tillnumbers.moc"
