#pragma once

#include "Messages.h"
#include "ReportOutput.h"
#include "Settings.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class DataModel;
class Dataset;
class QWidget;

// Printing a component of the main window: the design chosen at this moment (file or built-in),
// printed at once or previewed. Every function here runs after the business operation has
// committed: it writes nothing but the scratch table Tablo3, and a failure comes back as a
// ReportError for the caller to show; it never repeats or undoes what was committed.
namespace Reports {

enum class Output { PrintAtOnce, Preview };

struct ReportJob
{
    QString component;  // "frxUretimHizmetFormu", "frxReportuRUNLER", …
    QString window;     // the class of the window holding the component; empty = the main window
    QString designFile; // in the working folder; empty = built-in
    QString printer;    // empty = the system's default printer; "PDF:<folder>" = numbered PDFs
    int copies = 1;
    bool printDialog = false;
    // A list with no printer of its own: printed from the preview, the print dialog always opens
    // with the system's printers and a PDF file, and `printer` is not read.
    bool choosePrinter = false;
    Output output = Output::Preview;
    QWidget* parent = nullptr;
    QHash<QString, Dataset*> datasets; // report name -> dataset in place of the data model's
};

// True when something was printed (from the preview too). Throws ReportError.
bool runReport(DataModel& model, const ReportJob& job);

// Runs `step`, a report being gathered and run, and shows a ReportError or a DataError it throws
// as its message, with `icon`: nothing was stored by it, so there is nothing to undo.
void runShowingErrors(const std::function<void()>& step, Messages::Icon icon = Messages::Icon::None);

// What became of a receipt.
enum class ReceiptResult { NotPrinted, Printed, Previewed, Declined };

struct ReceiptRequest
{
    QString component; // frxUretimHizmetFormu (service) or frxReportFisim (till)
    QString window;    // the component's window class; empty = the main window
    QString printMode; // the value of the committing button's print-mode setting
    // The values of the design-file and printer settings, each read by the caller's rule
    // (FisTasarim2 / FisTasarim, FisYazicisi2 / FisYazicisi); empty = built-in, default printer.
    QString designFile;
    QString printer;
    bool useCopiesSetting = false; // service receipt printed at once: YazdirmaAdedi copies
    QStringList header;            // Alan1 … Alan10 of Tablo3
    // Modes other than "1", "2" and "4": the counter previews, the till asks first.
    bool askForOtherModes = false;
    std::function<bool()> ask;     // the till's own question; default "Yazdırmak ister misiniz?"
    bool emptyHeaderAfter = false; // the till (and a reprint) empties Tablo3 afterwards
    QWidget* parent = nullptr;
    QHash<QString, Dataset*> datasets; // report name -> dataset in place of the data model's
};

// The receipt steps: mode "4" does nothing at all; otherwise Tablo3 gets exactly the one header
// row, the receipt is printed at once (mode "1", no dialog) or previewed, and Tablo3 is emptied
// again when asked. Throws ReportError (a copies value that is not a whole number of at least
// 1, a printer that is not installed, a PDF that cannot be written).
ReceiptResult printReceipt(DataModel& model, const ReceiptRequest& request);

// The service receipt of a newly committed order (a step of the counter's commit): the settings
// FisTasarim2, FisYazicisi2 and YazdirmaAdedi; Tablo3 keeps its row until the next receipt.
// `lines` (a stored order's) stands in for the counter's lines under "GECICIURETIMHIZMET".
ReceiptResult printServiceReceipt(DataModel& model, const QString& printMode, const QStringList& header,
                                  QWidget* parent = nullptr, Dataset* lines = nullptr);

// Labels of the products that frxDBDatasetURUNLER selects (or `products`, standing in for it),
// with the design file chosen in the product record (empty = built-in): printed at once to
// `printer` (the BarkodYazicisi value) when that is set, shown in the preview otherwise.
bool printLabels(DataModel& model, const QString& designFile, const QString& printer, int copies,
                 QWidget* parent = nullptr, Dataset* products = nullptr);

inline const QString AskToPrintText = QStringLiteral("Yazdırmak ister misiniz?");

// What the operator is told when an operation was stored and its receipt did not print: what was
// stored, why the print failed (the report layer's reason), and where the receipt can be printed
// again, so that nobody rings the sale again or changes settings that are right.
inline QString storedButNotPrinted(const QString& stored, const QString& why, const QString& printAgain)
{
    return stored + QStringLiteral("; fişi yazdırılamadı.\n") + why + QLatin1Char('\n') + printAgain;
}

} // namespace Reports
