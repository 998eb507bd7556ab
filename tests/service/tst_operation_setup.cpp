/*
 * Writes operations, operation templates and bulk-SMS rows through their data functions and
 * compares what the tables then hold. Each test starts on a fresh TestEnv database, and rows()
 * turns a table into one text per row, so a whole table is compared in one step and an unwanted
 * extra row shows up too. Refusals are expected as DataError, followed by a check that the tables
 * are unchanged.
 */
#include "BulkSmsList.h"
#include "DataError.h"
#include "DataModel.h"
#include "Database.h"
#include "OperationSetup.h"
#include "TestEnv.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// One text per row, in row order: the columns joined by " | ", a null shown as "<null>".
QStringList rows(Database& db, const QString& table, const QString& columns)
{
    QStringList out;
    // Table and column names cannot be bound as SQL values, so they are put into the statement
    // itself. Ordering by rowid gives the expected lists a fixed order, here the order in which
    // the rows were added.
    QSqlQuery q = db.select(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns, table));
    while (q.next()) {
        QStringList cells;
        // toString() gives an empty text for a null as well, so nulls get a marker of their own;
        // several cases below depend on telling the two apart.
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

// The order here is the order of the parts in the expected texts. The last two columns read as
// stored whole numbers in ten-thousandths: a price of 12,5 appears as 125000 and a crop amount of
// 1 as 10000.
const QString OperationColumns = QStringLiteral("YapilacakIslemAdi, Sira, Fiyat, IslemicinZelvakMiktari");

} // namespace

// The writes of the operations editor, the templates window and the bulk-SMS window's list.
class TestOperationSetup : public QObject
{
    Q_OBJECT
private slots:
    void addOperations_data()
    {
        QTest::addColumn<QString>("name");
        // A QVariant, because a position may come as typed text, as a number or not at all.
        QTest::addColumn<QVariant>("position");
        QTest::addColumn<QString>("price"); // empty for none
        QTest::addColumn<bool>("lowersCrop");
        QTest::addColumn<QString>("stored");
        QTest::newRow("every field") << "KURUTMA" << QVariant(QStringLiteral("2")) << "12,5" << true
                                     << "KURUTMA | 2 | 125000 | 10000";
        // An empty position text is stored as null, not as 0, and an operation that does not lower
        // the crop gets an amount of 0.
        QTest::newRow("not deducted, no position, no price")
            << "İŞ ILIK" << QVariant(QStringLiteral("")) << "" << false << "İŞ ILIK | <null> | <null> | 0";
        // Both name and position are null values here, yet they are stored differently: the name
        // as an empty text, the position as null.
        QTest::newRow("an empty name stays a text")
            << QString() << QVariant() << "" << true << " | <null> | <null> | 10000";
    }
    void addOperations()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, position);
        QFETCH(QString, price);
        QFETCH(bool, lowersCrop);
        QFETCH(QString, stored);
        TestEnv env;
        Database& db = env.model().baglanti();
        Operations::NewOperation op;
        op.name = name;
        op.position = position;
        // Without a price the field keeps its default, which has to reach the table as null.
        if (!price.isEmpty())
            op.price = Money::parse(price);
        op.lowersCrop = lowersCrop;
        const qint64 no = Operations::add(db, op);
        QCOMPARE(rows(db, "YapilacakIslemler", OperationColumns), QStringList{stored});
        // The table holds a single row, so the query needs no condition to find the number that
        // add() must have returned.
        QCOMPARE(db.scalar("SELECT no FROM YapilacakIslemler").toLongLong(), no);
    }

    // A value the column cannot take is refused with the data layer's message, and nothing is
    // written: no row added, no cell changed.
    void refusedValuesWriteNothing()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        Operations::NewOperation op;
        op.name = QStringLiteral("ELEME");
        // Eleven digits, well above 2,147,483,647, the largest 32-bit integer.
        op.position = QStringLiteral("99999999999");
        QVERIFY_THROWS_EXCEPTION(DataError, Operations::add(db, op));
        QCOMPARE(db.count("YapilacakIslemler"), qint64(0));

        // The same operation with a usable position goes in, so the refusal above was due to the
        // position alone.
        op.position = 3;
        const qint64 no = Operations::add(db, op);
        // Written out as try and catch because the message is examined: it has to name the column
        // that refused the value.
        try {
            Operations::change(db, no, QStringLiteral("Sira"), QStringLiteral("bir"));
            QFAIL("no error");
        } catch (const DataError& e) {
            QVERIFY(e.message().contains(QStringLiteral("Sira")));
        }
        // lowersCrop was never set in this test, so the 10000 also shows that it is on by default.
        QCOMPARE(rows(db, "YapilacakIslemler", OperationColumns), QStringList{"ELEME | 3 | <null> | 10000"});
    }

    void changeAndRemoveOneOperation()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        Operations::NewOperation op;
        op.name = QStringLiteral("YIKAMA");
        op.position = 1;
        op.price = Money::fromInt(5);
        const qint64 first = Operations::add(db, op);
        // The structure is reused, so the second operation also carries position 1 and a price of
        // 5; that is why its row still shows position 1 further down.
        op.name = QStringLiteral("KURUTMA");
        const qint64 second = Operations::add(db, op);

        Operations::change(db, first, QStringLiteral("Fiyat"), QVariant::fromValue(Money::parse("7,5").value()));
        Operations::change(db, first, QStringLiteral("Sira"), QStringLiteral("4")); // as typed in the list
        // A null value empties the cell, and the null price in KURUTMA's row shows that the change
        // reached the second operation alone.
        Operations::change(db, second, QStringLiteral("Fiyat"), QVariant());        // an emptied cell
        QCOMPARE(rows(db, "YapilacakIslemler", OperationColumns),
                 (QStringList{"YIKAMA | 4 | 75000 | 10000", "KURUTMA | 1 | <null> | 10000"}));

        Operations::remove(db, first);
        Operations::remove(db, first); // gone already: nothing happens
        QCOMPARE(rows(db, "YapilacakIslemler", OperationColumns), QStringList{"KURUTMA | 1 | <null> | 10000"});
    }

    void templateRows()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // The first number picks the table, so template 2 is written to islemSablon2. The returned
        // row number is what remove() takes later.
        const qint64 named = OperationTemplates::add(db, 2, 7, QStringLiteral("YIKAMA"), QStringLiteral("KAHVALTILIK"));
        // On adding, an empty template name is stored as null, whereas renaming to an empty text
        // further down stores an empty text.
        OperationTemplates::add(db, 2, 8, QStringLiteral("KURUTMA"), QString()); // an empty name box
        OperationTemplates::add(db, 3, 7, QStringLiteral("YIKAMA"), QStringLiteral("ÜÇ"));
        const QString columns = QStringLiteral("sablon_buton_adi, islem_adi, islem_no");
        QCOMPARE(rows(db, "islemSablon2", columns), (QStringList{"KAHVALTILIK | YIKAMA | 7", "<null> | KURUTMA | 8"}));

        // The result is the number of rows renamed. Both rows of template 2 take the name,
        // including the one that had none.
        QCOMPARE(OperationTemplates::name(db, 2, QStringLiteral("ÖĞLE")), 2);
        QCOMPARE(rows(db, "islemSablon2", columns), (QStringList{"ÖĞLE | YIKAMA | 7", "ÖĞLE | KURUTMA | 8"}));
        // An emptied box clears the name to an empty text.
        QCOMPARE(OperationTemplates::name(db, 2, QString()), 2);
        QCOMPARE(rows(db, "islemSablon2", columns), (QStringList{" | YIKAMA | 7", " | KURUTMA | 8"}));

        OperationTemplates::remove(db, 2, named);
        QCOMPARE(rows(db, "islemSablon2", columns), QStringList{" | KURUTMA | 8"});
        // The other templates are not touched.
        QCOMPARE(rows(db, "islemSablon3", columns), QStringList{"ÜÇ | YIKAMA | 7"});

        // 0 and 5 have no template, and both add() and name() must refuse them instead of touching
        // another table.
        for (int number : {0, 5}) {
            QVERIFY_THROWS_EXCEPTION(DataError,
                                     OperationTemplates::add(db, number, 7, QStringLiteral("YIKAMA"), QString()));
            QVERIFY_THROWS_EXCEPTION(DataError, OperationTemplates::name(db, number, QStringLiteral("X")));
        }
    }

    // Naming a template writes every row or none: a row the database refuses midway leaves the
    // rows before it with their old name.
    void namingFailsWhole()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // The refused operation has to stand in the middle: ESKİ in the row before it then shows
        // that an earlier write was undone, and not just that later ones were skipped.
        for (const char* op : {"YIKAMA", "KURUTMA", "ELEME"})
            OperationTemplates::add(db, 1, 1, QString::fromLatin1(op), QStringLiteral("ESKİ"));
        // RAISE(ABORT) undoes the failing statement alone and leaves an enclosing transaction
        // open, so rows renamed by earlier statements return to ESKİ only through a rollback.
        db.execute("CREATE TRIGGER refuse BEFORE UPDATE ON islemSablon1 WHEN OLD.islem_adi = 'KURUTMA' "
                   "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END",
                   {}, {});
        QVERIFY_THROWS_EXCEPTION(DataError, OperationTemplates::name(db, 1, QStringLiteral("YENİ")));
        QCOMPARE(rows(db, "islemSablon1", "sablon_buton_adi"), (QStringList{"ESKİ", "ESKİ", "ESKİ"}));
        // With the trigger gone the same call renames 3 rows, so nothing but the trigger stood in
        // its way.
        db.execute("DROP TRIGGER refuse", {}, {});
        QCOMPARE(OperationTemplates::name(db, 1, QStringLiteral("YENİ")), 3);
        QCOMPARE(rows(db, "islemSablon1", "sablon_buton_adi"), (QStringList{"YENİ", "YENİ", "YENİ"}));
    }

    void bulkSmsListTakesAnOrderOnce()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 first =
            BulkSmsList::add(db, QStringLiteral("Ayşe Işık"), QStringLiteral("05321112233"), QStringLiteral("7000001"));
        QVERIFY(first > 0);
        // The receipt number decides what counts as a duplicate: name and phone differ here, yet
        // add() returns 0 and the first entry stays as it was.
        QCOMPARE(BulkSmsList::add(db, QStringLiteral("Başka"), QStringLiteral("0"), QStringLiteral("7000001")), 0);
        BulkSmsList::add(db, QStringLiteral("Ali Veli"), QStringLiteral("05550000000"), QStringLiteral("7000002"));
        const QString columns = QStringLiteral("MusteriAdiSoyadi, Telefon, KaraListe");
        QCOMPARE(rows(db, "TopluSMS", columns),
                 (QStringList{"Ayşe Işık | 05321112233 | 7000001", "Ali Veli | 05550000000 | 7000002"}));
        BulkSmsList::remove(db, first);
        QCOMPARE(rows(db, "TopluSMS", columns), QStringList{"Ali Veli | 05550000000 | 7000002"});
        BulkSmsList::clear(db);
        QCOMPARE(db.count("TopluSMS"), qint64(0));
    }
};

// Nothing here needs a widget, so the tests run on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TestOperationSetup)
#include "tst_operation_setup.moc"
