#include "Dataset.h"
#include "Desktop.h"
#include "LongWork.h"
#include "Messages.h"
#include "Settings.h"
#include "TouchGrid.h"
#include "UnitExcelSec.h"
#include "UnitExceldenAktar.h"
#include "Windows.h"
#include "XlsFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <sys/stat.h>

namespace {

// The cells of a workbook's first sheet as "row,column kind value", read back with openpyxl.
QStringList workbookCells(const QString& path)
{
    static const char* script = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = []
for row in ws.iter_rows():
    for c in row:
        if c.value is None:
            continue
        kind = 'number' if isinstance(c.value, (int, float)) else 'text'
        cells.append('%d,%d %s %s' % (c.row, c.column, kind, c.value))
print(json.dumps(cells, ensure_ascii=False))
)";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {QStringLiteral("<openpyxl: %1>").arg(QString::fromUtf8(p.readAllStandardError()))};
    QStringList out;
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array())
        out << v.toString();
    return out;
}

// A sheet of `count` customers, "Ad 0" with phone 05000000000 on.
XlsFixture::Rows numberedRows(int count)
{
    XlsFixture::Rows rows{{"Ad", "Tel"}};
    for (int i = 0; i < count; ++i)
        rows.append(
            QVariantList{QStringLiteral("Ad %1").arg(i), QStringLiteral("05%1").arg(i, 9, 10, QLatin1Char('0'))});
    return rows;
}

// A stand-in for the customer hub: the window that opens the chooser, with its customer list,
// listed anew when the chooser says an import wrote customers, as the hub does.
struct Sheets
{
    TestEnv env;
    QWidget hub;
    Dataset* hubList = nullptr;
    QString exports = env.path(QStringLiteral("disa"));
    QString answer; // what the open dialog gives back

    Sheets()
    {
        hub.setObjectName(QStringLiteral("formAylikOdemeler3"));
        hubList = new Dataset(env.model().baglanti(), QStringLiteral("Musteriler"), &hub);
        hubList->open();
        Settings::write(Ayar::DisaAktarmaKlasoru, exports);
        Desktop::clearRequests();
        Desktop::setRecorder(
            [this](const Desktop::Request& r) { return r.kind == QLatin1String("open") ? answer : QString(); });
        Messages::clearShown();
    }
    ~Sheets()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Desktop::clearRecorder();
        Desktop::clearRequests();
    }
    Database& db() { return env.model().baglanti(); }
    void customer(const QString& name, const QString& phone, qint64 cents)
    {
        db().insert(QStringLiteral("Musteriler"),
                    {{QStringLiteral("AdiSoyadi"), name},
                     {QStringLiteral("TelefonNumarasi"), phone},
                     {QStringLiteral("ToplamBorc"), QVariant::fromValue(Money::cents(cents))}});
    }
    QStringList exported() const { return QDir(exports).entryList({QStringLiteral("*.xlsx")}, QDir::Files); }
    QString customers()
    {
        QSqlQuery q = db().select(
            QStringLiteral("SELECT AdiSoyadi, TelefonNumarasi, ToplamBorc FROM Musteriler ORDER BY MusteriNo"));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3")
                        .arg(q.value(0).toString(), q.value(1).toString(),
                             Money::fromUnits(q.value(2).toLongLong()).toText());
        return rows.join(QStringLiteral(" | "));
    }
    TFormExcelSec* chooser()
    {
        TFormExcelSec* c = TFormExcelSec::open(&hub, env.model());
        QObject::connect(c, &TFormExcelSec::customersImported, hubList, [this] { hubList->requery(); });
        return c;
    }
    TFormExceldenAktar* importer(TFormExcelSec* c)
    {
        click(c, QStringLiteral("sButton2"));
        return TFormExceldenAktar::instance();
    }
    // A workbook the operator picks in the open dialog.
    QString workbook(const XlsFixture::Rows& rows, const QString& sheet = QStringLiteral("Sayfa1"))
    {
        static int n = 0;
        const QString path = env.path(QStringLiteral("musteri%1.xls").arg(++n));
        if (!XlsFixture::write(path, rows, sheet))
            return QString();
        return path;
    }
    void load(TFormExceldenAktar* w, const QString& path)
    {
        answer = path;
        click(w, QStringLiteral("BitBtn18"));
    }
};

QStringList gridRows(QWidget* w)
{
    auto* v = w->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < v->model()->columnCount(); ++c)
            cells << v->model()->index(r, c).data().toString();
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

} // namespace

class TestCustomerSheets : public QObject
{
    Q_OBJECT
private slots:
    void chooser()
    {
        Sheets s;
        TFormExcelSec* c = s.chooser();
        QVERIFY(c->isVisible());
        QVERIFY(!s.hub.isEnabled());
        QCOMPARE(child<QPushButton>(c, QStringLiteral("sButton1"))->text(),
                 QStringLiteral("CARİ/MÜŞTERİLERİ\nEXCEL OLARAK\nDIŞARI AKTAR"));
        QCOMPARE(child<QPushButton>(c, QStringLiteral("sButton2"))->text(),
                 QStringLiteral("CARİ/MÜŞTERİLERİ\nEXCEL OLARAK\nİÇERİ AKTAR"));
        QPointer<TFormExcelSec> alive(c);
        click(c, QStringLiteral("sButton3"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QVERIFY(s.hub.isEnabled());
    }

    void exportWithoutCustomers()
    {
        Sheets s;
        click(s.chooser(), QStringLiteral("sButton1"));
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen Önce Müşteri Ekleyiniz."));
        QCOMPARE(s.exported(), QStringList());
        QVERIFY(Desktop::requests().isEmpty());
    }

    // Three customers in rows 3 to 5, the phones as texts (the leading 0 kept), the numbers and
    // balances as numbers, "TOPLAM :" and their sum as a number in row 6; the workbook is opened.
    void exportsThreeCustomers()
    {
        Sheets s;
        s.customer(QStringLiteral("Şükrü Çağlar"), QStringLiteral("05321234567"), 123450);
        s.customer(QStringLiteral("İpek Işık"), QStringLiteral("05000000001"), -2500);
        s.customer(QStringLiteral("Ali Veli"), QStringLiteral("05551112233"), 0);
        TFormExcelSec* c = s.chooser();
        click(c, QStringLiteral("sButton1"));
        QCOMPARE(s.exported().size(), 1);
        const QString file = QDir(s.exports).filePath(s.exported().first());
        QCOMPARE(workbookCells(file),
                 (QStringList{"1,1 text TELVORA", "2,1 text MÜŞTERİ NO", "2,2 text MÜŞTERİ ADI SOYADI",
                              "2,3 text TELEFON NUMARASI", "2,4 text BAKİYE", "3,1 number 1", "3,2 text Şükrü Çağlar",
                              "3,3 text 05321234567", "3,4 number 1234.5", "4,1 number 2", "4,2 text İpek Işık",
                              "4,3 text 05000000001", "4,4 number -25", "5,1 number 3", "5,2 text Ali Veli",
                              "5,3 text 05551112233", "5,4 number 0", "6,3 text TOPLAM :", "6,4 number 1209.5"}));
        QCOMPARE(Desktop::requests().size(), 1);
        QCOMPARE(Desktop::requests().first().kind, QStringLiteral("file"));
        QCOMPARE(QFileInfo(Desktop::requests().first().target).fileName(), s.exported().first());
        // The chooser stays open.
        QVERIFY(c->isVisible());
    }

    void importWindowOpensOverTheChooser()
    {
        Sheets s;
        TFormExcelSec* c = s.chooser();
        TFormExceldenAktar* w = s.importer(c);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("FormExceldenAktar"));
        QVERIFY(!c->isEnabled());
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label29"))->text(), QString());
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label28"))->text(),
                 QStringLiteral("NOT: Kullanım talimatını mutlaka okuyunuz."));
        click(w, QStringLiteral("BitBtn15"));
        QCOMPARE(Messages::lastText(),
                 QStringLiteral(".xls örnek dosyayı, C:/TELVORAZELVAK/ Konumundan bulabilirsiniz.\n\n"
                                " İLK SATIR BAŞLIK GÖREVİ GÖRMEKTEDİR BOŞ BIRAKINIZ.\n"
                                "EXCEL SAYFANIZIN ADI \"Sayfa1\" OLARAK BELİRLEMENİZ GEREKİR.  \n\n"
                                "1.SUTUN Müşteri Adını barındırmalıdır. \n"
                                "2.SUTUN Ürünün Telefon Numarasını barındırmalıdır. \n"
                                "Ve en önemlisi Telefon 05 ile başlamalı ve 11 basmak olmalıdır."));
        click(w, QStringLiteral("BitBtn16"));
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen önce excel verisi ekleyiniz."));
        click(w, QStringLiteral("BitBtn21"));
        QVERIFY(c->isEnabled());
    }

    // A good sheet: the rows shown with the sheet's headings and counted; a second load is
    // refused; the import renames the customer with an existing phone (balance kept), adds the
    // new ones with balance 0, tells the result and closes; the hub's list shows them.
    void loadsAndImports()
    {
        Sheets s;
        s.customer(QStringLiteral("ESKİ AD"), QStringLiteral("05321234567"), 10000);
        TFormExcelSec* c = s.chooser();
        TFormExceldenAktar* w = s.importer(c);
        const QString file = s.workbook({{"Adı Soyadı", "Cep"},
                                         {"Yeni Ad", "05321234567"},
                                         {"Zeynep Öz", "05440000001"},
                                         {"Can Er", "05440000002"}});
        QVERIFY(!file.isEmpty());
        s.load(w, file);
        QVERIFY2(Messages::shown().isEmpty(), qPrintable(Messages::lastText()));
        QCOMPARE(Desktop::requests().first().kind, QStringLiteral("open"));
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label29"))->text(), QStringLiteral("Toplam Müşteri Sayısı :3"));
        QCOMPARE(w->ADOQuery1()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Adı Soyadı"));
        QCOMPARE(gridRows(w),
                 (QStringList{"Yeni Ad | 05321234567", "Zeynep Öz | 05440000001", "Can Er | 05440000002"}));
        const QString other = s.workbook({{"Ad", "Tel"}, {"Başka", "05000000009"}});
        s.load(w, other);
        QCOMPARE(Messages::lastText(), QStringLiteral("Aktif Bir işleminiz bulunmktadır."));
        QCOMPARE(gridRows(w).size(), 3);
        QCOMPARE(s.hubList->recordCount(), 1);

        QPointer<TFormExceldenAktar> alive(w);
        click(w, QStringLiteral("BitBtn16"));
        QCOMPARE(
            Messages::lastText(),
            QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\nKaydedilirken Sorun Yaşanan : 0\n"
                           "Eklenen : 2\nGüncellenen : 1"));
        QCOMPARE(s.customers(), QStringLiteral("Yeni Ad 05321234567 100,00 | Zeynep Öz 05440000001 0,00 | "
                                               "Can Er 05440000002 0,00"));
        QCOMPARE(s.hubList->recordCount(), 3);
        QCOMPARE(s.hubList->text(QStringLiteral("AdiSoyadi")), QStringLiteral("Yeni Ad"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QVERIFY(c->isEnabled());
    }

    // The loaded rows in the grid's own colours: striped by record number in the caption
    // gradients' light blues, the headings in the list blue.
    void gridColours()
    {
        Sheets s;
        TFormExceldenAktar* w = s.importer(s.chooser());
        s.load(w, s.workbook({{"Ad", "Tel"}, {"Ali", "05321234567"}, {"Veli", "05321234568"}}));
        auto* grid = child<TouchGrid>(w, QStringLiteral("DBGrid1"));
        grid->setCurrentIndex(QModelIndex());
        // The wide name column's right end, clear of the short names, shows the row's colour alone.
        const QImage shot = grid->viewport()->grab().toImage();
        const auto colour = [&](int row) {
            const QRect cell = grid->visualRect(grid->model()->index(row, 0));
            return shot.pixelColor(cell.right() - 6, cell.center().y()).name();
        };
        QCOMPARE(colour(0), QStringLiteral("#b9d1ea"));
        QCOMPARE(colour(1), QStringLiteral("#d7e4f2"));
        QHeaderView* header = grid->horizontalHeader();
        const QPoint inName(header->sectionViewportPosition(0) + 4, header->height() / 2);
        QCOMPARE(header->grab().toImage().pixelColor(inName).name(), QStringLiteral("#51a8ff"));
    }

    // Every refusal of the load: nothing shown, nothing written, and the next load works.
    void refusedLoads_data()
    {
        QTest::addColumn<XlsFixture::Rows>("rows");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("message");
        const QVariantList head{"Ad", "Tel"};
        const QVariantList good{"Ali", "05321234567"};
        QTest::newRow("empty name")
            << XlsFixture::Rows{head, good, {QVariant(), "05321234568"}} << "Sayfa1"
            << "Müşteri Adı Soyadı Boş Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\nSatır 3.";
        QTest::newRow("empty phone")
            << XlsFixture::Rows{head, {"Veli"}} << "Sayfa1"
            << "Telefon Numarası Boş Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\nSatır 2.";
        QTest::newRow("phone held as a number")
            << XlsFixture::Rows{head, good, {"Veli", QVariant(qlonglong(5321234567))}} << "Sayfa1"
            << "Telefon Numarası 11 haneli olamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\n"
               "Satır 3: telefon sayı olarak yazılmış, baştaki 0 eksik. Telefon sütununu Metin biçimine çevirip "
               "numarayı 0 ile yazınız.";
        QTest::newRow("phone with letters")
            << XlsFixture::Rows{head, good, {"Veli", "0532ABC1234"}} << "Sayfa1"
            << "Telefon Numarası 11 haneli olamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\nSatır 3.";
        QTest::newRow("phone with an emoji")
            << XlsFixture::Rows{head, good, {"Veli", QStringLiteral("0532\U0001F600111000")}} << "Sayfa1"
            << "Telefon Numarası 11 haneli olamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\nSatır 3.";
        QTest::newRow("phone not starting 05")
            << XlsFixture::Rows{head, good, good, {"Veli", "06321234567"}} << "Sayfa1"
            << "Telefon Numarası 05 ile başlamayan Satırlar mevcut Lütfen Excel dosyanızı kontrol edip tekrar deneyiniz.\n"
               "Satır 4.";
        QTest::newRow("no sheet Sayfa1") << XlsFixture::Rows{head, good} << "Musteriler"
                                         << "Çalışma kitabında \"Sayfa1\" adlı sayfa yok.";
    }

    void refusedLoads()
    {
        QFETCH(XlsFixture::Rows, rows);
        QFETCH(QString, sheet);
        QFETCH(QString, message);
        Sheets s;
        TFormExceldenAktar* w = s.importer(s.chooser());
        s.load(w, s.workbook(rows, sheet));
        QCOMPARE(Messages::lastText(), message);
        QCOMPARE(gridRows(w), QStringList());
        click(w, QStringLiteral("BitBtn16"));
        QCOMPARE(Messages::lastText(), QStringLiteral("Lütfen önce excel verisi ekleyiniz."));
        QCOMPARE(s.db().count(QStringLiteral("Musteriler")), qint64(0));
        // A refused workbook is closed: the next one loads.
        s.load(w, s.workbook({{"Ad", "Tel"}, {"Ali", "05321234567"}}));
        QCOMPARE(gridRows(w), QStringList{QStringLiteral("Ali | 05321234567")});
    }

    // A file that is no workbook is told, and the next load works.
    void unreadableFile()
    {
        Sheets s;
        TFormExceldenAktar* w = s.importer(s.chooser());
        const QString bad = s.env.path(QStringLiteral("bozuk.xls"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Ad;Tel\nAli;05321234567\n");
        f.close();
        s.load(w, bad);
        QVERIFY2(Messages::lastText().startsWith(QStringLiteral("Dosya bir Excel 97-2003 (.xls) çalışma kitabı değil")),
                 qPrintable(Messages::lastText()));
        s.load(w, s.workbook({{"Ad", "Tel"}, {"Ali", "05321234567"}}));
        QCOMPARE(gridRows(w).size(), 1);
    }

    // A workbook saved by LibreOffice: a name formula whose result it did not keep is refused in
    // the window with its row, the copy with every formula worked out loads as LibreOffice shows
    // it and renames the customer of its first phone.
    void aLibreOfficeWorkbook()
    {
        Sheets s;
        s.customer(QStringLiteral("ESKİ AD"), QStringLiteral("05321234567"), 1000);
        TFormExceldenAktar* w = s.importer(s.chooser());
        s.load(w, QStringLiteral(OFFICE_WORKBOOKS "/unknown-name-lo.xls"));
        QCOMPARE(Messages::lastText(),
                 QStringLiteral("Müşteri Adı Soyadı formülle yazılmış, sonucu okunamayan Satırlar mevcut Lütfen Excel "
                                "dosyanızı kontrol edip tekrar deneyiniz.\nSatır 3: formül; sonucu dosyada kayıtlı "
                                "değil — hücreleri kopyalayıp 'yalnızca değer' olarak yapıştırıp kaydedin."));
        QCOMPARE(gridRows(w), QStringList());
        s.load(w, QStringLiteral(OFFICE_WORKBOOKS "/formulas-lo.xls"));
        QCOMPARE(gridRows(w).first(), QStringLiteral("Ali Veli | 05321234567 |  | Ali | Veli | 5321234567"));
        click(w, QStringLiteral("BitBtn16"));
        QCOMPARE(
            Messages::lastText(),
            QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\nKaydedilirken Sorun Yaşanan : 0\n"
                           "Eklenen : 5\nGüncellenen : 1"));
        QCOMPARE(s.customers(), QStringLiteral("Ali Veli 05321234567 10,00 | AYŞE 05321234568 0,00 | "
                                               "Can 05321234569 0,00 | Deniz 05321234570 0,00 | "
                                               "Elif Şahin 05321234571 0,00 | Oya Su 05321234572 0,00"));
    }

    // A workbook whose DIMENSIONS claims 4,294,967,295 rows is told to be damaged; the window
    // stays and the next load works.
    void aDamagedWorkbookLeavesTheWindowUp()
    {
        Sheets s;
        TFormExceldenAktar* w = s.importer(s.chooser());
        QFile source(QStringLiteral(OFFICE_WORKBOOKS "/text-lo.xls"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray b = source.readAll();
        const qsizetype dimensions = b.indexOf(QByteArray("\x00\x02\x0e\x00", 4));
        QVERIFY(dimensions > 0);
        b.replace(dimensions + 8, 4, QByteArray(4, '\xFF'));
        const QString bad = s.env.path(QStringLiteral("bozuk.xls"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(b);
        f.close();
        QPointer<TFormExceldenAktar> alive(w);
        s.load(w, bad);
        QCOMPARE(Messages::lastText(), CustomerImport::DamagedText);
        QVERIFY(alive && alive->isVisible());
        s.load(w, QStringLiteral(OFFICE_WORKBOOKS "/text-lo.xls"));
        QCOMPARE(gridRows(w), (QStringList{"Ali Veli | 05321234501", "Kalın Yazı | 05321234502"}));
    }

    // A cancelled open dialog changes nothing.
    void cancelledDialog()
    {
        Sheets s;
        TFormExceldenAktar* w = s.importer(s.chooser());
        s.load(w, QString());
        QVERIFY(Messages::shown().isEmpty());
        QCOMPARE(child<QLabel>(w, QStringLiteral("Label29"))->text(), QString());
        s.load(w, s.workbook({{"Ad", "Tel"}, {"Ali", "05321234567"}}));
        QCOMPARE(gridRows(w).size(), 1);
    }

    // Rows the table refuses are counted, the others written, and the message says so.
    void importWithProblems()
    {
        Sheets s;
        TFormExceldenAktar* w = s.importer(s.chooser());
        s.load(w, s.workbook({{"Ad", "Tel"},
                              {"Önce", "05000000001"},
                              {QString(51, QLatin1Char('A')), "05000000002"},
                              {"Sonra", "05000000003"}}));
        click(w, QStringLiteral("BitBtn16"));
        QCOMPARE(Messages::lastText(), QStringLiteral("İşleminiz tamamlandı, ancak bazı satırlar kaydedilemedi.\n"
                                                      "Kaydedilirken Sorun Yaşanan : 1\n"
                                                      "Satır 3: Musteriler.AdiSoyadi alanına en fazla 50 karakter "
                                                      "yazılabilir (51 karakter verildi).\n"
                                                      "Eklenen : 2\nGüncellenen : 0"));
        QCOMPARE(s.customers(), QStringLiteral("Önce 05000000001 0,00 | Sonra 05000000003 0,00"));
    }

    // A workbook as a shop's office program leaves it: phones mended with ="0"&… formulas, and a
    // name cell of 10,000 letters. The formulas' stored results are loaded and imported; the long
    // name's row is named with why it was not saved.
    void aWorkbookWithFormulasAndALongName()
    {
        Sheets s;
        TFormExceldenAktar* w = s.importer(s.chooser());
        const QString longName = QStringLiteral("ŞİĞÜÖÇışğüöç").repeated(834).left(10000);
        s.load(w, s.workbook({{"Ad", "Tel"},
                              {"Ayşe Öztürk", XlsFixture::formula(QStringLiteral("=\"0\"&\"5321234567\""),
                                                                  QStringLiteral("05321234567"))},
                              {longName, "05321234568"},
                              {"Can Er", XlsFixture::formula(QStringLiteral("=\"0\"&\"5321234569\""),
                                                             QStringLiteral("05321234569"))}}));
        QVERIFY2(Messages::shown().isEmpty(), qPrintable(Messages::lastText()));
        QCOMPARE(gridRows(w),
                 (QStringList{"Ayşe Öztürk | 05321234567", longName + " | 05321234568", "Can Er | 05321234569"}));
        click(w, QStringLiteral("BitBtn16"));
        QCOMPARE(Messages::lastText(), QStringLiteral("İşleminiz tamamlandı, ancak bazı satırlar kaydedilemedi.\n"
                                                      "Kaydedilirken Sorun Yaşanan : 1\n"
                                                      "Satır 3: Musteriler.AdiSoyadi alanına en fazla 50 karakter "
                                                      "yazılabilir (10000 karakter verildi).\n"
                                                      "Eklenen : 2\nGüncellenen : 0"));
        QCOMPARE(s.customers(), QStringLiteral("Ayşe Öztürk 05321234567 0,00 | Can Er 05321234569 0,00"));
    }

    // A long import shows how far it got; "VAZGEÇ" on its progress rolls every row back, and the
    // window stays open with the sheet loaded. A pipe chosen in the dialog is refused at once.
    void aLongImportCanBeCancelled()
    {
        Sheets s;
        s.customer(QStringLiteral("ESKİ AD"), QStringLiteral("05000000003"), 10000);
        TFormExceldenAktar* w = s.importer(s.chooser());
        s.load(w, s.workbook(numberedRows(1200)));
        QCOMPARE(gridRows(w).size(), 1200);
        // The operator touches "VAZGEÇ" once the progress has moved.
        int seen = -1;
        QTimer finger;
        finger.setInterval(0);
        QObject::connect(&finger, &QTimer::timeout, [&seen, &finger] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(top);
                    p && p->objectName() == QLatin1String("ImportProgress") && p->isVisible() && p->value() > 0) {
                    seen = p->value();
                    finger.stop();
                    QTest::mouseClick(p->findChild<QPushButton*>(), Qt::LeftButton);
                }
        });
        finger.start();
        QPointer<TFormExceldenAktar> alive(w);
        click(w, QStringLiteral("BitBtn16"));
        QVERIFY2(seen > 0 && seen < 1200, qPrintable(QString::number(seen)));
        QCOMPARE(Messages::lastText(), ImportCancelledText);
        QCOMPARE(s.customers(), QStringLiteral("ESKİ AD 05000000003 100,00"));
        QVERIFY(alive);
        QCOMPARE(gridRows(w).size(), 1200);
        finger.stop();
        // Not cancelled, the same sheet is written whole.
        click(w, QStringLiteral("BitBtn16"));
        QCOMPARE(
            Messages::lastText(),
            QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\nKaydedilirken Sorun Yaşanan : 0\n"
                           "Eklenen : 1199\nGüncellenen : 1"));
        QCOMPARE(s.db().count(QStringLiteral("Musteriler")), qint64(1200));
    }

    // Rows slow to write (each makes the database count a table of 30,000 rows, as a large
    // shop's indexes and triggers slow them down; kept in the file, so that every connection to
    // it runs them): the windows answer all along (a timer keeps firing), the progress moves up,
    // and every row is written. Meanwhile the other windows read the customers as they were: no
    // row shows before the import is stored, since VAZGEÇ could still take it back.
    void aSlowImportKeepsTheWindowsAnswering()
    {
        Sheets s;
        Database& db = s.db();
        db.execute(QStringLiteral("CREATE TABLE tz_test_weight(n INTEGER)"), {}, {});
        db.execute(QStringLiteral("INSERT INTO tz_test_weight WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                                  "FROM c WHERE n < 30000) SELECT n FROM c"),
                   {}, {});
        db.execute(QStringLiteral("CREATE TRIGGER tz_test_slow AFTER INSERT ON Musteriler BEGIN "
                                  "SELECT count(*) FROM tz_test_weight WHERE n % 7 = 3; END"),
                   {}, {});
        TFormExceldenAktar* w = s.importer(s.chooser());
        s.load(w, s.workbook(numberedRows(1500)));
        QCOMPARE(gridRows(w).size(), 1500);
        int shown = 0, last = 0;
        QSet<qint64> readMeanwhile;
        bool rising = true;
        Ticks ticks;
        ticks.each = [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(top);
                    p && p->objectName() == QLatin1String("ImportProgress") && p->isVisible() && p->value() > 0) {
                    rising = rising && p->value() >= last;
                    shown += p->value() > last ? 1 : 0;
                    last = p->value();
                    readMeanwhile.insert(db.count(QStringLiteral("Musteriler")));
                }
        };
        click(w, QStringLiteral("BitBtn16"));
        ticks.checkTurned();
        QVERIFY2(shown >= 5 && rising, qPrintable(QString::number(shown)));
        // None of the rows until the commit, then all of them; never a part.
        QVERIFY(readMeanwhile.contains(0));
        readMeanwhile.remove(0);
        readMeanwhile.remove(1500);
        QCOMPARE(readMeanwhile.values(), QList<qint64>());
        QCOMPARE(
            Messages::lastText(),
            QStringLiteral("İşleminiz Başarılı bir şekilde gerçekleştirilmiştir.\nKaydedilirken Sorun Yaşanan : 0\n"
                           "Eklenen : 1500\nGüncellenen : 0"));
        QCOMPARE(db.count(QStringLiteral("Musteriler")), qint64(1500));
    }

    // A write that fails half-way (here a row the file's own trigger refuses, as a full disk or a
    // damaged page would) is told, and none of the rows before it is stored.
    void aFailedImportStoresNothing()
    {
        Sheets s;
        s.customer(QStringLiteral("ESKİ AD"), QStringLiteral("05000000003"), 10000);
        Database& db = s.db();
        db.execute(QStringLiteral("CREATE TRIGGER tz_test_refuse BEFORE INSERT ON Musteriler WHEN "
                                  "NEW.TelefonNumarasi = '05000000900' BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                   {}, {});
        TFormExceldenAktar* w = s.importer(s.chooser());
        s.load(w, s.workbook(numberedRows(1200)));
        click(w, QStringLiteral("BitBtn16"));
        QVERIFY2(Messages::lastText().contains(QStringLiteral("refused")), qPrintable(Messages::lastText()));
        QCOMPARE(s.customers(), QStringLiteral("ESKİ AD 05000000003 100,00"));
        QVERIFY(w->isVisible());
        QCOMPARE(gridRows(w).size(), 1200);
    }

    void aPipeIsNeverOpened()
    {
        Sheets s;
        TFormExceldenAktar* w = s.importer(s.chooser());
        const QString fifo = s.env.path(QStringLiteral("fifo.xls"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        s.load(w, fifo);
        QVERIFY2(Messages::lastText().startsWith(QStringLiteral("Dosya okunamaz, olağan bir dosya değil")),
                 qPrintable(Messages::lastText()));
        s.load(w, s.workbook({{"Ad", "Tel"}, {"Ali", "05321234567"}}));
        QCOMPARE(gridRows(w).size(), 1);
    }
};

TZ_WINDOW_TEST_MAIN(TestCustomerSheets)
#include "tst_customer_sheets.moc"
