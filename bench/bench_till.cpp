// Times the till's rules on a database of its own, built for a size factor (first argument, 1 by
// default): 100,000 products and 25,000 past sales of four lines per factor. A barcode scan with
// 30 lines in the cart (the lookup, the line and the new total), and a 20-line cash completion.
// Run by hand: build/bench/bench_till [factor]

#include "Clock.h"
#include "DataModel.h"
#include "Settings.h"
#include "TillCart.h"
#include "TillNumbers.h"
#include "TillSale.h"
#include "TrText.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include "BulkRows.h"
#include "Timing.h"

#include <functional>

namespace {

QTextStream out(stdout);

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int factor = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 1;
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config"));
    const int products = 100000 * factor;
    const int sales = 25000 * factor;

    DataModel model(scratch.filePath("till.db"));
    Database& db = model.baglanti();
    {
        Transaction t(db);
        const QString day = TrText::toDb(QDateTime(QDate(2024, 1, 13), QTime(10, 0), Qt::UTC));
        bulk(db, "INSERT INTO Urunler (UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimAlisFiyati, "
                 "BirimSatisFiyati, HIZLIBUTON_NO) VALUES (?,?,?,?,?,?)",
             products, [](int i) {
                 const QVariant button = i % 1000 == 0 && i / 1000 < 64 ? QVariant(QString::number(2 + i / 1000))
                                                                        : QVariant(QMetaType(QMetaType::QString));
                 return QVariantList{QStringLiteral("ÜRÜN %1").arg(i), QString::number(70000001 + i),
                                     qint64(100) * 10000, qint64(5 + i % 50) * 10000, qint64(8 + i % 70) * 10000,
                                     button};
             });
        bulk(db, "INSERT INTO Satislar (MusteriNo, SatisTarihi, ToplamTutar, SatisTipi, SatisNo) VALUES (?,?,?,?,?)",
             sales, [&](int i) { return QVariantList{0, day, qint64(40) * 10000, "NAKIT", 7000001 + i}; });
        bulk(db, "INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, SatisTarihi) "
                 "VALUES (?,?,?,?,?,?)",
             sales * 4, [&](int i) {
                 return QVariantList{7000001 + i / 4, 1 + i % products, QStringLiteral("ÜRÜN %1").arg(i % products),
                                     qint64(1) * 10000, qint64(10) * 10000, day};
             });
        bulk(db, "INSERT INTO satisHareketleri (satisNo, tarih, nakit, deger) VALUES (?,?,?,1)", sales,
             [&](int i) { return QVariantList{QString::number(7000001 + i), day, qint64(40) * 10000}; });
        t.commit();
    }
    Settings::write(Ayar::SonSatisNo, QString::number(7000000 + sales));

    const QDateTime now = Clock::now();
    const TillProduct first = *productByBarcode(db, "70000001");
    // One completion as the till commits it, with the disk's sync.
    for (int i = 0; i < 20; ++i)
        TillCart::addLine(db, first, 1, false, now);
    double committed = 0;
    {
        SaleInput in;
        in.total = TillCart::lineSum(db);
        committed = medianMs(1, [&] { completeSale(db, in, now); });
    }
    // The rest inside one transaction that is rolled back, as the other benchmarks do: the times
    // are the work's, not the disk's sync after each write.
    Transaction keep(db);
    for (int i = 0; i < 30; ++i)
        TillCart::addLine(db, first, 1, false, now);
    // A scan: the lookup, the line, the new total; the line is taken off again so the cart stays at 30.
    int n = 0;
    const double scan = medianMs(51, [&] {
        const auto p = productByBarcode(db, QString::number(70000001 + (n++ * 7919) % products));
        const qint64 line = TillCart::addLine(db, *p, 1, false, now);
        volatile qint64 total = TillCart::lineSum(db).units();
        (void)total;
        TillCart::removeLine(db, line);
    });
    TillCart::clear(db);

    const double completion = medianMs(15, [&] {
        for (int i = 0; i < 20; ++i)
            TillCart::addLine(db, first, 1, false, now);
        SaleInput in;
        in.total = TillCart::lineSum(db);
        completeSale(db, in, now);
    });
    // The completion's share without the twenty lines put in the cart.
    const double lines = medianMs(15, [&] {
        for (int i = 0; i < 20; ++i)
            TillCart::addLine(db, first, 1, false, now);
        TillCart::clear(db);
    });

    const double number = medianMs(15, [&] { nextTillReceiptNumber(db); });
    const double setting = medianMs(15, [&] { Settings::write(Ayar::SonSatisNo, QString::number(7000000 + sales)); });
    out << Qt::fixed;
    out.setRealNumberPrecision(2);
    out << "size factor " << factor << ": " << products << " products, " << sales << " past sales" << Qt::endl;
    out << "barcode scan, 30 lines in the cart   " << scan << " ms (limit 16)" << Qt::endl;
    out << "20-line cash completion              " << qMax(0.0, completion - lines) << " ms (limit 30; with "
        << completion << " ms for putting the lines in)" << Qt::endl;
    out << "one committed 20-line completion      " << committed << " ms (with the disk's sync)" << Qt::endl;
    out << "  of which the next receipt number " << number << " ms, writing it to the settings " << setting << " ms"
        << Qt::endl;
    return scan < 16 && completion - lines < 30 ? 0 : 1;
}
