#include "DataModel.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>

#include <csignal>

// Kills the committing program at random moments and checks that the database always holds
// whole orders only.
class TestCommitCrash : public QObject
{
    Q_OBJECT
private slots:
    void killedMidCommit()
    {
        TestEnv env;
        const QString db = env.databasePath();
        {
            DataModel created(db);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", env.path("config"));
        QRandomGenerator random(20240113);
        int kills = 0;
        int stored = 0;
        // At least 25 kills; on a busy machine a worker commits less before its kill, so more rounds
        // are run until the kills have fallen among enough commits.
        for (int round = 0; round < 80 && (round < 25 || stored < 50); ++round) {
            QProcess worker;
            worker.setProcessEnvironment(environment);
            worker.start(TZ_COMMIT_WORKER, {db});
            QVERIFY(worker.waitForStarted());
            // Once it commits, let it go on a little and kill it wherever it is.
            QVERIFY2(worker.waitForReadyRead(10000), worker.readAllStandardError().constData());
            QTest::qWait(int(random.bounded(120)));
            ::kill(pid_t(worker.processId()), SIGKILL);
            QVERIFY(worker.waitForFinished(10000));
            if (worker.exitStatus() == QProcess::CrashExit)
                ++kills;
            try {
                check(env, stored);
            } catch (const DataError& e) {
                QFAIL(qPrintable(e.message()));
            }
        }
        QVERIFY(kills >= 20);
        QVERIFY2(stored >= 50, qPrintable(QString::number(stored))); // the kills fell among many commits
        qInfo("%d kills among %d stored orders", kills, stored);
    }

private:
    void check(TestEnv& env, int& count)
    {
        DataModel model(env.databasePath());
        Database& db = model.baglanti();
        QVERIFY(db.integrityCheck().isEmpty());
        // Every order has its lines, whose amounts less the discount give its total, and one
        // account movement with its number.
        QSqlQuery orders = db.select("SELECT HizmetNo, Tutar, indirim FROM uretim_hizmet");
        qint64 highest = 0;
        count = 0;
        while (orders.next()) {
            ++count;
            const qint64 number = orders.value(0).toLongLong();
            highest = std::max(highest, number);
            const qint64 lines = db.scalar("SELECT coalesce(sum(tutar), 0) FROM uretim_hizmette_islemler "
                                           "WHERE HizmetNo = ?",
                                           {number})
                                     .toLongLong();
            QCOMPARE(db.count("uretim_hizmette_islemler", Filter().eq("HizmetNo", number)), qint64(3));
            QCOMPARE(lines - orders.value(2).toLongLong(), orders.value(1).toLongLong());
            QCOMPARE(db.count("cariHareketleri",
                              Filter().eq("SatisNo", QString::number(number)).eq("HareketTipi", "Üretim Hizmet")),
                     qint64(1));
        }
        QCOMPARE(db.scalar("SELECT count(DISTINCT HizmetNo) FROM uretim_hizmet").toInt(), count);
        // The capacity booked is the crop of the orders stored.
        QCOMPARE(db.scalar("SELECT coalesce(ToplamKapasite, 0) FROM Ureticiler WHERE UreticiNo = 1").toLongLong(),
                 db.scalar("SELECT coalesce(sum(ZelvakMiktari), 0) FROM uretim_hizmet").toLongLong());
        // The counter holds one whole uncommitted order or nothing.
        const qint64 pending = db.count("gecici_uretim_hizmet");
        QVERIFY2(pending == 0 || pending == 3, qPrintable(QString::number(pending)));
        // The number setting never falls behind what is stored.
        const QString setting = Settings::read(Ayar::HizmetNo);
        if (count > 0)
            QVERIFY2(setting.toLongLong() >= highest, qPrintable(setting + " < " + QString::number(highest)));
    }
};

QTEST_GUILESS_MAIN(TestCommitCrash)
#include "tst_commit_crash.moc"
