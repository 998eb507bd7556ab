#include "Messages.h"
#include "PosParts.h"
#include "Settings.h"
#include "SettingsStore.h"
#include "TakenAway.h"
#include "TillFixture.h"
#include "TillWindowTest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace {

const QString Busy = QStringLiteral("Veritabanı şu anda başka bir program tarafından kullanılıyor; işlem kaydedilmedi. "
                                    "Birazdan yeniden deneyebilirsiniz.");

// Another program (the sqlite3 tool, say) holding the file's write lock: BEGIN IMMEDIATE on a
// connection of its own, in a thread of its own, until released or for `forMs`.
class OtherProgram
{
public:
    explicit OtherProgram(const QString& path, int forMs = -1)
    {
        m_thread = std::thread([this, path, forMs] {
            sqlite3* h = nullptr;
            sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            m_locked = true;
            QElapsedTimer held;
            held.start();
            while (!m_release && (forMs < 0 || held.elapsed() < forMs))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        });
        while (!m_locked)
            std::this_thread::yield();
    }
    ~OtherProgram() { release(); }
    void release()
    {
        m_release = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_locked{false};
    std::atomic<bool> m_release{false};
    std::thread m_thread;
};

QString count(Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toString();
}

} // namespace

// The till on a file another program holds, and on a damaged file: what the operator is told,
// and what is stored.
class TestTillStorage : public TillWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase() { registerPosParts(); }
    void init()
    {
        newShop();
        addProduct(db(), "ELMA", "8690001", m("12,5"));
        Settings::write(Ayar::NakitSatisFisi, "4");
    }
    void cleanup() { closeShop(); }

    // The scan and the sale are refused in Turkish after a wait, nothing half-stored; once the
    // other program lets go, the same keys work.
    void lockedByAnotherProgram()
    {
        openTill();
        {
            OtherProgram other(m_env->databasePath());
            Messages::clearShown();
            scan("8690001");
            QCOMPARE(Messages::lastText(), Busy);
            QCOMPARE(count(db(), "GeciciSatilanUrunler"), QStringLiteral("0"));
            QCOMPARE(total(), QStringLiteral("0,00"));
        }
        scan("8690001");
        QCOMPARE(total(), QStringLiteral("12,50"));
        {
            OtherProgram other(m_env->databasePath());
            Messages::clearShown();
            QElapsedTimer waited;
            waited.start();
            click(m_till, "NakitSatis");
            QVERIFY2(waited.elapsed() >= 4500, qPrintable(QString::number(waited.elapsed())));
            QCOMPARE(Messages::lastText(), Busy);
            QCOMPARE(count(db(), "Satislar"), QStringLiteral("0"));
            QCOMPARE(count(db(), "satisHareketleri"), QStringLiteral("0"));
            QCOMPARE(count(db(), "GeciciSatilanUrunler"), QStringLiteral("1"));
            QCOMPARE(total(), QStringLiteral("12,50"));
        }
        Messages::clearShown();
        click(m_till, "NakitSatis");
        QCOMPARE(Messages::shown().size(), 0);
        QCOMPARE(count(db(), "Satislar"), QStringLiteral("1"));
        QCOMPARE(count(db(), "GeciciSatilanUrunler"), QStringLiteral("0"));
    }

    // A lock let go within the wait holds nothing up but the wait.
    void lockLetGoWithinTheWait()
    {
        openTill();
        OtherProgram other(m_env->databasePath(), 1000);
        Messages::clearShown();
        scan("8690001");
        QCOMPARE(Messages::shown().size(), 0);
        QCOMPARE(count(db(), "GeciciSatilanUrunler"), QStringLiteral("1"));
        QCOMPARE(total(), QStringLiteral("12,50"));
    }

    // A disk that fills as the sale gives out its receipt number: the sale is refused with the
    // settings' own words, nothing of it stored, the settings as they were; with room again it goes.
    void settingsThatCannotBeWritten()
    {
        Settings::write(Ayar::SonSatisNo, "7000041");
        openTill();
        scan("8690001");
        const QByteArray before = [] {
            QFile f(Settings::filePath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        SettingsStore::setWriter([](int, const char*, qint64) -> qint64 {
            errno = ENOSPC;
            return -1;
        });
        Messages::clearShown();
        click(m_till, "NakitSatis");
        SettingsStore::setWriter({});
        QCOMPARE(Messages::lastText(), QStringLiteral("Ayarlar kaydedilemedi: %1 (diskte yer kalmadı). Önceki ayarlar "
                                                      "geçerli.")
                                           .arg(Settings::filePath()));
        QFile after(Settings::filePath());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
        QCOMPARE(count(db(), "Satislar"), QStringLiteral("0"));
        QCOMPARE(count(db(), "GeciciSatilanUrunler"), QStringLiteral("1"));
        QCOMPARE(total(), QStringLiteral("12,50"));

        click(m_till, "NakitSatis");
        QCOMPARE(db().scalar("SELECT SatisNo FROM Satislar").toString(), QStringLiteral("7000042"));
        QCOMPARE(Settings::read(Ayar::SonSatisNo), QStringLiteral("7000042"));
    }

    // A page of the receipts' table overwritten: the check after start tells it, and the till
    // sells nothing more into the file.
    void damagedReceiptsPage()
    {
        {
            Transaction t(db());
            for (int i = 1; i <= 400; ++i)
                db().insert("Satislar", {{"SatisNo", 7000000 + i},
                                         {"SatisTarihi", QDateTime(QDate(2024, 1, 12), QTime(9, 0))},
                                         {"ToplamTutar", m("10")},
                                         {"MusteriAdi", QString(40, QLatin1Char('x'))}});
            // A sale begun before the damage: its line waits in the cart.
            db().insert("GeciciSatilanUrunler", {{"UrunNo", 1},
                                                 {"UrunAdi", "ELMA"},
                                                 {"barkod", "8690001"},
                                                 {"BirimAdedi", m("1")},
                                                 {"BirimSatisFiyati", m("12,5")},
                                                 {"UrunSatisTutari", m("12,5")}});
            t.commit();
        }
        QSqlQuery page = db().select("SELECT pageno FROM dbstat WHERE name = 'Satislar' AND pagetype = 'leaf' "
                                     "ORDER BY pageno LIMIT 1");
        QVERIFY(page.next());
        const qint64 damaged = page.value(0).toLongLong();
        const qint64 pageSize = db().scalar("PRAGMA page_size").toLongLong();
        page.finish();
        m_env->closeModel();
        {
            QFile file(m_env->databasePath());
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.seek((damaged - 1) * pageSize);
            file.write(QByteArray(pageSize, '\0'));
        }

        Messages::clearShown();
        openTill();
        const QString told = QStringLiteral("Veritabanı dosyası bozuk (%1): Satislar tablosunda bozuk sayfa bulundu. "
                                            "Bu dosyaya artık hiçbir şey kaydedilmiyor; lütfen son yedeği geri "
                                            "yükleyin.")
                                 .arg(m_env->databasePath());
        QTRY_COMPARE(Messages::lastText(), told);
        QCOMPARE(Messages::shown().last().icon, Messages::Icon::Critical);

        QCOMPARE(total(), QStringLiteral("12,50"));
        for (const char* key : {"scan", "NakitSatis"}) {
            Messages::clearShown();
            if (QByteArray(key) == "scan")
                scan("8690001");
            else
                click(m_till, key);
            QCOMPARE(Messages::lastText(), told);
            QCOMPARE(count(db(), "GeciciSatilanUrunler"), QStringLiteral("1"));
            QCOMPARE(count(db(), "satisHareketleri"), QStringLiteral("0"));
            QCOMPARE(db().scalar("SELECT max(SatisNo) FROM Satislar").toLongLong(), qint64(7000400));
        }
    }

    // The database's folder removed, or an empty file renamed over it, or it and its log renamed,
    // with the till open: the sale was taken as usual into the file the program had open, gone
    // when it closed. Now the scan and the sale are refused naming the file, and no sale is
    // stored or told as made.
    void fileTakenAwayUnderTheTill_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("folder removed (rm -rf)") << "removed";
        QTest::newRow("empty file renamed over it") << "replaced";
        QTest::newRow("file and its log renamed") << "renamed";
    }
    void fileTakenAwayUnderTheTill()
    {
        QFETCH(QString, how);
        closeShop();
        newShop();
        m_env->placeDatabaseIn("veri");
        addProduct(db(), "ELMA", "8690001", m("12,5"));
        Settings::write(Ayar::NakitSatisFisi, "4");
        openTill();
        scan("8690001");
        QCOMPARE(total(), QStringLiteral("12,50"));
        QVERIFY(takeAway(m_env->databasePath(), how));

        const QString told = QStringLiteral("Veritabanı dosyası yerinde değil (%1): dosya silinmiş, taşınmış ya da "
                                            "yerine başka bir dosya konmuş. Bu dosyaya artık hiçbir şey "
                                            "kaydedilmiyor; lütfen programı kapatıp dosyayı yerine koyun ya da son "
                                            "yedeği geri yükleyin.")
                                 .arg(m_env->databasePath());
        for (const char* key : {"NakitSatis", "scan", "NakitSatis"}) {
            Messages::clearShown();
            if (QByteArray(key) == "scan")
                scan("8690001");
            else
                click(m_till, key);
            QCOMPARE(Messages::shown().size(), 1);
            QCOMPARE(Messages::lastText(), told);
            QCOMPARE(count(db(), "Satislar"), QStringLiteral("0"));
            QCOMPARE(count(db(), "satisHareketleri"), QStringLiteral("0"));
            QCOMPARE(count(db(), "GeciciSatilanUrunler"), QStringLiteral("1"));
            QCOMPARE(total(), QStringLiteral("12,50"));
        }
    }
};

TZ_WINDOW_TEST_MAIN(TestTillStorage)
#include "tst_tillstorage.moc"
