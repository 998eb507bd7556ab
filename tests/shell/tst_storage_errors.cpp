#include "Desktop.h"
#include "Messages.h"
#include "Money.h"
#include "Windows.h"

#include "RowsWrite.h"
#include "TakenAway.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlQuery>

#include <QTimer>
#include <functional>

// A storage error that no window caught reaches the program's event loop: it is shown once and
// the program goes on.
class TestStorageErrors : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
        Messages::clearShown();
    }
    void cleanup() { Desktop::clearRecorder(); }

    void shownOnce_data()
    {
        QTest::addColumn<QString>("thrown");
        QTest::addColumn<bool>("storageFault");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the data layer's SQL failure")
            << "Veritabanı hatası: disk I/O error" << false << "Veritabanı hatası oluştu: disk I/O error";
        QTest::newRow("a refused write") << "TopluSMS tablosunda silinecek kayıt yok." << false
                                         << "Veritabanı hatası oluştu: TopluSMS tablosunda silinecek kayıt yok.";
        QTest::newRow("settings not saved, as it stands")
            << "Ayarlar kaydedilemedi: /x/ZELVAK.conf (diskte yer kalmadı). Önceki ayarlar geçerli." << true
            << "Ayarlar kaydedilemedi: /x/ZELVAK.conf (diskte yer kalmadı). Önceki ayarlar geçerli.";
    }
    void shownOnce()
    {
        QFETCH(QString, thrown);
        QFETCH(bool, storageFault);
        QFETCH(QString, shown);
        TestEnv env;
        auto main = openMainWindow(env);
        logIn(main.get());
        auto* key = new QPushButton(QStringLiteral("DENE"), main.get());
        key->show();
        connect(key, &QPushButton::clicked, key, [thrown, storageFault] {
            if (storageFault)
                throw StorageFault(thrown);
            throw DataError(thrown);
        });
        QTest::mouseClick(key, Qt::LeftButton);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::lastText(), shown);
        QCOMPARE(Messages::shown().first().icon, Messages::Icon::Critical);
        QVERIFY(main->isVisible());
        QVERIFY(main->isEnabled());
    }

    void halfWrittenSlotLeavesNothingAndTheWindowWorks()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        auto main = openMainWindow(env);
        logIn(main.get());
        // A slot that writes a line and then fails on a second write, without a try of its own.
        QTimer::singleShot(0, main.get(), [&db] {
            Transaction t(db);
            db.insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}});
            db.select("SELECT yok FROM gecici_uretim_hizmet");
            t.commit();
        });
        QTRY_COMPARE(Messages::shown().size(), 1);
        QVERIFY(Messages::lastText().startsWith("Veritabanı hatası oluştu: "));
        QVERIFY2(!Messages::lastText().contains("Veritabanı hatası oluştu: Veritabanı hatası"),
                 qPrintable(Messages::lastText()));
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));

        // The program runs on: the exit key still does its work.
        db.insert("gecici_uretim_hizmet", {{"IslemAdi", "ÖĞÜTME"}});
        QTest::mouseClick(child<QPushButton>(main.get(), "sSpeedButton8"), Qt::LeftButton);
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));
        QCOMPARE(Desktop::requests().last().kind, QStringLiteral("quit"));
    }

    // A read that meets a damaged page says so in Turkish, and from then on nothing is written
    // into the file: not the row of a table that is sound, not in a transaction.
    void aDamagedPageStopsEveryWrite()
    {
        TestEnv env;
        {
            Database& db = env.model().baglanti();
            for (int i = 1; i <= 300; ++i)
                db.insert("Satislar", {{"SatisNo", 7000000 + i}, {"MusteriAdi", QString(40, QLatin1Char('x'))}});
        }
        qint64 page = 0, size = 0;
        {
            Database& db = env.model().baglanti();
            page = db.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'Satislar'").toLongLong();
            size = db.scalar("PRAGMA page_size").toLongLong();
        }
        env.closeModel();
        {
            QFile file(env.databasePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.seek((page - 1) * size);
            file.write(QByteArray(size, '\xff'));
        }
        Database& db = env.model().baglanti();
        QVERIFY(!db.isDamaged());
        const QString told = QStringLiteral("Veritabanı dosyası bozuk (%1): dosyanın bir sayfası okunamadı. Bu dosyaya "
                                            "artık hiçbir şey kaydedilmiyor; lütfen son yedeği geri yükleyin.")
                                 .arg(env.databasePath());
        const auto refused = [&](const std::function<void()>& what) {
            try {
                what();
            } catch (const StorageFault& e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(refused([&] { db.scalar("SELECT sum(length(MusteriAdi)) FROM Satislar"); }), told);
        QVERIFY(db.isDamaged());
        QCOMPARE(refused([&] { db.insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}}); }), told);
        QCOMPARE(refused([&] { Transaction t(db); }), told);
        QCOMPARE(refused([&] { db.execute("DELETE FROM gecici_uretim_hizmet", {}, {}); }), told);
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));
    }

    // A cell pointer of a page overwritten: the check reports it "On tree page N cell M: …", and
    // the table it belongs to is named whichever table that is.
    void damagedCellNamesItsTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("the sale lines' quantities kept per product") << "tz_sold_SatilanUrunler";
        QTest::newRow("the receipts") << "Satislar";
    }
    void damagedCellNamesItsTable()
    {
        QFETCH(QString, table);
        TestEnv env;
        qint64 page = 0, size = 0;
        {
            Database& db = env.model().baglanti();
            Transaction t(db);
            for (int i = 1; i <= 1500; ++i) {
                db.insert("Satislar", {{"SatisNo", 7000000 + i}, {"MusteriAdi", QString(40, QLatin1Char('x'))}});
                db.insert(
                    "SatilanUrunler",
                    {{"SatisNo", 7000000 + i}, {"UrunNo", i}, {"BirimAdedi", QVariant::fromValue(Money::fromInt(1))}});
            }
            t.commit();
            QSqlQuery leaf = db.select("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                                       "ORDER BY pageno LIMIT 1",
                                       {table});
            QVERIFY(leaf.next());
            page = leaf.value(0).toLongLong();
            leaf.finish();
            size = db.scalar("PRAGMA page_size").toLongLong();
        }
        env.closeModel();
        {
            QFile file(env.databasePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            // A leaf page's cells are listed right after its 8-byte header.
            file.seek((page - 1) * size + 8);
            file.write(QByteArray(2, '\xff'));
        }
        Database& db = env.model().baglanti();
        QSignalSpy found(&db, &Database::damageFound);
        db.checkInBackground();
        QVERIFY(found.wait(20000));
        QCOMPARE(found.first().first().toString(),
                 QStringLiteral("Veritabanı dosyası bozuk (%1): %2 tablosunda bozuk sayfa bulundu. Bu dosyaya artık "
                                "hiçbir şey kaydedilmiyor; lütfen son yedeği geri yükleyin.")
                     .arg(env.databasePath(), table));
    }

    // The file taken away under a running program: its folder removed, an empty file renamed over
    // it, it and its log renamed. Every write went on as usual into the file the connection had
    // open, which nobody would read again (the removed file was gone when the program closed).
    // Now each kind of write is refused naming the path, nothing is stored, and reads go on.
    void aFileTakenAwayTakesNoWrites_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("folder removed (rm -rf)") << "removed";
        QTest::newRow("folder renamed") << "folder renamed";
        QTest::newRow("empty file renamed over it") << "replaced";
        QTest::newRow("file and its log renamed") << "renamed";
    }
    void aFileTakenAwayTakesNoWrites()
    {
        QFETCH(QString, how);
        TestEnv env;
        env.placeDatabaseIn("veri");
        const QString path = env.databasePath();
        Database& db = env.model().baglanti();
        db.insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}});
        QVERIFY(takeAway(path, how));

        const QString told = QStringLiteral("Veritabanı dosyası yerinde değil (%1): dosya silinmiş, taşınmış ya da "
                                            "yerine başka bir dosya konmuş. Bu dosyaya artık hiçbir şey "
                                            "kaydedilmiyor; lütfen programı kapatıp dosyayı yerine koyun ya da son "
                                            "yedeği geri yükleyin.")
                                 .arg(path);
        const auto refused = [&](const std::function<void()>& what) {
            try {
                what();
            } catch (const StorageFault& e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(refused([&] { db.insert("gecici_uretim_hizmet", {{"IslemAdi", "ÖĞÜTME"}}); }), told);
        QCOMPARE(refused([&] { db.update("gecici_uretim_hizmet", {{"IslemAdi", "ÖĞÜTME"}}, {}); }), told);
        QCOMPARE(refused([&] { db.remove("gecici_uretim_hizmet", {}); }), told);
        QCOMPARE(refused([&] { db.execute("DELETE FROM gecici_uretim_hizmet", {}, {}); }), told);
        QCOMPARE(refused([&] { Transaction t(db); }), told);
        QCOMPARE(refused([&] { RowsWrite(db, "gecici_uretim_hizmet", {"IslemAdi"}, false).run({{"KURUTMA"}}); }), told);
        QVERIFY(db.isDamaged());
        QCOMPARE(db.scalar("SELECT group_concat(IslemAdi) FROM gecici_uretim_hizmet").toString(),
                 QStringLiteral("YIKAMA"));

        env.closeModel();
        if (how == "replaced") {
            // Nothing went into the file that now has the name, closing included.
            QCOMPARE(QFileInfo(path).size(), qint64(0));
        } else if (how == "renamed") {
            DataModel moved(env.path("veri/tasindi.db"));
            QCOMPARE(moved.baglanti().scalar("SELECT group_concat(IslemAdi) FROM gecici_uretim_hizmet").toString(),
                     QStringLiteral("YIKAMA"));
        }
    }
};

TZ_WINDOW_TEST_MAIN(TestStorageErrors)
#include "tst_storage_errors.moc"
