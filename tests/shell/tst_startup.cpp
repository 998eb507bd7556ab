#include "InstanceLock.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
};

QTEST_GUILESS_MAIN(TestStartUp)
#include "tst_startup.moc"
