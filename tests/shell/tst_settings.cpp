/*
 * Checks how settings are kept in two files, one per key, how a read falls back to the other key
 * or to a default, and how the next document number follows from a setting and the numbers already
 * in the tables. Each test works in its own TestEnv, writes through Settings, SettingsStore or
 * QSettings and reads the result back, in places by a different route than it was written. The
 * last two tests make writes fail, once through a replaced writer and once on a small mounted file
 * system, and compare the file's bytes before and after.
 */
#include "Numbering.h"
#include "Settings.h"
#include "TestEnv.h"

#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <cerrno>
#include <sys/mount.h>
#include <unistd.h>

namespace {
// Gives an empty array both for an empty file and for one that cannot be opened, so comparing two
// results means something only if the first came from a file with content.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The settings a shop has set: the file a failed write must leave as it was.
void setUpShop()
{
    Settings::write(Ayar::FisYazicisi, "Kasa Yazıcısı");
    Settings::write(Ayar::FisTasarim, "fis.tzr");
    Settings::write(Ayar::TEMA, "GECE");
    Settings::write(Ayar::SonSatisNo, "7000041");
}

// Lists the files in the same folder whose name is the settings file's name, a dot and something
// more: ZELVAK.conf.yeni would match, ZELVAK.conf itself does not.
QStringList leftBeside(const QString& settingsFile)
{
    const QFileInfo f(settingsFile);
    return QDir(f.absolutePath()).entryList({f.fileName() + ".*"}, QDir::Files);
}
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void absentValues()
    {
        TestEnv env;
        // read() reports an absent value as an empty string and leaves defaults to effective(), so
        // code that must know whether anything was set has to ask read().
        for (const SettingDef& def : Settings::catalogue())
            QCOMPARE(Settings::read(def), QString());
        QCOMPARE(Settings::effective(Ayar::TEMA), QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
        QCOMPARE(Settings::effective(Ayar::YazdirmaAdedi), QStringLiteral("1"));
        QCOMPARE(Settings::effective(Ayar::VarsayilanSifre), QStringLiteral("1234"));
        // A setting without a default stays empty through effective() too.
        QCOMPARE(Settings::effective(Ayar::NakitSatisFisi), QString());
        // An empty value means the same as an absent one.
        Settings::write(Ayar::YazdirmaAdedi, "");
        QCOMPARE(Settings::effective(Ayar::YazdirmaAdedi), QStringLiteral("1"));
    }

    void keysAndFiles()
    {
        TestEnv env;
        // These two settings live in different files, YazdirmaAdedi in ZELVAK.conf and
        // SonOlusanBarkod in TELVORA2_1.conf, which is what lets one of them survive the removal
        // further down.
        Settings::write(Ayar::YazdirmaAdedi, "2");
        Settings::write(Ayar::SonOlusanBarkod, "70000001");
        QCOMPARE(Settings::read(Ayar::YazdirmaAdedi), QStringLiteral("2"));
        QCOMPARE(Settings::read(Ayar::SonOlusanBarkod), QStringLiteral("70000001"));
        QVERIFY(Settings::filePath().endsWith("DOVRIK/ZELVAK.conf"));
        QVERIFY(Settings::filePath(Ayar::BarcodeKey).endsWith("DOVRIK/TELVORA2_1.conf"));
        QVERIFY(QFile::exists(Settings::filePath(Ayar::BarcodeKey)));
        // Deleting the key resets everything to what an absent value means.
        QVERIFY(QFile::remove(Settings::filePath()));
        // The read right after the removal must already give the absent value, so an answer
        // remembered from the earlier read would fail here.
        QCOMPARE(Settings::read(Ayar::YazdirmaAdedi), QString());
        QCOMPARE(Settings::read(Ayar::SonOlusanBarkod), QStringLiteral("70000001"));
    }

    // A printer or print mode of the till and back-office windows: the barcode key's value first,
    // the settings key's where that is absent.
    void barcodeKeyFirst_data()
    {
        // An empty column stands for a key that is not written at all. Three names with four rows
        // each give twelve cases, and in "both set" the two values differ so that the winner can
        // be told.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("barcodeKey");
        QTest::addColumn<QString>("settingsKey");
        QTest::addColumn<QString>("read");
        for (const char* name : {"FisYazicisi", "CokluOdemeSatisFisi", "BarkodYazicisi"}) {
            const QString n = QString::fromLatin1(name);
            QTest::addRow("%s: barcode key set", name) << n << "PDF:/tmp/kasa"
                                                       << ""
                                                       << "PDF:/tmp/kasa";
            QTest::addRow("%s: barcode key absent", name) << n << ""
                                                          << "Ana Yazıcı"
                                                          << "Ana Yazıcı";
            QTest::addRow("%s: both set", name) << n << "1"
                                                << "4"
                                                << "1";
            QTest::addRow("%s: neither set", name) << n << ""
                                                   << ""
                                                   << "";
        }
    }

    void barcodeKeyFirst()
    {
        QFETCH(QString, name);
        QFETCH(QString, barcodeKey);
        QFETCH(QString, settingsKey);
        QFETCH(QString, read);
        TestEnv env;
        // The rows carry names as text, so this table leads from a name to the rule under test. A
        // name added to the rows needs an entry here as well, since value() answers an unknown
        // name with a default-constructed rule.
        const QHash<QString, FallbackSetting> rules{{"FisYazicisi", Ayar::FisYazicisiEitherKey},
                                                    {"CokluOdemeSatisFisi", Ayar::CokluOdemeSatisFisiEitherKey},
                                                    {"BarkodYazicisi", Ayar::BarkodYazicisiEitherKey}};
        const FallbackSetting rule = rules.value(name);
        // The values as another program would have left them in the two files.
        if (!barcodeKey.isEmpty()) {
            // QSettings writes its values out when it is destroyed at the end of this block, so
            // the file is complete before Settings::read looks at it.
            QSettings f("DOVRIK", "TELVORA2_1");
            f.setValue(name, barcodeKey);
        }
        if (!settingsKey.isEmpty()) {
            QSettings f("DOVRIK", "ZELVAK");
            f.setValue(name, settingsKey);
        }
        // The rule is checked besides its result, because with just one key set a rule with its
        // two keys swapped would still read the right value.
        QCOMPARE(QString::fromLatin1(rule.first.name), name);
        QCOMPARE(QString::fromLatin1(rule.first.key), QStringLiteral("TELVORA2_1"));
        QCOMPARE(QString::fromLatin1(rule.then.key), QStringLiteral("ZELVAK"));
        QCOMPARE(Settings::read(rule), read);
    }

    // The design file of the receipt list is read under the barcode key alone.
    void designNameWithoutFallback()
    {
        TestEnv env;
        // Puts a value under the settings key first: if the barcode key's setting had a fallback,
        // the next read would return ana.tzr instead of nothing.
        Settings::write(Ayar::FisTasarim, "ana.tzr");
        QCOMPARE(Settings::read(Ayar::BarcodeKeyFisTasarim), QString());
        Settings::write(Ayar::BarcodeKeyFisTasarim, "liste.tzr");
        QCOMPARE(Settings::read(Ayar::BarcodeKeyFisTasarim), QStringLiteral("liste.tzr"));
        QCOMPARE(Settings::read(Ayar::FisTasarim), QStringLiteral("ana.tzr"));
    }

    void numbering_data()
    {
        // The expected number is one above the largest of the setting, the stored orders and the
        // cancelled ones. Setting 7000003, order 7000002 and cancelled 7000009 give 7000010. With
        // none of the three present the numbering starts at 7000001.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QList<qint64>>("orders");
        QTest::addColumn<QList<qint64>>("cancelled");
        QTest::addColumn<qint64>("next");
        QTest::newRow("first order") << "" << QList<qint64>{} << QList<qint64>{} << qint64(7000001);
        QTest::newRow("from the setting") << "7000041" << QList<qint64>{7000001} << QList<qint64>{} << qint64(7000042);
        QTest::newRow("setting lost") << "" << QList<qint64>{7000001, 7000007} << QList<qint64>{} << qint64(7000008);
        QTest::newRow("cancelled numbers count")
            << "7000003" << QList<qint64>{7000002} << QList<qint64>{7000009} << qint64(7000010);
        QTest::newRow("setting reset below stored")
            << "1" << QList<qint64>{7000005} << QList<qint64>{} << qint64(7000006);
    }
    void numbering()
    {
        QFETCH(QString, setting);
        QFETCH(QList<qint64>, orders);
        QFETCH(QList<qint64>, cancelled);
        QFETCH(qint64, next);
        TestEnv env;
        Database& db = env.model().baglanti();
        for (qint64 n : orders)
            db.insert("uretim_hizmet", {{"HizmetNo", n}});
        for (qint64 n : cancelled)
            db.insert("uretim_hizmet_iptal", {{"HizmetNo", n}});
        // Written even when the row's setting is empty, because an empty value counts as absent.
        // That covers both the first order and the lost setting.
        Settings::write(Ayar::HizmetNo, setting);
        QCOMPARE(nextDocumentNumber(db, Ayar::HizmetNo,
                                    {{"uretim_hizmet", "HizmetNo"}, {"uretim_hizmet_iptal", "HizmetNo"}}),
                 next);
    }

    void numberSettingThatIsNotANumber()
    {
        TestEnv env;
        // The sixth character is the letter O, not a zero. Taking the leading digits or treating
        // the value as 0 would hide the damage and could hand out a number already used.
        Settings::write(Ayar::SonSatisNo, "70000O1");
        try {
            nextDocumentNumber(env.model().baglanti(), Ayar::SonSatisNo, {{"Satislar", "SatisNo"}});
            // QFAIL does not raise a DataError, so the catch below cannot swallow it.
            QFAIL("a broken number setting was accepted");
        } catch (const DataError& e) {
            QVERIFY(e.message().contains("SonSatisNo"));
        }
    }

    // A remembered number whose next one no longer fits the column is refused naming the
    // setting (it was a column message about 10000000000000 before), and the setting stays.
    void numberSettingBeyondTheColumn()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        db.insert("uretim_hizmet", {{"HizmetNo", 7000001}});
        // One more than this is 10000000000000. The order stored above is far smaller, so the
        // setting decides the next number and is the thing the message has to name.
        Settings::write(Ayar::HizmetNo, "9999999999999");
        try {
            nextDocumentNumber(db, Ayar::HizmetNo,
                               {{"uretim_hizmet", "HizmetNo"}, {"uretim_hizmet_iptal", "HizmetNo"}});
            QFAIL("a number beyond the column was handed out");
        } catch (const DataError& e) {
            QVERIFY2(e.message().startsWith("HizmetNo ayarı çok büyük: \"9999999999999\""), qPrintable(e.message()));
        }
        QCOMPARE(Settings::read(Ayar::HizmetNo), QStringLiteral("9999999999999"));
        // The last number that still fits is handed out.
        Settings::write(Ayar::HizmetNo, "2147483646");
        // 2147483646 + 1 is 2147483647, the largest signed 32-bit number, so the limit itself is
        // still allowed and only what lies above it is refused.
        QCOMPARE(nextDocumentNumber(db, Ayar::HizmetNo, {{"uretim_hizmet", "HizmetNo"}}), qint64(2147483647));
    }

    // What a value holds is what reads back, through the store and through QSettings itself, and
    // the lines of another program's values stay as they were.
    void valuesReadBack_data()
    {
        // Most of these values have a special meaning in the INI format if they are written
        // without quoting or escaping, so a writer that just puts key=value on a line would fail
        // several rows.
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "Kasa";
        QTest::newRow("Turkish letters") << "AÇIKYEŞİLBEYAZ (internal)";
        QTest::newRow("empty") << "";
        // Unquoted, QSettings would read this as a list of two strings, and toString() on such a
        // list is empty.
        QTest::newRow("comma") << "A4, yatay";
        QTest::newRow("semicolon and equals") << "a;b=c";
        QTest::newRow("quotes and backslash") << "\"PDF:\\\\sunucu\\fis\"";
        QTest::newRow("outer blanks") << "  iki  ";
        // QSettings marks typed values with a leading @, so a plain text that begins with one has
        // to be escaped to come back as text.
        QTest::newRow("at sign first") << "@String(x)";
        QTest::newRow("line break and tab") << "bir\niki\tüç";
        QTest::newRow("a path") << "/home/kasa/Belgeler/fiş tasarımı.tzr";
    }
    void valuesReadBack()
    {
        QFETCH(QString, value);
        TestEnv env;
        {
            // The block ends the object's life, which flushes these entries to the file before the
            // store rewrites it. They cover a list and a key inside a section, two forms the store
            // does not write in this test.
            QSettings other("DOVRIK", "ZELVAK");
            other.setValue("Liste", QStringList{"a", "b"});
            other.setValue("Pencere/Boyut", "1024");
        }
        // The first write makes the line exist, so the second has to replace it. The later write
        // of another setting then makes the store carry the tested value over unchanged.
        Settings::write(Ayar::FisYazicisi, "eski");
        Settings::write(Ayar::FisYazicisi, value);
        Settings::write(Ayar::YazdirmaAdedi, "2");
        QCOMPARE(Settings::read(Ayar::FisYazicisi), value);
        // Created after the writes so that it loads the file as it is now, with Qt's own parser as
        // the judge of what was written.
        QSettings direct("DOVRIK", "ZELVAK");
        QCOMPARE(direct.value("FisYazicisi").toString(), value);
        QCOMPARE(direct.value("Liste").toStringList(), (QStringList{"a", "b"}));
        QCOMPARE(direct.value("Pencere/Boyut").toString(), QStringLiteral("1024"));
        Settings::remove(Ayar::FisYazicisi);
        // Asks the store itself, because read() gives an empty string both for a removed key and
        // for one that is present but empty.
        QVERIFY(!SettingsStore("ZELVAK").contains("FisYazicisi"));
        QCOMPARE(Settings::read(Ayar::YazdirmaAdedi), QStringLiteral("2"));
        QVERIFY(leftBeside(Settings::filePath()).filter(".yeni").isEmpty());
    }

    // A disk that fills while the new file is written: the write is told, the old file stays
    // byte for byte and its settings are the ones in force; nothing is left beside it.
    void fullDiskKeepsTheOldFile_data()
    {
        // Zero and above is a number of bytes. The negative values are markers the test turns into
        // sizes once it knows how long the file is: -2 for half of it, -1 for one byte less than
        // all.
        QTest::addColumn<qint64>("room");
        QTest::newRow("no room at all") << qint64(0);
        QTest::newRow("one byte") << qint64(1);
        QTest::newRow("half the file") << qint64(-2);
        QTest::newRow("all but the last byte") << qint64(-1);
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(qint64, room);
        TestEnv env;
        setUpShop();
        const QByteArray before = bytesOf(Settings::filePath());
        const qint64 size = before.size();
        // The new number has as many digits as the old, so the new content should be as long as
        // the file on disk, and one byte less than that must not be enough.
        qint64 left = room == -2 ? size / 2 : room == -1 ? size - 1 : room;
        // Behaves like a disk with `left` bytes free. With one byte of room the first call writes
        // 1 and returns 1, and the next returns -1 with ENOSPC, so the store has to go on after a
        // short write and notice the failure that follows.
        SettingsStore::setWriter([&left](int fd, const char* data, qint64 n) -> qint64 {
            if (left <= 0) {
                errno = ENOSPC;
                return -1;
            }
            const qint64 w = ::write(fd, data, size_t(std::min(n, left)));
            left -= w;
            return w;
        });
        QString told;
        try {
            Settings::write(Ayar::SonSatisNo, "7000042");
        } catch (const StorageFault& e) {
            told = e.message();
        }
        // Restored before the first check, because a failed check leaves the method at once and
        // the writer holds a reference to the local `left`.
        SettingsStore::setWriter({});
        QVERIFY2(told.startsWith("Ayarlar kaydedilemedi: " + Settings::filePath() + " (diskte yer kalmadı)"),
                 qPrintable(told));
        QCOMPARE(bytesOf(Settings::filePath()), before);
        QCOMPARE(Settings::read(Ayar::SonSatisNo), QStringLiteral("7000041"));
        QCOMPARE(Settings::read(Ayar::FisYazicisi), QStringLiteral("Kasa Yazıcısı"));
        QCOMPARE(leftBeside(Settings::filePath()), QStringList());
        // With room again the next write goes through.
        Settings::write(Ayar::SonSatisNo, "7000042");
        QCOMPARE(Settings::read(Ayar::SonSatisNo), QStringLiteral("7000042"));
    }

    // The same on a real file system of 64 kB filled to each level in turn: every write either
    // holds or is told, and the file is never empty or short.
    void smallFileSystemFilledInTurn()
    {
        TestEnv env;
        const QString mountPoint = env.path("klein");
        QVERIFY(QDir().mkpath(mountPoint));
        // Mounting needs privileges an ordinary user usually lacks, so the test is skipped there
        // rather than failed.
        if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("no small file system can be mounted here");
        // Runs on every way out of the method, including a failed check, and before `env` is
        // destroyed. MNT_DETACH takes the mount away even if a file on it is still open.
        const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH); });
        // The path applies to QSettings objects created afterwards, so it has to be set before the
        // first value is stored. The check on `file` below makes sure that it took effect.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mountPoint);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mountPoint);
        // A shop's file of a few kilobytes.
        for (int i = 0; i < 40; ++i)
            SettingsStore("ZELVAK").setValue(QStringLiteral("Tasarim%1").arg(i), QString(40, QLatin1Char('x')));
        setUpShop();
        const QString file = Settings::filePath();
        QVERIFY(file.startsWith(mountPoint));
        int told = 0;
        int held = 0;
        // The filler grows by 1 kB a turn. At 40 kB there is ample room for another copy of the
        // settings, at 64 kB the filler cannot even fit beside the settings file, so the run
        // passes through the point where writes begin to fail.
        for (int fill = 40; fill <= 64; ++fill) {
            QFile::remove(mountPoint + "/dolu");
            QFile filler(mountPoint + "/dolu");
            QVERIFY(filler.open(QIODevice::WriteOnly));
            filler.write(QByteArray(fill * 1024, 'x'));
            filler.close();
            const QByteArray before = bytesOf(file);
            const QString last = Settings::read(Ayar::SonSatisNo);
            // Counts on from what is stored, not from the loop counter, so a refused turn tries
            // the same number again in the next one.
            const QString next = QString::number(last.toLongLong() + 1);
            try {
                Settings::write(Ayar::SonSatisNo, next);
                ++held;
                QCOMPARE(Settings::read(Ayar::SonSatisNo), next);
            } catch (const StorageFault& e) {
                ++told;
                QVERIFY2(e.message().startsWith("Ayarlar kaydedilemedi: "), qPrintable(e.message()));
                QCOMPARE(bytesOf(file), before);
                QCOMPARE(Settings::read(Ayar::SonSatisNo), last);
            }
            QCOMPARE(Settings::read(Ayar::FisTasarim), QStringLiteral("fis.tzr"));
            // Reads one of the forty long entries with a fresh QSettings, so a file cut short is
            // noticed even where the store itself would not complain.
            QCOMPARE(QSettings(file, QSettings::IniFormat).value("Tasarim39").toString(), QString(40, 'x'));
        }
        // Both outcomes must have occurred. Otherwise the sizes no longer straddle the limit and
        // the loop has proved nothing about one of them.
        QVERIFY(held > 0);
        QVERIFY(told > 0);
    }
};

// Nothing here needs a window, so the test runs on a core application without a display. The moc
// file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
