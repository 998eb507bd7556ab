#include "InstanceLock.h"
#include "TestEnv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <unistd.h>

// The real program, started as a process on a test database and settings folder.
class TestStartUp : public QObject
{
    Q_OBJECT

    QProcessEnvironment environment(const QTemporaryDir& dir)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
        return env;
    }

    // Permissions do not hold root back: as root the program is started as the user "nobody"
    // (through setpriv) on a folder that user owns; otherwise as the user running the tests.
    // `beforeStart` sets the permissions the case needs, once the folder is the user's.
    void startAsOrdinaryUser(QProcess& p, const QTemporaryDir& dir, const QStringList& arguments,
                             const std::function<void()>& beforeStart = {})
    {
        p.setProcessEnvironment(environment(dir));
        p.setWorkingDirectory(dir.path());
        if (::geteuid() != 0) {
            if (beforeStart)
                beforeStart();
            p.start(TZ_PROGRAM, arguments);
            return;
        }
        QProcess::execute("chown", {"-R", "65534:65534", dir.path()});
        if (beforeStart)
            beforeStart();
        p.start("setpriv", QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", TZ_PROGRAM} + arguments);
    }

    static QByteArray digest(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // A disk of its own at `folder` with `freeKb` left on it once the files already in the folder
    // are on it: a tmpfs where the test may mount one, otherwise (and with "preload" always) the
    // small disk the program is given through LD_PRELOAD. Returns an empty text when it is ready,
    // or why it cannot be made.
    struct SmallDisk
    {
        QString folder;
        bool mounted = false;
        ~SmallDisk()
        {
            if (mounted)
                QProcess::execute("umount", {"-l", folder});
        }
    };
    static QString makeSmallDisk(SmallDisk& disk, const QString& folder, const QString& how, int freeKb,
                                 QProcessEnvironment& env)
    {
        disk.folder = folder;
        if (how == "preload") {
            env.insert("LD_PRELOAD", TZ_SMALL_DISK_LIBRARY);
            env.insert("TZ_SMALL_DISK", folder);
            env.insert("TZ_SMALL_DISK_FREE", QString::number(freeKb * 1024));
            return {};
        }
        if (::geteuid() != 0)
            return "a tmpfs needs root";
        const QString aside = folder + ".aside";
        if (!QDir().rename(folder, aside) || !QDir().mkpath(folder))
            return "the folder cannot be set aside";
        qint64 used = 0;
        const QStringList files = QDir(aside).entryList(QDir::Files);
        for (const QString& f : files)
            used += QFileInfo(aside + "/" + f).size();
        const qint64 sizeKb = used / 1024 + freeKb + 64;
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", QString("size=%1k").arg(sizeKb), "tmpfs", folder}) != 0)
            return "tmpfs cannot be mounted here";
        disk.mounted = true;
        for (const QString& f : files)
            if (!QFile::copy(aside + "/" + f, folder + "/" + f))
                return "the files cannot be copied onto the tmpfs";
        QStorageInfo info(folder);
        const qint64 fill = info.bytesAvailable() - qint64(freeKb) * 1024;
        if (fill > 0) {
            QFile filler(folder + "/fill");
            if (!filler.open(QIODevice::WriteOnly) || filler.write(QByteArray(fill, '\0')) != fill)
                return "the tmpfs cannot be filled";
        }
        info.refresh();
        if (info.bytesAvailable() != qint64(freeKb) * 1024)
            return QString("the tmpfs has %1 bytes free").arg(info.bytesAvailable());
        return {};
    }

    // A user's own home, settings and runtime folder under `home`, for a program of its own.
    static QProcessEnvironment homeOf(const QString& home)
    {
        for (const char* sub : {"config", "run"})
            QDir().mkpath(home + "/" + sub);
        QFile::setPermissions(home + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_RUNTIME_DIR", home + "/run");
        return env;
    }

    // The database file with what SQLite keeps beside it: what a program writing would change.
    static QByteArray fileAndLog(const QString& path) { return digest(path) + digest(path + "-wal"); }

    static QString secondCopyWarning(const QString& path)
    {
        return "MESAJ [TELVORA ZELVAK v.5.7.1]: UYARI ! Program kullanımda... Veritabanı dosyasını çalışan başka "
               "bir program kullanıyor: " +
               path + "\n";
    }

private slots:
    void startsAndShowsThePinPad()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("run"));
        QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess p;
        p.setProcessEnvironment(environment(dir));
        p.setWorkingDirectory(dir.path());
        p.start(TZ_PROGRAM, {"--test-run"});
        QVERIFY(p.waitForFinished(30000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(out.contains("PIN ekranı açıldı"), qPrintable(out));
        QVERIFY(!out.contains("görünmüyor"));
        QVERIFY(QFile::exists(dir.filePath("veritabani.db")));
        QVERIFY(QFile::exists(dir.filePath("config/DOVRIK/ZELVAK.conf")));
    }

    void secondCopyIsRefused()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("run"));
        QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        InstanceLock running("TELVORAZELVAK.EXE", dir.filePath("run"));
        QVERIFY(running.tryLock());
        QProcess p;
        p.setProcessEnvironment(environment(dir));
        p.setWorkingDirectory(dir.path());
        p.start(TZ_PROGRAM, {"--test-run", "--database", "ikinci.db"});
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains("MESAJ [TELVORA ZELVAK v.5.7.1]: UYARI ! Program kullanımda... \n"), qPrintable(err));
        QVERIFY(!QFile::exists(dir.filePath("ikinci.db")));
        QVERIFY(!QString::fromUtf8(p.readAllStandardOutput()).contains("PIN"));
    }

    // With little room left on the database's disk its log's index could not be made, the main
    // window's first read failed and the exception ended the program with no word; on a full
    // settings disk the first write of TEMA did the same. The start says why and ends, or goes
    // on without the write; it never aborts.
    void startOnASmallDisk_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("freeKb");
        for (const char* disk : {"database", "settings"})
            for (const char* how : {"tmpfs", "preload"})
                for (int freeKb : {0, 16, 40})
                    QTest::addRow("%s disk, %s, %d kB free", disk, how, freeKb) << disk << how << freeKb;
    }
    void startOnASmallDisk()
    {
        QFETCH(QString, disk);
        QFETCH(QString, how);
        QFETCH(int, freeKb);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("run"));
        QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QDir().mkpath(dir.filePath("veri")));
        {
            QProcess first;
            first.setProcessEnvironment(environment(dir));
            first.setWorkingDirectory(dir.path());
            first.start(TZ_PROGRAM, {"--test-run", "--database", "veri/veritabani.db"});
            QVERIFY(first.waitForFinished(30000));
            QCOMPARE(first.exitCode(), 0);
        }
        const QString settingsFolder = dir.filePath("config/DOVRIK");
        const QString settingsFile = settingsFolder + "/ZELVAK.conf";
        if (disk == "settings") {
            QSettings settings(settingsFile, QSettings::IniFormat);
            QVERIFY(settings.contains("TEMA"));
            settings.remove("TEMA");
        }
        const QByteArray databaseBefore = digest(dir.filePath("veri/veritabani.db"));

        QProcessEnvironment env = environment(dir);
        SmallDisk small;
        const QString notMade =
            makeSmallDisk(small, disk == "database" ? dir.filePath("veri") : settingsFolder, how, freeKb, env);
        if (!notMade.isEmpty())
            QSKIP(qPrintable(notMade));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(TZ_PROGRAM, {"--test-run", "--database", "veri/veritabani.db"});
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(!err.contains("terminate"), qPrintable(err));
        // What the operator is told; Qt's own notes on standard error aside.
        QStringList told;
        for (const QString& line : err.split('\n'))
            if (line.startsWith("MESAJ ["))
                told << line;
        if (disk == "database") {
            if (freeKb < 32) {
                // The log's index takes 32 kB: without them nothing can be read.
                QCOMPARE(p.exitCode(), 1);
                QCOMPARE(told, QStringList{"MESAJ [TELVORA ZELVAK v.5.7.1]: Diskte yer kalmadı (" +
                                           dir.filePath("veri") + "); veriler okunamadı. Yer açıp yeniden deneyiniz."});
                QVERIFY(!out.contains("PIN"));
                QCOMPARE(digest(dir.filePath("veri/veritabani.db")), databaseBefore);
            } else {
                QCOMPARE(p.exitCode(), 0);
                QVERIFY2(out.contains("PIN ekranı açıldı"), qPrintable(out + err));
                QCOMPARE(told, QStringList());
            }
        } else {
            QCOMPARE(p.exitCode(), 0);
            QVERIFY2(out.contains("PIN ekranı açıldı"), qPrintable(out + err));
            const QString tema = QSettings(settingsFile, QSettings::IniFormat).value("TEMA").toString();
            if (freeKb == 0) {
                QCOMPARE(told, QStringList{"MESAJ [TELVORA]: Ayarlar kaydedilemedi: " + settingsFile +
                                           " (diskte yer kalmadı). Önceki ayarlar geçerli."});
                QCOMPARE(tema, QString());
            } else {
                QCOMPARE(told, QStringList());
                QVERIFY(!tema.isEmpty());
            }
        }
    }

    // Each user's own lock in the runtime folder let a copy run by another account, or on another
    // machine, open the same file, and both tills wrote one cart. Two real programs on one file,
    // each with its own home and runtime folder (as root, the second runs as another account):
    // the second is refused with the second-copy warning naming the file and writes nothing; the
    // first runs on, and once it has ended the file opens again.
    void secondProgramOnTheSameFileIsRefused()
    {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::ExeOther);
        const QString shared = dir.filePath("ortak");
        QVERIFY(QDir().mkpath(shared));
        const QString db = shared + "/veritabani.db";
        const QProcessEnvironment firstHome = homeOf(dir.filePath("birinci"));
        const QProcessEnvironment secondHome = homeOf(dir.filePath("ikinci"));
        {
            QProcess made;
            made.setProcessEnvironment(firstHome);
            made.start(TZ_PROGRAM, {"--test-run", "--database", db});
            QVERIFY(made.waitForFinished(30000));
            QCOMPARE(made.exitCode(), 0);
        }
        const bool otherAccount = ::geteuid() == 0;
        const auto start = [&](QProcess& p, const QProcessEnvironment& env, const QStringList& arguments) {
            p.setProcessEnvironment(env);
            p.setWorkingDirectory(env.value("HOME"));
            if (env.value("HOME") == secondHome.value("HOME") && otherAccount)
                p.start("setpriv",
                        QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", TZ_PROGRAM} + arguments);
            else
                p.start(TZ_PROGRAM, arguments);
        };
        if (otherAccount) {
            // The shop's shared folder: both accounts may write the file and beside it.
            QProcess::execute("chown", {"-R", "65534:65534", dir.filePath("ikinci")});
            QFile::setPermissions(shared, QFileDevice::Permissions(0x7777));
            QFile::setPermissions(db, QFileDevice::Permissions(0x6666));
        }

        QProcess first;
        start(first, firstHome, {"--database", db});
        QVERIFY(first.waitForStarted());
        // Up once its log's index is made and the file has stayed as it is for a second.
        QByteArray seen;
        int still = 0;
        QElapsedTimer waited;
        waited.start();
        while (still < 5 && waited.elapsed() < 30000) {
            QTest::qWait(200);
            const QByteArray now = fileAndLog(db);
            still = QFile::exists(db + "-shm") && now == seen ? still + 1 : 0;
            seen = now;
        }
        QCOMPARE(still, 5);
        QCOMPARE(first.state(), QProcess::Running);

        QProcess second;
        start(second, secondHome, {"--test-run", "--database", db});
        QVERIFY(second.waitForFinished(30000));
        const QString err = QString::fromUtf8(second.readAllStandardError());
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(err.contains(secondCopyWarning(db)), qPrintable(err));
        QVERIFY(!QString::fromUtf8(second.readAllStandardOutput()).contains("PIN"));
        QCOMPARE(fileAndLog(db), seen);
        QCOMPARE(first.state(), QProcess::Running);

        // However the first ends, the lock goes with it.
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        QProcess after;
        start(after, secondHome, {"--test-run", "--database", db});
        QVERIFY(after.waitForFinished(30000));
        const QString out = QString::fromUtf8(after.readAllStandardOutput());
        QVERIFY2(out.contains("PIN ekranı açıldı"), qPrintable(out + after.readAllStandardError()));
    }

    // The first holder goes on as if nothing had happened: here this test's own connection, which
    // writes after the refused program and reads what it wrote.
    void holderWritesOnAfterTheRefusal()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        db.insert("Musteriler", {{"AdiSoyadi", "AYŞE KARA"}});
        const QByteArray before = fileAndLog(env.databasePath());
        QTemporaryDir other;
        QProcess second;
        second.setProcessEnvironment(homeOf(other.path()));
        second.setWorkingDirectory(other.path());
        second.start(TZ_PROGRAM, {"--test-run", "--database", env.databasePath()});
        QVERIFY(second.waitForFinished(30000));
        QVERIFY2(QString::fromUtf8(second.readAllStandardError()).contains(secondCopyWarning(env.databasePath())),
                 "refused");
        QCOMPARE(fileAndLog(env.databasePath()), before);
        db.insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        QCOMPARE(db.count("Musteriler"), qint64(2));
    }

    void refusedDatabaseEndsTheStart()
    {
        QTemporaryDir dir;
        QFile foreign(dir.filePath("veritabani.db"));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("not a database at all");
        foreign.close();
        QProcess p;
        p.setProcessEnvironment(environment(dir));
        p.setWorkingDirectory(dir.path());
        p.start(TZ_PROGRAM, {"--test-run"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("Veritabanı açılamadı"));
    }

    // A settings file that cannot be written ended the program at start with an uncaught
    // exception and no window. Now the start says so and ends before the database is touched.
    void unwritableSettingsFileEndsTheStart_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("folder in its place") << "folder";
        QTest::newRow("mode 000") << "mode000";
        QTest::newRow("read-only folder") << "readonlyfolder";
    }
    void unwritableSettingsFileEndsTheStart()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("run"));
        QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString folder = dir.filePath("config/DOVRIK");
        const QString file = folder + "/ZELVAK.conf";
        QVERIFY(QDir().mkpath(folder));
        if (damage == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[General]\nTEMA=0\n");
        }
        QProcess p;
        startAsOrdinaryUser(p, dir, {"--test-run"}, [&] {
            if (damage == "mode000")
                QFile::setPermissions(file, {});
            if (damage == "readonlyfolder")
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        });
        QVERIFY(p.waitForStarted());
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY(p.exitCode() != 0);
        QVERIFY2(err.contains("MESAJ [TELVORA ZELVAK v.5.7.1]: Ayar dosyasına yazılamıyor: " + file +
                              ". Lütfen dosyanın izinlerini kontrol edin.\n"),
                 qPrintable(err));
        QVERIFY(!err.contains("terminate"));
        QVERIFY(!QFile::exists(dir.filePath("veritabani.db")));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A damaged settings file was rewritten from what QSettings made of it, and a value after the
    // damage was lost. The lines that read are kept, the file is copied aside, and the operator
    // is told once.
    void damagedSettingsFileIsKeptAsideAndWhatReadsStays_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("broken section") << QByteArray(
            "[General]\nTEMA=0\n\x01\xff\xfe garbage\n[broken\nTamamlaSatisFisi=4\n");
        QTest::newRow("NUL bytes") << QByteArray("[General]\nTEMA=0\n\0\0\x02\x03\nTamamlaSatisFisi=4\n", 40);
        QTest::newRow("open quote") << QByteArray("[General]\nTEMA=0\nNot=\"acik\nTamamlaSatisFisi=4\n");
    }
    void damagedSettingsFileIsKeptAsideAndWhatReadsStays()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("run"));
        QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString file = dir.filePath("config/DOVRIK/ZELVAK.conf");
        QVERIFY(QDir().mkpath(dir.filePath("config/DOVRIK")));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        for (int run = 0; run < 2; ++run) {
            QProcess p;
            p.setProcessEnvironment(environment(dir));
            p.setWorkingDirectory(dir.path());
            p.start(TZ_PROGRAM, {"--test-run"});
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
            const QString err = QString::fromUtf8(p.readAllStandardError());
            const QString told = "MESAJ [TELVORA ZELVAK v.5.7.1]: Ayar dosyası okunamadı; bir kopyası " + file +
                                 ".bozuk olarak saklandı.\n";
            QCOMPARE(err.count(told), run == 0 ? 1 : 0);
        }
        QFile copy(file + ".bozuk");
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), content);
        QSettings kept(file, QSettings::IniFormat);
        QCOMPARE(kept.status(), QSettings::NoError);
        QCOMPARE(kept.value("TamamlaSatisFisi").toString(), QStringLiteral("4"));
        QCOMPARE(kept.value("TEMA").toString(), QStringLiteral("0"));
    }

    // A database the user cannot write opened without a word, and every line added failed after
    // log-in. The start says so before the PIN pad and leaves the file as it was.
    void databaseThatCannotBeWrittenEndsTheStart_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }
    void databaseThatCannotBeWrittenEndsTheStart()
    {
        QFETCH(bool, folder);
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("run"));
        QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QDir().mkpath(dir.filePath("veri")));
        const QString db = dir.filePath("veri/veritabani.db");
        {
            QProcess first;
            startAsOrdinaryUser(first, dir, {"--test-run", "--database", "veri/veritabani.db"});
            QVERIFY(first.waitForFinished(30000));
            QCOMPARE(first.exitCode(), 0);
        }
        const QByteArray before = digest(db);
        QVERIFY(!before.isEmpty());
        QFile::setPermissions(folder ? dir.filePath("veri") : db,
                              folder ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner);
        QProcess p;
        startAsOrdinaryUser(p, dir, {"--test-run", "--database", "veri/veritabani.db"});
        QVERIFY(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY(p.exitCode() != 0);
        QVERIFY2(err.contains("MESAJ [TELVORA ZELVAK v.5.7.1]: Veritabanı dosyasına yazılamıyor: " + db + "\n"),
                 qPrintable(err));
        QVERIFY(!QString::fromUtf8(p.readAllStandardOutput()).contains("PIN"));
        QFile::setPermissions(dir.filePath("veri"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(digest(db), before);
    }
};

QTEST_GUILESS_MAIN(TestStartUp)
#include "tst_startup.moc"
