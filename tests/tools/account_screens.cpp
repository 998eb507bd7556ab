// Developer tool (not a test): renders the customer hub, the collection and payment windows (new
// and change), the statement and the account reports' previews into PNG files, once in every
// skin. Run under the offscreen platform with a screen size, e.g.
//   QT_QPA_PLATFORM=offscreen:configfile=screen-1024.json tz_account_screens OUTDIR
#include "BackofficeParts.h"
#include "DataModel.h"
#include "Desktop.h"
#include "Messages.h"
#include "Openers.h"
#include "QtTurkish.h"
#include "ReportPreview.h"
#include "ServiceCounter.h"
#include "Settings.h"
#include "Shots.h"
#include "UnitAylikOdemeler3.h"
#include "UnitCariHesapEkstresi3.h"
#include "mdiUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Takes the amount as text with a decimal comma, such as "-12345,75". The text must be one that
// Money::parse accepts, since its result is dereferenced at once.
QVariant m(const char* v) { return QVariant::fromValue(*Money::parse(QString::fromUtf8(v))); }

// Looks a window up by object name, because the key handlers called below do not hand back the
// window they open. A closed window that still exists is passed over, as it is no longer visible;
// null means none is up.
QWidget* shown(const QString& objectName)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == objectName && w->isVisible())
            return w;
    return nullptr;
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtTurkish::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    QDir().mkpath(out);
    QTemporaryDir dir;
    // Set before the model and the first window exist, so that what they read and write as native
    // settings stays in the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    // Messages are answered with false while the pictures are taken; the voucher part at the end
    // changes this to true.
    Messages::setResponder([](const Messages::Shown&) { return false; });
    Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
    registerServiceCounter();
    registerBackofficeParts();
    DataModel model(dir.filePath("veritabani.db"));
    Database& db = model.baglanti();
    const QStringList names{"ALİ VELİ",    "AYŞE KARA",   "MEHMET ÖZTÜRK",
                            "FATMA ŞAHİN", "HASAN ÇELİK", "ZEYNEP ALTINDAĞ YILDIRIMOĞLU"};
    // Fourteen customers from six names. From the seventh on the index is appended, so i = 6 gives
    // "ALİ VELİ 6" and no name comes twice. Balances alternate between -12345,75 and 1250,5, which
    // shows both signs in the list.
    for (int i = 0; i < 14; ++i)
        db.insert("Musteriler", {{"AdiSoyadi", names[i % 6] + (i >= 6 ? QStringLiteral(" %1").arg(i) : QString())},
                                 {"TelefonNumarasi", QStringLiteral("0532111%1").arg(2233 + i)},
                                 {"ToplamBorc", m(i % 2 ? "1250,5" : "-12345,75")},
                                 {"BabaAdi", i % 5 == 3 ? "1" : ""}});
    const QDate today = QDate::currentDate();
    // Twelve entries for customer 1, three days apart, going back 33 days from today. Those with i
    // = 2, 5, 8 and 11 are payments and the other eight are collections, so the statement has both
    // kinds to open for change.
    for (int i = 0; i < 12; ++i) {
        const bool collection = i % 3 != 2;
        const QDateTime at(today.addDays(-i * 3), QTime(9 + i % 8, 15));
        // The returned number is kept because the account movement below stores it, as text, in
        // its SatisNo; that is what ties the two rows together.
        const qint64 entry = db.insert("Finans", {{"MusteriNo", 1},
                                                  {"MusteriAdi", "ALİ VELİ"},
                                                  {"Tarih", at.date()},
                                                  {"saat", at},
                                                  {"islemTipi", i % 2 ? "Nakit" : "Kredi Kartı"},
                                                  {collection ? "TahsilatMiktari" : "OdemeMiktari", m("150,5")},
                                                  {"indirim", m(collection && i % 4 == 0 ? "5" : "0")},
                                                  {"Aciklama", "kasa"},
                                                  {"deger", 1}});
        // The same entry as an account movement. A discount counts towards the credit: for i = 0
        // and i = 4 the 150,5 collected and the 5 discount make 155,5, and the description names
        // the discount. Change the amounts in both inserts together.
        db.insert("cariHareketleri", {{"MusteriNo", "1"},
                                      {"MusteriAdi", "ALİ VELİ"},
                                      {"Tarih", at.date()},
                                      {"DetayliTarih", at},
                                      {"HareketTipi", collection ? "Tahsilat" : "Ödeme"},
                                      {"islemTipi", i % 2 ? "Nakit" : "Kredi Kartı"},
                                      {collection ? "Alacak" : "Borc", m(collection && i % 4 == 0 ? "155,5" : "150,5")},
                                      {"Bakiye", m("1250,5")},
                                      {"Aciklama", collection && i % 4 == 0 ? "İndirim:5,00TL kasa" : "kasa"},
                                      {"SatisNo", QString::number(entry)}});
    }
    // A sale on credit, of this morning at 08:00. Its number 7000001 must stay the same in this
    // movement, its text, the product line and the satisHareketleri row, being text in some and a
    // number in another.
    db.insert("cariHareketleri", {{"MusteriNo", "1"},
                                  {"MusteriAdi", "ALİ VELİ"},
                                  {"Tarih", today},
                                  {"DetayliTarih", QDateTime(today, QTime(8, 0))},
                                  {"HareketTipi", "POS Satış"},
                                  {"Aciklama", "7000001 nolu fişe ait ürünler."},
                                  {"Borc", m("45")},
                                  {"Bakiye", m("1205,5")},
                                  {"SatisNo", "7000001"},
                                  {"islemTipi", "VERESİYE"}});
    db.insert("SatilanUrunler", {{"SatisNo", 7000001},
                                 {"MusteriNo", 1},
                                 {"UrunAdi", "ELMA"},
                                 {"BirimAdedi", m("2")},
                                 {"BirimSatisFiyati", m("10")},
                                 {"UrunSatisTutari", m("20")},
                                 {"SatisTarihi", QDateTime(today, QTime(8, 0))}});
    db.insert("satisHareketleri", {{"satisNo", "7000001"}, {"tarih", today}});

    // Called in place of the preview window, so that a report key returns without waiting for an
    // operator. It holds `out` by reference, which is good until main returns.
    ReportPreview::setResponder([&out](const ReportPreview::Shown& s) {
        // The preview's first page, drawn as the preview window would.
        if (s.report) {
            // The dialog lives only for this picture; it is shown without being run, so nothing
            // has to close it.
            ReportPreviewDialog d(*s.report, PrintTarget{});
            d.resize(QGuiApplication::primaryScreen()->availableGeometry().size() * 0.9);
            d.show();
            // Lets the event loop lay out and paint the dialog before it is grabbed; the waits
            // further down do the same for the other windows.
            QTest::qWait(50);
            // Spaces and slashes in the title become underscores, as a slash would be taken for a
            // folder. The name carries neither skin nor width, so a preview with the same title
            // replaces the earlier picture.
            Shots::save(&d, out + "/preview-" + QString(s.title).replace(' ', '_').replace('/', '_') + ".png");
        }
        return ReportPreview::Choice::Close;
    });

    // The screen's width goes into the file names, as in "-acik-1024.png", so runs with different
    // screen widths can share one folder.
    const int w = QGuiApplication::primaryScreen()->geometry().width();
    const auto& skins = Shots::looks();
    bool previews = false;
    // The theme is written before the main window is built, and each skin gets a main window of
    // its own that is gone before the next pass starts. The database is shared by all passes.
    for (const auto& [tema, tag] : skins) {
        Settings::write(Ayar::TEMA, tema);
        const QString suffix = QStringLiteral("-%1-%2.png").arg(tag).arg(w);
        TMdiForm main(model);
        main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main.show();
        // No PIN is entered here, so the main window is enabled by hand.
        main.setEnabled(true);
        QTest::qWait(100);
        Openers::open(QStringLiteral("sSpeedButton4"), &main, model);
        // The hub is reached through its global pointer, which is therefore read only after the
        // opener has run.
        TformAylikOdemeler3* hub = formAylikOdemeler3;
        QTest::qWait(100);
        Shots::save(hub, out + "/formAylikOdemeler3" + suffix);
        hub->BitBtn2Click();
        QTest::qWait(100);
        // Without the window its picture is left out and the run goes on.
        if (QWidget* c = shown("FormTahsilat3")) {
            Shots::save(c, out + "/FormTahsilat3" + suffix);
            c->close();
        }
        hub->BitBtn3Click();
        QTest::qWait(100);
        if (QWidget* p = shown("FormOdeme3")) {
            Shots::save(p, out + "/FormOdeme3" + suffix);
            p->close();
        }
        QTest::qWait(50);
        hub->BitBtn6Click();
        QTest::qWait(100);
        auto* st = qobject_cast<TFormCariHesapEkstresi3*>(shown("FormCariHesapEkstresi3"));
        st->tarih1Click();
        st->tarih2Click();
        Shots::save(st, out + "/FormCariHesapEkstresi3" + suffix);
        auto* grid = st->findChild<QTableView*>("DBGrid1");
        // The double click slot is called without an index, so the row it is meant for is made the
        // current one first.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        // Called by name: a slot that is renamed still compiles here and fails only at run time,
        // with a warning from Qt.
        QMetaObject::invokeMethod(st, "DBGrid1DblClick");
        QTest::qWait(100);
        if (QWidget* c = shown("FormTahsilat3")) {
            Shots::save(c, out + "/FormTahsilat3-change" + suffix);
            c->close();
        }
        QTest::qWait(50);
        // The payment window in change mode: four keys in a row.
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 1).data().toString() == QStringLiteral("Ödeme")) {
                // The first row whose second column reads "Ödeme" is taken, wherever the sorting
                // puts it.
                grid->setCurrentIndex(grid->model()->index(row, 0));
                break;
            }
        QMetaObject::invokeMethod(st, "DBGrid1DblClick");
        QTest::qWait(100);
        if (QWidget* p = shown("FormOdeme3")) {
            Shots::save(p, out + "/FormOdeme3-change" + suffix);
            p->close();
        }
        // The statement's two reports are previewed in the first pass alone, the second of them
        // with row 1 as the current row.
        if (!previews) {
            previews = true;
            QMetaObject::invokeMethod(st, "BitBtn1Click");
            grid->setCurrentIndex(grid->model()->index(1, 0));
            QMetaObject::invokeMethod(st, "G1Click");
        }
        st->close();
        QTest::qWait(50);
        if (!previews || tag == QLatin1String("acik")) {
            // These two keys of the hub are pressed in the acik pass alone.
            hub->BitBtn7Click();
            hub->BitBtn9Click();
        }
        hub->close();
        QTest::qWait(50);
    }
    // A collection's voucher, printed as a PDF beside the pictures.
    Settings::write(Ayar::FisYazicisi, QStringLiteral("PDF:") + out + QStringLiteral("/vouchers"));
    // From here messages are answered with true, so that a question asked while saving is
    // accepted.
    Messages::setResponder([](const Messages::Shown&) { return true; });
    {
        TMdiForm main(model);
        main.show();
        Openers::open(QStringLiteral("sSpeedButton4"), &main, model);
        TformAylikOdemeler3* hub = formAylikOdemeler3;
        hub->BitBtn2Click();
        QTest::qWait(50);
        // The boxes are filled before the save slot runs: 1250,5 collected, 5 in Edit1 and the
        // second entry of the type list. Unlike the pictures above, this adds to the temporary
        // database, so it comes after them.
        if (QWidget* c = shown("FormTahsilat3")) {
            c->findChild<QLineEdit*>("tahsilatMiktari")->setText("1250,5");
            c->findChild<QLineEdit*>("Edit1")->setText("5");
            c->findChild<QComboBox*>("TahsilatTipi")->setCurrentIndex(1);
            QMetaObject::invokeMethod(c, "kaydetClick");
        }
        QTest::qWait(50);
        hub->close();
    }
    return 0;
}
