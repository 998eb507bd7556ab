/*
 * Checks the functions that save business settings, the SMS row, the bulk SMS list and the PIN, by
 * calling them directly and then reading the tables with SQL or a Dataset. The common thread is
 * what happens on refusal: a value too long, a capacity of 0 or a missing row must leave the
 * tables as they were, without half a save and without a new row. Each test gets its own database
 * from TestEnv and removes or adds rows first where the case needs it.
 */
#include "BusinessSettings.h"
#include "Clock.h"
#include "DataError.h"
#include "Dataset.h"
#include "SmsSettings.h"
#include "TestEnv.h"
#include "UserPins.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Returns the first column of the first row, or an invalid QVariant when there is no row. That
// converts to an empty text or to 0, so tests that care about a missing row count the rows as
// well.
QVariant stored(Database& db, const QString& sql)
{
    QSqlQuery q = db.select(sql);
    return q.next() ? q.value(0) : QVariant();
}

// Amounts are stored as whole units, 10000 to one, so a capacity of 1000 is 10000000 in the
// column. No row is named in the query, which suits a table that holds a single one.
Money storedCapacity(Database& db)
{
    return Money::fromUnits(stored(db, "SELECT AraKapasite FROM Ureticiler").toLongLong());
}

} // namespace

// The rows the settings windows save, without the windows.
class TestSettingsRows : public QObject
{
    Q_OBJECT
private slots:
    void capacity_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("capacityAfter");
        QTest::addColumn<QString>("minutesAfter");
        // The new database holds 1000 kg and 1 minute a unit.
        QTest::newRow("raised") << "250"
                                << "2" << true << "1250"
                                << "2";
        QTest::newRow("lowered") << "-999,5"
                                 << "3" << true << "0,5"
                                 << "3";
        QTest::newRow("no step: the capacity stays") << ""
                                                     << "4" << true << "1000"
                                                     << "4";
        // 1000 - 1000 is 0, and the capacity has to stay above that. The minutes expected
        // afterwards are the old 1 and not the 5 that was passed, since the two values are saved
        // together or not at all.
        QTest::newRow("lowered to 0: refused, minutes untouched") << "-1000"
                                                                  << "5" << false << "1000"
                                                                  << "1";
        QTest::newRow("lowered below 0: refused") << "-1500"
                                                  << "5" << false << "1000"
                                                  << "1";
    }
    void capacity()
    {
        QFETCH(QString, step);
        QFETCH(QString, minutes);
        QFETCH(bool, saved);
        QFETCH(QString, capacityAfter);
        QFETCH(QString, minutesAfter);
        TestEnv env;
        Database& db = env.model().baglanti();
        // The step starts out absent and is set only for rows that have one, so "no step" reaches
        // saveCapacity as nullopt. Both texts are dereferenced straight after parsing, so each row
        // needs amounts that parse.
        BusinessSettings::CapacityChange change{std::nullopt, *Money::parse(minutes)};
        if (!step.isEmpty())
            change.step = *Money::parse(step);
        // The result carries the new capacity after a save and is empty after a refusal. The
        // tables are then read in both cases, because a refusal must show there too.
        const std::optional<Money> result = BusinessSettings::saveCapacity(db, change);
        QCOMPARE(result.has_value(), saved);
        if (saved)
            QCOMPARE(*result, *Money::parse(capacityAfter));
        QCOMPARE(storedCapacity(db), *Money::parse(capacityAfter));
        QCOMPARE(Money::fromUnits(stored(db, "SELECT kapasiteAdetteSure FROM Ureticiler").toLongLong()),
                 *Money::parse(minutesAfter));
    }

    void profileIsAllOrNothing()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // A second business shows whether the save is limited to row 1. Without that limit its
        // name would be overwritten too.
        db.insert("Ureticiler", {{"UreticiNo", 2}, {"UreticiAdi", "BAŞKA"}});
        BusinessSettings::saveProfile(db, {"ZELVAK İŞLEME", "AYŞE", "0212 555 00 00", "ÇARŞI 1", "a@b.tr", "b.tr"});
        QCOMPARE(stored(db, "SELECT UreticiAdi || '|' || KisiAdi || '|' || TelefonNumarasi || '|' || Adres || '|' || "
                            "EpostaAdresi || '|' || InternetAdresi FROM Ureticiler WHERE UreticiNo = 1")
                     .toString(),
                 QStringLiteral("ZELVAK İŞLEME|AYŞE|0212 555 00 00|ÇARŞI 1|a@b.tr|b.tr"));
        QCOMPARE(stored(db, "SELECT UreticiAdi FROM Ureticiler WHERE UreticiNo = 2").toString(),
                 QStringLiteral("BAŞKA"));

        // A name longer than its column: nothing of the profile is written.
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 BusinessSettings::saveProfile(db, {QString(51, 'A'), "MEHMET", "", "", "", ""}));
        // The contact name was within its limit in the refused call, so finding AYŞE and not
        // MEHMET shows that one bad field holds back the good ones.
        QCOMPARE(stored(db, "SELECT KisiAdi FROM Ureticiler WHERE UreticiNo = 1").toString(), QStringLiteral("AYŞE"));
    }

    void hoursAndSwitches()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        BusinessSettings::saveHours(db, QTime(7, 30), QTime(19, 15));
        // Hours are stored as full timestamps on the fixed day 1899-12-30, so code that reads the
        // column has to take the time part.
        QCOMPARE(stored(db, "SELECT AcilisSaati || ' ' || KapanisSaati FROM Ureticiler").toString(),
                 QStringLiteral("1899-12-30 07:30:00 1899-12-30 19:15:00"));
        // The four values follow the column order of the query below. Just one is false, at the
        // second place, so 1011 also shows two neighbouring switches being swapped there.
        BusinessSettings::saveSwitches(db, {true, false, true, true});
        QCOMPARE(stored(db, "SELECT BirGunSonraRandevu || KapasiteYenile || PazarGunuAktiflik || SiparisNotu "
                            "FROM Ureticiler")
                     .toString(),
                 QStringLiteral("1011"));
    }

    void lostBusinessRowIsTold()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // An empty Filter matches every row, so the table has none left to update.
        db.remove("Ureticiler", Filter());
        try {
            BusinessSettings::saveSwitches(db, {});
            QFAIL("saved into no row");
        } catch (const DataError& e) {
            QCOMPARE(e.message(), QStringLiteral("Ureticiler tablosunda düzenlenecek kayıt yok."));
        }
        // The save must not make up for the lost row by inserting one.
        QCOMPARE(db.count("Ureticiler"), qint64(0));
    }

    void smsRowComesBackInOneTransaction()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        db.remove("SMS_AYARI", Filter());
        SmsAyari s;
        // The row is gone, so save() has to create it before filling it in. The long value makes
        // the second part fail after the first, which is the case a transaction is needed for.
        s.orginator = QString(256, 'X'); // longer than its column
        QVERIFY_THROWS_EXCEPTION(DataError, s.save(env.model()));
        // The refused save did not leave an empty row 1 behind.
        QCOMPARE(db.count("SMS_AYARI"), qint64(0));

        s.orginator = "TELVORA";
        s.kullaniciAdi = "dukkan";
        s.aktif = true;
        s.save(env.model());
        QCOMPARE(db.count("SMS_AYARI"), qint64(1));
        // The row comes back under number 1, with the values of the corrected object and not of
        // the refused attempt.
        QCOMPARE(stored(db, "SELECT NO || ' ' || ORGINATOR || ' ' || API_KUL_ADI || ' ' || AKTIFLIK FROM SMS_AYARI")
                     .toString(),
                 QStringLiteral("1 TELVORA dukkan 1"));
        QCOMPARE(SmsAyari::load(env.model()).orginator, QStringLiteral("TELVORA"));
    }

    void smsSaveDropsAnOpenEdit()
    {
        TestEnv env;
        // A reference to the dataset that the model shares, not a copy. The edit opened on it
        // stands for a window left in the middle of a change.
        Dataset& shared = SmsAyari::row(env.model());
        shared.edit();
        shared.setValue("ORGINATOR", "YARIM");
        SmsAyari s;
        s.orginator = "KAYDEDİLEN";
        s.save(env.model());
        // The unfinished YARIM must be neither saved nor left pending, or a later post on the
        // shared dataset could write it over the new value.
        QVERIFY(!shared.isEditing());
        QCOMPARE(stored(env.model().baglanti(), "SELECT ORGINATOR FROM SMS_AYARI").toString(),
                 QStringLiteral("KAYDEDİLEN"));
    }

    void listRemovalsKeepToWhatIsShown()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        TopluSmsListesi::ekle(db, {{"ALİ VELİ", "0532 111 11 11", ""}, {"AYŞE KARA", "0533", "1"}, {"ALİ CAN", "", ""}},
                              false);
        Dataset list(db, "TopluSMS");
        list.setSort({{"MusteriAdiSoyadi"}});
        list.open();
        // The lower-case "ali" has to find ALİ with its dotted capital, which takes Turkish letter
        // rules. Two of the three names match and AYŞE KARA is hidden.
        list.applyFilter(Filter().contains("MusteriAdiSoyadi", "ali"));
        QCOMPARE(list.recordCount(), 2);
        // cikar takes out one record, leaving 2 of 3 in the table. tumunuCikar then takes out the
        // 1 still shown by the filter, so the hidden AYŞE KARA is what remains.
        QVERIFY(TopluSmsListesi::cikar(list));
        QCOMPARE(db.count("TopluSMS"), qint64(2));
        QCOMPARE(TopluSmsListesi::tumunuCikar(list), 1);
        QCOMPARE(stored(db, "SELECT MusteriAdiSoyadi FROM TopluSMS").toString(), QStringLiteral("AYŞE KARA"));
        // Nothing shown, nothing removed.
        QVERIFY(!TopluSmsListesi::cikar(list));
        QCOMPARE(db.count("TopluSMS"), qint64(1));
    }

    void pinChangeStoresDigestAndMoment()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // The clock stands still during the change so that the stored moment can be compared
        // exactly.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 20), Qt::UTC));
        UserPins::change(db, "4321");
        // Put back before the checks, since a failed one leaves the method and later tests would
        // run on the fixed time.
        Clock::reset();
        Dataset users(db, "Kullanicilar");
        users.open();
        // One record means that the change updated the existing user and did not add another.
        QCOMPARE(users.recordCount(), 1);
        // MD5 of "4321".
        QCOMPARE(users.text("Sifre"), QStringLiteral("d93591bdf7860e1e4ee2fca799911215"));
        QCOMPARE(users.dateTime("OlusturmaTarih"), QDateTime(QDate(2024, 3, 5), QTime(14, 20), Qt::UTC));
    }

    void pinChangeWithoutTheUserRowIsRefused()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        db.remove("Kullanicilar", Filter());
        QVERIFY_THROWS_EXCEPTION(DataError, UserPins::change(db, "4321"));
        // A refused change must not create a user as a side effect.
        QCOMPARE(db.count("Kullanicilar"), qint64(0));
    }
};

// The save functions are exercised without their windows, so a core application is enough and no
// display is needed.
QTEST_GUILESS_MAIN(TestSettingsRows)
#include "tst_settings_rows.moc"
