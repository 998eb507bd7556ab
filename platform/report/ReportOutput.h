#pragma once

#include "ReportRenderer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// Where a prepared report goes. A printer name of the form "PDF:<folder>" writes each job as a
// numbered PDF (00001.pdf, 00002.pdf, …) into that folder, created when missing; an empty name
// is the system's default printer; any other name must be a printer of the system's list (CUPS).
struct PrintTarget
{
    QString printer;
    int copies = 1;
    bool dialog = false; // show the print dialog first (never for PDF folders)
    // A list without a printer of its own: Qt's print dialog always opens, listing the system's
    // printers and offering a PDF file, and the printer or file chosen there is used (`printer`
    // and `dialog` are not read).
    bool choose = false;
};

namespace ReportOutput {

// What the print dialog of a list offers, and what the operator chose in it.
struct PrintDialogOffer
{
    QString title;        // the report's
    QStringList printers; // the system's
    QString preselected;  // the system's default printer; "" when there is none
    bool offersFile = true;
    int copies = 1;
    QString proposedFile; // the PDF file proposed when the system has no printer at all
};
struct PrintChoice
{
    QString printer; // a printer of the system's list, or
    QString file;    // a PDF file
    int copies = 1;
};
// Test seam: while a responder is set no dialog appears; it sees the offer and answers with the
// choice, or nullopt as "İptal". Each offer is recorded.
void setPrintDialogResponder(std::function<std::optional<PrintChoice>(const PrintDialogOffer&)> responder);
void clearPrintDialogResponder();
QList<PrintDialogOffer> printDialogsShown();
void clearPrintDialogsShown();

inline const QString PdfPrefix = QStringLiteral("PDF:");

// The printers the system offers, and its default one ("" when there is none).
QStringList printerNames();
QString defaultPrinterName();
// Test seam: stand-in printer lists (nullopt goes back to the system's).
void setSystemPrinters(std::optional<QStringList> names, const QString& defaultName = QString());

// Names of Windows printers that settings taken over from a Windows installation may hold;
// the system's default printer stands for them.
bool isWindowsOnlyPrinter(const QString& name);

struct ResolvedPrinter
{
    QString pdfFolder;   // set for PDF:<folder>
    QString printerName; // set for a system printer
};
// Throws ReportError naming the printer when it is not installed (or there is no default), or
// saying that the print service cannot be reached when that is why no printer is listed.
ResolvedPrinter resolvePrinter(const QString& name);

// Writes the pages `copies` times over into one PDF file. Throws ReportError.
void writePdf(const RenderedReport& report, const QString& path, int copies = 1);
// The next free numbered file in a PDF folder.
QString nextPdfPath(const QString& folder);

// Prints one job; returns where it went (the PDF file or the printer's name), or "" when the
// operator cancelled the print dialog. Throws ReportError; nothing goes to another printer than
// the one named or chosen. A printer that the service reports unreachable or refusing jobs ends
// the job with that reason; a job accepted by a paused printer (or one out of paper) is told to
// wait in its queue.
QString print(const RenderedReport& report, const PrintTarget& target, QWidget* dialogParent = nullptr);

} // namespace ReportOutput
