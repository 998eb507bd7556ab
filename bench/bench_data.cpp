// Builds a large database once (cached beside the binary under bench-data/) and times, on it and on
// an empty one: opening the connection with every main-window dataset, a customer name search, a
// product lookup by barcode, the till's 64 quick buttons, one day's sales among ten years and a
// ten-row write in one transaction (committed to the disk); and the memory it took.
//
//   bench_data [--factor N]   the benchmark's data times N (1, 5, 10): N × 200,000 orders …
//   bench_data --realistic    a shop after ten years: 1,000,000 orders spread over the years, 300
//                             still open, 100,000 customers with Turkish names
// bench_counter times the windows on the files built here.

#include "Clock.h"
#include "DataModel.h"
#include "DataSchema.h"
#include "TrText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include "BulkRows.h"
#include "RealNames.h"
#include "Timing.h"

#include <algorithm>
#include <functional>

namespace {

QTextStream out(stdout);

// These four sizes are variables because main multiplies them by the factor before anything is
// built. The lines per order and per sale stay constant, so a larger database has more orders and
// sales, not longer ones.
int Factor = 1;
int Customers = 50000;
int Products = 100000;
int Orders = 200000;
constexpr int LinesPerOrder = 3;
int SoldLines = 1000000;
constexpr int LinesPerSale = 4;
constexpr int QuickButtons = 64; // buttons 2 to 65
constexpr int SaleDays = 3652;   // ten years of sales, ending on the benchmark's day
// Part of the cached file's name. Main builds only when no file of that name exists, so a change
// to the generated rows needs a new value here, or the old file goes on being measured.
const char* const GeneratorVersion = "3";

// The second field of statm is the number of resident pages, taken here as 4 KB each. The result
// is 0 where the file cannot be opened.
long residentKb()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

// Both lists must keep ten entries, since generate indexes them with i % 10 and (i / 10) % 10. One
// customer in a hundred comes out as ALİ VELİ, the name measure searches for: 500 of the 50,000 at
// factor 1.
const QStringList firstNames{"ALİ", "AYŞE", "MEHMET", "FATMA", "HASAN", "ZEYNEP", "İBRAHİM", "ELİF", "MUSTAFA", "ŞULE"};
const QStringList lastNames{"YILMAZ", "KAYA",   "DEMİR", "ŞAHİN",   "ÇELİK",
                            "YILDIZ", "ÖZTÜRK", "AYDIN", "ÖZDEMİR", "VELİ"};
// The realistic shop has fixed sizes; --factor does not change them.
constexpr int RealCustomers = 100000;
constexpr int RealOrders = 1000000;
constexpr int RealOpen = 300;

// Needs a path with no database yet. Rows refer to each other through numbers computed from the
// row index, never read back: customer numbers run from 1, order and sale numbers from 7000001.
// The formulas therefore have to agree between the inserts. The model is closed on return, before
// main renames the file.
void generate(const QString& path)
{
    out << "Building the large database (once) at " << path << " …" << Qt::endl;
    QElapsedTimer t;
    t.start();
    DataModel model(path);
    Database& db = model.baglanti();
    bulkLoad(db, [&] {
        const QString day = TrText::toDb(QDateTime(QDate(2024, 1, 13), QTime(10, 0), Qt::UTC));
        const int sales = SoldLines / LinesPerSale;
        // Sale i falls on one of the ten years' days, in order, between 08:00 and 18:00.
        const auto saleMoment = [&](int i) {
            // Spreads the sales evenly over 3652 days of 600 minutes, 2,191,200 slots. With
            // 250,000 sales, sale 0 takes slot 0, 14 January 2014 at 08:00, and sale 249,999 takes
            // slot 2,191,191, which is day 3651, minute 591: 13 January 2024 at 17:51. The product
            // passes the range of int, hence the qint64.
            const qint64 slot = qint64(i) * SaleDays * 600 / sales;
            const QDate date = QDate(2024, 1, 13).addDays(slot / 600 - SaleDays + 1);
            return TrText::toDb(QDateTime(date, QTime(8, 0).addSecs(int(slot % 600) * 60), Qt::UTC));
        };
        bulk(db, "INSERT INTO Musteriler (AdiSoyadi, BabaAdi, TelefonNumarasi, ToplamBorc) VALUES (?,?,?,?)", Customers,
             [](int i) {
                 // Row 90 becomes "ALİ VELİ 90": first name 0, last name 9. The row number at the
                 // end keeps every name distinct.
                 return QVariantList{firstNames[i % 10] + ' ' + lastNames[(i / 10) % 10] + ' ' + QString::number(i),
                                     i % 97 == 0 ? "1" : "0",
                                     QStringLiteral("05%1").arg(300000000 + i, 9, 10, QChar('0')),
                                     qint64(i % 1000) * 10000};
             });
        // Product 0 gets button "2" and product 63,000 gets button "65"; the others get a null of
        // string type. All 64 buttons are filled only while there are more than 63,000 products.
        bulk(db,
             "INSERT INTO Urunler (UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimAlisFiyati, BirimSatisFiyati, "
             "HIZLIBUTON_NO) VALUES (?,?,?,?,?,?)",
             Products, [](int i) {
                 // Every 1,000th product sits on one of the quick buttons.
                 const QVariant button = i % 1000 == 0 && i / 1000 < QuickButtons
                                             ? QVariant(QString::number(2 + i / 1000))
                                             : QVariant(QMetaType(QMetaType::QString));
                 // The barcode is 70000001 + i. The sold lines below and the lookup in measure
                 // repeat this formula, so all three must change together.
                 return QVariantList{
                     QStringLiteral("ÜRÜN %1").arg(i), QString::number(70000001 + i), qint64(100) * 10000,
                     qint64(5 + i % 50) * 10000,       qint64(8 + i % 70) * 10000,    button};
             });
        bulk(
            db,
            "INSERT INTO uretim_hizmet (MusteriAdi, MusteriTelefon, ZelvakMiktari, Tutar, ParaAlindi, Hazir, Teslimat, "
            "VerilisTarihi, MusteriNo, islemTipi, Tarih, HizmetNo) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
            Orders, [&](int i) {
                // Hazir and Teslimat follow separate cycles, so every combination occurs: row 15
                // has both, row 5 only Teslimat, row 3 only Hazir. All orders share one moment,
                // unlike the sales.
                return QVariantList{QStringLiteral("MÜŞTERİ %1").arg(i % Customers),
                                    "05300000000",
                                    qint64(50) * 10000,
                                    qint64(300) * 10000,
                                    1,
                                    i % 3 == 0 ? 1 : 0,
                                    i % 5 == 0 ? 1 : 0,
                                    day,
                                    1 + i % Customers,
                                    "Nakit",
                                    day,
                                    7000001 + i};
            });
        bulk(
            db,
            "INSERT INTO uretim_hizmette_islemler (IslemAdi, miktar, fiyat, tutar, HizmetNo, tarih) VALUES (?,?,?,?,?,?)",
            Orders * LinesPerOrder, [&](int i) {
                // Integer division gives each order its three lines: rows 0 to 2 belong to
                // 7000001, rows 3 to 5 to 7000002.
                return QVariantList{QStringLiteral("İŞLEM %1").arg(i % LinesPerOrder),
                                    qint64(50) * 10000,
                                    qint64(2) * 10000,
                                    qint64(100) * 10000,
                                    7000001 + i / LinesPerOrder,
                                    day};
            });
        bulk(db,
             "INSERT INTO cariHareketleri (Tarih, HareketTipi, Borc, Alacak, Bakiye, islemTipi, MusteriAdi, MusteriNo, "
             "SatisNo, ZelvakMiktari) VALUES (?,?,?,?,?,?,?,?,?,?)",
             Orders, [&](int i) {
                 // One movement for each order, with the customer and order numbers of the order
                 // row of the same index, here written as text.
                 return QVariantList{day,
                                     QStringLiteral("Üretim Hizmet"),
                                     qint64(300) * 10000,
                                     0,
                                     0,
                                     "Nakit",
                                     "X",
                                     QString::number(1 + i % Customers),
                                     QString::number(7000001 + i),
                                     qint64(50) * 10000};
             });
        bulk(db, "INSERT INTO Satislar (MusteriNo, SatisTarihi, ToplamTutar, SatisTipi, SatisNo) VALUES (?,?,?,?,?)",
             sales, [&](int i) {
                 // The sale number and moment depend on i alone, so the sold lines can work out
                 // the same values from their own index.
                 return QVariantList{0, saleMoment(i), qint64(40) * 10000, "NAKIT", 7000001 + i};
             });
        bulk(db,
             "INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, BirimSatisFiyati, "
             "SatisTarihi, MusteriNo, MusteriAdi, barkod) VALUES (?,?,?,?,?,?,?,?,?,?)",
             SoldLines, [&](int i) {
                 return QVariantList{7000001 + i / LinesPerSale,
                                     1 + i % Products,
                                     QStringLiteral("ÜRÜN %1").arg(i % Products),
                                     qint64(1) * 10000,
                                     qint64(10) * 10000,
                                     qint64(10) * 10000,
                                     saleMoment(i / LinesPerSale),
                                     0,
                                     "Müşteri",
                                     QString::number(70000001 + i % Products)};
             });
        bulk(db,
             "INSERT INTO UrunHareketleri (Tarih, UrunAdi, UrunNo, Giris, Cikis, Bakiye, Saat) VALUES (?,?,?,?,?,?,?)",
             SoldLines, [&](int i) {
                 const QString moment = saleMoment(i / LinesPerSale);
                 // One stock movement for each sold line, with the same product and moment as that
                 // line, so the two tables must keep the same row count and index formulas.
                 return QVariantList{moment,
                                     QStringLiteral("ÜRÜN %1").arg(i % Products),
                                     1 + i % Products,
                                     0,
                                     qint64(1) * 10000,
                                     qint64(99) * 10000,
                                     moment};
             });
        bulk(db,
             "INSERT INTO satisHareketleri (nakit, kart, borc, satisNo, tarih, DetayliTarih, indirim, deger, internet) "
             "VALUES (?,?,?,?,?,?,?,?,?)",
             sales, [&](int i) {
                 const QString moment = saleMoment(i);
                 // One payment row for each sale, its amount equal to the sale's total. The column
                 // tarih holds only the day, at midnight, which relies on the stored text
                 // beginning with a ten-character date; DetayliTarih keeps the full moment.
                 return QVariantList{qint64(40) * 10000,
                                     0,
                                     0,
                                     QString::number(7000001 + i),
                                     moment.left(10) + " 00:00:00",
                                     moment,
                                     0,
                                     1,
                                     0};
             });
    });
    out << "  built in " << t.elapsed() / 1000.0 << " s" << Qt::endl;
}

// Fills customers, orders, order lines and account movements only. No products or sales are
// written, so the barcode, quick button and day's sales figures say nothing about this shop.
void generateRealistic(const QString& path)
{
    out << "Building the realistic shop (once) at " << path << " …" << Qt::endl;
    QElapsedTimer t;
    t.start();
    DataModel model(path);
    Database& db = model.baglanti();
    bulkLoad(db, [&] {
        bulk(db, "INSERT INTO Musteriler (AdiSoyadi, BabaAdi, TelefonNumarasi, ToplamBorc) VALUES (?,?,?,?)",
             RealCustomers, [](int i) {
                 // The phone number is derived from the customer's index in steps of 7 and stays
                 // within nine digits. The orders repeat the same formula, so an order carries its
                 // customer's name and phone.
                 return QVariantList{RealNames::of(i), i % 97 == 0 ? "1" : "0",
                                     QStringLiteral("05%1").arg(320000000 + i * 7, 9, 10, QChar('0')),
                                     qint64(i % 13 == 0 ? i % 1000 : 0) * 10000};
             });
        // Ten years of orders, oldest first; the last ones still open, half of them ready.
        const QDateTime start(QDate(2016, 1, 4), QTime(8, 30), Qt::UTC);
        // The span is 315,532,800 seconds, so a million orders lie about 315.5 seconds apart. It
        // is 64-bit because moment multiplies it by the order's index before dividing; dividing
        // first would lose the fraction and shorten the ten years.
        const qint64 span = qint64(3652) * 24 * 3600;
        const auto moment = [&](int i) { return TrText::toDb(start.addSecs(span * i / RealOrders)); };
        bulk(
            db,
            "INSERT INTO uretim_hizmet (MusteriAdi, MusteriTelefon, ZelvakMiktari, Tutar, ParaAlindi, Hazir, Teslimat, "
            "VerilisTarihi, TeslimatTarihi, MusteriNo, islemTipi, Tarih, HizmetNo) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
            RealOrders, [&](int i) {
                // Scatters the orders over the customers: order 1 goes to index 7919, order 13 to
                // 2947. As 7919 shares no factor with 100,000, every run of 100,000 orders meets
                // each customer once, which makes ten orders each. The product passes the range of
                // int, hence the qint64.
                const int c = int((qint64(i) * 7919) % RealCustomers);
                // True for the last 300 indexes, 999,700 and up, which are also the newest orders.
                const bool open = i >= RealOrders - RealOpen;
                // A closed order has all three flags set; an open one has Teslimat 0 and the other
                // two set on odd indexes. The delivery moment is that of the order 150 places
                // later, about 13 hours on.
                return QVariantList{RealNames::of(c),
                                    QStringLiteral("05%1").arg(320000000 + c * 7, 9, 10, QChar('0')),
                                    qint64(20 + i % 80) * 10000,
                                    qint64(100 + i % 400) * 10000,
                                    open ? i % 2 : 1,
                                    open ? i % 2 : 1,
                                    open ? 0 : 1,
                                    moment(i),
                                    moment(i + 150),
                                    1 + c,
                                    i % 4 == 0 ? "Kart" : "Nakit",
                                    moment(i),
                                    7000001 + i};
            });
        bulk(
            db,
            "INSERT INTO uretim_hizmette_islemler (IslemAdi, miktar, fiyat, tutar, HizmetNo, tarih) VALUES (?,?,?,?,?,?)",
            RealOrders * LinesPerOrder, [&](int i) {
                return QVariantList{QStringLiteral("İŞLEM %1").arg(i % LinesPerOrder),
                                    qint64(50) * 10000,
                                    qint64(2) * 10000,
                                    qint64(100) * 10000,
                                    7000001 + i / LinesPerOrder,
                                    moment(i / LinesPerOrder)};
            });
        bulk(db,
             "INSERT INTO cariHareketleri (Tarih, HareketTipi, Borc, Alacak, Bakiye, islemTipi, MusteriAdi, MusteriNo, "
             "SatisNo, ZelvakMiktari) VALUES (?,?,?,?,?,?,?,?,?,?)",
             RealOrders, [&](int i) {
                 // Must stay the same formula as in the orders above, or a movement would name
                 // another customer than its order.
                 const int c = int((qint64(i) * 7919) % RealCustomers);
                 return QVariantList{moment(i),
                                     QStringLiteral("Üretim Hizmet"),
                                     qint64(300) * 10000,
                                     0,
                                     0,
                                     "Nakit",
                                     RealNames::of(c),
                                     QString::number(1 + c),
                                     QString::number(7000001 + i),
                                     qint64(50) * 10000};
             });
    });
    out << "  built in " << t.elapsed() / 1000.0 << " s" << Qt::endl;
}

// Times are medians in milliseconds. The counts come from the last round of their measurement and
// show that the queries found rows.
struct Figures
{
    double open = 0, search = 0, barcode = 0, quickButtons = 0, daySales = 0, write = 0;
    int searchHits = 0, buttons = 0, sales = 0;
};

// Runs the same steps on either database, so the two results can be compared field by field. The
// write comes last, after all the reads.
Figures measure(const QString& path)
{
    Figures f;
    f.open = medianMs(7, [&] {
        // The model lives inside the timed body, so every round opens a new connection and also
        // pays for closing it.
        DataModel model(path);
        // Opening includes what the main window reads at once: the business row and the operations.
        model.dataset("tableUreticiler").text("UreticiAdi");
        model.dataset("tableYapilacakIslemler").recordCount();
    });
    // One connection serves all the remaining figures; the dataset references below belong to it
    // and must not outlive it.
    DataModel model(path);
    Dataset& customers = model.dataset("dsMUSTERILERIM");
    f.search = medianMs(9, [&] {
        customers.applyFilter(Filter().contains("AdiSoyadi", "ali veli"));
        f.searchHits = customers.recordCount();
        customers.text("AdiSoyadi");
    });
    Dataset& products = model.dataset("tableUrunler");
    // Kept outside the timed body so that each round asks for another barcode: 70000001, then
    // 70007920, then 70015839. Products must not be 0 here, as it is the divisor.
    int n = 0;
    f.barcode = medianMs(51, [&] {
        const QString code = QString::number(70000001 + (n++ * 7919) % Products);
        products.applyFilter(Filter().eq("SeriNumarasi", code));
        products.text("UrunAdi");
    });
    // The till fills its buttons 2 to 65, each with the product of that button number.
    f.quickButtons = medianMs(9, [&] {
        // Reset in each round; otherwise the count would add up over the rounds instead of ending
        // at 64 at most.
        f.buttons = 0;
        for (int button = 2; button < 2 + QuickButtons; ++button) {
            products.applyFilter(Filter().eq("HIZLIBUTON_NO", QString::number(button)));
            if (!products.text("UrunAdi").isEmpty())
                ++f.buttons;
        }
    });
    // The cash summary's day: the sales between its first and last second.
    Dataset& sales = model.dataset("tableSatislar");
    // The day lies well inside the generated ten years. At factor 1 it holds about 68 sales,
    // 250,000 over 3652 days.
    f.daySales = medianMs(9, [&] {
        sales.applyFilter(Filter()
                              .add("SatisTarihi", Op::Ge, QDateTime(QDate(2019, 6, 14), QTime(0, 0), Qt::UTC))
                              .add("SatisTarihi", Op::Le, QDateTime(QDate(2019, 6, 14), QTime(23, 59, 59), Qt::UTC)));
        f.sales = sales.recordCount();
    });
    f.write = medianMs(9, [&] {
        Database& db = model.baglanti();
        // The transaction starts and commits inside the timed body, so the cost of the commit is
        // part of the figure. The rows stay in the file afterwards.
        Transaction t(db);
        for (int i = 0; i < 10; ++i)
            db.insert("cariHareketleri", {{"Tarih", Clock::now()},
                                          {"HareketTipi", QStringLiteral("Tahsilat")},
                                          {"Borc", QVariant::fromValue(Money())},
                                          {"Alacak", QVariant::fromValue(Money::fromInt(10))},
                                          {"MusteriNo", "1"},
                                          {"SatisNo", QString::number(i)}});
        t.commit();
    });
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    // Points the user's settings at the scratch directory before any model is created, so a run
    // does not depend on the settings of whoever starts it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config"));

    const QStringList args = app.arguments();
    const bool realistic = args.contains("--realistic");
    // Index 0 is the program itself, so a match is above 0. A missing value leaves the factor at
    // 1, and text or a number below 1 is raised to 1.
    if (const int at = args.indexOf("--factor"); at > 0 && at + 1 < args.size())
        Factor = std::max(1, args[at + 1].toInt());
    // Has to happen before generate and measure, which both read these sizes. Factor 5 gives
    // 250,000 customers, 500,000 products, 1,000,000 orders and 5,000,000 sold lines.
    Customers *= Factor;
    Products *= Factor;
    Orders *= Factor;
    SoldLines *= Factor;

    const QString dataDir = QCoreApplication::applicationDirPath() + "/bench-data";
    QDir().mkpath(dataDir);
    // Each factor has its own file, such as large-v3-x5.db, so changing between factors does not
    // force a rebuild.
    const QString large = realistic ? dataDir + QStringLiteral("/realistic-v%1.db").arg(GeneratorVersion)
                                    : dataDir + QStringLiteral("/large-v%1-x%2.db").arg(GeneratorVersion).arg(Factor);
    if (!QFile::exists(large)) {
        // Built under another name first: a build cut short is never taken for a finished one.
        const QString building = large + ".building";
        // Clears what an interrupted build left, side files included: SQLite could otherwise apply
        // an old journal or write-ahead log to the new database.
        for (const char* side : {"", "-journal", "-wal", "-shm"})
            QFile::remove(building + side);
        if (realistic)
            generateRealistic(building);
        else
            generate(building);
        QFile::rename(building, large);
    }
    if (args.contains("--build-only"))
        return 0;
    const QString empty = scratch.filePath("empty.db");
    {
        // Creates the empty database and closes it at the end of the block, so that measure times
        // opening an existing file and not creating the tables.
        DataModel created(empty);
    }

    // Taken after any build, so memory the build left in use is not counted as growth. The growth
    // covers both measurements.
    const long rssBefore = residentKb();
    const Figures e = measure(empty);
    // With 1 as the divisor, every lookup asks for barcode 70000001. It must be set before the
    // large file is measured.
    if (realistic)
        Products = 1; // the realistic shop keeps no products: the barcode figure does not apply
    const Figures l = measure(large);
    const long growthMb = (residentKb() - rssBefore) / 1024;

    out << Qt::fixed;
    out.setRealNumberPrecision(3);
    out << "\n                                    empty db      large db   target\n";
    // A field width holds for everything written after it, so it goes back to 0 before the text;
    // otherwise the unit would be padded as well.
    out << "open connection + every dataset  " << qSetFieldWidth(10) << e.open << l.open << qSetFieldWidth(0)
        << " ms   < 100 ms, ratio <= 1.5\n";
    out << "customer name contains search    " << qSetFieldWidth(10) << e.search << l.search << qSetFieldWidth(0)
        << " ms   < 50 ms (" << l.searchHits << " hits)\n";
    out << "product lookup by barcode        " << qSetFieldWidth(10) << e.barcode << l.barcode << qSetFieldWidth(0)
        << " ms   < 1 ms\n";
    out << "the till's quick buttons         " << qSetFieldWidth(10) << e.quickButtons << l.quickButtons
        << qSetFieldWidth(0) << " ms   (" << l.buttons << " buttons)\n";
    out << "one day's sales among ten years  " << qSetFieldWidth(10) << e.daySales << l.daySales << qSetFieldWidth(0)
        << " ms   (" << l.sales << " sales)\n";
    out << "ten-row write in a transaction   " << qSetFieldWidth(10) << e.write << l.write << qSetFieldWidth(0)
        << " ms\n";
    out << "open ratio large/empty: " << (e.open > 0 ? l.open / e.open : 0) << "\n";
    out << "memory growth: " << growthMb << " MB (target < 50 MB)\n";
    // The empty time counts as at least 1 ms, so tiny times do not fail on noise: 0.5 ms against
    // 1.2 ms passes, though the ratio printed above is 2.4. Quick buttons, the day's sales and the
    // write are reported but not judged.
    const bool ok =
        l.open < 100 && l.open <= 1.5 * std::max(e.open, 1.0) && l.barcode < 1 && l.search < 50 && growthMb < 50;
    out << (ok ? "all targets met" : "SOME TARGETS MISSED") << Qt::endl;
    // The exit code carries the verdict, so a script can act on a missed target.
    return ok ? 0 : 1;
}
