#include "ReportOutput.h"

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

namespace ReportOutput {

namespace {

std::optional<QStringList> fakeNames;
QString fakeDefault;
std::function<std::optional<PrintChoice>(const PrintDialogOffer&)> dialogResponder;
QList<PrintDialogOffer> dialogRecord;

constexpr int PdfDpi = 1200;

QPageLayout layoutFor(const RenderedPage& page)
{
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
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
                if (!painter.begin(&device)) throw ReportError(QStringLiteral("Yazdırma başlatılamadı."));
                first = false;
            } else {
                if (!device.pageLayout().isEquivalentTo(layout)) device.setPageLayout(layout);
                device.newPage();
            }
            paintPage(painter, report, i, device.resolution() / 25.4);
        }
    }
    if (!first) painter.end();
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
    if (ownCopies > 1) printer.setCopyCount(1);
    paintAll(printer, report, ownCopies);
    if (file) {
        const QFileInfo written(printer.outputFileName());
        if (printer.printerState() == QPrinter::Error || !written.exists() || written.size() == 0)
            throw ReportError(QStringLiteral("PDF dosyası yazılamadı: %1").arg(printer.outputFileName()));
        return written.absoluteFilePath();
    }
    if (printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("\"%1\" yazıcısına gönderilemedi.").arg(printer.printerName()));
    return printer.printerName();
}

// A list: the print dialog opens whatever printers the system has, and offers a PDF file, so a
// shop without a printer can keep or mail the list.
QString printChosen(const RenderedReport& report, int copies, QWidget* dialogParent)
{
    QPrinter printer(QPrinter::HighResolution);
    prepareFor(printer, report, copies);
    if (dialogResponder) {
        const PrintDialogOffer offer{report.title, printerNames(), defaultPrinterName(), true, copies};
        dialogRecord.append(offer);
        const std::optional<PrintChoice> choice = dialogResponder(offer);
        if (!choice) return QString();
        if (!choice->file.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(choice->file);
        } else {
            if (!printerNames().contains(choice->printer))
                throw ReportError(
                    QStringLiteral("\"%1\" adlı yazıcı bu bilgisayarda kurulu değil; yazdırılamadı.").arg(choice->printer));
            printer.setPrinterName(choice->printer);
        }
        printer.setCopyCount(std::max(1, choice->copies));
    } else {
        QPrintDialog dialog(&printer, dialogParent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        if (dialog.exec() != QDialog::Accepted) return QString();
        if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
            throw ReportError(QStringLiteral("PDF dosyasının adı seçilmedi; yazdırılmadı."));
    }
    return sendTo(printer, report);
}

} // namespace

void setPrintDialogResponder(std::function<std::optional<PrintChoice>(const PrintDialogOffer&)> responder)
{
    dialogResponder = std::move(responder);
}
void clearPrintDialogResponder() { dialogResponder = nullptr; }
QList<PrintDialogOffer> printDialogsShown() { return dialogRecord; }
void clearPrintDialogsShown() { dialogRecord.clear(); }

QStringList printerNames()
{
    return fakeNames ? *fakeNames : QPrinterInfo::availablePrinterNames();
}

QString defaultPrinterName()
{
    return fakeNames ? fakeDefault : QPrinterInfo::defaultPrinterName();
}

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
    if (name.isEmpty() || isWindowsOnlyPrinter(name)) {
        r.printerName = defaultPrinterName();
        if (r.printerName.isEmpty())
            throw ReportError(
                QStringLiteral("Bu bilgisayarda varsayılan yazıcı yok; yazdırılamadı. Ayarlarda bir "
                               "yazıcı ya da \"PDF:klasör\" seçiniz."));
        return r;
    }
    throw ReportError(
        QStringLiteral("\"%1\" adlı yazıcı bu bilgisayarda kurulu değil; yazdırılamadı.").arg(name));
}

void writePdf(const RenderedReport& report, const QString& path, int copies)
{
    if (report.pages.isEmpty()) throw ReportError(QStringLiteral("Raporda sayfa yok."));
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
        if (m.hasMatch()) highest = std::max(highest, m.captured(1).toLongLong());
    }
    return dir.absoluteFilePath(QStringLiteral("%1.pdf").arg(highest + 1, 5, 10, QLatin1Char('0')));
}

QString print(const RenderedReport& report, const PrintTarget& target, QWidget* dialogParent)
{
    const int copies = std::max(1, target.copies);
    if (target.choose) {
        if (report.pages.isEmpty()) throw ReportError(QStringLiteral("Raporda sayfa yok."));
        return printChosen(report, copies, dialogParent);
    }
    const ResolvedPrinter where = resolvePrinter(target.printer);
    if (!where.pdfFolder.isEmpty()) {
        const QString path = nextPdfPath(where.pdfFolder);
        writePdf(report, path, copies);
        return path;
    }
    if (report.pages.isEmpty()) throw ReportError(QStringLiteral("Raporda sayfa yok."));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(where.printerName);
    if (!printer.isValid())
        throw ReportError(
            QStringLiteral("\"%1\" yazıcısı kullanılamıyor; yazdırılamadı.").arg(where.printerName));
    prepareFor(printer, report, copies);
    if (target.dialog) {
        QPrintDialog dialog(&printer, dialogParent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        if (dialog.exec() != QDialog::Accepted) return QString();
    }
    return sendTo(printer, report);
}

} // namespace ReportOutput
