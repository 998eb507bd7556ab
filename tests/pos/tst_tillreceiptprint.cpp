/*
 * Stores real sales through the cart, prints their receipts and reads the resulting PDF or preview
 * text back. Before each test, init builds a new TestEnv, makes a work folder current, points the
 * receipt printer at a PDF folder and installs a responder that plays the operator in the preview.
 * The responder records what was shown and the rows of Tablo3 at that moment, because the table is
 * empty again once printing returns. Tests therefore set the operator's answer before they print,
 * and count PDFs and recorded previews afterwards.
 */
#include "DataModel.h"
#include "Messages.h"
#include "PdfText.h"
#include "ReportCatalog.h"
#include "ReportError.h"
#include "ReportPreview.h"
#include "Settings.h"
#include "TestEnv.h"
#include "TillCart.h"
#include "TillFixture.h"
#include "TillReceiptPrint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

Q_DECLARE_METATYPE(TillPaymentKind)

namespace {

const QDateTime Now(QDate(2024, 1, 13), QTime(10, 0));

// AtOnce asks for direct printing. The other two both ask for a preview and differ only in the
// answer the responder gives.
enum class Way { AtOnce, PreviewClosed, PreviewPrinted };

// Tablo3's rows as Alan1 … Alan5.
QList<QStringList> tablo3(Database& db)
{
    // The column order of the query makes list index 0 Alan1 and index 4 Alan5, matching the
    // header column of the receipt test.
    QList<QStringList> rows;
    QSqlQuery q = db.select(QStringLiteral("SELECT Alan1, Alan2, Alan3, Alan4, Alan5 FROM Tablo3"));
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < 5; ++i)
            row << q.value(i).toString();
        rows << row;
    }
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(Way)

// The till receipt of a stored sale: its header row in Tablo3 and the 80 mm receipt, printed at
// once to the PDF printer or shown in the preview.
class TestTillReceiptPrint : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    QString out; // the PDF printer's folder
    // The current folder belongs to the whole process, so it is kept here for cleanup to restore.
    QString previousDir;
    // Filled by the responder while the preview is up, the only point at which a test can see the
    // header row.
    QList<QStringList> tablo3WhileShown;
    QList<ReportPreview::Shown> shown;
    // Read by the responder when a preview appears, not when it is installed, so a test may change
    // it after init.
    ReportPreview::Choice answer = ReportPreview::Choice::Close;

    Database& db() { return env->model().baglanti(); }

    // A stored sale of ELMA × 3 at 10,00 and ARMUT × 2 at 25,00 (80,00 before any discount).
    TillReceiptPrint::Receipt storeSale(TillPaymentKind kind, const QString& customer, const QString& discount)
    {
        // Goes the way a sale at the till does: products are added, put in the cart and turned
        // into a stored sale by completeSale. The cart must be empty beforehand, because the total
        // below counts only these two lines.
        Database& d = db();
        const qint64 elma = addProduct(d, "ELMA", "8690001", m("10"), {}, m("6"), m("20"));
        const qint64 armut = addProduct(d, "ARMUT", "8690002", m("25"), {}, m("15"), m("3"));
        TillCart::addLine(d, *productByNumber(d, elma), 3, false, Now);
        TillCart::addLine(d, *productByNumber(d, armut), 2, false, Now);
        SaleInput in;
        in.kind = kind;
        in.customerName = customer;
        // Only a sale on account gets a customer row and its key. For the other kinds the name
        // travels as text alone.
        if (kind == TillPaymentKind::Veresiye)
            in.customer = d.insert("Musteriler", {{"AdiSoyadi", customer}});
        in.discount = typed(discount);
        const std::optional<Money> off = discount.isEmpty() ? std::nullopt : Money::parse(discount);
        // 3 × 10,00 + 2 × 25,00 is 8000 cents. A discount of "15" leaves 6500, the 65,00 expected
        // on the receipt.
        in.total = Money::cents(8000) - (off ? *off : Money());
        const CompletedSale done = completeSale(d, in, Now);
        return {done.number, kind, customer, off, in.total};
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        previousDir = QDir::currentPath();
        // The folder has to exist before it can be made current. Design files named without a path
        // are looked up there.
        QDir().mkpath(env->path(QStringLiteral("work")));
        QDir::setCurrent(env->path(QStringLiteral("work")));
        out = env->path(QStringLiteral("pdf"));
        // The name, address and closing words that the layout test expects to find on the receipt.
        db().update(QStringLiteral("Ureticiler"),
                    {{"UreticiAdi", QStringLiteral("ZELVAK İŞLETMESİ")},
                     {"Adres", QStringLiteral("Çarşı Cad. No:5 Merkez")},
                     {"Notlar", QStringLiteral("Bizi tercih ettiğiniz için teşekkürler")}},
                    Filter().eq("UreticiNo", 1));
        // The prefix turns the printer setting into a folder for PDFs, so the tests need no real
        // printer and can count the files.
        Settings::write(Ayar::FisYazicisi, ReportOutput::PdfPrefix + out);
        Reports::forgetNotices();
        ReportPreview::clearShown();
        // These members live as long as the test object, so what one test or data row recorded
        // would otherwise be counted in the next.
        tablo3WhileShown.clear();
        shown.clear();
        answer = ReportPreview::Choice::Close;
        // Answers each preview in place of an operator. Tablo3 is copied before the answer is
        // returned, while its header row is still there.
        ReportPreview::setResponder([this](const ReportPreview::Shown& s) {
            tablo3WhileShown = tablo3(db());
            shown << s;
            return answer;
        });
    }
    void cleanup()
    {
        // The responder captures this object and the printer list may have been replaced by a
        // test, so both are reset. The work folder is left before the environment it lies under is
        // destroyed.
        ReportPreview::clearResponder();
        ReportOutput::setSystemPrinters(std::nullopt);
        QDir::setCurrent(previousDir);
        env.reset();
    }

    // What every receipt carries, top to bottom, on an 80 mm roll.
    void layout()
    {
        const TillReceiptPrint::Receipt r = storeSale(TillPaymentKind::Nakit, QString(), QString());
        // The first sale in an empty database gets 7000001, which the text below relies on.
        QCOMPARE(r.number, 7000001);
        QCOMPARE(TillReceiptPrint::print(env->model(), nullptr, r, Reports::Output::PrintAtOnce),
                 Reports::ReceiptResult::Printed);
        const QStringList files = pdfs(out);
        QCOMPARE(files.size(), 1);
        QCOMPARE(pdfPageCount(files[0]), 1);
        // Page sizes in a PDF are not whole millimetres, hence the half millimetre of tolerance.
        QVERIFY(qAbs(pdfPageWidthMm(files[0]) - 80) < 0.5);
        const QString text = pdfText(files[0]);
        const QStringList inOrder{"ZELVAK İŞLETMESİ",
                                  "13.01.2024",
                                  "10:00:00",
                                  "Fiş No : 7000001",
                                  "Ürün Adı Adet Fiyat Tutar",
                                  "ELMA 3 10,00 30,00",
                                  "ARMUT 2 25,00 50,00",
                                  "Toplam : 80,00",
                                  "Ödeme Türü : NAKIT",
                                  "BARKODSUZ VE ETİKETSİZ ÜRÜNLERDE DEĞİŞİM YAPILMAZ",
                                  "***MALİ DEĞERİ YOKTUR***",
                                  "Bizi tercih ettiğiniz için teşekkürler",
                                  "Çarşı Cad. No:5 Merkez"};
        // Each search starts behind the previous match, so the texts must appear in this order.
        // ARMUT's line, for instance, is accepted only after the end of ELMA's.
        qsizetype at = 0;
        for (const QString& expected : inOrder) {
            const qsizetype found = text.indexOf(expected, at);
            QVERIFY2(found >= 0, qPrintable(expected + QStringLiteral(" in: ") + text));
            at = found + expected.size();
        }
        // The barcode carries the number without printing it again.
        QCOMPARE(text.count(QStringLiteral("7000001")), 1);
        QVERIFY(tablo3(db()).isEmpty());
    }

    // The header row for each payment kind, and the three ways a receipt comes out.
    void receipt_data()
    {
        QTest::addColumn<TillPaymentKind>("kind");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QStringList>("header"); // Alan1 … Alan5 while the receipt is shown
        // Words that must not appear anywhere in the text, so that a label without a value is
        // caught too.
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("cash, at once") << TillPaymentKind::Nakit << ""
                                       << "" << Way::AtOnce << QStringList{"Ödeme Türü : NAKIT", "", "", "", "80,00"}
                                       << QStringList{"Müşteri", "İndirim"};
        QTest::newRow("card, discount 15, at once")
            << TillPaymentKind::Kart << ""
            << "15" << Way::AtOnce << QStringList{"Ödeme Türü : KART", "", "", "İndirim : 15,00", "65,00"}
            << QStringList{"Müşteri"};
        QTest::newRow("on account, preview closed")
            << TillPaymentKind::Veresiye << "ALİ VELİ"
            << "" << Way::PreviewClosed << QStringList{"Ödeme Türü : VERESIYE", "Müşteri :ALİ VELİ", "", "", "80,00"}
            << QStringList{"İndirim"};
        QTest::newRow("internet with a name, preview printed")
            << TillPaymentKind::Internet << "AYŞE"
            << "" << Way::PreviewPrinted << QStringList{"Ödeme Türü : INTERNET", "Müşteri :AYŞE", "", "", "80,00"}
            << QStringList{"İndirim"};
        QTest::newRow("internet without a name, discount 15, preview closed")
            << TillPaymentKind::Internet << ""
            << "15" << Way::PreviewClosed << QStringList{"Ödeme Türü : INTERNET", "", "", "İndirim : 15,00", "65,00"}
            << QStringList{"Müşteri"};
        // The name is passed with the receipt, but neither its label nor the name itself may show
        // up.
        QTest::newRow("a name on a cash sale is not printed")
            << TillPaymentKind::Nakit << "AYŞE"
            << "" << Way::PreviewPrinted << QStringList{"Ödeme Türü : NAKIT", "", "", "", "80,00"}
            << QStringList{"Müşteri", "AYŞE", "İndirim"};
    }
    void receipt()
    {
        QFETCH(TillPaymentKind, kind);
        QFETCH(QString, customer);
        QFETCH(QString, discount);
        QFETCH(Way, way);
        QFETCH(QStringList, header);
        QFETCH(QStringList, absent);
        const TillReceiptPrint::Receipt r = storeSale(kind, customer, discount);
        // Set before printing, because the responder runs inside the print call. With AtOnce the
        // answer is never asked for.
        answer = way == Way::PreviewPrinted ? ReportPreview::Choice::Print : ReportPreview::Choice::Close;
        const Reports::ReceiptResult result = TillReceiptPrint::print(
            env->model(), nullptr, r, way == Way::AtOnce ? Reports::Output::PrintAtOnce : Reports::Output::Preview);

        // A preview that ends in printing reports Printed, just like a direct print. Only a closed
        // preview reports Previewed.
        QCOMPARE(result,
                 way == Way::PreviewClosed ? Reports::ReceiptResult::Previewed : Reports::ReceiptResult::Printed);
        // At once gives no preview and one PDF, a closed preview one preview and no PDF, a printed
        // preview one of each.
        QCOMPARE(shown.size(), way == Way::AtOnce ? 0 : 1);
        QCOMPARE(pdfs(out).size(), way == Way::PreviewClosed ? 0 : 1);
        // What the operator sees: the preview, and the page printed.
        QStringList texts;
        if (way != Way::AtOnce) {
            // Compares the whole table, so a second row left in Tablo3 would fail here as well as
            // a wrong text.
            QCOMPARE(tablo3WhileShown, QList<QStringList>{header});
            // Runs of spaces and line breaks become single spaces, so a header text can be found
            // however the preview lays it out.
            texts << shown[0].text.simplified();
        }
        if (way != Way::PreviewClosed)
            texts << pdfText(pdfs(out).value(0));
        for (const QString& text : texts) {
            for (const QString& line : header)
                if (!line.isEmpty())
                    QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" in: ") + text));
            for (const QString& line : absent)
                QVERIFY2(!text.contains(line), qPrintable(line + QStringLiteral(" in: ") + text));
        }
        QVERIFY(tablo3(db()).isEmpty());
    }

    // The receipt shows the sale it is asked for, not the lines of another sale or of the cart.
    void onlyTheSalesOwnLines()
    {
        const TillReceiptPrint::Receipt first = storeSale(TillPaymentKind::Nakit, QString(), QString());
        Database& d = db();
        const qint64 kiraz = addProduct(d, "KİRAZ", "8690003", m("40"));
        TillCart::addLine(d, *productByNumber(d, kiraz), 1, false, Now);
        SaleInput in;
        in.total = Money::cents(4000);
        // The second sale takes the next number and uses up the KİRAZ line, so the cart is empty
        // again before İNCİR goes in.
        QCOMPARE(completeSale(d, in, Now).number, 7000002);
        const qint64 incir = addProduct(d, "İNCİR", "8690004", m("12"));
        TillCart::addLine(d, *productByNumber(d, incir), 1, false, Now); // the next sale, on the till

        // Prints the older sale while a newer one is stored and another is open in the cart, so
        // reading either of those would show up in the text.
        TillReceiptPrint::print(env->model(), nullptr, first, Reports::Output::PrintAtOnce);
        const QString text = pdfText(pdfs(out).value(0));
        QVERIFY2(text.contains("Fiş No : 7000001") && text.contains("ELMA") && text.contains("ARMUT"),
                 qPrintable(text));
        QVERIFY2(!text.contains("KİRAZ") && !text.contains("İNCİR"), qPrintable(text));
        QCOMPARE(TillCart::lineCount(d), 1); // the cart is left alone
    }

    // A design file named in the settings, in the working folder, prints in place of the built-in.
    void designFileFromTheWorkingFolder()
    {
        // A bare file name, which lands in the work folder that init made current.
        QFile f(QStringLiteral("fisim.tzr"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The title band prints once with a field of the header row, and the data band once for
        // each sale line. The dataset bears the cart's name but is filled here from the stored
        // sale.
        f.write("tzreport 1\n"
                "page width=80 height=roll margins=5\n"
                "band title height=6\n"
                "  text x=0 y=0 w=70 h=5 \"KENDİ FİŞİMİZ [TABLO3.Alan1]\"\n"
                "band data dataset=frxDBDatasetGeciciSatilanUrunler height=5\n"
                "  text x=0 y=0 w=70 h=5 \"* [frxDBDatasetGeciciSatilanUrunler.UrunAdi]\"\n");
        f.close();
        Settings::write(Ayar::FisTasarim, QStringLiteral("fisim.tzr"));
        const TillReceiptPrint::Receipt r = storeSale(TillPaymentKind::Kart, QString(), QString());
        TillReceiptPrint::print(env->model(), nullptr, r, Reports::Output::PrintAtOnce);
        const QString text = pdfText(pdfs(out).value(0));
        // The whole text is compared, so anything coming from the built-in design would fail. One
        // title and two data rows give exactly this line.
        QCOMPARE(text, QStringLiteral("KENDİ FİŞİMİZ Ödeme Türü : KART * ELMA * ARMUT"));

        // Emptied again, the built-in design prints.
        Settings::write(Ayar::FisTasarim, QString());
        // The same stored sale is printed again without a new one. Each print adds a PDF, so this
        // one is at index 1 and the next at index 2. If a file were missing, value() would give an
        // empty name instead of reading past the list.
        TillReceiptPrint::print(env->model(), nullptr, r, Reports::Output::PrintAtOnce);
        QVERIFY(pdfText(pdfs(out).value(1)).contains("***MALİ DEĞERİ YOKTUR***"));

        // A column of the cart that stored sale lines do not have: the built-in design, and the
        // operator is told.
        QFile old(QStringLiteral("eski.tzr"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("tzreport 1\n"
                  "band data dataset=frxDBDatasetGeciciSatilanUrunler height=5\n"
                  "  text x=0 y=0 w=70 h=5 \"[frxDBDatasetGeciciSatilanUrunler.UrunAciklamasi]\"\n");
        old.close();
        Settings::write(Ayar::FisTasarim, QStringLiteral("eski.tzr"));
        TillReceiptPrint::print(env->model(), nullptr, r, Reports::Output::PrintAtOnce);
        QVERIFY(pdfText(pdfs(out).value(2)).contains("***MALİ DEĞERİ YOKTUR***"));
        // Only the start of the message is compared, leaving the reason that follows free to
        // change.
        QVERIFY2(Messages::lastText().startsWith(QStringLiteral("\"eski.tzr\" tasarım dosyası kullanılamıyor")),
                 qPrintable(Messages::lastText()));
    }

    // A printer that is not there: the failure comes back to the caller, nothing is printed,
    // Tablo3 is empty again and the stored sale is untouched.
    void failingPrinter()
    {
        // The list of known printers holds only Ofis, so the name written below can't be found.
        // That write also replaces the PDF printer set by init.
        ReportOutput::setSystemPrinters(QStringList{QStringLiteral("Ofis")}, QStringLiteral("Ofis"));
        Settings::write(Ayar::FisYazicisi, QStringLiteral("Kasa Yazıcısı"));
        const TillReceiptPrint::Receipt r = storeSale(TillPaymentKind::Nakit, QString(), QString());
        db().insert("Tablo3", {{"Alan1", QStringLiteral("eski satır")}}); // left by an earlier failure
        QVERIFY_THROWS_EXCEPTION(ReportError,
                                 TillReceiptPrint::print(env->model(), nullptr, r, Reports::Output::PrintAtOnce));
        // One check covers two rows: the stale one inserted above and the header row of this
        // print, which must be gone even though the call threw.
        QVERIFY(tablo3(db()).isEmpty());
        QVERIFY(pdfs(out).isEmpty());
        QCOMPARE(db().count("Satislar", Filter().eq("SatisNo", r.number)), qint64(1));
        // Two lines, ELMA and ARMUT, are still stored under the sale's number.
        QCOMPARE(db().count("SatilanUrunler", Filter().eq("SatisNo", r.number)), qint64(2));
    }
};

// Previews and page drawing need a GUI application, which the guiless main doesn't create.
QTEST_MAIN(TestTillReceiptPrint)
#include "tst_tillreceiptprint.moc"
