/*
 * Turns requests for receipts and labels into a ReportJob and runs it, either straight to the
 * printer or through the preview. printReceipt settles the mode and the copies first, then writes
 * the header row to Tablo3, and only then runs the job. printServiceReceipt fills a request from
 * the settings and goes through printReceipt, while printLabels calls runReport directly and
 * leaves Tablo3 alone. Errors travel up as exceptions until a caller such as runShowingErrors
 * turns them into messages.
 */
#include "ReceiptPrinting.h"

#include "DataError.h"
#include "DataModel.h"
#include "Messages.h"
#include "ReportCatalog.h"
#include "ReportError.h"
#include "ReportPreview.h"

namespace Reports {

namespace {

const QString HeaderTable = QStringLiteral("Tablo3");

void emptyHeader(Database& db) { db.remove(HeaderTable, Filter()); }

// Values go in by position: header[0] becomes Alan1, header[9] Alan10. The size is checked before
// the table is touched, and the delete and insert share one transaction so that the old row is
// replaced as one step.
void fillHeader(Database& db, const QStringList& header)
{
    if (header.size() > 10)
        throw ReportError(QStringLiteral("Fiş başlığı en çok 10 alan alır."));
    RowValues row;
    for (int i = 0; i < header.size(); ++i)
        row.append({QStringLiteral("Alan%1").arg(i + 1), header[i]});
    try {
        Transaction t(db);
        emptyHeader(db);
        db.insert(HeaderTable, row);
        t.commit();
    } catch (const DataError& e) {
        throw ReportError(e.message());
    }
}

// Surrounding spaces are accepted, so " 3 " gives 3, while "3.5" or an empty text throws. Both
// limits are themselves allowed values.
int copiesFrom(const SettingDef& def)
{
    const QString value = Settings::effective(def).trimmed();
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok)
        throw ReportError(QStringLiteral("Yazdırma adedi (%1) bir tam sayı değil; fiş yazdırılmadı.").arg(value));
    // A mistyped count would keep the counter writing one job for minutes.
    if (n < Ayar::FewestCopies || n > Ayar::MostCopies)
        throw ReportError(QStringLiteral("Yazdırma adedi (%1) %2 ile %3 arasında olmalıdır.")
                              .arg(value)
                              .arg(Ayar::FewestCopies)
                              .arg(Ayar::MostCopies));
    return n;
}

// Empties Tablo3 on the way out, also when printing failed.
struct HeaderCleanup
{
    // Null means the header row is to stay, and the destructor then does nothing.
    Database* db = nullptr;
    ~HeaderCleanup()
    {
        if (db) {
            try {
                emptyHeader(*db);
            } catch (const DataError&) {
                // The scratch row stays; the next receipt replaces it.
            }
        }
    }
};

} // namespace

bool runReport(DataModel& model, const ReportJob& job)
{
    const PreparedReport prepared = prepare(model, DesignKey{job.window, job.component}, job.designFile, job.datasets);
    const PrintTarget target{job.printer, job.copies, job.printDialog, job.choosePrinter};
    // The print call's result is a list or text that is empty when nothing was printed, which is
    // what the bool reports.
    if (job.output == Output::PrintAtOnce)
        return !ReportOutput::print(prepared.report, target, job.parent).isEmpty();
    return ReportPreview::show(prepared.report, target, job.parent);
}

void runShowingErrors(const std::function<void()>& step, Messages::Icon icon)
{
    // Only these two error types are turned into messages; others pass on to the caller.
    try {
        step();
    } catch (const ReportError& e) {
        Messages::show(e.message(), Messages::DefaultCaption, icon);
    } catch (const DataError& e) {
        Messages::show(e.message(), Messages::DefaultCaption, icon);
    }
}

ReceiptResult printReceipt(DataModel& model, const ReceiptRequest& r)
{
    const QString mode = r.printMode.trimmed();
    if (mode == QLatin1String(Ayar::NoReceipt))
        return ReceiptResult::NotPrinted;

    bool atOnce = mode == QLatin1String(Ayar::PrintAtOnce);
    const bool known = atOnce || mode == QLatin1String(Ayar::Preview);
    // A mode that is none of the known ones previews when askForOtherModes is false. When it is
    // true, a yes prints at once and a no returns before Tablo3 is written.
    if (!known && r.askForOtherModes) {
        const bool yes = r.ask ? r.ask() : Messages::ask(AskToPrintText);
        if (!yes)
            return ReceiptResult::Declined;
        atOnce = true;
    }
    // Checked before anything is written, so a bad value leaves Tablo3 as it was.
    const int copies = atOnce && r.useCopiesSetting ? copiesFrom(Ayar::YazdirmaAdedi) : 1;

    Database& db = model.baglanti();
    fillHeader(db, r.header);
    // Created after the header is in place and destroyed when the function returns, so the row is
    // there for the whole of runReport.
    HeaderCleanup cleanup{r.emptyHeaderAfter ? &db : nullptr};

    ReportJob job;
    job.component = r.component;
    job.window = r.window;
    job.designFile = r.designFile;
    job.printer = r.printer;
    job.copies = copies;
    job.printDialog = false;
    job.output = atOnce ? Output::PrintAtOnce : Output::Preview;
    job.parent = r.parent;
    job.datasets = r.datasets;
    const bool printed = runReport(model, job);
    if (atOnce)
        return ReceiptResult::Printed;
    // A preview the operator printed from counts as Printed; one that was only looked at is
    // Previewed.
    return printed ? ReceiptResult::Printed : ReceiptResult::Previewed;
}

ReceiptResult printServiceReceipt(DataModel& model, const QString& printMode, const QStringList& header,
                                  QWidget* parent, Dataset* lines)
{
    // askForOtherModes and emptyHeaderAfter keep their false defaults, so an unknown mode previews
    // and the header row stays.
    ReceiptRequest r;
    r.component = UretimHizmetFormu;
    r.printMode = printMode;
    r.designFile = Settings::read(Ayar::FisTasarim2);
    r.printer = Settings::read(Ayar::FisYazicisi2);
    r.useCopiesSetting = true;
    r.header = header;
    r.parent = parent;
    if (lines)
        r.datasets.insert(QStringLiteral("GECICIURETIMHIZMET"), lines);
    return printReceipt(model, r);
}

bool printLabels(DataModel& model, const QString& designFile, const QString& printer, int copies, QWidget* parent,
                 Dataset* products)
{
    ReportJob job;
    job.component = Barkod;
    job.designFile = designFile;
    job.printer = printer;
    // Zero or a negative count becomes 1 here, unlike the receipt's copies setting, which is
    // refused when out of range.
    job.copies = std::max(1, copies);
    job.output = job.printer.isEmpty() ? Output::Preview : Output::PrintAtOnce;
    job.parent = parent;
    if (products)
        job.datasets.insert(QStringLiteral("frxDBDatasetURUNLER"), products);
    return runReport(model, job);
}

} // namespace Reports
