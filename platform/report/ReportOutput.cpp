#include "ReportOutput.h"

#include "Messages.h"
#include "PrinterState.h"
#include "ReportError.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ReportOutput {

namespace {

std::optional<QStringList> fakeNames;
QString fakeDefault;
std::function<std::optional<PrintChoice>(const PrintDialogOffer&)> dialogResponder;
QList<PrintDialogOffer> dialogRecord;

constexpr int PdfDpi = 1200;

QPageLayout layoutFor(const RenderedPage& page)
{
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// Paints every page, `copies` times over, through a device that can start new pages.
template <typename Device> void paintAll(Device& device, const RenderedReport& report, int copies)
{
    QPainter painter;
    bool first = true;
    for (int c = 0; c < copies; ++c) {
        for (int i = 0; i < report.pages.size(); ++i) {
            const QPageLayout layout = layoutFor(report.pages[i]);
            if (first) {
                device.setPageLayout(layout);
                if (!painter.begin(&device))
                    throw ReportError(QStringLiteral("Yazdırma başlatılamadı."));
                first = false;
            } else {
                if (!device.pageLayout().isEquivalentTo(layout))
                    device.setPageLayout(layout);
                device.newPage();
            }
            paintPage(painter, report, i, device.resolution() / 25.4);
        }
    }
    if (!first)
        painter.end();
}

// The print service's word on a printer. Stand-in printer lists stand for a service that is up
// and has those queues, idle, unless a test answers for the service itself.
PrinterState::State stateOf(const QString& name)
{
    if (fakeNames && !PrinterState::isSet()) {
        PrinterState::State s;
        s.known = fakeNames->contains(name);
        return s;
    }
    return PrinterState::of(name);
}

QString unreachable(const QString& name)
{
    return name.isEmpty()
               ? QStringLiteral("Yazdırılamadı: %1.").arg(PrinterState::ServiceUnreachable)
               : QStringLiteral("\"%1\" yazıcısına yazdırılamadı: %2.").arg(name, PrinterState::ServiceUnreachable);
}

// Before a job goes to a printer of the system: a service that cannot be reached, or a queue that
// refuses jobs, ends it with the reason. The state is handed back for what follows the job.
PrinterState::State checkBeforeSending(const QString& name)
{
    const PrinterState::State state = stateOf(name);
    if (!state.serviceReachable)
        throw ReportError(unreachable(name));
    if (state.known && !state.acceptingJobs)
        throw ReportError(
            QStringLiteral("\"%1\" yazıcısına yazdırılamadı: %2.").arg(name, PrinterState::trouble(state)));
    return state;
}

// A job accepted by a queue that cannot print it now waits there: the operator is told why, so
// that nobody prints it again while it waits.
void tellIfTheJobWaits(const QString& name, const PrinterState::State& state)
{
    const QString trouble = PrinterState::trouble(state);
    if (!state.known || trouble.isEmpty())
        return;
    Messages::show(QStringLiteral("Yazdırma işi \"%1\" yazıcısının kuyruğunda bekliyor: %2. Yazıcı hazır olunca "
                                  "yazdırılacak; yeniden yazdırmayınız.")
                       .arg(name, trouble),
                   Messages::DefaultCaption, Messages::Icon::Warning);
}

// Why a job did not reach a printer the system lists, as far as the service can say.
QString notSent(const QString& name)
{
    const QString trouble = PrinterState::trouble(stateOf(name));
    return trouble.isEmpty() ? QStringLiteral("\"%1\" yazıcısına gönderilemedi.").arg(name)
                             : QStringLiteral("\"%1\" yazıcısına gönderilemedi: %2.").arg(name, trouble);
}

// Where "Dosyaya Yazdır (PDF)" proposes to write a list: a file named after it in the documents
// folder, never the folder alone. A fresh account has no documents folder: the dialog refuses a
// file in a folder that is not there, so the home folder is proposed instead.
QString proposedPdfFile(const QString& title)
{
    QString name = title.trimmed();
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1F]"));
    name.replace(unsafe, QStringLiteral("_"));
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("rapor");
    QString folder = QDir::homePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (const QFileInfo d(documents); !documents.isEmpty() && d.isDir() && d.isWritable())
        folder = documents;
    return QDir(folder).absoluteFilePath(name + QStringLiteral(".pdf"));
}

void prepareFor(QPrinter& printer, const RenderedReport& report, int copies)
{
    printer.setDocName(report.title);
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(report.pages.first()));
    printer.setCopyCount(copies);
}

// Paints the job on a printer set up (and perhaps chosen in the dialog); returns where it went.
QString sendTo(QPrinter& printer, const RenderedReport& report)
{
    const bool file = printer.outputFormat() == QPrinter::PdfFormat;
    // Where the driver cannot make copies itself, the pages are sent that many times.
    const int ownCopies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    if (ownCopies > 1)
        printer.setCopyCount(1);
    paintAll(printer, report, ownCopies);
    if (file) {
        const QFileInfo written(printer.outputFileName());
        if (printer.printerState() == QPrinter::Error || !written.exists() || written.size() == 0)
            throw ReportError(QStringLiteral("PDF dosyası yazılamadı: %1").arg(printer.outputFileName()));
        return written.absoluteFilePath();
    }
    if (printer.printerState() == QPrinter::Error)
        throw ReportError(notSent(printer.printerName()));
    return printer.printerName();
}

// A job for the system's printer `name`: checked with the service first, told when it waits.
QString sendToPrinter(QPrinter& printer, const QString& name, const RenderedReport& report)
{
    const PrinterState::State state = checkBeforeSending(name);
    const QString sent = sendTo(printer, report);
    tellIfTheJobWaits(name, state);
    return sent;
}

// A list: the print dialog opens whatever printers the system has, and offers a PDF file, so a
// shop without a printer can keep or mail the list.
QString printChosen(const RenderedReport& report, int copies, QWidget* dialogParent)
{
    QPrinter printer(QPrinter::HighResolution);
    prepareFor(printer, report, copies);
    const QStringList printers = printerNames();
    // With no printer at all the dialog opens on the PDF file, and proposes a file by the list's name.
    const QString proposed = printers.isEmpty() ? proposedPdfFile(report.title) : QString();
    QString chosen; // the system printer picked, for the service's word on it
    if (dialogResponder) {
        const PrintDialogOffer offer{report.title, printers, defaultPrinterName(), true, copies, proposed};
        dialogRecord.append(offer);
        const std::optional<PrintChoice> choice = dialogResponder(offer);
        if (!choice)
            return QString();
        if (!choice->file.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(choice->file);
        } else {
            if (!printerNames().contains(choice->printer))
                throw ReportError(QStringLiteral("\"%1\" adlı yazıcı bu bilgisayarda kurulu değil; yazdırılamadı.")
                                      .arg(choice->printer));
            printer.setPrinterName(choice->printer);
            chosen = choice->printer;
        }
        printer.setCopyCount(std::max(1, choice->copies));
    } else {
        if (!proposed.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(proposed);
        }
        QPrintDialog dialog(&printer, dialogParent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
            throw ReportError(QStringLiteral("PDF dosyasının adı seçilmedi; yazdırılmadı."));
        chosen = printer.printerName();
    }
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return sendTo(printer, report);
    return sendToPrinter(printer, chosen, report);
}

} // namespace

void setPrintDialogResponder(std::function<std::optional<PrintChoice>(const PrintDialogOffer&)> responder)
{
    dialogResponder = std::move(responder);
}
void clearPrintDialogResponder() { dialogResponder = nullptr; }
QList<PrintDialogOffer> printDialogsShown() { return dialogRecord; }
void clearPrintDialogsShown() { dialogRecord.clear(); }

QStringList printerNames() { return fakeNames ? *fakeNames : QPrinterInfo::availablePrinterNames(); }

QString defaultPrinterName() { return fakeNames ? fakeDefault : QPrinterInfo::defaultPrinterName(); }

void setSystemPrinters(std::optional<QStringList> names, const QString& defaultName)
{
    fakeNames = std::move(names);
    fakeDefault = defaultName;
}

bool isWindowsOnlyPrinter(const QString& name)
{
    static const QStringList windows{QStringLiteral("Microsoft XPS Document Writer"),
                                     QStringLiteral("Microsoft Print to PDF"),
                                     QStringLiteral("Fax"),
                                     QStringLiteral("OneNote"),
                                     QStringLiteral("OneNote for Windows 10"),
                                     QStringLiteral("Send To OneNote 2016")};
    return windows.contains(name, Qt::CaseInsensitive);
}

ResolvedPrinter resolvePrinter(const QString& name)
{
    ResolvedPrinter r;
    if (name.startsWith(PdfPrefix, Qt::CaseInsensitive)) {
        r.pdfFolder = name.mid(PdfPrefix.size()).trimmed();
        if (r.pdfFolder.isEmpty())
            throw ReportError(QStringLiteral("\"%1\" yazıcısında klasör adı yok.").arg(name));
        return r;
    }
    const QStringList installed = printerNames();
    if (!name.isEmpty() && installed.contains(name)) {
        r.printerName = name;
        return r;
    }
    // A print service that is down lists no printer: that is told, not a printer missing.
    const bool systemDefault = name.isEmpty() || isWindowsOnlyPrinter(name);
    const QString asked = systemDefault ? QString() : name;
    if (!stateOf(asked).serviceReachable)
        throw ReportError(unreachable(asked));
    if (systemDefault) {
        r.printerName = defaultPrinterName();
        if (r.printerName.isEmpty())
            throw ReportError(QStringLiteral("Bu bilgisayarda varsayılan yazıcı yok; yazdırılamadı. Ayarlarda bir "
                                             "yazıcı ya da \"PDF:klasör\" seçiniz."));
        return r;
    }
    throw ReportError(QStringLiteral("\"%1\" adlı yazıcı bu bilgisayarda kurulu değil; yazdırılamadı.").arg(name));
}

void writePdf(const RenderedReport& report, const QString& path, int copies)
{
    if (report.pages.isEmpty())
        throw ReportError(QStringLiteral("Raporda sayfa yok."));
    {
        QPdfWriter pdf(path);
        pdf.setResolution(PdfDpi);
        pdf.setCreator(QStringLiteral("TELVORA ZELVAK"));
        pdf.setTitle(report.title);
        paintAll(pdf, report, std::max(1, copies));
    }
    QFileInfo written(path);
    if (!written.exists() || written.size() == 0)
        throw ReportError(QStringLiteral("PDF dosyası yazılamadı: %1").arg(path));
}

QString nextPdfPath(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(dir.absolutePath()))
        throw ReportError(QStringLiteral("PDF klasörü oluşturulamadı: %1").arg(dir.absolutePath()));
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)\\.pdf$"));
    qint64 highest = 0;
    for (const QString& f : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
        const auto m = numbered.match(f);
        if (m.hasMatch())
            highest = std::max(highest, m.captured(1).toLongLong());
    }
    return dir.absoluteFilePath(QStringLiteral("%1.pdf").arg(highest + 1, 5, 10, QLatin1Char('0')));
}

QString print(const RenderedReport& report, const PrintTarget& target, QWidget* dialogParent)
{
    const int copies = std::max(1, target.copies);
    if (target.choose) {
        if (report.pages.isEmpty())
            throw ReportError(QStringLiteral("Raporda sayfa yok."));
        return printChosen(report, copies, dialogParent);
    }
    const ResolvedPrinter where = resolvePrinter(target.printer);
    if (!where.pdfFolder.isEmpty()) {
        const QString path = nextPdfPath(where.pdfFolder);
        writePdf(report, path, copies);
        return path;
    }
    if (report.pages.isEmpty())
        throw ReportError(QStringLiteral("Raporda sayfa yok."));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(where.printerName);
    if (!printer.isValid()) {
        const QString trouble = PrinterState::trouble(stateOf(where.printerName));
        throw ReportError(trouble.isEmpty()
                              ? QStringLiteral("\"%1\" yazıcısı kullanılamıyor; yazdırılamadı.").arg(where.printerName)
                              : QStringLiteral("\"%1\" yazıcısına yazdırılamadı: %2.").arg(where.printerName, trouble));
    }
    prepareFor(printer, report, copies);
    if (target.dialog) {
        QPrintDialog dialog(&printer, dialogParent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
    }
    return sendToPrinter(printer, where.printerName, report);
}

} // namespace ReportOutput
