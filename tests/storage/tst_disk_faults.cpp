/*
 * Runs write operations of the shop against a real database file while FailingDisk makes the
 * storage beneath it fail. An operation is wrapped in a function, run under the fault through
 * refusal(), and its message compared with the text from expected(). What the file holds is then
 * checked: row counts for single operations, receipts against sold lines for a long run of sales,
 * the stored version for a schema upgrade. FailingDisk must exist before TestEnv opens the
 * database, since only files opened while it is the default pass through it.
 */
#include "CustomerImport.h"
#include "FailingDisk.h"
#include "FinanceEntries.h"
#include "OrderCommit.h"
#include "TestEnv.h"
#include "TillCart.h"
#include "TillReturn.h"
#include "TillSale.h"

#include "DataSchema.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <functional>

// Lets Fault be the type of a test data column, as addColumn and QFETCH need it below.
Q_DECLARE_METATYPE(FailingDisk::Fault)

// A disk that fills up, or turns read-only, while the shop works: every write path says so in the
// operator's words, naming the folder or the file, and stores nothing of the operation.
class TestDiskFaults : public QObject
{
    Q_OBJECT

    using Fault = FailingDisk::Fault;

    static QVariant money(int units) { return QVariant::fromValue(Money::fromInt(units)); }

    // Every table's rows, counted: an operation refused leaves each count as it was.
    static QStringList counts(Database& db)
    {
        QStringList tables;
        {
            // The inner scope ends this query before the counting starts, so no read of
            // sqlite_master stays open on the connection meanwhile.
            QSqlQuery q = db.select("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                    "'sqlite_%' ORDER BY name");
            while (q.next())
                tables << q.value(0).toString();
        }
        // One entry per table, such as "Satislar 3", in the order of the names: two lists compare
        // entry by entry, and a table that came or went shows up too.
        QStringList out;
        for (const QString& t : tables)
            out << t + " " + db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toString();
        return out;
    }

    // The exact text the operator must see. Full names the folder, so /tmp/x/shop.db gives /tmp/x,
    // while the other branch names the file itself. Fault::None has no text of its own and would
    // get the read-only one.
    static QString expected(Fault fault, const QString& path)
    {
        if (fault == Fault::Full)
            return QStringLiteral("Diskte yer kalmadı (%1); işlem kaydedilmedi. Yer açıp yeniden deneyiniz.")
                .arg(QFileInfo(path).absolutePath());
        return QStringLiteral("Veritabanı dosyasına yazılamıyor (%1): dosya ya da disk salt okunur; işlem "
                              "kaydedilmedi. Yazma iznini denetleyip yeniden deneyiniz.")
            .arg(path);
    }

    // Runs the operation and returns what it was refused with; an empty string means it went
    // through. A DataError gets a prefix, so a full disk reported as the wrong kind of error never
    // matches expected(), even with the right words. Other exceptions are not caught here.
    static QString refusal(const std::function<void()>& what)
    {
        try {
            what();
        } catch (const StorageFault& e) {
            return e.message();
        } catch (const DataError& e) {
            return "DataError: " + e.message();
        }
        return QString();
    }

    // One fixed moment for all operations, so results do not depend on the day the test runs; the
    // service order's delivery on the 15th lies two days after it.
    static const QDateTime& now()
    {
        static const QDateTime at(QDate(2024, 1, 13), QTime(10, 0));
        return at;
    }

    // The stock of 100000 outlasts the longest run here, 100 sales and then at most 5000 more of
    // one unit each. The price of 60 is the total that the sales state.
    static qint64 product(Database& db)
    {
        return db.insert("Urunler", {{"UrunAdi", "ÇAY"},
                                     {"SeriNumarasi", "8690010"},
                                     {"BirimSatisFiyati", money(60)},
                                     {"StoktakiBirimMiktari", money(100000)}});
    }

    // Two steps, the cart line and then the sale, and a fault may strike between them: the line
    // can then stay in the cart without a receipt.
    static CompletedSale sell(Database& db, qint64 cay)
    {
        TillCart::addLine(db, *productByNumber(db, cay), 1, false, now());
        SaleInput in;
        in.kind = TillPaymentKind::Nakit;
        in.total = Money::fromInt(60);
        return completeSale(db, in, now());
    }

private slots:
    void writeRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Fault>("fault");
        // Five operations under two faults make ten rows. The names must match the branches in
        // writeRefused(), where a name it does not know runs as the service order.
        for (const char* path : {"sale", "return", "customer import", "collection", "service order"}) {
            QTest::addRow("%s, disk full", path) << path << Fault::Full;
            QTest::addRow("%s, read-only", path) << path << Fault::ReadOnly;
        }
    }
    void writeRefused()
    {
        QFETCH(QString, path);
        QFETCH(Fault, fault);
        // Declared before env, so the database opens through it and, as locals go in reverse
        // order, is closed before the file system is taken away.
        FailingDisk disk;
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 cay = product(db);
        const qint64 ali = db.insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}, {"ToplamBorc", money(500)}});
        // Made while the disk still works: the return needs a receipt that is already stored.
        const qint64 sold = sell(db, cay).number;
        std::function<void()> operation;
        if (path == "sale") {
            // The cart is filled before the fault, so only completeSale() meets it. The line must
            // survive the refusal, as the second run sells the same cart.
            TillCart::addLine(db, *productByNumber(db, cay), 1, false, now());
            operation = [&] {
                SaleInput in;
                in.total = Money::fromInt(60);
                completeSale(db, in, now());
            };
        } else if (path == "return") {
            operation = [&] { TillReturn::returnReceipt(db, sold); };
        } else if (path == "customer import") {
            operation = [&] {
                CustomerImport::Sheet sheet;
                sheet.headings = QStringList{"Müşteri Adı Soyadı", "Telefon Numarası"};
                // The row number makes names and telephones distinct: row 5 is MÜŞTERİ 5 with
                // 05320000005, padded to seven digits after the prefix.
                for (int i = 0; i < 1200; ++i)
                    sheet.rows << QStringList{QStringLiteral("MÜŞTERİ %1").arg(i),
                                              QStringLiteral("0532%1").arg(i, 7, 10, QChar('0'))};
                // As the window runs it: on a connection and a thread of its own.
                CustomerImport::importAside(db, sheet, [](int) { return true; });
            };
        } else if (path == "collection") {
            operation = [&] {
                FinanceInput in;
                in.amountText = "100";
                in.islemTipi = "Nakit";
                addFinanceEntry(db, FinanceKind::Collection, ali, in, now());
            };
        } else {
            // The order's line is put in directly, ahead of the fault: 50 at 6 makes 300, the same
            // as the line sum and the amount received below.
            db.insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}, {"miktar", 50}, {"fiyat", 6}, {"tutar", 300}});
            operation = [&] {
                OrderInput in;
                in.kind = CommitKind::Nakit;
                in.lineSum = Money::fromInt(300);
                in.name = "ALİ VELİ";
                in.phone = "05321112233";
                in.crop = AmountInput::read("50", AmountInput::Price);
                in.received = AmountInput::read("300", AmountInput::Price);
                in.paidSwitch = true;
                in.deliveryDate = QDate(2024, 1, 15);
                in.deliveryTime = QTime(9, 40);
                commitOrder(env.model(), in, now());
            };
        }
        // The log emptied into the file: whatever the operation writes needs new room.
        db.scalar("PRAGMA wal_checkpoint(TRUNCATE)");
        const QStringList before = counts(db);

        // The fault covers the operation alone. It is lifted before the checks because a failing
        // QCOMPARE leaves the test at once, and the database should then close on a working disk.
        disk.set(fault);
        const QString told = refusal(operation);
        disk.set(Fault::None);
        QCOMPARE(told, expected(fault, env.databasePath()));
        QCOMPARE(counts(db), before);
        // Room again: the same operation goes through.
        QCOMPARE(refusal(operation), QString());
    }

    // Sales go on while the log reuses the room it had; the first that needs more is refused whole.
    void theLogGrowingThroughManySales_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("disk full") << Fault::Full;
        QTest::newRow("read-only") << Fault::ReadOnly;
    }
    void theLogGrowingThroughManySales()
    {
        QFETCH(Fault, fault);
        FailingDisk disk;
        TestEnv env;
        Database& db = env.model().baglanti();
        const qint64 cay = product(db);
        // These sales stretch the log file. RESTART keeps that length, where TRUNCATE would cut it
        // to nothing, so on a full disk the next writes still land inside the file and succeed for
        // a while.
        for (int i = 0; i < 100; ++i)
            sell(db, cay);
        // The next write starts the log again from its beginning.
        db.scalar("PRAGMA wal_checkpoint(RESTART)");
        const qint64 receipts = db.count("Satislar");
        disk.set(fault);
        int sold = 0;
        QString told;
        // The limit of 5000 ends the loop should no fault ever be reported; told is then empty and
        // the comparison below fails.
        while (told.isEmpty() && sold < 5000) {
            told = refusal([&] { sell(db, cay); });
            if (told.isEmpty())
                ++sold;
        }
        disk.set(Fault::None);
        QCOMPARE(told, expected(fault, env.databasePath()));
        // Only a full disk lets sales through at first. Read-only refuses writes from the start,
        // so no minimum is asked of it.
        if (fault == Fault::Full)
            QVERIFY2(sold > 10, qPrintable(QString::number(sold)));
        // Every sale whole: its receipt and its line, or neither (its cart line at most).
        QCOMPARE(db.count("Satislar"), receipts + sold);
        // The count of receipts serves for the lines too, because each sale here has exactly one
        // line.
        QCOMPARE(db.count("SatilanUrunler"), receipts + sold);
        QVERIFY(db.count("GeciciSatilanUrunler") <= 1);
    }

    // A file of the version before is brought up to date as it opens; on a disk without room the
    // update is refused and the file stays at its version.
    void schemaUpgradeRefused_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("disk full") << Fault::Full;
        QTest::newRow("read-only") << Fault::ReadOnly;
    }
    void schemaUpgradeRefused()
    {
        QFETCH(Fault, fault);
        FailingDisk disk;
        TestEnv env;
        const int older = 12;
        {
            // The reference is confined to this block, as closeModel() below ends the connection
            // it stands for.
            Database& db = env.model().baglanti();
            product(db);
            // What version 13 added, gone, and the file of version 12.
            for (const char* trigger : {"ai", "ad", "au"})
                db.execute(QStringLiteral("DROP TRIGGER tz_days_uretim_hizmet_%1").arg(trigger), {}, {});
            // SQLite drops with a table only the triggers attached to it, so those that feed it
            // from another table are dropped by name first.
            db.execute("DROP TABLE tz_days_uretim_hizmet", {}, {});
            db.execute("DROP INDEX ix_uretim_hizmet_Teslimat_Tarih_TeslimatTarihi", {}, {});
            // IF EXISTS lets the loop try all seven suffixes, whichever of them the table really
            // has.
            for (const char* trigger : {"bi", "ai", "bu", "au", "ad", "gone", "free"})
                db.execute(QStringLiteral("DROP TRIGGER IF EXISTS tz_replaced_uretim_hizmet_%1").arg(trigger), {}, {});
            db.execute("DROP TABLE tz_replaced_uretim_hizmet", {}, {});
            db.execute("UPDATE schema_version SET version = ?", {older}, {});
        }
        env.closeModel();
        // Another reader keeps the log's index in place, as the disk had it before it filled.
        {
            QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
            holder.setDatabaseName(env.databasePath());
            QVERIFY(holder.open());
            QSqlQuery q(holder);
            QVERIFY(q.exec("PRAGMA journal_mode = WAL"));
            // The read makes this connection really open the log and its index; the last
            // connection to close would otherwise remove both. finish() then ends the read, so the
            // holder keeps the files without holding a snapshot.
            QVERIFY(q.exec("SELECT count(*) FROM sqlite_master") && q.next());
            q.finish();

            disk.set(fault);
            const QString told = refusal([&] { Database::open(env.databasePath(), zelvakSchema()); });
            disk.set(Fault::None);
            QCOMPARE(told, expected(fault, env.databasePath()));
            // Read through the plain connection, since Database::open() would bring the file up to
            // date and hide the version it was left at.
            QVERIFY(q.exec("SELECT max(version) FROM schema_version") && q.next());
            QCOMPARE(q.value(0).toInt(), older);
            q.finish();
            holder.close();
        }
        // Only after the block above, when the holder and its query are gone: Qt warns about a
        // connection removed while still in use.
        QSqlDatabase::removeDatabase("holder");
        // With the fault lifted the same file opens and reaches today's version, so the refused
        // attempt left nothing that stands in the way.
        QCOMPARE(env.model().baglanti().storedVersion(), zelvakSchema().version);
    }
};

// The test needs an event loop at most, no display. The class with Q_OBJECT sits in a .cpp file,
// so its moc output is included here.
QTEST_GUILESS_MAIN(TestDiskFaults)
#include "tst_disk_faults.moc"
