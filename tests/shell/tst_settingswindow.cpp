/*
 * Drives the settings window as a user would, through its boxes, lists and buttons, and compares
 * the message shown, the window's own display and what ended up in the database or the settings
 * file. A Fixture prepares the rows, printers and design files, open() then brings up the main
 * window and the settings window on top of it, and the test presses buttons by object name. Since
 * the window loads its values while opening, whatever a test wants to see loaded has to be stored
 * before open(). The layout test measures the window on the current screen and not its behaviour.
 */
#include "Messages.h"
#include "ReportOutput.h"
#include "Settings.h"
#include "ShellWindows.h"
#include "TrText.h"
#include "UnitGUVENLIK.h"
#include "UnitIsYeriAyari.h"
#include "Windows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTimeEdit>

namespace {

// Besides being compared with what is shown, this text tells capacitySave and hoursSave whether a
// row expects a save or a refusal.
const QString Saved = QStringLiteral("İşleminiz Başarılı Bir Şekilde Kaydedilmiştir.");

// The main window with its settings entry, on a test database in its own working folder (the
// design files are listed from there), and a printer list of `printers` plus the PDF folder.
struct Fixture
{
    // Declared first so that it is destroyed last: the windows below use its model and database up
    // to their own end.
    TestEnv env;
    std::unique_ptr<TMdiForm> main;
    // Turns null by itself when the window is deleted, which the destructor and
    // closingSavesNothing depend on.
    QPointer<TFormIsYeriAyari> w;
    // Initialised before the constructor body runs, so it still holds the folder from before the
    // change to "work".
    QString previousDir = QDir::currentPath();

    // An empty list means a machine without printers, not the machine's real ones. Those come back
    // when the destructor passes nullopt.
    explicit Fixture(const QStringList& printers = {})
    {
        QDir().mkpath(env.path("work"));
        QDir::setCurrent(env.path("work"));
        ReportOutput::setSystemPrinters(printers);
        env.model();
    }
    // The settings window goes before the main window it was opened from, and the database after
    // both. A check that fails in the middle of a test still ends here, so the process-wide
    // printer list and current folder do not leak into the next test.
    ~Fixture()
    {
        if (w)
            w->close();
        // No event loop runs between the steps of a test, so deletions asked for with deleteLater
        // would stay pending. This carries them out while the main window still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        ReportOutput::setSystemPrinters(std::nullopt);
        QDir::setCurrent(previousDir);
    }
    Database& db() { return env.model().baglanti(); }
    // Limited to row 1, so tests that add a second business can change the first without touching
    // it.
    void setRow(const RowValues& values) { db().update("Ureticiler", values, Filter().eq("UreticiNo", 1)); }
    QString pdf() { return TFormIsYeriAyari::pdfPrinterName(env.model()); }

    // The order matters: the main window has to exist before `beforeOpening` can disturb what the
    // windows share, and that has to happen before the settings window loads its values.
    void open(const std::function<void()>& beforeOpening = {})
    {
        main = openMainWindow(env);
        main->loginWindow()->close();
        // Enabled by hand after the login window is closed, so when opening() later finds the main
        // window disabled, that is the work of the settings window.
        main->setEnabled(true);
        if (beforeOpening)
            beforeOpening();
        registerShellWindows();
        main->openRegistered("N2");
        // The window is not handed back by openRegistered, so it is looked up among the top-level
        // widgets. One that is hidden does not count.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TFormIsYeriAyari*>(top); s && s->isVisible())
                w = s;
        QVERIFY(w);
    }
    // Finds a child of the settings window by object name, as a plain QWidget unless a type is
    // given. It works only after open(), as do edit(), list() and press().
    template <typename T = QWidget> T* c(const char* name) { return child<T>(w, name); }
    QLineEdit* edit(const char* name) { return c<QLineEdit>(name); }
    QComboBox* list(const char* name) { return c<QComboBox>(name); }
    void press(const char* name) { click(w, name); }

    // Asks the database and not the window, so a value that is merely displayed but not saved is
    // noticed. A NULL comes back as an empty text.
    QString text(const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Ureticiler WHERE UreticiNo = 1").arg(column)).toString();
    }
    // Amount columns hold whole units, 10000 to one: a stored 12000000 is a capacity of 1200.
    Money money(const char* column)
    {
        return Money::fromUnits(
            db().scalar(QStringLiteral("SELECT %1 FROM Ureticiler WHERE UreticiNo = 1").arg(column)).toLongLong());
    }
};

// The five sale types that have a print mode of their own. printModes goes through this list to
// make sure that saving one leaves the other four alone, so a new type has to be added here to be
// covered.
const QList<const SettingDef*>& printModeSettings()
{
    static const QList<const SettingDef*> defs{&Ayar::NakitSatisFisi, &Ayar::KrediKartSatisFisi,
                                               &Ayar::VeresiyeSatisFisi, &Ayar::CokluOdemeSatisFisi,
                                               &Ayar::TamamlaSatisFisi};
    return defs;
}

const SettingDef& printModeSetting(const QString& name)
{
    // Names are compared as text because the data rows hold the setting's name, from which the
    // names of its buttons are built as well.
    for (const SettingDef* d : printModeSettings())
        if (name == QLatin1String(d->name))
            return *d;
    // Ends the whole run, so a mistyped name in the data is not mistaken for a failing window. It
    // does not return, which is why no value follows.
    qFatal("no print mode %s", qPrintable(name));
}

} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT
private slots:
    void opening()
    {
        Fixture f;
        // A second business, so that the window has a wrong row it could show or save.
        f.db().insert("Ureticiler", {{"UreticiNo", 2}, {"UreticiAdi", "ŞUBE"}});
        f.setRow({{"KisiAdi", "Ayşe Işık"},
                  {"TelefonNumarasi", "05321234567"},
                  {"Adres", "Çarşı Cd. 4"},
                  {"EpostaAdresi", "a@b.tr"},
                  {"InternetAdresi", "telvora.tr"},
                  {"SonRandevuTarihi", QDateTime(QDate(2024, 1, 20), QTime(0, 0))},
                  {"SonRandevuSaati", QTime(14, 30)},
                  {"AcilisSaati", QTime(8, 30)},
                  {"KapanisSaati", QTime(18, 0)},
                  {"kapasiteAdetteSure", QVariant::fromValue(Money::cents(150))},
                  {"BirGunSonraRandevu", 1},
                  {"PazarGunuAktiflik", 0},
                  {"SiparisNotu", 1}});
        // Another window left the shared dataset on another row: the window still shows row 1.
        f.open([&] { f.env.model().dataset("tableUreticiler").applyFilter(Filter().eq("UreticiNo", 2)); });
        QCOMPARE(f.w->windowTitle(), QStringLiteral("Genel Ayarlar"));
        // The main window is blocked while the settings are open. switchesSave and
        // closingSavesNothing check that it is released on closing.
        QVERIFY(!f.main->isEnabled());
        // Amounts appear with a decimal comma and without trailing zeros, so the stored 1,50 is
        // shown as 1,5. The number of copies shows its default 1 because nothing was set, and the
        // two step boxes start empty.
        const QList<QPair<const char*, QString>> boxes{{"editIsYeriAdi", "TELVORA"},
                                                       {"editYetkiliAdi", "Ayşe Işık"},
                                                       {"editTelefonNo", "05321234567"},
                                                       {"editAdres", "Çarşı Cd. 4"},
                                                       {"editEposta", "a@b.tr"},
                                                       {"editWebSite", "telvora.tr"},
                                                       {"editGecenSure", "1,5"},
                                                       {"editGuncelKapasite", "1000"},
                                                       {"editYazdirmaAdedi", "1"},
                                                       {"editArtir", ""},
                                                       {"editDusur", ""}};
        for (const auto& [name, value] : boxes)
            QCOMPARE(f.edit(name)->text(), value);
        // The date and the time come from two columns and are joined for display.
        QCOMPARE(f.c<QLabel>("labelSonRandevu")->text(), QStringLiteral("En Son Verilen Randevu : 20.01.2024 14:30"));
        // 570 minutes over a capacity of 1000.
        QCOMPARE(f.c<QLabel>("labelOzet")->text(),
                 QStringLiteral("Randevu aralığı 9 saat; Kapasite adedince 0,57 dk oluyor."));
        QVERIFY(f.c<QCheckBox>("chkBirGunSonraRandevu")->isChecked());
        // This switch is loaded but not shown. It has to hold the stored value all the same,
        // because saving the switches writes it back.
        QVERIFY(f.c<QCheckBox>("chkKapasiteYenile")->isChecked());
        QVERIFY(f.c<QCheckBox>("chkKapasiteYenile")->isHidden());
        QVERIFY(!f.c<QCheckBox>("chkPazarGunuAktiflik")->isChecked());
        QVERIFY(f.c<QCheckBox>("chkSiparisNotu")->isChecked());
        QCOMPARE(f.c<QTimeEdit>("timeBaslangic")->time(), QTime(8, 30));
        QCOMPARE(f.c<QTimeEdit>("timeBitis")->time(), QTime(18, 0));
        // The capacity is changed by a step up or down and never typed in directly.
        QVERIFY(f.edit("editGuncelKapasite")->isReadOnly());
        QCOMPARE(f.edit("editGecenSure")->toolTip(), QStringLiteral("Tahmini hazırlama süreyi belirlemek için."));
    }

    void currentCapacityAndSummary_data()
    {
        QTest::addColumn<int>("renewed");
        QTest::addColumn<Money>("ara");
        QTest::addColumn<Money>("sonuc");
        QTest::addColumn<Money>("toplam");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("summary");
        // With daily renewal the current capacity is AraKapasite. The day in the new database runs
        // from 8 to 18, which is 600 minutes, and 600 / 1200 is 0,5 minutes a unit.
        QTest::newRow("renewed daily") << 1 << Money::fromInt(1200) << Money() << Money() << "1200"
                                       << "Randevu aralığı 10 saat; Kapasite adedince 0,5 dk oluyor.";
        // Without renewal the capacity is SonucKapasite less ToplamKapasite, here 700 - 400 = 300,
        // and AraKapasite is ignored. 600 / 300 gives 2 minutes.
        QTest::newRow("not renewed: result less total")
            << 0 << Money::fromInt(1200) << Money::fromInt(700) << Money::fromInt(400) << "300"
            << "Randevu aralığı 10 saat; Kapasite adedince 2 dk oluyor.";
        // 75000 units are 7,5, and 600 / 7,5 is 80.
        QTest::newRow("decimal capacity") << 1 << Money::fromUnits(75000) << Money() << Money() << "7,5"
                                          << "Randevu aralığı 10 saat; Kapasite adedince 80 dk oluyor.";
        // 500 - 500 is 0. The summary then explains in words why there is no figure, where a
        // division would have no result.
        QTest::newRow("capacity 0 is not divided by")
            << 0 << Money::fromInt(1000) << Money::fromInt(500) << Money::fromInt(500) << "0"
            << "Randevu aralığı 10 saat; kapasite 0 veya daha az olduğundan adet süresi hesaplanamıyor.";
    }
    void currentCapacityAndSummary()
    {
        QFETCH(int, renewed);
        QFETCH(Money, ara);
        QFETCH(Money, sonuc);
        QFETCH(Money, toplam);
        QFETCH(QString, shown);
        QFETCH(QString, summary);
        Fixture f;
        // Has to come before open(), as the window works out capacity and summary from the row
        // while it loads.
        f.setRow({{"KapasiteYenile", renewed},
                  {"AraKapasite", QVariant::fromValue(ara)},
                  {"SonucKapasite", QVariant::fromValue(sonuc)},
                  {"ToplamKapasite", QVariant::fromValue(toplam)}});
        f.open();
        QCOMPARE(f.edit("editGuncelKapasite")->text(), shown);
        QCOMPARE(f.c<QLabel>("labelOzet")->text(), summary);
    }

    void noOpeningHourLeavesSummaryEmpty()
    {
        Fixture f;
        // NULL in all three columns. The time boxes cannot be empty and fall back to midnight, so
        // the summary must go by the missing value and not by the 00:00 on display, which would
        // read as a day of 0 hours.
        f.setRow({{"AcilisSaati", QVariant()}, {"KapanisSaati", QVariant()}, {"kapasiteAdetteSure", QVariant()}});
        f.open();
        QCOMPARE(f.c<QLabel>("labelOzet")->text(), QString());
        QCOMPARE(f.c<QTimeEdit>("timeBaslangic")->time(), QTime(0, 0));
        QCOMPARE(f.edit("editGecenSure")->text(), QString());
        QCOMPARE(f.c<QLabel>("labelSonRandevu")->text(), QStringLiteral("En Son Verilen Randevu : "));
    }

    void profileSave()
    {
        Fixture f;
        f.db().insert("Ureticiler", {{"UreticiNo", 2}, {"UreticiAdi", "ŞUBE"}});
        // The shared dataset is left on row 2, so a save that wrote to its current record would
        // rename the branch instead of the business.
        f.open([&] { f.env.model().dataset("tableUreticiler").applyFilter(Filter().eq("UreticiNo", 2)); });
        const QList<QPair<const char*, const char*>> values{
            {"editIsYeriAdi", "ÇİFTÇİ ZELVAK"}, {"editYetkiliAdi", "İlker Işık"},  {"editTelefonNo", "02121112233"},
            {"editAdres", "Köy yolu 1"},        {"editEposta", "bilgi@ciftci.tr"}, {"editWebSite", "ciftci.tr"}};
        for (const auto& [name, value] : values)
            f.edit(name)->setText(QString::fromUtf8(value));
        f.press("btnProfilKaydet");
        QCOMPARE(Messages::lastText(), QStringLiteral("Bilgileriniz Başarılı Bir Şekilde Güncellenmiştir."));
        QCOMPARE(f.text("UreticiAdi"), QStringLiteral("ÇİFTÇİ ZELVAK"));
        QCOMPARE(f.text("KisiAdi"), QStringLiteral("İlker Işık"));
        QCOMPARE(f.text("TelefonNumarasi"), QStringLiteral("02121112233"));
        QCOMPARE(f.text("Adres"), QStringLiteral("Köy yolu 1"));
        QCOMPARE(f.text("EpostaAdresi"), QStringLiteral("bilgi@ciftci.tr"));
        QCOMPARE(f.text("InternetAdresi"), QStringLiteral("ciftci.tr"));
        QCOMPARE(f.db().scalar("SELECT UreticiAdi FROM Ureticiler WHERE UreticiNo = 2").toString(),
                 QStringLiteral("ŞUBE"));
        // The main window shows the new name at once, without being opened again.
        QCOMPARE(child<QLabel>(f.main.get(), "sLabelFX2")->text(), QStringLiteral("ÇİFTÇİ ZELVAK"));
        // The boxes take no more than the columns hold.
        f.edit("editTelefonNo")->setText(QString(40, QLatin1Char('5')));
        // setText cuts a text to the box's maximum length, so 40 digits become 30 and never reach
        // the column's limit as an error.
        QCOMPARE(f.edit("editTelefonNo")->text().size(), 30);
    }

    void capacitySave_data()
    {
        QTest::addColumn<QString>("up");
        QTest::addColumn<QString>("down");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Money>("capacity");
        QTest::addColumn<Money>("storedMinutes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("summary");
        const QString refused = "Kapasite 0 veya daha az olamaz. Hiçbir değişiklik kaydedilmedi.";
        const QString both = "Lütfen Sadece Bir değer giriniz. Hem Artırma Hem Düşürme yapamazsınız.";
        const QString noMinutes = "Geçen Süre için Lütfen Önce Bir değer giriniz.";
        // The summary of the untouched database: 600 minutes over a capacity of 1000. Rows that
        // leave the capacity alone expect it unchanged.
        const QString before = "Randevu aralığı 10 saat; Kapasite adedince 0,6 dk oluyor.";
        QTest::newRow("up 200") << "200"
                                << ""
                                << "2" << Saved << Money::fromInt(1200) << Money::fromInt(2) << "1200"
                                << "Randevu aralığı 10 saat; Kapasite adedince 0,5 dk oluyor.";
        // 1000 + 12,5 is 1012,5, or 10125000 units. 600 / 1012,5 does not come out even, so this
        // row also pins down how many digits the summary shows.
        QTest::newRow("up 12,5") << "12,5"
                                 << ""
                                 << "1" << Saved << Money::fromUnits(10125000) << Money::fromInt(1) << "1012,5"
                                 << "Randevu aralığı 10 saat; Kapasite adedince 0,592592592592593 dk oluyor.";
        // 1000 - 999,5 leaves 0,5, which is small but above 0 and therefore accepted. 600 / 0,5 is
        // 1200 minutes.
        QTest::newRow("down to 0,5") << ""
                                     << "999,5"
                                     << "1,25" << Saved << Money::cents(50) << Money::cents(125) << "0,5"
                                     << "Randevu aralığı 10 saat; Kapasite adedince 1200 dk oluyor.";
        // Exactly 0 is refused just like a negative result, and the 3 minutes typed beside the
        // step are not stored either.
        QTest::newRow("down to 0 is refused")
            << ""
            << "1000"
            << "3" << refused << Money::fromInt(1000) << Money::fromInt(1) << "1000" << before;
        QTest::newRow("down below 0 is refused")
            << ""
            << "1500"
            << "3" << refused << Money::fromInt(1000) << Money::fromInt(1) << "1000" << before;
        // Without a step the minutes are saved on their own. The summary stays as it was because
        // it is worked out from the hours and the capacity, not from this value.
        QTest::newRow("minutes alone") << ""
                                       << ""
                                       << "4" << Saved << Money::fromInt(1000) << Money::fromInt(4) << "1000" << before;
        // Equal steps would cancel out to no change, yet the window refuses two filled boxes
        // instead of adding them up.
        QTest::newRow("both steps") << "5"
                                    << "5"
                                    << "4" << both << Money::fromInt(1000) << Money::fromInt(1) << "1000" << before;
        // The step would be valid by itself, but with the minutes missing nothing is saved.
        QTest::newRow("no minutes") << "5"
                                    << ""
                                    << "" << noMinutes << Money::fromInt(1000) << Money::fromInt(1) << "1000" << before;
    }
    void capacitySave()
    {
        QFETCH(QString, up);
        QFETCH(QString, down);
        QFETCH(QString, minutes);
        QFETCH(QString, message);
        QFETCH(Money, capacity);
        QFETCH(Money, storedMinutes);
        QFETCH(QString, shown);
        QFETCH(QString, summary);
        Fixture f;
        f.open();
        QCOMPARE(f.c<QLabel>("labelOzet")->text(),
                 QStringLiteral("Randevu aralığı 10 saat; Kapasite adedince 0,6 dk oluyor."));
        f.edit("editArtir")->setText(up);
        f.edit("editDusur")->setText(down);
        f.edit("editGecenSure")->setText(minutes);
        // Clears what was shown earlier, so the count below covers this one press. A save that
        // reports twice, or a refusal followed by the success text, fails there.
        Messages::clearShown();
        f.press("Button1");
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::lastText(), message);
        QCOMPARE(f.money("AraKapasite"), capacity);
        QCOMPARE(f.money("kapasiteAdetteSure"), storedMinutes);
        // The display is checked apart from the database: after a save it must follow the new
        // value, after a refusal it must still show the old one.
        QCOMPARE(f.edit("editGuncelKapasite")->text(), shown);
        QCOMPARE(f.c<QLabel>("labelOzet")->text(), summary);
        // The step boxes are emptied only by a save.
        QCOMPARE(f.edit("editArtir")->text(), message == Saved ? QString() : up);
        QCOMPARE(f.edit("editDusur")->text(), message == Saved ? QString() : down);
    }

    void capacityBoxesTakeAmountsOnly()
    {
        Fixture f;
        f.open();
        QLineEdit* up = f.edit("editArtir");
        up->setFocus();
        // Typed key by key, since setText would bypass a check made on typing. The comma at the
        // start is refused, 1 and 2 are taken, the letter is refused, the second comma and the 5
        // are taken and the minus is refused, which leaves 12,5.
        QTest::keyClicks(up, ",12a,5-");
        QCOMPARE(up->text(), QStringLiteral("12,5"));
        QTest::keyClicks(f.edit("editGecenSure"), "x3");
        // The box already held the stored 1, so the accepted 3 is added behind it.
        QCOMPARE(f.edit("editGecenSure")->text(), QStringLiteral("13"));
    }

    void hoursSave_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedFrom");
        QTest::addColumn<QString>("summary");
        // 9:00 to 17:30 is 510 minutes. The summary names whole hours only, 8, but divides the
        // full minutes: 510 / 1000 is 0,51.
        QTest::newRow("saved") << QTime(9, 0) << QTime(17, 30) << Saved << "1899-12-30 09:00:00"
                               << "Randevu aralığı 8 saat; Kapasite adedince 0,51 dk oluyor.";
        // Equal times are allowed and give a day of 0 minutes. Just a start later than the end is
        // refused, which the next row tests with a single minute.
        QTest::newRow("equal times") << QTime(12, 0) << QTime(12, 0) << Saved << "1899-12-30 12:00:00"
                                     << "Randevu aralığı 0 saat; Kapasite adedince 0 dk oluyor.";
        QTest::newRow("start after end")
            << QTime(18, 1) << QTime(18, 0)
            << "Başlangıç saati Bitiş saatinden sonra olamaz. Lütfen düzeltip tekrar deneyiniz ."
            << "1899-12-30 08:00:00"
            << "Randevu aralığı 10 saat; Kapasite adedince 0,6 dk oluyor.";
    }
    void hoursSave()
    {
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(QString, message);
        QFETCH(QString, storedFrom);
        QFETCH(QString, summary);
        Fixture f;
        f.open();
        f.c<QTimeEdit>("timeBaslangic")->setTime(from);
        f.c<QTimeEdit>("timeBitis")->setTime(to);
        f.press("sBitBtn8");
        QCOMPARE(Messages::lastText(), message);
        QCOMPARE(f.text("AcilisSaati"), storedFrom);
        // After a refusal the closing hour must be the database's own 18:00. The refused row typed
        // that same time, so it is the opening hour above that shows nothing was written.
        QCOMPARE(f.text("KapanisSaati"), message == Saved ? TrText::toDb(to) : QStringLiteral("1899-12-30 18:00:00"));
        QCOMPARE(f.c<QLabel>("labelOzet")->text(), summary);
    }

    void switchesSave()
    {
        Fixture f;
        // The three visible switches start out opposite to what is ticked below, so each stored
        // value has to change. The hidden one starts at 0 to show that saving does not turn it on.
        f.setRow({{"KapasiteYenile", 0}, {"BirGunSonraRandevu", 0}, {"PazarGunuAktiflik", 1}, {"SiparisNotu", 0}});
        f.open();
        f.c<QCheckBox>("chkBirGunSonraRandevu")->setChecked(true);
        f.c<QCheckBox>("chkPazarGunuAktiflik")->setChecked(false);
        f.c<QCheckBox>("chkSiparisNotu")->setChecked(true);
        f.press("Button2");
        QCOMPARE(Messages::lastText(), Saved);
        QCOMPARE(f.text("BirGunSonraRandevu"), QStringLiteral("1"));
        QCOMPARE(f.text("PazarGunuAktiflik"), QStringLiteral("0"));
        QCOMPARE(f.text("SiparisNotu"), QStringLiteral("1"));
        QCOMPARE(f.text("KapasiteYenile"), QStringLiteral("0")); // written back as loaded

        // The counter's order-note box follows the switch when the window closes.
        QWidget* note = child(f.main.get(), "Panel27");
        // Still hidden although the switch is already saved: the main window takes it over when
        // the settings window closes, not at the save.
        QVERIFY(note->isHidden());
        f.press("btnKapat");
        QVERIFY(!note->isHidden());
        QVERIFY(f.main->isEnabled());
    }

    void closingSavesNothing()
    {
        Fixture f;
        f.open();
        // Touches a profile box, the number of copies and a print mode, which are kept in the
        // database and in the settings file, so that both are checked for an unwanted save.
        f.edit("editIsYeriAdi")->setText("BAŞKA");
        f.edit("editYazdirmaAdedi")->setText("3");
        f.c<QRadioButton>("rbNakitSatisFisi4")->setChecked(true);
        f.w->close();
        // Carries out the pending deletion, without which the window would still exist and the
        // null check below would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(f.w.isNull());
        QVERIFY(f.main->isEnabled());
        QCOMPARE(f.text("UreticiAdi"), QStringLiteral("TELVORA"));
        QCOMPARE(Settings::read(Ayar::YazdirmaAdedi), QString());
        QCOMPARE(Settings::read(Ayar::NakitSatisFisi), QString());
        QVERIFY(Messages::shown().isEmpty());
    }

    void printerLists()
    {
        Fixture f({"Kasa", "Etiket"});
        // The relative names land in the Fixture's working folder, where the window looks for
        // designs, and they have to exist before it opens. They are made out of order and with one
        // foreign extension to test the sorting and the filter.
        for (const char* name : {"b.tzr", "a.tzr", "notlar.txt"}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        Settings::write(Ayar::FisYazicisi2, "Etiket");
        Settings::write(Ayar::FisTasarim2, "b.tzr");
        Settings::write(Ayar::FisYazicisi, "Microsoft XPS Document Writer"); // not installed here
        Settings::write(Ayar::FisTasarim, "yok.tzr");
        f.open();
        // The expected order: the system's printers as given, then the PDF folder at the end.
        const QStringList printers{"Kasa", "Etiket", f.pdf()};
        for (const char* name : {"cmbSiparisYazici", "cmbHizliYazici", "cmbBarkodYazici"}) {
            QStringList items;
            for (int i = 0; i < f.list(name)->count(); ++i)
                items << f.list(name)->itemText(i);
            QCOMPARE(items, printers);
            QVERIFY(!f.list(name)->isEditable());
        }
        QVERIFY(f.pdf().startsWith("PDF:") && f.pdf().endsWith("/pdf"));
        // Two of the three files remain because notlar.txt is not a design, and a.tzr comes first
        // although b.tzr was made first.
        QCOMPARE(f.list("cmbSiparisTasarim")->count(), 2);
        QCOMPARE(f.list("cmbSiparisTasarim")->itemText(0), QStringLiteral("a.tzr"));

        QCOMPARE(f.list("cmbSiparisYazici")->currentText(), QStringLiteral("Etiket"));
        QCOMPARE(f.list("cmbSiparisTasarim")->currentText(), QStringLiteral("b.tzr"));
        QCOMPARE(f.list("cmbHizliYazici")->currentIndex(), -1);                     // stored, not installed
        QCOMPARE(f.list("cmbHizliTasarim")->currentIndex(), -1);                    // stored, no such file
        QCOMPARE(f.list("cmbBarkodYazici")->currentText(), QStringLiteral("Kasa")); // none stored: the first

        // Saving a group without a selection leaves what was stored.
        f.press("btnHizliKaydet");
        // The window reports success here although neither list has a selection. Writing the empty
        // texts instead would wipe out a printer that is merely not installed at the moment.
        QCOMPARE(Messages::lastText(), Saved);
        QCOMPARE(Settings::read(Ayar::FisYazicisi), QStringLiteral("Microsoft XPS Document Writer"));
        QCOMPARE(Settings::read(Ayar::FisTasarim), QStringLiteral("yok.tzr"));

        // Index 2 is the PDF folder, after Kasa and Etiket.
        f.list("cmbSiparisYazici")->setCurrentIndex(2);
        f.list("cmbSiparisTasarim")->setCurrentIndex(0);
        f.press("btnSiparisKaydet");
        QCOMPARE(Messages::lastText(), Saved);
        QCOMPARE(Settings::read(Ayar::FisYazicisi2), f.pdf());
        QCOMPARE(Settings::read(Ayar::FisTasarim2), QStringLiteral("a.tzr"));

        // Nothing was chosen by hand, so the preselected first printer is what gets stored.
        f.press("btnBarkodKaydet");
        QCOMPARE(Settings::read(Ayar::BarkodYazicisi), QStringLiteral("Kasa"));
    }

    void noDesignStoredSavesThePrinterOnly()
    {
        Fixture f;
        // One design is there to be picked, so the empty selection further down is not just the
        // result of an empty list.
        QFile file("fis.tzr");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        f.open();
        // No system printer: the PDF folder is the list and the first entry.
        QCOMPARE(f.list("cmbHizliYazici")->count(), 1);
        QCOMPARE(f.list("cmbHizliYazici")->currentText(), f.pdf());
        // Unlike a printer, a design is not preselected when none is stored. Saving then writes
        // the printer and leaves the design absent.
        QCOMPARE(f.list("cmbHizliTasarim")->currentIndex(), -1);
        f.press("btnHizliKaydet");
        QCOMPARE(Messages::lastText(), Saved);
        QCOMPARE(Settings::read(Ayar::FisYazicisi), f.pdf());
        QCOMPARE(Settings::read(Ayar::FisTasarim), QString());
    }

    void printModes_data()
    {
        // The columns hold the setting's name, the value stored beforehand, the modes ticked on
        // opening, the mode to click and the value expected after saving. An empty text means not
        // stored, none ticked or no click.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("tickedAtOpening");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("message");
        const QString nakit = "Nakit Satış Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.";
        // With nothing stored the window ticks mode 2, the preview, although read() gives an empty
        // value.
        QTest::newRow("absent shows preview") << "NakitSatisFisi"
                                              << ""
                                              << "2"
                                              << "1"
                                              << "1" << nakit;
        QTest::newRow("1") << "KrediKartSatisFisi"
                           << "1"
                           << "1"
                           << "4"
                           << "4"
                           << "Kredi Kart Satış Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.";
        QTest::newRow("2") << "VeresiyeSatisFisi"
                           << "2"
                           << "2"
                           << "1"
                           << "1"
                           << "Veresiye Satış Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.";
        QTest::newRow("4") << "CokluOdemeSatisFisi"
                           << "4"
                           << "4"
                           << "2"
                           << "2"
                           << "Çoklu Ödeme Satış Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.";
        // 3 is none of the offered modes 1, 2 and 4. Opening must not tick one in its place, and
        // saving without a choice must keep the 3.
        QTest::newRow("other value: nothing ticked, nothing written")
            << "TamamlaSatisFisi"
            << "3"
            << ""
            << ""
            << "3"
            << "Tamamla Fiş Yazdırma Ayarlarınız Başarılı Bir Şekilde Kaydedilmiştir.";
    }
    void printModes()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        QFETCH(QString, tickedAtOpening);
        QFETCH(QString, choose);
        QFETCH(QString, saved);
        QFETCH(QString, message);
        Fixture f;
        // The name from the row leads to the setting and also forms the button names:
        // NakitSatisFisi gives rbNakitSatisFisi1, 2 and 4 and btnNakitSatisFisi. Renaming a button
        // in the window therefore breaks this test.
        const SettingDef& def = printModeSetting(value);
        if (!stored.isEmpty())
            Settings::write(def, stored);
        f.open();
        // Collects the modes of all ticked buttons, so two ticked at once would give a text like
        // "12" and not match any row.
        QString ticked;
        for (const char* mode : {"1", "2", "4"}) {
            auto* r = child<QRadioButton>(f.w, "rb" + value + mode);
            if (r->isChecked())
                ticked += mode;
        }
        QCOMPARE(ticked, tickedAtOpening);
        QCOMPARE(child<QRadioButton>(f.w, "rb" + value + "1")->text(), QStringLiteral("Otomatik Yazdır"));
        QCOMPARE(child<QRadioButton>(f.w, "rb" + value + "2")->text(), QStringLiteral("Yazdırmadan Önce Göster"));
        QCOMPARE(child<QRadioButton>(f.w, "rb" + value + "4")->text(), QStringLiteral("Yazdırma (Devre Dışı)"));
        if (!choose.isEmpty())
            child<QRadioButton>(f.w, "rb" + value + choose)->click();
        click(f.w, "btn" + value);
        QCOMPARE(Messages::lastText(), message);
        QCOMPARE(Settings::read(def), saved);
        // The other groups are untouched.
        for (const SettingDef* other : printModeSettings())
            if (QString::fromLatin1(other->name) != value)
                QCOMPARE(Settings::read(*other), QString());
    }

    void copies_data()
    {
        // 5 is stored before each row, so a refused entry expects 5 afterwards and an accepted one
        // expects what was typed. The limits 1 and 99 are tested on both sides, with 0 and 100 as
        // the nearest refused values.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        const QString ok = "Otomatik Yazdırma Adediniz Başarılı Bir Şekilde Kaydedilmiştir.";
        const QString refused = "Yazdırma Adedi 1 ile 99 arasında bir tam sayı olmalıdır.";
        QTest::newRow("2") << "2"
                           << "2" << ok;
        QTest::newRow("1") << "1"
                           << "1" << ok;
        QTest::newRow("99, the most the printing takes") << "99"
                                                         << "99" << ok;
        QTest::newRow("100") << "100"
                             << "5" << refused;
        // Too large for a 32-bit integer, so it must be refused as a number and not wrap round to
        // something within the range.
        QTest::newRow("far beyond int") << "99999999999"
                                        << "5" << refused;
        // An empty box is accepted and stored as such, which makes the default of 1 apply again.
        // The last row shows that a blank is not treated as empty.
        QTest::newRow("empty: the default") << ""
                                            << "" << ok;
        QTest::newRow("0") << "0"
                           << "5" << refused;
        QTest::newRow("negative") << "-1"
                                  << "5" << refused;
        QTest::newRow("decimal") << "1,5"
                                 << "5" << refused;
        QTest::newRow("letters") << "iki"
                                 << "5" << refused;
        QTest::newRow("blank") << " "
                               << "5" << refused;
    }
    void copies()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        Fixture f;
        Settings::write(Ayar::YazdirmaAdedi, "5");
        f.open();
        QCOMPARE(f.edit("editYazdirmaAdedi")->text(), QStringLiteral("5"));
        // setText puts the text in without asking a validator, so the check made when saving is
        // tested by itself.
        f.edit("editYazdirmaAdedi")->setText(typed);
        f.press("sBitBtn10");
        QCOMPARE(Messages::lastText(), message);
        QCOMPARE(Settings::read(Ayar::YazdirmaAdedi), stored);
    }

    // Every group and button inside the window and the window on the screen; buttons big enough
    // for a finger. Run at 1024 and 1366 pixels wide; TZ_SCREENSHOTS saves a picture.
    void layout()
    {
        if (QGuiApplication::primaryScreen()->geometry().width() < 1024)
            QSKIP("the program's screens are 1024 pixels wide or more");
        Fixture f;
        // Gives the label of the last appointment its full text, so the sizes are measured with
        // content in it.
        f.setRow(
            {{"SonRandevuTarihi", QDateTime(QDate(2024, 1, 20), QTime(0, 0))}, {"SonRandevuSaati", QTime(14, 30)}});
        f.open();
        // Lets the event loop run so that the window is laid out and placed before anything is
        // measured.
        QTest::qWait(50);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QString dir = qEnvironmentVariable("TZ_SCREENSHOTS");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            f.w->grab().save(QStringLiteral("%1/settings-%2.png").arg(dir).arg(screen.width()));
        }
        // frameGeometry includes the title bar and borders, which have to fit in the area left
        // free by task bars as well.
        QVERIFY2(screen.contains(f.w->frameGeometry()), qPrintable(QStringLiteral("%1x%2+%3+%4")
                                                                       .arg(f.w->frameGeometry().width())
                                                                       .arg(f.w->frameGeometry().height())
                                                                       .arg(f.w->frameGeometry().x())
                                                                       .arg(f.w->frameGeometry().y())));
        // Nothing squeezed below what it needs.
        QVERIFY(f.w->minimumSizeHint().height() <= f.w->height());
        QVERIFY(f.w->minimumSizeHint().width() <= f.w->width());
        const QList<QPushButton*> buttons = f.w->findChildren<QPushButton*>();
        // A fixed number, so a button that is added or lost is noticed here. Change it together
        // with the window.
        QCOMPARE(buttons.size(), 14);
        for (QPushButton* b : buttons) {
            QVERIFY2(b->height() >= 44 && b->width() >= 80, qPrintable(b->objectName()));
            // Checked apart from the size, because a button can be large enough for a finger and
            // still cut off its text.
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width(), qPrintable(b->objectName()));
        }
        // Choices and switches a finger can hit.
        for (QAbstractButton* b : f.w->findChildren<QAbstractButton*>())
            if (!b->isHidden() && !qobject_cast<QPushButton*>(b))
                QVERIFY2(b->height() >= 40 && b->width() >= 40, qPrintable(b->objectName()));
        // A business name of a shop's length and a phone with its blanks stand whole in their boxes.
        for (const auto& [name, text] :
             {std::pair{"editIsYeriAdi", "ÖZTÜRK ZELVAK İŞLEME"}, std::pair{"editTelefonNo", "0 (532) 111 22 33"}}) {
            auto* box = child<QLineEdit>(f.w, name);
            // The text must fit with 12 pixels to spare in the font really in use, so the result
            // depends on the fonts of the machine.
            QVERIFY2(box->fontMetrics().horizontalAdvance(QString::fromUtf8(text)) + 12 <= box->width(),
                     qPrintable(QStringLiteral("%1 %2").arg(name).arg(box->width())));
        }
        if (screen.width() >= 1366) {
            // The profile boxes grow with the screen, and a printer list shows the PDF folder whole.
            QVERIFY2(child<QLineEdit>(f.w, "editIsYeriAdi")->width() >= 172 * 1366 / 1024,
                     qPrintable(QString::number(child<QLineEdit>(f.w, "editIsYeriAdi")->width())));
            auto* printer = child<QComboBox>(f.w, "cmbSiparisYazici");
            // Found by its beginning, as the rest is a folder that differs from run to run. It is
            // then selected because the width is compared with the current text.
            const int pdf = printer->findText("PDF:", Qt::MatchStartsWith);
            QVERIFY(pdf >= 0);
            printer->setCurrentIndex(pdf);
            QVERIFY2(printer->fontMetrics().horizontalAdvance(printer->currentText()) + 30 <= printer->width(),
                     qPrintable(printer->currentText()));
        }
        // Every key lies inside its group's frame.
        for (QGroupBox* g : f.w->findChildren<QGroupBox*>())
            for (QPushButton* b : g->findChildren<QPushButton*>())
                QVERIFY2(g->rect().contains(QRect(b->mapTo(g, QPoint(0, 0)), b->size())),
                         qPrintable(g->title() + QLatin1Char('/') + b->objectName()));
        // Choices, switches and group titles are shown in full.
        for (QAbstractButton* b : f.w->findChildren<QAbstractButton*>())
            if (!b->isHidden() && !qobject_cast<QPushButton*>(b))
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
        for (QGroupBox* g : f.w->findChildren<QGroupBox*>()) {
            // The title is measured in bold whatever the group's own font is, which asks for at
            // least the width that a bold title needs.
            QFont bold = g->font();
            bold.setBold(true);
            QVERIFY2(QFontMetrics(bold).horizontalAdvance(g->title()) + 16 <= g->width(), qPrintable(g->title()));
        }
        for (QWidget* wgt : f.w->findChildren<QWidget*>()) {
            // Skips what is not on view and children that are windows of their own, such as the
            // drop-down of a combo box, which may reach beyond the frame.
            if (wgt->isHidden() || !wgt->isVisibleTo(f.w) || wgt->isWindow())
                continue;
            // A widget's position is relative to its parent, so it is translated to the window
            // before the comparison. Nested widgets would otherwise seem to lie near the corner.
            const QRect r(wgt->mapTo(f.w, QPoint(0, 0)), wgt->size());
            QVERIFY2(f.w->rect().contains(r), qPrintable(wgt->objectName() + " " + wgt->metaObject()->className()));
        }
    }
};

// These tests need widgets, fonts and a screen, so they run on a full QApplication.
QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
