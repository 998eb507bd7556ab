/*
 * Runs reports over a stored receipt's lines, either as a repeated receipt or beside rows the
 * caller passes in. Both functions open datasets filtered by the receipt number, hand them to a
 * job under the names given here and run it. A DataError on the way leaves as a ReportError with
 * the same message.
 */
#include "ReceiptPrints.h"

#include "DataError.h"
#include "DataModel.h"
#include "Dataset.h"
#include "ReportCatalog.h"
#include "ReportError.h"
#include "Settings.h"
#include "TillReturn.h"

namespace ReceiptPrints {

bool reprint(DataModel& model, QWidget* parent, qint64 receipt, Reports::Output output)
{
    try {
        Database& db = model.baglanti();
        Dataset sale(db, QStringLiteral("Satislar"));
        sale.setBaseFilter(Filter().eq(QStringLiteral("SatisNo"), receipt));
        sale.open();
        Dataset lines(db, QStringLiteral("SatilanUrunler"));
        lines.setBaseFilter(Filter().eq(QStringLiteral("SatisNo"), receipt));
        lines.setSort({{QStringLiteral("UrunSatisNo"), false}});
        lines.open();
        Dataset payments(db, QStringLiteral("satisHareketleri"));
        // The number is passed as text here, unlike in the two filters above.
        payments.setBaseFilter(Filter().eq(QStringLiteral("satisNo"), QString::number(receipt)));
        payments.open();

        Reports::ReportJob job;
        job.component = Reports::GeriyeDonukFis;
        job.window = ListWindow;
        // The design is read under the second key only; the printer goes with a named design.
        job.designFile = Settings::read(Ayar::BarcodeKeyFisTasarim).trimmed();
        // Without a named design the job keeps its default printer.
        if (!job.designFile.isEmpty())
            job.printer = Settings::read(Ayar::FisYazicisiEitherKey);
        job.output = output;
        job.parent = parent;
        // The job holds pointers to these local datasets, so they must outlive the run. Both names
        // lead to the same open lines.
        job.datasets.insert(QStringLiteral("frxDBSatilanUrunler"), &lines);
        job.datasets.insert(QStringLiteral("SATILANURUNLER"), &lines);
        job.datasets.insert(QStringLiteral("SATISHAREKETLERI"), &payments);
        job.datasets.insert(QStringLiteral("frxDBDatasetsatislar"), &sale);
        return Reports::runReport(model, job);
    } catch (const DataError& e) {
        throw ReportError(e.message());
    }
}

namespace {

// Tablo1 emptied on the way out, whatever became of the print.
struct ScratchCleanup
{
    Database& db;
    // Runs during unwinding too, where an exception leaving a destructor would end the program;
    // hence the catch.
    ~ScratchCleanup()
    {
        try {
            TillReturn::emptyScratch(db);
        } catch (const DataError&) {
            // Left for the next print, which empties it first.
        }
    }
};

} // namespace

// A job takes datasets, not lists, so the rows go through the scratch table first and are read
// back from it in Kimlik order.
void printReturnsReport(DataModel& model, QWidget* parent, const QString& component, const QList<QStringList>& rows,
                        qint64 receipt)
{
    Database& db = model.baglanti();
    try {
        TillReturn::fillScratch(db, rows);
        // Declared before the datasets, so it is destroyed after them: the table is emptied once
        // neither is in use. If filling fails, this guard does not exist yet.
        ScratchCleanup cleanup{db};
        Dataset scratch(db, QStringLiteral("Tablo1"));
        scratch.setSort({{QStringLiteral("Kimlik"), false}});
        scratch.open();
        Dataset lines(db, QStringLiteral("SatilanUrunler"));
        lines.setBaseFilter(Filter().eq(QStringLiteral("SatisNo"), receipt));
        lines.setSort({{QStringLiteral("UrunSatisNo"), false}});
        lines.open();

        Reports::ReportJob job;
        job.component = component;
        job.window = ReturnsWindow;
        job.printer = Settings::read(Ayar::FisYazicisiEitherKey);
        job.output = Reports::Output::PrintAtOnce;
        job.parent = parent;
        job.datasets.insert(QStringLiteral("frxDBTABLO1"), &scratch);
        job.datasets.insert(QStringLiteral("frxDBSatilanUrunler"), &lines);
        Reports::runReport(model, job);
    } catch (const DataError& e) {
        // By now unwinding has already emptied the scratch table, if the guard had been set up.
        throw ReportError(e.message());
    }
}

} // namespace ReceiptPrints
