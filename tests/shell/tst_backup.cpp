#include "DatabaseBackup.h"
#include "Desktop.h"
#include "LongWork.h"
#include "Messages.h"
#include "ProgressWindow.h"
#include "TakenAway.h"
#include "Windows.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <sys/mount.h>

namespace {

// A file system layer whose writes fail with "disk full" once `room` bytes are written: the disk
// filling up under the backup, without a disk.
struct FullDisk
{
    static inline std::atomic<qint64> room{0};
    static inline std::atomic<int> refused{0};
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};

    struct File
    {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static void install()
    {
        static bool done = false;
        if (done)
            return;
        done = true;
        sqlite3_vfs* under = sqlite3_vfs_find(nullptr);
        vfs = *under;
        vfs.zName = "tz_disk_full";
        vfs.szOsFile = int(sizeof(File)) + under->szOsFile;
        vfs.pAppData = under;
        vfs.xOpen = [](sqlite3_vfs* self, const char* name, sqlite3_file* f, int flags, int* outFlags) {
            auto* under = static_cast<sqlite3_vfs*>(self->pAppData);
            auto* file = reinterpret_cast<File*>(f);
            file->real = reinterpret_cast<sqlite3_file*>(file + 1);
            const int rc = under->xOpen(under, name, file->real, flags, outFlags);
            file->base.pMethods = rc == SQLITE_OK && file->real->pMethods ? &methods : nullptr;
            if (rc == SQLITE_OK && file->real->pMethods)
                wrap(file->real->pMethods);
            return rc;
        };
        sqlite3_vfs_register(&vfs, 0);
    }

    static void wrap(const sqlite3_io_methods* m)
    {
        if (methods.xClose)
            return;
        methods = *m;
        methods.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), b, n, at);
        };
        methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
            if ((room -= n) < 0) {
                ++refused;
                return SQLITE_FULL;
            }
            return real(f)->pMethods->xWrite(real(f), b, n, at);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); };
        methods.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); };
        methods.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        methods.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        methods.xShmMap = [](sqlite3_file* f, int i, int size, int extend, void volatile** p) {
            return real(f)->pMethods->xShmMap(real(f), i, size, extend, p);
        };
        methods.xShmLock = [](sqlite3_file* f, int at, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), at, n, flags);
        };
        methods.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        methods.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
        methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
            return real(f)->pMethods->xFetch(real(f), at, n, p);
        };
        methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), at, p);
        };
    }
};

// A small file system of its own, mounted where the test may (as root); gone with the object.
struct SmallDisk
{
    QString at;
    bool mounted = false;
    SmallDisk(const QString& folder, const char* options, unsigned long flags = 0) : at(folder)
    {
        QDir().mkpath(at);
        mounted = ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", flags, options) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(at).constData(), MNT_DETACH);
    }
};

// Rows beside the shop's, so that the file takes a noticeable time to copy and to check.
void addBallast(const QString& database, int rows)
{
    sqlite3* h = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(database).constData(), &h), SQLITE_OK);
    const QByteArray sql = QStringLiteral("CREATE TABLE tz_test_ballast(n INTEGER PRIMARY KEY, t TEXT);"
                                          "CREATE INDEX tz_test_ballast_t ON tz_test_ballast(t);"
                                          "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1)"
                                          " INSERT INTO tz_test_ballast SELECT n, hex(randomblob(24)) FROM c;")
                               .arg(rows)
                               .toUtf8();
    char* error = nullptr;
    const int rc = sqlite3_exec(h, sql.constData(), nullptr, nullptr, &error);
    const QString why = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(h);
    QVERIFY2(rc == SQLITE_OK, qPrintable(why));
}

// Every file in the folder, hidden ones too.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// "Veritabanı yedekle" as the operator uses it: the copy runs beside the windows, with its
// progress and "VAZGEÇ", and the end is told with the reason of a failure.
class TestBackup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TMdiForm> main;
    QString answer; // what the save dialog gives back
    int asked = 0;  // times the save dialog was shown

    void openShop()
    {
        main = openMainWindow(*env);
        logIn(main.get());
        Desktop::setRecorder([this](const Desktop::Request& r) {
            if (r.kind != "save")
                return QString();
            ++asked;
            return answer;
        });
        Messages::clearShown();
    }
    void backUp(const QString& chosen)
    {
        answer = chosen;
        main->findChild<QAction*>("V2")->trigger();
    }
    bool waitForTheEnd(int ms = 60000)
    {
        QElapsedTimer t;
        t.start();
        while (main->runningBackup() && t.elapsed() < ms)
            QTest::qWait(5);
        return !main->runningBackup();
    }
    QString copyOf(const QString& chosen) const { return chosen + "13.01.2024.db"; }

private slots:
    void init()
    {
        asked = 0;
        env = std::make_unique<TestEnv>();
        env->model().baglanti().insert("Musteriler", {{"AdiSoyadi", "AYŞE KAYA"}, {"TelefonNumarasi", "05321112233"}});
    }
    void cleanup()
    {
        if (main)
            deleteWindowsBeside(main.get());
        main.reset();
        env.reset();
        Desktop::clearRecorder();
    }

    // While a large file is copied and checked the event loop keeps turning (a timer keeps
    // firing), the progress shows how far it got, the main window takes input (a toolbar key
    // opens its window; the backup's menu entry starts no second one), and a customer written
    // meanwhile does not stop the copy, which holds the file as it stood when the copy began.
    void runsBesideTheWindows()
    {
        addBallast(env->databasePath(), 600000);
        openShop();
        const QString chosen = env->path("yedek");
        int shownSteps = 0, wrote = 0;
        bool besideTheWindows = false, aboutShown = false;
        Ticks ticks;
        ticks.each = [&] {
            auto* p = topLevel<ProgressWindow>("BackupProgress");
            if (!p)
                return;
            if (p->value() > 0 && p->value() < p->maximum() && shownSteps++ == 0)
                checkProgressLook(p, QStringLiteral("Veritabanı yedekleniyor..."), "backup-progress.png");
            // Once the copy is under way: a customer written, and a toolbar key opens its window.
            if (wrote == 0 && p->value() > 0) {
                besideTheWindows = !QApplication::activeModalWidget() && main->isEnabled();
                env->model().baglanti().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
                ++wrote;
                // A second "Veritabanı yedekle" shows the backup under way and starts none.
                main->findChild<QAction*>("V2")->trigger();
                auto* key = child<QPushButton>(main.get(), "sSpeedButton6");
                QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
                aboutShown = topLevel("FormHakkinda") != nullptr;
            }
        };
        backUp(chosen);
        QVERIFY(topLevel<ProgressWindow>("BackupProgress"));
        QVERIFY(waitForTheEnd());
        ticks.checkTurned();
        QCOMPARE(Messages::lastText(),
                 QStringLiteral(" Veritabanınız başarılı bir şekilde yedeklendi.\nYedek dosyası: ") + copyOf(chosen));
        QVERIFY(!topLevel<ProgressWindow>("BackupProgress"));
        QVERIFY(shownSteps > 0);
        QVERIFY(besideTheWindows);
        QCOMPARE(wrote, 1);
        QVERIFY(aboutShown);
        QCOMPARE(asked, 1);
        QCOMPARE(filesIn(env->path("")).filter("yedek"), QStringList{"yedek13.01.2024.db"});
        DataModel copy(copyOf(chosen));
        QCOMPARE(copy.baglanti().count("Musteriler"), qint64(1));
        QCOMPARE(env->model().baglanti().count("Musteriler"), qint64(2));
    }

    // "VAZGEÇ" stops the backup while it copies and while it checks the copy: no half file, and
    // an earlier backup of that name stays as it was.
    void stopLeavesNoFile_data()
    {
        QTest::addColumn<bool>("whileChecking");
        QTest::newRow("while copying") << false;
        QTest::newRow("while checking") << true;
    }
    void stopLeavesNoFile()
    {
        QFETCH(bool, whileChecking);
        addBallast(env->databasePath(), 600000);
        openShop();
        const QString chosen = env->path("yedekler/yedek");
        QDir().mkpath(env->path("yedekler"));
        {
            QFile earlier(copyOf(chosen));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier backup");
        }
        bool pressed = false;
        Ticks ticks;
        ticks.each = [&] {
            auto* p = topLevel<ProgressWindow>("BackupProgress");
            if (!p || pressed)
                return;
            const bool checking = p->labelText() == QStringLiteral("Yedek denetleniyor...");
            if (whileChecking ? checking : (p->value() > 0 && !checking)) {
                pressStop(p);
                pressed = true;
            }
        };
        backUp(chosen);
        QVERIFY(waitForTheEnd());
        QVERIFY(pressed);
        QVERIFY(Messages::shown().isEmpty());
        QVERIFY(!topLevel<ProgressWindow>("BackupProgress"));
        QCOMPARE(filesIn(env->path("yedekler")), QStringList{"yedek13.01.2024.db"});
        QCOMPARE(contents(copyOf(chosen)), QByteArray("the earlier backup"));
    }

    // The file taken away under the program: the backup, which reads the file by its name, copied
    // an empty file renamed over the database and called it a backup, in place of today's earlier
    // one. Now it is not begun, the operator reads why, and the earlier backup stays.
    void fileTakenAwayIsNotBackedUp_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("empty file renamed over it") << "replaced";
        QTest::newRow("it and its log renamed") << "renamed";
    }
    void fileTakenAwayIsNotBackedUp()
    {
        QFETCH(QString, how);
        env.reset();
        env = std::make_unique<TestEnv>();
        env->placeDatabaseIn("veri");
        env->model().baglanti().insert("Musteriler", {{"AdiSoyadi", "AYŞE KAYA"}});
        openShop();
        const QString chosen = env->path("yedek");
        {
            QFile earlier(copyOf(chosen));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier backup");
        }
        QVERIFY(takeAway(env->databasePath(), how));
        backUp(chosen);
        QVERIFY(waitForTheEnd());
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Veritabanı dosyası yerinde değil (%1): dosya silinmiş, taşınmış ya da yerine başka "
                                "bir dosya konmuş. Bu dosyaya artık hiçbir şey kaydedilmiyor; lütfen programı kapatıp "
                                "dosyayı yerine koyun ya da son yedeği geri yükleyin.")
                     .arg(env->databasePath()));
        QCOMPARE(contents(copyOf(chosen)), QByteArray("the earlier backup"));
        QCOMPARE(filesIn(env->path("")).filter("yedek"), QStringList{"yedek13.01.2024.db"});
    }

    // A backup that cannot be written says why, and leaves nothing in the folder.
    void failureSaysWhy_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a file for the folder") << "dosya"
                                               << "Yedeğin yazılacağı klasör bulunamadı.";
        QTest::newRow("small disk") << "tmpfs"
                                    << "Yedeğin yazılacağı diskte yer kalmadı.";
        QTest::newRow("read-only disk") << "tmpfs-ro"
                                        << "Yedeğin yazılacağı klasöre yazılamıyor.";
    }
    void failureSaysWhy()
    {
        QFETCH(QString, where);
        QFETCH(QString, reason);
        openShop();
        std::unique_ptr<SmallDisk> disk;
        QString folder = env->path(where);
        if (where == "dosya") {
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (where.startsWith("tmpfs")) {
            const bool readOnly = where.endsWith("-ro");
            disk = std::make_unique<SmallDisk>(folder, "size=64k,mode=0700", readOnly ? MS_RDONLY : 0);
            if (!disk->mounted)
                QSKIP("a small file system can be mounted only with the right to mount (as root)");
            // The shop's pages, in the file and its log, need more room than the disk has.
            Database& db = env->model().baglanti();
            QVERIFY(db.scalar("PRAGMA page_count").toLongLong() * db.scalar("PRAGMA page_size").toLongLong() >
                    64 * 1024);
        }
        backUp(folder + "/yedek");
        QVERIFY(waitForTheEnd());
        QCOMPARE(Messages::lastText(), "HATA! Şuanda işleminizi gerçekleştiremiyoruz.\n" + reason);
        if (QFileInfo(folder).isDir())
            QCOMPARE(filesIn(folder), QStringList());
        QVERIFY(!topLevel<ProgressWindow>("BackupProgress"));
    }

    // A backup killed half-way leaves its copy under the passing name, with its journal. The
    // next day's backup into that folder (under another name) removes them, and nothing else:
    // an earlier backup and files whose names only look alike stay.
    void aKilledBackupsLeftoversGoWithTheNext()
    {
        addBallast(env->databasePath(), 600000);
        env->closeModel();
        const QString folder = env->path("yedekler");
        QDir().mkpath(folder);
        const QString killed = folder + "/yedek12.01.2024.db";
        const QStringList kept{"yedek11.01.2024.db", "yedek.yedekleniyor", "notlar12.01.2024.txt.yedekleniyor",
                               "yedek12.01.2024.db.yedekleniyor.eski", "yedek12.01.2024.db-journal"};
        for (const QString& name : kept) {
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        QProcess worker;
        worker.start(QStringLiteral(TZ_BACKUP_WORKER), {env->databasePath(), killed});
        QVERIFY(worker.waitForStarted());
        QVERIFY2(worker.waitForReadyRead(30000), worker.readAllStandardError().constData());
        const QStringList left{"yedek12.01.2024.db.yedekleniyor", "yedek12.01.2024.db.yedekleniyor-journal"};
        QElapsedTimer waited;
        waited.start();
        while (!(QFileInfo::exists(QDir(folder).filePath(left.at(0))) &&
                 QFileInfo::exists(QDir(folder).filePath(left.at(1)))) &&
               waited.elapsed() < 30000)
            QTest::qWait(1);
        ::kill(pid_t(worker.processId()), SIGKILL);
        QVERIFY(worker.waitForFinished(10000));
        QCOMPARE(worker.exitStatus(), QProcess::CrashExit);
        const QStringList before = filesIn(folder);
        QCOMPARE(QSet<QString>(before.begin(), before.end()),
                 QSet<QString>(kept.begin(), kept.end()) + QSet<QString>(left.begin(), left.end()));

        openShop();
        backUp(folder + "/yedek");
        QVERIFY(waitForTheEnd());
        QCOMPARE(Messages::lastText(),
                 QStringLiteral(" Veritabanınız başarılı bir şekilde yedeklendi.\nYedek dosyası: ") + folder +
                     "/yedek13.01.2024.db");
        const QStringList after = filesIn(folder);
        QCOMPARE(QSet<QString>(after.begin(), after.end()),
                 QSet<QString>(kept.begin(), kept.end()) + QSet<QString>{"yedek13.01.2024.db"});
        for (const QString& name : kept)
            QCOMPARE(contents(QDir(folder).filePath(name)), QByteArray("kept"));
    }

    // The disk fills up under the copy at several points of its writing (at once, within the
    // pages, at the last ones): each time the reason is told and no file is left.
    void aDiskFillingUp_data()
    {
        QTest::addColumn<double>("share"); // of the file's size written before the disk is full
        QTest::newRow("at once") << 0.0;
        QTest::newRow("within the copy") << 0.3;
        QTest::newRow("near its end") << 0.97;
    }
    void aDiskFillingUp()
    {
        QFETCH(double, share);
        env->model();
        const QString folder = env->path("yedekler");
        QDir().mkpath(folder);
        FullDisk::install();
        FullDisk::room = qint64(share * QFileInfo(env->databasePath()).size());
        FullDisk::refused = 0;
        Backup backup(env->databasePath(), folder + "/yedek.db");
        backup.setTargetVfs("tz_disk_full");
        QSignalSpy ended(&backup, &Backup::finished);
        backup.start();
        QVERIFY(ended.wait(30000));
        QVERIFY(FullDisk::refused > 0);
        QCOMPARE(int(backup.result().outcome), int(Backup::Outcome::Failed));
        QCOMPARE(
            backupOutcomeText(backup.result(), backup.target()),
            QStringLiteral("HATA! Şuanda işleminizi gerçekleştiremiyoruz.\nYedeğin yazılacağı diskte yer kalmadı."));
        QCOMPARE(filesIn(folder), QStringList());
    }
};

TZ_WINDOW_TEST_MAIN(TestBackup)
#include "tst_backup.moc"
