// Builds, once, the till and back office of a shop after ten years, cached beside the binary under
// bench-data/shop-v2-xN.db: 20,000 products (64 on the quick buttons), 100,000 customers,
// N × 1,000,000 receipts with 5 lines each, their payment rows and stock movements, N × 2,000,000
// account movements (the till's sales on account, N × 1,000,000 collections and payments with
// their entries, the rest the service orders' movements), one customer (no. 4711) with N × 10,000 of them,
// N × 10,000 returned items, 50,000 expenses, and 1,000,000 service orders with 3,000,000 lines
// (the last 300 open). The last day is ShopLastDay (bench_shop sets the
// clock to it).
//
//   bench_shop_data [--factor N] [--database FILE]
//       N = 1 ("real") or 10 (receipts, lines and movements × 10); FILE: built there instead, or
//       when it exists only checked
//
// The same shop every time: every value follows from its row's number. Each run counts the
// file's tables and adds up its receipts, prints the figures and ends with an error when one is
// not this shop's. Prints the file's path on its last line. bench_shop times the windows on it.

#include "DataModel.h"
#include "TrText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include "BulkRows.h"
#include "RealNames.h"
#include "ShopData.h"

#include <algorithm>

namespace {

QTextStream out(stdout);

const char* const GeneratorVersion = "2";

const QStringList goods{"EKMEK",   "SÜT",    "PEYNİR", "ZEYTİN",   "ÇAY",   "ŞEKER",   "UN",
                        "MAKARNA", "PİRİNÇ", "YAĞ",    "DETERJAN", "SABUN", "ŞAMPUAN", "KALEM",
                        "DEFTER",  "PİL",    "AMPUL",  "SU",       "GAZOZ", "ÇİKOLATA"};
const QStringList makers{"ÖZEN", "Yıldız", "GÜNEŞ", "Doğa", "ÇINAR", "Işık", "KARTAL", "Şölen", "İPEK", "Ünal"};

void run(Database& db, const QString& sql)
{
    QSqlQuery q(db.connection());
    if (!q.exec(sql))
        qFatal("shop data: %s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
}

// The rows 0 … n-1 of a counter, for INSERT … SELECT: the big tables are written by SQLite alone.
QString numbers(qint64 n)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) ").arg(n);
}

void generate(const QString& path, int factor)
{
    out << "Building the ten-year shop (factor " << factor << ", once) at " << path << " …" << Qt::endl;
    QElapsedTimer t;
    t.start();
    const qint64 receipts = qint64(ShopReceipts) * factor;
    const qint64 finance = qint64(ShopFinanceEntries) * factor;
    const qint64 services = qint64(ShopServiceMovements) * factor;
    const qint64 returns = 10000LL * factor;
    // The first day of the ten years, so that the last is ShopLastDay.
    const QString firstDay = ShopLastDay.addDays(1 - ShopDays).toString(Qt::ISODate);
    // Row i of `count` falls on one of the ten years' days, in order, at a minute between 08:00 and 18:00.
    const auto slot = [](const QString& i, qint64 count) {
        return QStringLiteral("((%1) * %2 * 600 / %3)").arg(i).arg(ShopDays).arg(count);
    };
    const auto day = [&](const QString& s) {
        return QStringLiteral("(date('%1', '+' || (%2 / 600) || ' days') || ' 00:00:00')").arg(firstDay, s);
    };
    const auto clock = [](const QString& s) {
        return QStringLiteral("time(28800 + (%1 % 600) * 60 + (%1 * 7) % 60, 'unixepoch')").arg(s);
    };
    // A customer for row i, never the one with the long statement.
    const auto customer = [](const QString& i) {
        return QStringLiteral("(CASE WHEN ((%1) * 7919) % %2 + 1 = %3 THEN %3 + 1 ELSE ((%1) * 7919) % %2 + 1 END)")
            .arg(i)
            .arg(ShopCustomers)
            .arg(ShopLongCustomer);
    };

    DataModel model(path);
    Database& db = model.baglanti();
    bulkLoad(db, [&] {
        bulk(db,
             "INSERT INTO Urunler (UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimAlisFiyati, BirimSatisFiyati, "
             "BirimSatisFiyati2, GrupAdi, KategoriNo, HIZLIBUTON_NO) VALUES (?,?,?,?,?,?,?,?,?)",
             ShopProducts, [](int i) {
                 // Every 300th product sits on one of the quick buttons 2 to 65.
                 const QVariant button = i % 300 == 0 && i / 300 < 64 ? QVariant(QString::number(2 + i / 300))
                                                                      : QVariant(QMetaType(QMetaType::QString));
                 return QVariantList{
                     QStringLiteral("%1 %2 %3").arg(goods[i % goods.size()], makers[(i / 20) % makers.size()]).arg(i),
                     QString::number(ShopFirstBarcode + i),
                     qint64(1000) * 10000,
                     qint64(5 + i % 50) * 10000,
                     shopPrice(i + 1),
                     shopPrice(i + 1) + 10000,
                     goods[i % goods.size()],
                     1 + i % 20,
                     button};
             });
        bulk(
            db,
            "INSERT INTO Musteriler (AdiSoyadi, BabaAdi, TelefonNumarasi, ToplamBorc, FaturaAdresi) VALUES (?,?,?,?,?)",
            ShopCustomers, [](int i) {
                return QVariantList{RealNames::of(i), i % 97 == 0 ? "1" : "0",
                                    QStringLiteral("05%1").arg(320000000 + i * 7, 9, 10, QChar('0')),
                                    qint64(i % 13 == 0 ? i % 1000 : 0) * 10000,
                                    QStringLiteral("Mahalle %1").arg(i % 400)};
            });

        // The receipts: every fifth of them on a customer's account (three in twenty on account, one
        // in twenty split with a part on account), the rest cash, card or internet; five lines each.
        // Line i is line i % 5 of receipt i / 5: product, quantity and price follow from i.
        const QString product = QStringLiteral("((%1) * 7919 % %2 + 1)");
        const auto productOf = [&](const QString& line) { return product.arg(line).arg(ShopProducts); };
        const auto quantityOf = [](const QString& line) { return QStringLiteral("(1 + (%1) % 3)").arg(line); };
        const auto priceOf = [&](const QString& line) {
            return QStringLiteral("((8 + %1 % 70) * 10000)").arg(productOf(line));
        };
        const QString kind = QStringLiteral("CASE WHEN i % 20 < 10 THEN 'NAKIT' WHEN i % 20 < 15 THEN 'KART' "
                                            "WHEN i % 20 = 15 THEN 'INTERNET' WHEN i % 20 < 19 THEN 'VERESIYE' "
                                            "ELSE 'COKLUODEME' END");
        const auto onAccount = [](const QString& receipt) { return QStringLiteral("((%1) % 20 >= 16)").arg(receipt); };
        const QString receiptTotal =
            QStringLiteral(
                "(SELECT sum(%1 * %2) FROM (SELECT i * 5 + column1 AS line FROM (VALUES (0), (1), (2), (3), (4))))")
                .arg(quantityOf("line"), priceOf("line"));
        const QString s = slot(QStringLiteral("i"), receipts);
        run(db,
            numbers(receipts) +
                QStringLiteral(
                    "INSERT INTO Satislar (SatisNo, MusteriNo, SatisTarihi, SatisSaati, ToplamTutar, AlisFiyati, Kazanc, "
                    "MusteriAdi, SatisTipi, KullaniciAdi, KullaniciTipi) SELECT %1 + i, CASE WHEN %2 THEN %3 ELSE 0 END, "
                    "%4, '30.12.1899 ' || %5, t, t / 2, 0, '', %7, 'KASA', 'Yönetici' FROM (SELECT i, %6 AS t FROM n)")
                    .arg(QString::number(ShopFirstReceipt), onAccount("i"), customer("i"), day(s), clock(s),
                         receiptTotal, kind));
        const QString ls = slot(QStringLiteral("i / 5"), receipts);
        run(db,
            numbers(receipts * 5) +
                QStringLiteral(
                    "INSERT INTO SatilanUrunler (SatisNo, UrunNo, barkod, UrunAdi, BirimAdedi, UrunSatisTutari, "
                    "BirimSatisFiyati, BirimAlisFiyati, SatisTarihi, MusteriNo, MusteriAdi) "
                    "SELECT %1 + i / 5, p, CAST(%2 + p - 1 AS TEXT), (SELECT UrunAdi FROM Urunler WHERE UrunNo = p), q * 10000, "
                    "q * pr, pr, pr / 2, %3, c, CASE WHEN c > 0 THEN (SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = c) "
                    "ELSE 'Müşteri' END FROM (SELECT i, %4 AS p, %5 AS q, %6 AS pr, "
                    "CASE WHEN %7 THEN %8 ELSE 0 END AS c FROM n)")
                    .arg(QString::number(ShopFirstReceipt), QString::number(ShopFirstBarcode), day(ls), productOf("i"),
                         quantityOf("i"), priceOf("i"), onAccount("i / 5"), customer("i / 5")));
        run(db,
            QStringLiteral(
                "INSERT INTO UrunHareketleri (Tarih, UrunAdi, UrunNo, Giris, Cikis, Bakiye, Ekleyen, Saat, AlisFiyati, "
                "SatisFiyati) SELECT SatisTarihi, UrunAdi, UrunNo, 0, BirimAdedi, 990000, 'KASA', "
                "'1899-12-30 ' || time(28800 + (UrunSatisNo * 37) % 36000, 'unixepoch'), BirimAlisFiyati, "
                "BirimSatisFiyati FROM SatilanUrunler ORDER BY UrunSatisNo"));
        run(db,
            QStringLiteral(
                "INSERT INTO satisHareketleri (satisNo, tarih, DetayliTarih, nakit, kart, borc, internet, indirim, "
                "alinanPara, paraUstu, deger, KullaniciAdi, KullaniciTuru) SELECT CAST(SatisNo AS TEXT), SatisTarihi, "
                "'1899-12-30 ' || substr(SatisSaati, 12), "
                "CASE SatisTipi WHEN 'NAKIT' THEN ToplamTutar WHEN 'COKLUODEME' THEN ToplamTutar / 2 ELSE 0 END, "
                "CASE SatisTipi WHEN 'KART' THEN ToplamTutar ELSE 0 END, "
                "CASE SatisTipi WHEN 'VERESIYE' THEN ToplamTutar WHEN 'COKLUODEME' THEN ToplamTutar - ToplamTutar / 2 "
                "ELSE 0 END, CASE SatisTipi WHEN 'INTERNET' THEN ToplamTutar ELSE 0 END, 0, 0, 0, 1, 'KASA', 'Yönetici' "
                "FROM Satislar ORDER BY SatisNom"));
        run(db,
            QStringLiteral(
                "INSERT INTO cariHareketleri (Tarih, DetayliTarih, SatisNo, Borc, Alacak, islemTipi, HareketTipi, Bakiye, "
                "Aciklama, MusteriAdi, MusteriNo, KullaniciAdi, KullaniciTuru) SELECT s.SatisTarihi, "
                "substr(s.SatisTarihi, 1, 11) || substr(s.SatisSaati, 12), CAST(s.SatisNo AS TEXT), "
                "CASE s.SatisTipi WHEN 'VERESIYE' THEN s.ToplamTutar ELSE s.ToplamTutar - s.ToplamTutar / 2 END, 0, 'Borç', "
                "'POS Satış', 0, s.SatisNo || ' nolu fişe ait ürünler.', m.AdiSoyadi, CAST(s.MusteriNo AS TEXT), 'KASA', "
                "'Yönetici' FROM Satislar s JOIN Musteriler m ON m.MusteriNo = s.MusteriNo WHERE s.MusteriNo > 0 "
                "ORDER BY s.SatisNom"));

        // Collections and payments: seven in ten collections, in cash, by card or by cheque.
        const QString fs = slot(QStringLiteral("i"), finance);
        run(db,
            numbers(finance) +
                QStringLiteral(
                    "INSERT INTO Finans (MusteriNo, Tarih, saat, MusteriAdi, islemTipi, TahsilatMiktari, OdemeMiktari, "
                    "Aciklama, bakiye, indirim, deger, KullaniciAdi, KullaniciTuru) SELECT c, %1, "
                    "substr(%1, 1, 11) || %2, (SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = c), "
                    "CASE i % 3 WHEN 0 THEN 'Nakit' WHEN 1 THEN 'Kredi Kartı' ELSE 'Çek' END, "
                    "CASE WHEN i % 10 < 7 THEN (20 + i % 300) * 10000 END, CASE WHEN i % 10 >= 7 THEN (20 + i % 300) * 10000 END, "
                    "'', 0, 0, 1, 'KASA', 'Yönetici' FROM (SELECT i, %3 AS c FROM n)")
                    .arg(day(fs), clock(fs), customer("i + 3")));
        run(db,
            QStringLiteral(
                "INSERT INTO cariHareketleri (Tarih, DetayliTarih, SatisNo, Borc, Alacak, islemTipi, HareketTipi, Bakiye, "
                "Aciklama, MusteriAdi, MusteriNo, KullaniciAdi, KullaniciTuru) SELECT Tarih, saat, CAST(FinansNo AS TEXT), "
                "OdemeMiktari, TahsilatMiktari, islemTipi, CASE WHEN TahsilatMiktari IS NULL THEN 'Ödeme' ELSE 'Tahsilat' END, "
                "0, '', MusteriAdi, CAST(MusteriNo AS TEXT), KullaniciAdi, KullaniciTuru FROM Finans ORDER BY FinansNo"));

        // The service orders' movements (their numbers beside the till's in the same column); every
        // eightieth is the long statement's customer's.
        const QString ss = slot(QStringLiteral("i"), services);
        run(db,
            numbers(services) +
                QStringLiteral(
                    "INSERT INTO cariHareketleri (Tarih, DetayliTarih, SatisNo, Borc, Alacak, islemTipi, HareketTipi, Bakiye, "
                    "Aciklama, MusteriAdi, MusteriNo, ZelvakMiktari, HizmetTutar) SELECT %1, substr(%1, 1, 11) || %2, "
                    "CAST(%3 + i AS TEXT), (100 + i % 400) * 10000, 0, 'Nakit', 'Üretim Hizmet', 0, '', "
                    "(SELECT AdiSoyadi FROM Musteriler WHERE MusteriNo = c), CAST(c AS TEXT), (20 + i % 80) * 10000, "
                    "(100 + i % 400) * 10000 FROM (SELECT i, CASE WHEN i % 80 = 0 THEN %4 ELSE %5 END AS c FROM n)")
                    .arg(day(ss), clock(ss), QString::number(ShopFirstServiceNumber), QString::number(ShopLongCustomer),
                         customer("i + 5")));

        // The service orders, oldest first, by the same customers as their movements.
        const QString os = slot(QStringLiteral("i"), ShopOrders);
        const QString given = QStringLiteral("substr(%1, 1, 11) || %2").arg(day(os), clock(os));
        const QString open = QStringLiteral("(i >= %1)").arg(ShopOrders - ShopOpenOrders);
        run(db,
            numbers(ShopOrders) +
                QStringLiteral(
                    "INSERT INTO uretim_hizmet (MusteriAdi, MusteriTelefon, ZelvakMiktari, Tutar, indirim, ParaAlindi, Hazir, "
                    "Teslimat, VerilisTarihi, TeslimatTarihi, TamamlamaTarihi, KullaniciAdi, SMS, MusteriNo, islemTipi, "
                    "Tarih, HizmetNo, nakit, kart, borc, SiparisNotu) SELECT m.AdiSoyadi, m.TelefonNumarasi, "
                    "(20 + i % 80) * 10000, t, 0, CASE WHEN %1 THEN i % 2 ELSE 1 END, CASE WHEN %1 THEN i % 2 ELSE 1 END, "
                    "CASE WHEN %1 THEN 0 ELSE 1 END, g, datetime(g, '+2 days'), CASE WHEN %1 THEN NULL ELSE "
                    "datetime(g, '+2 days') END, 'KASA', 0, c, CASE WHEN i % 4 = 0 THEN 'Kart' ELSE 'Nakit' END, g, %2 + i, "
                    "CASE WHEN i % 4 = 0 THEN 0 ELSE t END, CASE WHEN i % 4 = 0 THEN t ELSE 0 END, 0, '' "
                    "FROM (SELECT i, %3 AS g, (100 + i % 400) * 10000 AS t, "
                    "CASE WHEN i % 80 = 0 THEN %4 ELSE %5 END AS c FROM n) CROSS JOIN Musteriler m ON m.MusteriNo = c")
                    .arg(open, QString::number(ShopFirstServiceNumber), given, QString::number(ShopLongCustomer),
                         customer("i + 5")));
        const QString lineOrder = QStringLiteral("i / %1").arg(ShopOrderLines);
        const QString los = slot(lineOrder, ShopOrders);
        run(db,
            numbers(qint64(ShopOrders) * ShopOrderLines) +
                QStringLiteral("INSERT INTO uretim_hizmette_islemler (IslemAdi, miktar, fiyat, tutar, HizmetNo, tarih) "
                               "SELECT 'İŞLEM ' || (i % %1), 500000, 20000, 1000000, %2 + %3, substr(%4, 1, 11) || %5 "
                               "FROM n")
                    .arg(ShopOrderLines)
                    .arg(ShopFirstServiceNumber)
                    .arg(lineOrder, day(los), clock(los)));

        const QString rs = slot(QStringLiteral("i"), returns);
        run(db,
            numbers(returns) +
                QStringLiteral(
                    "INSERT INTO Uruniade (UrunAdi, KategoriNo, SeriNumarasi, AlisAdedi, MusteriNo, MusteriAdi, KategoriAdi, "
                    "UrunNo, Tarih, DetayliTarih, Tutar, fiyat, deger) SELECT u.UrunAdi, u.KategoriNo, u.SeriNumarasi, 1, '', "
                    "'', u.GrupAdi, CAST(u.UrunNo AS TEXT), %1, %1, u.BirimSatisFiyati, u.BirimSatisFiyati, 1 "
                    "FROM n JOIN Urunler u ON u.UrunNo = (i * 7919) % %2 + 1")
                    .arg(day(rs), QString::number(ShopProducts)));

        const QString es = slot(QStringLiteral("i"), ShopExpenses);
        run(db,
            numbers(ShopExpenses) +
                QStringLiteral(
                    "INSERT INTO MasrafGiderler (Tarih, Miktar, GiderOdendi, GiderAciklamasi, GiderAdi, deger) SELECT %1, "
                    "(50 + i % 950) * 10000, 1, '', CASE i % 4 WHEN 0 THEN 'KİRA' WHEN 1 THEN 'ELEKTRİK' WHEN 2 THEN 'SU' "
                    "ELSE 'YEMEK' END, 1 FROM n")
                    .arg(day(es)));
    });
    out << "  built in " << t.elapsed() / 1000.0 << " s, " << QFileInfo(path).size() / (1024 * 1024) << " MB"
        << Qt::endl;
}

// Counts every table the benchmark reads and the receipts' total against what the generator
// writes, so that a file built elsewhere or long ago can be trusted to be this shop; prints them.
void check(Database& db, int factor)
{
    const qint64 receipts = qint64(ShopReceipts) * factor;
    const qint64 finance = qint64(ShopFinanceEntries) * factor;
    const qint64 services = qint64(ShopServiceMovements) * factor;
    const qint64 onAccount = receipts / 20 * 4 + std::max<qint64>(0, receipts % 20 - 16);
    const struct
    {
        const char* what;
        QString sql;
        qint64 expected;
    } counts[] = {
        {"products", "SELECT count(*) FROM Urunler", ShopProducts},
        {"products on quick buttons", "SELECT count(*) FROM Urunler WHERE HIZLIBUTON_NO <> ''", 64},
        {"customers", "SELECT count(*) FROM Musteriler", ShopCustomers},
        {"receipts", "SELECT count(*) FROM Satislar", receipts},
        {"sale lines", "SELECT count(*) FROM SatilanUrunler", receipts * 5},
        {"receipt payments", "SELECT count(*) FROM satisHareketleri", receipts},
        {"stock movements", "SELECT count(*) FROM UrunHareketleri", receipts * 5},
        {"collections and payments", "SELECT count(*) FROM Finans", finance},
        {"account movements", "SELECT count(*) FROM cariHareketleri", onAccount + finance + services},
        {"movements of customer 4711",
         QStringLiteral("SELECT count(*) FROM cariHareketleri WHERE MusteriNo = '%1'").arg(ShopLongCustomer),
         (services + 79) / 80},
        {"service orders", "SELECT count(*) FROM uretim_hizmet", ShopOrders},
        {"open service orders", "SELECT count(*) FROM uretim_hizmet WHERE Teslimat = 0", ShopOpenOrders},
        {"service order lines", "SELECT count(*) FROM uretim_hizmette_islemler", qint64(ShopOrders) * ShopOrderLines},
        {"returned items", "SELECT count(*) FROM Uruniade", 10000LL * factor},
        {"expenses", "SELECT count(*) FROM MasrafGiderler", ShopExpenses},
    };
    bool right = true;
    const auto line = [&](const char* what, qint64 found, qint64 expected) {
        out << QStringLiteral("  %1 %2").arg(found, 12).arg(QString::fromUtf8(what));
        if (found != expected) {
            out << "   WRONG, expected " << expected;
            right = false;
        }
        out << Qt::endl;
    };
    out << "  schema version " << db.scalar(QStringLiteral("SELECT max(version) FROM schema_version")).toInt()
        << Qt::endl;
    for (const auto& c : counts)
        line(c.what, db.scalar(c.sql).toLongLong(), c.expected);
    // The receipts' total in ten-thousandths, as the lines' quantities and prices add up.
    qint64 total = 0;
    for (qint64 l = 0; l < receipts * 5; ++l)
        total += (1 + l % 3) * shopPrice(l * 7919 % ShopProducts + 1);
    line("total of the receipts (ten-thousandths)",
         db.scalar(QStringLiteral("SELECT sum(ToplamTutar) FROM Satislar")).toLongLong(), total);
    if (!right)
        qFatal("shop data: the file is not the shop this program builds");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config"));
    int factor = 1;
    if (const int at = app.arguments().indexOf("--factor"); at > 0 && at + 1 < app.arguments().size())
        factor = std::max(1, app.arguments()[at + 1].toInt());

    const QString dataDir = QCoreApplication::applicationDirPath() + "/bench-data";
    QDir().mkpath(dataDir);
    QString path = dataDir + QStringLiteral("/shop-v%1-x%2.db").arg(GeneratorVersion).arg(factor);
    if (const int at = app.arguments().indexOf("--database"); at > 0 && at + 1 < app.arguments().size())
        path = app.arguments()[at + 1];
    if (!QFile::exists(path)) {
        // Built under another name first: a build cut short is never taken for a finished one.
        const QString building = path + ".building";
        for (const char* side : {"", "-journal", "-wal", "-shm"})
            QFile::remove(building + side);
        generate(building, factor);
        QFile::rename(building, path);
    }
    {
        DataModel model(path);
        check(model.baglanti(), factor);
    }
    out << path << Qt::endl;
    return 0;
}
