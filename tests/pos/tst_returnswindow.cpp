#include "Barcode.h"
#include "Desktop.h"
#include "Messages.h"
#include "PdfText.h"
#include "PosParts.h"
#include "ReportCatalog.h"
#include "ReportOutput.h"
#include "ReportPreview.h"
#include "Settings.h"
#include "TillCart.h"
#include "TillCredit.h"
#include "TillFixture.h"
#include "TillSale.h"
#include "TillWindowTest.h"
#include "UnitFIS_LISTESI.h"
#include "UnitUrunSatis.h"
#include "UnitUrunSatisIptali.h"
#include "Windows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSqlDriver>
#include <QTableView>

#include <csignal>

#include <sqlite3.h>

namespace {

// The pages of receipts read on the connection while it lives: each search reads its first page once.
struct ReceiptPagesRead
{
    explicit ReceiptPagesRead(Database& db)
        : h(*static_cast<sqlite3* const*>(db.connection().driver()->handle().data()))
    {
        sqlite3_trace_v2(
            h, SQLITE_TRACE_STMT,
            [](unsigned, void* self, void* stmt, void*) {
                const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
                if (sql.contains(QLatin1String("\"Satislar\".rowid FROM")) && sql.contains(QLatin1String("LIMIT")))
                    ++static_cast<ReceiptPagesRead*>(self)->pages;
                return 0;
            },
            this);
    }
    ~ReceiptPagesRead() { sqlite3_trace_v2(h, 0, nullptr, nullptr); }
    sqlite3* h;
    int pages = 0;
};

const QDateTime SoldAt{QDate(2024, 1, 13), QTime(10, 5, 7), Qt::UTC};

QString cell(QTableView* grid, int row, int column) { return grid->model()->index(row, column).data().toString(); }

// A key touched where a finger lands on it: a key that is hidden, covered or disabled does nothing.
void tap(QWidget* window, const char* key)
{
    auto* b = child<QPushButton>(window, QString::fromLatin1(key));
    QVERIFY2(b && b->isVisible(), key);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

QStringList column(QTableView* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << cell(grid, r, c);
    return out;
}

} // namespace

// The receipt list and the returns window, opened from the till's keys and driven by their
// controls' names: rows shown, questions asked, rows written, slips printed.
class TestReturnsWindow : public TillWindowTest
{
    Q_OBJECT

    QString m_previousDir, m_out;
    qint64 m_cay = 0, m_seker = 0, m_ali = 0;
    QList<ReportPreview::Shown> m_previews;

    // One ÇAY (60) and one ŞEKER (40) less `discount`, or `total` lines of ÇAY alone.
    qint64 sell(TillPaymentKind kind, const QString& discount = {}, bool customer = false)
    {
        TillCart::addLine(db(), *productByNumber(db(), m_cay), 1, false, SoldAt);
        TillCart::addLine(db(), *productByNumber(db(), m_seker), 1, false, SoldAt);
        SaleInput in;
        in.kind = kind;
        in.total = Money::fromInt(100) - Money::parse(discount).value_or(Money());
        in.discount = typed(discount);
        if (customer) {
            in.customerName = "ALİ VELİ";
            in.customer = m_ali;
        }
        return completeSale(db(), in, SoldAt).number;
    }

    TformUrunSatisIptali* openReturns()
    {
        openTill();
        click(m_till, "sSpeedButton35");
        auto* w = topLevel<TformUrunSatisIptali>("formUrunSatisIptali");
        return w;
    }
    void pickRow(QTableView* grid, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    int count(const QString& table) { return int(db().count(table)); }
    // The names the name box offers after `typed` is typed into it, as the operator types.
    QStringList offered(TformUrunSatisIptali* w, const QString& typed)
    {
        auto* box = child<QComboBox>(w, "comboMusteriAdi");
        w->activateWindow();
        box->setFocus();
        if (!waitUntilActive(w) || QApplication::focusWidget() != box)
            return {"(the name box has no focus)"};
        // Key by key, as a keyboard types Turkish letters.
        for (QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        QAbstractItemView* popup = box->lineEdit()->completer()->popup();
        QStringList names;
        if (popup->isVisible())
            for (int r = 0; r < popup->model()->rowCount(); ++r)
                names << popup->model()->index(r, 0).data().toString();
        return names;
    }
    // Types `typed` and touches `name` among the names offered.
    void chooseName(TformUrunSatisIptali* w, const QString& typed, const QString& name)
    {
        const int row = int(offered(w, typed).indexOf(name));
        QVERIFY2(row >= 0, qPrintable(name));
        QAbstractItemView* popup = child<QComboBox>(w, "comboMusteriAdi")->lineEdit()->completer()->popup();
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {},
                          popup->visualRect(popup->model()->index(row, 0)).center());
    }

private slots:
    void initTestCase() { registerPosParts(); }
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_previousDir = QDir::currentPath();
        QDir().mkpath(m_env->path("work"));
        QDir::setCurrent(m_env->path("work"));
        m_out = m_env->path("pdf");
        Messages::setResponder([](const Messages::Shown&) { return true; });
        Messages::clearShown();
        m_previews.clear();
        ReportPreview::setResponder([this](const ReportPreview::Shown& s) {
            m_previews << s;
            return ReportPreview::Choice::Close;
        });
        Reports::forgetNotices();
        Desktop::setRecorder([](const Desktop::Request&) { return QString(); });
        Desktop::clearRequests();
        db().update(
            "Ureticiler",
            {{"UreticiAdi", "ZELVAK İŞLETMESİ"}, {"Adres", "Çarşı Cad. No:5"}, {"TelefonNumarasi", "03120000000"}},
            Filter().eq("UreticiNo", 1));
        m_cay = addProduct(db(), "ÇAY", "8690010", m("60"), {}, m("30"), m("10"));
        m_seker = addProduct(db(), "ŞEKER", "8690011", m("40"), {}, m("20"), m("10"));
        m_ali = db().insert("Musteriler", {{"AdiSoyadi", "ALİ VELİ"}, {"ToplamBorc", m("0")}});
        db().insert("Musteriler", {{"AdiSoyadi", "AYŞE KAYA"}, {"ToplamBorc", m("500")}});
    }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "formUrunSatisIptali" || w->objectName() == "FormFIS_LISTESI")
                w->close();
        closeTill();
        ReportPreview::clearResponder();
        ReportOutput::setSystemPrinters(std::nullopt);
        QDir::setCurrent(m_previousDir);
        m_env.reset();
        Messages::clearResponder();
        Desktop::clearRecorder();
    }

    void returnsWindowOpensWithTheNewestReceiptAndItsLines()
    {
        sell(TillPaymentKind::Nakit);
        sell(TillPaymentKind::Kart, "10");
        auto* w = openReturns();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Stok İade Satış İptali"));
        QVERIFY(!m_till->isEnabled());
        auto* receipts = child<QTableView>(w, "DBGrid1");
        auto* lines = child<QTableView>(w, "DBGrid2");
        QStringList headings;
        for (int c = 0; c < receipts->model()->columnCount(); ++c)
            headings << receipts->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"Fiş No", "Cari No", "Tarih", "Saat", "Toplam Tutar", "İndirim"}));
        QCOMPARE(column(receipts, 0), (QStringList{"7000002", "7000001"}));
        QCOMPARE(cell(receipts, 0, 4), QStringLiteral("90,00"));
        QCOMPARE(cell(receipts, 0, 5), QStringLiteral("10,00"));
        QCOMPARE(column(lines, 1), (QStringList{"ÇAY", "ŞEKER"}));
        QCOMPARE(column(lines, 2), (QStringList{"1", "1"}));
        QCOMPARE(cell(receipts, 0, 3), QStringLiteral("10:05:07"));
        pickRow(receipts, 1);
        QCOMPARE(column(lines, 3), (QStringList{"60,00", "40,00"}));
        QCOMPARE(child<QDateEdit>(w, "tarih1")->date(), QDate(2023, 12, 14));
        QCOMPARE(child<QDateEdit>(w, "tarih2")->date(), QDate(2024, 1, 13));

        QPointer<QWidget> gone = w;
        click(w, "Kapat");
        QTRY_VERIFY(gone.isNull());
        QVERIFY(m_till->isEnabled());
    }

    // The question shows what the return gives back; No writes nothing.
    void questions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("line, customer in the box")
            << "Label14" << true << "Satış İptali"
            << "Seçili Stoğu Iade Almak İstediğinizden Emin misiniz ? Bu İşlem Karşılığında Müşteriye 54,00 TL "
               "Ödemeniz Gerekiyor.";
        QTest::newRow("line, empty box") << "Label14" << false << "Satış İptali"
                                         << "Seçili Stoğu Iade Almak İstediğinizden Emin misiniz ? ";
        QTest::newRow("whole") << "Label12" << true << "Satış İptali"
                               << "Seçili Satışı İptal Etmek İstediğinizden Emin misiniz ? Bu İşlem Karşılığında "
                                  "Müşteriye 90,00 TL Ödemeniz Gerekiyor.";
        QTest::newRow("whole with slip") << "Label11" << true << "Satış İade"
                                         << "Seçili Fişi İade Etmek İstediğinizden Emin misiniz ? Bu İşlem "
                                            "Karşılığında Müşteriye 90,00 TL Ödemeniz Gerekiyor.";
        QTest::newRow("exchange, empty box") << "Label17" << false << "Satış İptali"
                                             << "Seçili Satışı İptal Etmek İstediğinizden Emin misiniz ? ";
    }
    void questions()
    {
        QFETCH(QString, key);
        QFETCH(bool, customer);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        const qint64 no = sell(TillPaymentKind::Veresiye, "10", true);
        auto* w = openReturns();
        if (customer)
            chooseName(w, "ali", "ALİ VELİ");
        Messages::clearShown();
        Messages::setResponder([](const Messages::Shown&) { return false; });
        click(w, key);
        QCOMPARE(Messages::shown().size(), qsizetype(1));
        // The question, and under it the receipt it would take back.
        QCOMPARE(Messages::shown()[0].text, text + "\nFiş No : " + QString::number(no));
        QCOMPARE(Messages::shown()[0].caption, caption);
        QVERIFY(Messages::shown()[0].question);
        QCOMPARE(count("Uruniade"), 0);
        QCOMPARE(count("SatilanUrunler"), 2);
        QCOMPARE(count("Satislar"), 1);
        QVERIFY(w->isVisible());
    }

    void keyboardKeyStartsTheOutsideKeyboard()
    {
        Settings::write(Ayar::KlavyeProgrami, "/bin/true");
        auto* w = openReturns();
        click(w, "Label9");
        QCOMPARE(Desktop::requests().size(), 1);
        QCOMPARE(Desktop::requests().first().kind, QStringLiteral("program"));
        QCOMPARE(Desktop::requests().first().target, QStringLiteral("/bin/true"));
        QVERIFY(w->isVisible());
        QVERIFY(!m_till->isEnabled());
    }

    // Yes: the line goes, the receipt's total falls by its share, the list shows it.
    void oneLineReturn()
    {
        const qint64 no = sell(TillPaymentKind::Nakit, "10");
        auto* w = openReturns();
        auto* lines = child<QTableView>(w, "DBGrid2");
        pickRow(lines, 1);
        click(w, "Label14");
        QCOMPARE(db().scalar("SELECT UrunAdi || ' ' || Tutar FROM Uruniade").toString(),
                 QStringLiteral("ŞEKER 360000"));
        QCOMPARE(column(lines, 1), QStringList{"ÇAY"});
        QCOMPARE(cell(child<QTableView>(w, "DBGrid1"), 0, 4), QStringLiteral("54,00"));
        QCOMPARE(
            db().scalar("SELECT nakit FROM satisHareketleri WHERE satisNo = ?", {QString::number(no)}).toLongLong(),
            Money::fromInt(54).units());
        // The last line takes the receipt with it.
        click(w, "Label14");
        QCOMPARE(count("Satislar"), 0);
        QCOMPARE(child<QTableView>(w, "DBGrid1")->model()->rowCount(), 0);
        QCOMPARE(lines->model()->rowCount(), 0);
        // Nothing left: the keys do nothing and ask nothing.
        Messages::clearShown();
        for (const char* key : {"Label14", "Label12", "Label11", "Label17", "Label10", "Label13"})
            click(w, key);
        QCOMPARE(Messages::shown().size(), qsizetype(0));
        QCOMPARE(pdfs(m_out).size(), 0);
    }

    void wholeReturnWithSlip()
    {
        Settings::write(Ayar::BarcodeKeyFisYazicisi, ReportOutput::PdfPrefix + m_out);
        sell(TillPaymentKind::Veresiye, "10", true);
        auto* w = openReturns();
        click(w, "Label11");
        QCOMPARE(count("Satislar"), 0);
        QCOMPARE(count("satisHareketleri"), 0);
        QCOMPARE(count("Tablo1"), 0);
        QCOMPARE(db().scalar("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?", {m_ali}).toLongLong(), 0);
        const QStringList files = pdfs(m_out);
        QCOMPARE(files.size(), 1);
        const QString text = pdfText(files[0]);
        for (const char* part :
             {"İADE FİŞİ", "ZELVAK İŞLETMESİ", "Ürün Adı Adet Fiyat", "ÇAY 1 60,00", "ŞEKER 1 40,00", "Toplam : 90,00",
              "İndirim :10,00", "***MALİ DEĞERİ YOKTUR***", "Çarşı Cad. No:5", "03120000000"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(text));
    }

    // The exchange closes the window and opens an empty sale at minus the returned value.
    void exchangeOpensTheTillAtMinusTheReturnedValue()
    {
        TillCart::addLine(db(), *productByNumber(db(), m_cay), 20, false, SoldAt);
        TillCart::addLine(db(), *productByNumber(db(), m_seker), 1, false, SoldAt);
        db().update("GeciciSatilanUrunler", {{"UrunSatisTutari", m("1194,5")}}, Filter().eq("UrunNo", m_cay));
        SaleInput in;
        in.kind = TillPaymentKind::Veresiye;
        in.total = *Money::parse("1234,5");
        in.customer = m_ali;
        in.customerName = "ALİ VELİ";
        completeSale(db(), in, SoldAt);
        auto* w = openReturns();
        QPointer<QWidget> gone = w;
        click(w, "Label17");
        QTRY_VERIFY(gone.isNull());
        QVERIFY(m_till->isEnabled());
        QCOMPARE(child<QLabel>(m_till, "iadealdegisimyap")->text(), QStringLiteral("1234,50"));
        QCOMPARE(child<QLabel>(m_till, "labelToplamTutar")->text(), QStringLiteral("-1.234,50"));
        QCOMPARE(count("GeciciSatilanUrunler"), 0);
        // No credit on the account: the value is on the till.
        QCOMPARE(db().scalar("SELECT ToplamBorc FROM Musteriler WHERE MusteriNo = ?", {m_ali}).toLongLong(),
                 Money::parse("1234,5")->units());
        QCOMPARE(count("cariHareketleri"), 1);
        // New goods raise the total from there.
        auto* barcode = child<QLineEdit>(m_till, "seriNumarasi");
        barcode->setText("8690010");
        barcode->setFocus();
        pressOnWindow(m_till, Qt::Key_Return);
        QCOMPARE(child<QLabel>(m_till, "labelToplamTutar")->text(), QStringLiteral("-1.174,50"));
    }

    // The exchange's credit is in the file from the moment the goods are back: the program killed
    // right after the exchange, the till opens again at minus the value, until the sale that uses
    // it; that sale is stored against it, and the till opens at 0 after it.
    void exchangeCreditOutlivesAKill()
    {
        Settings::write(Ayar::NakitSatisFisi, "4");
        sell(TillPaymentKind::Nakit);
        m_env->closeModel();
        QProcess worker;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", m_env->path("config"));
        worker.setProcessEnvironment(environment);
        worker.start(TZ_EXCHANGE_WORKER, {m_env->databasePath()});
        QVERIFY(worker.waitForStarted());
        QVERIFY2(worker.waitForReadyRead(60000), worker.readAllStandardError().constData());
        QCOMPARE(QString::fromUtf8(worker.readLine()).trimmed(), QStringLiteral("-100,00"));
        ::kill(pid_t(worker.processId()), SIGKILL);
        QVERIFY(worker.waitForFinished(10000));
        QCOMPARE(worker.exitStatus(), QProcess::CrashExit);

        // The next start: the credit on the till, the goods back in stock, the receipt gone.
        QCOMPARE(count("Satislar"), 0);
        QCOMPARE(db().scalar("SELECT StoktakiBirimMiktari FROM Urunler WHERE UrunNo = ?", {m_cay}).toLongLong(),
                 Money::fromInt(10).units());
        openTill();
        QCOMPARE(total(), QStringLiteral("-100,00"));
        scan("8690010");
        QCOMPARE(total(), QStringLiteral("-40,00"));
        // Emptied, the sale keeps the credit.
        tap(m_till, "ButtonSil");
        QCOMPARE(total(), QStringLiteral("-100,00"));
        scan("8690010");
        tap(m_till, "NakitSatis");
        QCOMPARE(db().scalar("SELECT ToplamTutar FROM Satislar").toLongLong(), Money::fromInt(-40).units());
        QCOMPARE(total(), QStringLiteral("0,00"));
        QCOMPARE(count("tz_exchange_credit"), 0);
        // Nothing stands any more: the till closes without a question and opens at 0.
        Messages::clearShown();
        tap(m_till, "sSpeedButton40");
        QTRY_VERIFY(m_till.isNull());
        QVERIFY(Messages::shown().isEmpty());
        click(m_main.get(), "sSpeedButton34");
        m_till = topLevel<TFormUrunSatis>("FormUrunSatis");
        QVERIFY(m_till);
        QCOMPARE(total(), QStringLiteral("0,00"));
    }

    // "KAPAT" with a credit standing asks first; either way the credit stays in the file.
    void closingWithACreditAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Evet: the till closes") << true;
        QTest::newRow("Hayır: the till stays") << false;
    }
    void closingWithACreditAsks()
    {
        QFETCH(bool, answer);
        sell(TillPaymentKind::Nakit);
        auto* w = openReturns();
        tap(w, "Label17");
        QCOMPARE(total(), QStringLiteral("-100,00"));
        QList<Messages::Shown> asked;
        Messages::setResponder([&](const Messages::Shown& shown) {
            asked << shown;
            return answer;
        });
        tap(m_till, "sSpeedButton40");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text,
                 QStringLiteral("Kullanılmamış değişim alacağı var: 100,00 TL. Alacak saklanır ve satış "
                                "ekranı yeniden açıldığında gösterilir. Kapatmak istediğinize emin misiniz?"));
        QCOMPARE(asked[0].caption, QStringLiteral("Değişim Alacağı"));
        QVERIFY(asked[0].question);
        Messages::setResponder([](const Messages::Shown&) { return true; });
        if (answer) {
            QTRY_VERIFY(m_till.isNull());
            QVERIFY(m_main->isEnabled());
            click(m_main.get(), "sSpeedButton34");
            m_till = topLevel<TFormUrunSatis>("FormUrunSatis");
            QVERIFY(m_till);
        } else {
            QTest::qWait(50);
            QVERIFY(m_till && m_till->isVisible());
        }
        QCOMPARE(total(), QStringLiteral("-100,00"));
        QCOMPARE(TillCredit::standing(db()), Money::fromInt(100));
    }

    // A receipt returned whole leaves no row with its number; with the settings lost then, the next
    // sale still gets a number of its own.
    void wholeReturnAndLostSettingsGiveANewNumber()
    {
        Settings::write(Ayar::NakitSatisFisi, "4");
        openTill();
        scan("8690010");
        tap(m_till, "NakitSatis");
        QCOMPARE(db().scalar("SELECT SatisNo FROM Satislar").toLongLong(), qint64(7000001));
        tap(m_till, "sSpeedButton35");
        auto* w = topLevel<TformUrunSatisIptali>("formUrunSatisIptali");
        QVERIFY(w);
        tap(w, "Label12");
        QCOMPARE(count("Satislar"), 0);
        QCOMPARE(count("satisHareketleri"), 0);
        tap(w, "Kapat");
        Settings::remove(Ayar::SonSatisNo);
        scan("8690011");
        tap(m_till, "NakitSatis");
        QCOMPARE(db().scalar("SELECT SatisNo FROM Satislar").toLongLong(), qint64(7000002));
        QCOMPARE(db().scalar("SELECT SatisNo FROM SatilanUrunler").toLongLong(), qint64(7000002));
    }

    void receiptCopyAndVoucher()
    {
        Settings::write(Ayar::FisYazicisi, ReportOutput::PdfPrefix + m_out); // the settings window's key
        sell(TillPaymentKind::Nakit, "10");
        auto* w = openReturns();
        click(w, "Label10");
        click(w, "Label13");
        QCOMPARE(count("Tablo1"), 0);
        QCOMPARE(count("Satislar"), 1);
        const QStringList files = pdfs(m_out);
        QCOMPARE(files.size(), 2);
        const QString copy = pdfText(files[0]);
        for (const char* part :
             {"Fiş No : 7000001", "ÇAY 1 60,00", "ŞEKER 1 40,00", "Toplam : 90,00", "İndirim :10,00", "TELVORA"})
            QVERIFY2(copy.contains(QString::fromUtf8(part)), qPrintable(copy));
        const QString voucher = pdfText(files[1]);
        for (const char* part :
             {"HEDİYE/DEĞİŞİM FİŞİ", "ÜRÜN DEĞİŞİM İŞLEMİ İÇİN LÜTFEN BU BELGEYİ SAKLAYINIZ.",
              "HEDİYE DEĞİŞİM FİŞİ İLE İŞLEMİNİZ HIZLICA YAPILACAKTIR.", "****TEŞEKKÜRLER****", "Fiş No : 7000001"})
            QVERIFY2(voucher.contains(QString::fromUtf8(part)), qPrintable(voucher));
    }

    // The voucher's bars: the number padded to twelve digits and its check digit, as a scanner
    // reads an EAN-13; the number padded to thirteen digits is refused.
    void voucherBarcode()
    {
        const BarcodeBars bars = encodeBarcode(BarcodeKind::Ean13, "7000001");
        QVERIFY2(bars.error.isEmpty(), qPrintable(bars.error));
        QVERIFY(!bars.bars.isEmpty());
        QCOMPARE(bars.bars, encodeBarcode(BarcodeKind::Ean13, "0000070000016").bars);
        QVERIFY(!encodeBarcode(BarcodeKind::Ean13, "0000007000001").error.isEmpty());
    }

    void searches_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("receipts");
        QTest::newRow("number contains") << "Edit1"
                                         << "0002" << QStringList{"7000002"};
        QTest::newRow("number, every one, ascending") << "Edit1"
                                                      << "700" << QStringList{"7000001", "7000002", "7000003"};
        QTest::newRow("amount as typed") << "Edit2"
                                         << "1234,5" << QStringList{"7000003"};
        QTest::newRow("amount with thousands dot") << "Edit2"
                                                   << "1.234" << QStringList{"7000003"};
        QTest::newRow("number, one digit") << "Edit1"
                                           << "3" << QStringList{"7000003"};
        QTest::newRow("number, two digits") << "Edit1"
                                            << "01" << QStringList{"7000001"};
        QTest::newRow("number, two digits in every one") << "Edit1"
                                                         << "00" << QStringList{"7000001", "7000002", "7000003"};
        QTest::newRow("number, letters") << "Edit1"
                                         << "7a" << QStringList{};
        QTest::newRow("wildcard is a plain character") << "Edit1"
                                                       << "%" << QStringList{};
    }
    void searches()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QStringList, receipts);
        sell(TillPaymentKind::Nakit);
        sell(TillPaymentKind::Nakit, "10");
        TillCart::addLine(db(), *productByNumber(db(), m_cay), 1, false, SoldAt);
        SaleInput in;
        in.total = *Money::parse("1234,5");
        completeSale(db(), in, SoldAt);
        auto* w = openReturns();
        auto* edit = child<QLineEdit>(w, box);
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QCOMPARE(column(child<QTableView>(w, "DBGrid1"), 0), receipts);
        // Emptied, the box brings every receipt back, newest first.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(column(child<QTableView>(w, "DBGrid1"), 0), (QStringList{"7000003", "7000002", "7000001"}));
    }

    // Each key typed into a search box searches the receipts once, the box emptied too.
    void eachKeySearchesOnce()
    {
        for (int i = 0; i < 3; ++i)
            sell(TillPaymentKind::Nakit);
        auto* w = openReturns();
        auto* grid = child<QTableView>(w, "DBGrid1");
        for (const char* box : {"Edit1", "Edit2"}) {
            tapInto(child<QLineEdit>(w, box));
            for (const QString& key : {QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("2")}) {
                ReceiptPagesRead read(db());
                typeOnWindow(w, key);
                QCOMPARE(read.pages, 1);
            }
            ReceiptPagesRead read(db());
            for (int i = 0; i < 3; ++i)
                pressOnWindow(w, Qt::Key_Backspace);
            QCOMPARE(read.pages, 3);
            QCOMPARE(column(grid, 0), (QStringList{"7000003", "7000002", "7000001"}));
        }
        QCOMPARE(column(grid, 0), (QStringList{"7000003", "7000002", "7000001"}));
    }

    void tapOnAReceiptAfterTheEmptyNameBox()
    {
        // Ten receipts, three of them a customer's.
        for (int i = 0; i < 10; ++i)
            sell(i % 3 == 1 ? TillPaymentKind::Veresiye : TillPaymentKind::Nakit, {}, i % 3 == 1);
        auto* w = openReturns();
        auto* receipts = child<QTableView>(w, "DBGrid1");
        auto* name = child<QComboBox>(w, "comboMusteriAdi");
        QCOMPARE(receipts->model()->rowCount(), 10);
        tapInto(name);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(name));
        // Leaving the box unchanged takes no name: the receipt under the finger is the one chosen.
        pickRow(receipts, int(column(receipts, 0).indexOf("7000006")));
        QVERIFY(!name->hasFocus());
        QCOMPARE(receipts->model()->rowCount(), 10);
        QCOMPARE(cell(receipts, receipts->currentIndex().row(), 0), QStringLiteral("7000006"));
        click(w, "Label12");
        QCOMPARE(db().count("Satislar", Filter().eq("SatisNo", 7000006)), 0);
        QCOMPARE(db().count("Satislar"), 9);
    }

    // A half-typed name, the names offered closed, then a tap on a receipt: leaving the box
    // empties it and lists the receipts without a customer before the tap arrives. The receipt
    // under the finger stays the one chosen when it is still listed; a customer's receipt is not,
    // and then no receipt is current: the return keys do nothing until a receipt is tapped.
    void tapAfterAHalfTypedName_data()
    {
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<QString>("returned"); // empty: nothing until another tap
        QTest::newRow("still listed") << "7000006"
                                      << "7000006";
        QTest::newRow("a customer's, gone from the list") << "7000005"
                                                          << "";
    }
    void tapAfterAHalfTypedName()
    {
        QFETCH(QString, tapped);
        QFETCH(QString, returned);
        // Ten receipts, 7000002, 7000005 and 7000008 a customer's; two names holding "KAR".
        for (int i = 0; i < 10; ++i)
            sell(i % 3 == 1 ? TillPaymentKind::Veresiye : TillPaymentKind::Nakit, {}, i % 3 == 1);
        db().insert("Musteriler", {{"AdiSoyadi", "AYŞE KARA"}});
        db().insert("Musteriler", {{"AdiSoyadi", "MEHMET KARACA"}});
        auto* w = openReturns();
        auto* receipts = child<QTableView>(w, "DBGrid1");
        auto* name = child<QComboBox>(w, "comboMusteriAdi");
        tapInto(name);
        typeOnWindow(w, "KAR");
        QAbstractItemView* offered = name->lineEdit()->completer()->popup();
        QVERIFY(offered->isVisible());
        pressOnWindow(w, Qt::Key_Escape);
        QVERIFY(!offered->isVisible());
        QCOMPARE(name->currentText(), QStringLiteral("KAR"));
        QCOMPARE(receipts->model()->rowCount(), 10);
        const int row = int(column(receipts, 0).indexOf(tapped));
        QCOMPARE(row, tapped == "7000006" ? 4 : 5);
        pickRow(receipts, row);
        QCOMPARE(name->currentText(), QString());
        QTest::qWait(20);
        QCOMPARE(receipts->model()->rowCount(), 7);
        const auto tapKey = [w](const char* key) {
            auto* k = child<QPushButton>(w, key);
            QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
        };
        Messages::clearShown();
        if (returned.isEmpty()) {
            // Nothing marked, no lines shown, and the keys ask nothing and take nothing back.
            QVERIFY(!receipts->currentIndex().isValid());
            QVERIFY(receipts->selectionModel()->selectedRows().isEmpty());
            QCOMPARE(child<QTableView>(w, "DBGrid2")->model()->rowCount(), 0);
            for (const char* key : {"Label12", "Label11", "Label17", "Label14", "Label10", "Label13"})
                tapKey(key);
            QCOMPARE(Messages::shown().size(), qsizetype(0));
            QCOMPARE(db().count("Satislar"), 10);
            // A tap on a receipt the operator sees chooses it again.
            returned = QStringLiteral("7000004");
            pickRow(receipts, int(column(receipts, 0).indexOf(returned)));
        }
        QCOMPARE(cell(receipts, receipts->currentIndex().row(), 0), returned);
        tapKey("Label12");
        QCOMPARE(Messages::shown().size(), qsizetype(1));
        QCOMPARE(db().count("Satislar", Filter().eq("SatisNo", returned.toLongLong())), 0);
        QCOMPARE(db().count("Satislar"), 9);
    }

    // A name typed and, without Enter, a return key tapped (the keys take no focus): the key takes
    // the name first, as leaving the box does, and then has no receipt marked to act on, so it asks
    // nothing and takes nothing back: not the receipt that was current before the name, nor a line
    // of it. A name that finds one customer lists that customer's receipt; one that finds nobody
    // is cleared. Only a receipt then tapped is taken back, and the question names it.
    void keyAfterANameTypedWithoutEnter_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed"); // what the receipt list shows after the key
        const QStringList kara{"7000004"};
        const QStringList nobodys{"7000010", "7000009", "7000008", "7000007", "7000006",
                                  "7000005", "7000003", "7000002", "7000001"};
        for (const char* key : {"Label12", "Label17", "Label14"}) {
            QTest::addRow("%s, a customer's name", key) << key << "AYŞE KARA" << kara;
            QTest::addRow("%s, a name of nobody", key) << key << "KAR" << nobodys;
        }
    }
    void keyAfterANameTypedWithoutEnter()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        // Ten receipts; 7000004 is AYŞE KARA's, her only one.
        const qint64 kara = db().insert("Musteriler", {{"AdiSoyadi", "AYŞE KARA"}, {"ToplamBorc", m("0")}});
        for (int i = 1; i <= 10; ++i) {
            TillCart::addLine(db(), *productByNumber(db(), m_cay), 1, false, SoldAt);
            TillCart::addLine(db(), *productByNumber(db(), m_seker), 1, false, SoldAt);
            SaleInput in;
            in.kind = i == 4 ? TillPaymentKind::Veresiye : TillPaymentKind::Nakit;
            in.total = Money::fromInt(100);
            if (i == 4) {
                in.customer = kara;
                in.customerName = "AYŞE KARA";
            }
            completeSale(db(), in, SoldAt);
        }
        auto* w = openReturns();
        auto* receipts = child<QTableView>(w, "DBGrid1");
        auto* name = child<QComboBox>(w, "comboMusteriAdi");
        QCOMPARE(cell(receipts, receipts->currentIndex().row(), 0), QStringLiteral("7000010"));
        tapInto(name);
        typeOnWindow(w, typed);
        pressOnWindow(w, Qt::Key_Escape); // the names offered closed, the name as typed
        QCOMPARE(name->currentText(), typed);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(name));
        Messages::clearShown();
        tap(w, qPrintable(key));
        QCOMPARE(Messages::shown().size(), qsizetype(0));
        QCOMPARE(db().count("Satislar"), 10);
        QCOMPARE(db().count("SatilanUrunler"), 20);
        QCOMPARE(count("Uruniade"), 0);
        QCOMPARE(column(receipts, 0), listed);
        QCOMPARE(name->currentText(), listed.size() == 1 ? typed : QString());
        QVERIFY(!receipts->currentIndex().isValid());
        QVERIFY(receipts->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(child<QTableView>(w, "DBGrid2")->model()->rowCount(), 0);

        // The receipt tapped, once the list is on the screen, is the one asked about and taken back.
        const QString chosen = listed.first();
        QTest::qWait(20);
        pickRow(receipts, 0);
        if (key == "Label14") {
            QTest::qWait(20);
            pickRow(child<QTableView>(w, "DBGrid2"), 0);
        }
        tap(w, qPrintable(key));
        QCOMPARE(Messages::shown().size(), qsizetype(1));
        QVERIFY2(Messages::shown()[0].text.endsWith("\nFiş No : " + chosen), qPrintable(Messages::shown()[0].text));
        const int linesLeft = int(db().count("SatilanUrunler", Filter().eq("SatisNo", chosen.toLongLong())));
        QCOMPARE(linesLeft, key == "Label14" ? 1 : 0);
        QCOMPARE(db().count("SatilanUrunler"), key == "Label14" ? 19 : 18);
        if (chosen != "7000010")
            QCOMPARE(db().count("SatilanUrunler", Filter().eq("SatisNo", 7000010)), 2);
    }

    // The name box holds no names when it opens; typing offers the customers whose names contain
    // the text by Turkish case rules, in Turkish order, read from the database at each key.
    void nameBoxOffersNamesAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("dotless ı finds I") << "ışı" << QStringList{"ÇAĞLA IŞIK", "IŞIL KAYA"};
        QTest::newRow("i finds İ, not I") << "ali" << QStringList{"ALİ VELİ"};
        QTest::newRow("Turkish order") << "ka" << QStringList{"AYŞE KAYA", "IŞIL KAYA"};
        QTest::newRow("one letter") << "ç" << QStringList{"ÇAĞLA IŞIK"};
        QTest::newRow("nobody") << "xq" << QStringList{};
    }
    void nameBoxOffersNamesAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, names);
        db().insert("Musteriler", {{"AdiSoyadi", "IŞIL KAYA"}});
        db().insert("Musteriler", {{"AdiSoyadi", "ÇAĞLA IŞIK"}});
        auto* w = openReturns();
        QCOMPARE(child<QComboBox>(w, "comboMusteriAdi")->count(), 1);
        QCOMPARE(offered(w, typed), names);
    }

    void customerAndDateFilters()
    {
        sell(TillPaymentKind::Nakit);
        sell(TillPaymentKind::Veresiye, "", true);
        auto* w = openReturns();
        auto* receipts = child<QTableView>(w, "DBGrid1");
        auto* name = child<QComboBox>(w, "comboMusteriAdi");
        QCOMPARE(name->itemText(0), QString());
        chooseName(w, "VEL", "ALİ VELİ");
        QCOMPARE(name->currentText(), QStringLiteral("ALİ VELİ"));
        QCOMPARE(column(receipts, 0), QStringList{"7000002"});
        // A name that matches nobody is cleared; the empty box lists the receipts without a customer.
        name->setEditText("KİMSE");
        w->comboMusteriAdiChange();
        QCOMPARE(name->currentText(), QString());
        QCOMPARE(column(receipts, 0), QStringList{"7000001"});

        click(w, "Label15");
        child<QDateEdit>(w, "tarih1")->setDate(QDate(2024, 1, 14));
        click(w, "Label16");
        QCOMPARE(receipts->model()->rowCount(), 0);
        child<QDateEdit>(w, "tarih1")->setDate(QDate(2024, 1, 13));
        child<QDateEdit>(w, "tarih2")->setDate(QDate(2024, 1, 13));
        click(w, "Label16");
        QCOMPARE(receipts->model()->rowCount(), 2);
    }

    // A receipt list longer than the rows shown: End brings its oldest receipt at once, Home the
    // newest again.
    void receiptListReachesItsEndAtOnce()
    {
        db().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 450) "
                     "INSERT INTO Satislar (SatisNo, SatisTarihi, ToplamTutar, SatisTipi) "
                     "SELECT 7000000 + i, '2024-01-12 09:00:00', 100000, 'NAKIT' FROM n",
                     {}, {"Satislar"});
        openTill();
        click(m_till, "sSpeedButton25");
        auto* list = topLevel<TFormFIS_LISTESI>("FormFIS_LISTESI");
        QVERIFY(list);
        auto* grid = child<QTableView>(list, "DBGrid1");
        QCOMPARE(cell(grid, 0, 0), QStringLiteral("7000450"));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(grid->currentIndex().row(), grid->model()->rowCount() - 1);
        QCOMPARE(cell(grid, grid->currentIndex().row(), 0), QStringLiteral("7000001"));
        const QModelIndex bottom = grid->indexAt(QPoint(1, grid->viewport()->height() - 2));
        QCOMPARE(cell(grid, bottom.isValid() ? bottom.row() : grid->model()->rowCount() - 1, 0),
                 QStringLiteral("7000001"));
        QTest::keyClick(grid, Qt::Key_Home);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(cell(grid, 0, 0), QStringLiteral("7000450"));
    }

    // The receipt list: rows newest first, the reprint with its lines' sum and the discount.
    void receiptListReprints()
    {
        sell(TillPaymentKind::Nakit);
        sell(TillPaymentKind::Kart, "10");
        openTill();
        click(m_till, "sSpeedButton25");
        auto* list = topLevel<TFormFIS_LISTESI>("FormFIS_LISTESI");
        QVERIFY(list);
        QVERIFY(!m_till->isEnabled());
        auto* grid = child<QTableView>(list, "DBGrid1");
        QStringList headings;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            headings << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"FİŞ NO", "TARİH", "SAAT", "İNDİRİM", "TUTAR", "İŞLEM", "CARİ NO", "NOT"}));
        QCOMPARE(column(grid, 0), (QStringList{"7000002", "7000001"}));
        QCOMPARE(cell(grid, 0, 5), QStringLiteral("KART"));

        click(list, "sSpeedButton27");
        QCOMPARE(m_previews.size(), 1);
        const QString text = m_previews[0].text;
        for (const char* part : {"Fiş No : 7000002", "Tarih : 13.01.2024", "Saat : 10:05", "ZELVAK İŞLETMESİ", "ÇAY",
                                 "60,00", "Toplam :", "100,00", "İndirim :", "10,00", "Ödeme : KART  Müşteri",
                                 "BİZİ TERCİH ETTİĞİNZ İÇİN TEŞEKKÜRLER", "T E L V O R A"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(text));

        // Without a design under the second key the built-in layout goes to the default printer,
        // whatever the settings window holds: here there is none, so nothing prints anywhere.
        Settings::write(Ayar::FisYazicisi, ReportOutput::PdfPrefix + m_out);
        ReportOutput::setSystemPrinters(QStringList{}, QString());
        Messages::clearShown();
        click(list, "sSpeedButton3");
        QCOMPARE(pdfs(m_out).size(), 0);
        QCOMPARE(Messages::shown().size(), qsizetype(1));
        QVERIFY2(Messages::lastText().contains("varsayılan yazıcı yok"), qPrintable(Messages::lastText()));

        // A design named under the second key prints on the receipt printer: the newest receipt,
        // whichever row is selected, and the list stays on it.
        QFile design("kopya.tzr");
        QVERIFY(design.open(QIODevice::WriteOnly));
        design.write(Reports::builtInDesignText({"TFormFIS_LISTESI", "frxGeriyeDonukFis"}).toUtf8());
        design.close();
        Settings::write(Ayar::BarcodeKeyFisTasarim, "kopya.tzr");
        pickRow(grid, 1);
        click(list, "sSpeedButton3");
        const QStringList files = pdfs(m_out);
        QCOMPARE(files.size(), 1);
        QVERIFY2(pdfText(files[0]).contains("Fiş No : 7000002"), qPrintable(pdfText(files[0])));
        QCOMPARE(grid->currentIndex().row(), 0);
        pickRow(grid, 1);
        click(list, "sSpeedButton2");
        QCOMPARE(pdfs(m_out).size(), 2);
        QVERIFY(pdfText(pdfs(m_out)[1]).contains("Fiş No : 7000001"));
        QCOMPARE(count("Satislar"), 2);

        QPointer<QWidget> gone = list;
        click(list, "sSpeedButton1");
        QTRY_VERIFY(gone.isNull());
        QVERIFY(m_till->isEnabled());
        // The scanner types into the barcode box again.
        QCOMPARE(m_till->focusWidget(), child<QWidget>(m_till, "seriNumarasi"));
    }
};

TZ_WINDOW_TEST_MAIN(TestReturnsWindow)
#include "tst_returnswindow.moc"
