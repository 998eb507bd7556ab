/*
 * Checks the receipt edit workspace in gecici_uretim_hizmet: copying an order's lines in, then
 * adding, removing and clearing lines. copyLines, addLine and removeLine return the amount they
 * concern, and lines() or a row count reads the table back, so the stored rows are checked beside
 * the returned amount. Both tests build their own TestEnv, so neither sees the other's rows.
 */
#include "DataError.h"
#include "Dataset.h"
#include "ReceiptEdit.h"
#include "TestEnv.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// The columns hold whole Money units, hence fromUnits. Sorting by ID lets a comparison also check
// the order of insertion.
QStringList lines(Database& db)
{
    QStringList out;
    QSqlQuery q = db.select("SELECT IslemAdi, miktar, fiyat, tutar FROM gecici_uretim_hizmet ORDER BY ID");
    while (q.next())
        out << QStringLiteral("%1 %2×%3=%4")
                   .arg(q.value(0).toString(), Money::fromUnits(q.value(1).toLongLong()).toPlainText(),
                        Money::fromUnits(q.value(2).toLongLong()).toPlainText(),
                        Money::fromUnits(q.value(3).toLongLong()).toPlainText());
    return out;
}

// The amount is multiplied in ints, so quantity and price must be whole: 3 at 4 stores 12.
void orderLine(Database& db, qint64 order, const QString& name, int quantity, int price)
{
    db.insert("uretim_hizmette_islemler", {{"HizmetNo", order},
                                           {"IslemAdi", name},
                                           {"miktar", QVariant::fromValue(Money::fromInt(quantity))},
                                           {"fiyat", QVariant::fromValue(Money::fromInt(price))},
                                           {"tutar", QVariant::fromValue(Money::fromInt(quantity * price))}});
}

} // namespace

// The receipt edit window's workspace: the counter's lines table.
class TestReceiptEdit : public QObject
{
    Q_OBJECT
private slots:
    void copyReplacesWhatWasThere()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        db.insert("gecici_uretim_hizmet", {{"IslemAdi", "ESKİ"}});
        orderLine(db, 7000001, "YIKAMA", 2, 5);
        orderLine(db, 7000002, "BAŞKA FİŞ", 1, 1);
        orderLine(db, 7000001, "ÖĞÜTME", 3, 4);
        Dataset order(db, "uretim_hizmette_islemler");
        order.setSort({{"ID", false}});
        order.open();
        // Narrows the open dataset to one order: the line of 7000002 stays out of the copy, and 10
        // + 12 gives the 22.
        order.applyFilter(Filter().eq("HizmetNo", 7000001));

        QCOMPARE(ReceiptEdit::copyLines(db, order), Money::fromInt(22));
        // In the order the window's list shows them.
        QCOMPARE(lines(db), QStringList({"YIKAMA 2×5=10", "ÖĞÜTME 3×4=12"}));
    }

    void addAndRemove()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // The return is the new line's amount, no running total: the second call gives 3, not 13.
        QCOMPARE(ReceiptEdit::addLine(db, "ELEME", *Money::parse("2,5"), Money::fromInt(4)), Money::fromInt(10));
        QCOMPARE(ReceiptEdit::addLine(db, "YIKAMA", Money::fromInt(1), Money::fromInt(3)), Money::fromInt(3));
        // The lowest ID is the line added first, ELEME with 2,5 × 4 = 10, the amount its removal
        // hands back.
        const qint64 first = db.scalar("SELECT MIN(ID) FROM gecici_uretim_hizmet").toLongLong();
        QCOMPARE(ReceiptEdit::removeLine(db, first), Money::fromInt(10));
        QCOMPARE(lines(db), QStringList({"YIKAMA 1×3=3"}));
        // A line already gone takes nothing off.
        QCOMPARE(ReceiptEdit::removeLine(db, first), Money());
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(1));
        // A name longer than its column is refused and writes nothing.
        QVERIFY_THROWS_EXCEPTION(DataError, ReceiptEdit::addLine(db, QString(300, 'A'), Money::fromInt(1), Money()));
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(1));
        ReceiptEdit::clear(db);
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestReceiptEdit)
#include "tst_receipt_edit.moc"
