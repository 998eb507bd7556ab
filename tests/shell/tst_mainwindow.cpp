/*
 * Checks the main window as it comes up and as the counter uses it: operation and template keys,
 * pixel layout, toolbar and menus, skins, wheel input and the way out. Rows and settings that
 * shape the window are written to the TestEnv before openMainWindow, and controls are then found
 * by object name. A fixed screen size underlies the expected pixel numbers. Desktop requests go to
 * a recorder, which one test removes to get the real save dialog.
 */
#include "Desktop.h"
#include "Messages.h"
#include "Settings.h"
#include "Skins.h"
#include "UnitGUVENLIK.h"
#include "Windows.h"

#include "Openers.h"
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimeEdit>
#include <QTimer>

namespace {

// Writes the operations in the order of the list, which matters for entries with an equal Sira.
// Price and quantity are the same for all, as only name and order are compared.
void addOperations(Database& db, const QList<QPair<QString, int>>& ops)
{
    for (const auto& [name, sira] : ops)
        db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", name},
                                        {"Sira", sira},
                                        {"Fiyat", QVariant::fromValue(Money::fromInt(5))},
                                        {"IslemicinZelvakMiktari", QVariant::fromValue(Money::fromInt(1))}});
}

// Reads the captions in the order in which findChildren meets the keys in the object tree. It is
// the order of the child objects, not one worked out from positions on the screen.
QStringList operationCaptions(TMdiForm* main)
{
    QStringList captions;
    for (QPushButton* b : child(main, "ButtonGroup1")->findChildren<QPushButton*>())
        captions << b->text();
    return captions;
}

} // namespace

// On a 1024 × 1000 screen.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The expected widths, heights and font size hold only for this screen. When a check in
        // init fails, Qt Test does not run the test itself, so a wrong screen shows up here and
        // not as many layout errors.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 1000));
        Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
        Desktop::clearRequests();
    }
    void cleanup() { Desktop::clearRecorder(); }

    void creationSteps()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // Two with the same Sira stand next to each other, in the order they were written.
        addOperations(db, {{"KURUTMA", 2}, {"YIKAMA", 1}, {"ELEME", 3}, {"ÖĞÜTME", 2}, {"PAKETLEME", 5}});
        // Two rows with one template name belong to a single key: the second template key shows
        // the name, while the other three keep their numbered captions.
        db.insert("islemSablon2", {{"sablon_buton_adi", "KAHVALTILIK"}, {"islem_adi", "YIKAMA"}});
        db.insert("islemSablon2", {{"sablon_buton_adi", "KAHVALTILIK"}, {"islem_adi", "ELEME"}});
        // SiparisNotu set to 1 makes Panel27 visible. The next test leaves the producer's row
        // alone and finds the panel hidden.
        db.update("Ureticiler", {{"UreticiAdi", "ZELVAK İŞLEME"}, {"SiparisNotu", 1}}, Filter().eq("UreticiNo", 1));
        auto main = openMainWindow(env);

        QCOMPARE(main->objectName(), QStringLiteral("MdiForm"));
        QCOMPARE(operationCaptions(main.get()), QStringList({"YIKAMA", "KURUTMA", "ÖĞÜTME", "ELEME", "PAKETLEME"}));
        // Round(5 × 1000 × 3.93 / 100) = Round(196.5) = 196.
        QCOMPARE(child(main.get(), "ButtonGroup1")->height(), 196);
        QCOMPARE(child<QLabel>(main.get(), "sLabelFX2")->text(), QStringLiteral("ZELVAK İŞLEME"));
        QCOMPARE(child<QPushButton>(main.get(), "Button35")->text(), QStringLiteral("ŞABLON\n1"));
        QCOMPARE(child<QPushButton>(main.get(), "Button33")->text(), QStringLiteral("KAHVALTILIK"));
        QCOMPARE(child<QPushButton>(main.get(), "Button34")->text(), QStringLiteral("ŞABLON\n3"));
        QCOMPARE(child<QPushButton>(main.get(), "Button32")->text(), QStringLiteral("ŞABLON\n4"));
        QVERIFY(child(main.get(), "Panel27")->isVisible());
        QCOMPARE(child<QDateEdit>(main.get(), "DateTimePicker1")->date(), QDate(2024, 1, 13));
        // The sort by Sira stays on the operations dataset.
        QCOMPARE(env.model().dataset("tableYapilacakIslemler").sort().first().column, QStringLiteral("Sira"));

        // The 1024-pixel layout: Round(S × share), template keys Round(Wp / 4 − 3) = Round(60.5) = 60.
        QCOMPARE(child(main.get(), "Panel9")->width(), 254);
        QCOMPARE(child(main.get(), "Panel20")->width(), 78);
        QCOMPARE(child(main.get(), "Panel23")->width(), 78);
        QCOMPARE(child(main.get(), "Panel22")->width(), 83);
        QCOMPARE(child(main.get(), "Panel21")->width(), 120);
        QCOMPARE(child(main.get(), "Button35")->width(), 60);
        QCOMPARE(child(main.get(), "labelToplamTutar")->font().pointSize(), 42);
        // Payment keys a quarter and line keys a fifth of the same panel width, less their gaps.
        const int pay = child(main.get(), "Button22")->width();
        const int line = child(main.get(), "Button26")->width();
        QCOMPARE(child(main.get(), "Button23")->width(), pay);
        QCOMPARE(child(main.get(), "Button36")->width(), pay);
        for (const char* n : {"Button27", "Button28", "Button31"})
            QCOMPARE(child(main.get(), n)->width(), line);
        // With a panel width P the keys are about P / 4 − 8 and P / 5 − 12 wide, so both products
        // lead back to P. Each width is rounded by at most 0.5, which adds up to 4 × 0.5 + 5 × 0.5
        // = 4.5 and explains the limit of 5.
        QVERIFY2(qAbs(4 * (pay + 8) - 5 * (line + 12)) <= 5, qPrintable(QString("%1 %2").arg(pay).arg(line)));

        // Every named control of the window is there.
        for (const char* name :
             {"cariUyariResim",   "cariUyari",         "sSkinSelector1",  "Label14",        "Panel28",
              "GroupBox1",        "kullaniciAdi",      "kullaniciTipi",   "MusteriNoGizli", "HizmetNoGizli",
              "SatisFiyatiGizli", "SatirMiktariGizli", "COKLUODEMEnakit", "COKLUODEMEkart", "COKLUODEMEborc",
              "CokluOdemeButon",  "beklemeyeAl",       "SatisMiktar",     "SatisFiyat",     "sTimePicker1",
              "sSlider2",         "Panel10",           "DBGrid1",         "Button36",       "Button27",
              "Button28",         "Button31",          "MenuSIPARISLER",  "MenuRAPORLAR",   "MenuAYARLAR"})
            QVERIFY2(main->findChild<QObject*>(QString::fromLatin1(name)), name);
        // findChild also returns hidden controls, so the list above proves only that these two
        // exist. At start they must not be shown.
        QVERIFY(!child(main.get(), "Panel28")->isVisible());
        QVERIFY(!child(main.get(), "cariUyari")->isVisible());
    }

    void emptyOperationsAndHiddenNote()
    {
        TestEnv env;
        auto main = openMainWindow(env);
        QVERIFY(operationCaptions(main.get()).isEmpty());
        // The height grows with the number of operations, so none at all gives 0 and the group
        // takes no room.
        QCOMPARE(child(main.get(), "ButtonGroup1")->height(), 0);
        QVERIFY(!child(main.get(), "Panel27")->isVisible());
    }

    void toolbarAndMenus()
    {
        TestEnv env;
        auto main = openMainWindow(env);
        // The two lists are matched by position: the key at index i of the names must show the
        // caption at index i. A new key needs an entry at the same place in both.
        const QStringList captions{"TELVORA",     "Cari/Müşteri", "Ürün/Stok", "Hızlı Satış\nPOS", "Masraf\nGider",
                                   "Extre\nÖzet", "Siparişler",   "Raporlar",  "Ayarlar",          "Çıkış"};
        const QStringList names{"sSpeedButton6",  "sSpeedButton4", "sSpeedButton5", "sSpeedButton34", "sSpeedButton59",
                                "sSpeedButton41", "sSpeedButton1", "sSpeedButton2", "sSpeedButton9",  "sSpeedButton8"};
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(child<QPushButton>(main.get(), names[i])->text(), captions[i]);
        // Windows that nothing has registered yet stay visible but disabled.
        main->setEnabled(true);
        QVERIFY(!child(main.get(), "sSpeedButton34")->isEnabled());
        QVERIFY(child(main.get(), "sSpeedButton6")->isEnabled());
        auto* settingsMenu = child<QMenu>(main.get(), "MenuAYARLAR");
        // As the menu shows them: a single "&" would mark a shortcut key and vanish.
        QStringList entries;
        for (QAction* a : settingsMenu->actions())
            entries << a->iconText();
        QCOMPARE(entries,
                 QStringList({"Genel Ayarlar", "Fiş Tasarım Dizayn", "SMS Ayarları", "Yapılacak İşlem Ekle Sil",
                              "İşlem Şablon Ayarları", "Veritabanı yedekle", "Güvenlik & Şifre"}));
        QVERIFY(main->findChild<QAction*>("V2")->isEnabled());

        // A registered opener enables its key and runs on a click.
        int opened = 0;
        // The counter goes up only if the opener is handed this main window, so the result 1
        // proves both the call and its argument.
        Openers::add("sSpeedButton59", [&](QWidget* w, DataModel&) { opened += (w == main.get()); });
        // The opener is added after the window was built. The menu's signal is emitted by hand,
        // without opening the menu, to let the window take the new opener in before the key is
        // clicked.
        child<QMenu>(main.get(), "MenuAYARLAR")->aboutToShow();
        click(main.get(), "sSpeedButton59");
        QCOMPARE(opened, 1);
        // The registered lambda refers to local variables of this test, so it must be gone before
        // they are.
        Openers::clear();
    }

    void toolbarKeysInSight()
    {
        TestEnv env;
        auto main = openMainWindow(env);
        logIn(main.get());
        checkToolbarKeysInSight(main.get());
    }

    void backupDialogInTurkish()
    {
        TestEnv env;
        auto main = openMainWindow(env);
        logIn(main.get());
        // With no recorder to answer the save request, the backup opens the real file dialog.
        Desktop::clearRecorder();
        QStringList labels, keys;
        QList<QSize> keySizes;
        QString title;
        // The trigger below does not return while the dialog is open, so the inspection is queued
        // first. It runs inside the dialog's event loop and ends it with reject.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // A failure here leaves only the lambda, not the test. The title then stays empty and
            // the comparison after the trigger fails.
            QVERIFY(dialog);
            title = dialog->windowTitle();
            // The dialog also has labels and keys that it doesn't show; only those in sight are
            // collected.
            for (QLabel* l : dialog->findChildren<QLabel*>())
                if (l->isVisible() && !l->text().isEmpty())
                    labels << l->text();
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->isVisible()) {
                    keys << b->text();
                    keySizes << b->size();
                }
            dialog->reject();
        });
        main->findChild<QAction*>("V2")->trigger();
        QCOMPARE(title, QStringLiteral("Veritabanı yedekle"));
        // The order of the child objects is Qt's own affair, so labels and keys are sorted before
        // they are compared.
        labels.sort();
        // Qt's own words, from its Turkish catalogue.
        QCOMPARE(labels, QStringList({"Arama konumu:", "Dosya a&dı:", "Dosyaların türü:"}));
        keys.sort();
        QCOMPARE(keys, QStringList({"&Kaydet", "İptal"}));
        for (const QSize& s : keySizes)
            QVERIFY2(s.width() >= 40 && s.height() >= 40, qPrintable(QString("%1×%2").arg(s.width()).arg(s.height())));
        QCOMPARE(Messages::shown().size(), 0); // cancelled: no backup, nothing said
    }

    void skins()
    {
        // One environment serves all three windows, so the skin stored by one is what the next
        // finds when it starts.
        TestEnv env;
        {
            auto main = openMainWindow(env);
            // Absent at the first start: the default is written and used.
            QCOMPARE(Settings::read(Ayar::TEMA), QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
            QVERIFY(Skins::active());
            auto* selector = child<QComboBox>(main.get(), "sSkinSelector1");
            QCOMPARE(selector->currentText(), QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
            main->sSkinSelector1Change(selector->findText("GECEMAVİSİ (internal)"));
            QCOMPARE(Settings::read(Ayar::TEMA), QStringLiteral("GECEMAVİSİ (internal)"));
            QCOMPARE(Skins::current(), QStringLiteral("GECEMAVİSİ (internal)"));
            // Index 0 stands for no skin and is stored as "0", unlike the other entries, which are
            // stored by their name.
            main->sSkinSelector1Change(0);
            QCOMPARE(Settings::read(Ayar::TEMA), QStringLiteral("0"));
            QVERIFY(!Skins::active());
            main->close();
        }
        {
            // "0" at start: no skin.
            auto main = openMainWindow(env);
            QVERIFY(!Skins::active());
            QCOMPARE(child<QComboBox>(main.get(), "sSkinSelector1")->currentIndex(), 0);
            main->close();
        }
        // A stored name that matches no skin makes the window use the default one, but the setting
        // itself is left as it was and not overwritten.
        Settings::write(Ayar::TEMA, "YOK BÖYLE BİR TEMA");
        auto main = openMainWindow(env);
        QCOMPARE(Skins::current(), QStringLiteral("AÇIKYEŞİLBEYAZ (internal)"));
        QCOMPARE(Settings::read(Ayar::TEMA), QStringLiteral("YOK BÖYLE BİR TEMA"));
    }

    // A finger sliding over the counter's boxes sends the wheel: the promised delivery and the
    // skin stay; the time box takes typed digits only.
    void theWheelChangesNoBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("delivery time") << "sTimePicker1";
        QTest::newRow("delivery date") << "DateTimePicker1";
        QTest::newRow("skin selector") << "sSkinSelector1";
    }
    void theWheelChangesNoBox()
    {
        QFETCH(QString, box);
        TestEnv env;
        auto main = openMainWindow(env);
        logIn(main.get());
        auto* time = child<QTimeEdit>(main.get(), "sTimePicker1");
        // 04:22 is far from both ends of the hour and minute ranges, so a step up or down would be
        // visible.
        time->setTime(QTime(4, 22));
        auto* w = child(main.get(), box);
        // Date and time boxes both derive from QAbstractSpinBox and are read through it. The
        // remaining row is the skin selector, a combo box.
        const auto shown = [w] {
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
                return spin->text();
            return qobject_cast<QComboBox*>(w)->currentText();
        };
        const QString before = shown();
        const QString tema = Settings::read(Ayar::TEMA);
        // Each turn is checked by itself, and the three add up to −1 rather than 0, so movements
        // up and down can't cancel out by the end.
        for (int notches : {1, 1, -3}) {
            wheelOnWindow(w, notches);
            QCOMPARE(shown(), before);
        }
        QCOMPARE(Settings::read(Ayar::TEMA), tema);
        QCOMPARE(time->time(), QTime(4, 22));
        if (box != "sTimePicker1")
            return;
        // Nor the step keys; typed digits do change it.
        tapInto(time);
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp})
            pressOnWindow(main.get(), key);
        QCOMPARE(time->time(), QTime(4, 22));
        // Selecting the hour makes "09" replace the 04 and leaves the minutes alone, so 04:22
        // becomes 09:22.
        time->setSelectedSection(QDateTimeEdit::HourSection);
        typeOnWindow(main.get(), "09");
        QCOMPARE(time->time(), QTime(9, 22));
    }

    void exitEmptiesCounterLines()
    {
        TestEnv env;
        Database& db = env.model().baglanti();
        // One line at the counter and one held order are stored: leaving the program must empty
        // the first table and keep the second.
        db.insert("gecici_uretim_hizmet", {{"IslemAdi", "YIKAMA"}});
        db.insert("BeklemeHizmetTablo1", {{"Alan4", "YIKAMA"}});
        auto main = openMainWindow(env);
        // Enters 1234, the PIN of the first user, by calling the pad's slots directly. The main
        // window has to be enabled this way before its exit key can be clicked.
        main->loginWindow()->digitClick(1);
        for (int d : {2, 3, 4})
            main->loginWindow()->digitClick(d);
        main->loginWindow()->SistemeGirClick();
        QVERIFY(main->isEnabled());
        click(main.get(), "sSpeedButton8");
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(0));
        QCOMPARE(db.count("BeklemeHizmetTablo1"), qint64(1)); // a held order stays
        QCOMPARE(Desktop::requests().last().kind, QStringLiteral("quit"));
    }
};

TZ_WINDOW_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
