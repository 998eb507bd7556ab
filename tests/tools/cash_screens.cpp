// Developer tool (not a test): renders the cash summary (both tabs), the expense window, the
// customer spreadsheet chooser and import window and the day-summary and expense previews into
// PNG files, once in every skin. Run under the offscreen platform with a screen size, e.g.
//   QT_QPA_PLATFORM=offscreen:configfile=screen-1024.json tz_cash_screens OUTDIR
#include "BackofficeParts.h"
#include "DataModel.h"
#include "Desktop.h"
#include "Messages.h"
#include "Openers.h"
#include "QtTurkish.h"
#include "ServiceCounter.h"
#include "Settings.h"
#include "Shots.h"
#include "TrText.h"
#include "UnitExcelSec.h"
#include "UnitExceldenAktar.h"
#include "UnitKASAOZET2.h"
#include "UnitMasraflarGiderler.h"
#include "mdiUnit.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Takes hundredths, so m(12345) is 123,45. Quantities go through it too: m(100) is one unit.
QVariant m(qint64 cents) { return QVariant::fromValue(Money::cents(cents)); }
// A time on the day the tool is run, so that the sample rows belong to the current day whenever
// that is.
QVariant today(int h, int min) { return TrText::wall(QDate::currentDate(), QTime(h, min)); }

// Takes the picture of a window that holds its caller until it is closed. `open` does not return
// while such a window runs its own event loop, so a timer started beforehand looks for it from
// inside that loop, saves it and closes it, and only then does `open` come back.
void grabModal(const QString& file, const std::function<void()>& open)
{
    auto* timer = new QTimer;
    timer->setInterval(50);
    // The timer and the file name are captured by value, since a tick can come after this function
    // has returned. As long as no modal window is up, a tick does nothing and the next one looks
    // again.
    QObject::connect(timer, &QTimer::timeout, [timer, file] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            Shots::save(w, file);
            // Stopped before the dialog is closed, so that one call gives one picture.
            timer->stop();
            // The timer is in the middle of emitting its own signal here, so it is deleted later,
            // from the event loop, and not on the spot.
            timer->deleteLater();
            // Ending the dialog as rejected is what lets `open` return. A modal window that is not
            // a QDialog is saved but left open.
            if (auto* d = qobject_cast<QDialog*>(w))
                d->done(QDialog::Rejected);
        }
    });
    // Must come before `open`, which may block until the timer has done its work.
    timer->start();
    open();
}

// Fills each table the pictured windows draw on, with values worked out from the row's index and
// no random ones, so that two runs on the same day give the same rows.
void fill(Database& db)
{
    const QStringList names{"ALİ VELİ", "AYŞE KARA", "MEHMET ÖZTÜRK", "FATMA ŞAHİN", "HASAN ÇELİK"};
    // More receipts than a page of the list: it shows the last page, as on a long day.
    for (int i = 0; i < 240; ++i) {
        // Receipts 7000001 to 7000240. The number joins the sale, its payment row and its product
        // lines, so all three inserts must use it.
        const qint64 no = 7000001 + i;
        // Totals start at 123,45 and rise by 10,00 a receipt, to 2513,45 for the last. Hours go
        // round from 9 to 16, and SatisSaati repeats the time of SatisTarihi as text, with the
        // minutes padded to two digits.
        db.insert("Satislar",
                  {{"SatisNo", no},
                   {"MusteriNo", i % 4},
                   {"SatisTarihi", today(9 + i % 8, i % 60)},
                   {"ToplamTutar", m(12345 + 1000 * i)},
                   {"Kazanc", m(i % 3 * 250)},
                   {"AlisFiyati", m(8000 + 500 * i)},
                   {"SatisSaati", QStringLiteral("%1:%2:00").arg(9 + i % 8).arg(i % 60, 2, 10, QLatin1Char('0'))}});
        // Odd rows are paid in cash and even ones by card, 123,45 each; every fifth row also has
        // 50,00 as debt.
        db.insert("satisHareketleri", {{"satisNo", QString::number(no)},
                                       {"tarih", today(9, 0)},
                                       {"nakit", m(i % 2 ? 12345 : 0)},
                                       {"kart", m(i % 2 ? 0 : 12345)},
                                       {"borc", m(i % 5 == 0 ? 5000 : 0)},
                                       {"internet", m(0)}});
        // Three lines of 41,15 make 123,45, the total of the first receipt. The quantities are 1,
        // 2 and 3.
        for (int l = 0; l < 3; ++l)
            db.insert("SatilanUrunler", {{"SatisNo", no},
                                         {"UrunNo", 100 + l},
                                         {"UrunAdi", QStringLiteral("ÜRÜN %1 KAVRULMUŞ").arg(l)},
                                         {"BirimAdedi", m(100 * (l + 1))},
                                         {"UrunSatisTutari", m(4115)}});
    }
    // Odd rows are collections and even ones payments. The column that does not apply gets a null
    // value, not a zero. The cents carry the index, so i = 1 collects 1500,01 and i = 3 collects
    // 1500,03, which tells the rows apart in a picture.
    for (int i = 0; i < 9; ++i)
        db.insert("Finans", {{"MusteriNo", i},
                             {"MusteriAdi", names[i % 5]},
                             {"Tarih", today(10, i)},
                             {"saat", today(10, i)},
                             {"islemTipi", i % 3 == 0   ? "Nakit"
                                           : i % 3 == 1 ? "Kredi Kartı"
                                                        : "Çek"},
                             {"TahsilatMiktari", i % 2 ? m(150000 + i) : QVariant()},
                             {"OdemeMiktari", i % 2 ? QVariant() : m(20000)},
                             {"Aciklama", "Ocak taksiti"},
                             {"indirim", m(i % 4 == 0 ? 500 : 0)},
                             {"deger", 1}});
    for (int i = 0; i < 4; ++i)
        db.insert("Uruniade", {{"UrunAdi", "ÇAY 1 KG"},
                               {"MusteriNo", QString::number(i)},
                               {"AlisAdedi", 1},
                               {"Tarih", today(12, i)},
                               {"Tutar", m(4500)}});
    const char* expenses[] = {"KİRA", "ELEKTRİK FATURASI", "SU", "ÇAY OCAĞI", "KIRTASİYE"};
    // Twelve expenses, three days apart, back to 33 days ago. The integer division comes before
    // the multiplication by 100, so every amount is whole: i = 6 gives 150000 / 7 = 21428, stored
    // as 21428,00.
    for (int i = 0; i < 12; ++i)
        db.insert("MasrafGiderler", {{"Tarih", TrText::wall(QDate::currentDate().addDays(-3 * i), QTime(0, 0))},
                                     {"Miktar", m(150000 / (i + 1) * 100)},
                                     {"GiderAdi", QString::fromUtf8(expenses[i % 5])},
                                     {"GiderAciklamasi", i % 2 ? "Ocak ayı ödemesi, makbuz dosyada" : ""},
                                     {"deger", 1}});
    // Eighteen service orders with their own range of numbers, from 7100001. Every third is marked
    // Hazir and every fourth Teslimat, which gives all four combinations: i = 0 has both, 1 has
    // neither, 3 only the first and 4 only the second.
    for (int i = 0; i < 18; ++i) {
        const qint64 no = 7100001 + i;
        db.insert("uretim_hizmet", {{"HizmetNo", no},
                                    {"MusteriAdi", names[i % 5]},
                                    {"MusteriTelefon", "05321112233"},
                                    {"ZelvakMiktari", m(2500 + 100 * i)},
                                    {"Tutar", m(100000 + 3700 * i)},
                                    {"indirim", m(i % 4 ? 0 : 1000)},
                                    {"nakit", m(i % 2 ? 50000 : 0)},
                                    {"kart", m(i % 3 ? 0 : 20000)},
                                    {"borc", m(0)},
                                    {"Hazir", i % 3 == 0 ? 1 : 0},
                                    {"Teslimat", i % 4 == 0 ? 1 : 0},
                                    {"VerilisTarihi", today(8, i)},
                                    {"Tarih", today(8, i)},
                                    {"TeslimatTarihi", today(17, i)},
                                    {"SiparisNotu", i % 4 == 0 ? "ACELE" : ""}});
        // Each operation covers the order's whole quantity. For the first order 25,00 at 4,00
        // makes 100,00; later rows add only the index in cents to that and do not follow their
        // quantity.
        for (const char* op : {"YIKAMA", "KURUTMA", "PAKETLEME"})
            db.insert("uretim_hizmette_islemler", {{"HizmetNo", no},
                                                   {"IslemAdi", op},
                                                   {"miktar", m(2500 + 100 * i)},
                                                   {"fiyat", m(400)},
                                                   {"tutar", m(10000 + i)}});
    }
    for (int i = 0; i < 5; ++i)
        db.insert("Musteriler", {{"AdiSoyadi", names[i]}, {"TelefonNumarasi", QStringLiteral("0532111223%1").arg(i)}});
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtTurkish::install();
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
    QDir().mkpath(out);
    QTemporaryDir dir;
    // Both settings formats are sent to the temporary folder, before anything below reads or
    // writes a setting.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
    // Messages are answered with true, so a question does not stop a step that asks one.
    Messages::setResponder([](const Messages::Shown&) { return true; });
    const QString workbook = dir.filePath("musteriler.xls");
    QProcess py;
    // Writes the workbook to be imported: a heading row and 600 customers, with names of some
    // length and phone numbers of eleven digits.
    py.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral(
             "import sys, xlwt\nb = xlwt.Workbook(encoding='utf-8')\ns = b.add_sheet('Sayfa1')\n"
             "rows = [('Adı Soyadı', 'Telefon')] + [('MÜŞTERİ %d ÇİFTÇİOĞLU' % i, '0532%07d' % i) for i in range(600)]\n"
             "[s.write(r, c, v) for r, row in enumerate(rows) for c, v in enumerate(row)]\n"
             "b.save(sys.argv[1])\n"),
         workbook});
    // The workbook has to be on the disk before the chooser is opened further down.
    py.waitForFinished(30000);
    // A request of the kind "open" is answered with the workbook's path, so the import gets its
    // file without a file dialog.
    Desktop::setRecorder(
        [workbook](const Desktop::Request& r) { return r.kind == QLatin1String("open") ? workbook : QString(); });
    registerServiceCounter();
    registerBackofficeParts();
    DataModel model(dir.filePath("veritabani.db"));
    // Filled once, before the loop, so each skin shows the same rows.
    fill(model.baglanti());
    const int w = QGuiApplication::primaryScreen()->geometry().width();
    const auto& skins = Shots::looks();
    for (const auto& [tema, tag] : skins) {
        // Written before the main window is built, so that it comes up in this skin.
        Settings::write(Ayar::TEMA, tema);
        const QString suffix = QStringLiteral("-%1-%2.png").arg(tag).arg(w);
        TMdiForm main(model);
        main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main.show();
        // Enabled by hand, as no PIN is entered.
        main.setEnabled(true);
        QTest::qWait(100);

        Openers::open(QStringLiteral("sSpeedButton41"), &main, model);
        if (TformKASAOZET2* kasa = TformKASAOZET2::instance()) {
            QTest::qWait(100);
            Shots::save(kasa, out + "/formKASAOZET2-uretim" + suffix);
            if (auto* lists = kasa->findChild<QTabWidget*>(QStringLiteral("sPageControlUretim"))) {
                // The first list is already in the picture above, so only the other two are
                // visited here.
                for (int i : {1, 2}) {
                    lists->setCurrentIndex(i);
                    QTest::qWait(50);
                    Shots::save(kasa, out + (i == 1 ? "/formKASAOZET2-teslim" : "/formKASAOZET2-tamam") + suffix);
                }
                lists->setCurrentIndex(0);
            }
            // The second page holds the sales lists; its first list is saved as it comes up and
            // the other two after it.
            kasa->pages()->setCurrentIndex(1);
            QTest::qWait(50);
            Shots::save(kasa, out + "/formKASAOZET2-satis" + suffix);
            if (auto* lists = kasa->findChild<QTabWidget*>(QStringLiteral("sPageControlSatis"))) {
                lists->setCurrentIndex(1);
                QTest::qWait(50);
                Shots::save(kasa, out + "/formKASAOZET2-finans" + suffix);
                lists->setCurrentIndex(2);
                QTest::qWait(50);
                Shots::save(kasa, out + "/formKASAOZET2-iade" + suffix);
            }
            if (tag == QLatin1String("acik")) {
                // The slot is handed over as a function, not called here, because the timer must
                // be running before the preview opens. The previews are taken in the acik pass
                // alone.
                grabModal(out + "/preview-gunozeti" + suffix,
                          [kasa] { QMetaObject::invokeMethod(kasa, "BitBtn2Click"); });
                grabModal(out + "/preview-hizmetgunozeti" + suffix,
                          [kasa] { QMetaObject::invokeMethod(kasa, "BitBtn3Click"); });
            }
            kasa->close();
        }
        // Enabled again before the next window, whatever state the closed one has left it in.
        main.setEnabled(true);
        Openers::open(QStringLiteral("sSpeedButton59"), &main, model);
        if (TFormMasraflarGiderler* exp = TFormMasraflarGiderler::instance()) {
            QTest::qWait(100);
            QMetaObject::invokeMethod(exp, "BtnZamanagoreClick");
            QTest::qWait(50);
            Shots::save(exp, out + "/FormMasraflarGiderler" + suffix);
            if (tag == QLatin1String("acik"))
                grabModal(out + "/preview-masraf" + suffix, [exp] { QMetaObject::invokeMethod(exp, "BitBtn2Click"); });
            exp->close();
        }
        main.setEnabled(true);
        // The chooser is opened directly, not through a toolbar key as the two windows above are.
        if (TFormExcelSec* chooser = TFormExcelSec::open(&main, model)) {
            QTest::qWait(100);
            Shots::save(chooser, out + "/FormExcelSec" + suffix);
            QMetaObject::invokeMethod(chooser, "sButton2Click");
            if (TFormExceldenAktar* imp = TFormExceldenAktar::instance()) {
                QMetaObject::invokeMethod(imp, "BitBtn18Click");
                QTest::qWait(100);
                Shots::save(imp, out + "/FormExceldenAktar" + suffix);
                // The import's progress as it shows between two steps.
                QPointer<TFormExceldenAktar> alive(imp);
                // The import runs inside grabModal: the first modal window found while it works is
                // saved and then rejected.
                grabModal(out + "/ImportProgress" + suffix, [imp] { QMetaObject::invokeMethod(imp, "BitBtn16Click"); });
                QTest::qWait(50);
                // The import window may be gone once its slot has run, so it is closed through the
                // guarded pointer, which turns null when the window is deleted.
                if (alive)
                    alive->close();
            }
            chooser->close();
        }
        QTest::qWait(50);
        // The window is also destroyed at the end of this pass, before the next theme is written.
        main.close();
    }
    return 0;
}
