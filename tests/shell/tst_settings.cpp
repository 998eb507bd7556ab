#include "Numbering.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QFile>
#include <QSettings>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void absentValues()
    {
        TestEnv env;
        for (const SettingDef& def : Settings::catalogue())
            QCOMPARE(Settings::read(def), QString());
        QCOMPARE(Settings::effective(Ayar::TEMA), QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
        QCOMPARE(Settings::effective(Ayar::YazdirmaAdedi), QStringLiteral("1"));
        QCOMPARE(Settings::effective(Ayar::VarsayilanSifre), QStringLiteral("1234"));
        QCOMPARE(Settings::effective(Ayar::NakitSatisFisi), QString());
        // An empty value means the same as an absent one.
        Settings::write(Ayar::YazdirmaAdedi, "");
        QCOMPARE(Settings::effective(Ayar::YazdirmaAdedi), QStringLiteral("1"));
    }

    void keysAndFiles()
    {
        TestEnv env;
        Settings::write(Ayar::YazdirmaAdedi, "2");
        Settings::write(Ayar::SonOlusanBarkod, "70000001");
        QCOMPARE(Settings::read(Ayar::YazdirmaAdedi), QStringLiteral("2"));
        QCOMPARE(Settings::read(Ayar::SonOlusanBarkod), QStringLiteral("70000001"));
        QVERIFY(Settings::filePath().endsWith("DOVRIK/ZELVAK.conf"));
        QVERIFY(Settings::filePath(Ayar::BarcodeKey).endsWith("DOVRIK/TELVORA2_1.conf"));
        QVERIFY(QFile::exists(Settings::filePath(Ayar::BarcodeKey)));
        // Deleting the key resets everything to what an absent value means.
        QVERIFY(QFile::remove(Settings::filePath()));
        QCOMPARE(Settings::read(Ayar::YazdirmaAdedi), QString());
        QCOMPARE(Settings::read(Ayar::SonOlusanBarkod), QStringLiteral("70000001"));
    }

    // A printer or print mode of the till and back-office windows: the barcode key's value first,
    // the settings key's where that is absent.
    void barcodeKeyFirst_data()
    {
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
        const QHash<QString, FallbackSetting> rules{{"FisYazicisi", Ayar::FisYazicisiEitherKey},
                                                    {"CokluOdemeSatisFisi", Ayar::CokluOdemeSatisFisiEitherKey},
                                                    {"BarkodYazicisi", Ayar::BarkodYazicisiEitherKey}};
        const FallbackSetting rule = rules.value(name);
        // The values as another program would have left them in the two files.
        if (!barcodeKey.isEmpty()) {
            QSettings f("DOVRIK", "TELVORA2_1");
            f.setValue(name, barcodeKey);
        }
        if (!settingsKey.isEmpty()) {
            QSettings f("DOVRIK", "ZELVAK");
            f.setValue(name, settingsKey);
        }
        QCOMPARE(QString::fromLatin1(rule.first.name), name);
        QCOMPARE(QString::fromLatin1(rule.first.key), QStringLiteral("TELVORA2_1"));
        QCOMPARE(QString::fromLatin1(rule.then.key), QStringLiteral("ZELVAK"));
        QCOMPARE(Settings::read(rule), read);
    }

    // The design file of the receipt list is read under the barcode key alone.
    void designNameWithoutFallback()
    {
        TestEnv env;
        Settings::write(Ayar::FisTasarim, "ana.tzr");
        QCOMPARE(Settings::read(Ayar::BarcodeKeyFisTasarim), QString());
        Settings::write(Ayar::BarcodeKeyFisTasarim, "liste.tzr");
        QCOMPARE(Settings::read(Ayar::BarcodeKeyFisTasarim), QStringLiteral("liste.tzr"));
        QCOMPARE(Settings::read(Ayar::FisTasarim), QStringLiteral("ana.tzr"));
    }

    void numbering_data()
    {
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
        Settings::write(Ayar::HizmetNo, setting);
        QCOMPARE(nextDocumentNumber(db, Ayar::HizmetNo,
                                    {{"uretim_hizmet", "HizmetNo"}, {"uretim_hizmet_iptal", "HizmetNo"}}),
                 next);
    }

    void numberSettingThatIsNotANumber()
    {
        TestEnv env;
        Settings::write(Ayar::SonSatisNo, "70000O1");
        try {
            nextDocumentNumber(env.model().baglanti(), Ayar::SonSatisNo, {{"Satislar", "SatisNo"}});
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
        QCOMPARE(nextDocumentNumber(db, Ayar::HizmetNo, {{"uretim_hizmet", "HizmetNo"}}), qint64(2147483647));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
