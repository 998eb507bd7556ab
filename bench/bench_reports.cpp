// Times the report layer: a 1,000-row A4 list and an 80 mm service receipt, each rendered from a
// fresh database and written as a PDF. Run by hand: build/bench/bench_reports
#include "DataModel.h"
#include "MenuReports.h"
#include "ReceiptPrinting.h"
#include "ReportCatalog.h"
#include "ReportOutput.h"
#include "Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include "Timing.h"

#include <algorithm>

// Fills a throwaway database with products and service lines, then times two paths through the
// report layer: prepare and write for the list, and the receipt printer sent to a PDF. Settings,
// database and PDFs share one temporary folder, so the redirections come before the model is
// opened. The exit status tells whether both medians kept their limits.
int main(int argc, char* argv[])
{
    // Qt picks its platform plugin while the application object is built, so this must come first;
    // a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Declared before the model, so it is destroyed after it: the folder goes only once the model
    // is gone.
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
    QDir::setCurrent(dir.path());
    QTextStream out(stdout);

    DataModel model(dir.filePath(QStringLiteral("veritabani.db")));
    Database& db = model.baglanti();
    {
        Transaction t(db);
        // Row 1 gets the number 8690000000001 (869 and ten padded digits), a stock of 0.37 and
        // prices of 10.01 and 15.01.
        for (int i = 1; i <= 1000; ++i)
            db.insert(QStringLiteral("Urunler"),
                      {{"UrunAdi", QStringLiteral("Ürün %1 uzunca bir ad").arg(i)},
                       {"SeriNumarasi", QStringLiteral("869%1").arg(i, 10, 10, QLatin1Char('0'))},
                       {"StoktakiBirimMiktari", QVariant::fromValue(Money::cents(i * 37))},
                       {"BirimAlisFiyati", QVariant::fromValue(Money::cents(1000 + i))},
                       {"BirimSatisFiyati", QVariant::fromValue(Money::cents(1500 + i))}});
        // Six lines of 12 x 20.00 = 240.00 make 1,440.00, the total written in the receipt's
        // header below.
        for (int i = 1; i <= 6; ++i)
            db.insert(QStringLiteral("gecici_uretim_hizmet"), {{"IslemAdi", QStringLiteral("İşlem %1").arg(i)},
                                                               {"miktar", QVariant::fromValue(Money::fromInt(12))},
                                                               {"fiyat", QVariant::fromValue(Money::cents(2000))},
                                                               {"tutar", QVariant::fromValue(Money::cents(24000))}});
        t.commit();
    }

    int pages = 0;
    const double list = medianMs(5, [&] {
        const RenderedReport r = Reports::prepare(model, Reports::StokRaporu, QString()).report;
        pages = int(r.pages.size());
        ReportOutput::writePdf(r, dir.filePath(QStringLiteral("list.pdf")));
    });
    out << "1,000-row A4 stock list to PDF (" << pages << " pages): " << QString::number(list, 'f', 1)
        << " ms (limit 2000 ms)\n";

    Settings::write(Ayar::FisYazicisi2, ReportOutput::PdfPrefix + dir.filePath(QStringLiteral("fis")));
    const QStringList header{
        "Ayşe Yılmaz", "05321234567",        "12,5", "15.01.2024 14:30", "7000001", "ALINDI", "", "0",
        "1.440,00",    "13.01.2024 10:00:00"};
    Reports::printServiceReceipt(model, Ayar::PrintAtOnce, header); // first use loads fonts and resources
    const double receipt = medianMs(21, [&] { Reports::printServiceReceipt(model, Ayar::PrintAtOnce, header); });
    out << "80 mm service receipt (Tablo3, render, numbered PDF): " << QString::number(receipt, 'f', 1)
        << " ms (limit 100 ms)\n";
    // The unrounded medians are compared: 99.96 prints as 100.0 yet passes, while exactly 100
    // fails.
    return list < 2000 && receipt < 100 ? 0 : 1;
}
