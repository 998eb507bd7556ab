/*
 * Runs the clock, the recorded messages, the settings store and the lock against one copy running
 * twice, with no window on the screen. Qt Test calls the private slots one by one, and the slot
 * with a matching _data slot once for each row of it. Each test body makes its own TestEnv first,
 * and the paths it uses for locks come from that environment. Where a service must cope with
 * something left on disk, the test writes that state itself before it makes the service object.
 */
#include "Clock.h"
#include "InstanceLock.h"
#include "Messages.h"
#include "SettingsStore.h"
#include "TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSysInfo>
#include <QTest>

class TestServices : public QObject
{
    Q_OBJECT
private slots:
    void clock()
    {
        // The start time is built as local time, yet the clock must read 16:30 UTC: the digits are
        // kept, not converted between zones.
        TestEnv env(QDateTime(QDate(2024, 1, 13), QTime(16, 30)));
        QCOMPARE(Clock::now(), QDateTime(QDate(2024, 1, 13), QTime(16, 30), Qt::UTC));
        Clock::advance(90);
        // The step is in seconds: 16:30:00 plus 90 gives 16:31:30.
        QCOMPARE(Clock::now().time(), QTime(16, 31, 30));
        QCOMPARE(Clock::today(), QDate(2024, 1, 13));
        Clock::reset();
        // After the reset the real date counts again. One day's difference is let through, as
        // midnight can fall between the two readings.
        QVERIFY(qAbs(Clock::now().date().daysTo(QDate::currentDate())) <= 1);
        QCOMPARE(Clock::now().time().msec(), 0);
    }

    void messagesAreRecordedAndAnswered()
    {
        TestEnv env;
        // The responder stands in for the user: what it returns becomes the answer. Any text
        // without "hayır" gets a yes, so confirm() is true and the ask() below is false.
        Messages::setResponder([](const Messages::Shown& s) { return !s.text.contains("hayır"); });
        Messages::show(QStringLiteral("Lütfen Fiş Seçiniz."));
        QVERIFY(Messages::confirm());
        QVERIFY(!Messages::ask(QStringLiteral("hayır de")));
        const auto shown = Messages::shown();
        // The plain message is recorded beside the two questions, in the order of the calls.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].text, QStringLiteral("Lütfen Fiş Seçiniz."));
        QCOMPARE(shown[0].caption, QStringLiteral("TELVORA"));
        QVERIFY(!shown[0].question);
        QCOMPARE(shown[1].text, QStringLiteral("Bu işlemi yapmak istediğinize emin misiniz?"));
        QCOMPARE(shown[1].icon, Messages::Icon::Question);
        QVERIFY(shown[1].answer);
        QVERIFY(!shown[2].answer);
    }

    void settingsStore()
    {
        TestEnv env;
        SettingsStore store(QStringLiteral("ZELVAK"));
        QCOMPARE(store.value("HizmetNo"), QString());
        // An unset key reads as an empty string, so contains() is what shows that nothing is
        // stored.
        QVERIFY(!store.contains("HizmetNo"));
        store.setValue("HizmetNo", "7000005");
        store.setValue("TEMA", QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
        QCOMPARE(store.value("HizmetNo"), QStringLiteral("7000005"));
        QCOMPARE(store.value("TEMA"), QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
        QVERIFY(store.filePath().endsWith("DOVRIK/ZELVAK.conf"));
        QVERIFY(store.filePath().startsWith(env.path("config")));

        // A change made outside this program is seen at the next read.
        {
            // The braces matter: QSettings writes its pending changes when it is destroyed, so the
            // file is up to date before the store reads again.
            QSettings other(store.filePath(), QSettings::IniFormat);
            other.setValue("HizmetNo", "7000100");
        }
        QCOMPARE(store.value("HizmetNo"), QStringLiteral("7000100"));
        store.remove("HizmetNo");
        QCOMPARE(store.value("HizmetNo"), QString());
        // The keys are separate stores.
        QCOMPARE(SettingsStore("TELVORA2_1").value("TEMA"), QString());
    }

    // What the program writes itself is never taken for damage, whatever the values hold.
    void soundSettingsFileIsLeftAlone()
    {
        TestEnv env;
        SettingsStore store("ZELVAK");
        // Values with characters that mean something in an INI file: separators, quotes,
        // backslashes, line breaks, leading spaces and a leading @.
        const QStringList values{
            "a, b", "\"tırnaklı\"", "C:\\yol\\dosya", "satır1\nsatır2", "Çağrı İşık ü", "=;#[]", "  baştaki", "@at",
            "",     "PDF:fisler",   "tab\there",      "x=\"y"};
        for (int i = 0; i < values.size(); ++i)
            store.setValue(QStringLiteral("Deger%1").arg(i), values[i]);
        QFile f(store.filePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        QCOMPARE(store.repairIfUnreadable(), QString());
        QVERIFY(!QFile::exists(store.filePath() + ".bozuk"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared byte by byte, so even a rewrite that kept the same values would fail here.
        QCOMPARE(f.readAll(), before);
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(store.value(QStringLiteral("Deger%1").arg(i)), values[i]);
        QVERIFY(store.canWrite());
    }

    void instanceLock()
    {
        TestEnv env;
        const QString dir = env.path("run");
        InstanceLock first("TELVORAZELVAK.EXE", dir);
        QVERIFY(first.tryLock());
        QVERIFY(first.path().endsWith("TELVORAZELVAK.EXE.lock"));
        // Both locks belong to this one process, so the second must be refused even though the
        // holder is the process asking.
        InstanceLock second("TELVORAZELVAK.EXE", dir);
        QVERIFY(!second.tryLock());
    }

    void staleLockIsTakenOver()
    {
        TestEnv env;
        const QString dir = env.path("run");
        QDir().mkpath(dir);
        // A lock left behind by a process that has ended.
        QProcess gone;
        gone.start("sleep", {"30"});
        QVERIFY(gone.waitForStarted());
        // Read while the process still runs: QProcess gives 0 once it has ended.
        const qint64 deadPid = gone.processId();
        gone.kill();
        // Until the ended process has been waited for, its number still exists in the system and
        // would look alive.
        QVERIFY(gone.waitForFinished());
        QFile f(dir + "/TELVORAZELVAK.EXE.lock");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Process number, program name and host, a line each. The host is this machine's, as a
        // process number means nothing on another one.
        f.write(QByteArray::number(deadPid) + "\ntelvorazelvak\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        InstanceLock lock("TELVORAZELVAK.EXE", dir);
        QVERIFY(lock.tryLock());
    }

    // A lock that names no process at all is nobody's: it used to refuse every start until it
    // was deleted by hand.
    void lockNamingNoProcessIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        // False puts content in a file at the lock's path; true makes a folder there, with content
        // in a file inside it unless it is empty.
        QTest::addColumn<bool>("folder");
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("garbage") << QByteArray("\x01\xff zzz\n\n") << false;
        QTest::newRow("no number") << QByteArray("abc\ntelvorazelvak\nhost\n") << false;
        QTest::newRow("empty folder") << QByteArray() << true;
        QTest::newRow("folder with a file") << QByteArray("x") << true;
    }
    void lockNamingNoProcessIsTakenOver()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, folder);
        TestEnv env;
        const QString dir = env.path("run");
        QDir().mkpath(dir);
        const QString lockPath = dir + "/TELVORAZELVAK.EXE.lock";
        if (folder) {
            QVERIFY(QDir().mkpath(lockPath));
            if (!content.isEmpty()) {
                QFile inside(lockPath + "/icerik");
                QVERIFY(inside.open(QIODevice::WriteOnly));
                inside.write(content);
            }
        } else {
            QFile f(lockPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        InstanceLock lock("TELVORAZELVAK.EXE", dir);
        QVERIFY(lock.tryLock());
        // Where a folder stood, a plain file must have taken its place.
        QVERIFY(QFileInfo(lockPath).isFile());
        // It is a working lock again: a second copy is refused.
        InstanceLock second("TELVORAZELVAK.EXE", dir);
        QVERIFY(!second.tryLock());
        // A folder with something in it was moved aside, not deleted.
        if (folder && !content.isEmpty()) {
            // The end of the new name isn't known here, hence the wildcard.
            const QStringList aside = QDir(dir).entryList({"TELVORAZELVAK.EXE.lock.bozuk-*"}, QDir::Dirs);
            QCOMPARE(aside.size(), 1);
            QVERIFY(QFile::exists(dir + "/" + aside.first() + "/icerik"));
        }
    }
};

QTEST_GUILESS_MAIN(TestServices)
#include "tst_services.moc"
