// Times the till's rules on a database of its own, built for a size factor (first argument, 1 by
// default): 100,000 products and 25,000 past sales of four lines per factor. A barcode scan with
// 30 lines in the cart (the lookup, the line and the new total), and a 20-line cash completion;
// then the same on the till window itself (offscreen unless a display is named), with its opening
// and its 64 quick buttons filled.
// Run by hand: build/bench/bench_till [--factor] [factor]

#include "Clock.h"
#include "DataModel.h"
#include "Settings.h"
#include "TillCart.h"
#include "TillNumbers.h"
#include "TillSale.h"
#include "TrText.h"
#include "UnitUrunSatis.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include "BulkRows.h"
#include "Timing.h"

#include <functional>

namespace {

QTextStream out(stdout);

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int factor = 1;
    for (int i = 1; i < argc; ++i)
        if (const int n = QString::fromLocal8Bit(argv[i]).toInt(); n > 0)
            factor = n;
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath("config"));
    const int products = 100000 * factor;
    const int sales = 25000 * factor;

    DataModel model(scratch.filePath("till.db"));
    Database& db = model.baglanti();
    {
        Transaction t(db);
        const QString day = TrText::toDb(QDateTime(QDate(2024, 1, 13), QTime(10, 0), Qt::UTC));
        bulk(db,
             "INSERT INTO Urunler (UrunAdi, SeriNumarasi, StoktakiBirimMiktari, BirimAlisFiyati, "
             "BirimSatisFiyati, HIZLIBUTON_NO) VALUES (?,?,?,?,?,?)",
             products, [](int i) {
                 const QVariant button = i % 1000 == 0 && i / 1000 < 64 ? QVariant(QString::number(2 + i / 1000))
                                                                        : QVariant(QMetaType(QMetaType::QString));
                 return QVariantList{
                     QStringLiteral("ÜRÜN %1").arg(i), QString::number(70000001 + i), qint64(100) * 10000,
                     qint64(5 + i % 50) * 10000,       qint64(8 + i % 70) * 10000,    button};
             });
        bulk(db, "INSERT INTO Satislar (MusteriNo, SatisTarihi, ToplamTutar, SatisTipi, SatisNo) VALUES (?,?,?,?,?)",
             sales, [&](int i) {
                 return QVariantList{0, day, qint64(40) * 10000, "NAKIT", 7000001 + i};
             });
        bulk(db,
             "INSERT INTO SatilanUrunler (SatisNo, UrunNo, UrunAdi, BirimAdedi, UrunSatisTutari, SatisTarihi) "
             "VALUES (?,?,?,?,?,?)",
             sales * 4, [&](int i) {
                 return QVariantList{7000001 + i / 4,   1 + i % products,   QStringLiteral("ÜRÜN %1").arg(i % products),
                                     qint64(1) * 10000, qint64(10) * 10000, day};
             });
        bulk(db, "INSERT INTO satisHareketleri (satisNo, tarih, nakit, deger) VALUES (?,?,?,1)", sales, [&](int i) {
            return QVariantList{QString::number(7000001 + i), day, qint64(40) * 10000};
        });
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
    // The window, as the operator sees it: each step ends with what it shows painted.
    Settings::write(Ayar::NakitSatisFisi, QStringLiteral("4"));
    QWidget owner;
    QList<double> openings;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        t.start();
        TFormUrunSatis* till = TFormUrunSatis::open(&owner, model);
        QCoreApplication::processEvents();
        openings << t.nsecsElapsed() / 1e6;
        till->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (int i = 0; i < 30; ++i)
        TillCart::addLine(db, first, 1, false, now);
    TFormUrunSatis* till = TFormUrunSatis::open(&owner, model);
    QCoreApplication::processEvents();
    auto* barcode = till->findChild<QLineEdit*>(QStringLiteral("seriNumarasi"));
    QList<double> scans;
    for (int i = 0; i < 51; ++i) {
        barcode->setText(QString::number(70000001 + (i * 7919) % products));
        QElapsedTimer t;
        t.start();
        till->seriNumarasiKeyDown(Qt::Key_Return);
        QCoreApplication::processEvents();
        scans << t.nsecsElapsed() / 1e6;
        // The line is taken off again so the cart stays at 30.
        TillCart::removeLine(
            db, db.scalar(QStringLiteral("SELECT max(UrunSatisNo) FROM GeciciSatilanUrunler")).toLongLong());
    }
    TillCart::clear(db);
    QList<double> payments;
    const qint64 salesBefore = db.scalar(QStringLiteral("SELECT count(*) FROM Satislar")).toLongLong();
    for (int i = 0; i < 15; ++i) {
        for (int l = 0; l < 19; ++l)
            TillCart::addLine(db, first, 1, false, now);
        barcode->setText(QStringLiteral("70000001"));
        till->seriNumarasiKeyDown(Qt::Key_Return); // the 20th, scanned, so the till shows them all
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        till->NakitSatisClick();
        QCoreApplication::processEvents();
        payments << t.nsecsElapsed() / 1e6;
    }
    const bool allStored =
        db.scalar(QStringLiteral("SELECT count(*) FROM Satislar")).toLongLong() == salesBefore + 15 &&
        TillCart::lineCount(db) == 0;
    till->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double windowOpening = median(openings);
    const double windowScan = median(scans);
    const double windowPayment = median(payments);

    out << Qt::fixed;
    out.setRealNumberPrecision(2);
    out << "size factor " << factor << ": " << products << " products, " << sales << " past sales" << Qt::endl;
    out << "barcode scan, 30 lines in the cart   " << scan << " ms (limit 16)" << Qt::endl;
    out << "20-line cash completion              " << qMax(0.0, completion - lines) << " ms (limit 30; with "
        << completion << " ms for putting the lines in)" << Qt::endl;
    out << "one committed 20-line completion      " << committed << " ms (with the disk's sync)" << Qt::endl;
    out << "  of which the next receipt number " << number << " ms, writing it to the settings " << setting << " ms"
        << Qt::endl;
    out << "till window: opening, 64 quick buttons filled   " << windowOpening << " ms (limit 100)" << Qt::endl;
    out << "till window: barcode scan, 30 lines, total shown " << windowScan << " ms (limit 16)" << Qt::endl;
    out << "till window: 20-line NAKİT sale, print mode \"4\" " << windowPayment << " ms (limit 30)" << Qt::endl;
    if (!allStored)
        out << "the till window did not store every sale it was given" << Qt::endl;
    return allStored && scan < 16 && completion - lines < 30 && windowOpening < 100 && windowScan < 16 &&
                   windowPayment < 30
               ? 0
               : 1;
}
