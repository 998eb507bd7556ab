#include "DataError.h"
#include "DataModel.h"
#include "TestEnv.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

#include <sqlite3.h>

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

bool exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok)
        qWarning("%s: %s", sql, error);
    sqlite3_free(error);
    return ok;
}

// The state a program killed in the middle of a write leaves in a file kept with a rollback journal
// (as earlier versions of the program kept it): the file with some pages of the unfinished
// transaction written into it, and the journal that undoes them. Made by copying both while a
// transaction that has spilled its pages is open, then dropping the transaction.
bool leaveHotJournal(const QString& source, const QString& target, int version)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(source).constData(), &db) != SQLITE_OK)
        return false;
    bool ok = exec(db, "PRAGMA journal_mode = DELETE") &&
              exec(db, qPrintable(QStringLiteral("UPDATE schema_version SET version = %1").arg(version))) &&
              exec(db, "PRAGMA cache_size = 10") && exec(db, "BEGIN") && exec(db, "CREATE TABLE yarim (x BLOB)") &&
              exec(db, "INSERT INTO yarim VALUES (randomblob(2000000))") &&
              exec(db, "UPDATE Musteriler SET AdiSoyadi = 'YARIM KALDI'");
    ok = ok && QFile::exists(source + "-journal");
    QFile::remove(target);
    QFile::remove(target + "-journal");
    ok = ok && QFile::copy(source, target) && QFile::copy(source + "-journal", target + "-journal");
    exec(db, "ROLLBACK");
    sqlite3_close(db);
    return ok;
}

// The state a program killed while working leaves in a file kept with a write-ahead log: commits
// still only in the log (a customer renamed, and the version set), and pages of an unfinished
// transaction after them. Made by copying the file and its log while both are open.
bool leaveLog(const QString& source, const QString& target, int version)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(source).constData(), &db) != SQLITE_OK)
        return false;
    bool ok = exec(db, "PRAGMA journal_mode = WAL") && exec(db, "PRAGMA wal_autocheckpoint = 0") &&
              exec(db, "UPDATE Musteriler SET AdiSoyadi = 'KAYDEDİLDİ'") &&
              exec(db, qPrintable(QStringLiteral("UPDATE schema_version SET version = %1").arg(version))) &&
              exec(db, "PRAGMA cache_size = 10") && exec(db, "BEGIN") && exec(db, "CREATE TABLE yarim (x BLOB)") &&
              exec(db, "INSERT INTO yarim VALUES (randomblob(2000000))") &&
              exec(db, "UPDATE Musteriler SET AdiSoyadi = 'YARIM KALDI'");
    ok = ok && QFile::exists(source + "-wal");
    for (const char* side : {"", "-wal", "-shm"})
        QFile::remove(target + side);
    ok = ok && QFile::copy(source, target) && QFile::copy(source + "-wal", target + "-wal");
    exec(db, "ROLLBACK");
    sqlite3_close(db);
    return ok;
}

} // namespace

class TestHotJournal : public QObject
{
    Q_OBJECT
private slots:
    // A newer version's file with a leftover journal was rolled back before the version check,
    // then refused: its hash changed. The version is read as the file lies first.
    void newerFileWithAJournalIsLeftExactlyAsItWas()
    {
        TestEnv env;
        env.model().baglanti().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        env.closeModel();
        const QString crashed = env.path("kesik.db");
        QVERIFY(leaveHotJournal(env.databasePath(), crashed, 99));
        const QByteArray file = fileHash(crashed);
        const QByteArray journal = fileHash(crashed + "-journal");
        try {
            DataModel refused(crashed);
            QFAIL("a newer file was opened");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("daha yeni bir sürümüyle"), qPrintable(e.message()));
        }
        QCOMPARE(fileHash(crashed), file);
        QCOMPARE(fileHash(crashed + "-journal"), journal);
    }

    // A file of this version is still rolled back and opened as it was before the crash.
    void fileOfThisVersionIsRolledBackAndOpened()
    {
        TestEnv env;
        env.model().baglanti().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        const int version = env.model().baglanti().storedVersion();
        env.closeModel();
        const QString crashed = env.path("kesik.db");
        QVERIFY(leaveHotJournal(env.databasePath(), crashed, version));
        DataModel model(crashed);
        QCOMPARE(model.baglanti().scalar("SELECT AdiSoyadi FROM Musteriler").toString(), QStringLiteral("ALİ VELİ"));
        QCOMPARE(model.baglanti().scalar("SELECT count(*) FROM sqlite_master WHERE name = 'yarim'").toInt(), 0);
        QVERIFY(model.baglanti().integrityCheck().isEmpty());
    }

    // A newer version's file whose version row is still only in its leftover log is refused, and
    // neither the file nor the log changes.
    void newerFileWithALogIsLeftExactlyAsItWas()
    {
        TestEnv env;
        env.model().baglanti().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        env.closeModel();
        const QString crashed = env.path("kesik.db");
        QVERIFY(leaveLog(env.databasePath(), crashed, 99));
        const QByteArray file = fileHash(crashed);
        const QByteArray log = fileHash(crashed + "-wal");
        try {
            DataModel refused(crashed);
            QFAIL("a newer file was opened");
        } catch (const DataError& e) {
            QVERIFY2(e.message().contains("daha yeni bir sürümüyle"), qPrintable(e.message()));
        }
        QCOMPARE(fileHash(crashed), file);
        QCOMPARE(fileHash(crashed + "-wal"), log);
    }

    // A file of this version opens with every commit of its log, and without the unfinished one.
    void fileOfThisVersionOpensWithTheLogsCommits()
    {
        TestEnv env;
        env.model().baglanti().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}});
        const int version = env.model().baglanti().storedVersion();
        env.closeModel();
        const QString crashed = env.path("kesik.db");
        QVERIFY(leaveLog(env.databasePath(), crashed, version));
        {
            DataModel model(crashed);
            QCOMPARE(model.baglanti().scalar("SELECT AdiSoyadi FROM Musteriler").toString(),
                     QStringLiteral("KAYDEDİLDİ"));
            QCOMPARE(model.baglanti().scalar("SELECT count(*) FROM sqlite_master WHERE name = 'yarim'").toInt(), 0);
            QVERIFY(model.baglanti().integrityCheck().isEmpty());
        }
        // Closed, the file holds it all by itself.
        QVERIFY(!QFile::exists(crashed + "-wal"));
        DataModel again(crashed);
        QCOMPARE(again.baglanti().scalar("SELECT AdiSoyadi FROM Musteriler").toString(), QStringLiteral("KAYDEDİLDİ"));
    }
};

QTEST_GUILESS_MAIN(TestHotJournal)
#include "tst_hot_journal.moc"
