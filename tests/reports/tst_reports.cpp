/*
 * Runs the report module end to end against a small seeded database and compares what comes out:
 * the text, page count and size of the PDFs written, the previews shown, the messages raised and
 * the rows left in the helper tables. Setup gives a test its own environment, working folder and
 * canned answers, so no printer or operator is needed. A printer setting made of the PDF prefix
 * plus a folder turns a print into a file there, which is then read back as text. The preview and
 * message responders stand in for the user and also let a test look at the database while a
 * preview is up. Amounts are seeded in hundredths and expected in Turkish notation, so 3250 comes
 * back as 32,50. Design files are named relative to the working folder, which is why setup moves
 * there.
 */
#include "PdfText.h"
#include "TestEnv.h"

#include "MenuReports.h"
#include "Messages.h"
#include "Openers.h"
#include "ReceiptPrinting.h"
#include "ReportCatalog.h"
#include "ReportDesign.h"
#include "ReportDesignerWindow.h"
#include "ReportError.h"
#include "ReportOpeners.h"
#include "ReportPreview.h"
#include "Settings.h"
#include "StoredOrderReceipt.h"
#include "UnitTASARIMDIZAYN.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Wraps an amount for a database column. Quantities go through it too, so they are in hundredths
// as well: money(1200) is a stock of 12,00 and money(1000) a quantity of 10.
QVariant money(qint64 cents) { return QVariant::fromValue(Money::cents(cents)); }

// Seeds the rows that most expected texts are computed from; changing a figure here means
// recomputing the totals expected below. The firm's row is updated rather than inserted, because
// the reports read number 1, which the new database already holds.
void fixture(DataModel& m)
{
    Database& db = m.baglanti();
    db.update(QStringLiteral("Ureticiler"),
              {{"UreticiAdi", QStringLiteral("ZELVAK İŞLETMESİ")},
               {"Adres", QStringLiteral("Çarşı Cad. No:5 Merkez")},
               {"TelefonNumarasi", QStringLiteral("02120000000")},
               {"EpostaAdresi", QStringLiteral("bilgi@telvora.test")},
               {"InternetAdresi", QStringLiteral("www.telvora.test")}},
              Filter().eq("UreticiNo", 1));
    // Stock 12,00 at cost 25,00 and price 32,50: the stock report must show 300,00 and 390,00 for
    // this product.
    db.insert("Urunler", {{"UrunAdi", QStringLiteral("Şeker 1 kg")},
                          {"SeriNumarasi", QStringLiteral("8690000000011")},
                          {"StoktakiBirimMiktari", money(1200)},
                          {"BirimAlisFiyati", money(2500)},
                          {"BirimSatisFiyati", money(3250)}});
    // Stock 4,00 at cost 60,00 and price 75,00 gives 240,00 and 300,00. With the product above,
    // the report's totals are 300 + 240 = 540,00 and 390 + 300 = 690,00.
    db.insert("Urunler", {{"UrunAdi", QStringLiteral("Çay 500 g")},
                          {"SeriNumarasi", QStringLiteral("8690000000028")},
                          {"StoktakiBirimMiktari", money(400)},
                          {"BirimAlisFiyati", money(6000)},
                          {"BirimSatisFiyati", money(7500)}});
    // A debt of 150,25; together with the next customer's -20,00 the list must total 130,25.
    db.insert("Musteriler", {{"AdiSoyadi", QStringLiteral("Ayşe Yılmaz")},
                             {"TelefonNumarasi", QStringLiteral("05321234567")},
                             {"FaturaAdresi", QStringLiteral("Çarşı Mah. 1")},
                             {"ToplamBorc", money(15025)}});
    // No address and a negative balance: the customer list has to print the row without a gap for
    // the address and keep the minus sign in the total.
    db.insert("Musteriler", {{"AdiSoyadi", QStringLiteral("İsmail Işık")},
                             {"TelefonNumarasi", QStringLiteral("05559876543")},
                             {"ToplamBorc", money(-2000)}});
    // Two equal lines: the receipt prints the second one blank.
    for (int i = 0; i < 2; ++i)
        db.insert("gecici_uretim_hizmet", {{"IslemAdi", QStringLiteral("Kırma")},
                                           {"miktar", money(1000)},
                                           {"fiyat", money(2000)},
                                           {"tutar", money(20000)}});
}

// The receipt's header values by position: the first lands in Alan1 and the fifth in Alan5 of
// Tablo3, which is what tablo3() reads back. Moving an entry shifts the fields after it.
QStringList serviceHeader()
{
    // The quantity "12,5" is expected in print as 12,50 and the discount "50" as -50. The grand
    // total 350,00 agrees with the fixture's two lines: 200,00 + 200,00 - 50.
    return {QStringLiteral("Ayşe Yılmaz"),        QStringLiteral("05321234567"), QStringLiteral("12,5"),
            QStringLiteral("15.01.2024 14:30"),   QStringLiteral("7000001"),     QStringLiteral("ALINDI"),
            QStringLiteral("Kabuklu getirildi"),  QStringLiteral("50"),          QStringLiteral("350,00"),
            QStringLiteral("13.01.2024 10:00:00")};
}

// The receipt header table as "Alan1/Alan5" strings, in practice customer and order number, such
// as "Ayşe Yılmaz/7000001". An empty list means that no header row is there, which is how the
// tests tell an emptied header from a kept one.
QStringList tablo3(DataModel& m)
{
    QStringList rows;
    // Ordered by key so that the list can be compared as a whole.
    QSqlQuery q = m.baglanti().select(QStringLiteral("SELECT Alan1, Alan5 FROM Tablo3 ORDER BY Kimlik"));
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
    return rows;
}

// The totals gathered for the orders report, one string a row: name, quantity, amount. The two
// figures are stored as raw integer units and have to go through Money to become text such as
// "15,50 155,00".
QStringList yedek(DataModel& m)
{
    QStringList rows;
    // The key order is part of what is tested: the rows must have been written in the order in
    // which the charts show them.
    QSqlQuery q = m.baglanti().select(QStringLiteral("SELECT Alan1, Alan13, Alan14 FROM YEDEK_1 ORDER BY Kimlik"));
    while (q.next())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(q.value(0).toString(), Money::fromUnits(q.value(1).toLongLong()).toText(),
                         Money::fromUnits(q.value(2).toLongLong()).toText());
    return rows;
}

} // namespace

// Qt Test runs the private slots as tests, a slot ending in _data supplying the rows for the slot
// of the same name. init() and cleanup() run around each row, not just each test, so no row sees
// the database, files or messages of the one before.
class TestReports : public QObject
{
    Q_OBJECT
private:
    // Made anew in init() and destroyed in cleanup(); the model, the database and the folders used
    // below all come from it, so pointers into it do not outlive a test.
    std::unique_ptr<TestEnv> env;
    QString out; // the PDF printer's folder
    // Where the process stood before init() moved it; cleanup() goes back there.
    QString previousDir;

private slots:
    void init()
    {
        // Comes first, since the paths, the model and the fixture below are taken from it.
        env = std::make_unique<TestEnv>();
        // Read before the move to the work folder, or cleanup() would return to a folder that goes
        // with the environment.
        previousDir = QDir::currentPath();
        QDir().mkpath(env->path(QStringLiteral("work")));
        // A design file named without a path, such as "fis.tzr", is looked up in the working
        // folder. A private one keeps files written by one test out of the listing and the look-up
        // of another.
        QDir::setCurrent(env->path(QStringLiteral("work")));
        out = env->path(QStringLiteral("pdf"));
        fixture(env->model());
        // A notice about an unusable design is given once and then remembered for the process.
        // Without forgetting it here, a later row using the same file name could stay silent and
        // fail.
        Reports::forgetNotices();
        ReportPreview::clearShown();
        // Closes a preview as soon as it would be shown, so that a test which previews does not
        // wait for a user. Tests that need to look at the preview put their own responder in its
        // place.
        ReportPreview::setResponder([](const ReportPreview::Shown&) { return ReportPreview::Choice::Close; });
        // Replaces the machine's printer list by a single name, so the outcome does not depend on
        // where the tests run. "Kasa Yazıcısı" is missing from it on purpose, for the test of a
        // printer that is not installed.
        ReportOutput::setSystemPrinters(QStringList{QStringLiteral("Ofis")}, QStringLiteral("Ofis"));
    }
    // Undoes the process-wide state that init() and the tests set, and lets go of the environment
    // last.
    void cleanup()
    {
        // Some responders capture a test's local variables by reference; they must not be called
        // once that test has returned.
        ReportPreview::clearResponder();
        ReportOutput::setSystemPrinters(std::nullopt);
        Openers::clear();
        // Before the environment goes, as the current folder lies inside it.
        QDir::setCurrent(previousDir);
        env.reset();
    }

    // A built-in design must survive parsing and writing back character for character. An edit to
    // one that leaves extra spaces or another order of properties therefore fails here, even if it
    // would print the same.
    void builtInDesignsAreInTheirCanonicalForm()
    {
        const QList<Reports::Component> all = Reports::builtInComponents();
        // The till receipt is not among the six, which is why it is asked for separately at the
        // end.
        QCOMPARE(all.size(), 6);
        for (const Reports::Component& c : all) {
            const QString text = Reports::builtInDesignText(c.name);
            QCOMPARE(ReportDesign::parse(text).toText(), text);
        }
        // The till receipt has its own built-in 80 mm design.
        QVERIFY(Reports::hasBuiltInDesign(Reports::ReportFisim));
    }

    // A stored order's receipt again, as the order windows and the back office ask for it: from its
    // stored lines, never while the counter holds lines of its own.
    void storedOrderReprint()
    {
        // Three cases in turn: refused while the counter holds lines, printed once they are gone,
        // and refused for an unknown order number.
        DataModel& m = env->model();
        Database& db = m.baglanti();
        // The order exists in the stored tables alone; its total of 150,00 is the sum of the two
        // lines added next, 100,00 and 50,00.
        db.insert("uretim_hizmet", {{"HizmetNo", 7000005},
                                    {"MusteriAdi", QStringLiteral("Veli Can")},
                                    {"MusteriTelefon", QStringLiteral("05551112233")},
                                    {"Tutar", money(15000)},
                                    {"ParaAlindi", 0}});
        for (const auto& [name, cents] : QList<QPair<QString, qint64>>{{"Yıkama", 10000}, {"Kurutma", 5000}})
            db.insert("uretim_hizmette_islemler", {{"HizmetNo", 7000005}, {"IslemAdi", name}, {"tutar", money(cents)}});
        Settings::write(Ayar::FisYazicisi2, ReportOutput::PdfPrefix + out);

        // The fixture's counter holds two lines.
        QVERIFY(!HizmetFisiTekrarYazdir(m, 7000005, true, nullptr));
        // The refusal must leave a message, no PDF, and the counter's two lines as they were, so
        // that the unfinished sale can go on.
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Lütfen Önce Üretim Hizmet İşleminizi tamamlayınız ya da Beklemeye Alınız."));
        QVERIFY(pdfs(out).isEmpty());
        QCOMPARE(db.count("gecici_uretim_hizmet"), qint64(2));

        // An empty filter matches every row: the counter is cleared, and the same call as above
        // now goes through.
        db.remove("gecici_uretim_hizmet", Filter());
        QVERIFY(HizmetFisiTekrarYazdir(m, 7000005, true, nullptr));
        QCOMPARE(pdfs(out).size(), 1);
        const QString text = pdfText(pdfs(out)[0]);
        for (const char* expected : {"7000005", "Veli Can", "Yıkama", "Kurutma", "YOK"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // "Kırma" was a line of the counter and not of this order; finding it would mean that the
        // receipt was filled from the wrong lines.
        QVERIFY(!text.contains("Kırma"));
        // The reprint cleans up after itself: its header row must not be left for the next
        // receipt.
        QVERIFY(tablo3(m).isEmpty());

        // No such order: nothing printed.
        QVERIFY(!HizmetFisiTekrarYazdir(m, 7000099, true, nullptr));
        // Still the one PDF from the successful reprint.
        QCOMPARE(pdfs(out).size(), 1);
    }

    // Two windows each hold a component named frxGeriyeDonukFis with a layout of its own; a window
    // without a design of its own for a component prints the main window's.
    void windowsKeepTheirOwnDesigns()
    {
        DataModel& m = env->model();
        // A design is looked up by window and component together. The component name is the same
        // in both calls, so the differing heading can come from the window alone.
        const QString list = Reports::prepare(m, Reports::DesignKey{"TFormFIS_LISTESI", "frxGeriyeDonukFis"}, QString())
                                 .report.plainText();
        const QString statement =
            Reports::prepare(m, Reports::DesignKey{"TFormCariHesapEkstresi3", "frxGeriyeDonukFis"}, QString())
                .report.plainText();
        // Both directions are checked, the own heading present and the other absent, so a merged
        // or swapped design is caught as well.
        QVERIFY2(list.contains("LİSTEDEN FİŞ") && !list.contains("EKSTREDEN FİŞ"), qPrintable(list));
        QVERIFY2(statement.contains("EKSTREDEN FİŞ") && !statement.contains("LİSTEDEN FİŞ"), qPrintable(statement));
        // The main window holds no such design, and the designer's list is unchanged.
        QVERIFY(!Reports::hasBuiltInDesign(QStringLiteral("frxGeriyeDonukFis")));
        // Asked for by component name alone, the look-up goes to the main window's designs, where
        // this name is unknown; that is an error and not an empty report.
        QVERIFY_THROWS_EXCEPTION(ReportError, Reports::prepare(m, QStringLiteral("frxGeriyeDonukFis"), QString()));
        QCOMPARE(Reports::builtInComponents().size(), 6);
        // This window has no service form of its own, so the look-up falls back to the main
        // window's design and prints its heading.
        const QString service =
            Reports::prepare(m, Reports::DesignKey{"TFormFIS_LISTESI", Reports::UretimHizmetFormu}, QString())
                .report.plainText();
        QVERIFY(service.contains("SİPARİŞ FORMU"));
        // A receipt asks for its window's design by the same key.
        Settings::write(Ayar::FisYazicisi, ReportOutput::PdfPrefix + out);
        // The window is carried in the request, next to the component; without it the name could
        // not be resolved, as the exception above shows.
        Reports::ReceiptRequest r;
        r.component = QStringLiteral("frxGeriyeDonukFis");
        r.window = QStringLiteral("TFormCariHesapEkstresi3");
        r.printMode = Ayar::PrintAtOnce;
        r.printer = Settings::read(Ayar::FisYazicisiEitherKey);
        r.emptyHeaderAfter = true;
        QCOMPARE(Reports::printReceipt(m, r), Reports::ReceiptResult::Printed);
        QVERIFY(pdfText(pdfs(out).value(0)).contains("EKSTREDEN FİŞ"));
    }

    // Text that each design must contain. A fragment covers a whole printed row where possible, so
    // columns in the wrong order or with the wrong format fail too.
    void builtInDesignsPrintTheirContent_data()
    {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QStringList>("fragments");
        // The line "Kırma 10 20,00 200,00" is 10 times 20,00. The fixture holds it twice, so the
        // total is 400,00, and the header's discount of 50 brings it to the 350,00 given there.
        QTest::newRow("service receipt") << Reports::UretimHizmetFormu
                                         << QStringList{"SİPARİŞ FORMU",
                                                        "13.01.2024 10:00",
                                                        "ZELVAK İŞLETMESİ",
                                                        "ADI SOYADI Ayşe Yılmaz",
                                                        "TELEFON 05321234567",
                                                        "ZELVAK MİKTARI 12,50",
                                                        "TAHMİNİ TESLİMAT 15.01.2024 14:30",
                                                        "SİPARİŞ NO 7000001",
                                                        "ÖDEME ALINDI",
                                                        "HİZMET ADI MİKTAR FİYAT TUTAR",
                                                        "Kırma 10 20,00 200,00",
                                                        "TOPLAM TUTAR : 400,00",
                                                        "İNDİRİM : -50",
                                                        "GENEL TOPLAM : 350,00",
                                                        "Kabuklu getirildi",
                                                        "TELVORA",
                                                        "Çarşı Cad. No:5 Merkez",
                                                        "02120000000",
                                                        "bilgi@telvora.test",
                                                        "www.telvora.test",
                                                        "Siparişiniz hazırlandığında size SMS göndereceğiz.",
                                                        "Fiyatlarımız kabuklu zelvak üzerinden hesaplanmaktadır."};
        // The date here is not taken from a receipt header, as no header is passed for this
        // report; the expectation holds while the program's clock reads 13.01.2024 10:00:00.
        QTest::newRow("stock") << Reports::StokRaporu
                               << QStringList{"ZELVAK İŞLETMESİ",
                                              "13.01.2024 10:00:00",
                                              "STOK/ÜRÜN ENVANTER",
                                              "Stok Adı",
                                              "Barkod",
                                              "Miktar | Maliyet | Topl. Maliyet | Satış Fiyatı | Satış Tutarı",
                                              "Şeker 1 kg 8690000000011 12,00 25,00 300,00 32,50 390,00",
                                              "Çay 500 g 8690000000028 4,00 60,00 240,00 75,00 300,00",
                                              "Stokların Toplam Maliyeti : 540,00",
                                              "Toplam Satış Tutarı : 690,00",
                                              "Toplam Ürün Sayısı : 2",
                                              "Sayfa 1 / 1"};
        // The second row goes from the telephone straight to the balance because that customer has
        // no address. The total is 150,25 - 20,00 = 130,25.
        QTest::newRow("customers") << Reports::MusterilerRaporu
                                   << QStringList{"ZELVAK İŞLETMESİ",
                                                  "GENEL CARİ/MÜŞTERİ BAKİYE",
                                                  "S.N Cari / Müşteri Adı Telefon Numarası Adres Güncel Bakiye",
                                                  "1 Ayşe Yılmaz 05321234567 Çarşı Mah. 1 150,25",
                                                  "2 İsmail Işık 05559876543 -20,00",
                                                  "TOPLAM CARİ/MÜŞTERİ GÜNCEL BAKİYE 130,25",
                                                  "Sayfa 1 / 1"};
        // Both products are named in one row of fragments, since an unfiltered run prints a label
        // for each; the page count is checked in the test itself.
        QTest::newRow("label") << Reports::Barkod
                               << QStringList{"Şeker 1 kg", "8690000000011", "32,50", "Çay 500 g", "75,00"};
    }
    void builtInDesignsPrintTheirContent()
    {
        QFETCH(QString, component);
        QFETCH(QStringList, fragments);
        DataModel& m = env->model();
        Settings::write(Ayar::FisYazicisi2, ReportOutput::PdfPrefix + out);
        // The service receipt needs its header values and so goes through the receipt call, with
        // the printer taken from the settings. The other designs run as plain report jobs that
        // name the printer themselves.
        if (component == Reports::UretimHizmetFormu)
            QCOMPARE(Reports::printServiceReceipt(m, Ayar::PrintAtOnce, serviceHeader()),
                     Reports::ReceiptResult::Printed);
        Reports::ReportJob job;
        job.component = component;
        job.printer = ReportOutput::PdfPrefix + out;
        job.output = Reports::Output::PrintAtOnce;
        // Skipped for the service receipt, which has been printed above; a second run would give a
        // second PDF and break the file count below.
        if (component != Reports::UretimHizmetFormu)
            QVERIFY(Reports::runReport(m, job));
        const QStringList files = pdfs(out);
        QCOMPARE(files.size(), 1);
        const QString text = pdfText(files.first());
        // On failure the missing fragment is shown together with the full text of the PDF, so that
        // the difference can be seen without opening the file.
        for (const QString& f : fragments)
            QVERIFY2(text.contains(f), qPrintable(f + QStringLiteral("\n---\n") + text));
        // A message would mean, for example, a fallback to another design or a print error that
        // the text alone does not reveal.
        QVERIFY(Messages::shown().isEmpty());
        // One label a page: two products, two pages.
        if (component == Reports::Barkod)
            QCOMPARE(pdfPageCount(files.first()), 2);
    }

    // The roll has a fixed width of 80 mm and no fixed height; the page must end where the content
    // does.
    void serviceReceiptIsAsLongAsItsContent()
    {
        Settings::write(Ayar::FisYazicisi2, ReportOutput::PdfPrefix + out);
        Reports::printServiceReceipt(env->model(), Ayar::PrintAtOnce, serviceHeader());
        const QString file = pdfs(out).value(0);
        QVERIFY(qAbs(pdfPageWidthMm(file) - 80) < 0.3);
        const double h = pdfPageHeightMm(file);
        // 66 + 10.5 + 2 rows of 9.5 (the name, then the figures) + 38 + 32 + margins 10 = 175.5 mm,
        // whatever lines the address wraps into.
        QVERIFY2(h > 165 && h < 190, qPrintable(QString::number(h)));
        // The second, equal line prints blank: the operation's name once.
        QCOMPARE(pdfText(file).count(QStringLiteral("Kırma")), 1);
        // 5 mm on every side of the roll.
        const ReportDesign design =
            ReportDesign::parse(Reports::designSource(QStringLiteral("frxUretimHizmetFormu"), QString()).text);
        // Read from the design source for an empty file name, the same choice the print above
        // made, since no design file is set. The upper and lower margins are the 10 mm in the sum
        // above.
        QCOMPARE(design.marginLeft, 5.0);
        QCOMPARE(design.marginTop, 5.0);
        QCOMPARE(design.marginRight, 5.0);
        QCOMPARE(design.marginBottom, 5.0);
    }

    // Follows the orders report from gathering to drawing. The sums per operation are written to
    // YEDEK_1, the report is shown from there, and the table is emptied when the preview closes.
    // The rows are therefore read inside the preview responder, the one moment at which they can
    // be seen.
    void ordersReportChartsTheOperationsFromYedek()
    {
        DataModel& m = env->model();
        Database& db = m.baglanti();
        // Adds an operation to the master list. The second argument decides its place in the
        // charts, whatever the order of insertion.
        auto op = [&](const QString& name, int sira) {
            db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", name}, {"Sira", sira}, {"Fiyat", money(1000)}});
        };
        op(QStringLiteral("Kırma"), 2);
        // Inserted after Kırma but with the lower number, so it has to come first in both charts.
        op(QStringLiteral("Eleme"), 1);
        op(QStringLiteral("Kırma"), 3);   // the same name twice: a row each, with the same sums
        op(QStringLiteral("Kavurma"), 4); // no order line: no row
        // Adds an order line. Lines refer to an operation by name, not by key, which is why the
        // spelling and the duplicates matter below.
        auto line = [&](const QString& name, qint64 miktar, qint64 tutar) {
            db.insert("uretim_hizmette_islemler",
                      {{"IslemAdi", name}, {"miktar", money(miktar)}, {"tutar", money(tutar)}, {"HizmetNo", 7000001}});
        };
        line(QStringLiteral("Kırma"), 1000, 10000);
        // Counted with the line above although the case differs: 10,00 + 5,50 = 15,50 in quantity
        // and 100,00 + 55,00 = 155,00 in amount.
        line(QStringLiteral("KIRMA"), 550, 5500); // names compare as the database compares them
        line(QStringLiteral("Eleme"), 30000, 60000);
        // Its name is not in the master list, so it must appear in no chart and be added to no
        // other sum.
        line(QStringLiteral("Silinmiş işlem"), 100, 100);
        // A row left over from earlier use. It must be gone before the new sums are written, or it
        // would show up as a bar of its own.
        db.insert("YEDEK_1", {{"Alan1", QStringLiteral("eski")}});

        QStringList during;
        QString text;
        // Runs while the report is on view. It takes a copy of the table and writes the report to
        // a PDF next to the output folder, not in it.
        ReportPreview::setResponder([&](const ReportPreview::Shown& s) {
            during = yedek(m);
            text = s.text;
            // What a reader of the printed report sees.
            ReportOutput::writePdf(*s.report, out + QStringLiteral(".pdf"));
            return ReportPreview::Choice::Close;
        });
        registerReportOpeners();
        QVERIFY(Openers::open(QStringLiteral("MenuItem7"), nullptr, m));
        // Eleme first by its number, then Kırma twice, since it is listed twice. Kavurma, the
        // unlisted operation and the old row are absent.
        QCOMPARE(during, (QStringList{"Eleme 300,00 600,00", "Kırma 15,50 155,00", "Kırma 15,50 155,00"}));
        // The helper table is left empty once the preview is closed.
        QVERIFY(yedek(m).isEmpty());
        QCOMPARE(ReportPreview::shown().size(), 1);
        // The printed charts are checked too, as rows in the table do not yet prove that both
        // charts draw them in order.
        const QString pdf = pdfText(out + QStringLiteral(".pdf"));
        for (const QString& f :
             {QStringLiteral("ZELVAK İŞLETMESİ"), QStringLiteral("13.01.2024 10:00:00"),
              QStringLiteral("ÜRETİMDE İŞLEM GÖREN ZELVAK MİKTARI Eleme 300,00 Kırma 15,50 Kırma 15,50"),
              QStringLiteral("ÜRETİMDE İŞLEM TUTARI Eleme 600,00 Kırma 155,00 Kırma 155,00")})
            QVERIFY2(pdf.contains(f), qPrintable(f + QStringLiteral("\n---\n") + pdf));
        QVERIFY(!pdf.contains(QStringLiteral("Kavurma")));
        // The sums are read apart from the main window's lists, which keep every line.
        Dataset& lines = m.dataset(QStringLiteral("tableuretim_hizmette_islemler"));
        // Gathering must not leave a filter on the shared list, or another window would suddenly
        // show fewer order lines.
        QVERIFY(!lines.isFiltered());
    }

    // Without order lines the gathered row count is 0, and the report still opens instead of
    // failing on a chart with no bars.
    void ordersReportWithoutLinesHasEmptyCharts()
    {
        DataModel& m = env->model();
        QCOMPARE(Reports::gatherOrderTotals(m), 0);
        Reports::showOrdersReport(m);
        QCOMPARE(ReportPreview::shown().size(), 1);
        // The line count stands for "nothing but the headings": a stray bar label or figure would
        // add a line.
        QCOMPARE(ReportPreview::shown()[0].text.split(QLatin1Char('\n')).size(), 4); // name, date, two titles
    }

    // The last column is a row of the fixture that the left-over filter hides, so it can appear
    // only if the report reads past that filter.
    void menuReportsListEveryRow_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("row");
        QTest::newRow("stock") << "MenuItem5"
                               << "tableUrunler"
                               << "UrunAdi"
                               << "STOK/ÜRÜN ENVANTER"
                               << "Çay 500 g";
        QTest::newRow("customers") << "MenuItem6"
                                   << "tableMusteriler"
                                   << "AdiSoyadi"
                                   << "GENEL CARİ/MÜŞTERİ BAKİYE"
                                   << "İsmail Işık";
    }
    void menuReportsListEveryRow()
    {
        QFETCH(QString, menu);
        QFETCH(QString, dataset);
        QFETCH(QString, column);
        QFETCH(QString, title);
        QFETCH(QString, row);
        DataModel& m = env->model();
        // A filter another window left on.
        m.dataset(dataset).applyFilter(Filter().eq(column, QStringLiteral("yok")));
        registerReportOpeners();
        // Registration must provide all four menu entries, though this test opens just the one
        // from its data row.
        for (const char* entry : {"MenuItem3", "MenuItem5", "MenuItem6", "MenuItem7"})
            QVERIFY(Openers::has(QString::fromLatin1(entry)));
        QVERIFY(Openers::open(menu, nullptr, m));
        QCOMPARE(ReportPreview::shown().size(), 1);
        // The title is the heading of the report itself, so a menu entry wired to the wrong report
        // is noticed.
        QCOMPARE(ReportPreview::shown()[0].title, title);
        QVERIFY(ReportPreview::shown()[0].text.contains(row));
        // Read through a list of the report's own: the other window's filter is its business.
        QVERIFY(m.dataset(dataset).isFiltered());
    }

    // A stock value (stock × cost or × price) or a total beyond what an amount holds: the report
    // names the product it was met on, and shows nothing.
    void stockReportNamesTheProductTooLarge_data()
    {
        // Stocks and prices are lists of equal length, read side by side. Cost and sale price are
        // set to the same figure, so either product of the two overflows alike.
        QTest::addColumn<QList<qint64>>("stocks"); // whole units, a product each
        QTest::addColumn<QList<qint64>>("prices");
        QTest::addColumn<QString>("message");
        // 100 million units at 10 million each make 10^15, too much for an amount, so the first
        // added product is named.
        QTest::newRow("one product's stock × cost")
            << QList<qint64>{100'000'000} << QList<qint64>{10'000'000}
            << u"Tutar hesaplanamayacak kadar büyük: \"Ürün 1\" (barkod 8690000000101)."_qs;
        // Each product alone is worth 5 × 10^14, which still fits. The sum of the two reaches
        // 10^15 and does not, so the message names the second, at which the total went over.
        QTest::newRow("the total with the second")
            << QList<qint64>{10'000'000, 10'000'000} << QList<qint64>{50'000'000, 50'000'000}
            << u"Tutar hesaplanamayacak kadar büyük: \"Ürün 2\" (barkod 8690000000102)."_qs;
    }
    void stockReportNamesTheProductTooLarge()
    {
        QFETCH(QList<qint64>, stocks);
        QFETCH(QList<qint64>, prices);
        Database& db = env->model().baglanti();
        // These come after the fixture's two small products, which must not be the ones named. The
        // barcode ends in the running number, so "Ürün 1" has 8690000000101, as the messages
        // expect.
        for (int i = 0; i < stocks.size(); ++i)
            db.insert("Urunler", {{"UrunAdi", QStringLiteral("Ürün %1").arg(i + 1)},
                                  {"SeriNumarasi", QStringLiteral("869000000010%1").arg(i + 1)},
                                  {"StoktakiBirimMiktari", money(stocks[i] * 100)},
                                  {"BirimAlisFiyati", money(prices[i] * 100)},
                                  {"BirimSatisFiyati", money(prices[i] * 100)}});
        registerReportOpeners();
        // Starts from no messages, so that the text read below is the one raised by this report.
        Messages::clearShown();
        // Opening counts as done even though the report fails: the entry was found, and the
        // failure reaches the user as a message.
        QVERIFY(Openers::open("MenuItem5", nullptr, env->model()));
        QFETCH(QString, message);
        QCOMPARE(Messages::lastText(), message);
        QCOMPARE(ReportPreview::shown().size(), 0);
    }

    // Covers the print modes for both callers. "1" prints, "2" previews and "4" does nothing, for
    // either. Another or an absent mode makes the service receipt preview, while the till asks and
    // prints on yes.
    void receiptPrintModes_data()
    {
        QTest::addColumn<bool>("till");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("printed");
        QTest::addColumn<int>("previews");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("tablo3After");
        using R = Reports::ReceiptResult;
        // The row put into Tablo3 before the call. Finding it afterwards shows that the header was
        // not touched, which is right when nothing is printed or previewed.
        const QStringList stale{"ESKİ/1"};
        // What remains after a service receipt: the old row replaced by the new header. A till
        // receipt empties the table instead, hence the empty lists in its rows.
        const QStringList fresh{"Ayşe Yılmaz/7000001"};
        QTest::newRow("service 1") << false << "1" << true << int(R::Printed) << 1 << 0 << false << fresh;
        QTest::newRow("service 2") << false << "2" << true << int(R::Previewed) << 0 << 1 << false << fresh;
        QTest::newRow("service 4") << false << "4" << true << int(R::NotPrinted) << 0 << 0 << false << stale;
        QTest::newRow("service absent") << false << "" << true << int(R::Previewed) << 0 << 1 << false << fresh;
        QTest::newRow("service 3") << false << "3" << true << int(R::Previewed) << 0 << 1 << false << fresh;
        QTest::newRow("till 1") << true << "1" << true << int(R::Printed) << 1 << 0 << false << QStringList();
        QTest::newRow("till 2") << true << "2" << true << int(R::Previewed) << 0 << 1 << false << QStringList();
        QTest::newRow("till 4") << true << "4" << true << int(R::NotPrinted) << 0 << 0 << false << stale;
        QTest::newRow("till 3, yes") << true << "3" << true << int(R::Printed) << 1 << 0 << true << QStringList();
        // On no, the header must still be the old one: the question comes before the header is
        // written.
        QTest::newRow("till absent, no") << true << "" << false << int(R::Declined) << 0 << 0 << true << stale;
    }
    void receiptPrintModes()
    {
        QFETCH(bool, till);
        QFETCH(QString, mode);
        QFETCH(bool, answer);
        QFETCH(int, result);
        QFETCH(int, printed);
        QFETCH(int, previews);
        QFETCH(bool, asked);
        QFETCH(QStringList, tablo3After);
        DataModel& m = env->model();
        // Stands for the header of an earlier receipt, so that replacing, emptying and leaving
        // alone can be told apart.
        m.baglanti().insert("Tablo3", {{"Alan1", QStringLiteral("ESKİ")}, {"Alan5", QStringLiteral("1")}});
        Settings::write(till ? Ayar::FisYazicisi : Ayar::FisYazicisi2, ReportOutput::PdfPrefix + out);
        QStringList duringPreview;
        // The header is kept until the preview is closed, even for the till, which empties it
        // afterwards; so it has to be read while the preview is up.
        ReportPreview::setResponder([&](const ReportPreview::Shown&) {
            duringPreview = tablo3(m);
            return ReportPreview::Choice::Close;
        });
        // Answers the question whether to print with the value from the data row. In rows that ask
        // nothing it is not needed.
        Messages::setResponder([answer](const Messages::Shown&) { return answer; });

        Reports::ReceiptRequest r;
        r.component = Reports::UretimHizmetFormu; // the till's own design comes with the till
        r.printMode = mode;
        r.designFile = Settings::read(till ? Ayar::FisTasarim : Ayar::FisTasarim2);
        r.printer = Settings::read(till ? Ayar::FisYazicisi : Ayar::FisYazicisi2);
        // The three flags are what separates the two callers: the service receipt obeys the copies
        // setting, and the till asks in other modes and clears the header when done.
        r.useCopiesSetting = !till;
        r.askForOtherModes = till;
        r.emptyHeaderAfter = till;
        r.header = serviceHeader();
        // Compared as int because the data column holds the result as an int.
        QCOMPARE(int(Reports::printReceipt(m, r)), result);

        QCOMPARE(pdfs(out).size(), printed);
        QCOMPARE(ReportPreview::shown().size(), previews);
        if (previews)
            QCOMPARE(duringPreview, QStringList{"Ayşe Yılmaz/7000001"});
        // True only if the first message is the question itself, so some other message does not
        // count as having asked.
        QCOMPARE(!Messages::shown().isEmpty() && Messages::shown()[0].text == Reports::AskToPrintText, asked);
        QCOMPARE(tablo3(m), tablo3After);
        if (printed)
            QVERIFY(pdfText(pdfs(out)[0]).contains(QStringLiteral("SİPARİŞ NO 7000001")));
    }

    // The count is a whole number from 1 to 99, with blanks around it allowed and an empty setting
    // meaning one copy. A pages value of -1 marks a setting that must be refused.
    void copiesOfTheServiceReceipt_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<int>("pages");
        QTest::newRow("absent") << "" << 1;
        QTest::newRow("two") << "2" << 2;
        QTest::newRow("three with blanks") << " 3 " << 3;
        QTest::newRow("not a number") << "iki" << -1;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("fraction") << "1,5" << -1;
        // The largest count accepted; the next row is one above it.
        QTest::newRow("ninety-nine") << "99" << 99;
        // A mistyped count blocked the counter for minutes writing one job.
        QTest::newRow("hundred") << "100" << -1;
        QTest::newRow("hundred thousand") << "100000" << -1;
        QTest::newRow("negative") << "-2" << -1;
    }
    void copiesOfTheServiceReceipt()
    {
        QFETCH(QString, copies);
        QFETCH(int, pages);
        DataModel& m = env->model();
        Settings::write(Ayar::YazdirmaAdedi, copies);
        Settings::write(Ayar::FisYazicisi2, ReportOutput::PdfPrefix + out);
        // Either path may be the right one. If printing succeeds where a refusal was expected, the
        // check on pages fails; if it throws where copies were expected, the comparison with -1
        // does.
        try {
            Reports::printServiceReceipt(m, Ayar::PrintAtOnce, serviceHeader());
            QVERIFY(pages > 0);
            QCOMPARE(pdfs(out).size(), 1);
            // Copies are pages of one PDF, not a file each. The receipt fills one page, so the
            // page count equals the number of copies.
            QCOMPARE(pdfPageCount(pdfs(out)[0]), pages);
        } catch (const ReportError& e) {
            QCOMPARE(pages, -1);
            // The message quotes what was typed, so the operator can recognise the setting to
            // correct.
            QVERIFY2(e.message().contains(copies.trimmed()), qPrintable(e.message()));
            if (copies == "100000")
                QCOMPARE(e.message(), QStringLiteral("Yazdırma adedi (100000) 1 ile 99 arasında olmalıdır."));
            QVERIFY(pdfs(out).isEmpty());
            // A refused count leaves neither a file nor a header row behind.
            QVERIFY(tablo3(m).isEmpty());
        }
        // The preview ignores the copies value.
        Settings::write(Ayar::YazdirmaAdedi, QStringLiteral("iki"));
        QCOMPARE(Reports::printServiceReceipt(m, Ayar::Preview, serviceHeader()), Reports::ReceiptResult::Previewed);
    }

    // Ways in which a design file can be unusable: absent, not parsing, parsing but naming unknown
    // data, nested too deeply, and too large. In all of them the receipt must still be printed,
    // from the built-in design.
    void missingOrBrokenDesignFallsBackAndSaysSoOnce_data()
    {
        QTest::addColumn<QString>("fileText"); // empty: no file at all
        QTest::addColumn<QString>("notice");
        QTest::newRow("missing")
            << QString() << "\"fis.tzr\" tasarım dosyası çalışma klasöründe bulunamadı; yerleşik tasarım kullanılıyor.";
        QTest::newRow("syntax")
            << "tzreport 1\npage width=80 height=roll\nband title height=5\n  text x=0 \"a\"\n"
            << "\"fis.tzr\" tasarım dosyası kullanılamıyor (Satır 4: text için y gerekir); yerleşik tasarım "
               "kullanılıyor.";
        // The syntax is right here; the fault shows only when the design is matched with the data,
        // so parsing alone would not catch it.
        QTest::newRow("unknown dataset")
            << "tzreport 1\npage width=80 height=roll margins=4\nband title height=5\n"
               "  text x=0 y=0 w=10 h=5 \"[TABLO9.Alan1]\"\n"
            << "\"fis.tzr\" tasarım dosyası kullanılamıyor (Tasarımdaki \"TABLO9\" veri kümesi "
               "yok.); yerleşik tasarım kullanılıyor.";
        // These crashed every print with a stack overflow, after the order was committed.
        QTest::newRow("deep nesting") << "tzreport 1\npage width=80 height=roll margins=4\nband title height=5\n"
                                         "  text x=0 y=0 w=10 h=5 \"[" +
                                             QString(20000, '(') + "1" + QString(20000, ')') + "]\"\n"
                                      << "\"fis.tzr\" tasarım dosyası kullanılamıyor (Satır 4: ifade \"" +
                                             QString(80, '(') +
                                             "…\": iç içe en fazla 64 düzey olabilir); yerleşik tasarım kullanılıyor.";
        // The comment line alone holds 4 MiB, so the file as a whole is over that. This notice
        // does not mention the built-in design, but the design is used all the same.
        QTest::newRow("too big") << "tzreport 1\npage width=80 height=roll margins=4\n# " +
                                        QString(4 * 1024 * 1024, 'x') + "\n"
                                 << "Tasarım dosyası çok büyük: fis.tzr";
    }
    void missingOrBrokenDesignFallsBackAndSaysSoOnce()
    {
        QFETCH(QString, fileText);
        QFETCH(QString, notice);
        DataModel& m = env->model();
        // Closed and flushed at the end of this block, before the first receipt reads the file.
        if (!fileText.isEmpty()) {
            QFile f(QStringLiteral("fis.tzr"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fileText.toUtf8());
        }
        Settings::write(Ayar::FisTasarim2, QStringLiteral("fis.tzr"));
        Settings::write(Ayar::FisYazicisi2, ReportOutput::PdfPrefix + out);
        // Two receipts with the same faulty file: both print, but the notice must be given for the
        // first alone.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(Reports::printServiceReceipt(m, Ayar::PrintAtOnce, serviceHeader()),
                     Reports::ReceiptResult::Printed);
        QCOMPARE(Messages::shown().size(), 1);
        QCOMPARE(Messages::shown()[0].text, notice);
        for (const QString& f : pdfs(out))
            QVERIFY(pdfText(f).contains(QStringLiteral("SİPARİŞ FORMU")));

        // Mended: the file's design is used at the next receipt, and clearing the setting brings
        // the built-in design back at once.
        QFile f(QStringLiteral("fis.tzr"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("tzreport 1\npage width=80 height=roll margins=4\nband title height=8\n"
                "  text x=0 y=0 w=72 h=8 \"ÖZEL FİŞ [TABLO3.Alan5]\"\n");
        // Closed by hand because f lives until the end of the test; text still in its buffer would
        // not be seen by the next print.
        f.close();
        Reports::printServiceReceipt(m, Ayar::PrintAtOnce, serviceHeader());
        // The whole text is compared: nothing of the built-in design may be mixed in, and
        // [TABLO3.Alan5] is replaced by the order number.
        QCOMPARE(pdfText(pdfs(out).last()), QStringLiteral("ÖZEL FİŞ 7000001"));
        Settings::write(Ayar::FisTasarim2, QString());
        Reports::printServiceReceipt(m, Ayar::PrintAtOnce, serviceHeader());
        QVERIFY(pdfText(pdfs(out).last()).contains(QStringLiteral("SİPARİŞ FORMU")));
        // Still the first notice: neither the mended file nor the cleared setting is worth a
        // message.
        QCOMPARE(Messages::shown().size(), 1);
    }

    // An unknown printer must stop the print with an error that names it, rather than sending the
    // receipt to another printer.
    void printerThatIsNotInstalledFailsNamingIt()
    {
        DataModel& m = env->model();
        Settings::write(Ayar::FisYazicisi2, QStringLiteral("Kasa Yazıcısı"));
        try {
            Reports::printServiceReceipt(m, Ayar::PrintAtOnce, serviceHeader());
            // Reached only if no exception came, which would mean that the receipt went somewhere
            // else.
            QFAIL("printed");
        } catch (const ReportError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("\"Kasa Yazıcısı\" adlı yazıcı bu bilgisayarda kurulu değil; yazdırılamadı."));
        }
        // The till empties its header row even when the print failed.
        Reports::ReceiptRequest r;
        r.component = Reports::UretimHizmetFormu;
        r.printMode = Ayar::PrintAtOnce;
        r.designFile = Settings::read(Ayar::FisTasarim);
        r.printer = Settings::read(Ayar::FisYazicisi2);
        // With this set, the header row is removed on the way out through the exception too, so
        // that the next sale does not start with an old customer and number.
        r.emptyHeaderAfter = true;
        r.header = serviceHeader();
        QVERIFY_THROWS_EXCEPTION(ReportError, Reports::printReceipt(m, r));
        QVERIFY(tablo3(m).isEmpty());
    }

    // The count of 3 applies to printing alone. Without a label printer the call returns false and
    // shows one preview page; with one it returns true and prints three.
    void labelsPrintAtOnceOnlyWithALabelPrinter()
    {
        DataModel& m = env->model();
        // Labels follow the filter on the shared product list, unlike the menu reports, so one
        // product is left to print.
        m.dataset(QStringLiteral("tableUrunler"))
            .applyFilter(Filter().eq("SeriNumarasi", QStringLiteral("8690000000028")));
        QVERIFY(!Reports::printLabels(m, QString(), Settings::read(Ayar::BarkodYazicisiEitherKey), 3));
        QCOMPARE(ReportPreview::shown().size(), 1);
        QCOMPARE(ReportPreview::shown()[0].pageCount, 1);
        // Written by the general settings window under the settings key, found by the rule.
        Settings::write(Ayar::BarkodYazicisi, ReportOutput::PdfPrefix + out);
        QVERIFY(Reports::printLabels(m, QString(), Settings::read(Ayar::BarkodYazicisiEitherKey), 3));
        QCOMPARE(pdfPageCount(pdfs(out).value(0)), 3);
        // The same label on all three pages, and none of the other product.
        QCOMPARE(pdfText(pdfs(out).value(0)).count(QStringLiteral("Çay 500 g 75,00 8690000000028")), 3);
    }

    // Files with other extensions are left out, and so is the folder whose name ends in .tzr. The
    // names come back sorted, not in the order of creation.
    void designFilesAreListedByTheirExtension()
    {
        for (const char* name : {"b.tzr", "A.tzr", "eski.fr3", "not.txt"}) {
            QFile f(QString::fromLatin1(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QDir().mkdir(QStringLiteral("klasor.tzr"));
        QCOMPARE(Reports::designFileNames(), (QStringList{"A.tzr", "b.tzr"}));
        // The listing of a given folder looks there and not in the working folder, so the two
        // files above do not turn up.
        QCOMPARE(Reports::designFileNames(env->path(QStringLiteral("pdf"))), QStringList());
    }

    // Saving must write the user's own text and not the parsed design written out again, which
    // would lose comments, spacing and line ends.
    void designerSavesADesignFileUnchanged()
    {
        // Holds what rewriting would change: Windows line ends, a comment, repeated spaces, a
        // blank line, indentation and letters outside ASCII.
        const QByteArray original =
            "tzreport 1\r\n# müşteri fişi, elle yazıldı\r\nreport   font=\"DejaVu Sans\"   size=9\r\n\r\n"
            "page width=80 height=roll margins=\"4 3 4 3\"\r\nband title height=8\r\n"
            "    text x=0 y=0 w=72 h=8 bold \"[frxDBDatasetureticiler.UreticiAdi] — [TABLO3.Alan5]\"\r\n";
        {
            QFile f(QStringLiteral("ozel.tzr"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(original);
        }
        ReportDesignerWindow designer(env->model());
        QVERIFY(designer.openFile(QStringLiteral("ozel.tzr")));
        QVERIFY(designer.problem().isEmpty());
        // The live preview reads the real data.
        QCOMPARE(designer.previewReport().plainText(), QStringLiteral("ZELVAK İŞLETMESİ — "));
        // The extension is added to the name given.
        QVERIFY(designer.saveAs(QStringLiteral("kopya")));
        QFile copy(QStringLiteral("kopya.tzr"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original);
        // After saving under a new name, the designer works on that file: the plain save goes to
        // kopya.tzr and must again leave the same bytes.
        designer.findChild<QPushButton*>(QStringLiteral("buttonSave"))->click();
        QFile same(QStringLiteral("kopya.tzr"));
        QVERIFY(same.open(QIODevice::ReadOnly));
        QCOMPARE(same.readAll(), original);
    }

    // An edited design with a fault must be reported while typing and refused on saving, with no
    // file left behind.
    void designerRefusesToSaveAFaultyDesign()
    {
        ReportDesignerWindow designer(env->model());
        designer.openBuiltIn(Reports::UretimHizmetFormu);
        QVERIFY(designer.previewReport().plainText().contains(QStringLiteral("SİPARİŞ FORMU")));
        auto* text = designer.findChild<QPlainTextEdit*>(QStringLiteral("designText"));
        // The typing error is made by replacing this exact text, so a change to the summary band's
        // height in the built-in design needs the same change here. The line number expected below
        // depends on that design as well.
        text->setPlainText(designer.designText().replace(QStringLiteral("band summary height=38"),
                                                         QStringLiteral("band summary heigth=38")));
        QVERIFY(designer.isModified());
        // The check does not run at once after an edit, so the test waits for it with the event
        // loop running.
        QTRY_VERIFY(!designer.problem().isEmpty());
        QCOMPARE(designer.findChild<QLabel*>(QStringLiteral("checkStatus"))->text(),
                 QStringLiteral("Satır 33: bilinmeyen özellik \"heigth\""));
        QVERIFY(!designer.saveAs(QStringLiteral("bozuk")));
        QVERIFY(!QFile::exists(QStringLiteral("bozuk.tzr")));
        QVERIFY(Messages::lastText().startsWith(QStringLiteral("Tasarımda hata var; kaydedilmedi.")));
        // Set right, the design is saved where the settings find it.
        text->setPlainText(Reports::builtInDesignText(Reports::UretimHizmetFormu));
        // The same window saves once the text is right, and the listing shows that the refused
        // attempt left no file.
        QVERIFY(designer.saveAs(QStringLiteral("fis")));
        QCOMPARE(Reports::designFileNames(), QStringList{"fis.tzr"});
    }

    // The line break in a caption is part of it, as the buttons show two lines. The expected text
    // is that of the built-in design, since no design file is set in this test.
    void launcherOpensTheDesignerOnEachDesign_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");
        QTest::newRow("service") << "ButtonUretimHizmetFisi"
                                 << "ÜRETİM HİZMET\nFİŞİ" << Reports::builtInDesignText(Reports::UretimHizmetFormu);
        QTest::newRow("till") << "ButtonPosFisi"
                              << "POS - HIZLI SATIŞ\nFİŞİ" << Reports::builtInDesignText(Reports::ReportFisim);
        QTest::newRow("label") << "ButtonBarkod"
                               << "BARKOD" << Reports::builtInDesignText(Reports::Barkod);
    }
    void launcherOpensTheDesignerOnEachDesign()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        // Stands in for the main window, which the launcher disables while it is open and enables
        // again when closed.
        QWidget main;
        main.show();
        TFormTASARIMDIZAYN* w = TFormTASARIMDIZAYN::open(&main, env->model());
        QVERIFY(w->isVisible());
        QVERIFY(!main.isEnabled());
        auto* b = w->findChild<QPushButton*>(button);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QString opened;
        // The click below opens a modal dialog and returns only when that is closed. The timer is
        // therefore set first: it fires inside the dialog's own event loop, reads the design and
        // dismisses the dialog.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<ReportDesignerWindow*>(QApplication::activeModalWidget())) {
                opened = d->designText();
                QVERIFY(d->problem().isEmpty());
                d->reject();
            }
        });
        b->click();
        QCOMPARE(opened, expected);
        w->findChild<QPushButton*>(QStringLiteral("ButtonKapat"))->click();
        QVERIFY(!w->isVisible());
        QVERIFY(main.isEnabled());
        // Hidden, not freed: the menu shows the same window again.
        QCOMPARE(TFormTASARIMDIZAYN::open(&main, env->model()), w);
        QCOMPARE(w->findChild<QPushButton*>(QStringLiteral("ButtonKapat"))->text(), QStringLiteral("KAPAT"));
        w->close();
    }

    // With a design file in the settings, the launcher must open that file and not the built-in
    // design. The relative name is resolved against the working folder, so the designer reports an
    // absolute path.
    void launcherOpensTheDesignFileTheSettingsName()
    {
        QFile f(QStringLiteral("fis.tzr"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A band without elements is enough, as the test asks for the file name and not the
        // content.
        const QByteArray text = "tzreport 1\npage width=80 height=roll margins=4\nband title height=8\n";
        f.write(text);
        f.close();
        Settings::write(Ayar::FisTasarim2, QStringLiteral("fis.tzr"));
        TFormTASARIMDIZAYN w(env->model(), nullptr);
        QString file;
        // Set before the click handler for the same reason as in the test above: the call does not
        // return while the dialog is open.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<ReportDesignerWindow*>(QApplication::activeModalWidget())) {
                file = d->fileName();
                d->reject();
            }
        });
        w.UretimHizmetFisiClick();
        QCOMPARE(file, QDir::current().absoluteFilePath(QStringLiteral("fis.tzr")));
    }

    void windowsFitTheScreenForATouchOperator()
    {
        // Run under xvfb-run at 1024 and 1366 wide with TZ_SCREENSHOTS=<folder> to keep the pictures.
        const QString shots = qEnvironmentVariable("TZ_SCREENSHOTS");
        const int width = QGuiApplication::primaryScreen()->geometry().width();
        // Shows a window and measures it and its buttons. A failed check returns from this
        // function alone; the failure is recorded and the test goes on to the next window.
        auto check = [&](QWidget* w, const QString& name) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // Gives the layout time to settle after the window appears, as sizes read too early
            // could be provisional.
            QTest::qWait(50);
            // The whole window on the screen, so its right-hand keys are too.
            QVERIFY2(w->width() <= width, qPrintable(QStringLiteral("%1: %2").arg(name).arg(w->width())));
            for (QPushButton* b : w->findChildren<QPushButton*>()) {
                if (!b->isVisible())
                    continue;
                // At least 48 pixels high, so that a finger can hit the button.
                QVERIFY2(b->height() >= 48, qPrintable(b->objectName()));
                // The button's place is converted to window coordinates, because it may sit in a
                // nested panel whose own origin would make the comparison meaningless.
                const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
                QVERIFY2(w->rect().contains(r), qPrintable(b->objectName()));
                // Measures the first line of the caption against the button's width. For "POS -
                // HIZLI SATIŞ\nFİŞİ" that is "POS - HIZLI SATIŞ", the longer of the two.
                QVERIFY2(b->fontMetrics().horizontalAdvance(b->text().split('\n').first()) <= b->width(),
                         qPrintable(b->objectName()));
            }
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                w->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots, name).arg(width));
            }
        };
        TFormTASARIMDIZAYN launcher(env->model(), nullptr);
        check(&launcher, QStringLiteral("launcher"));
        launcher.hide();
        ReportDesignerWindow designer(env->model());
        designer.openBuiltIn(Reports::UretimHizmetFormu);
        check(&designer, QStringLiteral("designer"));
        designer.hide();
        // Run for its side effect: the preview closes at once, and the service receipt leaves its
        // header in Tablo3, so the receipt prepared further down shows a customer and an order
        // number.
        Reports::printServiceReceipt(env->model(), Ayar::Preview, serviceHeader());
        ReportDesign d = ReportDesign::parse(Reports::builtInDesignText(Reports::StokRaporu));
        RenderedReport r = renderReport(d, Reports::reportData(env->model()));
        ReportPreviewDialog preview(r, {});
        check(&preview, QStringLiteral("preview-stock"));
        preview.hide();
        RenderedReport receipt = Reports::prepare(env->model(), Reports::UretimHizmetFormu, QString()).report;
        ReportPreviewDialog receiptPreview(receipt, {});
        check(&receiptPreview, QStringLiteral("preview-receipt"));
        // The rest checks nothing and only produces files, so it is skipped unless a folder was
        // asked for.
        if (shots.isEmpty())
            return;
        // The built-in designs as PDFs, to look at.
        Database& db = env->model().baglanti();
        const QStringList ops{"Kırma", "Eleme", "Yıkama", "Kurutma", "Kavurma", "Paketleme"};
        // Quantities rise from 1234,00 to 7404,00 while amounts fall from 5922,00 to 987,00, so
        // the two charts are easy to tell apart in the PDFs.
        for (int i = 0; i < ops.size(); ++i) {
            db.insert("YapilacakIslemler", {{"YapilacakIslemAdi", ops[i]}, {"Sira", i}});
            db.insert("uretim_hizmette_islemler",
                      {{"IslemAdi", ops[i]}, {"miktar", money((i + 1) * 123400)}, {"tutar", money((6 - i) * 98700)}});
        }
        // Fills YEDEK_1 before the designs are prepared; otherwise the charts would be drawn
        // without bars.
        Reports::gatherOrderTotals(env->model());
        for (const Reports::Component& c : Reports::builtInComponents())
            ReportOutput::writePdf(Reports::prepare(env->model(), c.name, QString()).report,
                                   QStringLiteral("%1/%2.pdf").arg(shots, c.name));
    }
};

// Makes the application object that the widgets need and runs the tests. The class is declared in
// a source file, so its moc output has to be included after it.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
